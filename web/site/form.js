// The window's form: its components at their designed places, in creation
// order (which is also the painting order of the ones that are no windows),
// and its keyboard. The layout is the window's own table, from the module's
// layout(); places inside Panel1 count from the panel's client area.

// The windowed controls in tab order, from the layout, which is also their
// order in the page; the panel takes the focus only from the arrow keys.
let tabOrder = [];

function place(element, left, top, width, height) {
  element.style.left = `${left}px`;
  element.style.top = `${top}px`;
  if (width) element.style.width = `${width}px`;
  if (height) element.style.height = `${height}px`;
}

// A picture whose bottom-left pixel's colour is left out, stretched to the control.
async function transparentPicture(canvas, src) {
  const picture = new Image();
  picture.src = src;
  await picture.decode();
  const full = new OffscreenCanvas(picture.width, picture.height);
  const g = full.getContext('2d');
  g.drawImage(picture, 0, 0);
  const pixels = g.getImageData(0, 0, picture.width, picture.height);
  const d = pixels.data;
  const k = (picture.height - 1) * picture.width * 4;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] === d[k] && d[i + 1] === d[k + 1] && d[i + 2] === d[k + 2] && d[i + 3] === d[k + 3]) d[i + 3] = 0;
  }
  g.putImageData(pixels, 0, 0);
  canvas.getContext('2d').drawImage(full, 0, 0, canvas.width, canvas.height);
}

export function buildForm(root, layout) {
  const controls = {};
  const panelClient = document.createElement('div');
  for (const { kind, name, parent, left, top, width, height, content, hidden } of layout.controls) {
    let element;
    switch (kind) {
      case 'label':
        element = document.createElement('span');
        element.className = 'label';
        element.textContent = content;
        break;
      case 'bevel':
        element = document.createElement('div');
        element.className = `bevel ${content}`;
        break;
      case 'image':
        element = document.createElement('div');
        element.className = 'image';
        element.append(Object.assign(document.createElement('img'), { src: content, alt: '' }));
        break;
      case 'logo':
        element = Object.assign(document.createElement('canvas'), { width, height, className: 'image' });
        transparentPicture(element, content);
        break;
      case 'panel':
        element = document.createElement('div');
        element.className = 'panel';
        element.tabIndex = -1;
        panelClient.className = 'panel-client';
        element.append(panelClient);
        break;
      case 'shape':
        element = document.createElement('div');
        element.className = 'shape';
        break;
      case 'strip':
        element = Object.assign(document.createElement('canvas'), { width, height, className: 'strip' });
        break;
      case 'button':
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'button';
        element.textContent = content;
        break;
      case 'list':
        element = document.createElement('div');
        element.className = 'list';
        element.setAttribute('role', 'listbox');
        break;
      default:
        throw new Error(`unknown component kind ${kind}`);
    }
    element.id = name;
    if (hidden) element.hidden = true;
    place(element, left, top, width, height);
    (parent ? panelClient : root).append(element);
    controls[name] = element;
  }
  tabOrder = layout.tabOrder;
  // Tab goes through them in page order, into the page beyond the window.
  for (const name of tabOrder) if (name !== 'Panel1') controls[name].tabIndex = 0;
  return controls;
}

// The rule list: lines in the order added, one selected at a time, the arrow
// keys moving the selection.
export function setListLines(list, lines) {
  list.removeAttribute('aria-activedescendant');
  list.replaceChildren(...lines.map((text) => {
    const line = document.createElement('div');
    line.className = 'line';
    line.setAttribute('role', 'option');
    line.setAttribute('aria-selected', 'false');
    line.textContent = text;
    return line;
  }));
}

function selectLine(list, index) {
  const lines = [...list.children];
  if (lines.length === 0) return;
  const chosen = Math.max(0, Math.min(lines.length - 1, index));
  lines.forEach((line, i) => {
    line.classList.toggle('selected', i === chosen);
    line.setAttribute('aria-selected', String(i === chosen));
  });
  lines[chosen].id = `${list.id}-selected`;
  for (const line of lines) if (line !== lines[chosen]) line.removeAttribute('id');
  list.setAttribute('aria-activedescendant', lines[chosen].id);
  lines[chosen].scrollIntoView({ block: 'nearest' });
}

function selectedLine(list) {
  return [...list.children].findIndex((line) => line.classList.contains('selected'));
}

// Tab and Shift+Tab are the browser's, in page order; the arrow keys on a
// button or the panel cycle through the window's controls, the panel
// included; Enter presses the focused button or else the default one; Space
// presses the focused button (the browser's own); Esc does nothing. The default frame follows the focus.
export function wireKeyboard(controls, defaultButton) {
  const order = tabOrder.map((name) => controls[name]);
  const canFocus = (control) => !control.hidden;
  const isButton = (control) => control.tagName === 'BUTTON';

  const move = (from, forward) => {
    const start = order.indexOf(from);
    for (let step = 1; step <= order.length; ++step) {
      const candidate = order[(((start + (forward ? step : -step)) % order.length) + order.length) % order.length];
      if (canFocus(candidate)) {
        candidate.focus();
        return;
      }
    }
  };

  const followFocus = () => {
    const focused = document.activeElement;
    const framed = order.includes(focused) && isButton(focused) ? focused : defaultButton;
    for (const control of order) if (isButton(control)) control.classList.toggle('default', control === framed);
  };

  for (const control of order) {
    control.addEventListener('focus', followFocus);
    control.addEventListener('blur', () => setTimeout(followFocus));
    control.addEventListener('keydown', (event) => {
      switch (event.key) {
        case 'ArrowLeft': case 'ArrowUp': case 'ArrowRight': case 'ArrowDown': {
          event.preventDefault();
          const forward = event.key === 'ArrowRight' || event.key === 'ArrowDown';
          if (control.classList.contains('list')) {
            if (event.key === 'ArrowUp' || event.key === 'ArrowDown') selectLine(control, selectedLine(control) + (forward ? 1 : -1));
          } else {
            move(control, forward);
          }
          break;
        }
        case 'Enter':
          event.preventDefault();
          if (!event.shiftKey && !event.ctrlKey && !event.altKey) (isButton(control) ? control : defaultButton).click();
          break;
        case 'Escape':
          event.preventDefault();
          break;
        default:
          break;
      }
    });
  }
  controls.ListBox1.addEventListener('mousedown', (event) => {
    const index = [...controls.ListBox1.children].indexOf(event.target);
    if (index >= 0) selectLine(controls.ListBox1, index);
  });
  followFocus();
}
