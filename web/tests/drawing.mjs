// Drawing a machine in the page as a student would: by mouse, by keyboard
// alone, or by touch, and the example programs taken apart for it.
import { readFileSync } from 'node:fs';

const ACTIONS = ['L', 'R', 'H'];  // the action list's order; then "write a symbol"

// An example's text without its rules (the count 0, every other line kept)
// and the rules it had, in order.
export function withoutRules(file) {
  const fileText = readFileSync(file, 'latin1');
  const lines = fileText.split('\r\n');
  const count = Number(lines[4]);
  const rules = lines.slice(5, 5 + count).map((line) => {
    const [, from, symbol, action, to] = /^(\d+) (.) (.) (\d+)$/.exec(line);
    return { from: Number(from), symbol, action, to: Number(to) };
  });
  return { fileText, rules, bare: [...lines.slice(0, 4), '0', ...lines.slice(5 + count)].join('\r\n') };
}

// Puts a program's text in the editor and opens the drawing anew, by a
// click or by Enter on the Draw button.
export async function openDrawingOf(page, name, fileText, byKeys = false) {
  await page.evaluate((shownName, latin1) => {
    window.turingPage.editor.show(shownName, Uint8Array.from(latin1, (c) => c.charCodeAt(0)));
  }, name, fileText);
  if (await page.$eval('#drawButton', (button) => button.getAttribute('aria-expanded')) === 'true') await page.click('#drawButton');
  if (byKeys) {
    await page.focus('#drawButton');
    await page.keyboard.press('Enter');
  } else {
    await page.click('#drawButton');
  }
  await page.waitForSelector('#drawing .drawing-svg');
}

export const editorText = (page) => page.evaluate(() => window.turingPage.editor.typed().fileText);

// The middle of an element brought into the middle of the view, once it
// stays there: a focus handed from the text back to the drawing may still
// be scrolling the page.
async function centre(page, selector) {
  let seen = null;
  for (let tries = 0; tries < 50; ++tries) {
    const at = await page.$eval(selector, (element) => new Promise((resolve) => {
      element.scrollIntoView({ block: 'center', inline: 'center' });
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const box = element.getBoundingClientRect();
        const middle = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        resolve({ ...middle, inView: middle.x > 0 && middle.y > 0 && middle.x < innerWidth && middle.y < innerHeight });
      }));
    }));
    if (at.inView && seen?.x === at.x && seen?.y === at.y) return at;
    seen = at;
  }
  throw new Error(`${selector} does not stay in view`);
}
const stateAt = (page, state) => centre(page, `#drawing [data-state="${state}"] circle`);

// The form's fields after its state: the symbol read, the action, the new
// state (already the drag's end), then Add.
async function fillByPointer(page, rule, tap) {
  await page.waitForSelector('#drawing form [name=read]');
  await page.type('#drawing form [name=read]', rule.symbol);
  const moves = ACTIONS.includes(rule.action);
  await page.select('#drawing form [name=action]', moves ? rule.action : 'write');
  if (!moves) await page.type('#drawing form [name=write]', rule.action);
  await page.select('#drawing form [name=to]', String(rule.to));
  const add = await centre(page, '#drawing form button[type=submit]');
  await tap(add);
  await page.waitForFunction(() => document.querySelector('#drawing form') === null);
}

// A drag by mouse from one state onto another (a press, onto itself), which opens the rule's form.
export async function dragToForm(page, fromState, toState) {
  const from = await stateAt(page, fromState);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  if (fromState !== toState) {
    const to = await stateAt(page, toState);
    await page.mouse.move(to.x, to.y, { steps: 8 });
  }
  await page.mouse.up();
}

// A drag by mouse of a state by (dx, dy) pixels, onto empty space, which moves it.
export async function dragBy(page, state, dx, dy) {
  const from = await stateAt(page, state);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 8 });
  await page.mouse.up();
}

// A drag from the rule's state to its new state, then the form.
export async function drawByMouse(page, rule) {
  await dragToForm(page, rule.from, rule.to);
  await fillByPointer(page, rule, (at) => page.mouse.click(at.x, at.y));
}

// A tap on the rule's state opens its form, where the new state is chosen.
export async function drawByTouch(page, rule) {
  const from = await stateAt(page, rule.from);
  await page.touchscreen.tap(from.x, from.y);
  await fillByPointer(page, rule, (at) => page.touchscreen.tap(at.x, at.y));
}

// A drag by touch from one state onto another.
export async function touchDrag(page, from, to) {
  const start = await stateAt(page, from);
  const end = await stateAt(page, to);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let step = 1; step <= 8; ++step) {
    await page.touchscreen.touchMove(start.x + ((end.x - start.x) * step) / 8, start.y + ((end.y - start.y) * step) / 8);
  }
  await page.touchscreen.touchEnd();
}

// A character that takes Shift on a US keyboard, which counts as a key.
const SHIFTED = /[A-Z~!@#$%^&*()_+{}|:"<>?]/;

// By keyboard alone, from the focus on a state of the drawing: the arrow
// keys to the rule's state, Enter, the symbol, Tab to the action and the
// arrows to it, the written symbol, Tab to the new state and the arrows to
// it, Tab to Add and Enter. Returns the keys pressed, Shift counted.
export async function drawByKeys(page, rule) {
  let keys = 0;
  const press = async (key, times = 1) => {
    for (let i = 0; i < times; ++i) await page.keyboard.press(key);
    keys += times;
  };
  const type = async (character) => {
    await page.keyboard.type(character);
    keys += SHIFTED.test(character) ? 2 : 1;
  };
  const states = await page.$$eval('#drawing [data-state]', (all) => all.map((state) => Number(state.dataset.state)));
  const focused = await page.evaluate(() => Number(document.activeElement.dataset.state));
  const offset = states.indexOf(rule.from) - states.indexOf(focused);
  await press(offset > 0 ? 'ArrowRight' : 'ArrowLeft', Math.abs(offset));
  await press('Enter');
  await page.waitForSelector('#drawing form [name=read]');
  await type(rule.symbol);
  await press('Tab');
  const moves = ACTIONS.includes(rule.action);
  await press('ArrowDown', moves ? ACTIONS.indexOf(rule.action) : ACTIONS.length);
  if (!moves) {
    await press('Tab');
    await type(rule.action);
  }
  await press('Tab');
  const target = states.indexOf(rule.to) - states.indexOf(rule.from);
  await press(target > 0 ? 'ArrowDown' : 'ArrowUp', Math.abs(target));
  await press('Tab');
  await press('Enter');
  await page.waitForFunction(() => document.querySelector('#drawing form') === null);
  return keys;
}
