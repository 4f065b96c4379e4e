// romify: English text to a Japanese-style reading, in WebAssembly.
//
//   import loadRomify from 'romify';
//   const romify = await loadRomify();
//   romify.katakana('I love New York');       // 'アイ ラブ ニューヨーク'
//   romify.trace('cat 2').tokens[0].source;   // 'dictionary'
//   romify.classic.romaji('computer');        // 'konpyu^ta^'
//   romify.batch.katakana(['cat', 'dog']);    // ['キャット', 'ドッグ']
//
// Two readings, as romify-kana has them. The loanword reading (katakana,
// trace, batch) writes each word as the loanword Japanese makes of it, from
// the user's lexicon, a table of loanwords, UniDic's English loanwords, the
// CMU Pronouncing Dictionary, letter names, the pronunciation model trained on the dictionary for any
// word of letters left, and the letter-to-sound rules for the rest. The
// classic reading (classic.*) is those rules alone: the phonemes, the
// syllables, the romaji and the romaji's katakana. The four stages of the
// classic reading are also calls of their own, as in the C++ library.
//
// Records: trace, classic.convert and classic.trace give the records that
// romify-kana --json gives (with --classic, and -e for the trace), field for
// field, and so does the Python module.
//
// Offsets: every offset into the caller's text (`begin`, `end`, `offset`)
// counts UTF-16 code units of the JavaScript string, as String.prototype.slice
// and an input element's selection do. The library itself counts UTF-8 bytes;
// a byte that lies inside a character stands for the whole character, so
// "é" (two bytes, both skipped by the classic reading) gives two skipped
// bytes with the same offset. Offsets into `phonemes` count its characters
// (it is ASCII). Numbers in the records count from 0.
//
// Errors: a text that is no string, or options that are no object, is a
// TypeError that names the call and, in a batch, the index of the text; a
// malformed lexicon is a SyntaxError that names its line. What one call
// cannot do is a RangeError that says why: a text whose reading might not
// fit in the module's memory (a wasm32 memory holds at most 4 GiB; a stage
// may take several times its input), a result longer than the longest
// JavaScript string (536,870,888 UTF-16 code units in V8), or more than
// 16,777,216 skipped bytes, steps and tokens. Convert such a text in parts.
// A call that fails inside the module (a trap) throws the engine's error,
// and the instance is dropped: the next call gets a fresh one.
//
// Memory: a WebAssembly memory never shrinks, so calls whose texts hold
// more than 2^20 UTF-16 code units in all (an array one more for each
// text; in the loanword reading, with what a long separator or a lexicon
// of long readings may add) run in an instance of their own, which is
// dropped with its memory afterwards; smaller calls share one, whose
// memory stays small. dispose() drops that one too.

/** The loanword reading's options. */
export interface ReadingOptions {
  /** Between words; default ' ' ('' and '・' are the usual others). */
  separator?: string;
  /** Keep , . ! ? : ; as they are, not 、。！？：；. Default false. */
  asciiPunctuation?: boolean;
  /** Read URLs, e-mail addresses, file paths and dotted names out
   * (node.js ノードドットジェーエス), not keep them as they stand. Default false. */
  readAddresses?: boolean;
  /** Write v as ヴ and its row, not the ba row. Default false. */
  vu?: boolean;
  /** The user's own readings, over everything built in: a Lexicon that
   * romify.lexicon() made (the quickest for many calls), or what it takes,
   * made for this call alone. */
  lexicon?: Lexicon | LexiconSource | null;
}

/** The options of a loanword trace: the reading's, and its romaji. */
export interface TraceOptions extends ReadingOptions {
  /** Add the Hepburn romaji of the katakana, its long vowels as macrons
   * (true, 'macron': konpyūtā), carets (konpyûtâ) or doubled (konpyuutaa).
   * Default false. */
  romaji?: boolean | 'macron' | 'caret' | 'doubled';
  /** Give each word read from phonemes the conventions that its reading
   * followed (Token.conventions), as romify-kana --json does. Default
   * false. */
  conventions?: boolean;
}

/** A lexicon: the text of a lexicon file (a word, a tab and its reading on
 * each line; '#' starts a comment), or a Map or plain object of words and
 * their readings. A word is ASCII letters with ' or - between two letters,
 * looked up ignoring case; a reading is any text without control
 * characters. Later entries stand over earlier ones. */
export type LexiconSource = string | ReadonlyMap<string, string> | Readonly<Record<string, string>>;

/** A lexicon made once, for many calls. */
export interface Lexicon {
  /** How many words it holds. */
  readonly size: number;
}

export interface LexiconOptions {
  /** The name its messages give it: "NAME:LINE: message"; default
   * 'lexicon'. For a Map or an object, LINE counts its entries from 1. */
  name?: string;
}

/** One token of the text and where its reading came from. */
export interface Token {
  /** text.slice(begin, end) is the token. */
  begin: number;
  end: number;
  kind: 'word' | 'number' | 'punctuation' | 'space' | 'other';
  /** lexicon, loanword (the table of established loanwords), phrase (words
   * that Japanese writes as one, from the table of phrases), unidic
   * (UniDic's English loanwords), dictionary
   * (the CMU Pronouncing Dictionary), base (the dictionary through the
   * word's base form), acronym (letter names), number (number words), model
   * (the pronunciation model), rules (the letter-to-sound rules), text (not
   * read: punctuation, spaces, Japanese and other text). */
  source: 'lexicon' | 'loanword' | 'phrase' | 'unidic' | 'dictionary' | 'base' | 'compound' | 'acronym' | 'number' | 'model' | 'rules' | 'text';
  /** The ARPAbet the reading was made from ("K AE1 T"; words of a number
   * " | " apart), or ''. */
  phonemes: string;
  /** Its part of the katakana. */
  katakana: string;
  /** Where TraceOptions.conventions asks, for a word or number read from
   * phonemes: the ids of the conventions of the loanword katakana that its
   * reading followed, in the order of their table (["kya", "final-stop"]
   * for cat). */
  conventions?: string[];
}

/** A byte of the text that is not UTF-8, read as U+FFFD. A JavaScript
 * string always encodes to UTF-8 (a lone surrogate as U+FFFD), so this list
 * is empty here; it is kept for the one shape of every surface. */
export interface InvalidByte {
  offset: number;
  byte: number;
}

/** The loanword reading of one text, token by token. */
export interface Reading {
  text: string;
  katakana: string;
  /** The Hepburn romaji of the katakana, where TraceOptions.romaji asks. */
  romaji?: string;
  tokens: Token[];
  invalid: InvalidByte[];
}

export interface KatakanaOptions {
  /** Write the ba row (バ ビ ブ ベ ボ) for v, not ヴ. Default false. */
  vuAsBu?: boolean;
}

/** A byte of the text's UTF-8 that no rule of the classic reading converts,
 * and so is skipped. */
export interface SkippedByte {
  /** Where the character that holds the byte begins, in UTF-16 code units. */
  offset: number;
  /** The byte, 0 to 255. */
  byte: number;
}

/** Every stage of the classic reading of one text. */
export interface Conversion {
  text: string;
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
export interface RowStep {
  /** phonemes.slice(begin, end) is what the step consumed. */
  begin: number;
  end: number;
  phonemes: string;
  /** What the step wrote: the row's syllable, or ' ' where no row matches. */
  syllable: string;
  /** The row of the syllable table that matched, from 0, or null. */
  row: number | null;
}

/** The classic reading of one text, and how each part was converted. */
export interface ClassicTrace extends Conversion {
  trace: {
    rules: RuleStep[];
    rows: RowStep[];
  };
}

/** The loanword reading of many texts in one call: far cheaper than a call
 * a text, since the texts and results cross into the module and back as
 * one buffer each.
 *
 * Given an array, or any other iterable of strings (a Set, a generator),
 * each returns an array with a result for each text, in order; each item is
 * read once. Given one string, it is read as lines separated by "\n" (a
 * string is never taken as an iterable of its characters): katakana then
 * returns a string of as many lines, one result a line, and trace an array
 * with a record a line. */
export interface Batch {
  katakana(lines: string, options?: ReadingOptions): string;
  katakana(texts: Iterable<string>, options?: ReadingOptions): string[];
  trace(texts: Iterable<string> | string, options?: TraceOptions): Reading[];
}

/** The classic reading's calls for many texts, as Batch. */
export interface ClassicBatch {
  phonemes(lines: string): string;
  phonemes(texts: Iterable<string>): string[];
  syllables(lines: string): string;
  syllables(texts: Iterable<string>): string[];
  romaji(lines: string): string;
  romaji(texts: Iterable<string>): string[];
  katakana(lines: string, options?: KatakanaOptions): string;
  katakana(texts: Iterable<string>, options?: KatakanaOptions): string[];
  convert(texts: Iterable<string> | string, options?: KatakanaOptions): Conversion[];
  trace(texts: Iterable<string> | string, options?: KatakanaOptions): ClassicTrace[];
}

/** The classic reading: English through the letter-to-sound rules. */
export interface Classic {
  /** The phoneme string: 'cat, dog' gives 'k&t  d0g '. */
  phonemes(text: string): string;
  /** Its syllables: 'cat, dog' gives 'kyat  dog '. */
  syllables(text: string): string;
  /** Its romaji: 'computer' gives 'konpyu^ta^' (^ marks a long vowel). */
  romaji(text: string): string;
  /** The romaji's katakana: 'cat, dog' gives 'キャット ドグ'. */
  katakana(text: string, options?: KatakanaOptions): string;
  /** Every stage at once, and the skipped bytes. */
  convert(text: string, options?: KatakanaOptions): Conversion;
  /** The same, with the rule that read each part and the syllable table's
   * row that wrote each syllable. */
  trace(text: string, options?: KatakanaOptions): ClassicTrace;
  batch: ClassicBatch;
}

export interface Romify {
  /** The loanword reading's katakana: 'computer' gives 'コンピューター',
   * 'FBI, 2024' 'エフビーアイ、トゥエンティートゥエンティーフォー'. */
  katakana(text: string, options?: ReadingOptions): string;
  /** The loanword reading with every token: its span, kind, source,
   * phonemes and katakana. */
  trace(text: string, options?: TraceOptions): Reading;
  batch: Batch;
  /** Makes a lexicon once, for any number of calls; a malformed line is a
   * SyntaxError ("romify.lexicon(): names.txt:3: no tab between the word
   * and its reading"). It stays in the module's memory until dispose(). */
  lexicon(source: LexiconSource, options?: LexiconOptions): Lexicon;

  /** The classic reading's stages, each on its own, as the C++ library has
   * them. English to phonemes: 'computer' gives 'k0mpjut3 '. */
  englishToPhonemes(text: string): string;
  /** Phonemes to syllables: 'k0mpjut3 ' gives 'kompyu^ta^ '. */
  phonemesToSyllables(phonemes: string): string;
  /** Syllables to romaji: 'kompyu^ta^ ' gives 'konpyu^ta^'. */
  syllablesToRomaji(syllables: string): string;
  /** Romaji to katakana: 'konpyu^ta^' gives 'コンピューター'. */
  romajiToKatakana(romaji: string, options?: KatakanaOptions): string;
  classic: Classic;

  /** Loads the CMU Pronouncing Dictionary, UniDic's English loanwords and
   * the pronunciation model for the loanword reading, where loadRomify() was
   * told not to (a page that shows before their 3.8 MB have come): by default
   * romify-dictionary.bin beside this file, or a URL or the file's bytes.
   * Until it has, every word that the loanword table does not hold is read
   * by the letter-to-sound rules. A file that is no dictionary of this package is an Error, and the
   * dictionary before stays. */
  loadDictionary(source?: URL | string | ArrayBuffer | ArrayBufferView): Promise<void>;
  /** Whether the loanword reading has its pronouncing dictionary. */
  readonly hasDictionary: boolean;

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
  /** Where the loanword reading's pronouncing dictionary comes from: by
   * default romify-dictionary.bin beside this file, loaded with the module.
   * A URL or the file's bytes; or false to load it later, with
   * loadDictionary(). */
  dictionary?: URL | string | ArrayBuffer | ArrayBufferView | false;
}

/** Loads the WebAssembly module and, unless told not to, the pronouncing
 * dictionary; every call of the result but loadDictionary() is synchronous. */
export default function loadRomify(options?: LoadOptions): Promise<Romify>;
