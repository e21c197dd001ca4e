// The editor keeps a file's line ends on the lines an edit leaves alone.
// Pure logic, so it runs in node; the page's use of it is in save.test.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LineEnds } from '../site/line-ends.js';

const shown = (fileText) => fileText.replace(/\r\n|\r|\n/g, '\n');

test('an edit keeps the line ends of the lines it leaves alone', () => {
  const mixed = 'a\r\nb\nc\rd';
  // [what, file, the editor's texts in turn, the file after them]
  const cases = [
    ['a letter in the LF line', mixed, ['a\nbX\nc\nd'], 'a\r\nbX\nc\rd'],
    ['a line broken in two: the break typed gets the usual end, the rest keeps its own', mixed,
      ['a\nb1\nb2\nc\nd'], 'a\r\nb1\r\nb2\nc\rd'],
    ['two lines joined keep the end of the second', mixed, ['a\nbc\nd'], 'a\r\nbc\rd'],
    ['the last line goes, with the end before it', mixed, ['a\nb\nc'], 'a\r\nb\nc'],
    ['a line added at the end', mixed, ['a\nb\nc\nd\ne'], 'a\r\nb\nc\rd\r\ne'],
    ['edits far apart, one after the other', mixed, ['aX\nb\nc\nd', 'aX\nb\nc\ndX'], 'aX\r\nb\nc\rdX'],
    ['a file of LF ends gets LF for a new line', 'a\nb\n', ['a\nb\nc\n'], 'a\nb\nc\n'],
    ['a new file gets CR LF', '', ['x\ny'], 'x\r\ny'],
    ['all replaced: the usual end everywhere', 'a\nb\nc', ['p\nq'], 'p\nq'],
  ];
  for (const [what, file, edits, expected] of cases) {
    const ends = new LineEnds(file);
    assert.equal(ends.text, shown(file), what);
    for (const text of edits) ends.edit(text);
    assert.equal(ends.fileText, expected, what);
    assert.equal(ends.text, edits.at(-1), what);
  }
});
