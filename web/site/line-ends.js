// A program's line ends as its file has them, kept through edits: a line an
// edit leaves alone keeps its end (CR LF, a lone LF or a lone CR), and a line
// break the student types gets the file's usual end (CR LF for a new file,
// and for a text emptied to start again).
const USUAL = '\r\n';

function usualEnd(ends) {
  const counts = new Map();
  for (const end of ends) counts.set(end, (counts.get(end) ?? 0) + 1);
  let usual = USUAL;
  for (const [end, count] of counts) if (count > (counts.get(usual) ?? 0)) usual = end;
  return usual;
}

export class LineEnds {
  // `fileText`: the file's text with its own line ends.
  constructor(fileText = '') {
    const ends = fileText.match(/\r\n|\r|\n/g) ?? [];
    this.lines = fileText.split(/\r\n|\r|\n/);
    this.ends = ends;
    this.usual = usualEnd(ends);
  }

  // The text as the editor shows it: lines ended by LF.
  get text() {
    return this.lines.join('\n');
  }

  // Follows an edit: `text` is the editor's text (LF ends) after it. The
  // lines before and after the changed ones keep their ends; of the changed
  // ones, as many as there were keep theirs in order if their count stayed,
  // else the last keeps the last one's and the others get the usual end.
  edit(text) {
    const lines = text.split('\n');
    const old = this.lines;
    let before = 0;
    while (before < lines.length && before < old.length && lines[before] === old[before]) ++before;
    let after = 0;
    const most = Math.min(lines.length, old.length) - before;
    while (after < most && lines[lines.length - 1 - after] === old[old.length - 1 - after]) ++after;
    const oldChanged = old.length - before - after;
    const newChanged = lines.length - before - after;
    // Ends belong to the line they close; the last line has none.
    const changedEnds = this.ends.slice(before, before + oldChanged);
    let replaced;
    if (oldChanged === newChanged) {
      replaced = changedEnds;
    } else {
      replaced = Array(newChanged).fill(this.usual);
      if (newChanged > 0 && oldChanged > 0) replaced[newChanged - 1] = changedEnds.at(-1) ?? this.usual;
    }
    this.ends = [...this.ends.slice(0, before), ...replaced, ...this.ends.slice(before + oldChanged)]
      .slice(0, lines.length - 1);
    while (this.ends.length < lines.length - 1) this.ends.push(this.usual);
    this.lines = lines;
    if (this.ends.length === 0) this.usual = USUAL;
  }

  // Pasted lines keep the ends they had on the clipboard: `line` is the
  // 0-based line the paste began on, `ends` the pasted text's own.
  pasted(line, ends) {
    this.ends = [...this.ends.slice(0, line), ...ends, ...this.ends.slice(line + ends.length)]
      .slice(0, this.lines.length - 1);
  }

  // 'lf' when every line ends in a lone LF, 'mixed' when some do, else ''
  // (CR LF and a lone CR both end a program's line).
  get lineFeeds() {
    const lone = this.ends.filter((end) => end === '\n').length;
    if (lone === 0) return '';
    return lone === this.ends.length ? 'lf' : 'mixed';
  }

  // Every line ended by CR LF, as the machine reads a program.
  toCrLf() {
    this.ends = this.ends.map(() => USUAL);
    this.usual = USUAL;
  }

  // An edit replaces the arrays and never changes them, so they are shared.
  copy() {
    return Object.assign(new LineEnds(), this);
  }

  // The file's text: the lines with their ends.
  get fileText() {
    let text = this.lines[0];
    for (let i = 1; i < this.lines.length; ++i) text += this.ends[i - 1] + this.lines[i];
    return text;
  }
}
