// romify: English text to a Japanese-style reading, from the library built
// to WebAssembly. One ES module for browsers and for Node 18 and later; the
// declarations in romify.d.ts describe what it gives.
//
// Texts cross into the module as UTF-8 in one buffer of its memory, and the
// results come back as one buffer too: a batch of texts costs one encoding,
// one call and one decoding, not one of each a text.

const Job = { phonemes: 0, syllables: 1, romaji: 2, tables: 3, katakana: 4, convert: 5, trace: 6 };
const Layout = { one: 0, lines: 1, list: 2 };
const NONE = 0xffffffff;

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

/** Loads the module and returns the romify API; see romify.d.ts. */
export default async function loadRomify(options = {}) {
  const module = await compile(options.wasm ?? new URL('./romify.wasm', import.meta.url));
  let memory;
  const instance = await WebAssembly.instantiate(module, systemImports(module, () => memory));
  const exports = instance.exports;
  memory = exports.memory;
  exports._initialize?.();
  return makeApi(exports, memory);
}

function makeApi(exports, memory) {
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
  function reserve(size) {
    if (size > capacity) {
      capacity = Math.max(size, 2 * capacity, 4096);
      input = exports.romify_input(capacity);
    }
  }
  // Writes `text` as UTF-8 into the input and returns its length in bytes.
  function write(text) {
    reserve(3 * text.length);
    const view = heap();
    if (text.length <= 32) {
      // Short ASCII text is quicker copied than encoded.
      let i = 0;
      for (; i < text.length; i++) {
        const unit = text.charCodeAt(i);
        if (unit >= 0x80) break;
        view[input + i] = unit;
      }
      if (i === text.length) return i;
    }
    return encoder.encodeInto(text, view.subarray(input, input + capacity)).written;
  }

  function run(job, layout, size, count = 0, flags = 0) {
    const at = exports.romify_run(job, layout, size, count, flags) >>> 2;
    heap();
    return {
      data: words[at],
      size: words[at + 1],
      ends: words[at + 2],
      endCount: words[at + 3],
      numbers: words[at + 4],
      numberCount: words[at + 5],
    };
  }
  function decode(data, size) {
    const view = heap();
    if (size <= 32) {
      // Short ASCII results are quicker built than decoded.
      let built = '';
      for (let i = data; i < data + size; i++) {
        if (view[i] >= 0x80) return decoder.decode(view.subarray(data, data + size));
        built += String.fromCharCode(view[i]);
      }
      return built;
    }
    return decoder.decode(view.subarray(data, data + size));
  }
  const text = (result) => decode(result.data, result.size);
  // The result of a stage for one text.
  function stageText(job, size, flags) {
    const at = exports.romify_run(job, Layout.one, size, 0, flags) >>> 2;
    heap();
    return decode(words[at], words[at + 1]);
  }
  function segments(result) {
    const all = text(result);
    const ends = new Uint32Array(heap().buffer, result.ends, result.endCount);
    const out = new Array(ends.length);
    for (let i = 0, begin = 0; i < ends.length; begin = ends[i++]) out[i] = all.slice(begin, ends[i]);
    return out;
  }
  function numbers(result) {
    return new Uint32Array(heap().buffer, result.numbers, result.numberCount).slice();
  }

  // The texts of a batch, laid out in the input: a string as lines, an
  // array back to back with a list of their ends. Its results come back the
  // same way and are sliced from one decoding, which is quicker than
  // splitting lines, and no text needs to be free of line breaks.
  function writeBatch(texts) {
    if (typeof texts === 'string') return { layout: Layout.lines, size: write(texts), count: 0 };
    let units = 0;
    for (let i = 0; i < texts.length; i++) units += String(texts[i]).length;
    reserve(3 * units);
    const endsAt = exports.romify_input_ends(texts.length);
    const view = heap();
    const ends = new Uint32Array(view.buffer, endsAt, texts.length);
    const end = input + capacity;
    let at = input;
    for (let i = 0; i < texts.length; i++) {
      // ASCII is copied as it is read, which is quicker than encoding the
      // texts one by one; the rest of a text from its first other character
      // on is encoded.
      const text = String(texts[i]);
      let k = 0;
      for (; k < text.length; k++) {
        const unit = text.charCodeAt(k);
        if (unit >= 0x80) break;
        view[at + k] = unit;
      }
      at += k;
      if (k < text.length) at += encoder.encodeInto(text.slice(k), view.subarray(at, end)).written;
      ends[i] = at - input;
    }
    return { layout: Layout.list, size: at - input, count: texts.length };
  }
  function stageBatch(job, texts, flags = 0) {
    if (typeof texts !== 'string' && texts.length === 0) return [];
    const batch = writeBatch(texts);
    const result = run(job, batch.layout, batch.size, batch.count, flags);
    return batch.layout === Layout.list ? segments(result) : text(result);
  }
  function recordBatch(job, texts, flags, read) {
    if (typeof texts !== 'string' && texts.length === 0) return [];
    const batch = writeBatch(texts);
    const result = run(job, batch.layout, batch.size, batch.count, flags);
    const reader = { strings: segments(result), numbers: numbers(result), s: 0, n: 0 };
    const out = [];
    while (reader.n < reader.numbers.length) out.push(read(reader));
    return out;
  }

  let tables;
  // The rule lists and the syllable table, read once, when first needed.
  function getTables() {
    if (tables) return tables;
    const result = run(Job.tables, Layout.one, 0);
    const strings = segments(result);
    const counts = numbers(result);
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
    const count = reader.numbers[reader.n++];
    const skipped = [];
    for (let i = 0; i < count; i++, reader.n += 3) {
      const [offset, end, byte] = reader.numbers.subarray(reader.n, reader.n + 3);
      skipped.push({ offset, end, byte });
    }
    return { phonemes, syllables, romaji, katakana, skipped };
  }
  function readTrace(reader) {
    const { rules, rows } = getTables();
    const phonemes = reader.strings[reader.s++];
    const ruleSteps = [];
    for (let i = 0, count = reader.numbers[reader.n++]; i < count; i++, reader.n += 4) {
      const [begin, end, list, place] = reader.numbers.subarray(reader.n, reader.n + 4);
      ruleSteps.push({ begin, end, rule: list === NONE ? null : rules[list][place] });
    }
    const syllableSteps = [];
    let syllables = '';
    for (let i = 0, count = reader.numbers[reader.n++]; i < count; i++, reader.n += 3) {
      const [begin, end, row] = reader.numbers.subarray(reader.n, reader.n + 3);
      const syllable = row === NONE ? ' ' : rows[row].syllable;
      syllables += syllable;
      syllableSteps.push({ begin, end, phonemes: phonemes.slice(begin, end), syllable, row: row === NONE ? null : row });
    }
    return { phonemes, syllables, rules: ruleSteps, syllableSteps };
  }

  const flagsOf = (options) => (options?.vuAsBu ? 1 : 0);
  const stage = (job) => (input, flags = 0) => stageText(job, write(input), flags);
  const phonemes = stage(Job.phonemes);
  const syllables = stage(Job.syllables);
  const romaji = stage(Job.romaji);
  const katakana = stage(Job.katakana);

  return Object.freeze({
    phonemes: (input) => phonemes(String(input)),
    syllables: (input) => syllables(String(input)),
    romaji: (input) => romaji(String(input)),
    katakana: (input, options) => katakana(String(input), flagsOf(options)),
    convert: (input, options) => recordBatch(Job.convert, [String(input)], flagsOf(options), readConversion)[0],
    trace: (input) => recordBatch(Job.trace, [String(input)], 0, readTrace)[0],
    batch: Object.freeze({
      phonemes: (texts) => stageBatch(Job.phonemes, texts),
      syllables: (texts) => stageBatch(Job.syllables, texts),
      romaji: (texts) => stageBatch(Job.romaji, texts),
      katakana: (texts, options) => stageBatch(Job.katakana, texts, flagsOf(options)),
      convert: (texts, options) => recordBatch(Job.convert, texts, flagsOf(options), readConversion),
      trace: (texts) => recordBatch(Job.trace, texts, 0, readTrace),
    }),
  });
}
