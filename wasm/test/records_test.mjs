// Checks that the npm package and romify-kana give the same records: for
// fixed texts, the package's trace() against `romify-kana --json`, its
// classic.convert() against `romify-kana --classic --json`, and its
// classic.trace() against `romify-kana --classic --json -e`, options and
// lexicon included. The command line counts offsets in bytes and the
// package in UTF-16 code units, so the command line's offsets are first
// counted again in the text's UTF-16 here, a byte inside a character
// standing for the whole character.
//
//   node records_test.mjs build/wasm/npm/romify-node.js <native build folder> readings|trace
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const [entry, nativeDir, group] = process.argv.slice(2);
const { default: loadRomify } = await import(pathToFileURL(resolve(entry)).href);
const romify = await loadRomify();
const kana = join(resolve(nativeDir), 'romify-kana');

const TEXTS = ['cat, dog', 'R2-D2', 'café', 'FBI 2024', "McDonald's", '',
               // a word of each source, and text of each kind
               'coffee walked zqxv TV 3.14%', '日本の cat！ 😀 naïve', 'Hello, world!',
               // a byte order mark, which is text like any other
               '\ufeffcat dog'];
// A batch that starts with a byte order mark, and has one further on.
const MARKED = ['\ufeffcat', 'dog', '\ufeff', 'computer', '\ufeffcoffee'];

// The UTF-16 offsets of the byte offsets of `text`: begin(o) is where the
// character that holds byte o begins, end(e) where the character that holds
// byte e - 1 ends.
function utf16Of(text) {
  const begins = [];
  const ends = [0];
  let units = 0;
  for (const character of text) {
    const bytes = new TextEncoder().encode(character).length;
    for (let i = 0; i < bytes; i++) {
      begins.push(units);
      ends.push(units + character.length);
    }
    units += character.length;
  }
  begins.push(units);
  return { begin: (offset) => begins[offset], end: (offset) => ends[offset] };
}

// One JSON record a line, for each operand.
function native(options, texts) {
  const out = execFileSync(kana, [...options, '--', ...texts], { encoding: 'utf8' });
  const records = out.trimEnd().split('\n').map((line) => JSON.parse(line));
  assert.equal(records.length, texts.length, 'a record for each operand');
  return records;
}

function loanwordInUtf16(record) {
  const at = utf16Of(record.text);
  return {
    ...record,
    tokens: record.tokens.map((token) => ({ ...token, begin: at.begin(token.begin), end: at.end(token.end) })),
    invalid: record.invalid.map((byte) => ({ ...byte, offset: at.begin(byte.offset) })),
  };
}

function classicInUtf16(record) {
  const at = utf16Of(record.text);
  const inUtf16 = { ...record, skipped: record.skipped.map((byte) => ({ ...byte, offset: at.begin(byte.offset) })) };
  // With -e, the rule steps of the trace (its rows count in the phonemes).
  if (record.trace) {
    inUtf16.trace = {
      ...record.trace,
      rules: record.trace.rules.map((step) => ({ ...step, begin: at.begin(step.begin), end: at.end(step.end) })),
    };
  }
  return inUtf16;
}

// Compares the records of each text, naming the text.
function same(packageRecords, nativeRecords, what) {
  for (let i = 0; i < TEXTS.length; i++) {
    assert.deepEqual(packageRecords[i], nativeRecords[i], `${what}: ${JSON.stringify(TEXTS[i])}`);
  }
}

// A record of the loanword reading without the conventions of its tokens,
// as trace() gives it unless asked for them.
function withoutConventions(record) {
  return { ...record, tokens: record.tokens.map(({ conventions, ...token }) => token) };
}

if (group === 'readings') {
  test('the loanword reading: trace() and romify-kana --json', () => {
    const records = native(['--json', '-q'], TEXTS).map(loanwordInUtf16);
    same(TEXTS.map((text) => romify.trace(text, { conventions: true })), records, 'default');
    same(TEXTS.map((text) => romify.trace(text)), records.map(withoutConventions), 'no conventions');
    const options = { separator: '・', asciiPunctuation: true, vu: true, romaji: 'doubled', conventions: true };
    same(TEXTS.map((text) => romify.trace(text, options)),
         native(['--json', '-q', '--separator=・', '--ascii-punctuation', '--vu', '-r', '--romaji-long=doubled'], TEXTS)
           .map(loanwordInUtf16),
         'with options');
  });

  test('a lexicon: the same text as a file and as the package\'s lexicon', () => {
    const text = '# ours\ncat\tネコ\nFBI\tエフビーアイ局\ncafe\tキャフェ\n';
    const folder = mkdtempSync(join(tmpdir(), 'romify-records-'));
    try {
      writeFileSync(join(folder, 'ours.tsv'), text);
      same(TEXTS.map((t) => romify.trace(t, { lexicon: text, conventions: true })),
           native(['--json', '-q', `--lexicon=${join(folder, 'ours.tsv')}`], TEXTS).map(loanwordInUtf16), 'lexicon');
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a byte order mark is kept where it stands, at the head of a batch too', () => {
    const records = native(['--json', '-q'], MARKED).map(loanwordInUtf16);
    const katakana = records.map((record) => record.katakana);
    assert.deepEqual(romify.batch.katakana(MARKED), katakana);
    assert.equal(romify.batch.katakana(MARKED.join('\n')), katakana.join('\n'));
    assert.deepEqual(MARKED.map((text) => romify.katakana(text)), katakana);
    assert.deepEqual(romify.batch.trace(MARKED, { conventions: true }), records);
    assert.deepEqual(MARKED.map((text) => romify.trace(text)), records.map(withoutConventions));
    const classic = native(['--classic', '--json', '-q'], MARKED).map(classicInUtf16);
    assert.deepEqual(romify.classic.batch.convert(MARKED), classic);
    for (const stage of ['phonemes', 'syllables', 'romaji', 'katakana']) {
      const each = classic.map((record) => record[stage]);
      assert.deepEqual(romify.classic.batch[stage](MARKED), each, stage);
      assert.deepEqual(MARKED.map((text) => romify.classic[stage](text)), each, stage);
    }
  });

  test('the classic reading: classic.convert() and romify-kana --classic --json', () => {
    same(TEXTS.map((text) => romify.classic.convert(text)),
         native(['--classic', '--json', '-q'], TEXTS).map(classicInUtf16), 'classic');
    same(TEXTS.map((text) => romify.classic.convert(text, { vuAsBu: true })),
         native(['--classic', '--no-vu', '--json', '-q'], TEXTS).map(classicInUtf16), 'classic --no-vu');
  });
} else if (group === 'trace') {
  test('the classic trace: classic.trace() and romify-kana --classic --json -e', () => {
    same(TEXTS.map((text) => romify.classic.trace(text)),
         native(['--classic', '--json', '-e', '-q'], TEXTS).map(classicInUtf16), 'classic trace');
    assert.deepEqual(romify.classic.batch.trace(MARKED),
                     native(['--classic', '--json', '-e', '-q'], MARKED).map(classicInUtf16));
  });
} else {
  throw new Error(`records_test.mjs: no group ${group}; readings or trace`);
}
