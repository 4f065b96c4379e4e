// romify: English text to a Japanese-style reading, from the library built
// to WebAssembly. The entry point for browsers and for bundles made for
// them: it fetches romify.wasm and romify-dictionary.bin from beside this
// file, named as bundlers look for the files a module needs, and uses no
// Node module. Node takes romify-node.js instead (package.json's
// "exports").
import { loader } from './romify-core.js';

/** Loads the module and returns the romify API; see romify.d.ts. */
export default loader({
  wasm: () => new URL('./romify.wasm', import.meta.url),
  dictionary: () => new URL('./romify-dictionary.bin', import.meta.url),
  read: (url) => fetch(url),
});
