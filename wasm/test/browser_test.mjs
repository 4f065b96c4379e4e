// Checks the page in a real browser: Debian's chromium, headless, driven by
// playwright-core (chromium.mjs). The page is served from the build folder
// on localhost; every request it makes must stay there.
//
//   node browser_test.mjs <web folder> <native build folder> <word list> <test-deps folder> <screenshot.png>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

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

// A fresh page, with what it requests and the dialogs it opens recorded.
async function open(query, options = {}) {
  const context = await browser.newContext({ viewport: { width: 900, height: 1000 }, ...options });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  const page = await context.newPage();
  page.foreign = [];
  page.dialogs = [];
  page.errors = [];
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(`${origin}/`) && !url.startsWith('data:')) page.foreign.push(url);
  });
  page.on('dialog', async (dialog) => {
    page.dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}
const textOf = (page, id) => page.locator(`#${id}`).textContent();

const words = readFileSync(wordList, 'latin1').split('\n').filter((word) => /^[A-Za-z]+$/.test(word));
const sample = Array.from({ length: 1000 }, (_, i) => words[Math.floor((i * words.length) / 1000)]);

try {
  await check('?text=computer shows its katakana and romaji at once', async () => {
    const page = await open('?text=computer');
    assert.equal(await page.locator('#text').inputValue(), 'computer');
    assert.equal(await textOf(page, 'katakana'), 'コンピューター');
    assert.equal(await textOf(page, 'romaji'), 'konpyu^ta^');
    assert.equal(await textOf(page, 'phonemes'), 'k0mpjut3 ');
    assert.equal(await page.locator('#trace-text .step').count(), 7); // c o m p u t e r: er is one rule
    assert.deepEqual([page.foreign, page.errors], [[], []]);
    await page.context().close();
  });

  await check('typing converts as you type and keeps the text in the address', async () => {
    const page = await open('');
    await page.locator('#text').fill('');
    await page.locator('#text').pressSequentially('cat, dog');
    await page.waitForFunction(() => document.getElementById('katakana').textContent === 'キャット ドグ');
    assert.equal(await textOf(page, 'romaji'), 'kyatto dogu');
    assert.equal(new URL(page.url()).searchParams.get('text'), 'cat, dog');
    await page.context().close();
  });

  await check('the keyboard reaches the copy buttons, and a copy lands on the clipboard', async () => {
    const page = await open('?text=cat');
    await page.locator('#text').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.copy), 'katakana');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Copied the katakana.');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'キャット');
    // Then on to the other buttons and the steps of the trace, each with its rule.
    for (const name of ['romaji', 'phonemes', 'syllables']) {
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

  await check('1,000 words of the word list: the page gives what the native program and library give', async () => {
    const page = await open('');
    const shown = await page.evaluate((texts) => texts.map((text) => {
      window.romifyPlayground.update(text);
      return ['phonemes', 'syllables', 'romaji', 'katakana'].map((id) => document.getElementById(id).textContent).join('\t');
    }), sample);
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
    const page = await open(`?text=${encodeURIComponent(attack)}`);
    await page.waitForTimeout(200);
    assert.equal(await page.locator('#text').inputValue(), attack);
    assert.equal(await page.locator('img, [onerror]').count(), 0);
    assert.equal(await page.locator('#trace-text').textContent(), attack);
    assert.deepEqual(page.dialogs, []);
    // "<", "=", ">" and "(" have no rule: each is marked as skipped.
    assert.equal(await page.locator('#trace-text .skipped').count(), [...attack].filter((c) => '<=>()1'.includes(c)).length);
    assert.deepEqual([page.foreign, page.errors], [[], []]);
    await page.context().close();
  });

  await check("a phone's width in the dark scheme: nothing wider than the screen", async () => {
    const page = await open('?text=The quick brown fox jumps over the lazy dog, café and 語.',
                            { viewport: { width: 360, height: 800 }, colorScheme: 'dark' });
    const { width, background } = await page.evaluate(() => ({
      width: document.documentElement.scrollWidth,
      background: getComputedStyle(document.body).backgroundColor,
    }));
    assert.ok(width <= 360, `the page is ${width} pixels wide`);
    const [r, g, b] = background.match(/\d+/g).map(Number);
    assert.ok(r + g + b < 150, `the dark background is ${background}`);
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-phone-dark.png') });
    await page.context().close();
  });

  await check('a screenshot of the page, and how long 10 KB of prose takes', async () => {
    const page = await open(`?text=${encodeURIComponent('Hello, computer! R2-D2 and the cat.')}`,
                            { viewport: { width: 860, height: 860 } });
    // With the rule of the "er" of "computer" shown, as on focus.
    await page.locator('#trace-text .step').nth(13).focus();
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
    const times = await page.evaluate((text) => {
      const playground = window.romifyPlayground;
      const timed = (body) => {
        const started = performance.now();
        body();
        document.body.getBoundingClientRect(); // laid out, as before a frame is drawn
        return performance.now() - started;
      };
      const runs = { converted: [], stages: [], all: [] };
      for (let i = 0; i < 7; i++) {
        playground.update('');
        runs.stages.push(timed(() => playground.showStages(text)));
        playground.update('');
        runs.all.push(timed(() => playground.update(text)));
        runs.converted.push(timed(() => playground.romify.classic.convert(text)));
      }
      const median = (list) => list.sort((a, b) => a - b)[list.length >> 1];
      return Object.fromEntries(Object.entries(runs).map(([name, list]) => [name, median(list)]));
    }, prose);
    console.log(`# 10 KB of prose in the page (median of 7): converted in ${times.converted.toFixed(1)} ms;` +
                ` its stages shown and laid out in ${times.stages.toFixed(1)} ms (what each keystroke waits for);` +
                ` with the rule trace as well in ${times.all.toFixed(1)} ms`);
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
