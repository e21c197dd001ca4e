// What a link carries in the address's fragment. A share link carries a
// program: "#program=NAME:DATA", NAME percent-encoded, DATA the file deflated
// and written in base64url. A teacher's task link carries a task:
// "#task=PNAME:PDATA:SNAME:SDATA:STATEMENT", the starting program, the suite
// file and the statement (UTF-8 text), each written the same way. Every way a
// link can be broken is a LinkProblem whose text tells the student what is
// wrong with it.
import { isPlainName } from './names.js';
import { text } from './strings.js';

// The most rules the machine reads (32767) fit in about 1 MB; 4 MB leaves
// room for a long tape while keeping a bad link from filling the tab's memory.
export const LARGEST_PROGRAM = 4 * 1024 * 1024;
// A suite of thousands of cases fits as well.
const LARGEST_SUITE = LARGEST_PROGRAM;
// A statement is a short text: 4000 characters take at most 16 KB of UTF-8.
export const LONGEST_STATEMENT = 4000;
const LARGEST_STATEMENT = 16 * 1024;
// Fed a kilobyte at a time, one write expands to at most about a megabyte,
// so the cap is seen before the memory runs out.
const FEED = 1024;

export class LinkProblem extends Error {}

// `part`: 'program' (of a share link), 'taskProgram', 'taskSuite' or 'taskStatement'.
const unreadableAs = (part) => (why) => new LinkProblem(text('link.unreadable', part, why));
const programUnreadable = unreadableAs('program');

function fromBase64url(data, unreadable, link) {
  if (!/^[A-Za-z0-9_-]*$/.test(data)) throw unreadable(text('link.whyCharacters', link));
  try {
    const binary = atob(data.replaceAll('-', '+').replaceAll('_', '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  } catch {
    throw unreadable(text('link.whyCut'));
  }
}

function base64url(bytes) {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

async function inflate(packed, largest, what, unreadable) {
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
      if (size > largest) throw unreadable(text('link.whyLarge', sizeText(largest), what));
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
        throw unreadable(text('link.whyDamaged'));
      }
    }
    try {
      await writer.close();
    } catch {
      throw unreadable(text('link.whyCut'));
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

const sizeText = (bytes) => (bytes >= 1024 * 1024 ? `${bytes / 1024 / 1024} MB` : `${bytes / 1024} KB`);

async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return base64url(new Uint8Array(await new Response(stream).arrayBuffer()));
}

async function unpacked(data, largest, what, unreadable, link) {
  if (data === '') throw unreadable(text('link.whyEmpty', what));
  return inflate(fromBase64url(data, unreadable, link), largest, what, unreadable);
}

function linkName(encoded, fallback, whose) {
  let name;
  try {
    name = decodeURIComponent(encoded);
  } catch {
    throw new LinkProblem(text('link.badEscape', whose));
  }
  if (name !== '' && !isPlainName(name)) {
    throw new LinkProblem(text('link.badName', whose));
  }
  return name || fallback;
}

// The places of the states dragged on the drawing, after either link:
// "&places=STATE.X.Y,...", in the drawing's own units; '' when none was.
const PLACES = '&places=';
export const placesPart = (places) => (places.size === 0 ? ''
  : `${PLACES}${[...places].map(([state, { x, y }]) => `${state}.${x}.${y}`).join(',')}`);

function readPlaces(written) {
  const places = new Map();
  if (written === undefined) return places;
  for (const place of written.split(',')) {
    const found = /^(-?\d{1,10})\.(\d{1,6})\.(\d{1,6})$/.exec(place);
    if (!found) throw new LinkProblem(text('link.badPlaces'));
    places.set(Number(found[1]), { x: Number(found[2]), y: Number(found[3]) });
  }
  return places;
}

// The fragment of a share link, without its "#".
export async function programFragment(name, bytes) {
  return `program=${encodeURIComponent(name)}:${await deflate(bytes)}`;
}

// The fragment of a task link: `task` is { program: { name, bytes }, suite:
// { name, bytes }, statement }.
export async function taskFragment({ program, suite, statement }) {
  const parts = [encodeURIComponent(program.name), await deflate(program.bytes), encodeURIComponent(suite.name),
    await deflate(suite.bytes), await deflate(new TextEncoder().encode(statement))];
  return `task=${parts.join(':')}`;
}

async function programLink(body) {
  const colon = body.indexOf(':');
  if (colon < 0) throw programUnreadable(text('link.whyNoProgram'));
  const name = linkName(body.slice(0, colon), 'program.mt', 'program');
  const data = body.slice(colon + 1);
  return { name, bytes: await unpacked(data, LARGEST_PROGRAM, 'program', programUnreadable, 'program') };
}

// A link cut short by a mail program loses its last parts first.
async function taskLink(body) {
  const parts = body.split(':');
  if (parts.length < 5) throw new LinkProblem(text('link.taskCut', parts.length));
  if (parts.length > 5) throw new LinkProblem(text('link.taskCharacters'));
  const [programName, programData, suiteName, suiteData, statementData] = parts;
  const program = {
    name: linkName(programName, 'program.mt', 'taskProgram'),
    bytes: await unpacked(programData, LARGEST_PROGRAM, 'program', unreadableAs('taskProgram'), 'task'),
  };
  const suite = {
    name: linkName(suiteName, 'tests.suite', 'taskSuite'),
    bytes: await unpacked(suiteData, LARGEST_SUITE, 'suite', unreadableAs('taskSuite'), 'task'),
  };
  const statementUnreadable = unreadableAs('taskStatement');
  const statementBytes = await unpacked(statementData, LARGEST_STATEMENT, 'statement', statementUnreadable, 'task');
  let statement;
  try {
    statement = new TextDecoder('utf-8', { fatal: true }).decode(statementBytes);
  } catch {
    throw statementUnreadable(text('link.whyNotText'));
  }
  if (statement.length > LONGEST_STATEMENT) {
    throw statementUnreadable(text('link.whyLong', LONGEST_STATEMENT));
  }
  return { ...program, task: { suite, statement } };
}

// The program of a fragment: null when it carries none, { name, bytes } for
// a share link, { name, bytes, task: { suite: { name, bytes }, statement } }
// for a task link, each with `places`, a Map of the drawing's states to
// where they were dragged, or a LinkProblem thrown.
export async function programFromFragment(fragment) {
  const [link, places] = fragment.split(PLACES, 2);
  let program = null;
  if (link.startsWith('#program=')) program = await programLink(link.slice('#program='.length));
  else if (link.startsWith('#task=')) program = await taskLink(link.slice('#task='.length));
  return program && { ...program, places: readPlaces(places) };
}
