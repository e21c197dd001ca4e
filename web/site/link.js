// The program a share link carries in the address's fragment:
// "#program=NAME:DATA", NAME percent-encoded, DATA the file deflated and
// written in base64url. Every way a link can be broken is a LinkProblem
// whose text tells the student what is wrong with it.
import { isPlainName } from './names.js';

// The most rules the machine reads (32767) fit in about 1 MB; 4 MB leaves
// room for a long tape while keeping a bad link from filling the tab's memory.
export const LARGEST_PROGRAM = 4 * 1024 * 1024;
// Fed a kilobyte at a time, one write expands to at most about a megabyte,
// so the cap is seen before the memory runs out.
const FEED = 1024;

export class LinkProblem extends Error {}

const unreadable = (why) => new LinkProblem(`This link's program cannot be read: ${why}.`);

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw unreadable('it holds characters a program link never has');
  try {
    const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  } catch {
    throw unreadable('it seems cut short');
  }
}

async function inflate(packed) {
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const chunks = [];
  let size = 0;
  // The first problem met names the cause; the errors it sets off later are
  // its echoes.
  let problem = null;
  const fail = (found) => {
    problem ??= found;
    writer.abort().catch(() => {});
    reader.cancel().catch(() => {});
  };
  const reading = (async () => {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      size += value.length;
      if (size > LARGEST_PROGRAM) {
        throw unreadable(`it expands to more than ${LARGEST_PROGRAM / 1024 / 1024} MB, more than a program can be`);
      }
      chunks.push(value);
    }
  })().catch((error) => { if (error instanceof LinkProblem) fail(error); });
  // Data the inflater rejects while reading is damaged; data that is fine
  // until it stops before the end of the deflated stream is cut short.
  const writing = (async () => {
    for (let at = 0; at < packed.length; at += FEED) {
      try {
        await writer.write(packed.subarray(at, at + FEED));
      } catch {
        throw unreadable('it is damaged');
      }
    }
    try {
      await writer.close();
    } catch {
      throw unreadable('it seems cut short');
    }
  })().catch(fail);
  await Promise.all([reading, writing]);
  if (problem) throw problem;
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

function linkName(encoded) {
  let name;
  try {
    name = decodeURIComponent(encoded);
  } catch {
    throw new LinkProblem("This link's file name cannot be read: it holds a bad % escape.");
  }
  if (name !== '' && !isPlainName(name)) {
    throw new LinkProblem("This link's file name cannot be used: it holds a folder ('/', '\\' or '..') or a control character.");
  }
  return name || 'program.mt';
}

// The program of a fragment: null when it carries none, { name, bytes }, or
// a LinkProblem thrown.
export async function programFromFragment(fragment) {
  if (!fragment.startsWith('#program=')) return null;
  const body = fragment.slice('#program='.length);
  const colon = body.indexOf(':');
  if (colon < 0) throw unreadable('it has no program after the file name');
  const name = linkName(body.slice(0, colon));
  const data = body.slice(colon + 1);
  if (data === '') throw unreadable('it holds no program');
  return { name, bytes: await inflate(fromBase64url(data)) };
}
