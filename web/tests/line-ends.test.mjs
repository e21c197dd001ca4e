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
    ['an LF file emptied and typed again gets CR LF', 'a\nb\n', ['', 'x', 'x\ny'], 'x\r\ny'],
    ['an LF file cut to one line and broken again gets CR LF', 'a\nb\n', ['a', 'a\nb'], 'a\r\nb'],
  ];
  for (const [what, file, edits, expected] of cases) {
    const ends = new LineEnds(file);
    assert.equal(ends.text, shown(file), what);
    for (const text of edits) ends.edit(text);
    assert.equal(ends.fileText, expected, what);
    assert.equal(ends.text, edits.at(-1), what);
  }
});

test('pasted lines keep the clipboard\'s ends, which say LF or mixed until made CR LF', () => {
  // [what, file, the editor's text after the paste, its first line, the clipboard's ends, the file after, lineFeeds]
  const cases = [
    ['an LF program pasted over a CR LF one', 'a\r\nb', 'p\nq\nr', 0, ['\n', '\n'], 'p\nq\nr', 'lf'],
    ['LF lines pasted inside a CR LF program', 'a\r\nbc\r\nd', 'a\nbx\ny\nc\nd', 1, ['\n', '\n'],
      'a\r\nbx\ny\nc\r\nd', 'mixed'],
    ['CR LF lines pasted into an LF program', 'a\nb', 'x\ny\nb', 0, ['\r\n'], 'x\r\ny\nb', 'mixed'],
    ['lone CR ends are line ends', 'a\rb\r\nc', 'a\nb\nc', 0, [], 'a\rb\r\nc', ''],
  ];
  for (const [what, file, text, line, ends, expected, feeds] of cases) {
    const lineEnds = new LineEnds(file);
    lineEnds.edit(text);
    lineEnds.pasted(line, ends);
    assert.equal(lineEnds.fileText, expected, what);
    assert.equal(lineEnds.lineFeeds, feeds, what);
    lineEnds.toCrLf();
    assert.equal(lineEnds.fileText, text.replace(/\n/g, '\r\n'), what);
    assert.equal(lineEnds.lineFeeds, '', what);
  }
});
