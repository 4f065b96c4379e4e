// A property test of the batch writer under Node: rounds of random batches
// with odd items in them (objects, Proxies, getters whose value changes,
// huge strings, holes, values that are no string), each of which must give
// either the results of converting, one by one, the strings that were read
// (each item read once), or a TypeError that names the first bad item. After
// every round, known words must still give their known results: no call
// may have written outside its buffers in the module's memory.
//
//   node batch_fuzz_test.mjs build/wasm/npm/romify-node.js
//
// ROMIFY_FUZZ_SEED picks the rounds (default 1), ROMIFY_FUZZ_ROUNDS their
// number (default 300).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

const { default: loadRomify } = await import(pathToFileURL(resolve(process.argv[2])).href);
const romify = await loadRomify();
const seed = Number(process.env.ROMIFY_FUZZ_SEED ?? 1);
const rounds = Number(process.env.ROMIFY_FUZZ_ROUNDS ?? 300);

// Texts and their classic romaji and katakana, and texts and their
// loanword katakana, as the README and the pages of doc/ give them.
const KNOWN = [
  ['computer', 'konpyu^ta^', 'コンピューター'],
  ['cat, dog', 'kyatto dogu', 'キャット ドグ'],
  ['big apple', 'bigapparu', 'ビガッパル'],
  ['Mississippi', 'mishishippi', 'ミシシッピ'],
  ['thank you', 'sankyu^', 'サンキュー'],
];
const KNOWN_LOANWORDS = [
  ['computer', 'コンピューター'],
  ['cat, dog', 'キャット、ドッグ'],
  ['big apple', 'ビッグ アップル'],
  ["McDonald's 2 cats", 'マクドナルド トゥー キャッツ'],
];

function checkKnown(when) {
  const words = KNOWN.map(([word]) => word);
  assert.deepEqual(romify.classic.batch.romaji(words), KNOWN.map(([, romaji]) => romaji), when);
  assert.deepEqual(romify.classic.batch.katakana(words), KNOWN.map(([, , katakana]) => katakana), when);
  for (const [word, romaji, katakana] of KNOWN) {
    assert.equal(romify.classic.romaji(word), romaji, `${when}: ${word}`);
    assert.equal(romify.classic.katakana(word), katakana, `${when}: ${word}`);
  }
  const texts = KNOWN_LOANWORDS.map(([text]) => text);
  assert.deepEqual(romify.batch.katakana(texts), KNOWN_LOANWORDS.map(([, katakana]) => katakana), when);
  for (const [text, katakana] of KNOWN_LOANWORDS) assert.equal(romify.katakana(text), katakana, `${when}: ${text}`);
}

// A small seeded generator (mulberry32), so that a failing round can be run
// again.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Pieces of text: letters, the marks the rules read, bytes they skip,
// characters of two, three and four bytes, a lone surrogate, a line break;
// and a byte order mark, which some texts start with.
const BOM = '\ufeff';
const PIECES = ['a', 'e', 'x', 'th', 'Cat', 'DOG', ' ', ', ', '.', "'", '-', '7', '\t', '\0', 'é', '語', '😀',
                '\ud800', '\udc00', '\n', 'computer', 'tion', BOM];

function makeString(random) {
  const roll = random();
  const length = roll < 0.7 ? Math.floor(random() * 12) : roll < 0.97 ? Math.floor(random() * 3000)
                                                                     : 100000 + Math.floor(random() * 200000);
  let text = random() < 0.15 ? BOM : '';
  while (text.length < length) text += PIECES[Math.floor(random() * PIECES.length)];
  return text;
}

const NOT_STRINGS = [undefined, null, 0, 42, NaN, true, 10n, Symbol('s'), {}, [], ['cat'], new String('cat'),
                     { toString: () => 'cat' }, () => 'cat'];

// A batch of one kind, as the array, Proxy or iterable to pass, and what
// its items are when read (filled as they are read), or the index of the
// first item that is no string.
function makeBatch(random) {
  const count = Math.floor(random() * 40);
  const strings = Array.from({ length: count }, () => makeString(random));
  const kind = Math.floor(random() * 7);
  const reads = new Array(count).fill(0);
  const seen = [];
  switch (kind) {
    case 0:
      return { texts: strings, seen: () => strings };
    case 1: {
      // A Proxy whose items differ at each read, the second read far
      // longer: a writer that reads an item twice writes past its buffer.
      const proxy = new Proxy(strings, {
        get(target, key) {
          const index = typeof key === 'string' ? Number(key) : NaN;
          if (!Number.isInteger(index) || index < 0 || index >= target.length) return Reflect.get(target, key);
          const value = reads[index]++ === 0 ? target[index] : 'b'.repeat(100000);
          seen[index] = value;
          return value;
        },
      });
      return { texts: proxy, seen: () => seen, reads };
    }
    case 2: {
      // Getters whose value changes from one read to the next.
      const array = [...strings];
      strings.forEach((text, index) => {
        Object.defineProperty(array, index, {
          get() {
            const value = reads[index]++ === 0 ? text : `${text}${'é'.repeat(50000)}`;
            seen[index] = value;
            return value;
          },
        });
      });
      return { texts: array, seen: () => seen, reads };
    }
    case 3: {
      // An iterable that is no array: a generator, read once.
      function* items() {
        yield* strings;
      }
      return { texts: items(), seen: () => strings };
    }
    case 4: {
      // An item that is no string, somewhere.
      const array = [...strings];
      const at = Math.floor(random() * (count + 1));
      array.splice(at, 0, NOT_STRINGS[Math.floor(random() * NOT_STRINGS.length)]);
      return { texts: array, bad: at };
    }
    case 5: {
      // A sparse array: a hole reads as undefined.
      const array = [...strings];
      const at = Math.floor(random() * (count + 1));
      array.length = Math.max(array.length, at + 1);
      delete array[at];
      return { texts: array, bad: at };
    }
    default: {
      // A Proxy whose length grows after it is read.
      let lengthReads = 0;
      const proxy = new Proxy(strings, {
        get(target, key) {
          if (key === 'length') return target.length + 5 * lengthReads++;
          return Reflect.get(target, key);
        },
      });
      return { texts: proxy, seen: () => strings };
    }
  }
}

test('odd batches give the results of the strings read, or a TypeError naming the item', () => {
  console.log(`seed ${seed}, ${rounds} rounds`);
  const random = generator(seed);
  // Each batch call, and the call for one text it must agree with.
  const stages = [
    ...['phonemes', 'syllables', 'romaji', 'katakana'].map((stage) =>
      [`classic.batch.${stage}`, romify.classic.batch[stage], romify.classic[stage]]),
    ['batch.katakana', romify.batch.katakana, romify.katakana],
  ];
  for (let round = 0; round < rounds; round++) {
    const [name, many, one] = stages[Math.floor(random() * stages.length)];
    const batch = makeBatch(random);
    const where = `seed ${seed}, round ${round}, ${name}`;
    if (batch.bad !== undefined) {
      assert.throws(() => many(batch.texts), (error) => {
        assert.ok(error instanceof TypeError, `${where}: ${error}`);
        assert.match(error.message, new RegExp(`text ${batch.bad} must be a string`), where);
        return true;
      });
    } else {
      const results = many(batch.texts);
      const seen = batch.seen();
      assert.equal(results.length, seen.length, where);
      for (let i = 0; i < seen.length; i++) assert.equal(results[i], one(seen[i]), `${where}, text ${i}`);
      if (batch.reads) assert.ok(batch.reads.every((reads) => reads === 1), `${where}: every item read once`);
    }
    checkKnown(where);
  }
});

test('the record batches read each item once too', () => {
  const random = generator(seed + 1);
  for (let round = 0; round < 20; round++) {
    const strings = Array.from({ length: 1 + Math.floor(random() * 10) }, () => makeString(random).slice(0, 500));
    const reads = strings.map(() => 0);
    const proxy = new Proxy(strings, {
      get(target, key) {
        const index = typeof key === 'string' ? Number(key) : NaN;
        if (!Number.isInteger(index)) return Reflect.get(target, key);
        return reads[index]++ === 0 ? target[index] : 'b'.repeat(100000);
      },
    });
    const records = [
      [romify.classic.batch.convert, romify.classic.convert],
      [romify.classic.batch.trace, romify.classic.trace],
      [romify.batch.trace, romify.trace],
    ];
    for (const [many, one] of records) {
      reads.fill(0);
      assert.deepEqual(many(proxy), strings.map((text) => one(text)), `round ${round}`);
    }
    checkKnown(`convert round ${round}`);
  }
});

test('the writer of the report: an object whose string changes between reads', () => {
  let n = 0;
  const changing = { toString: () => (n++ % 2 ? 'b'.repeat(1e5) : 'a') };
  assert.throws(() => romify.classic.batch.romaji([changing]), /text 0 must be a string, not object/);
  assert.throws(() => romify.batch.katakana([changing]), /text 0 must be a string, not object/);
  checkKnown('after the changing object');
});
