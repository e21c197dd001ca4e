// Program files and the machine's texts are code page 1251 bytes, converted
// by the machine's own table (given once by useCodePage). The unassigned code
// shows as the replacement character, as in the window, and that character
// converts back to it, so the bytes of a file survive an edit.
const REPLACEMENT = '\uFFFD';
let characters = [];
const byCharacter = new Map();

// `codePoints`: the character of each byte, 0 for the unassigned code.
export function useCodePage(codePoints) {
  characters = Array.from(codePoints, (point, byte) => (point === 0 && byte !== 0 ? REPLACEMENT : String.fromCodePoint(point)));
  byCharacter.clear();
  characters.forEach((character, byte) => byCharacter.set(character, byte));
}

export function decode(bytes) {
  const parts = new Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) parts[i] = characters[bytes[i]];
  return parts.join('');
}

// Characters the code page lacks become "?". The lower half is the same in
// every code page, so only other characters are looked up (a big program is
// mostly those).
export function encode(text) {
  const bytes = new Uint8Array(text.length);
  let length = 0;
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    if (code < 0x80) {
      bytes[length++] = code;
    } else {
      const character = String.fromCodePoint(text.codePointAt(i));
      if (character.length === 2) ++i;
      bytes[length++] = byCharacter.get(character) ?? 0x3f;
    }
  }
  return length === bytes.length ? bytes : bytes.slice(0, length);
}

// Each character of the text the code page lacks, at its line and column
// (both from 1; one byte per character, so columns count as the check's do).
export function unheldCharacters(text) {
  const found = [];
  if (!/[\u0080-\uffff]/.test(text)) return found;
  let line = 1;
  let column = 1;
  for (const character of text) {
    if (character === '\n') {
      ++line;
      column = 1;
      continue;
    }
    if (!byCharacter.has(character)) found.push({ line, column, character });
    ++column;
  }
  return found;
}
