// romify: English text to a Japanese-style reading, from the library built
// to WebAssembly. The entry point for Node (and bundles made for it): it
// reads romify.wasm and romify-dictionary.bin from beside this file, or
// fetches them where the URL is no file's.
import { readFile } from 'node:fs/promises';
import { loader } from './romify-core.js';

/** Loads the module and returns the romify API; see romify.d.ts. */
export default loader({
  wasm: () => new URL('./romify.wasm', import.meta.url),
  dictionary: () => new URL('./romify-dictionary.bin', import.meta.url),
  read: (url) => (url.protocol === 'file:' ? readFile(url) : fetch(url)),
});
