// In a real browser: headless Chromium (Debian's, driven by puppeteer-core) loads the browser
// build from a local server and plays it with a finger, the mouse and the keyboard, reading the
// game through its JavaScript hook (Module.stateDump(): the --dump-state JSON).
//
//   node tests/web/browser-test.mjs [--dir build/web/release] [--chromium PATH] [--screenshot FILE]
//
// Chromium is found as --chromium, $CHROMIUM, or chromium / chromium-browser on PATH. Each run
// starts with a new, empty browser profile. Waits count the game's frames, not seconds; the
// time limits are only there so that a hung page fails instead of hanging CI.
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { isDeepStrictEqual, parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

import { chromiumArgs, findChromium as findChromiumAt, root, startServer as startServerIn, stopServer } from './browser.mjs';
const { values: opts } = parseArgs({
  options: {
    dir: { type: 'string', default: path.join(root, 'build', 'web', 'release') },
    chromium: { type: 'string' },
    screenshot: { type: 'string' },
  },
});

const kWidth = 405;   // CSS pixels of a small portrait phone
const kHeight = 720;
// What the page downloads, at most: the wasm as the server sends it (gzipped), and the data file
// (the tuning file and the font cut to the game's characters).
const kWasmGzipBudget = 1_000_000;
const kDataBudget = 100_000;
const kLoadLimitMs = 180_000;  // a 2-core machine with software WebGL is slow to start
const kStepLimitMs = 60_000;

const findChromium = () => findChromiumAt(opts.chromium);
// The README's serve command on 127.0.0.1 (a free port unless one is named: the same origin again).
const startServer = (port = 0, dir = opts.dir) => startServerIn(dir, port);

function launch() {
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs(), userDataDir: profile });
}

const profile = mkdtempSync(path.join(tmpdir(), 'gs-browser-'));
const results = [];
let page;
const pageErrors = [];
const consoleLines = [];  // of every page the test opens

// Notes every page's script errors and console lines.
function watch(p) {
  p.on('pageerror', (e) => pageErrors.push(e.message));
  p.on('console', (m) => consoleLines.push(m.text()));
  return p;
}

const panelText = (p = page) => p.evaluate(() => ({
  panel: document.getElementById('panel').className,
  status: document.getElementById('status').textContent,
  notice: document.getElementById('notice').classList.contains('hidden') ? '' : document.getElementById('notice').textContent,
}));

async function waitForPanel(p, re) {
  await p.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
                          { timeout: kLoadLimitMs, polling: 100 }, re.source);
  return panelText(p);
}

// Keeps every line the page shows over the game (each shows for a few seconds only) in
// window.testNotices, from the next page the tab loads on.
function recordNotices(p) {
  return p.evaluateOnNewDocument(() => {
    window.testNotices = [];
    document.addEventListener('DOMContentLoaded', () => {
      const n = document.getElementById('notice');
      new MutationObserver(() => {
        if (!n.classList.contains('hidden')) window.testNotices.push(n.textContent);
      }).observe(n, { attributes: true, childList: true, characterData: true, subtree: true });
    });
  });
}

async function waitForNotice(p, re) {
  await p.waitForFunction((source) => window.testNotices.some((t) => new RegExp(source).test(t)),
                          { timeout: kLoadLimitMs, polling: 100 }, re.source);
}

async function check(name, fn) {
  try {
    await fn();
    results.push({ name, ok: true });
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

function expect(cond, message) {
  if (!cond) throw new Error(message);
}

const dump = (p = page) => p.evaluate(() => (window.Module && Module.stateDump ? Module.stateDump() : null));

async function waitFrames(n) {
  const start = (await dump()).frameCount;
  await page.waitForFunction((target) => Module.stateDump().frameCount >= target,
                             { timeout: kStepLimitMs, polling: 50 }, start + n);
}

async function waitForGame(p = page, minFrames = 30) {
  await p.waitForFunction((n) => window.Module && Module.stateDump && (Module.stateDump() || {}).frameCount >= n,
                             { timeout: kLoadLimitMs, polling: 100 }, minFrames);
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// Holds an input for some frames and returns how far the player went.
async function moveWith(press, release, frames = 45) {
  const before = (await dump()).player.position;
  await press();
  await waitFrames(frames);
  await release();
  await waitFrames(5);
  const after = (await dump()).player.position;
  return { before, after, moved: distance(before, after) };
}

// A drag from the lower middle of the canvas to the right, in small steps, as a thumb does.
function dragPath() {
  const x = kWidth / 2, y = kHeight * 0.7;
  return { x, y, steps: Array.from({ length: 8 }, (_, i) => [x + 10 * (i + 1), y]) };
}

// The newest whole save snapshot, in the page's folder and in its IndexedDB copy: its sequence and
// its prefs. The snapshot ("GSSN", docs/saves.md) sits in two slot files; the one with the higher
// sequence whose checksum holds is the save.
function readSavesInPage(p = page) {
  return p.evaluate(async () => {
    const crcTable = Array.from({ length: 256 }, (_, n) => {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      return c >>> 0;
    });
    const crc32 = (b, end) => {
      let c = 0xffffffff;
      for (let i = 0; i < end; ++i) c = crcTable[(c ^ b[i]) & 0xff] ^ (c >>> 8);
      return (c ^ 0xffffffff) >>> 0;
    };
    const decode = (bytes) => {
      if (!bytes || bytes.length < 36) return null;
      const v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      const total = v.getUint32(8, true);
      if (String.fromCharCode(...bytes.slice(0, 4)) !== 'GSSN' || total > bytes.length) return null;
      if (crc32(bytes, total - 4) !== v.getUint32(total - 4, true)) return null;
      const sequence = v.getUint32(12, true) + 2 ** 32 * v.getUint32(16, true);
      const entries = {};
      for (let at = 32, n = v.getUint32(28, true); n > 0; --n) {
        const nameLength = v.getUint16(at, true);
        const name = new TextDecoder().decode(bytes.slice(at + 2, at + 2 + nameLength));
        const size = v.getUint32(at + 2 + nameLength, true);
        entries[name] = bytes.slice(at + 6 + nameLength, at + 6 + nameLength + size);
        at += 6 + nameLength + size;
      }
      return { sequence, entries };
    };
    const newestOf = (slots) => {
      const newest = slots.map(decode).filter((s) => s).sort((x, y) => y.sequence - x.sequence)[0];
      if (!newest) return null;
      const prefs = newest.entries.prefs ? JSON.parse(new TextDecoder().decode(newest.entries.prefs)) : null;
      return { sequence: newest.sequence, prefs };
    };
    const slots = ['snapshot.0', 'snapshot.1'].map((n) => Module.appFolder + '/' + n);
    const inMemory = newestOf(slots.map((f) => (Module.FS.analyzePath(f).exists ? Module.FS.readFile(f) : null)));
    const stored = await new Promise((resolve) => {
      const open = indexedDB.open(Module.appFolder);
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
        const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
        const found = [];
        slots.forEach((f, k) => {
          const get = store.get(f);
          get.onsuccess = () => {
            found[k] = get.result && get.result.contents ? new Uint8Array(get.result.contents) : null;
            if (found.filter((x) => x !== undefined).length === slots.length) { db.close(); resolve(newestOf(found)); }
          };
          get.onerror = () => { db.close(); resolve(null); };
        });
      };
    });
    return { inMemory, stored };
  });
}

// The prefs of the newest whole save snapshot, in the page's folder and in IndexedDB.
async function readPrefsInPage(p = page) {
  const { inMemory, stored } = await readSavesInPage(p);
  return { inMemory: inMemory && inMemory.prefs, stored: stored && stored.prefs };
}

// Waits until IndexedDB holds what the page's folder holds (the same newest snapshot).
async function waitUntilSynced(p) {
  const until = Date.now() + kStepLimitMs;
  for (;;) {
    const { inMemory, stored } = await readSavesInPage(p);
    if (inMemory && stored && inMemory.sequence === stored.sequence) return stored;
    if (Date.now() > until) throw new Error(`IndexedDB holds snapshot ${stored && stored.sequence}, the page ${inMemory && inMemory.sequence}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Writes the game's prefs, changed, as an earlier visit of an older version of the game would
// have left them (a prefs file of its own, which the game carries over into its save), and copies
// them to IndexedDB.
async function writeEarlierVisitsPrefs(p, change) {
  const values = { ...(await readPrefsInPage(p)).inMemory.values, ...change };
  await p.evaluate(async (text) => {
    Module.FS.writeFile(Module.appFolder + '/prefs', text);
    await new Promise((resolve, reject) => Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
  }, JSON.stringify({ format: 'goblin-squash prefs', version: 1, values }));
}

async function waitUntilStored(p, wanted) {
  const until = Date.now() + kStepLimitMs;
  for (;;) {
    const { stored } = await readPrefsInPage(p);
    if (stored && isDeepStrictEqual(stored.values, wanted)) return;
    if (Date.now() > until) throw new Error(`IndexedDB holds ${JSON.stringify(stored && stored.values)}, not ${JSON.stringify(wanted)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function reload() {
  await page.reload({ waitUntil: 'load' });
  await waitForGame();
}

// Measures the picture the canvas shows: how many colours (4 bits a channel) and how much of it
// the commonest one covers.
async function canvasPicture() {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ encoding: 'base64' });
  if (opts.screenshot) writeFileSync(opts.screenshot, Buffer.from(png, 'base64'));
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const commonest = Math.max(...counts.values());
    return { width: c.width, height: c.height, colours: counts.size, commonestShare: commonest / (px.length / 4) };
  }, png);
}

const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

let server;
let browser;
try {
  ({ server, url: globalThis.gameUrl } = await startServer());
  browser = await launch();
  page = await browser.newPage();
  await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  watch(page);
  page.on('console', (m) => { if (m.type() === 'error') console.log(`  page: ${m.text()}`); });

  await check('the page loads and the game runs frames', async () => {
    await page.goto(globalThis.gameUrl, { waitUntil: 'load' });
    await waitForGame();
    const d = await dump();
    expect(d.frameCount >= 30, `only ${d.frameCount} frames`);
  });

  await check('the canvas fills the portrait window at the device pixel ratio', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { cssW: r.width, cssH: r.height, w: c.width, h: c.height };
    });
    expect(size.cssW === kWidth && size.cssH === kHeight, `canvas is ${size.cssW}x${size.cssH} CSS pixels`);
    expect(size.w === kWidth * 2 && size.h === kHeight * 2, `canvas buffer is ${size.w}x${size.h}`);
  });

  await check('at a device pixel ratio of 3 the canvas is drawn at 2 (the page\'s cap)', async () => {
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await waitFrames(5);
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { cssW: r.width, cssH: r.height, w: c.width, h: c.height };
    });
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await waitFrames(5);
    expect(size.w === 2 * size.cssW && size.h === 2 * size.cssH,
           `the canvas is ${size.w}x${size.h} for ${size.cssW}x${size.cssH} CSS pixels`);
  });

  await check('a landscape window gets a portrait column that follows the resize', async () => {
    await page.setViewport({ width: 1280, height: kHeight, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await waitFrames(5);
    const wide = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { cssW: c.getBoundingClientRect().width, w: c.width, h: c.height };
    });
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await waitFrames(5);
    const back = await page.evaluate(() => document.getElementById('canvas').width);
    expect(Math.abs(wide.cssW - kHeight * 9 / 16) < 1, `the canvas is ${wide.cssW} CSS pixels wide in landscape`);
    expect(Math.abs(wide.w - 2 * wide.cssW) <= 1 && wide.h === 2 * kHeight, `the buffer is ${wide.w}x${wide.h}`);
    expect(back === 2 * kWidth, `the buffer is ${back} pixels wide back in portrait`);
  });

  await check('the sound starts on the first tap', async () => {
    // A player's browser keeps a page's sound suspended until the first gesture; headless
    // Chromium lets it play at once, so the test puts it where a player's browser would.
    const before = await page.evaluate(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return 'none';
      await ctx.suspend();
      return ctx.state;
    });
    expect(before === 'suspended', `the sound could not be suspended before the tap ('${before}')`);
    await page.touchscreen.tap(kWidth / 2, kHeight / 2);
    await waitFrames(10);
    const after = await audioState();
    expect(after === 'running', `the sound is '${after}' after a tap`);
  });

  await check('a finger drag moves the player (the floating joystick)', async () => {
    const p = dragPath();
    const r = await moveWith(async () => {
      await page.touchscreen.touchStart(p.x, p.y);
      for (const [x, y] of p.steps) await page.touchscreen.touchMove(x, y);
    }, () => page.touchscreen.touchEnd());
    expect(r.moved > 1, `the player went ${r.moved.toFixed(2)} m (from ${r.before} to ${r.after})`);
  });

  await check('a mouse drag moves the player', async () => {
    const p = dragPath();
    const r = await moveWith(async () => {
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      for (const [x, y] of p.steps) await page.mouse.move(2 * p.x - x, y);  // to the left
    }, () => page.mouse.up());
    expect(r.moved > 1, `the player went ${r.moved.toFixed(2)} m`);
  });

  await check('the keyboard moves the player', async () => {
    const r = await moveWith(() => page.keyboard.down('w'), () => page.keyboard.up('w'));
    expect(r.moved > 1, `the player went ${r.moved.toFixed(2)} m`);
  });

  await check('the canvas shows a picture, not a flat colour', async () => {
    const pic = await canvasPicture();
    expect(pic.width === kWidth * 2, `the screenshot is ${pic.width} pixels wide`);
    expect(pic.colours >= 16 && pic.commonestShare < 0.9,
           `${pic.colours} colours, the commonest covers ${(100 * pic.commonestShare).toFixed(1)} %`);
  });

  await check('the game\'s saves reach IndexedDB', async () => {
    const d = await dump();
    expect(Object.keys(d.prefs).length > 0, 'the game saved no prefs');
    await waitUntilStored(page, (await readPrefsInPage()).inMemory.values);
  });

  await check('a reload keeps the prefs and the saved files', async () => {
    await page.evaluate(() => Module.pauseMainLoop());
    const before = await dump();
    await waitUntilStored(page, (await readPrefsInPage()).inMemory.values);
    await reload();
    const after = await dump();
    expect(isDeepStrictEqual(after.prefs, before.prefs),
           `prefs ${JSON.stringify(after.prefs)} after the reload, ${JSON.stringify(before.prefs)} before`);
    expect(isDeepStrictEqual(after.records, before.records), 'the saved files differ after the reload');
  });

  await check('a reload keeps the level and the coins', async () => {
    // Another level and a purse, written as a save of an earlier visit would be.
    await page.evaluate(() => Module.pauseMainLoop());
    await writeEarlierVisitsPrefs(page, { Level: 3, Coin: 777 });
    await reload();
    let d = await dump();
    expect(d.prefs.Level === 3 && d.prefs.Coin === 777, `level ${d.prefs.Level} and ${d.prefs.Coin} coins after the reload`);
    await waitFrames(30);
    await page.evaluate(() => Module.pauseMainLoop());
    const kept = (await dump()).prefs;
    await waitUntilStored(page, (await readPrefsInPage()).inMemory.values);
    await reload();
    d = await dump();
    expect(d.prefs.Level === kept.Level && d.prefs.Coin === kept.Coin,
           `level ${d.prefs.Level} and ${d.prefs.Coin} coins after a second reload, ${kept.Level} and ${kept.Coin} before`);
  });

  await check('the wasm and the data file are within their budgets, and are sent compressed', async () => {
    const wasmGz = statSync(path.join(opts.dir, 'goblin-squash.wasm.gz')).size;
    const data = statSync(path.join(opts.dir, 'goblin-squash.data')).size;
    expect(wasmGz <= kWasmGzipBudget, `goblin-squash.wasm is ${wasmGz} bytes gzipped (budget ${kWasmGzipBudget})`);
    expect(data <= kDataBudget, `goblin-squash.data is ${data} bytes (budget ${kDataBudget})`);
    // What the server sends a browser that takes gzip: the gzipped copy, said so.
    for (const name of ['goblin-squash.wasm', 'goblin-squash.data', 'goblin-squash.js']) {
      const got = await new Promise((resolve, reject) => {
        http.get(new URL(name + '?v=any', globalThis.gameUrl), { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (res) => {
          let bytes = 0;
          res.on('data', (c) => { bytes += c.length; });
          res.on('end', () => resolve({ encoding: res.headers['content-encoding'], type: res.headers['content-type'], bytes }));
        }).on('error', reject);
      });
      const gz = statSync(path.join(opts.dir, name + '.gz')).size;
      expect(got.encoding === 'gzip' && got.bytes === gz, `${name} was sent as ${got.bytes} bytes, '${got.encoding}'`);
      if (name.endsWith('.wasm')) expect(got.type === 'application/wasm', `the wasm was sent as '${got.type}'`);
    }
  });

  // The server hands out the release's files and nothing else; the zip holds the same files.
  await check('the server serves only the release folder, and the zip holds it', async () => {
    const ask = (method, where) => new Promise((resolve, reject) => {
      const req = http.request(new URL(where, globalThis.gameUrl), { method }, (res) => {
        let body = '';
        res.on('data', (c) => { body += c; });
        res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
      });
      req.on('error', reject);
      req.end();
    });
    const head = await ask('HEAD', '/');
    expect(head.status === 200 && /^text\/html/.test(head.type) && head.body === '', `HEAD / answered ${head.status} ${head.type}`);
    const page = await ask('GET', '/?arg=--debug');
    expect(/<title>Goblin Squash<\/title>/.test(page.body), 'GET / is not the page');
    for (const where of ['/icons/', '/CMakeCache.txt', '/../CMakeCache.txt', '/%2e%2e/goblin-squash-web.zip',
                         '/release/index.html', '/goblin-squash.wasm.gz', '/libgs_game.a', '/.hidden']) {
      const r = await ask('GET', where);
      expect(r.status === 404 && !/Directory listing/.test(r.body), `GET ${where} answered ${r.status}`);
    }
    const zip = path.join(path.dirname(opts.dir), 'goblin-squash-web.zip');
    if (!existsSync(zip)) return;  // a release folder given by --dir, without the build's zip beside it
    const inZip = execFileSync('python3', ['-c', 'import sys, zipfile; print("\\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))', zip],
                               { encoding: 'utf8' }).trim().split('\n').sort();
    const inFolder = readdirSync(opts.dir, { recursive: true })
      .filter((f) => statSync(path.join(opts.dir, f)).isFile()).map((f) => `goblin-squash/${f}`).sort();
    expect(isDeepStrictEqual(inZip, inFolder), `the zip holds ${inZip.join(' ')}; the folder ${inFolder.join(' ')}`);
  });

  // Options that delete or rewrite saves, and any other the page does not take, never run.
  await check('an address with --fresh, --level-select or a bad option says so and leaves the saves intact', async () => {
    await page.evaluate(() => Module.pauseMainLoop());
    const before = await waitUntilSynced(page);
    const cases = [
      [['--fresh'], /could not start: the address asks for '--fresh', which it does not take; .*--seed N, --debug and --autoplay/],
      [['--level-select'], /'--level-select'/],
      [['--bogus'], /'--bogus'/],
      [['--help'], /'--help'/],
      [['--seed', 'abc'], /--seed 'abc', which is not a whole number/],
      [['--debug', '--data-dir', '/'], /'--data-dir'/],
    ];
    for (const [args, said] of cases) {
      const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
      await page.goto(globalThis.gameUrl + '?' + query, { waitUntil: 'load' });
      const shown = await waitForPanel(page, /could not start/);
      expect(/error/.test(shown.panel) && said.test(shown.status), `?${query} shows '${shown.status}'`);
    }
    await page.goto(globalThis.gameUrl + '?dpr=abc', { waitUntil: 'load' });
    const dprSaid = await waitForPanel(page, /dpr/);
    expect(/from 1 to 4/.test(dprSaid.status), `?dpr=abc shows '${dprSaid.status}'`);
    await page.goto(globalThis.gameUrl, { waitUntil: 'load' });
    await waitForGame();
    const after = await readSavesInPage();
    expect(after.stored.sequence >= before.sequence && isDeepStrictEqual(after.inMemory.prefs.values, before.prefs.values),
           `the prefs were ${JSON.stringify(before.prefs.values)}, now ${JSON.stringify(after.inMemory.prefs.values)}`);
  });

  await check('the address can set the pixel ratio cap (?dpr=3) and give safe options (?arg=--seed&arg=5)', async () => {
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.goto(globalThis.gameUrl + '?dpr=3&arg=--seed&arg=5&utm_source=elsewhere', { waitUntil: 'load' });
    await waitForGame();
    const w = await page.evaluate(() => document.getElementById('canvas').width);
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.goto(globalThis.gameUrl, { waitUntil: 'load' });
    await waitForGame();
    expect(w === 3 * kWidth, `the canvas is ${w} pixels wide at ?dpr=3`);
  });

  // Two tabs of one browser share the saves: one plays, the other offers to take over; the one
  // that gives the game away saves first and then writes nothing, however it is touched.
  await check('two tabs keep the newer progress', async () => {
    const a = page;
    await waitForGame(a);
    const b = watch(await browser.newPage());
    try {
      await b.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await b.goto(globalThis.gameUrl + '?arg=--autoplay', { waitUntil: 'load' });
      const asked = await waitForPanel(b, /open in another tab/);
      expect(/asking/.test(asked.panel), `the second tab shows '${asked.status}'`);
      expect(await b.evaluate(() => !window.Module), 'the second tab started the game');
      // The second tab takes over: the first saves what it has and stops.
      await b.click('#action');
      await waitForPanel(a, /now playing in another tab/);
      const aLast = await dump(a);
      const aSaved = await readSavesInPage(a);
      expect(aSaved.stored && aSaved.stored.sequence === aSaved.inMemory.sequence, 'the first tab did not save its last state');
      await waitForGame(b);
      const bFirst = await dump(b);
      expect(isDeepStrictEqual(bFirst.prefs, aLast.prefs) && isDeepStrictEqual(bFirst.records, aLast.records),
             'the second tab did not start from the first tab\'s last state');
      // The autopilot plays on in the second tab until it has saved something new.
      const until = Date.now() + kStepLimitMs;
      let bSaved;
      for (;;) {
        bSaved = await readSavesInPage(b);
        if (bSaved.stored && bSaved.stored.sequence > aSaved.stored.sequence + 1) break;
        expect(Date.now() < until, `the second tab saved nothing new (snapshot ${bSaved.stored && bSaved.stored.sequence})`);
        await new Promise((r) => setTimeout(r, 200));
      }
      await b.evaluate(() => Module.pauseMainLoop());
      const newest = await waitUntilSynced(b);
      // The first tab is touched: hidden, left, tapped. It must not write its older state.
      await a.bringToFront();
      await a.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
        window.dispatchEvent(new Event('pagehide'));
      });
      await a.bringToFront();
      await a.touchscreen.tap(kWidth / 2, kHeight / 2);
      await a.keyboard.press('w');
      await new Promise((r) => setTimeout(r, 1500));
      const afterTouch = (await readSavesInPage(b)).stored;
      expect(afterTouch.sequence === newest.sequence && isDeepStrictEqual(afterTouch.prefs, newest.prefs),
             `IndexedDB went from snapshot ${newest.sequence} to ${afterTouch.sequence} when the first tab was touched`);
      // The first tab takes the game back, with the second tab's progress.
      await b.evaluate(() => Module.resumeMainLoop());
      const bLast = await (async () => {
        await a.bringToFront();
        await a.click('#action');
        await waitForPanel(b, /now playing in another tab/);
        return dump(b);
      })();
      await waitForGame(a);
      const aBack = await dump(a);
      expect(isDeepStrictEqual(aBack.prefs, bLast.prefs) && isDeepStrictEqual(aBack.records, bLast.records),
             `the first tab came back with ${JSON.stringify(aBack.records.Id)}, the second tab left ${JSON.stringify(bLast.records.Id)}`);
    } finally {
      await b.close();
    }
  });

  // A visit of its own (fresh storage) whose IndexedDB refuses what the test says: writes (the
  // write transaction aborts, as in a full store) or everything (no transaction opens, as in a
  // blocked one).
  let storage;
  const refuse = (mode) => storage.page.evaluate((m) => { localStorage.refuseStorage = m; }, mode);
  const said = (re) => storage.lines.filter((l) => re.test(l)).length;
  const waitForLine = async (re) => {
    for (const until = Date.now() + kStepLimitMs; !said(re) && Date.now() < until;)
      await new Promise((r) => setTimeout(r, 100));
  };

  await check('a save the browser refuses is logged once and the game goes on', async () => {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    storage = { context, page: watch(p), lines: [] };
    await p.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    p.on('console', (m) => storage.lines.push(m.text()));
    await recordNotices(p);
    await p.evaluateOnNewDocument(() => {
      if (localStorage.refuseStorage === undefined) localStorage.refuseStorage = 'writes';
      const real = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode) {
        const refused = localStorage.refuseStorage;
        if (refused === 'all') throw new DOMException('the test refuses storage', 'InvalidStateError');
        const tx = real.call(this, stores, mode);
        if (refused === 'writes' && mode === 'readwrite') setTimeout(() => tx.abort(), 0);
        return tx;
      };
    });
    await p.goto(globalThis.gameUrl, { waitUntil: 'load' });
    await waitForGame(p, 30);
    // The game's first save is refused; the game says so once (a sync that never answers is
    // given up after ten seconds) and keeps running.
    await waitForLine(/refused to keep the saves/);
    await waitForNotice(p, /refuses to keep your progress/);
    const frames = (await dump(p)).frameCount;
    await waitForGame(p, frames + 30);
    expect(said(/refused to keep the saves/) === 1, `${said(/refused to keep the saves/)} lines about the refused save`);
    await refuse('');
    await waitForLine(/keeps the saves again/);
    expect(said(/keeps the saves again/) === 1, 'the saves were not kept once storage worked again');
    await waitUntilStored(p, (await readPrefsInPage(p)).inMemory.values);
    expect((await panelText(p)).notice === '', 'the notice stays once the saves are kept again');
  });

  await check('saves that cannot be read are left as they are', async () => {
    const p = storage.page;
    // An earlier visit's level, in IndexedDB.
    await p.evaluate(() => Module.pauseMainLoop());
    await writeEarlierVisitsPrefs(p, { Level: 4 });
    await refuse('all');
    await p.reload({ waitUntil: 'load' });
    await waitForGame(p, 60);
    expect(said(/could not be read .*leaves them as they are/) === 1, 'no line about the unreadable saves');
    await waitForNotice(p, /could not be read, so this visit plays without it/);
    await refuse('');
    await waitForGame(p, 180);  // time for a sync, if one were (wrongly) made
    await p.reload({ waitUntil: 'load' });
    await waitForGame(p, 30);
    const d = await dump(p);
    expect(d.prefs.Level === 4, `the earlier visit's level is ${d.prefs.Level} now`);
  });
  if (storage) await storage.context.close();

  // A browser that keeps nothing: reading indexedDB throws (a sandboxed frame), there is none, or
  // it will not open. The page says so once, and the game plays from memory.
  await check('a throwing, a missing and a refusing indexedDB each show the storage sentence, and the game plays', async () => {
    const ways = {
      throws: () => Object.defineProperty(window, 'indexedDB', {
        configurable: true, get() { throw new DOMException('the test forbids storage', 'SecurityError'); } }),
      missing: () => Object.defineProperty(window, 'indexedDB', { configurable: true, value: undefined }),
      'will not open': () => {
        IDBFactory.prototype.open = function () {
          const req = {};
          setTimeout(() => {
            Object.defineProperty(req, 'error', { value: new DOMException('the test refuses to open it', 'UnknownError') });
            if (req.onerror) req.onerror({ preventDefault() {} });
          }, 0);
          return req;
        };
      },
    };
    for (const [way, install] of Object.entries(ways)) {
      const context = await browser.createBrowserContext();
      try {
        const p = watch(await context.newPage());
        await p.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
        await recordNotices(p);
        await p.evaluateOnNewDocument(install);
        await p.goto(globalThis.gameUrl, { waitUntil: 'load' });
        await waitForGame(p, 30);
        await waitForNotice(p, /will not keep your progress/);
        const frames = (await dump(p)).frameCount;
        await waitForGame(p, frames + 30);
        const shown = await panelText(p);
        expect(/hidden/.test(shown.panel), `${way}: the panel shows '${shown.status}'`);
      } finally {
        await context.close();
      }
    }
  });

  await check('a script error on the page shows its sentence', async () => {
    const context = await browser.createBrowserContext();
    try {
      const p = await context.newPage();
      await p.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await p.goto(globalThis.gameUrl, { waitUntil: 'load' });
      await waitForGame(p, 10);
      await p.evaluate(() => setTimeout(() => { throw new Error('a fault the test made'); }, 0));
      const shown = await waitForPanel(p, /Something went wrong/);
      expect(/error/.test(shown.panel), `the page shows '${shown.status}'`);
    } finally {
      await context.close();
    }
  });

  await check('without WebGL 2 the page says so and loads nothing', async () => {
    const bare = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                         args: [...chromiumArgs(), '--disable-webgl2'] });
    try {
      const p = await bare.newPage();
      const requests = [];
      p.on('request', (r) => requests.push(r.url()));
      await p.goto(globalThis.gameUrl, { waitUntil: 'load' });
      const text = await p.$eval('#status', (e) => e.textContent);
      expect(/WebGL 2/.test(text), `the page says '${text}'`);
      expect(!requests.some((u) => /\.(wasm|data|js)$/.test(u)), `it still loaded ${requests.join(', ')}`);
    } finally {
      await bare.close();
    }
  });

  // Offline: the service worker keeps the release, so that a second visit, or the icon on a
  // phone's home screen, starts without a network. Chromium reports the page installable.
  await check('the manifest is valid and Chromium reports the page installable', async () => {
    await page.goto(globalThis.gameUrl, { waitUntil: 'load' });
    await waitForGame();
    const cdp = await page.createCDPSession();
    try {
      const manifest = await cdp.send('Page.getAppManifest');
      expect(manifest.errors.length === 0, `the manifest has errors: ${JSON.stringify(manifest.errors)}`);
      const parsed = JSON.parse(manifest.data);
      expect(parsed.display === 'fullscreen' && parsed.orientation === 'portrait', `the manifest says ${manifest.data}`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      expect(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    } finally {
      await cdp.detach();
    }
  });

  // Waits until the service worker has cached this release's files and controls the page.
  async function waitForOfflineCopy(p, release) {
    await p.waitForFunction(async (name) => {
      if (!navigator.serviceWorker.controller) return false;
      const keys = await caches.keys();
      if (!keys.includes('goblin-squash-' + name)) return false;
      const cache = await caches.open('goblin-squash-' + name);
      return (await cache.keys()).length >= 9 && keys.filter((k) => k.startsWith('goblin-squash-')).length === 1;
    }, { timeout: kStepLimitMs, polling: 200 }, release);
  }

  await check('with the server stopped after a visit, a reload still starts the game', async () => {
    const release = await page.evaluate(() => window.gsRelease.version);
    await waitForOfflineCopy(page, release);
    const port = new URL(globalThis.gameUrl).port;
    await stopServer(server);
    await reload();
    const d = await dump();
    expect(d.frameCount >= 30, `only ${d.frameCount} frames offline`);
    expect(await page.evaluate(() => window.gsRelease.version) === release, 'another release came from the cache');
    ({ server } = await startServer(port));
  });

  // A new release served at the same address replaces the one the service worker keeps.
  await check('a new release is used at the next visit and then kept for offline play', async () => {
    const old = await page.evaluate(() => window.gsRelease.version);
    const fresh = old.split('').reverse().join('') === old ? old + 'x' : old.split('').reverse().join('');
    const folder = mkdtempSync(path.join(tmpdir(), 'gs-release-'));
    try {
      cpSync(opts.dir, folder, { recursive: true });
      for (const name of ['index.html', 'sw.js']) {
        const file = path.join(folder, name);
        writeFileSync(file, readFileSync(file, 'utf8').split(old).join(fresh));
        rmSync(file + '.gz');
      }
      const port = new URL(globalThis.gameUrl).port;
      await stopServer(server);
      ({ server } = await startServer(port, folder));
      await reload();
      expect(await page.evaluate(() => window.gsRelease.version) === fresh, 'the new release was not used at once');
      await waitForOfflineCopy(page, fresh);
      await stopServer(server);
      await reload();
      expect(await page.evaluate(() => window.gsRelease.version) === fresh, 'offline, the old release came back');
      ({ server } = await startServer(port));
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  await check('no script errors on the page, no syncs at once, no glyph missing from the font', async () => {
    expect(pageErrors.length === 0, pageErrors.join('; '));
    const overlapping = consoleLines.filter((l) => /operations in flight/.test(l));
    expect(overlapping.length === 0, overlapping.join('; '));
    const glyphs = consoleLines.filter((l) => /has no glyph for/.test(l));
    expect(glyphs.length === 0, glyphs.join('; '));
  });
} catch (e) {
  results.push({ name: 'setting up the browser', ok: false });
  console.log(`FAIL setting up the browser: ${e.message}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill();
  rmSync(profile, { recursive: true, force: true });
}

const passed = results.filter((r) => r.ok).length;
const failed = results.length - passed;
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
