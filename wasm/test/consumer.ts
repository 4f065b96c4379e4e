// A consumer of the package's declarations, type-checked by the package test
// (tsc --strict): what a TypeScript project may write, and a few things it
// may not.
import loadRomify, {
  type ClassicTrace, type Conversion, type Lexicon, type Reading, type Romify, type Token,
} from 'romify';

const romify: Romify = await loadRomify();
const katakana: string = romify.katakana('I love New York', { separator: '・', vu: true, asciiPunctuation: true, readAddresses: true });
const reading: Reading = romify.trace('cat 2', { romaji: 'caret' });
const token: Token = reading.tokens[0];
const source: 'dictionary' | string = token.source;
const romaji: string | undefined = reading.romaji;
const lexicon: Lexicon = romify.lexicon(new Map([['tv', 'テレビ']]), { name: 'ours' });
const withLexicon: string = romify.katakana('TV', { lexicon }) + romify.katakana('TV', { lexicon: { tv: 'テレビ' } }) +
  romify.katakana('TV', { lexicon: 'tv\tテレビ\n' });
const stages: string = romify.romajiToKatakana(romify.syllablesToRomaji(romify.phonemesToSyllables(
  romify.englishToPhonemes('computer'))), { vuAsBu: true });
const classic: string = romify.classic.romaji('computer') + romify.classic.katakana('vivid', { vuAsBu: true });
const conversion: Conversion = romify.classic.convert('R2é');
const first: number = conversion.skipped[0].offset + conversion.skipped[0].byte;
const trace: ClassicTrace = romify.classic.trace('cat');
const rule: string | undefined = trace.trace.rules[0].rule?.match;
const row: number | null = trace.trace.rows[0].row;
const many: string[] = romify.batch.katakana(['cat', 'dog']);
const lines: string = romify.batch.katakana('cat\ndog');
const readings: Reading[] = romify.batch.trace('cat\ndog');
const conversions: Conversion[] = romify.classic.batch.convert('cat\ndog');
const fromSet: string[] = romify.classic.batch.phonemes(new Set(['cat']));
const held: number = romify.memoryBytes;
romify.dispose();
await loadRomify({ wasm: new URL('./romify.wasm', import.meta.url), dictionary: false });
const later: Romify = await loadRomify({ dictionary: new Uint8Array(0).buffer });
await later.loadDictionary(new URL('./romify-dictionary.bin', import.meta.url));
const loaded: boolean = later.hasDictionary;

// @ts-expect-error a text is a string
romify.katakana(42);
// @ts-expect-error memoryBytes is read only
romify.memoryBytes = 0;
// @ts-expect-error the dictionary is a file, never true
await loadRomify({ dictionary: true });
// @ts-expect-error a lexicon's size is read only
lexicon.size = 3;
// @ts-expect-error romaji styles are named
romify.trace('cat', { romaji: 'kunrei' });
// @ts-expect-error the loanword katakana takes no vuAsBu
romify.katakana('vivid', { vuAsBu: true });

// @ts-expect-error the stages return strings
const wrong: number = romify.classic.phonemes('cat');
// @ts-expect-error an array in gives an array out, not a string
const joined: string = romify.classic.batch.syllables(['cat']);
// @ts-expect-error a rule step's rule may be null
const match: string = trace.trace.rules[0].rule.match;

console.log(loaded, katakana, source, romaji, withLexicon, stages, classic, first, rule, row, many, lines, readings,
            conversions, fromSet, held, wrong, joined, match);
