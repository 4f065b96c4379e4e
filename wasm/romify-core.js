// romify: English text to a Japanese-style reading, from the library built
// to WebAssembly. What the two entry points share: romify.js (browsers and
// bundles for them) and romify-node.js (Node) each hand it the way to read
// a file they name; the declarations in romify.d.ts describe what it gives.
//
// Texts cross into the module as UTF-8 in one buffer of its memory, and the
// results come back as one buffer too: a batch of texts costs one encoding,
// one call and one decoding, not one of each a text.
//
// A WebAssembly memory never shrinks, so a large call runs in an instance of
// its own, dropped afterwards, and the instance that small calls share stays
// small. An instance whose call fails inside the module (a trap) is dropped
// too, and the next call gets a fresh one.

// The jobs and layouts of romify_run() (exports.cc).
const Job = {
  phonemes: 0, syllables: 1, romaji: 2, tables: 3, katakana: 4, convert: 5, trace: 6,
  toSyllables: 7, toRomaji: 8, toKatakana: 9, readingKatakana: 10, reading: 11,
};
const Layout = { one: 0, lines: 1, list: 2 };
const NONE = 0xffffffff;
// The romaji of a loanword trace, as bits 2 and 3 of its flags.
const ROMAJI_STYLES = { macron: 1, caret: 2, doubled: 3 };

// The longest string V8 makes (Node, Chrome, Edge); other engines allow
// longer ones, but a result must fit in all of them.
const MAX_STRING_LENGTH = 2 ** 29 - 24;
// A call whose texts have more UTF-16 code units than this, all of them
// together, runs in an instance of its own; for the loanword reading, with
// the units that its separator and lexicon may add (readingUnits()).
const OWN_INSTANCE_UNITS = 2 ** 20;
// What a unit of text gives in the loanword reading at most, for text of
// the usual kinds and no lexicon: ダブリュー, five units, for a W.
const READING_PER_UNIT = 5;
// The runs of white space that the loanword reading writes a separator
// for, at most one each: every Unicode space, the line and paragraph
// separators, NEXT LINE, tab, LF, VT, FF and CR (and U+FEFF, which \s
// holds too).
const WHITE_SPACE = /[\s\u0085]+/g;
// Results are decoded in pieces of at most this many bytes where they are
// longer: a decoder makes no string from more bytes than the longest string
// has code units, and a piece of a result is quicker sliced from a shorter
// one.
const DECODE_BYTES = 2 ** 24;
// What the module stopped at, by its Limit number (exports.cc).
const RECORDS = 7;
const LIMITS = [
  null,
  'the letter-to-sound stage',
  'the syllable stage',
  'the romaji stage',
  'the katakana stage',
  'the rule trace',
  'the results',
  null, // RECORDS
  'the loanword reading',
  'the lexicon',
];
const MAX_RECORDS = 2 ** 24;
// The most bytes of input a call can ask the module for: what its 32-bit
// sizes count.
const MAX_INPUT_BYTES = 2 ** 32 - 1;

// The length of `text` in UTF-8, as the encoder writes it: a lone
// surrogate as U+FFFD, three bytes.
function utf8Length(text) {
  let bytes = text.length;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) continue;
    bytes += unit < 0x800 ? 1 : 2;
    // A surrogate pair: four bytes for its two units.
    if ((unit & 0xfc00) === 0xd800 && (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) i++;
  }
  return bytes;
}

const isResponse = (got) => typeof Response !== 'undefined' && got instanceof Response;

// What `read` gives for the file `source` names (a URL, or a string relative
// to this module): its bytes, or a Response that holds them.
async function readSource(what, source, read) {
  const url = source instanceof URL ? source : new URL(String(source), import.meta.url);
  const got = await read(url);
  if (isResponse(got) && !got.ok) throw new Error(`romify: ${what} ${url} gave HTTP ${got.status}`);
  return got;
}

// The bytes of a pronouncing dictionary file.
async function dictionaryBytes(source, read) {
  if (source instanceof ArrayBuffer) return new Uint8Array(source);
  if (ArrayBuffer.isView(source)) return new Uint8Array(source.buffer, source.byteOffset, source.byteLength);
  const got = await readSource('the dictionary', source, read);
  return new Uint8Array(isResponse(got) ? await got.arrayBuffer() : got);
}

async function compile(source, read) {
  if (source instanceof WebAssembly.Module) return source;
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.compile(source);
  const got = await readSource('the module', source, read);
  if (!isResponse(got)) return WebAssembly.compile(got);
  if (WebAssembly.compileStreaming && got.headers.get('content-type') === 'application/wasm') {
    return WebAssembly.compileStreaming(got);
  }
  return WebAssembly.compile(await got.arrayBuffer());
}

// The few system calls the C library may make. Nothing is written anywhere:
// what the library would report on standard error the results carry.
function systemImports(module, memory) {
  const calls = {
    fd_write(fd, iovs, iovCount, written) {
      const view = new DataView(memory().buffer);
      let total = 0;
      for (let i = 0; i < iovCount; i++) total += view.getUint32(iovs + 8 * i + 4, true);
      view.setUint32(written, total, true);
      return 0;
    },
    proc_exit(code) {
      throw new Error(`romify: the module stopped with status ${code}`);
    },
  };
  const imports = {};
  for (const { module: name, name: field, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') continue;
    imports[name] ??= {};
    imports[name][field] = calls[field] ?? (() => 52); // ENOSYS
  }
  return imports;
}

// The errors this module throws on purpose, which leave the instance as it
// was; after any other error out of a call the instance is dropped.
const refusals = new WeakSet();
function refusal(error) {
  refusals.add(error);
  return error;
}

const describe = (value) => (value === null ? 'null' : Array.isArray(value) ? 'an array' : typeof value);
const count = (number) => number.toLocaleString('en-US');
const mib = (kib) => `${count(Math.ceil(kib / 1024))} MiB`;

function tooLong(name, units) {
  return refusal(new RangeError(
    `romify.${name}(): the result would be ${count(units)} UTF-16 code units long, longer than the ` +
      `longest JavaScript string (${count(MAX_STRING_LENGTH)}); convert the text in parts`,
  ));
}
// What the module stopped at, as its record gives it.
function stopped(name, limit, needKiB, leftKiB) {
  if (limit === RECORDS) {
    return refusal(new RangeError(
      `romify.${name}(): more than ${count(MAX_RECORDS)} skipped bytes, steps and tokens in one call, ` +
        `each of which would be a JavaScript object; convert the text in parts`,
    ));
  }
  return refusal(new RangeError(
    `romify.${name}(): too large for the module's memory: ${LIMITS[limit]} could take up to ` +
      `${mib(needKiB)}, and the memory, which holds at most 4 GiB (a wasm32 memory), ` +
      `can grow by ${mib(leftKiB)} only; convert the text in parts`,
  ));
}
function noRoom(name, what) {
  return refusal(new RangeError(
    `romify.${name}(): no room for ${what} in the module's memory, which holds at most 4 GiB ` +
      `(a wasm32 memory); convert the text in parts`,
  ));
}

// One instance of the module, with its memory and the views of it.
function makeInstance(module) {
  let memory;
  // Synchronous, so that a call may make one: the module is small enough
  // for every browser to allow it on the main thread.
  const instance = new WebAssembly.Instance(module, systemImports(module, () => memory));
  const exports = instance.exports;
  memory = exports.memory;
  exports._initialize?.();

  const encoder = new TextEncoder();
  // A byte order mark is text like any other, kept where it stands: at the
  // start of a result, or of a piece of one, too.
  const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
  let bytes = new Uint8Array(memory.buffer);
  let words = new Uint32Array(memory.buffer);
  let input = 0;
  let capacity = 0;
  // Views of the memory are renewed after every call that may grow it: a
  // grown memory leaves the old views empty.
  function heap() {
    if (bytes.byteLength === 0) {
      bytes = new Uint8Array(memory.buffer);
      words = new Uint32Array(memory.buffer);
    }
    return bytes;
  }
  // Room for `size` bytes of input, what it holds kept.
  function reserve(name, size) {
    if (size <= capacity) return;
    if (size > MAX_INPUT_BYTES) throw noRoom(name, `${count(size)} bytes of text`);
    let grown = Math.min(Math.max(size, 2 * capacity, 4096), MAX_INPUT_BYTES);
    let at = exports.romify_input(grown);
    if (at === 0 && grown > size) at = exports.romify_input((grown = size));
    if (at === 0) throw noRoom(name, `${count(size)} bytes of text`);
    input = at;
    capacity = grown;
  }
  function refuseUnlessFits(name, units) {
    if (units > OWN_INSTANCE_UNITS && !exports.romify_text_fits(units)) {
      throw refusal(new RangeError(
        `romify.${name}(): ${count(units)} UTF-16 code units of text are too many for one call: ` +
          `converting them takes more than the 4 GiB that the module's memory (a wasm32 memory) ` +
          `holds; convert the text in parts`,
      ));
    }
  }
  // Writes `text` as UTF-8 into the input from byte `at` on, growing the
  // input as needed, `after` more units still to come; returns where it
  // ends.
  function writeText(name, text, at, after) {
    // Room for the text as ASCII; more where it is not.
    reserve(name, at + text.length + after);
    if (text.length <= 32) {
      // Short ASCII text is quicker copied than encoded.
      const view = heap();
      let k = 0;
      for (; k < text.length; k++) {
        const unit = text.charCodeAt(k);
        if (unit >= 0x80) break;
        view[input + at + k] = unit;
      }
      if (k === text.length) return at + k;
    }
    return encode(name, text, at, after);
  }
  function encode(name, text, at, after) {
    let view = heap();
    for (let k = 0; ; ) {
      const rest = k === 0 ? text : text.slice(k);
      const { read, written } = encoder.encodeInto(rest, view.subarray(input + at, input + capacity));
      at += written;
      k += read;
      if (k === text.length) return at;
      // At most three bytes a unit for the rest.
      reserve(name, at + 3 * (text.length - k) + after);
      view = heap();
    }
  }
  // Writes the texts back to back, with the end of each, and returns the
  // size of them all. `units` is their length, all of them together.
  function writeList(name, texts, units) {
    refuseUnlessFits(name, units);
    reserve(name, units);
    const endsAt = exports.romify_input_ends(texts.length);
    if (endsAt === 0) throw noRoom(name, `the ends of ${count(texts.length)} texts`);
    let at = 0;
    let after = units;
    for (let i = 0; i < texts.length; i++) {
      // ASCII is copied as it is read, which is quicker than encoding the
      // texts one by one; the rest of a text from its first other character
      // on is encoded. Every byte goes below the input's capacity.
      const text = texts[i];
      after -= text.length;
      const view = heap();
      let k = 0;
      if (capacity - at >= text.length) {
        for (; k < text.length; k++) {
          const unit = text.charCodeAt(k);
          if (unit >= 0x80) break;
          view[input + at + k] = unit;
        }
      }
      at = k === text.length ? at + k : encode(name, text.slice(k), at + k, after);
      heap();
      words[(endsAt >>> 2) + i] = at;
    }
    return at;
  }

  // Where the record at `address` stands among the words of the memory;
  // throws where the module stopped short.
  function record(name, address) {
    const at = address >>> 2;
    heap();
    const limit = words[at + 8];
    if (limit !== 0) throw stopped(name, limit, words[at + 9], words[at + 10]);
    return at;
  }
  // Runs a job over the input and returns where the record of its results
  // stands.
  const start = (name, job, layout, size, listCount, flags) =>
    record(name, exports.romify_run(job, layout, size, listCount, flags));
  function run(name, job, layout, size, listCount = 0, flags = 0) {
    const at = start(name, job, layout, size, listCount, flags);
    return {
      data: words[at],
      size: words[at + 1],
      ends: words[at + 2],
      byteEnds: words[at + 3],
      endCount: words[at + 4],
      numbers: words[at + 5],
      numberCount: words[at + 6],
      units: words[at + 7],
    };
  }
  function decode(name, data, size, units) {
    if (size <= 32) {
      // Short ASCII results are quicker built than decoded.
      const view = heap();
      let built = '';
      for (let i = data; i < data + size; i++) {
        if (view[i] >= 0x80) return decoder.decode(view.subarray(data, data + size));
        built += String.fromCharCode(view[i]);
      }
      return built;
    }
    return decodeLong(name, data, size, units);
  }
  function decodeLong(name, data, size, units) {
    if (units > MAX_STRING_LENGTH) throw tooLong(name, units);
    const view = heap();
    if (size <= DECODE_BYTES) return decoder.decode(view.subarray(data, data + size));
    // Piece by piece, each ending where a character begins.
    let built = '';
    for (let begin = data, end = data + size; begin < end; ) {
      let stop = Math.min(begin + DECODE_BYTES, end);
      while (stop < end && (view[stop] & 0xc0) === 0x80) stop--;
      built += decoder.decode(view.subarray(begin, stop));
      begin = stop;
    }
    return built;
  }
  const text = (name, result) => decode(name, result.data, result.size, result.units);
  // The segments of a result, sliced from one decoding, or where they are
  // longer, from one decoding of each run of them that fits in a piece (a
  // longer segment is a run of its own).
  function segments(name, result) {
    heap();
    const ends = words.subarray(result.ends >>> 2, (result.ends >>> 2) + result.endCount);
    const out = new Array(ends.length);
    if (result.size <= DECODE_BYTES) {
      const all = decode(name, result.data, result.size, ends.length > 0 ? ends[ends.length - 1] : 0);
      for (let i = 0, begin = 0; i < ends.length; begin = ends[i++]) out[i] = all.slice(begin, ends[i]);
      return out;
    }
    const unitEnds = ends.slice();
    const byteEnds = words.slice(result.byteEnds >>> 2, (result.byteEnds >>> 2) + result.endCount);
    for (let first = 0; first < unitEnds.length; ) {
      const unitBegin = first === 0 ? 0 : unitEnds[first - 1];
      const byteBegin = first === 0 ? 0 : byteEnds[first - 1];
      let last = first + 1;
      while (last < byteEnds.length && byteEnds[last] - byteBegin <= DECODE_BYTES) last++;
      const run = decode(name, result.data + byteBegin, byteEnds[last - 1] - byteBegin,
                         unitEnds[last - 1] - unitBegin);
      for (let i = first, begin = 0; i < last; begin = unitEnds[i++] - unitBegin) {
        out[i] = run.slice(begin, unitEnds[i] - unitBegin);
      }
      first = last;
    }
    return out;
  }
  function numbers(result) {
    heap();
    return words.slice(result.numbers >>> 2, (result.numbers >>> 2) + result.numberCount);
  }
  // The result of a stage for one text: the common call, kept short.
  function stageText(name, job, input, flags) {
    if (input.length > OWN_INSTANCE_UNITS) refuseUnlessFits(name, input.length);
    const at = start(name, job, Layout.one, writeText(name, input, 0, 0), 0, flags);
    return decode(name, words[at], words[at + 1], words[at + 7]);
  }

  // The pronouncing dictionary's file that this instance holds a copy of.
  let dictionary = null;
  // Copies the file `bytes` in as the loanword reading's dictionary, unless
  // it is there already; false where the module reads no such file.
  function useDictionary(name, bytes) {
    if (bytes === dictionary) return true;
    dictionary = null;
    const at = exports.romify_dictionary_buffer(bytes.length);
    if (at === 0) throw noRoom(name, `the pronouncing dictionary (${count(bytes.length)} bytes)`);
    heap().set(bytes, at);
    if (!exports.romify_load_dictionary(at, bytes.length)) return false;
    dictionary = bytes;
    return true;
  }

  // The lexicons made in this instance, by the Lexicon they were made for,
  // and the reading options last set.
  const lexicons = new WeakMap();
  let setSeparator = ' ';
  let setLexicon = 0;
  // Makes a lexicon of `text`, named `lexiconName` in its messages: its
  // number and size, or a SyntaxError with the message of its first
  // malformed line.
  function addLexicon(name, lexiconName, text) {
    // A lexicon that surely does not fit is refused before its text is
    // copied in, which would grow the memory for nothing.
    if (text.length > OWN_INSTANCE_UNITS) record(name, exports.romify_lexicon_fits(utf8Length(text)));
    const nameEnd = writeText(name, lexiconName, 0, text.length);
    const textEnd = writeText(name, text, nameEnd, 0);
    const at = record(name, exports.romify_add_lexicon(nameEnd, textEnd - nameEnd));
    const result = { data: words[at], size: words[at + 1], units: words[at + 7], numbers: words[at + 5] };
    if (words[at + 6] === 0) {
      throw refusal(new SyntaxError(`romify.${name}(): ${decode(name, result.data, result.size, result.units)}`));
    }
    return { number: words[result.numbers >>> 2], size: words[(result.numbers >>> 2) + 1] };
  }
  function dropLexicon(number) {
    exports.romify_drop_lexicon(number);
    if (setLexicon === number) setLexicon = 0;
  }
  // The number of the lexicon made here for the Lexicon `made` of
  // `source` (its name and text), made when first needed.
  function lexiconNumber(name, made, source) {
    let number = lexicons.get(made);
    if (number === undefined) {
      number = addLexicon(name, source.name, source.text).number;
      lexicons.set(made, number);
    }
    return number;
  }
  const rememberLexicon = (made, number) => lexicons.set(made, number);
  // The separator and lexicon of the loanword calls after this one.
  function readingOptions(name, separator, lexicon) {
    if (separator === setSeparator && lexicon === setLexicon) return;
    exports.romify_reading_options(writeText(name, separator, 0, 0), lexicon);
    setSeparator = separator;
    setLexicon = lexicon;
  }

  return {
    memory, writeText, writeList, refuseUnlessFits, run, text, segments, numbers, stageText,
    useDictionary, addLexicon, dropLexicon, lexiconNumber, rememberLexicon, readingOptions,
  };
}

// The lexicons that romify.lexicon() made: the text of each, its name and
// its readingPerUnit(), out of reach of the caller, who holds only its size.
const lexiconSources = new WeakMap();

// The most UTF-16 code units of reading that the entries of a lexicon's
// text give for a unit of their word: for each line that is no comment,
// what follows its first tab (the reading, at most) for each unit of what
// stands before it (the word, but for the spaces around it).
function readingPerUnit(text) {
  let most = 0;
  for (let begin = 0, tab = -1; begin < text.length; ) {
    if (tab < begin && (tab = text.indexOf('\t', begin)) < 0) break;
    let end = text.indexOf('\n', begin);
    if (end < 0) end = text.length;
    if (tab < end) {
      let first = begin;
      let last = tab;
      while (first < last && text.charCodeAt(first) === 0x20) first++;
      while (last > first && text.charCodeAt(last - 1) === 0x20) last--;
      if (first < last && text[first] !== '#') most = Math.max(most, (end - tab - 1) / (last - first));
    }
    begin = end + 1;
  }
  return most;
}

// The lexicon file's text of a Map or a plain object of words and their
// readings, an entry a line, so that a message names the entry as its line
// (from 1); or the text itself. What the file's lines cannot hold is refused
// here: a line break anywhere, and a word that would make its line a
// comment or give its tab to the reading.
function lexiconText(name, source) {
  if (typeof source === 'string') return source;
  const plain = source !== null && typeof source === 'object' &&
    [Object.prototype, null].includes(Object.getPrototypeOf(source));
  if (!(source instanceof Map) && !plain) {
    throw new TypeError(
      `romify.${name}(): a lexicon must be the text of a lexicon file, a Map or a plain object, not ${describe(source)}`,
    );
  }
  let text = '';
  let line = 0;
  for (const [word, reading] of source instanceof Map ? source : Object.entries(source)) {
    line++;
    if (typeof word !== 'string' || typeof reading !== 'string') {
      throw new TypeError(`romify.${name}(): lexicon entry ${line}: a word and its reading must be strings, ` +
                          `not ${describe(word)} and ${describe(reading)}`);
    }
    if (/[\t\n\r]/.test(word) || /^[ \t]*#/.test(word)) {
      throw new SyntaxError(`romify.${name}(): lexicon:${line}: not a word: ${JSON.stringify(word)} ` +
                            `(a word is ASCII letters, ' and -)`);
    }
    if (/[\n\r]/.test(reading)) throw new SyntaxError(`romify.${name}(): lexicon:${line}: a line break in the reading`);
    text += `${word}\t${reading}\n`;
  }
  return text;
}

/** The loadRomify() of an entry point: `wasm` and `dictionary` give the URLs
 * of the files beside it, `read` reads a URL (a Response or the bytes). */
export function loader({ wasm, dictionary, read }) {
  return async function loadRomify(options = {}) {
    if (options === null || typeof options !== 'object') {
      throw new TypeError(`romify.loadRomify(): options must be an object, not ${describe(options)}`);
    }
    const wanted = options.dictionary ?? dictionary();
    const [module, bytes] = await Promise.all([
      compile(options.wasm ?? wasm(), read),
      wanted === false ? null : dictionaryBytes(wanted, read),
    ]);
    const { api, takeDictionary } =
      makeApi(module, makeInstance(module), (source) => dictionaryBytes(source ?? dictionary(), read));
    if (bytes) takeDictionary('loadRomify', bytes);
    return api;
  };
}

// The API over a compiled module, and the way to give it a dictionary's
// bytes.
function makeApi(module, first, readDictionary) {
  // The instance that small calls share, made anew when it was dropped.
  let shared = first;
  // The pronouncing dictionary's file, once loaded: each instance is given
  // a copy before its first loanword call.
  let dictionary = null;
  function takeDictionary(name, bytes) {
    using(0, (instance) => {
      if (!instance.useDictionary(name, bytes)) {
        throw refusal(new Error(`romify.${name}(): the file is no pronouncing dictionary that this module reads ` +
                                `(romify-dictionary.bin of the same package)`));
      }
    });
    dictionary = bytes;
  }
  function withDictionary(instance, name) {
    if (dictionary && !instance.useDictionary(name, dictionary)) {
      throw new Error(`romify.${name}(): the pronouncing dictionary did not load`);
    }
  }

  // Runs `work` on an instance for texts of `units` code units in all: the
  // shared one, or for a large call one of its own. Our C++ throws nothing,
  // so an error that this module did not throw on purpose (a trap, the end
  // of the module) leaves the instance in no known state: it is dropped,
  // and the next call makes a fresh one.
  function using(units, work) {
    const instance = instanceFor(units);
    try {
      return work(instance);
    } catch (error) {
      throw failed(instance, error);
    }
  }
  const instanceFor = (units) =>
    units > OWN_INSTANCE_UNITS ? makeInstance(module) : (shared ??= makeInstance(module));
  function failed(instance, error) {
    if (!refusals.has(error) && instance === shared) shared = null;
    return error;
  }

  function textArgument(name, text) {
    if (typeof text !== 'string') throw new TypeError(`romify.${name}(): text must be a string, not ${describe(text)}`);
    return text;
  }
  function optionsArgument(name, options) {
    if (options !== undefined && options !== null && typeof options !== 'object') {
      throw new TypeError(`romify.${name}(): options must be an object, not ${describe(options)}`);
    }
    return options ?? {};
  }
  // The classic reading's katakana options, as the flags of its jobs.
  const flagsArgument = (name, options) => (optionsArgument(name, options).vuAsBu ? 1 : 0);
  // The loanword reading's options: the flags of its jobs, the separator
  // and the lexicon, either one that romify.lexicon() made or the source of
  // one for this call alone.
  function readingArgument(name, given, trace) {
    const options = optionsArgument(name, given);
    const { separator = ' ', lexicon = null, romaji = false } = options;
    if (typeof separator !== 'string') {
      throw new TypeError(`romify.${name}(): separator must be a string, not ${describe(separator)}`);
    }
    let flags = (options.vu ? 1 : 0) | (options.asciiPunctuation ? 2 : 0) |
      (options.readAddresses ? 16 : 0) | (trace && options.conventions ? 32 : 0);
    if (trace && romaji !== false && romaji !== undefined) {
      const style = romaji === true ? 1 : Object.hasOwn(ROMAJI_STYLES, romaji) ? ROMAJI_STYLES[romaji] : 0;
      if (style === 0) {
        throw new RangeError(`romify.${name}(): romaji must be true, 'macron', 'caret' or 'doubled', not ` +
                             `${typeof romaji === 'string' ? JSON.stringify(romaji) : describe(romaji)}`);
      }
      flags |= style << 2;
    }
    const made = lexicon === null ? undefined : lexiconSources.get(lexicon);
    const lexiconOnce = lexicon === null || made ? null : { name: 'lexicon', text: lexiconText(name, lexicon) };
    const perUnit = made ? made.perUnit : lexiconOnce ? readingPerUnit(lexiconOnce.text) : 0;
    return {
      flags, separator, lexicon: made ? lexicon : null, lexiconOnce, perUnit,
      romaji: ((flags >> 2) & 3) !== 0, conventions: (flags & 32) !== 0,
    };
  }
  // The UTF-16 code units that a loanword call over `texts` (`units` in
  // all) counts for the instance it runs in: beside its texts, what its
  // options may add to what the module holds. Each unit of the separator
  // beyond the one space it stands for counts once, and once more for each
  // run of white space, where it is written; the text of a lexicon for this
  // call alone counts; and where a lexicon's readings take more units for a
  // unit of their word than READING_PER_UNIT, the difference counts for
  // each unit of the texts. The runs are counted only as far as they decide
  // the instance.
  function readingUnits(reading, texts, units) {
    const { separator, lexiconOnce, perUnit } = reading;
    let counted = units + (lexiconOnce ? lexiconOnce.text.length : 0) +
      units * Math.max(0, perUnit - READING_PER_UNIT);
    const beyond = separator.length - 1;
    if (beyond <= 0) return counted;
    counted += beyond;
    for (const text of typeof texts === 'string' ? [texts] : texts) {
      WHITE_SPACE.lastIndex = 0;
      while (counted <= OWN_INSTANCE_UNITS && WHITE_SPACE.test(text)) counted += beyond;
      if (counted > OWN_INSTANCE_UNITS) break;
    }
    return counted;
  }
  // Runs `work` with the loanword reading's options set in `instance`; a
  // lexicon for this call alone is made before and dropped after.
  function withReading(instance, name, reading, work) {
    withDictionary(instance, name);
    let number = 0;
    if (reading.lexicon) {
      number = instance.lexiconNumber(name, reading.lexicon, lexiconSources.get(reading.lexicon));
    } else if (reading.lexiconOnce) {
      number = instance.addLexicon(name, reading.lexiconOnce.name, reading.lexiconOnce.text).number;
    }
    instance.readingOptions(name, reading.separator, number);
    if (!reading.lexiconOnce) return work();
    try {
      return work();
    } finally {
      instance.dropLexicon(number);
    }
  }
  // The texts of a batch: a string of lines as it is, any other iterable
  // read once, item by item, into an array of strings.
  function textsArgument(name, texts) {
    if (typeof texts === 'string') return texts;
    if (texts === null || typeof texts !== 'object' || typeof texts[Symbol.iterator] !== 'function') {
      throw new TypeError(
        `romify.${name}(): texts must be a string of lines or an iterable of strings, not ${describe(texts)}`,
      );
    }
    const strings = [];
    const add = (text) => {
      if (typeof text !== 'string') {
        throw new TypeError(`romify.${name}(): text ${strings.length} must be a string, not ${describe(text)}`);
      }
      strings.push(text);
    };
    if (Array.isArray(texts)) {
      for (let i = 0, length = texts.length; i < length; i++) add(texts[i]);
    } else {
      for (const text of texts) add(text);
    }
    return strings;
  }
  function unitsOf(texts) {
    let units = 0;
    for (let i = 0; i < texts.length; i++) units += texts[i].length;
    return units;
  }

  // The units that a batch of `texts` (`units` in all) counts for the
  // instance it runs in: one more for each text of an array (its end, and
  // the records of its results), and for the loanword reading what its
  // options may add.
  function batchUnits(texts, units, reading) {
    const counted = reading ? readingUnits(reading, texts, units) : units;
    return typeof texts === 'string' ? counted : counted + texts.length;
  }

  // The texts of a batch, laid out in the input: a string as lines, an
  // array back to back with a list of their ends. Its results come back the
  // same way and are sliced from one decoding, which is quicker than
  // splitting lines, and no text needs to be free of line breaks.
  function runBatch(instance, name, job, texts, units, flags) {
    if (typeof texts === 'string') {
      instance.refuseUnlessFits(name, units);
      return instance.run(name, job, Layout.lines, instance.writeText(name, texts, 0, 0), 0, flags);
    }
    return instance.run(name, job, Layout.list, instance.writeList(name, texts, units), texts.length, flags);
  }
  // A stage for a batch of texts; `reading` holds the loanword reading's
  // options, for its jobs.
  function stageBatch(name, job, texts, flags, reading = null) {
    if (typeof texts !== 'string' && texts.length === 0) return [];
    const units = typeof texts === 'string' ? texts.length : unitsOf(texts);
    return using(batchUnits(texts, units, reading), (instance) => {
      const work = () => {
        const result = runBatch(instance, name, job, texts, units, flags);
        return typeof texts === 'string' ? instance.text(name, result) : instance.segments(name, result);
      };
      return reading ? withReading(instance, name, reading, work) : work();
    });
  }
  // A record for each text of a batch, read by `read` from the results.
  function recordBatch(name, job, texts, flags, read, reading = null) {
    if (typeof texts !== 'string' && texts.length === 0) return [];
    const units = typeof texts === 'string' ? texts.length : unitsOf(texts);
    const list = typeof texts === 'string' ? texts.split('\n') : texts;
    return using(batchUnits(texts, units, reading), (instance) => {
      const work = () => {
        const result = runBatch(instance, name, job, texts, units, flags);
        const reader = { strings: instance.segments(name, result), numbers: instance.numbers(result), s: 0, n: 0 };
        return list.map((text) => read(reader, text, reading));
      };
      return reading ? withReading(instance, name, reading, work) : work();
    });
  }

  let tables;
  // The rule lists, the syllable table, the names of the token kinds and of
  // the sources, and the ids of the conventions of the loanword katakana, as
  // the library has them, read once, when first needed.
  function getTables() {
    if (tables) return tables;
    const { strings, counts } = using(0, (instance) => {
      const result = instance.run('classic.trace', Job.tables, Layout.one, 0);
      return { strings: instance.segments('classic.trace', result), counts: instance.numbers(result) };
    });
    const rules = [];
    let s = 0;
    const lists = counts.length - 4;
    const [rowCount, kindCount, sourceCount, conventionCount] = counts.slice(lists);
    for (let list = 0; list < lists; list++) {
      const inList = [];
      for (let place = 0; place < counts[list]; place++, s += 4) {
        const [left, match, right, output] = strings.slice(s, s + 4);
        inList.push(Object.freeze({ list, place, left, match, right, output }));
      }
      rules.push(inList);
    }
    const rows = [];
    for (let row = 0; row < rowCount; row++, s += 2) rows.push(Object.freeze({ phonemes: strings[s], syllable: strings[s + 1] }));
    const kinds = strings.slice(s, (s += kindCount));
    const sources = strings.slice(s, (s += sourceCount));
    tables = { rules, rows, kinds, sources, conventions: strings.slice(s, s + conventionCount) };
    return tables;
  }

  // The records that every surface gives (romify-kana --json): the classic
  // reading's conversion, with its trace, and the loanword reading.
  function readConversion(reader, text) {
    const [phonemes, syllables, romaji, katakana] = reader.strings.slice(reader.s, (reader.s += 4));
    const skipped = [];
    for (let i = 0, bytes = reader.numbers[reader.n++]; i < bytes; i++, reader.n += 2) {
      skipped.push({ offset: reader.numbers[reader.n], byte: reader.numbers[reader.n + 1] });
    }
    return { text, phonemes, syllables, romaji, katakana, skipped };
  }
  function readTrace(reader, text) {
    const conversion = readConversion(reader, text);
    const { rules, rows } = getTables();
    const ruleSteps = [];
    for (let i = 0, steps = reader.numbers[reader.n++]; i < steps; i++, reader.n += 4) {
      const [begin, end, list, place] = reader.numbers.subarray(reader.n, reader.n + 4);
      ruleSteps.push({ begin, end, rule: list === NONE ? null : rules[list][place] });
    }
    const rowSteps = [];
    for (let i = 0, steps = reader.numbers[reader.n++]; i < steps; i++, reader.n += 3) {
      const [begin, end, row] = reader.numbers.subarray(reader.n, reader.n + 3);
      rowSteps.push({
        begin, end, phonemes: conversion.phonemes.slice(begin, end),
        syllable: row === NONE ? ' ' : rows[row].syllable, row: row === NONE ? null : row,
      });
    }
    conversion.trace = { rules: ruleSteps, rows: rowSteps };
    return conversion;
  }
  // A token's conventions, where the trace names them: the ids of the bits
  // of its set, for a token read through them.
  function readConventions(reader, token) {
    const words = reader.numbers[reader.n + 4];
    const at = reader.n + 5;
    reader.n += 1 + words;
    if (words === 0) return;
    const ids = getTables().conventions;
    token.conventions = [];
    for (let word = 0; word < words; word++) {
      for (let bits = reader.numbers[at + word]; bits !== 0; bits &= bits - 1) {
        token.conventions.push(ids[32 * word + 31 - Math.clz32(bits & -bits)]);
      }
    }
  }
  function readReading(reader, text, reading) {
    const { kinds, sources } = getTables();
    const record = { text, katakana: reader.strings[reader.s++] };
    if (reading.romaji) record.romaji = reader.strings[reader.s++];
    const tokens = [];
    for (let i = 0, count = reader.numbers[reader.n++]; i < count; i++, reader.n += 4) {
      const [begin, end, kind, source] = reader.numbers.subarray(reader.n, reader.n + 4);
      const phonemes = reader.strings[reader.s++];
      const token = { begin, end, kind: kinds[kind], source: sources[source], phonemes, katakana: reader.strings[reader.s++] };
      if (reading.conventions) readConventions(reader, token);
      tokens.push(token);
    }
    const invalid = [];
    for (let i = 0, count = reader.numbers[reader.n++]; i < count; i++, reader.n += 2) {
      invalid.push({ offset: reader.numbers[reader.n], byte: reader.numbers[reader.n + 1] });
    }
    record.tokens = tokens;
    record.invalid = invalid;
    return record;
  }

  // The common call, for one text, kept short.
  const stage = (name, job) => (input, flags = 0) => {
    if (typeof input !== 'string') textArgument(name, input);
    const instance = instanceFor(input.length);
    try {
      return instance.stageText(name, job, input, flags);
    } catch (error) {
      throw failed(instance, error);
    }
  };
  const phonemes = stage('classic.phonemes', Job.phonemes);
  const syllables = stage('classic.syllables', Job.syllables);
  const romaji = stage('classic.romaji', Job.romaji);
  const katakana = stage('classic.katakana', Job.katakana);
  const toPhonemes = stage('englishToPhonemes', Job.phonemes);
  const toSyllables = stage('phonemesToSyllables', Job.toSyllables);
  const toRomaji = stage('syllablesToRomaji', Job.toRomaji);
  const toKatakana = stage('romajiToKatakana', Job.toKatakana);
  const classicBatch = (name, job) => (texts, options) =>
    stageBatch(name, job, textsArgument(name, texts), flagsArgument(name, options));
  const classicRecords = (name, job, read) => (texts, options) =>
    recordBatch(name, job, textsArgument(name, texts), flagsArgument(name, options), read);

  function readingKatakana(input, options) {
    const reading = readingArgument('katakana', options, false);
    textArgument('katakana', input);
    const units = readingUnits(reading, [input], input.length);
    return using(units, (instance) => withReading(instance, 'katakana', reading, () =>
      instance.stageText('katakana', Job.readingKatakana, input, reading.flags)));
  }
  function lexicon(source, options) {
    const { name = 'lexicon' } = optionsArgument('lexicon', options);
    if (typeof name !== 'string') throw new TypeError(`romify.lexicon(): name must be a string, not ${describe(name)}`);
    const text = lexiconText('lexicon', source);
    // Made at once in the shared instance, so that a malformed line is an
    // error here; every other instance makes it when it first needs it.
    return using(0, (instance) => {
      const { number, size } = instance.addLexicon('lexicon', name, text);
      const made = Object.freeze({ size });
      lexiconSources.set(made, { name, text, perUnit: readingPerUnit(text) });
      instance.rememberLexicon(made, number);
      return made;
    });
  }

  const api = Object.freeze({
    async loadDictionary(source) {
      takeDictionary('loadDictionary', await readDictionary(source));
    },
    get hasDictionary() {
      return dictionary !== null;
    },
    katakana: readingKatakana,
    trace: (input, options) => {
      const reading = readingArgument('trace', options, true);
      return recordBatch('trace', Job.reading, [textArgument('trace', input)], reading.flags, readReading, reading)[0];
    },
    lexicon,
    englishToPhonemes: (text) => toPhonemes(text),
    phonemesToSyllables: (phonemeString) => toSyllables(phonemeString),
    syllablesToRomaji: (syllableString) => toRomaji(syllableString),
    romajiToKatakana: (romajiString, options) => toKatakana(romajiString, flagsArgument('romajiToKatakana', options)),
    batch: Object.freeze({
      katakana: (texts, options) => {
        const reading = readingArgument('batch.katakana', options, false);
        return stageBatch('batch.katakana', Job.readingKatakana, textsArgument('batch.katakana', texts), reading.flags, reading);
      },
      trace: (texts, options) => {
        const reading = readingArgument('batch.trace', options, true);
        return recordBatch('batch.trace', Job.reading, textsArgument('batch.trace', texts), reading.flags, readReading, reading);
      },
    }),
    classic: Object.freeze({
      phonemes: (input) => phonemes(input),
      syllables: (input) => syllables(input),
      romaji: (input) => romaji(input),
      katakana: (input, options) => katakana(input, flagsArgument('classic.katakana', options)),
      convert: (input, options) =>
        recordBatch('classic.convert', Job.convert, [textArgument('classic.convert', input)],
                    flagsArgument('classic.convert', options), readConversion)[0],
      trace: (input, options) =>
        recordBatch('classic.trace', Job.trace, [textArgument('classic.trace', input)],
                    flagsArgument('classic.trace', options), readTrace)[0],
      batch: Object.freeze({
        phonemes: classicBatch('classic.batch.phonemes', Job.phonemes),
        syllables: classicBatch('classic.batch.syllables', Job.syllables),
        romaji: classicBatch('classic.batch.romaji', Job.romaji),
        katakana: classicBatch('classic.batch.katakana', Job.katakana),
        convert: classicRecords('classic.batch.convert', Job.convert, readConversion),
        trace: classicRecords('classic.batch.trace', Job.trace, readTrace),
      }),
    }),
    get memoryBytes() {
      return shared ? shared.memory.buffer.byteLength : 0;
    },
    dispose() {
      shared = null;
    },
  });
  return { api, takeDictionary };
}
