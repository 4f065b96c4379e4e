// Checks large inputs under Node: texts of up to a few hundred MB convert
// in an instance of their own, whose memory is dropped after the call, and
// what cannot be done (more than the module's 4 GiB of memory holds, a
// result longer than the longest JavaScript string, more records than a
// call returns) is a RangeError that says so, raised before anything
// traps, with the module right afterwards. Needs about 3 GB of memory.
//
//   node limits_test.mjs build/wasm/web/romify.js
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

const { default: loadRomify } = await import(pathToFileURL(resolve(process.argv[2])).href);
const romify = await loadRomify();

function checkKnown(when) {
  assert.equal(romify.romaji('computer'), 'konpyu^ta^', when);
  assert.deepEqual(romify.batch.katakana(['cat', 'dog']), ['キャット', 'ドグ'], when);
  assert.deepEqual(romify.convert('R2').skipped, [{ offset: 1, end: 2, byte: 50 }], when);
}

test('a large call gives its memory back', () => {
  const count = Math.ceil(50e6 / 'cat, dog '.length);
  assert.equal(romify.romaji('cat, dog '.repeat(count)), 'kyatto dogu'.repeat(count));
  assert.deepEqual(romify.batch.romaji(['cat, dog '.repeat(count), 'dog']), ['kyatto dogu'.repeat(count), 'dogu']);
  // The shared instance never held the text: its memory is what small calls took.
  assert.ok(romify.memoryBytes < 16 * 2 ** 20, `${romify.memoryBytes} bytes kept`);
  checkKnown('after 50 MB');
});

test('every stage of 100 MB, each result a string of its own', () => {
  const count = 11650844;
  const conversion = romify.convert('cat, dog '.repeat(count));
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
    ['400 M units, refused before they are copied in', () => romify.romaji('a'.repeat(400e6)),
     /^romify\.romaji\(\): 400,000,000 UTF-16 code units of text are too many for one call: .* 4 GiB/],
    ['a stage that may not fit in the memory', () => romify.romaji('x'.repeat(150e6)),
     /^romify\.romaji\(\): too large for the module's memory: the syllable stage could take up to [\d,]+ MiB, .*can grow by [\d,]+ MiB only/],
    ['a result longer than the longest string', () => romify.batch.romaji('xxx\n'.repeat(37e6)),
     /^romify\.batch\.romaji\(\): the result would be [\d,]+ UTF-16 code units long, longer than the longest JavaScript string \(536,870,888\)/],
    ['100 M skipped bytes', () => romify.convert('7'.repeat(104857600)),
     /^romify\.convert\(\): more than 16,777,216 skipped bytes and steps in one call/],
  ];
  for (const [what, call, message] of cases) {
    assert.throws(call, (error) => error instanceof RangeError && message.test(error.message), what);
    checkKnown(`after ${what}`);
  }
});
