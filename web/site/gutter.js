// The editor's line numbers: only those of the lines in view, moved with
// the text as it scrolls, so a program of any length costs the same few
// elements. Marked lines show their level and, on hover, their findings.
export function startGutter(gutter, source) {
  let lineCount = 1;
  let marks = new Map();

  function paint() {
    const style = getComputedStyle(source);
    const lineHeight = parseFloat(style.lineHeight);
    const top = parseFloat(style.paddingTop);
    const first = Math.max(1, Math.floor((source.scrollTop - top) / lineHeight) + 1);
    const last = Math.min(lineCount, Math.ceil((source.scrollTop + source.clientHeight) / lineHeight) + 1);
    const wanted = Math.max(0, last - first + 1);
    while (gutter.children.length < wanted) gutter.append(document.createElement('div'));
    while (gutter.children.length > wanted) gutter.lastChild.remove();
    for (let i = 0; i < wanted; ++i) {
      const number = gutter.children[i];
      const line = first + i;
      const mark = marks.get(line);
      if (number.textContent !== String(line)) number.textContent = String(line);
      if (number.className !== (mark?.level ?? '')) number.className = mark?.level ?? '';
      if (number.title !== (mark?.text ?? '')) number.title = mark?.text ?? '';
    }
    if (gutter.firstChild) gutter.firstChild.style.marginTop = `${top + (first - 1) * lineHeight - source.scrollTop}px`;
  }

  source.addEventListener('scroll', paint);
  new ResizeObserver(paint).observe(source);
  let painting = false;
  return {
    // `marks`: by line, the worst level ('error' or 'warning') and the
    // findings' text. With `later`, the numbers are painted with the next
    // frame, so a typed key does not lay the text out twice.
    show(count, lineMarks, later = false) {
      lineCount = count;
      marks = lineMarks;
      if (!later) {
        paint();
      } else if (!painting) {
        painting = true;
        requestAnimationFrame(() => {
          painting = false;
          paint();
        });
      }
    },
  };
}
