// What the gutter and the findings list show of the text last checked: the
// findings on their lines, the line of the rule the machine applied last,
// and breakpoints set on rules' lines (a click in the gutter or F9).
import { startFindingsList } from './findings-list.js';
import { ruleOnLine, startGutter } from './gutter.js';
import { text as pageText } from './strings.js';

// `lineCount()`: the text's lines; `isLoaded()`: whether the text is the one
// the machine holds, whose rule N is rule N of the text last checked.
export function startEditorMarks({ source, findingsList, summary, lineCount, isLoaded }) {
  // What a breakpoint set from the editor did, said politely.
  const breakSaid = Object.assign(document.createElement('p'), { className: 'visually-hidden' });
  breakSaid.setAttribute('aria-live', 'polite');
  summary.after(breakSaid);
  const findingsShown = startFindingsList({ findingsList, summary, source });
  const gutter = startGutter(document.getElementById('gutter'), source, (line) => toggleLine(line));
  let marks = new Map();
  // Rule k's line at [k - 1], as the loader reads the text last checked.
  let ruleLines = new Uint32Array();
  // The rule the machine applied last.
  let appliedRule = 0;
  let bench = null;

  function showFindings(findings) {
    marks = new Map();
    for (const finding of findings) {
      if (finding.line < 1) continue;
      const mark = marks.get(finding.line);
      const level = finding.error || mark?.level === 'error' ? 'error' : 'warning';
      marks.set(finding.line, { level, text: mark ? `${mark.text}\n${finding.text}` : finding.text });
    }
    gutter.show(lineCount(), marks);
    findingsShown.show(findings);
  }

  // The applied rule's line, while the text is the one the machine holds.
  function showApplied() {
    gutter.applied(appliedRule > 0 && isLoaded() ? ruleLines[appliedRule - 1] ?? 0 : 0);
  }

  function toggleLine(line) {
    const rule = ruleOnLine(ruleLines, line);
    if (!rule || !bench) {
      breakSaid.textContent = pageText('gutter.none', line);
      return;
    }
    bench.toggleBreakpoint({ rule });
    const on = bench.breakpoints().rules.includes(rule);
    breakSaid.textContent = pageText(on ? 'gutter.on' : 'gutter.off', rule, line)
      + (isLoaded() ? '' : pageText('gutter.unloaded'));
  }

  return {
    toggleLine,
    showApplied,
    busy: findingsShown.busy,
    failed: findingsShown.failed,
    // The findings of the lines as typed, before the check has them.
    later: () => gutter.show(lineCount(), marks, true),
    // The check's answer: its findings and rules' lines.
    checked({ findings, ruleLines: lines }) {
      ruleLines = lines;
      gutter.rules(ruleLines);
      showFindings(findings);
      showApplied();
    },
    // The workbench whose rule breakpoints the line numbers set and show.
    useBreakpoints(workbench) {
      bench = workbench;
      bench.onBreakpoints(({ rules }) => gutter.breakpoints(rules));
      bench.onChange((change) => {
        appliedRule = change.appliedRule;
        showApplied();
      });
      gutter.breakpoints(bench.breakpoints().rules);
    },
  };
}
