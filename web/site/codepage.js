// Program files and the machine's texts are code page 1251 bytes.
const decoder = new TextDecoder('windows-1251');

export function decode(bytes) {
  return decoder.decode(bytes);
}

const byCharacter = new Map();
for (let byte = 0; byte < 256; ++byte) byCharacter.set(decoder.decode(new Uint8Array([byte])), byte);

// Characters the code page lacks become "?".
export function encode(text) {
  const bytes = [];
  for (const character of text) bytes.push(byCharacter.get(character) ?? 0x3f);
  return new Uint8Array(bytes);
}
