// A consumer of the package's declarations, type-checked by the package test
// (tsc --strict): what a TypeScript project may write, and a few things it
// may not.
import loadRomify, { type Conversion, type Romify, type Trace } from 'romify';

const romify: Romify = await loadRomify();
const romaji: string = romify.romaji('computer');
const katakana: string = romify.katakana('vivid', { vuAsBu: true });
const conversion: Conversion = romify.convert('R2é');
const first: number = conversion.skipped[0].offset + conversion.skipped[0].end + conversion.skipped[0].byte;
const trace: Trace = romify.trace('cat');
const rule: string | undefined = trace.rules[0].rule?.match;
const row: number | null = trace.syllableSteps[0].row;
const many: string[] = romify.batch.romaji(['cat', 'dog']);
const lines: string = romify.batch.katakana('cat\ndog');
const conversions: Conversion[] = romify.batch.convert('cat\ndog');
const fromSet: string[] = romify.batch.phonemes(new Set(['cat']));
const held: number = romify.memoryBytes;
romify.dispose();
await loadRomify({ wasm: new URL('./romify.wasm', import.meta.url) });

// @ts-expect-error a text is a string
romify.romaji(42);
// @ts-expect-error memoryBytes is read only
romify.memoryBytes = 0;

// @ts-expect-error the stages return strings
const wrong: number = romify.phonemes('cat');
// @ts-expect-error an array in gives an array out, not a string
const joined: string = romify.batch.syllables(['cat']);
// @ts-expect-error a rule step's rule may be null
const match: string = trace.rules[0].rule.match;

console.log(romaji, katakana, first, rule, row, many, lines, conversions, fromSet, held, wrong, joined, match);
