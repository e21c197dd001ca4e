// Breakpoints: the workbench keeps them; the bar shows the rules' as chips
// and the states' in a field, and Alt+click on the window's rule list sets one.
import { benchText, element } from './bench-controls.js';

// `machine`: the Workbench; `form`: its PageForm; `list`: the window's rule
// list; `marks` and `stateInput`: the bar's chips and states' field.
export function startBreakpoints({ machine, form, list, marks, stateInput }) {
  const listeners = [];
  // The rule list's change count the chips were named from.
  let marksFor = -1;

  function breakpoints() {
    return { rules: machine.ruleBreakpoints(), states: machine.stateBreakpoints() };
  }
  // Each rule breakpoint's chip, named by the rule the machine holds there
  // now: a load may leave a position with no rule, whose breakpoint waits
  // for a program that has one.
  function showMarks() {
    marksFor = form.ruleListChanges();
    // A removed chip's focus goes to the chip now in its place, or to the
    // one before, or to the states' field when none is left.
    const focusedChip = [...marks.querySelectorAll('button')].indexOf(document.activeElement);
    marks.replaceChildren(...breakpoints().rules.map((position) => {
      const line = list.children[position - 1]?.textContent.trim() ?? '';
      // Named by what it shows, so a spoken command finds it; the cross is only drawn.
      const cross = element('span', { textContent: ' ✕' });
      cross.setAttribute('aria-hidden', 'true');
      const remove = element('button', { type: 'button', className: 'bench-mark', title: benchText('remove') },
        `${benchText('rule')} ${position}: ${line || benchText('ruleGone')}`, cross);
      remove.dataset.rule = String(position);
      remove.classList.toggle('bench-mark-unheld', line === '');
      remove.addEventListener('click', () => toggleBreakpoint({ rule: position }));
      return element('li', {}, remove);
    }));
    if (focusedChip >= 0) {
      const chips = marks.querySelectorAll('button');
      (chips[Math.min(focusedChip, chips.length - 1)] ?? stateInput).focus();
    }
  }
  function tellBreakpoints() {
    showMarks();
    const now = breakpoints();
    if (document.activeElement !== stateInput) stateInput.value = now.states.join(' ');
    for (const listener of listeners) listener(now);
  }
  function toggleBreakpoint(point) {
    const { rules, states } = breakpoints();
    if (point.rule !== undefined) machine.setRuleBreakpoint(point.rule, !rules.includes(point.rule));
    else if (point.state !== undefined) machine.setStateBreakpoint(point.state, !states.includes(point.state));
    tellBreakpoints();
  }
  stateInput.addEventListener('change', () => {
    const wanted = new Set(stateInput.value.split(/[\s,;]+/).filter((word) => /^-?\d+$/.test(word)).map(Number));
    const { states } = breakpoints();
    for (const state of states) if (!wanted.has(state)) machine.setStateBreakpoint(state, false);
    for (const state of wanted) machine.setStateBreakpoint(state, true);
    tellBreakpoints();
  });
  // Alt+click on a rule in the window's list sets a breakpoint; a plain
  // click keeps selecting the line, as designed.
  list.addEventListener('mousedown', (event) => {
    if (!event.altKey) return;
    const index = [...list.children].indexOf(event.target.closest('.line'));
    event.preventDefault();
    event.stopImmediatePropagation();
    if (index >= 0) toggleBreakpoint({ rule: index + 1 });
  }, { capture: true });

  return {
    breakpoints,
    toggleBreakpoint,
    onBreakpoints: (listener) => listeners.push(listener),
    // The chips renamed when the rule list changed since they were named.
    refresh() {
      if (form.ruleListChanges() !== marksFor) showMarks();
    },
  };
}
