// The diagram's layouts by Graphviz, in a module worker of its own started
// at the first layout: the page's thread never waits for Graphviz.
import { text } from './strings.js';

export function startLayouts() {
  let worker = null;
  let pending = null;
  const end = () => {
    worker?.terminate();
    worker = null;
  };
  return {
    // Resolves to the SVG text; rejects with the reason it failed.
    layout(dot, engine) {
      // A layout for a program no longer loaded is of no use: its worker goes.
      if (pending) {
        const superseded = pending;
        pending = null;
        end();
        superseded.reject(Object.assign(new Error('superseded'), { cancelled: true }));
      }
      worker ??= new Worker(new URL('./diagram-worker.js', import.meta.url), { type: 'module' });
      return new Promise((resolve, reject) => {
        const asked = { resolve, reject };
        pending = asked;
        const settle = (settled) => {
          if (pending !== asked) return;
          pending = null;
          worker.removeEventListener('message', onMessage);
          worker.removeEventListener('error', onError);
          settled();
        };
        const onMessage = ({ data }) => settle(() => (data.error ? reject(new Error(data.error)) : resolve(data.svg)));
        // A worker whose script or Graphviz could not be fetched ends with an error event and no message.
        const onError = (event) => {
          event.preventDefault();
          settle(() => {
            end();
            reject(new Error(event.message || text('diagram.unfetched')));
          });
        };
        worker.addEventListener('message', onMessage);
        worker.addEventListener('error', onError);
        worker.postMessage({ dot, engine });
      });
    },
    // Ends a layout under way: the worker goes, the next layout starts another.
    cancel() {
      const cancelled = pending;
      pending = null;
      end();
      cancelled?.reject(Object.assign(new Error('cancelled'), { cancelled: true }));
    },
  };
}
