// Checks the page in a real browser: Debian's chromium, headless, driven by
// playwright-core (chromium.mjs). The page is served from the build folder
// on localhost; every request it makes must stay there.
//
//   node browser_test.mjs <web folder> <native build folder> <word list> <test-deps folder> <screenshot.png>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchChromium, serve } from './chromium.mjs';

const [webDir, nativeDir, wordList, depsDir, screenshot] = process.argv.slice(2).map((arg) => resolve(arg));
const { server, origin } = await serve(webDir);
const browser = await launchChromium(depsDir);
const failures = [];
async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (error) {
    failures.push(name);
    console.log(`not ok - ${name}\n${error.stack}`);
  }
}

// A fresh page, with what it requests and the dialogs it opens recorded,
// once it has shown and has its dictionary; or, with `hold`, once it has
// shown, its dictionary held back until page.release().
async function open(address, { hold = false, ...options } = {}) {
  const context = await browser.newContext({ viewport: { width: 900, height: 1000 }, ...options });
  let release = () => {};
  const held = new Promise((done) => { release = done; });
  if (hold) await context.route('**/romify-dictionary.bin', async (route) => { await held; await route.continue(); });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  const page = await context.newPage();
  page.foreign = [];
  page.requested = [];
  page.dialogs = [];
  page.errors = [];
  page.on('request', (request) => {
    const url = request.url();
    page.requested.push(url);
    if (!url.startsWith(`${origin}/`) && !url.startsWith('data:')) page.foreign.push(url);
  });
  page.on('dialog', async (dialog) => {
    page.dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.release = release;
  await page.goto(`${origin}/index.html${address}`);
  await page.waitForSelector('body[data-ready="true"]');
  if (!hold) await page.waitForSelector('body[data-dictionary="true"]', { state: 'attached' });
  return page;
}
const textOf = (page, id) => page.locator(`#${id}`).textContent();
const fragmentOf = (page) => new URLSearchParams(new URL(page.url()).hash.slice(1));
// The rows of the table of tokens, each its cells.
const tokenRows = (page) => page.$$eval('#token-table tbody tr', (rows) =>
  rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

const words = readFileSync(wordList, 'latin1').split('\n').filter((word) => /^[A-Za-z]+$/.test(word));
const sample = Array.from({ length: 1000 }, (_, i) => words[Math.floor((i * words.length) / 1000)]);

try {
  await check('#text=computer shows its loanword reading and where it came from at once', async () => {
    const page = await open('#text=computer');
    assert.equal(await page.locator('#text').inputValue(), 'computer');
    assert.equal(await textOf(page, 'reading-katakana'), 'コンピューター');
    assert.equal(await textOf(page, 'reading-romaji'), 'konpyūtā');
    assert.deepEqual(await tokenRows(page), [['1', 'computer', 'UniDic', '', 'コンピューター']]);
    assert.equal(await page.locator('#classic-view').isVisible(), false);
    assert.deepEqual([page.foreign, page.errors], [[], []]);
    await page.context().close();
  });

  await check('the page shows before its dictionary, says so, and reads by the rules until it has come', async () => {
    const page = await open('#text=computer', { hold: true });
    const note = page.locator('#dictionary-note');
    assert.equal(await note.isVisible(), true);
    assert.match(await note.textContent(), /^Loading the pronouncing dictionary… until it has come/);
    assert.deepEqual((await tokenRows(page)).map((row) => row[2]), ['spelling rules']);
    // What the page has fetched by now, as a server that compresses sends it.
    const paths = page.requested.map((url) => new URL(url).pathname);
    assert.ok(paths.includes('/romify-dictionary.bin'), 'the dictionary is asked for');
    const files = [...new Set(paths)].filter((path) => path !== '/romify-dictionary.bin');
    assert.deepEqual(files.sort(),
                     ['/index.html', '/playground.css', '/playground.js', '/romify-core.js', '/romify.js', '/romify.wasm']);
    const compressed = (path) => gzipSync(readFileSync(join(webDir, path)), { level: 9 }).length;
    const before = files.reduce((sum, path) => sum + compressed(path), 0);
    const dictionary = readFileSync(join(webDir, 'romify-dictionary.bin')).length;
    console.log(`# the page before its dictionary: ${(before / 1024).toFixed(1)} KiB gzip-compressed; the dictionary: ` +
                `${(dictionary / 1024).toFixed(0)} KiB as served, ${(compressed('/romify-dictionary.bin') / 1024).toFixed(0)} KiB ` +
                'gzip-compressed');
    assert.ok(before < 150 * 1000, `the page takes ${before} bytes before its dictionary`);
    page.release();
    await page.waitForSelector('body[data-dictionary="true"]', { state: 'attached' });
    assert.equal(await note.isVisible(), false);
    assert.deepEqual(await tokenRows(page), [['1', 'computer', 'UniDic', '', 'コンピューター']]);
    await page.context().close();
  });

  await check('the switch shows the classic reading, and the address keeps it', async () => {
    const page = await open('#text=computer');
    await page.locator('#classic').check();
    assert.equal(await textOf(page, 'katakana'), 'コンピューター');
    assert.equal(await textOf(page, 'romaji'), 'konpyu^ta^');
    assert.equal(await textOf(page, 'phonemes'), 'k0mpjut3 ');
    assert.equal(await page.locator('#trace-text .step').count(), 7); // c o m p u t e r: er is one rule
    assert.equal(await page.locator('#loanword-view').isVisible(), false);
    assert.equal(fragmentOf(page).get('reading'), 'classic');
    const again = await open(`#${fragmentOf(page)}`);
    assert.equal(await again.locator('#classic').isChecked(), true);
    assert.equal(await textOf(again, 'romaji'), 'konpyu^ta^');
    await again.context().close();
    await page.context().close();
  });

  await check('a link with ?text= still opens, its text then kept in the fragment', async () => {
    const page = await open(`?text=${encodeURIComponent('cat, dog')}`);
    assert.equal(await textOf(page, 'reading-katakana'), 'キャット、ドッグ');
    assert.equal(new URL(page.url()).search, '');
    assert.equal(fragmentOf(page).get('text'), 'cat, dog');
    await page.context().close();
  });

  await check('typing reads as you type and keeps the text in the fragment, which no request sends', async () => {
    const page = await open('');
    await page.locator('#text').fill('');
    await page.locator('#text').pressSequentially('cat, dog');
    await page.waitForFunction(() => document.getElementById('reading-katakana').textContent === 'キャット、ドッグ');
    assert.equal(fragmentOf(page).get('text'), 'cat, dog');
    assert.equal(new URL(page.url()).search, '');
    // A text past the 64 KB that a server's request line may hold.
    const long = 'The quick brown fox jumps over the lazy dog. '.repeat(1600);
    await page.locator('#text').fill(long);
    await page.waitForFunction(() => document.getElementById('token-table').tBodies[0].rows.length > 0);
    assert.ok(page.url().length > 70000, `the address is ${page.url().length} long`);
    const reopened = await open(new URL(page.url()).hash);
    assert.equal(await reopened.locator('#text').inputValue(), long);
    assert.ok((await textOf(reopened, 'reading-katakana')).startsWith('ザ クイック ブラウン フォックス'));
    for (const url of [...page.requested, ...reopened.requested]) {
      assert.ok(!url.includes('quick') && url.length < 200, `a request for ${url.slice(0, 100)}`);
    }
    await reopened.context().close();
    await page.context().close();
  });

  await check('opened from a file, the page says to serve it, and how', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`file://${join(webDir, 'index.html')}`);
    await page.waitForSelector('#serve-note', { state: 'visible' });
    assert.match(await page.locator('#serve-note').textContent(), /python3 -m http\.server -b 127\.0\.0\.1 -d build\/wasm\/web 8000/);
    assert.equal(await page.locator('main').isVisible(), false);
    await context.close();
  });

  await check('the keyboard reaches the switch and the copy buttons, and a copy says so on its button', async () => {
    const page = await open('#text=cat');
    await page.locator('#text').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'classic');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.copy), 'reading-katakana');
    await page.keyboard.press('Enter');
    const button = page.locator('button[data-copy="reading-katakana"]');
    await page.waitForFunction(() => document.querySelector('button[data-copy="reading-katakana"]').textContent === 'Copied');
    assert.equal(await button.getAttribute('aria-label'), 'Copied the katakana');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'キャット');
    assert.equal(await textOf(page, 'status'), '');
    await page.waitForFunction(() => document.querySelector('button[data-copy="reading-katakana"]').textContent === 'Copy');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.copy), 'reading-romaji');
    // In the classic reading, on to its buttons and the steps of the trace,
    // each with its rule.
    await page.locator('#classic').check();
    await page.locator('#classic').focus();
    for (const name of ['katakana', 'romaji', 'phonemes', 'syllables']) {
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.copy), name);
    }
    const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    await page.keyboard.press('Tab');
    assert.match(await focused(), /^c: rule \d+ of list C, \[C\] → k$/);
    await page.keyboard.press('ArrowRight');
    assert.match(await focused(), /^a: rule \d+ of list A, \[A\] → &$/);
    // The trace is one stop for Tab: the next one leaves it.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('#trace-text')), null);
    await page.context().close();
  });

  await check('1,000 words of the word list: the page gives what the native programs and library give', async () => {
    const page = await open('');
    const read = (texts, ids) => page.evaluate(([texts, ids]) => texts.map((text) => {
      window.romifyPlayground.update(text);
      return ids.map((id) => document.getElementById(id).textContent).join('\t');
    }), [texts, ids]);
    const loanwords = await read(sample, ['reading-katakana']);
    const kana = execFileSync(join(nativeDir, 'romify-kana'), { input: sample.join('\n') }).toString('utf8').trimEnd().split('\n');
    for (let i = 0; i < sample.length; i++) assert.equal(loanwords[i], kana[i], sample[i]);
    await page.evaluate(() => window.romifyPlayground.setClassic(true));
    const shown = await read(sample, ['phonemes', 'syllables', 'romaji', 'katakana']);
    const library = execFileSync(join(nativeDir, 'wasm', 'romify_stages'), { input: sample.join('\n') })
      .toString('utf8').trimEnd().split('\n');
    assert.equal(shown.length, 1000);
    for (let i = 0; i < sample.length; i++) assert.equal(shown[i], library[i], sample[i]);
    // The program prints each operand's phonemes and romaji.
    const program = execFileSync(join(nativeDir, 'romify'), ['-p', '--', ...sample]).toString('utf8').trimEnd().split('\n');
    for (let i = 0; i < sample.length; i++) {
      const [phonemes, , romaji] = shown[i].split('\t');
      assert.deepEqual([phonemes, romaji], [program[2 * i], program[2 * i + 1]], sample[i]);
    }
    await page.context().close();
  });

  await check('text from the address is shown as text, never run as markup', async () => {
    const attack = '<img src=x onerror=alert(1)>';
    const page = await open(`#text=${encodeURIComponent(attack)}&reading=classic`);
    await page.waitForTimeout(200);
    assert.equal(await page.locator('#text').inputValue(), attack);
    assert.equal(await page.locator('img, [onerror]').count(), 0);
    assert.equal(await page.locator('#trace-text').textContent(), attack);
    // "<", "=", ">" and "(" have no rule: each is marked as skipped.
    assert.equal(await page.locator('#trace-text .skipped').count(), [...attack].filter((c) => '<=>()1'.includes(c)).length);
    await page.evaluate(() => window.romifyPlayground.setClassic(false));
    assert.ok((await tokenRows(page)).some((row) => row[1] === '<'));
    assert.equal(await page.locator('img, [onerror]').count(), 0);
    assert.deepEqual(page.dialogs, []);
    assert.deepEqual([page.foreign, page.errors], [[], []]);
    await page.context().close();
  });

  await check('no line of the katakana starts with a small kana or the long mark', async () => {
    // Words joined by hyphens, read as one run of kana with no space, full
    // of small kana and long marks, in a column 13 characters wide.
    const text = 'jacket-checkpoint-chocolate-shuttle-computer-cafe-quiche-fujitsu-tea-queue-'.repeat(6);
    const page = await open(`#text=${encodeURIComponent(text)}`, { viewport: { width: 360, height: 800 } });
    const starts = await page.evaluate(() => {
      const output = document.getElementById('reading-katakana');
      const node = output.firstChild;
      const range = document.createRange();
      const firsts = [];
      let top = -Infinity;
      for (let i = 0; i < node.length; i++) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const rect = range.getClientRects()[0];
        if (rect && rect.top > top + 4) {
          firsts.push(node.data[i]);
          top = rect.top;
        }
      }
      return firsts;
    });
    assert.ok(starts.length > 10, `${starts.length} lines`);
    const small = starts.filter((c) => 'ァィゥェォッャュョヮヵヶー'.includes(c));
    assert.deepEqual(small, [], `lines start with ${starts.join(' ')}`);
    await page.context().close();
  });

  await check("a phone's width in the dark scheme: nothing wider than the screen", async () => {
    for (const reading of ['', '&reading=classic']) {
      const text = 'The quick brown fox jumps over the lazy dog, café and 語.';
      const page = await open(`#text=${encodeURIComponent(text)}${reading}`,
                              { viewport: { width: 360, height: 800 }, colorScheme: 'dark' });
      const { width, background } = await page.evaluate(() => ({
        width: document.documentElement.scrollWidth,
        background: getComputedStyle(document.body).backgroundColor,
      }));
      assert.ok(width <= 360, `the page is ${width} pixels wide${reading}`);
      const [r, g, b] = background.match(/\d+/g).map(Number);
      assert.ok(r + g + b < 150, `the dark background is ${background}`);
      if (reading === '') await page.screenshot({ path: screenshot.replace(/\.png$/, '-phone-dark.png') });
      await page.context().close();
    }
  });

  await check('a screenshot of the page, and how long 10 KB of prose takes', async () => {
    const page = await open(`#text=${encodeURIComponent("Hello, computer! McDonald's, the FBI and 2 cats.")}`,
                            { viewport: { width: 860, height: 940 } });
    await page.screenshot({ path: screenshot });
    const sentences = [
      'The river ran quietly past the old mill, where nobody had worked for years.',
      'She opened the window, looked at the rain, and decided to stay at home.',
      'Would you like some tea? The kettle is already boiling in the kitchen!',
      'Many people believe that music helps them think more clearly at night.',
    ];
    let prose = '';
    for (let i = 0; prose.length < 10240; i++) prose += `${sentences[i % sentences.length]} `;
    prose = prose.slice(0, 10240);
    for (const classic of [false, true]) {
      const times = await page.evaluate(([text, classic]) => {
        const playground = window.romifyPlayground;
        playground.setClassic(classic);
        const timed = (body) => {
          const started = performance.now();
          body();
          document.body.getBoundingClientRect(); // laid out, as before a frame is drawn
          return performance.now() - started;
        };
        const read = classic ? () => playground.romify.classic.convert(text) : () => playground.romify.trace(text);
        const runs = { converted: [], stages: [], all: [] };
        for (let i = 0; i < 7; i++) {
          playground.update('');
          runs.stages.push(timed(() => playground.showStages(text)));
          playground.update('');
          runs.all.push(timed(() => playground.update(text)));
          runs.converted.push(timed(read));
        }
        const median = (list) => list.sort((a, b) => a - b)[list.length >> 1];
        return Object.fromEntries(Object.entries(runs).map(([name, list]) => [name, median(list)]));
      }, [prose, classic]);
      console.log(`# 10 KB of prose in the page, ${classic ? 'the classic reading' : 'the loanword reading'} (median of 7):` +
                  ` read in ${times.converted.toFixed(1)} ms;` +
                  ` its results shown and laid out in ${times.stages.toFixed(1)} ms (what each keystroke waits for);` +
                  ` with the ${classic ? 'rule trace' : 'table of tokens'} as well in ${times.all.toFixed(1)} ms`);
    }
    await page.context().close();
  });
} finally {
  await browser.close();
  server.close();
}
if (failures.length > 0) {
  console.log(`${failures.length} failed: ${failures.join('; ')}`);
  process.exit(1);
}
