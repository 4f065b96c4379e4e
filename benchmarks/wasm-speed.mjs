// The WebAssembly module's speed under Node beside the native library's, on
// the same words in the same run, and what the page transfers compressed.
//
//   cmake --workflow --preset wasm && cmake --preset benchmark && cmake --build --preset benchmark
//   node benchmarks/wasm-speed.mjs [build/wasm] [build/benchmark] [word list] [build/benchmark-no-model]
//
// The module has no pronunciation model, and reads the words that the
// model would by the rules; so the loanword reading's figure is measured
// beside a native build without it, where one is given or in its default
// place (cmake --preset benchmark -B build/benchmark-no-model
// -DROMIFY_PRONUNCIATION_MODEL=OFF, then build romify-kana and
// library_words), and left out otherwise.
//
// The words are the ASCII-letter lines of the word list, to romaji (the
// classic reading) and to the loanword reading's katakana. Rounds alternate
// native and WebAssembly passes, and each figure is the best pass of its
// kind, so that a busy machine slows both alike. Ratios are native time over
// WebAssembly time: 1.0 is as fast as native.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [wasmBuild = 'build/wasm', nativeBuild = 'build/benchmark', wordList = '/usr/share/dict/words',
  noModelBuild = 'build/benchmark-no-model'] = process.argv.slice(2);
const loanwordBuild = existsSync(resolve(noModelBuild, 'benchmarks', 'library_words')) ? noModelBuild : null;
const words = readFileSync(wordList, 'latin1').split('\n').filter((word) => /^[A-Za-z]+$/.test(word));
const scratch = mkdtempSync(join(tmpdir(), 'romify-wasm-speed-'));
const wordFile = join(scratch, 'words.txt');
writeFileSync(wordFile, words.join('\n'));

// The package as npm packs it, loaded from its staging folder.
const { default: loadRomify } = await import(pathToFileURL(resolve(wasmBuild, 'npm', 'romify-node.js')).href);
const romify = await loadRomify();
const lines = words.join('\n');

function best(passes, body) {
  let fastest = Infinity;
  for (let i = 0; i < passes; i++) {
    const start = performance.now();
    body();
    fastest = Math.min(fastest, performance.now() - start);
  }
  return fastest;
}
// The native library's best pass, in milliseconds (library_words prints
// seconds): romaji, or with `stage` 'loanword' the loanword reading, a call
// a word.
const native = (stage = 'romaji', build = nativeBuild) =>
  1000 * Number(execFileSync(resolve(build, 'benchmarks', 'library_words'), [wordFile, '3', stage], { encoding: 'utf8' }).split(' ')[0]);

// The same results first, so that the passes compare like with like.
const expected = romify.classic.batch.romaji(lines);
if (romify.classic.batch.romaji(words).join('\n') !== expected || words.map((w) => romify.classic.romaji(w)).join('\n') !== expected) {
  throw new Error('the batch and single calls disagree');
}

// The loanword reading's batch of lines gives what romify-kana without the
// model gives.
if (loanwordBuild) {
  const katakana = execFileSync(resolve(loanwordBuild, 'romify-kana'), ['-q', '--threads=1'],
                                { input: lines, encoding: 'utf8', maxBuffer: 1 << 28 });
  if (romify.batch.katakana(lines) !== katakana.replace(/\n$/, '')) {
    throw new Error('the loanword batch and romify-kana disagree');
  }
}

const times = { native: Infinity, lines: Infinity, array: Infinity, single: Infinity, loanwordNative: Infinity, loanwordLines: Infinity };
for (let round = 0; round < 5; round++) {
  times.native = Math.min(times.native, native());
  times.lines = Math.min(times.lines, best(3, () => romify.classic.batch.romaji(lines)));
  times.array = Math.min(times.array, best(3, () => romify.classic.batch.romaji(words)));
  times.single = Math.min(times.single, best(3, () => { for (const word of words) romify.classic.romaji(word); }));
  if (!loanwordBuild) continue;
  times.loanwordNative = Math.min(times.loanwordNative, native('loanword', loanwordBuild));
  times.loanwordLines = Math.min(times.loanwordLines, best(3, () => romify.batch.katakana(lines)));
}
rmSync(scratch, { recursive: true, force: true });

const row = (what, ms) =>
  console.log(`${what.padEnd(44)} ${ms.toFixed(1).padStart(7)} ms  ${(times.native / ms).toFixed(2)} x native`);
console.log(`${words.length} words to romaji, best pass of each kind (Node ${process.versions.node})`);
console.log(`${'native library, a call a word'.padEnd(44)} ${times.native.toFixed(1).padStart(7)} ms`);
row('WebAssembly, one batch call (lines)', times.lines);
row('WebAssembly, one batch call (an array)', times.array);
row('WebAssembly, a call a word', times.single);
if (loanwordBuild) {
  console.log(`${words.length} words to the loanword reading's katakana, without the model`);
  console.log(`${'native library, a call a word'.padEnd(44)} ${times.loanwordNative.toFixed(1).padStart(7)} ms`);
  console.log(`${'WebAssembly, one batch call (lines)'.padEnd(44)} ${times.loanwordLines.toFixed(1).padStart(7)} ms  ` +
              `${(times.loanwordNative / times.loanwordLines).toFixed(2)} x native`);
} else {
  console.log(`(no ${noModelBuild}: the loanword reading's figure left out)`);
}

// What a browser fetches for the page, each file as served and
// gzip-compressed: the page with its module, which it shows with, and then
// the pronouncing dictionary.
const web = resolve(wasmBuild, 'web');
const kib = (bytes) => `${(bytes / 1024).toFixed(1).padStart(7)} KiB`;
let total = 0;
let dictionary = null;
for (const file of readdirSync(web).sort()) {
  const bytes = readFileSync(join(web, file));
  const size = gzipSync(bytes, { level: 9 }).length;
  console.log(`  ${file.padEnd(24)} ${kib(bytes.length)} as served, ${kib(size)} compressed`);
  if (file === 'romify-dictionary.bin') dictionary = { served: bytes.length, size };
  else total += size;
}
console.log(`the page with its module: ${(total / 1024).toFixed(1)} KiB compressed (${(total / 1000).toFixed(1)} KB); ` +
            `then the dictionary, ${(dictionary.served / 1024).toFixed(0)} KiB as served, ` +
            `${(dictionary.size / 1024).toFixed(0)} KiB compressed`);
