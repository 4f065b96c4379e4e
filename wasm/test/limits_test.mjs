// Checks large inputs under Node: texts of up to a few hundred MB convert
// in an instance of their own, whose memory is dropped after the call, and
// what cannot be done (more than the module's 4 GiB of memory holds, a
// result longer than the longest JavaScript string, more records than a
// call returns) is a RangeError that says so, raised before anything
// traps, with the module right afterwards. Needs about 3 GB of memory.
//
//   node limits_test.mjs build/wasm/npm/romify-node.js
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

const { default: loadRomify } = await import(pathToFileURL(resolve(process.argv[2])).href);
const romify = await loadRomify();

function checkKnown(when) {
  assert.equal(romify.classic.romaji('computer'), 'konpyu^ta^', when);
  assert.deepEqual(romify.classic.batch.katakana(['cat', 'dog']), ['キャット', 'ドグ'], when);
  assert.deepEqual(romify.classic.convert('R2').skipped, [{ offset: 1, byte: 50 }], when);
  assert.deepEqual(romify.batch.katakana(['cat, dog', 'FBI']), ['キャット、ドッグ', 'エフビーアイ'], when);
}

test('a large call gives its memory back', () => {
  const count = Math.ceil(50e6 / 'cat, dog '.length);
  assert.equal(romify.classic.romaji('cat, dog '.repeat(count)), 'kyatto dogu'.repeat(count));
  assert.deepEqual(romify.classic.batch.romaji(['cat, dog '.repeat(count), 'dog']), ['kyatto dogu'.repeat(count), 'dogu']);
  // The shared instance never held the text: its memory is what small calls took.
  assert.ok(romify.memoryBytes < 16 * 2 ** 20, `${romify.memoryBytes} bytes kept`);
  checkKnown('after 50 MB');
});

test('the loanword reading of 10 MB in one call, and of 30 MB as lines', () => {
  const count = Math.ceil(10e6 / 'cat, dog '.length);
  assert.equal(romify.katakana('cat, dog '.repeat(count)), Array(count).fill('キャット、ドッグ').join(' '));
  const lines = Math.ceil(30e6 / 'cat, dog\n'.length);
  assert.equal(romify.batch.katakana('cat, dog\n'.repeat(lines)), 'キャット、ドッグ\n'.repeat(lines));
  assert.ok(romify.memoryBytes < 16 * 2 ** 20, `${romify.memoryBytes} bytes kept`);
  checkKnown('after the loanword reading of 30 MB');
});

test('a result of 18 MB of byte order marks, decoded in pieces, keeps every one', () => {
  // With no separator romify-kana gives '\ufeff\ufeff' for '\ufeff \ufeff',
  // and '\ufeff\ufeffキャット' for '\ufeff\ufeff cat'.
  const text = `${'\ufeff'.repeat(1000)} `.repeat(6000);
  const marks = '\ufeff'.repeat(6e6);
  assert.ok(romify.katakana(text, { separator: '' }) === marks);
  const [long, cat] = romify.batch.katakana([text, '\ufeff\ufeff cat'], { separator: '' });
  assert.ok(long === marks);
  assert.equal(cat, '\ufeff\ufeffキャット');
});

test('every stage of 100 MB, each result a string of its own', () => {
  const count = 11650844;
  const conversion = romify.classic.convert('cat, dog '.repeat(count));
  assert.equal(conversion.phonemes, `${'k&t  d0g '.repeat(count)} `);
  assert.equal(conversion.syllables, `${'kyat  dog '.repeat(count)} `);
  assert.equal(conversion.romaji, 'kyatto dogu'.repeat(count));
  assert.equal(conversion.katakana, 'キャット ドグ'.repeat(count));
  assert.deepEqual(conversion.skipped, []);
  checkKnown('after 100 MB');
});

test('what cannot be done is a RangeError that says why, and the module stays right', () => {
  const cases = [
    // what, call, message
    ['400 M units, refused before they are copied in', () => romify.classic.romaji('a'.repeat(400e6)),
     /^romify\.classic\.romaji\(\): 400,000,000 UTF-16 code units of text are too many for one call: .* 4 GiB/],
    ['a stage that may not fit in the memory', () => romify.classic.romaji('x'.repeat(150e6)),
     /^romify\.classic\.romaji\(\): too large for the module's memory: the syllable stage could take up to [\d,]+ MiB, .*can grow by [\d,]+ MiB only/],
    ['a loanword reading that may not fit in the memory', () => romify.katakana('x'.repeat(150e6)),
     /^romify\.katakana\(\): too large for the module's memory: the loanword reading could take up to [\d,]+ MiB/],
    ['a loanword trace that may not fit in the memory', () => romify.trace('cat, dog '.repeat(3e6)),
     /^romify\.trace\(\): too large for the module's memory: the loanword reading could take up to [\d,]+ MiB/],
    ['a result longer than the longest string', () => romify.classic.batch.romaji('xxx\n'.repeat(37e6)),
     /^romify\.classic\.batch\.romaji\(\): the result would be [\d,]+ UTF-16 code units long, longer than the longest JavaScript string \(536,870,888\)/],
    ['100 M skipped bytes', () => romify.classic.convert('7'.repeat(104857600)),
     /^romify\.classic\.convert\(\): more than 16,777,216 skipped bytes, steps and tokens in one call/],
    ['17 M tokens', () => romify.batch.trace(Array(17e6).fill(',')),
     /^romify\.batch\.trace\(\): more than 16,777,216 skipped bytes, steps and tokens in one call/],
  ];
  for (const [what, call, message] of cases) {
    assert.throws(call, (error) => error instanceof RangeError && message.test(error.message), what);
    checkKnown(`after ${what}`);
  }
});

test('a call refused for its separator, its number of texts or its lexicon leaves the shared instance small', () => {
  // 600 words of one kana (romify-kana gives 'ア' for 'a'), and 599
  // separators of a million units between them.
  assert.throws(() => romify.katakana('a '.repeat(600), { separator: 'x'.repeat(1e6) }),
                (error) => error instanceof RangeError && /the result would be 599,000,600 UTF-16 code units long/.test(error.message));
  // 9 M empty texts, each of which gives two steps (romify-kana --classic
  // -e gives a rule and a syllable step for '').
  assert.throws(() => romify.classic.batch.trace(Array(9e6).fill('')),
                (error) => error instanceof RangeError && /more than 16,777,216 skipped bytes, steps and tokens/.test(error.message));
  assert.ok(romify.memoryBytes < 16 * 2 ** 20, `${romify.memoryBytes} bytes kept`);
  checkKnown('after the long separator and the empty texts');
  // 105 MB of lines of a word of five letters, each its own: more than a
  // lexicon that half of the memory could make. The lines are joined a
  // block at a time: millions of strings held at once would make every
  // garbage collection slow, and the memory's growth brings many.
  const lines = Math.floor(105e6 / new TextEncoder().encode('abcde\tワード\n').length);
  const letters = 'abcdefghijklmnopqrstuvwxyz';
  const word = (i) => {
    let spelt = '';
    for (let k = 0; k < 5; k++, i = Math.floor(i / 26)) spelt += letters[i % 26];
    return spelt;
  };
  const blocks = [];
  for (let first = 0; first < lines; first += 65536) {
    const block = [];
    for (let i = first; i < Math.min(first + 65536, lines); i++) block.push(`${word(i)}\tワード\n`);
    blocks.push(block.join(''));
  }
  const text = blocks.join('');
  // Twice as much is refused before it is copied in.
  assert.throws(() => romify.lexicon(text + text),
                (error) => error instanceof RangeError && /^romify\.lexicon\(\): too large for the module's memory: the lexicon could take up to/.test(error.message));
  assert.ok(romify.memoryBytes < 16 * 2 ** 20, `${romify.memoryBytes} bytes kept`);
  const made = romify.lexicon(text);
  assert.equal(made.size, lines);
  assert.equal(romify.katakana(`aaaaa ${word(lines - 1)}`, { lexicon: made }), 'ワード ワード');
  checkKnown('after the large lexicon');
  romify.dispose();
});
