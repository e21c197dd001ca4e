// File names from links, the picker, drops and the examples, cleaned one way:
// the last part of a path, no control characters, no name of only dots, and
// short enough for any file system, keeping the extension.
const LONGEST = 120;
const FALLBACK = 'program.mt';

const withoutControls = (text) => Array.from(text, (c) => (c < ' ' || c === '\x7f' ? '_' : c)).join('');

// A name that is no path: no folder, no name of only dots, no control character.
export function isPlainName(name) {
  return !/[/\\]/.test(name) && !/^\.*$/.test(name) && withoutControls(name) === name;
}

export function cleanFileName(name) {
  let clean = withoutControls(String(name).split(/[/\\]/).pop()).trim();
  if (/^\.*$/.test(clean)) return FALLBACK;
  if (clean.length > LONGEST) {
    const dot = clean.lastIndexOf('.');
    const extension = dot > 0 && clean.length - dot <= 10 ? clean.slice(dot) : '';
    clean = clean.slice(0, LONGEST - extension.length) + extension;
  }
  return clean;
}
