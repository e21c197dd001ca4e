// The window's form: its components at their designed places, in creation
// order (which is also the painting order of the ones that are no windows),
// and its keyboard. Places inside Panel1 count from the panel's client area.

const RIGHTS_NOTICE = '© Проект «Машина Тьюринга», свободная программа';

// kind, name, parent, left, top, width, height, caption/content, options
const LAYOUT = [
  ['label', 'Label7', null, 16, 152, 0, 13, 'Множество состояний:'],
  ['label', 'Label11', null, 16, 264, 0, 13, 'Итоговое количество состояний:'],
  ['label', 'Label12', null, 192, 264, 0, 13, 'Label12'],
  ['bevel', 'Bevel1', null, 352, 112, 177, 50, 'raised'],
  ['bevel', 'Bevel2', null, 208, 176, 50, 65, 'raised'],
  ['bevel', 'Bevel3', null, 328, 176, 209, 49, 'lowered'],
  ['label', 'Label13', null, 336, 184, 0, 13, 'Вызов:'],
  ['label', 'Label14', null, 384, 184, 0, 13, 'Label14'],
  ['bevel', 'Bevel4', null, 352, 16, 177, 50, 'raised'],
  ['bevel', 'Bevel5', null, 120, 16, 169, 50, 'raised'],
  ['bevel', 'Bevel6', null, 16, 16, 89, 50, 'raised'],
  ['image', 'Image3', null, 272, 232, 265, 49, 'pictures/swoosh.png'],
  ['logo', 'Image4', null, 288, 248, 241, 25, 'pictures/logo.png'],
  ['label', 'Label15', null, 336, 200, 0, 13, 'Алфавит: пользовательский.'],
  ['label', 'Label16', null, 232, 280, 0, 13, RIGHTS_NOTICE],
  ['panel', 'Panel1', null, 8, 32, 529, 113],
  ['shape', 'Shape1', 'Panel1', 19, 16, 25, 33],
  ['image', 'Image2', 'Panel1', 10, 43, 42, 42, 'pictures/arrow.jpg'],
  ['strip', 'Image1', 'Panel1', -8, 16, 529, 25],
  ['label', 'Label1', 'Panel1', 56, 48, 0, 13, 'Состояние:'],
  ['label', 'Label2', 'Panel1', 56, 64, 0, 13, 'В позиции:'],
  ['label', 'Label3', 'Panel1', 120, 48, 0, 13, '...'],
  ['label', 'Label4', 'Panel1', 184, 64, 0, 13, '...'],
  ['label', 'Label5', 'Panel1', 152, 0, 0, 13, 'Инициализированная длина ленты:'],
  ['label', 'Label6', 'Panel1', 344, 0, 0, 13, 'Label6'],
  ['label', 'Label8', 'Panel1', 120, 80, 0, 13, 'програмная:'],
  ['label', 'Label9', 'Panel1', 120, 64, 0, 13, 'системная:'],
  ['label', 'Label10', 'Panel1', 192, 80, 0, 13, '...'],
  ['button', 'Button2', null, 240, 182, 81, 17, 'Загрузить'],
  ['button', 'Button3', null, 360, 152, 75, 17, 'MOVE Left'],
  ['button', 'Button4', null, 448, 152, 75, 17, 'MOVE Rigth'],
  ['button', 'Button5', null, 24, 232, 75, 25, 'Start process', 'hidden'],
  ['button', 'Button6', null, 24, 8, 75, 17, 'Run'],
  ['list', 'ListBox1', null, 16, 168, 217, 97],
  ['button', 'Button1', null, 240, 208, 81, 17, 'Очистить'],
  ['button', 'Button7', null, 128, 8, 75, 17, 'Pause'],
  ['button', 'Button8', null, 360, 8, 75, 17, 'Halt'],
  ['button', 'Button9', null, 208, 8, 75, 17, 'Next'],
  ['button', 'Button10', null, 448, 8, 75, 17, 'Exit'],
];

// The windowed controls in tab order; the panel takes the focus only from the arrow keys.
const WINDOWED = ['Panel1', 'Button2', 'Button3', 'Button4', 'Button5', 'Button6',
  'ListBox1', 'Button1', 'Button7', 'Button8', 'Button9', 'Button10'];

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

export function buildForm(root) {
  const controls = {};
  const panelClient = document.createElement('div');
  for (const [kind, name, parentName, left, top, width, height, content, option] of LAYOUT) {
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
        if (option === 'hidden') element.hidden = true;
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
    place(element, left, top, width, height);
    (parentName ? panelClient : root).append(element);
    controls[name] = element;
  }
  WINDOWED.forEach((name, order) => { if (name !== 'Panel1') controls[name].tabIndex = order; });
  return controls;
}

// The rule list: lines in the order added, one selected at a time, the arrow
// keys moving the selection.
export function setListLines(list, lines) {
  list.replaceChildren(...lines.map((text) => {
    const line = document.createElement('div');
    line.className = 'line';
    line.setAttribute('role', 'option');
    line.textContent = text;
    return line;
  }));
}

function selectLine(list, index) {
  const lines = [...list.children];
  if (lines.length === 0) return;
  const chosen = Math.max(0, Math.min(lines.length - 1, index));
  lines.forEach((line, i) => line.classList.toggle('selected', i === chosen));
  lines[chosen].scrollIntoView({ block: 'nearest' });
}

function selectedLine(list) {
  return [...list.children].findIndex((line) => line.classList.contains('selected'));
}

// Tab and Shift+Tab cycle through the tab stops; the arrow keys on a button or
// the panel move like Tab, the panel included; Enter presses the focused
// button or else the default one; Space presses the focused button (the
// browser's own); Esc does nothing. The default frame follows the focus.
export function wireKeyboard(controls, defaultButton) {
  const order = WINDOWED.map((name) => controls[name]);
  const canFocus = (control) => !control.hidden;
  const isTabStop = (control) => control.tabIndex >= 0;
  const isButton = (control) => control.tagName === 'BUTTON';

  const move = (from, forward, tabStopsOnly) => {
    const start = order.indexOf(from);
    for (let step = 1; step <= order.length; ++step) {
      const candidate = order[(((start + (forward ? step : -step)) % order.length) + order.length) % order.length];
      if (canFocus(candidate) && (!tabStopsOnly || isTabStop(candidate))) {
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
        case 'Tab':
          event.preventDefault();
          if (!event.ctrlKey && !event.altKey) move(control, !event.shiftKey, true);
          break;
        case 'ArrowLeft': case 'ArrowUp': case 'ArrowRight': case 'ArrowDown': {
          event.preventDefault();
          const forward = event.key === 'ArrowRight' || event.key === 'ArrowDown';
          if (control.classList.contains('list')) {
            if (event.key === 'ArrowUp' || event.key === 'ArrowDown') selectLine(control, selectedLine(control) + (forward ? 1 : -1));
          } else {
            move(control, forward, false);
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
