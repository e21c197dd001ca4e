// File names from links, the picker, drops and the examples, cleaned one way:
// the last part of a path, no control characters, no format characters
// (direction marks and overrides, which make a name read as another), no
// name of only dots, and short enough for any file system, keeping the
// extension.
const LONGEST = 120;
const FALLBACK = 'program.mt';

const withoutControls = (text) => Array.from(text, (c) => (c < ' ' || c === '\x7f' ? '_' : c)).join('');
const withoutFormatting = (text) => text.replace(/\p{Cf}/gu, '');

// A name that is no path: no folder, no name of only dots, no control character.
export function isPlainName(name) {
  return !/[/\\]/.test(name) && !/^\.*$/.test(name) && withoutControls(name) === name;
}

export function cleanFileName(name) {
  let clean = withoutFormatting(withoutControls(String(name).split(/[/\\]/).pop())).trim();
  if (/^\.*$/.test(clean)) return FALLBACK;
  if (clean.length > LONGEST) {
    const dot = clean.lastIndexOf('.');
    const extension = dot > 0 && clean.length - dot <= 10 ? clean.slice(dot) : '';
    clean = clean.slice(0, LONGEST - extension.length) + extension;
  }
  return clean;
}

// The name a program is saved under: a program file's own extension, so a
// name that came with a link or a drop never saves a page, a picture or a
// launcher. `.mt.txt` stays, for the systems that open only `.txt`.
export function programFileName(name) {
  const clean = cleanFileName(name);
  return /\.mt(\.txt)?$/i.test(clean) ? clean : cleanFileName(`${clean}.mt`);
}
