// Figures of the browser build for docs/web.md: the download sizes, page load to the first
// frame, frames per second in headless Chromium (SwiftShader) at level 5, and how much slower a
// headless run is as WebAssembly under node than as the desktop build.
//
//   node bench/web/measure.mjs --native build/release/goblin-squash [--dir build/web] [--runs 5]
//
// A benchmark, not a test: it reads the wall clock. Uses the browser test's puppeteer-core
// (cd tests/web && npm ci) and the README's server.
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir, cpus } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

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

function sizes() {
  const out = {};
  for (const ext of ['wasm', 'js', 'data', 'html']) {
    const file = path.join(opts.dir, `goblin-squash.${ext}`);
    out[ext] = { raw: statSync(file).size, gzip: gzipSync(readFileSync(file), { level: 9 }).length };
  }
  return out;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'serve-web.py'), '--port', '0', '--quiet', '--dir', opts.dir],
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

async function fpsAtLevel(browser, url, level, dpr) {
  const { context, page } = await newPage(browser, dpr);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.stateDump && Module.stateDump(), { timeout: 180_000 });
  await page.evaluate(async (lv) => {
    Module.pauseMainLoop();
    const file = Module.appFolder + '/prefs';
    const prefs = JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' }));
    prefs.values.Level = lv;
    Module.FS.writeFile(file, JSON.stringify(prefs));
    await new Promise((resolve, reject) => Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, level);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction((lv) => {
    const d = window.Module && Module.stateDump && Module.stateDump();
    return d && d.frameCount >= 60 && d.prefs.Level === lv;
  }, { timeout: 180_000 }, level);
  const f0 = await frameCount(page);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, Number(opts.seconds) * 1000));
  const f1 = await frameCount(page);
  const fps = (f1 - f0) / ((Date.now() - t0) / 1000);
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
for (const [ext, v] of Object.entries(s)) console.log(`goblin-squash.${ext}: ${v.raw} bytes (${kb(v.raw)}), gzip -9 ${v.gzip} bytes (${kb(v.gzip)})`);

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
    const fps = await fpsAtLevel(browser, url, 5, dpr);
    console.log(`frames per second at level 5, 405x720 CSS px @${dpr}x (${405 * dpr}x${720 * dpr} buffer): ${fps.toFixed(1)}`);
  }
} finally {
  if (browser) await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
