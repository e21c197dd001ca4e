// Where the drawing puts its states unless one was dragged: in columns by
// the fewest rules from state 1, where every run starts, state 0 (halt) in
// a column of its own at the right, and the states no rule reaches last.
export const RADIUS = 22;
const COLUMN = 130;
const ROW = 96;
const MARGIN = 60;
const TOP = 100;  // room for the loops above the first row

export function layoutStates(states, rules) {
  const next = new Map(states.map((state) => [state, []]));
  for (const { from, to } of rules) next.get(from)?.push(to);
  const depth = new Map([[1, 0]]);
  const queue = [1];
  while (queue.length > 0) {
    const state = queue.shift();
    for (const to of next.get(state) ?? []) {
      if (to === 0 || depth.has(to)) continue;
      depth.set(to, depth.get(state) + 1);
      queue.push(to);
    }
  }
  const deepest = Math.max(...depth.values());
  const columns = [];
  for (const state of states) {
    const column = state === 0 ? deepest + 1 : depth.get(state) ?? deepest + 2;
    (columns[column] ??= []).push(state);
  }
  const places = new Map();
  columns.forEach((column, x) => column?.forEach((state, y) => places.set(state, {
    x: MARGIN + x * COLUMN,
    y: TOP + y * ROW + (x % 2) * (ROW / 3),
  })));
  return places;
}
