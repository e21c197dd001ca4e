// Lays out a state diagram away from the page's thread: Graphviz in
// WebAssembly, loaded once per worker. Asked { dot, engine }, it posts
// { svg } or { error }. A layout cannot be stopped from outside but by
// ending the worker, which the page does on Cancel.
import { Graphviz } from './graphviz.js';

const graphviz = Graphviz.load();

self.addEventListener('message', async ({ data }) => {
  try {
    self.postMessage({ svg: (await graphviz).layout(data.dot, 'svg', data.engine) });
  } catch (failure) {
    self.postMessage({ error: failure?.message ?? String(failure) });
  }
});
