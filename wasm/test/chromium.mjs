// What the checks in a browser share: Debian's chromium, headless, driven by
// playwright-core (which downloads no browser), and a server of a folder on
// localhost.
//
// The chromium is the one named by ROMIFY_CHROMIUM, else the first of
// chromium, chromium-browser and google-chrome found on PATH.
import { accessSync, constants, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { delimiter, extname, join, normalize } from 'node:path';

function findChromium() {
  if (process.env.ROMIFY_CHROMIUM) return process.env.ROMIFY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error('no chromium found on PATH; name one in ROMIFY_CHROMIUM');
}

/** The browser, from the playwright-core that the test-deps folder holds. */
export function launchChromium(depsDir) {
  const { chromium } = createRequire(join(depsDir, 'package.json'))('playwright-core');
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png',
};

/** Serves the files of `dir` on 127.0.0.1 and returns the server and its
 * origin; `served` hears of every path it serves. */
export async function serve(dir, served = () => {}) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    const file = join(dir, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
      served(path);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
