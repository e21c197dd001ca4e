// The configurations panel's button: the panel's script and style are
// fetched the first time it opens, so the page carries none of them before.
export function offerConfigurations({ module, machine, bench, button, view }) {
  let panel = null;
  button.addEventListener('click', async () => {
    const open = button.getAttribute('aria-expanded') !== 'true';
    button.setAttribute('aria-expanded', String(open));
    view.hidden = !open;
    if (!open) {
      panel?.then((shown) => shown.close());
      return;
    }
    panel ??= import('./configurations.js').then(({ startConfigurations }) => startConfigurations({ module, machine, bench, view }));
    (await panel).open();
  });
  return { opened: () => panel };
}
