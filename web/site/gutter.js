// The editor's line numbers: only those of the lines in view, moved with
// the text as it scrolls, so a program of any length costs the same few
// elements. Marked lines show their level and, on hover, their findings;
// a rule's line can be clicked for a breakpoint, and shows one when set.
// The line of the rule the machine's last step applied is marked, number
// and text, as the window's rule list marks it.
import { text } from './strings.js';

// The table position of the rule on `line`, 0 for none: `ruleLines` holds
// rule k's line at [k - 1], ascending (the first of two on one line wins).
export function ruleOnLine(ruleLines, line) {
  let low = 0;
  let high = ruleLines.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (ruleLines[middle] < line) low = middle + 1;
    else high = middle;
  }
  return ruleLines[low] === line ? low + 1 : 0;
}

// `toggle(line)`: a rule line's number was clicked.
export function startGutter(gutter, source, toggle) {
  let lineCount = 1;
  let marks = new Map();
  let ruleLines = new Uint32Array();
  let breaks = new Set();
  let appliedLine = 0;
  // The applied rule's band over the text, which takes no clicks.
  const band = Object.assign(document.createElement('div'), { className: 'applied-band', hidden: true });
  band.setAttribute('aria-hidden', 'true');
  source.after(band);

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
      const rule = ruleOnLine(ruleLines, line);
      const on = rule > 0 && breaks.has(rule);
      const className = [mark?.level, rule && 'rule', on && 'break', line === appliedLine && 'applied']
        .filter(Boolean).join(' ');
      const title = [rule ? text(on ? 'gutter.clear' : 'gutter.set', rule) : '', mark?.text ?? ''].filter(Boolean).join('\n');
      if (number.textContent !== String(line)) number.textContent = String(line);
      if (number.className !== className) number.className = className;
      if (number.title !== title) number.title = title;
    }
    if (gutter.firstChild) gutter.firstChild.style.marginTop = `${top + (first - 1) * lineHeight - source.scrollTop}px`;
    const bandTop = top + (appliedLine - 1) * lineHeight - source.scrollTop;
    band.hidden = appliedLine < first || appliedLine > last;
    if (!band.hidden) {
      band.style.top = `${source.offsetTop + bandTop}px`;
      band.style.left = `${source.offsetLeft}px`;
      band.style.width = `${source.clientWidth}px`;
      band.style.height = `${lineHeight}px`;
    }
  }

  source.addEventListener('scroll', paint);
  new ResizeObserver(paint).observe(source);
  gutter.addEventListener('click', (event) => {
    const number = event.target.closest('.rule');
    if (number) toggle(Number(number.textContent));
  });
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
    // The rules' lines in the text, as the check's last reading found
    // them: painted with the next show().
    rules(lines) {
      ruleLines = lines;
    },
    // The line of the rule last applied, 0 for none.
    applied(line) {
      if (line === appliedLine) return;
      appliedLine = line;
      paint();
    },
    // The table positions with breakpoints.
    breakpoints(positions) {
      breaks = new Set(positions);
      paint();
    },
  };
}
