// romify: English text to a Japanese-style reading, in WebAssembly.
//
//   import loadRomify from 'romify';
//   const romify = await loadRomify();
//   romify.romaji('computer');            // 'konpyu^ta^'
//   romify.katakana('cat, dog');          // 'キャット ドグ'
//   romify.batch.romaji(['cat', 'dog']);  // ['kyatto', 'dogu']
//
// Offsets: every offset into the caller's text (`begin`, `end`, `offset`)
// counts UTF-16 code units of the JavaScript string, as String.prototype.slice
// and an input element's selection do. The library itself counts UTF-8 bytes;
// a byte that lies inside a character stands for the whole character, so
// "é" (two bytes, both skipped) gives two skipped bytes with the same
// offset and end. Offsets into `phonemes` count its characters (it is ASCII).
//
// Only the ASCII letters A to Z count as letters. Spaces, commas, full stops,
// question and exclamation marks give a space in the phonemes, though only
// a space ends a word for the rules; hyphens and apostrophes are dropped;
// every other character is skipped (see Conversion.skipped).
//
// Errors: a text that is no string, or options that are no object, is a
// TypeError that names the call and, in a batch, the index of the text.
// What one call cannot do is a RangeError that says why: a text whose
// conversion might not fit in the module's memory (a wasm32 memory holds at
// most 4 GiB; a stage may take several times its input), a result longer
// than the longest JavaScript string (536,870,888 UTF-16 code units in V8),
// or more than 16,777,216 skipped bytes and steps. Convert such a text in
// parts. A call that fails inside the module (a trap) throws the engine's
// error, and the instance is dropped: the next call gets a fresh one.
//
// Memory: a WebAssembly memory never shrinks, so calls whose texts hold
// more than 2^20 UTF-16 code units in all run in an instance of their own,
// which is dropped with its memory afterwards; smaller calls share one,
// whose memory stays small. dispose() drops that one too.

export interface KatakanaOptions {
  /** Write the ba row (バ ビ ブ ベ ボ) for v, not ヴ. Default false. */
  vuAsBu?: boolean;
}

/** A byte of the text's UTF-8 that no rule converts, and so is skipped. */
export interface SkippedByte {
  /** Where the character that holds the byte begins, in UTF-16 code units. */
  offset: number;
  /** Where that character ends, in UTF-16 code units. */
  end: number;
  /** The byte, 0 to 255. */
  byte: number;
}

/** Every stage of one text. */
export interface Conversion {
  phonemes: string;
  syllables: string;
  romaji: string;
  katakana: string;
  /** The bytes skipped on the way, in text order. */
  skipped: SkippedByte[];
}

/** One letter-to-sound rule: `match`, between a left context that fits
 * `left` and a right context that fits `right`, is written as `output`. */
export interface Rule {
  /** Its list: 0 for the characters that are no letter, 1 to 26 for A to Z. */
  list: number;
  /** Its place in that list, from 0; the first rule that fits wins. */
  place: number;
  left: string;
  match: string;
  right: string;
  output: string;
}

/** One step of the letter-to-sound conversion. */
export interface RuleStep {
  /** text.slice(begin, end) is what the step consumed. The step of the word
   * boundary after the text has begin === end === text.length. */
  begin: number;
  end: number;
  /** The rule that fired, or null where no rule converts the byte at
   * `begin` (a skipped byte). */
  rule: Rule | null;
}

/** One step of the syllable mapping, over the phoneme string. */
export interface SyllableStep {
  /** phonemes.slice(begin, end) is what the step consumed. */
  begin: number;
  end: number;
  phonemes: string;
  /** What the step wrote: the row's syllable, or ' ' where no row matches. */
  syllable: string;
  /** The row of the syllable table that matched, or null. */
  row: number | null;
}

/** How one text was converted, step by step. */
export interface Trace {
  /** The outputs of the rule steps, concatenated. */
  phonemes: string;
  /** The syllables of the syllable steps, concatenated. */
  syllables: string;
  rules: RuleStep[];
  syllableSteps: SyllableStep[];
}

/** Many texts in one call: far cheaper than a call a text, since the texts
 * and results cross into the module and back as one buffer each.
 *
 * Given an array, or any other iterable of strings (a Set, a generator),
 * each returns an array with a result for each text, in order; each item is
 * read once. Given one string, it is read as lines separated by "\n" (a
 * string is never taken as an iterable of its characters): the
 * stage calls then return a string of as many lines, one result a line,
 * and convert and trace an array with an entry a line. */
export interface Batch {
  phonemes(lines: string): string;
  phonemes(texts: Iterable<string>): string[];
  syllables(lines: string): string;
  syllables(texts: Iterable<string>): string[];
  romaji(lines: string): string;
  romaji(texts: Iterable<string>): string[];
  katakana(lines: string, options?: KatakanaOptions): string;
  katakana(texts: Iterable<string>, options?: KatakanaOptions): string[];
  convert(texts: Iterable<string> | string, options?: KatakanaOptions): Conversion[];
  trace(texts: Iterable<string> | string): Trace[];
}

export interface Romify {
  /** The phoneme string of English text: 'cat, dog' gives 'k&t  d0g '. */
  phonemes(text: string): string;
  /** Its syllables: 'cat, dog' gives 'kyat  dog '. */
  syllables(text: string): string;
  /** Its romaji: 'computer' gives 'konpyu^ta^' (^ marks a long vowel). */
  romaji(text: string): string;
  /** Its katakana: 'computer' gives 'コンピューター'. */
  katakana(text: string, options?: KatakanaOptions): string;
  /** Every stage at once, and the skipped bytes. */
  convert(text: string, options?: KatakanaOptions): Conversion;
  /** The rule steps and the syllable steps. */
  trace(text: string): Trace;
  batch: Batch;
  /** The bytes of WebAssembly memory that the shared instance holds now (0
   * after dispose()). */
  readonly memoryBytes: number;
  /** Drops the shared instance, so that its memory can be collected. A later
   * call makes a fresh one from the compiled module, so the object stays
   * usable; drop every reference to it to let the module go too. */
  dispose(): void;
}

export interface LoadOptions {
  /** Where the module comes from: by default romify.wasm beside this file
   * (fetched in a browser, read from disk under Node). A URL, the bytes,
   * or a compiled WebAssembly.Module. */
  wasm?: URL | string | ArrayBuffer | ArrayBufferView | WebAssembly.Module;
}

/** Loads the WebAssembly module; every call of the result is synchronous. */
export default function loadRomify(options?: LoadOptions): Promise<Romify>;
