// romify: English text to a Japanese-style reading, from the library built
// to WebAssembly. One ES module for browsers and for Node 18 and later; the
// declarations in romify.d.ts describe what it gives.
//
// Texts cross into the module as UTF-8 in one buffer of its memory, and the
// results come back as one buffer too: a batch of texts costs one encoding,
// one call and one decoding, not one of each a text.
//
// A WebAssembly memory never shrinks, so a large call runs in an instance of
// its own, dropped afterwards, and the instance that small calls share stays
// small. An instance whose call fails inside the module (a trap) is dropped
// too, and the next call gets a fresh one.

const Job = { phonemes: 0, syllables: 1, romaji: 2, tables: 3, katakana: 4, convert: 5, trace: 6 };
const Layout = { one: 0, lines: 1, list: 2 };
const NONE = 0xffffffff;

// The longest string V8 makes (Node, Chrome, Edge); other engines allow
// longer ones, but a result must fit in all of them.
const MAX_STRING_LENGTH = 2 ** 29 - 24;
// A call whose texts have more UTF-16 code units than this, all of them
// together, runs in an instance of its own.
const OWN_INSTANCE_UNITS = 2 ** 20;
// Results are decoded in pieces of at most this many bytes where they are
// longer: a decoder makes no string from more bytes than the longest string
// has code units, and a piece of a result is quicker sliced from a shorter
// one.
const DECODE_BYTES = 2 ** 24;
// What the module stopped at, by its Limit number (exports.cc).
const LIMITS = [
  null,
  'the letter-to-sound stage',
  'the syllable stage',
  'the romaji stage',
  'the katakana stage',
  'the rule trace',
  'the results',
];
const MAX_RECORDS = 2 ** 24;
// The most bytes of input a call can ask the module for: what its 32-bit
// sizes count.
const MAX_INPUT_BYTES = 2 ** 32 - 1;

async function compile(source) {
  if (source instanceof WebAssembly.Module) return source;
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.compile(source);
  const url = source instanceof URL ? source : new URL(String(source), import.meta.url);
  if (url.protocol === 'file:') {
    const { readFile } = await import(/* webpackIgnore: true */ 'node:fs/promises');
    return WebAssembly.compile(await readFile(url));
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`romify: ${url} gave HTTP ${response.status}`);
  if (WebAssembly.compileStreaming && response.headers.get('content-type') === 'application/wasm') {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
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
  if (limit === LIMITS.length) {
    return refusal(new RangeError(
      `romify.${name}(): more than ${count(MAX_RECORDS)} skipped bytes and steps in one call, ` +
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
  const decoder = new TextDecoder();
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

  // Runs a job over the input and returns where the record of its results
  // stands among the words of the memory; throws where the module stopped
  // short.
  function start(name, job, layout, size, listCount, flags) {
    const at = exports.romify_run(job, layout, size, listCount, flags) >>> 2;
    heap();
    const limit = words[at + 8];
    if (limit !== 0) throw stopped(name, limit, words[at + 9], words[at + 10]);
    return at;
  }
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

  return { memory, writeText, writeList, refuseUnlessFits, run, text, segments, numbers, stageText };
}

/** Loads the module and returns the romify API; see romify.d.ts. */
export default async function loadRomify(options = {}) {
  const module = await compile(options.wasm ?? new URL('./romify.wasm', import.meta.url));
  return makeApi(module, makeInstance(module));
}

function makeApi(module, first) {
  // The instance that small calls share, made anew when it was dropped.
  let shared = first;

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
  function flagsArgument(name, options) {
    if (options === undefined || options === null) return 0;
    if (typeof options !== 'object') {
      throw new TypeError(`romify.${name}(): options must be an object, not ${describe(options)}`);
    }
    return options.vuAsBu ? 1 : 0;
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
  function stageBatch(name, job, given, flags = 0) {
    const texts = textsArgument(name, given);
    if (typeof texts !== 'string' && texts.length === 0) return [];
    const units = typeof texts === 'string' ? texts.length : unitsOf(texts);
    return using(units, (instance) => {
      const result = runBatch(instance, name, job, texts, units, flags);
      return typeof texts === 'string' ? instance.text(name, result) : instance.segments(name, result);
    });
  }
  function recordBatch(name, job, texts, flags, read) {
    if (typeof texts !== 'string' && texts.length === 0) return [];
    const units = typeof texts === 'string' ? texts.length : unitsOf(texts);
    return using(units, (instance) => {
      const result = runBatch(instance, name, job, texts, units, flags);
      const reader = { strings: instance.segments(name, result), numbers: instance.numbers(result), s: 0, n: 0 };
      const out = [];
      while (reader.n < reader.numbers.length) out.push(read(reader));
      return out;
    });
  }

  let tables;
  // The rule lists and the syllable table, read once, when first needed.
  function getTables() {
    if (tables) return tables;
    const { strings, counts } = using(0, (instance) => {
      const result = instance.run('trace', Job.tables, Layout.one, 0);
      return { strings: instance.segments('trace', result), counts: instance.numbers(result) };
    });
    const rules = [];
    let s = 0;
    for (let list = 0; list < counts.length; list++) {
      const inList = [];
      for (let place = 0; place < counts[list]; place++, s += 4) {
        const [left, match, right, output] = strings.slice(s, s + 4);
        inList.push(Object.freeze({ list, place, left, match, right, output }));
      }
      rules.push(inList);
    }
    const rows = [];
    for (; s < strings.length; s += 2) rows.push(Object.freeze({ phonemes: strings[s], syllable: strings[s + 1] }));
    tables = { rules, rows };
    return tables;
  }

  function readConversion(reader) {
    const [phonemes, syllables, romaji, katakana] = reader.strings.slice(reader.s, (reader.s += 4));
    const skippedCount = reader.numbers[reader.n++];
    const skipped = [];
    for (let i = 0; i < skippedCount; i++, reader.n += 3) {
      const [offset, end, byte] = reader.numbers.subarray(reader.n, reader.n + 3);
      skipped.push({ offset, end, byte });
    }
    return { phonemes, syllables, romaji, katakana, skipped };
  }
  function readTrace(reader) {
    const { rules, rows } = getTables();
    const phonemes = reader.strings[reader.s++];
    const ruleSteps = [];
    for (let i = 0, steps = reader.numbers[reader.n++]; i < steps; i++, reader.n += 4) {
      const [begin, end, list, place] = reader.numbers.subarray(reader.n, reader.n + 4);
      ruleSteps.push({ begin, end, rule: list === NONE ? null : rules[list][place] });
    }
    const syllableSteps = [];
    let syllables = '';
    for (let i = 0, steps = reader.numbers[reader.n++]; i < steps; i++, reader.n += 3) {
      const [begin, end, row] = reader.numbers.subarray(reader.n, reader.n + 3);
      const syllable = row === NONE ? ' ' : rows[row].syllable;
      syllables += syllable;
      syllableSteps.push({ begin, end, phonemes: phonemes.slice(begin, end), syllable, row: row === NONE ? null : row });
    }
    return { phonemes, syllables, rules: ruleSteps, syllableSteps };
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
  const phonemes = stage('phonemes', Job.phonemes);
  const syllables = stage('syllables', Job.syllables);
  const romaji = stage('romaji', Job.romaji);
  const katakana = stage('katakana', Job.katakana);
  const batchOf = (name, job) => (texts, options) => stageBatch(name, job, texts, flagsArgument(name, options));
  const recordsOf = (name, job, read) => (texts, options) =>
    recordBatch(name, job, textsArgument(name, texts), flagsArgument(name, options), read);

  return Object.freeze({
    phonemes: (input) => phonemes(input),
    syllables: (input) => syllables(input),
    romaji: (input) => romaji(input),
    katakana: (input, options) => katakana(input, flagsArgument('katakana', options)),
    convert: (input, options) =>
      recordBatch('convert', Job.convert, [textArgument('convert', input)], flagsArgument('convert', options),
                  readConversion)[0],
    trace: (input) => recordBatch('trace', Job.trace, [textArgument('trace', input)], 0, readTrace)[0],
    batch: Object.freeze({
      phonemes: batchOf('batch.phonemes', Job.phonemes),
      syllables: batchOf('batch.syllables', Job.syllables),
      romaji: batchOf('batch.romaji', Job.romaji),
      katakana: batchOf('batch.katakana', Job.katakana),
      convert: recordsOf('batch.convert', Job.convert, readConversion),
      trace: recordsOf('batch.trace', Job.trace, readTrace),
    }),
    get memoryBytes() {
      return shared ? shared.memory.buffer.byteLength : 0;
    },
    dispose() {
      shared = null;
    },
  });
}
