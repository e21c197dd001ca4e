// The text a typed letter, line break or Backspace will make, known before
// the text area takes it in; null for other edits.
export function editedText(source, { inputType, data }) {
  const { selectionStart: start, selectionEnd: end } = source;
  const text = source.value;
  const typed = inputType === 'insertLineBreak' ? '\n' : data;
  if ((inputType === 'insertText' || inputType === 'insertLineBreak') && typed) {
    return text.slice(0, start) + typed + text.slice(end);
  }
  if (inputType !== 'deleteContentBackward') return null;
  if (start < end) return text.slice(0, start) + text.slice(end);
  // One byte-wide character is surely what Backspace takes.
  return start > 0 && text.charCodeAt(start - 1) < 0x80 ? text.slice(0, start - 1) + text.slice(end) : null;
}
