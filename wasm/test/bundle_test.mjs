// Checks the npm package in bundles: a small app that imports it, installed
// from the tarball into a fresh project with no network, bundled by esbuild
// (at the version wasm/test/package-lock.json pins) once for browsers and
// once for Node. The browser bundle must name no Node module and runs in
// Debian's chromium, headless; the Node bundle runs under Node. Each is laid
// out as the package's README says: the bundle, and beside it the files the
// package names with new URL(..., import.meta.url), which esbuild leaves to
// be copied.
//
//   node bundle_test.mjs romify-1.2.0.tgz <test-deps folder>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { launchChromium, serve } from './chromium.mjs';

const [tarball, depsDir] = process.argv.slice(2).map((arg) => resolve(arg));
const esbuild = createRequire(join(depsDir, 'package.json'))('esbuild');

// What the app shows, as the README gives it.
const EXPECTED = { katakana: 'アイ ラブ ニューヨーク', romaji: 'konpyu^ta^' };
// The files that the package names beside its module.
const FILES = ['romify.wasm', 'romify-dictionary.bin'];

const project = mkdtempSync(join(tmpdir(), 'romify-bundle-'));
try {
  writeFileSync(join(project, 'package.json'), JSON.stringify({ name: 'app', private: true, type: 'module' }));
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--loglevel=error', tarball],
               { cwd: project, stdio: 'inherit' });
  writeFileSync(join(project, 'app.js'), `
    import loadRomify from 'romify';
    const romify = await loadRomify();
    const shown = { katakana: romify.katakana('I love New York'), romaji: romify.classic.romaji('computer') };
    if (typeof document === 'undefined') console.log(JSON.stringify(shown));
    else document.body.dataset.shown = JSON.stringify(shown);
  `);

  // Bundles the app into `folder` for `platform`, the package's files beside
  // it, and returns the bundle's text.
  async function bundle(platform, folder) {
    const outfile = join(project, folder, 'app.js');
    await esbuild.build({
      entryPoints: [join(project, 'app.js')], bundle: true, platform, format: 'esm', outfile, logLevel: 'error',
    });
    for (const file of FILES) copyFileSync(join(project, 'node_modules', 'romify', file), join(project, folder, file));
    return readFileSync(outfile, 'utf8');
  }

  const browserBundle = await bundle('browser', 'browser');
  assert.doesNotMatch(browserBundle, /["']node:/, 'the browser bundle names no Node module');
  writeFileSync(join(project, 'browser', 'index.html'),
                '<!doctype html><meta charset="utf-8"><title>app</title><script type="module" src="app.js"></script>');
  const requested = [];
  const { server, origin } = await serve(join(project, 'browser'), (path) => requested.push(path));
  const browser = await launchChromium(depsDir);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${origin}/index.html`);
    await page.waitForSelector('body[data-shown]', { state: 'attached', timeout: 15000 }).catch(() => {});
    assert.deepEqual(errors, [], 'the browser bundle runs without an error');
    assert.deepEqual(JSON.parse(await page.locator('body').getAttribute('data-shown')), EXPECTED);
    assert.deepEqual(requested.sort(), ['/app.js', '/index.html', ...FILES.map((file) => `/${file}`)].sort());
    console.log('the browser bundle runs in chromium');
  } finally {
    await browser.close();
    server.close();
  }

  const nodeBundle = await bundle('node', 'node');
  assert.match(nodeBundle, /from "node:fs\/promises"/, 'the Node bundle reads its files from disk');
  writeFileSync(join(project, 'node', 'package.json'), JSON.stringify({ type: 'module' }));
  // Run from elsewhere: the files are found beside the bundle, not in the
  // working folder.
  mkdirSync(join(project, 'elsewhere'));
  const shown = execFileSync(process.execPath, [join(project, 'node', 'app.js')],
                             { cwd: join(project, 'elsewhere'), encoding: 'utf8' });
  assert.deepEqual(JSON.parse(shown), EXPECTED);
  console.log('the Node bundle runs under Node');
} finally {
  rmSync(project, { recursive: true, force: true });
}
