// One run of the page build (goblin-squash.html) in headless Chromium, with the game's own
// options from the address, and its state dump written to a file here: the same runs that
// same-game.sh makes with the desktop build and under node.
//
//   node tests/web/page-run.mjs --out FILE [--dir build/web] [--chromium PATH] -- GAME OPTIONS...
//
// The game's options are those of the command line, given to the page by a script set before it
// loads (the address takes only the page's safe list); the dump is the one --dump-state writes,
// read back from the page's file system once the game has ended. The run needs no input files:
// the page has none of this machine's.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

import { chromiumArgs, findChromium, root, startServer } from './browser.mjs';

const { values: opts, positionals: gameArgs } = parseArgs({
  allowPositionals: true,
  options: {
    out: { type: 'string' },
    dir: { type: 'string', default: path.join(root, 'build', 'web', 'release') },
    chromium: { type: 'string' },
  },
});
if (!opts.out) {
  console.error('page-run: --out FILE is needed');
  process.exit(2);
}

const kDump = '/tmp/gs-state.json';  // in the page's file system
const kLimitMs = 600_000;               // a hung page fails instead of hanging CI

const profile = mkdtempSync(path.join(tmpdir(), 'gs-page-run-'));
let server;
let browser;
let code = 1;
try {
  let url;
  ({ server, url } = await startServer(opts.dir));
  browser = await puppeteer.launch({ executablePath: findChromium(opts.chromium), headless: true,
                                     args: chromiumArgs(), userDataDir: profile });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error(`  page: ${m.text()}`); });
  await page.evaluateOnNewDocument((args) => { window.gsTestRunArguments = args; }, [...gameArgs, '--dump-state', kDump]);
  await page.goto(url, { waitUntil: 'load' });
  // The game writes its dump when it ends, then the page's runtime exits and the page says so.
  const started = Date.now();
  await page.waitForFunction(() => /has ended|could not go on|stopped with an error/.test(
                               document.getElementById('status').textContent),
                             { timeout: kLimitMs, polling: 500 });
  const status = await page.$eval('#status', (e) => e.textContent);
  const text = await page.evaluate((file) => (Module.FS.analyzePath(file).exists
                                                ? Module.FS.readFile(file, { encoding: 'utf8' }) : null), kDump);
  if (text === null) throw new Error(`no state dump; the page says '${status}'`);
  console.log(`page-run: ${((Date.now() - started) / 1000).toFixed(1)} s in the page; it says '${status}'`);
  writeFileSync(opts.out, text);
  if (errors.length) throw new Error(`script errors on the page: ${errors.join('; ')}`);
  code = 0;
} catch (e) {
  console.error(`page-run: ${e.message}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
