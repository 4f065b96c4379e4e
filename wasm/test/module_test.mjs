// Checks the JavaScript interface of the WebAssembly module under Node: both
// readings and each stage on its own, the options and lexicons of the
// loanword reading, the UTF-16 offsets of tokens, skipped bytes and rule
// steps in text with characters beyond ASCII, every batch form against the
// calls for one text, the arguments refused, and the instance made anew
// after a trap or when dropped.
//
//   node module_test.mjs build/wasm/npm/romify-node.js
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

// Every instance of the module is made through this stand-in, which counts
// them, and can make the next call of romify_run() trap with the module's
// memory scribbled over first, as a fault inside the module would leave it.
let trapNext = false;
let instancesMade = 0;
WebAssembly.Instance = new Proxy(WebAssembly.Instance, {
  construct(target, args) {
    const instance = Reflect.construct(target, args);
    instancesMade++;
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

const entry = pathToFileURL(resolve(process.argv[2]));
const { default: loadRomify } = await import(entry.href);
const romify = await loadRomify();

const utf8 = (text) => [...new TextEncoder().encode(text)];

test('each stage of the classic reading, in one call and on its own', () => {
  const cases = [
    // text, phonemes, syllables, romaji, katakana
    ['computer', 'k0mpjut3 ', 'kompyu^ta^ ', 'konpyu^ta^', 'コンピューター'],
    ['cat, dog', 'k&t  d0g ', 'kyat  dog ', 'kyatto dogu', 'キャット ドグ'],
    ['', ' ', ' ', '', ''],
  ];
  for (const [text, phonemes, syllables, romaji, katakana] of cases) {
    assert.equal(romify.classic.phonemes(text), phonemes, text);
    assert.equal(romify.classic.syllables(text), syllables, text);
    assert.equal(romify.classic.romaji(text), romaji, text);
    assert.equal(romify.classic.katakana(text), katakana, text);
    assert.deepEqual(romify.classic.convert(text), { text, phonemes, syllables, romaji, katakana, skipped: [] }, text);
    assert.equal(romify.englishToPhonemes(text), phonemes, text);
    assert.equal(romify.phonemesToSyllables(phonemes), syllables, text);
    assert.equal(romify.syllablesToRomaji(syllables), romaji, text);
    assert.equal(romify.romajiToKatakana(romaji), katakana, text);
  }
});

test('each stage on its own reads what it is given', () => {
  const cases = [
    // call, input, options, output
    ['romajiToKatakana', 'vyu^', undefined, 'ヴュー'],
    ['romajiToKatakana', 'vyu^', { vuAsBu: true }, 'ビュー'],
    ['romajiToKatakana', 'sushi to tempura', undefined, 'スシ ト テンプラ'],
    ['romajiToKatakana', 'kyatto 2 語', undefined, 'キャット 2 語'],
    ['romajiToKatakana', '\ufeffkyatto', undefined, '\ufeffキャット'],
    ['syllablesToRomaji', 'dog ', undefined, 'dogu'],
    ['syllablesToRomaji', 'kyat  dog ', undefined, 'kyatto dogu'],
    ['phonemesToSyllables', 'd0g ', undefined, 'dog '],
  ];
  for (const [call, input, options, output] of cases) {
    assert.equal(romify[call](input, options), output, `${call}(${input})`);
  }
});

test('the loanword reading, and its options', () => {
  const cases = [
    // text, options, katakana
    ['computer', undefined, 'コンピューター'],
    ['cat, dog', undefined, 'キャット、ドッグ'],
    ['I love New York', undefined, 'アイ ラブ ニューヨーク'],
    ['FBI, 2024', undefined, 'エフビーアイ、トゥエンティートゥエンティーフォー'],
    ['café', undefined, 'カフェ'],
    ['I love New York', { separator: '・' }, 'アイ・ラブ・ニューヨーク'],
    ['New York', { separator: '' }, 'ニューヨーク'],
    ['Hello, world!', { asciiPunctuation: true }, 'ハロー, ワールド!'],
    ['see node.js', undefined, 'シー node.js'],
    ['see node.js', { readAddresses: true }, 'シー ノードドットジェーエス'],
    ['violin', undefined, 'バイオリン'],
    ['violin', { vu: true }, 'ヴァイオリン'],
    ['日本 cat', undefined, '日本 キャット'],
    ['', undefined, ''],
  ];
  for (const [text, options, katakana] of cases) {
    assert.equal(romify.katakana(text, options), katakana, text);
    assert.equal(romify.trace(text, options).katakana, katakana, text);
  }
});

test('the pronouncing dictionary and the pronunciation model: loaded with the module, or later, every word read by the rules till then', async () => {
  assert.equal(romify.hasDictionary, true);
  const later = await loadRomify({ dictionary: false });
  assert.equal(later.hasDictionary, false);
  const before = later.trace('computer gravity');
  assert.deepEqual(before.tokens.map((t) => t.source), ['rules', 'text', 'rules']);
  assert.equal(later.katakana('FBI'), 'エフビーアイ'); // an acronym needs no dictionary
  assert.equal(later.trace('blorp').tokens[0].source, 'rules');
  // Not a dictionary file: refused, and the module as it was.
  await assert.rejects(later.loadDictionary(new Uint8Array(4096)),
                       /^Error: romify\.loadDictionary\(\): the file is no pronouncing dictionary/);
  assert.equal(later.hasDictionary, false);
  assert.deepEqual(later.trace('computer gravity'), before);
  await later.loadDictionary();
  assert.equal(later.hasDictionary, true);
  // UniDic's loanwords come in the same file.
  assert.deepEqual(later.trace('computer gravity').tokens.map((t) => t.source), ['unidic', 'text', 'dictionary']);
  assert.equal(later.katakana('computer gravity'), 'コンピューター グラビティー');
  // A word of no dictionary: by the rules till then, by the model once it has come with the dictionary.
  assert.equal(later.trace('blorp').tokens[0].source, 'model');
  assert.equal(later.trace('blorp').tokens[0].phonemes, 'B L AO1 R P');
  // An instance of its own, for a large call, is given the dictionary too.
  assert.ok(later.katakana('computer '.repeat(200000)).startsWith('コンピューター コンピューター'));
  // The file's bytes, handed over.
  const bytes = readFileSync(new URL('./romify-dictionary.bin', entry));
  const given = await loadRomify({ dictionary: bytes });
  assert.equal(given.katakana('computer cats'), 'コンピューター キャッツ');
  await assert.rejects(loadRomify({ dictionary: bytes.subarray(0, bytes.length - 1) }),
                       /^Error: romify\.loadRomify\(\): the file is no pronouncing dictionary/);
  // UniDic's part, after the model's (whose size its header gives at byte
  // 12): one byte of its records changed, or its spellings out of order, and
  // the whole file is refused, the dictionary before kept.
  const modelSize = bytes.readUInt32LE(12);
  assert.equal(bytes.subarray(modelSize, modelSize + 8).toString('latin1'), 'romifyUD');
  const unidicSize = bytes.readUInt32LE(modelSize + 12);
  const spoilt = Buffer.from(bytes);
  spoilt[modelSize + unidicSize - 8] ^= 0x20;
  await assert.rejects(given.loadDictionary(spoilt), /the file is no pronouncing dictionary/);
  assert.equal(given.trace('computer').tokens[0].source, 'unidic');
  // The first spelling made "z…", its checksum made anew (FNV-1a of the
  // bytes after the header of 20).
  const unordered = Buffer.from(bytes);
  const count = unordered.readUInt32LE(modelSize + 20);
  const records = modelSize + 28 + 4 * (count + 1);
  unordered[records] = 'z'.charCodeAt(0);
  let hash = 0x811c9dc5;
  for (let i = modelSize + 20; i < modelSize + unidicSize; i++) hash = Math.imul(hash ^ unordered[i], 0x01000193) >>> 0;
  unordered.writeUInt32LE(hash, modelSize + 16);
  await assert.rejects(given.loadDictionary(unordered), /the file is no pronouncing dictionary/);
  assert.equal(given.trace('computer').tokens[0].source, 'unidic');
});

test('a loanword trace: every token with its span, kind, source, phonemes and katakana', () => {
  assert.deepEqual(romify.trace('cat 2'), {
    text: 'cat 2',
    katakana: 'キャット トゥー',
    tokens: [
      { begin: 0, end: 3, kind: 'word', source: 'unidic', phonemes: '', katakana: 'キャット' },
      { begin: 3, end: 4, kind: 'space', source: 'text', phonemes: '', katakana: '' },
      { begin: 4, end: 5, kind: 'number', source: 'number', phonemes: 'T UW1', katakana: 'トゥー' },
    ],
    invalid: [],
  });
  const sources = [
    // word, source
    ['coffee', 'loanword'], ['computer', 'unidic'], ['gravity', 'dictionary'], ['FBI', 'acronym'],
    ['42', 'number'], ['cats', 'unidic'], ['ZQXV', 'acronym'], ['zqxv', 'acronym'], ['xyzzyq', 'model'],
    ['!', 'text'],
  ];
  for (const [word, source] of sources) assert.equal(romify.trace(word).tokens[0].source, source, word);
  assert.equal(romify.trace('TV', { lexicon: { tv: 'テレビ' } }).tokens[0].source, 'lexicon');
});

test('token spans count in UTF-16 code units of the text', () => {
  // A two-byte, a three-byte and a four-byte character (a surrogate pair).
  const text = 'café 語 😀 cat';
  const { tokens } = romify.trace(text);
  assert.deepEqual(tokens.map((t) => text.slice(t.begin, t.end)), ['café', ' ', '語', ' ', '😀', ' ', 'cat']);
  assert.deepEqual(tokens.map((t) => t.kind), ['word', 'space', 'other', 'space', 'other', 'space', 'word']);
  assert.equal(tokens.map((t) => t.katakana).join(''), 'カフェ語😀キャット');
  // A lone surrogate reaches the module as U+FFFD, which is UTF-8.
  assert.deepEqual(romify.trace('a\ud800b').invalid, []);
});

test('the romaji of a loanword trace', () => {
  const cases = [
    // romaji, expected
    [true, 'konpyūtā'], ['macron', 'konpyūtā'], ['caret', 'konpyûtâ'], ['doubled', 'konpyuutaa'],
  ];
  for (const [style, romaji] of cases) {
    const reading = romify.trace('computer', { romaji: style });
    assert.deepEqual([reading.katakana, reading.romaji], ['コンピューター', romaji], String(style));
  }
  assert.ok(!('romaji' in romify.trace('computer')));
  assert.ok(!('romaji' in romify.trace('computer', { romaji: false })));
  assert.throws(() => romify.trace('cat', { romaji: 'kunrei' }),
                (error) => error instanceof RangeError && /romaji must be true, 'macron', 'caret' or 'doubled', not "kunrei"/.test(error.message));
});

test('a lexicon as a Map, an object, a file\'s text or made once', () => {
  const text = '# our words\ntv\tテレビ\nMcDonald\'s\tマクド\n';
  const made = romify.lexicon(text, { name: 'ours.tsv' });
  assert.equal(made.size, 2);
  const forms = [
    new Map([['tv', 'テレビ'], ["McDonald's", 'マクド']]),
    { tv: 'テレビ', "McDonald's": 'マクド' },
    text,
    made,
  ];
  for (const lexicon of forms) {
    assert.equal(romify.katakana("TV at McDonald's", { lexicon }), 'テレビ アット マクド', typeof lexicon);
    assert.deepEqual(romify.batch.katakana(['tv', 'Tv show'], { lexicon }), ['テレビ', 'テレビ ショー']);
    assert.equal(romify.trace('tv', { lexicon }).tokens[0].source, 'lexicon');
  }
  // Later entries stand over earlier ones; a call without it reads as ever.
  assert.equal(romify.katakana('tv', { lexicon: 'tv\tテレビ\ntv\tティービー\n' }), 'ティービー');
  assert.equal(romify.katakana('TV'), 'ティーブイ');
  // A lexicon made once serves an instance of its own too.
  const long = 'tv '.repeat(400000);
  assert.equal(romify.katakana(long, { lexicon: made }), Array(400000).fill('テレビ').join(' '));
});

test('a call whose separator or lexicon may make its result large runs in an instance of its own', () => {
  // The instances that `call` makes.
  const made = (call) => {
    const before = instancesMade;
    call();
    return instancesMade - before;
  };
  romify.katakana('cat');
  // Where each run of white space may give 2,000 units.
  const words = 'a '.repeat(600);
  const separator = 'x'.repeat(2000);
  let result;
  assert.equal(made(() => (result = romify.katakana(words, { separator }))), 1);
  assert.ok(result === Array(600).fill('ア').join(separator), 'the katakana with the separator');
  assert.equal(made(() => (result = romify.batch.katakana([words, 'cat dog'], { separator }))), 1);
  assert.ok(result[0] === Array(600).fill('ア').join(separator), 'the batch with the separator');
  assert.equal(result[1], `キャット${separator}ドッグ`);
  assert.equal(made(() => romify.trace('a a', { separator: 'x'.repeat(2 ** 20) })), 1);
  // Where each word may give a reading of 5,000 units.
  const lexicon = { a: 'ア'.repeat(5000) };
  assert.equal(made(() => (result = romify.katakana('a '.repeat(300), { lexicon }))), 1);
  assert.ok(result === Array(300).fill(lexicon.a).join(' '), 'the katakana with the lexicon');
  assert.equal(made(() => romify.batch.trace(['a '.repeat(300)], { lexicon: romify.lexicon(lexicon) })), 1);
  // The usual separators and lexicons keep a call of 300,000 units in the
  // shared instance.
  const text = 'the cat, and a dog '.repeat(16000);
  const usual = [{ separator: '' }, { separator: '・' }, { separator: ' ' }, { lexicon: { tv: 'テレビ' } },
                 { lexicon: romify.lexicon({ internationalization: 'インターナショナリゼーション', a: 'エー' }) }];
  for (const options of usual) {
    assert.equal(made(() => romify.katakana(text, options)), 0, JSON.stringify(options));
    assert.equal(made(() => romify.batch.katakana(['cat', text], options)), 0, JSON.stringify(options));
  }
});

test('a malformed lexicon is a SyntaxError that names its line', () => {
  const cases = [
    // lexicon, message
    ['tv\tテレビ\ntv\n', /^romify\.lexicon\(\): ours:2: no tab between the word and its reading$/],
    ['café\tカフェ\n', /^romify\.lexicon\(\): ours:1: not a word: "café" holds "é"/],
    [new Map([['tv', 'テレビ'], ['', 'x']]), /^romify\.lexicon\(\): ours:2: empty word$/],
    [{ tv: '' }, /^romify\.lexicon\(\): ours:1: empty reading$/],
    [{ tv: 'テ\nレビ' }, /^romify\.lexicon\(\): lexicon:1: a line break in the reading$/],
    [{ '# tv': 'テレビ' }, /^romify\.lexicon\(\): lexicon:1: not a word: "# tv"/],
    [new Map([['a\tb', 'x']]), /^romify\.lexicon\(\): lexicon:1: not a word: "a\\tb"/],
  ];
  for (const [lexicon, message] of cases) {
    assert.throws(() => romify.lexicon(lexicon, { name: 'ours' }),
                  (error) => error instanceof SyntaxError && message.test(error.message), String(message));
  }
  assert.throws(() => romify.katakana('tv', { lexicon: 'tv\n' }),
                (error) => error instanceof SyntaxError && error.message === 'romify.katakana(): lexicon:1: no tab between the word and its reading');
  assert.equal(romify.katakana('computer'), 'コンピューター');
});

test('skipped bytes count in UTF-16 code units of the text', () => {
  // A two-byte, a three-byte and a four-byte character (a surrogate pair),
  // and an ASCII digit, each between letters.
  const text = 'né 語x 😀y R2';
  const { skipped, romaji } = romify.classic.convert(text);
  assert.equal(romaji, romify.classic.romaji(text));
  const expected = [];
  for (const character of ['é', '語', '😀', '2']) {
    const offset = text.indexOf(character);
    for (const byte of utf8(character)) expected.push({ offset, byte });
  }
  assert.deepEqual(skipped, expected);
});

test('rule steps count in UTF-16 code units and spell the phonemes', () => {
  for (const text of ['né 語x 😀y R2', 'computer', "the cat's 'hat'-stand, 「quoted」"]) {
    const { trace, ...conversion } = romify.classic.trace(text);
    assert.deepEqual(conversion, romify.classic.convert(text));
    assert.equal(trace.rules.map((step) => step.rule?.output ?? '').join(''), conversion.phonemes);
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
    const { phonemes, syllables, trace } = romify.classic.trace(text);
    assert.equal(trace.rows.map((step) => step.syllable).join(''), syllables, text);
    assert.equal(trace.rows.map((step) => step.phonemes).join(''), phonemes, text);
    for (const step of trace.rows) {
      assert.equal(step.phonemes, phonemes.slice(step.begin, step.end), text);
      assert.equal(step.syllable === ' ', step.row === null, text);
    }
  }
});

test('every batch form gives what the calls for one text give', () => {
  const texts = ['computer', 'cat, dog', '', 'né 語x', 'big apple', 'R2-D2', 'vivid'];
  const stages = [
    // the batch call, the call for one text, its options
    [romify.classic.batch.phonemes, romify.classic.phonemes],
    [romify.classic.batch.syllables, romify.classic.syllables],
    [romify.classic.batch.romaji, romify.classic.romaji],
    [romify.classic.batch.katakana, romify.classic.katakana, { vuAsBu: true }],
    [romify.batch.katakana, romify.katakana, { separator: '・', vu: true }],
  ];
  for (const [batch, one, options] of stages) {
    const each = texts.map((text) => one(text, options));
    assert.deepEqual(batch(texts, options), each, one.name);
    assert.equal(batch(texts.join('\n'), options), each.join('\n'), one.name);
    // A text that holds a line break is one text of an array.
    assert.deepEqual(batch([...texts, 'a\nb'], options), [...each, one('a\nb', options)], one.name);
    assert.deepEqual(batch([], options), [], one.name);
  }
  const records = [
    [romify.classic.batch.convert, romify.classic.convert],
    [romify.classic.batch.trace, romify.classic.trace],
    [romify.batch.trace, romify.trace, { romaji: 'caret' }],
  ];
  for (const [batch, one, options] of records) {
    for (const form of [texts, [...texts, 'a\nb']]) {
      assert.deepEqual(batch(form, options), form.map((text) => one(text, options)));
    }
    assert.deepEqual(batch(texts.join('\n'), options), texts.map((text) => one(text, options)));
  }
});

test('katakana options of the classic reading', () => {
  assert.notEqual(romify.classic.katakana('vivid', { vuAsBu: true }), romify.classic.katakana('vivid'));
  assert.equal(romify.classic.convert('vivid', { vuAsBu: true }).katakana,
               romify.classic.katakana('vivid', { vuAsBu: true }));
});

test('an array that grows the memory as it is written', async () => {
  // A fresh module, so that both the text and the list of its ends grow it.
  const fresh = await loadRomify();
  const texts = Array.from({ length: 3 * 70000 }, (_, i) => ['cat', 'né', 'dog'][i % 3]);
  const results = fresh.classic.batch.romaji(texts);
  assert.equal(results.length, texts.length);
  assert.deepEqual(results.slice(0, 3), ['kyatto', romify.classic.romaji('né'), 'dogu']);
  assert.deepEqual(results.slice(-3), results.slice(0, 3));
  const kana = fresh.batch.katakana(texts);
  assert.deepEqual(kana.slice(-3), ['キャット', romify.katakana('né'), 'ドッグ']);
});

test('a text that grows the memory, and short ones after it', () => {
  const long = 'the quick brown fox jumps over the lazy dog. '.repeat(40000);
  const romaji = romify.classic.romaji(long);
  assert.ok(romaji.startsWith(romify.classic.romaji('the quick brown fox jumps over the lazy dog.')));
  assert.ok(romify.katakana(long).startsWith(romify.katakana('the quick brown fox jumps over the lazy dog.')));
  assert.equal(romify.classic.romaji('computer'), 'konpyu^ta^');
  assert.deepEqual(romify.classic.batch.romaji(['cat', 'dog']), ['kyatto', 'dogu']);
});

test('arguments that are no text are refused with a TypeError that names them', () => {
  const cases = [
    // call, arguments, message
    ['katakana', [undefined], /^romify\.katakana\(\): text must be a string, not undefined$/],
    ['katakana', ['cat', 5], /^romify\.katakana\(\): options must be an object, not number$/],
    ['katakana', ['cat', { separator: 1 }], /^romify\.katakana\(\): separator must be a string, not number$/],
    ['katakana', ['cat', { lexicon: [['tv', 'テレビ']] }], /^romify\.katakana\(\): a lexicon must be .*, not an array$/],
    ['katakana', ['cat', { lexicon: new Map([['tv', 1]]) }], /lexicon entry 1: a word and its reading must be strings, not string and number$/],
    ['trace', [null], /^romify\.trace\(\): text must be a string, not null$/],
    ['lexicon', [42], /^romify\.lexicon\(\): a lexicon must be .*, not number$/],
    ['lexicon', ['tv\tテレビ', { name: 3 }], /^romify\.lexicon\(\): name must be a string, not number$/],
    ['classic.romaji', [undefined], /^romify\.classic\.romaji\(\): text must be a string, not undefined$/],
    ['classic.romaji', [null], /^romify\.classic\.romaji\(\): text must be a string, not null$/],
    ['classic.romaji', [42], /text must be a string, not number/],
    ['classic.phonemes', [{}], /^romify\.classic\.phonemes\(\): text must be a string, not object$/],
    ['classic.syllables', [['cat']], /text must be a string, not an array/],
    ['classic.katakana', [new String('cat')], /^romify\.classic\.katakana\(\): text must be a string, not object$/],
    ['classic.katakana', ['cat', 5], /^romify\.classic\.katakana\(\): options must be an object, not number$/],
    ['classic.convert', [Symbol('cat')], /^romify\.classic\.convert\(\): text must be a string, not symbol$/],
    ['classic.trace', [10n], /^romify\.classic\.trace\(\): text must be a string, not bigint$/],
    ['englishToPhonemes', [1], /^romify\.englishToPhonemes\(\): text must be a string, not number$/],
    ['romajiToKatakana', ['ka', 2], /^romify\.romajiToKatakana\(\): options must be an object, not number$/],
    ['classic.batch.romaji', [{}], /^romify\.classic\.batch\.romaji\(\): texts must be a string of lines or an iterable of strings, not object$/],
    ['classic.batch.romaji', [null], /texts must be .*, not null$/],
    ['classic.batch.phonemes', [undefined], /texts must be .*, not undefined$/],
    ['classic.batch.katakana', [42], /texts must be .*, not number$/],
    ['classic.batch.romaji', [['cat', 3]], /^romify\.classic\.batch\.romaji\(\): text 1 must be a string, not number$/],
    ['classic.batch.syllables', [['cat', , 'dog']], /text 1 must be a string, not undefined/], // eslint-disable-line no-sparse-arrays
    ['classic.batch.convert', [['cat', 'dog', null]], /^romify\.classic\.batch\.convert\(\): text 2 must be a string, not null$/],
    ['classic.batch.trace', [new Set(['cat', 7])], /^romify\.classic\.batch\.trace\(\): text 1 must be a string, not number$/],
    ['classic.batch.convert', [{ length: 1, 0: 'cat' }], /texts must be .*, not object$/],
    ['classic.batch.katakana', [['cat'], 'vu'], /options must be an object, not string/],
    ['batch.katakana', [['cat', 1]], /^romify\.batch\.katakana\(\): text 1 must be a string, not number$/],
    ['batch.trace', [7], /^romify\.batch\.trace\(\): texts must be .*, not number$/],
  ];
  for (const [call, args, message] of cases) {
    const fn = call.split('.').reduce((object, key) => object[key], romify);
    assert.throws(() => fn(...args), (error) => error instanceof TypeError && message.test(error.message),
                  `${call}(${args.map((arg) => typeof arg).join(', ')})`);
  }
  assert.equal(romify.classic.romaji('computer'), 'konpyu^ta^');
});

test('a batch takes any iterable of strings, read once', () => {
  const texts = ['computer', 'né 語x', 'cat, dog'];
  const expected = texts.map((text) => romify.classic.romaji(text));
  function* generate() {
    yield* texts;
  }
  for (const iterable of [new Set(texts), generate(), new Map(texts.map((text) => [text, 1])).keys(), texts.values()]) {
    assert.deepEqual(romify.classic.batch.romaji(iterable), expected);
  }
  assert.deepEqual(romify.classic.batch.convert(new Set(texts)), texts.map((text) => romify.classic.convert(text)));
  assert.deepEqual(romify.batch.trace(new Set(texts)), texts.map((text) => romify.trace(text)));
  assert.deepEqual(romify.batch.katakana(new Set()), []);
});

test('after a trap the next calls get a fresh instance', () => {
  const lexicon = romify.lexicon({ tv: 'テレビ' });
  const fresh = romify.classic.batch.romaji(['cat', 'dog']);
  trapNext = true;
  assert.throws(() => romify.classic.romaji('computer'), WebAssembly.RuntimeError);
  assert.equal(romify.classic.romaji('computer'), 'konpyu^ta^');
  assert.deepEqual(romify.classic.batch.romaji(['cat', 'dog']), fresh);
  assert.deepEqual(romify.classic.convert('R2').skipped, [{ offset: 1, byte: 50 }]);
  trapNext = true;
  assert.throws(() => romify.classic.batch.trace(['cat', 'né']), WebAssembly.RuntimeError);
  assert.equal(romify.classic.trace('cat').phonemes, 'k&t ');
  assert.equal(romify.classic.katakana('computer'), 'コンピューター');
  trapNext = true;
  assert.throws(() => romify.katakana('tv', { lexicon, separator: '・' }), WebAssembly.RuntimeError);
  // The fresh instance makes the lexicon anew, sets the separator and is
  // given the dictionary.
  assert.equal(romify.katakana('tv show', { lexicon, separator: '・' }), 'テレビ・ショー');
  assert.equal(romify.trace('computer').tokens[0].source, 'unidic');
  assert.equal(romify.trace('gravity').tokens[0].source, 'dictionary');
  assert.equal(romify.katakana('TV show'), 'ティーブイ ショー');
});

test('dispose() drops the instance and its memory; a later call makes a new one', async () => {
  const own = await loadRomify();
  own.classic.romaji('the quick brown fox. '.repeat(40000));
  assert.ok(own.memoryBytes > 0);
  own.dispose();
  assert.equal(own.memoryBytes, 0);
  assert.equal(own.classic.romaji('computer'), 'konpyu^ta^');
  assert.ok(own.memoryBytes > 0);
});
