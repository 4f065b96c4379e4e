// Checks the JavaScript interface of the WebAssembly module under Node: the
// stages, the UTF-16 offsets of the skipped bytes and the rule steps in
// text with characters beyond ASCII, every batch form against the calls for
// one text, the arguments refused, and the instance made anew after a trap
// or when dropped.
//
//   node module_test.mjs build/wasm/web/romify.js
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

// Every instance of the module is made through this stand-in, which can
// make the next call of romify_run() trap with the module's memory
// scribbled over first, as a fault inside the module would leave it.
let trapNext = false;
WebAssembly.Instance = new Proxy(WebAssembly.Instance, {
  construct(target, args) {
    const instance = Reflect.construct(target, args);
    const exports = { ...instance.exports };
    exports.romify_run = (...call) => {
      if (!trapNext) return instance.exports.romify_run(...call);
      trapNext = false;
      new Uint8Array(instance.exports.memory.buffer).fill(0xa5, 1024);
      return instance.exports.romify_run(0xffff, ...call.slice(1)); // a job no caller sends: a trap
    };
    return { exports };
  },
});

const { default: loadRomify } = await import(pathToFileURL(resolve(process.argv[2])).href);
const romify = await loadRomify();

const utf8 = (text) => [...new TextEncoder().encode(text)];

test('each stage of a text', () => {
  const cases = [
    // text, phonemes, syllables, romaji, katakana
    ['computer', 'k0mpjut3 ', 'kompyu^ta^ ', 'konpyu^ta^', 'コンピューター'],
    ['cat, dog', 'k&t  d0g ', 'kyat  dog ', 'kyatto dogu', 'キャット ドグ'],
    ['', ' ', ' ', '', ''],
  ];
  for (const [text, phonemes, syllables, romaji, katakana] of cases) {
    assert.equal(romify.phonemes(text), phonemes, text);
    assert.equal(romify.syllables(text), syllables, text);
    assert.equal(romify.romaji(text), romaji, text);
    assert.equal(romify.katakana(text), katakana, text);
    const conversion = romify.convert(text);
    assert.deepEqual(conversion, { phonemes, syllables, romaji, katakana, skipped: [] }, text);
  }
});

test('skipped bytes count in UTF-16 code units of the text', () => {
  // A two-byte, a three-byte and a four-byte character (a surrogate pair),
  // and an ASCII digit, each between letters.
  const text = 'né 語x 😀y R2';
  const { skipped, romaji } = romify.convert(text);
  assert.equal(romaji, romify.romaji(text));
  const expected = [];
  for (const character of ['é', '語', '😀', '2']) {
    const offset = text.indexOf(character);
    for (const byte of utf8(character)) expected.push({ offset, end: offset + character.length, byte });
  }
  assert.deepEqual(skipped, expected);
});

test('rule steps count in UTF-16 code units and spell the phonemes', () => {
  for (const text of ['né 語x 😀y R2', 'computer', "the cat's 'hat'-stand, 「quoted」"]) {
    const trace = romify.trace(text);
    assert.equal(trace.rules.map((step) => step.rule?.output ?? '').join(''), romify.phonemes(text));
    assert.equal(trace.phonemes, romify.phonemes(text));
    let at = 0;
    for (const step of trace.rules) {
      assert.ok(step.begin >= at && step.end >= step.begin, `${text}: ${JSON.stringify(step)}`);
      if (step.rule && step.begin < step.end) {
        assert.equal(text.slice(step.begin, step.end).toUpperCase(), step.rule.match, text);
      }
      if (!step.rule) assert.ok(/[^A-Za-z]/u.test(text.slice(step.begin, step.end)), text);
      at = step.begin;
    }
    assert.deepEqual(trace.rules.at(-1), { begin: text.length, end: text.length, rule: trace.rules.at(-1).rule });
  }
});

test('syllable steps spell the syllables', () => {
  for (const text of ['cat, dog', 'computer', 'né 語x 😀y R2', 'thousand']) {
    const trace = romify.trace(text);
    assert.equal(trace.syllables, romify.syllables(text), text);
    assert.equal(trace.syllableSteps.map((step) => step.phonemes).join(''), trace.phonemes, text);
    for (const step of trace.syllableSteps) {
      assert.equal(step.phonemes, trace.phonemes.slice(step.begin, step.end), text);
      assert.equal(step.syllable === ' ', step.row === null, text);
    }
  }
});

test('every batch form gives what the calls for one text give', () => {
  const texts = ['computer', 'cat, dog', '', 'né 語x', 'big apple', 'R2-D2', 'vivid'];
  for (const stage of ['phonemes', 'syllables', 'romaji', 'katakana']) {
    const one = texts.map((text) => romify[stage](text));
    assert.deepEqual(romify.batch[stage](texts), one, stage);
    assert.equal(romify.batch[stage](texts.join('\n')), one.join('\n'), stage);
    // A text that holds a line break is one text of an array.
    assert.deepEqual(romify.batch[stage]([...texts, 'a\nb']), [...one, romify[stage]('a\nb')], stage);
    assert.deepEqual(romify.batch[stage]([]), [], stage);
  }
  for (const form of [texts, [...texts, 'a\nb']]) {
    assert.deepEqual(romify.batch.convert(form), form.map((text) => romify.convert(text)));
    assert.deepEqual(romify.batch.trace(form), form.map((text) => romify.trace(text)));
  }
  assert.deepEqual(romify.batch.convert(texts.join('\n')), texts.map((text) => romify.convert(text)));
});

test('katakana options', () => {
  assert.notEqual(romify.katakana('vivid', { vuAsBu: true }), romify.katakana('vivid'));
  assert.equal(romify.convert('vivid', { vuAsBu: true }).katakana, romify.katakana('vivid', { vuAsBu: true }));
});

test('an array that grows the memory as it is written', async () => {
  // A fresh module, so that both the text and the list of its ends grow it.
  const fresh = await loadRomify();
  const texts = Array.from({ length: 3 * 70000 }, (_, i) => ['cat', 'né', 'dog'][i % 3]);
  const results = fresh.batch.romaji(texts);
  assert.equal(results.length, texts.length);
  assert.deepEqual(results.slice(0, 3), ['kyatto', romify.romaji('né'), 'dogu']);
  assert.deepEqual(results.slice(-3), results.slice(0, 3));
});

test('a text that grows the memory, and short ones after it', () => {
  const long = 'the quick brown fox jumps over the lazy dog. '.repeat(40000);
  const romaji = romify.romaji(long);
  assert.ok(romaji.startsWith(romify.romaji('the quick brown fox jumps over the lazy dog.')));
  assert.equal(romify.romaji('computer'), 'konpyu^ta^');
  assert.deepEqual(romify.batch.romaji(['cat', 'dog']), ['kyatto', 'dogu']);
});

test('arguments that are no text are refused with a TypeError that names them', () => {
  const cases = [
    // call, arguments, message
    ['romaji', [undefined], /^romify\.romaji\(\): text must be a string, not undefined$/],
    ['romaji', [null], /^romify\.romaji\(\): text must be a string, not null$/],
    ['romaji', [42], /text must be a string, not number/],
    ['phonemes', [{}], /^romify\.phonemes\(\): text must be a string, not object$/],
    ['syllables', [['cat']], /text must be a string, not an array/],
    ['katakana', [new String('cat')], /^romify\.katakana\(\): text must be a string, not object$/],
    ['katakana', ['cat', 5], /^romify\.katakana\(\): options must be an object, not number$/],
    ['convert', [Symbol('cat')], /^romify\.convert\(\): text must be a string, not symbol$/],
    ['trace', [10n], /^romify\.trace\(\): text must be a string, not bigint$/],
    ['batch.romaji', [{}], /^romify\.batch\.romaji\(\): texts must be a string of lines or an iterable of strings, not object$/],
    ['batch.romaji', [null], /texts must be .*, not null$/],
    ['batch.phonemes', [undefined], /texts must be .*, not undefined$/],
    ['batch.katakana', [42], /texts must be .*, not number$/],
    ['batch.romaji', [['cat', 3]], /^romify\.batch\.romaji\(\): text 1 must be a string, not number$/],
    ['batch.syllables', [['cat', , 'dog']], /text 1 must be a string, not undefined/], // eslint-disable-line no-sparse-arrays
    ['batch.convert', [['cat', 'dog', null]], /^romify\.batch\.convert\(\): text 2 must be a string, not null$/],
    ['batch.trace', [new Set(['cat', 7])], /^romify\.batch\.trace\(\): text 1 must be a string, not number$/],
    ['batch.convert', [{ length: 1, 0: 'cat' }], /texts must be .*, not object$/],
    ['batch.katakana', [['cat'], 'vu'], /options must be an object, not string/],
  ];
  for (const [call, args, message] of cases) {
    const fn = call.split('.').reduce((object, key) => object[key], romify);
    assert.throws(() => fn(...args), (error) => error instanceof TypeError && message.test(error.message),
                  `${call}(${args.map((arg) => typeof arg).join(', ')})`);
  }
  assert.equal(romify.romaji('computer'), 'konpyu^ta^');
});

test('a batch takes any iterable of strings, read once', () => {
  const texts = ['computer', 'né 語x', 'cat, dog'];
  const expected = texts.map((text) => romify.romaji(text));
  function* generate() {
    yield* texts;
  }
  for (const iterable of [new Set(texts), generate(), new Map(texts.map((text) => [text, 1])).keys(), texts.values()]) {
    assert.deepEqual(romify.batch.romaji(iterable), expected);
  }
  assert.deepEqual(romify.batch.convert(new Set(texts)), texts.map((text) => romify.convert(text)));
  assert.deepEqual(romify.batch.katakana(new Set()), []);
});

test('after a trap the next calls get a fresh instance', () => {
  const fresh = romify.batch.romaji(['cat', 'dog']);
  trapNext = true;
  assert.throws(() => romify.romaji('computer'), WebAssembly.RuntimeError);
  assert.equal(romify.romaji('computer'), 'konpyu^ta^');
  assert.deepEqual(romify.batch.romaji(['cat', 'dog']), fresh);
  assert.deepEqual(romify.convert('R2').skipped, [{ offset: 1, end: 2, byte: 50 }]);
  trapNext = true;
  assert.throws(() => romify.batch.trace(['cat', 'né']), WebAssembly.RuntimeError);
  assert.equal(romify.trace('cat').phonemes, 'k&t ');
  assert.equal(romify.katakana('computer'), 'コンピューター');
});

test('dispose() drops the instance and its memory; a later call makes a new one', async () => {
  const own = await loadRomify();
  own.romaji('the quick brown fox. '.repeat(40000));
  assert.ok(own.memoryBytes > 0);
  own.dispose();
  assert.equal(own.memoryBytes, 0);
  assert.equal(own.romaji('computer'), 'konpyu^ta^');
  assert.ok(own.memoryBytes > 0);
});
