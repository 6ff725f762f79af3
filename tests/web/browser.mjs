// What the browser checks share: finding Debian's Chromium, its flags, and the README's server
// on a free port of 127.0.0.1.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// Chromium as given, $CHROMIUM, or chromium / chromium-browser on PATH.
export function findChromium(given) {
  if (given) return given;
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium found: install Debian\'s chromium, or pass --chromium PATH');
}

export function chromiumArgs() {
  const args = [
    // Software WebGL 2 (SwiftShader) is what a headless machine has; say so instead of
    // relying on the deprecated automatic fallback.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // No connections out of this machine.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// The README's serve command for the release folder dir, on a free port of 127.0.0.1 unless one is
// named; resolves to { server, url }.
export function startServer(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'serve-web.py'), '--port', String(port), '--quiet',
                                     '--dir', dir], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (exit ${code})`)));
  });
}

export function stopServer(server) {
  return new Promise((resolve) => {
    if (server.exitCode !== null) { resolve(); return; }
    server.once('exit', () => resolve());
    server.kill();
  });
}
