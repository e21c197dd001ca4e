// A style sheet of the site added to the page, for a part fetched only
// when it opens; resolves once it applies, or failed to load.
export function loadStyleSheet(href) {
  return new Promise((resolve) => {
    const link = Object.assign(document.createElement('link'), { rel: 'stylesheet', href });
    link.addEventListener('load', resolve);
    link.addEventListener('error', resolve);
    document.head.append(link);
  });
}
