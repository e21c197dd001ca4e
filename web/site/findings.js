// The findings of a program's text: the check's, on the bytes it would be
// saved as, and, as warnings, each character the file cannot hold, in the
// order of their places; with them, from the check's own reading, rule k's
// line at ruleLines[k - 1]. Shared by the page and its check worker.
import { unheldCharacters } from './codepage.js';

export function checkedText(module, text, bytes) {
  const unheld = unheldCharacters(text).map(({ line, column, character }) => module.unheldCharacter(
    line, column, character,
  ));
  const { findings, ruleLines } = module.checkText(bytes);
  if (unheld.length > 0) {
    findings.push(...unheld);
    findings.sort((a, b) => a.line - b.line || a.column - b.column);
  }
  return { findings, ruleLines };
}
