// What the page's measurements share: a big program and a summary of times.

// A program of `count` rules: states reading a, b and the blank, each
// moving left to the next; the last halts, or with `loop` starts over.
export function bigProgram(count, loop) {
  const states = Math.ceil(count / 3);
  const rules = Array.from({ length: count }, (_, i) => {
    const state = Math.floor(i / 3) + 1;
    const last = state === states;
    return `${state} ${'ab^'[i % 3]} ${last && !loop ? 'H' : 'L'} ${last ? (loop ? 1 : 0) : state + 1}`;
  });
  return [`${count} rules`, 'abab', 'states and rules', String(states), String(count), ...rules].join('\r\n');
}

// Times that never came (Infinity) are counted apart.
export function summary(values) {
  const sorted = values.filter(Number.isFinite).sort((a, b) => a - b);
  const never = values.length - sorted.length;
  if (sorted.length === 0) return `never, ${never} of ${values.length}`;
  const at = (fraction) => sorted[Math.floor((sorted.length - 1) * fraction)].toFixed(1);
  return `median ${at(0.5)} ms, quartiles ${at(0.25)}-${at(0.75)} ms, range ${at(0)}-${at(1)} ms (${sorted.length}` +
    `${never ? `; never in ${never} more` : ''})`;
}
