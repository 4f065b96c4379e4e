// Checks the npm package: the tarball holds what it should, installs into a
// fresh project with no network, there converts the word list under Node,
// every stage of the classic reading byte for byte equal to the native
// library and the loanword reading equal to romify-kana's, and its
// declarations type-check a TypeScript consumer (consumer.ts).
//
//   node package_test.mjs romify-1.2.0.tgz <native build folder> <word list> <source folder> <test-deps folder>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';

const [tarball, nativeDir, wordList, sourceDir, depsDir] = process.argv.slice(2).map((arg) => resolve(arg));
const words = readFileSync(wordList, 'latin1').split('\n').filter((word) => /^[A-Za-z]+$/.test(word));
assert.ok(words.length > 1000, 'the word list holds words');

const listing = execFileSync('tar', ['-tzf', tarball], { encoding: 'utf8' }).split('\n').filter(Boolean).sort();
const expected = ['LICENSE', 'README.md', 'package.json', 'romify-core.js', 'romify-dictionary.bin', 'romify-node.js',
                  'romify.d.ts', 'romify.js', 'romify.wasm'];
assert.deepEqual(listing, expected.map((name) => `package/${name}`).sort());
const license = execFileSync('tar', ['-xzOf', tarball, 'package/LICENSE']);
assert.ok(license.equals(readFileSync(join(sourceDir, 'LICENSE'))), 'the licence is the project\'s');
// The licence field names that file, which holds the dictionary's terms and
// Unicode's beside the MIT licence: npm takes no SPDX expression that names
// terms of their own.
const manifest = JSON.parse(execFileSync('tar', ['-xzOf', tarball, 'package/package.json'], { encoding: 'utf8' }));
assert.equal(manifest.license, 'SEE LICENSE IN LICENSE');
const dictionary = execFileSync('tar', ['-xzOf', tarball, 'package/romify-dictionary.bin'], { maxBuffer: 1 << 24 });
assert.ok(dictionary.equals(Buffer.concat([
  readFileSync(join(sourceDir, 'loanword', 'internal', 'pronunciation_model_data.bin')),
  readFileSync(join(dirname(tarball), 'unidic_data.bin')),
  readFileSync(join(sourceDir, 'lexicon', 'internal', 'pronouncing_dictionary_data.bin')),
])), 'the file is the model, UniDic\'s loanwords and the dictionary as their generators wrote them');

const project = mkdtempSync(join(tmpdir(), 'romify-package-'));
try {
  writeFileSync(join(project, 'package.json'), JSON.stringify({ name: 'consumer', private: true, type: 'module' }));
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--loglevel=error', tarball],
               { cwd: project, stdio: 'inherit' });
  writeFileSync(join(project, 'words.txt'), words.join('\n'));
  writeFileSync(join(project, 'convert.mjs'), `
    import { readFileSync, writeFileSync } from 'node:fs';
    import loadRomify from 'romify';
    const romify = await loadRomify();
    const lines = readFileSync('words.txt', 'utf8');
    const write = (file, stages) =>
      writeFileSync(file, stages[0].map((_, i) => stages.map((stage) => stage[i]).join('\\t') + '\\n').join(''));
    // The word list as lines, and as an array.
    const names = ['phonemes', 'syllables', 'romaji', 'katakana'];
    write('stages.txt', names.map((stage) => romify.classic.batch[stage](lines).split('\\n')));
    write('stages-array.txt', names.map((stage) => romify.classic.batch[stage](lines.split('\\n'))));
    writeFileSync('loanwords.txt', romify.batch.katakana(lines) + '\\n');
  `);
  execFileSync(process.execPath, ['convert.mjs'], { cwd: project, stdio: 'inherit' });
  const native = execFileSync(join(nativeDir, 'wasm', 'romify_stages'), { input: words.join('\n'), maxBuffer: 1 << 28 });
  const nativeLines = native.toString('utf8').split('\n');
  for (const [file, form] of [['stages.txt', 'lines'], ['stages-array.txt', 'an array']]) {
    const wasm = readFileSync(join(project, file));
    const wasmLines = wasm.toString('utf8').split('\n');
    for (let i = 0; i < nativeLines.length; i++) {
      assert.equal(wasmLines[i], nativeLines[i], `the word ${words[i]}, as ${form}`);
    }
    assert.ok(wasm.equals(native), `the whole output as ${form}, byte for byte`);
  }
  console.log(`${words.length} words, as lines and as an array: every stage equal to the native library`);
  const kana = execFileSync(join(nativeDir, 'romify-kana'), { input: words.join('\n'), maxBuffer: 1 << 28 });
  const kanaLines = kana.toString('utf8').split('\n');
  const loanwords = readFileSync(join(project, 'loanwords.txt'), 'utf8').split('\n');
  for (let i = 0; i < kanaLines.length; i++) assert.equal(loanwords[i], kanaLines[i], `the word ${words[i]}, read as a loanword`);
  assert.equal(loanwords.length, kanaLines.length);
  console.log(`${words.length} words: the loanword reading equal to romify-kana's`);

  copyFileSync(join(sourceDir, 'wasm', 'test', 'consumer.ts'), join(project, 'consumer.ts'));
  writeFileSync(join(project, 'tsconfig.json'), JSON.stringify({
    files: ['consumer.ts'],
    compilerOptions: { strict: true, noEmit: true, target: 'es2022', module: 'nodenext', moduleResolution: 'nodenext',
                       lib: ['es2022', 'dom'], types: [] },
  }));
  execFileSync(process.execPath, [join(depsDir, 'node_modules', 'typescript', 'bin', 'tsc'), '-p', project],
               { stdio: 'inherit' });
  console.log('the declarations type-check a consumer');
} finally {
  rmSync(project, { recursive: true, force: true });
}
