// Figures of the browser build for docs/web.md: the download sizes, page load to the first
// frame, frames per second in headless Chromium (SwiftShader) on the title screen and in the
// level-5 fight at 1x and 2x, and how much slower a headless run is as WebAssembly under node than
// as the desktop build.
//
//   node bench/web/measure.mjs --native build/release/goblin-squash [--dir build/web] [--runs 5]
//
// --dir is the browser build's folder: the page is served from its release/ folder.
//
// A benchmark, not a test: it reads the wall clock. Uses the browser test's puppeteer-core
// (cd tests/web && npm ci) and the README's server.
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir, cpus } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const require = createRequire(path.join(root, 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const { values: opts } = parseArgs({
  options: {
    dir: { type: 'string', default: path.join(root, 'build', 'web') },
    native: { type: 'string', default: path.join(root, 'build', 'release', 'goblin-squash') },
    chromium: { type: 'string', default: process.env.CHROMIUM || '' },
    runs: { type: 'string', default: '5' },
    seconds: { type: 'string', default: '10' },
  },
});
const runs = Math.max(1, Number(opts.runs) | 0);
if (!opts.chromium) opts.chromium = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;

const releaseDir = path.join(opts.dir, 'release');

// Each file as it is and as the server sends it (the release's gzipped copy).
function sizes() {
  const out = {};
  for (const name of ['goblin-squash.wasm', 'goblin-squash.js', 'goblin-squash.data', 'index.html', 'page.js']) {
    const file = path.join(releaseDir, name);
    out[name] = { raw: statSync(file).size, gzip: statSync(file + '.gz').size };
  }
  return out;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'serve-web.py'), '--port', '0', '--quiet', '--dir', releaseDir],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (c) => {
      out += c;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`server stopped (${code})`)));
  });
}

const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
if (process.getuid?.() === 0) chromiumArgs.push('--no-sandbox');

async function newPage(browser, dpr) {
  const context = await browser.createBrowserContext();  // its own, empty storage
  const page = await context.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  return { context, page };
}

const frameCount = (page) => page.evaluate(() => (window.Module && Module.stateDump && Module.stateDump() ? Module.stateDump().frameCount : 0));

async function firstFrame(browser, url) {
  const { context, page } = await newPage(browser, 2);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const ms = await page.waitForFunction(() => {
    const d = window.Module && Module.stateDump && Module.stateDump();
    return d && d.frameCount >= 1 ? performance.now() : false;
  }, { polling: 'raf', timeout: 180_000 }).then((h) => h.jsonValue());
  await context.close();
  return ms;
}

// Frames per second over the measuring time, from the game's own frame count.
async function framesPerSecond(page) {
  const f0 = await frameCount(page);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, Number(opts.seconds) * 1000));
  const f1 = await frameCount(page);
  return (f1 - f0) / ((Date.now() - t0) / 1000);
}

// The title screen ("Tap to start") of a first visit, nobody touching it.
async function fpsOnTitle(browser, url, dpr) {
  const { context, page } = await newPage(browser, dpr);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => {
    const d = window.Module && Module.stateDump && Module.stateDump();
    return d && d.frameCount >= 60 && d.economy.panels.includes('start');
  }, { timeout: 180_000 });
  const fps = await framesPerSecond(page);
  await context.close();
  return fps;
}

// Level 5 with the autopilot in the army: from the first goblin it hits.
async function fpsInFight(browser, url, level, dpr) {
  const { context, page } = await newPage(browser, dpr);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.stateDump && Module.stateDump(), { timeout: 180_000 });
  await page.evaluate(async (lv) => {
    Module.pauseMainLoop();
    // An earlier visit's prefs file (the older layout, carried over into the save at the start).
    Module.FS.writeFile(Module.appFolder + '/prefs', JSON.stringify({ format: 'goblin-squash prefs', version: 1,
                                                                    values: { Level: lv, Reseted: 1, Tutorial1: 1 } }));
    for (const n of ['snapshot.0', 'snapshot.1']) {
      if (Module.FS.analyzePath(Module.appFolder + '/' + n).exists) Module.FS.unlink(Module.appFolder + '/' + n);
    }
    await new Promise((resolve, reject) => Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, level);
  await page.goto(url + '?arg=--autoplay&arg=--seed&arg=3', { waitUntil: 'load' });
  await page.waitForFunction((lv) => {
    const d = window.Module && Module.stateDump && Module.stateDump();
    return d && d.prefs.Level === lv && (d.goblins.lying > 0 || d.goblins.gone > 0 || d.player.closeCount > 0);
  }, { timeout: 180_000, polling: 200 }, level);
  const fps = await framesPerSecond(page);
  await context.close();
  return fps;
}

function timeRun(cmd, args) {
  const data = mkdtempSync(path.join(tmpdir(), 'gs-measure-'));
  const t0 = process.hrtime.bigint();
  const r = spawnSync(cmd, [...args, '--data-dir', data], { stdio: 'ignore' });
  const s = Number(process.hrtime.bigint() - t0) / 1e9;
  rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${cmd} exited with ${r.status}`);
  return s;
}

function headlessRatio() {
  const script = path.join(mkdtempSync(path.join(tmpdir(), 'gs-script-')), 'walk.txt');
  writeFileSync(script, '0.5 joystick 0 1\n9 joystick 0.3 1\n14 joystick -0.3 1\n20 joystick 0 1\n40 joystick 0.5 0.5\n');
  const args = ['--headless', '--seed', '3', '--seconds', '60', '--input-script', script];
  const native = median(Array.from({ length: runs }, () => timeRun(opts.native, args)));
  const wasm = median(Array.from({ length: runs }, () => timeRun('node', [path.join(opts.dir, 'goblin-squash-node.js'), ...args])));
  return { native, wasm, ratio: wasm / native };
}

const s = sizes();
console.log(`machine: ${cpus().length} cores, ${cpus()[0].model}`);
console.log(`chromium: ${execFileSync(opts.chromium, ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim()}`);
for (const [name, v] of Object.entries(s)) console.log(`${name}: ${v.raw} bytes (${kb(v.raw)}), sent gzipped ${v.gzip} bytes (${kb(v.gzip)})`);

const r = headlessRatio();
console.log(`headless 60 s of game time (3600 frames), median of ${runs}: native ${r.native.toFixed(2)} s, wasm under node ${r.wasm.toFixed(2)} s, ratio ${r.ratio.toFixed(2)}`);

const { server, url } = await startServer();
const profile = mkdtempSync(path.join(tmpdir(), 'gs-measure-profile-'));
let browser;
try {
  browser = await puppeteer.launch({ executablePath: opts.chromium, headless: true, args: chromiumArgs, userDataDir: profile });
  const loads = [];
  for (let i = 0; i < runs; i++) loads.push(await firstFrame(browser, url));
  console.log(`page load to first frame (fresh storage, 405x720 @2x), median of ${runs}: ${median(loads).toFixed(0)} ms (all: ${loads.map((x) => x.toFixed(0)).join(', ')})`);
  for (const dpr of [1, 2]) {
    const title = await fpsOnTitle(browser, url, dpr);
    console.log(`frames per second on the title screen, 405x720 CSS px @${dpr}x (${405 * dpr}x${720 * dpr} buffer): ${title.toFixed(1)}`);
    const fight = await fpsInFight(browser, url, 5, dpr);
    console.log(`frames per second in the level-5 fight (autopilot), 405x720 CSS px @${dpr}x: ${fight.toFixed(1)}`);
  }
} finally {
  if (browser) await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
