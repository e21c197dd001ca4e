// On a screen narrower than the window, the window's part is zoomed to fit
// the width by a factor that gives a whole number of device pixels to each of
// its pixels, so the strip stays crisp; only a screen with too few device
// pixels for that gets a fractional factor.
export function fitToWidth(windowElement, form, desk) {
  // The form's own width and the window's borders: the client may already
  // be narrowed by the screen.
  const designed = form.offsetWidth + windowElement.offsetWidth - windowElement.clientWidth;
  const fit = () => {
    const style = getComputedStyle(desk);
    const available = desk.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const ratio = window.devicePixelRatio || 1;
    const whole = Math.floor((available / designed) * ratio);
    let scale = 1;
    if (available < designed) scale = whole >= 1 ? whole / ratio : available / designed;
    windowElement.style.zoom = scale === 1 ? '' : String(scale);
    windowElement.classList.toggle('fitted', scale !== 1);
  };
  fit();
  window.addEventListener('resize', fit);
  return () => Number(windowElement.style.zoom || 1);
}
