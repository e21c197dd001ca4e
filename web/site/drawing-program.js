// The program's text as the drawing reads and edits it: the number of
// states (line 4), the rule count (line 5) and the rule lines after it, one
// rule a line. Each edit is one range of lines and the lines that replace
// it, so the editor makes it as one edit and every other line stays as it is.
const STATES_LINE = 4;
const COUNT_LINE = 5;

// Decimal (12, -3) or hexadecimal ($1F, x1f, 0x1F), as the loader reads them.
const NUMBER = String.raw`(?:-?\d+|\$[\da-f]+|0?x[\da-f]+)`;
const RULE = new RegExp(String.raw`^[ \t]*(${NUMBER}) (.) (.) (${NUMBER})[ \t]*$`, 'i');
const LEADING_NUMBER = new RegExp(String.raw`^([ \t]*)(${NUMBER})`, 'i');

function numberOf(written) {
  const hex = /^(?:\$|0?x)([\da-f]+)$/i.exec(written);
  return hex ? parseInt(hex[1], 16) : parseInt(written, 10);
}

const leadingNumber = (line) => {
  const found = LEADING_NUMBER.exec(line ?? '');
  return found ? numberOf(found[2]) : null;
};

// The line with its leading number replaced, the rest of it kept.
const withNumber = (line, number) => line.replace(LEADING_NUMBER, (whole, space) => `${space}${number}`);

export const ruleLine = ({ from, symbol, action, to }) => `${from} ${symbol} ${action} ${to}`;

// `lines`: the text's lines. `problem` is 'short' (no rule count line) or
// 'count' (line 5 is no number), and then nothing can be drawn; `unread`
// lists the rule lines the drawing cannot read as one rule.
export function readProgram(lines) {
  const states = leadingNumber(lines[STATES_LINE - 1]);
  const written = leadingNumber(lines[COUNT_LINE - 1]);
  if (lines.length < COUNT_LINE) return { problem: 'short', rules: [], unread: [], states: 0 };
  if (written === null || written < 0) return { problem: 'count', rules: [], unread: [], states: 0 };
  // A count past the file's end counts only the lines there are.
  const count = Math.min(written, lines.length - COUNT_LINE);
  const rules = [];
  const unread = [];
  for (let at = COUNT_LINE; at < COUNT_LINE + count; ++at) {
    const found = RULE.exec(lines[at]);
    if (!found) {
      unread.push(at + 1);
      continue;
    }
    rules.push({ line: at + 1, from: numberOf(found[1]), symbol: found[2], action: found[3], to: numberOf(found[4]) });
  }
  return { problem: null, rules, unread, count, states: states ?? 0 };
}

// The states to draw: 1, where every run starts, those that line 4 counts
// and any a rule uses, in their order, and 0, the halt, last.
export function statesOf(program) {
  const states = new Set([1]);
  for (let state = 2; state <= program.states; ++state) states.add(state);
  for (const { from, to } of program.rules) states.add(from).add(to);
  states.delete(0);
  return [...[...states].sort((a, b) => a - b), 0];
}

// Line 4 raised to count the states a rule uses, where it counts fewer.
function statesLineFor(lines, program, rule) {
  const most = Math.max(rule.from, rule.to);
  return most > program.states ? withNumber(lines[STATES_LINE - 1], most) : null;
}

// { first, last, lines }: lines first to last (from 1) become `lines`.
export function addRule(lines, program, rule) {
  const last = COUNT_LINE + program.count;
  const replaced = [withNumber(lines[COUNT_LINE - 1], program.count + 1), ...lines.slice(COUNT_LINE, last), ruleLine(rule)];
  const states = statesLineFor(lines, program, rule);
  if (states === null) return { first: COUNT_LINE, last, lines: replaced };
  return { first: STATES_LINE, last, lines: [states, ...replaced] };
}

export function changeRule(lines, program, old, rule) {
  const states = statesLineFor(lines, program, rule);
  if (states === null) return { first: old.line, last: old.line, lines: [ruleLine(rule)] };
  return { first: STATES_LINE, last: old.line, lines: [states, ...lines.slice(STATES_LINE, old.line - 1), ruleLine(rule)] };
}

export function deleteRule(lines, program, old) {
  return {
    first: COUNT_LINE,
    last: old.line,
    lines: [withNumber(lines[COUNT_LINE - 1], program.count - 1), ...lines.slice(COUNT_LINE, old.line - 1)],
  };
}

// A state more, counted on line 4: the next number after the highest drawn.
export function addState(lines, program) {
  const next = Math.max(...statesOf(program)) + 1;
  const line = lines[STATES_LINE - 1];
  return { first: STATES_LINE, last: STATES_LINE, lines: [leadingNumber(line) === null ? String(next) : withNumber(line, next)] };
}

// The earlier rule that reads the same symbol in the same state, which the
// machine applies instead: it tries the rules from the top down.
export const earlierRule = (program, rule) => program.rules.find((other) => other.line < rule.line
  && other.from === rule.from && other.symbol === rule.symbol) ?? null;
