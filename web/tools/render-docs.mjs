// Renders the guides the page links to as plain HTML pages beside it, so the
// links work offline and on any server. Links between the rendered guides
// point at their HTML; headings get the anchors a repository's viewer gives
// them; pictures, which the site does not carry, leave their description.
//   node tools/render-docs.mjs OUT-FOLDER GUIDE.md ...
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import MarkdownIt from 'markdown-it';

const [out, ...guides] = process.argv.slice(2);
const rendered = new Set(guides.map((guide) => basename(guide)));

// "What Load and Halt do" as #what-load-and-halt-do.
const anchorOf = (heading) => heading.toLowerCase().trim()
  .replace(/[^\p{L}\p{N}\s_-]/gu, '').replace(/\s/g, '-');

const STYLE = `body { max-width: 50em; margin: 1em auto; padding: 0 1em; font: 15px/1.5 sans-serif; color: #1c1f24; }
pre { overflow: auto; background: #f3f3f3; padding: 6px 8px; }
code { font-family: ui-monospace, monospace; font-size: 13px; }
table { border-collapse: collapse; } th, td { border: 1px solid #ccc; padding: 2px 6px; text-align: left; vertical-align: top; }
.picture { font-style: italic; color: #555; }
@media (prefers-color-scheme: dark) {
  body { background: #1c1f24; color: #e4e6ea; } a { color: #8ab4f8; }
  pre { background: #22252b; } th, td { border-color: #3b4048; } .picture { color: #b4b9c2; }
}`;

const markdown = new MarkdownIt({ html: false, linkify: false });

markdown.renderer.rules.heading_open = (tokens, index, options, env, self) => {
  const anchor = anchorOf(tokens[index + 1].content);
  const seen = env.anchors.get(anchor) ?? 0;
  env.anchors.set(anchor, seen + 1);
  tokens[index].attrSet('id', seen === 0 ? anchor : `${anchor}-${seen}`);
  return self.renderToken(tokens, index, options);
};

markdown.renderer.rules.image = (tokens, index) => {
  const description = markdown.utils.escapeHtml(tokens[index].content);
  return `<span class="picture">[${description}]</span>`;
};

// A link to another rendered guide opens its page; one to a guide the site
// does not carry becomes its text.
const linkOpen = markdown.renderer.rules.link_open
  ?? ((tokens, index, options, env, self) => self.renderToken(tokens, index, options));
markdown.renderer.rules.link_open = (tokens, index, options, env, self) => {
  const href = tokens[index].attrGet('href');
  const guide = /^([\w.-]+)\.md(#.*)?$/.exec(href);
  if (guide && rendered.has(`${guide[1]}.md`)) tokens[index].attrSet('href', `${guide[1]}.html${guide[2] ?? ''}`);
  else if (guide || /^\.\.?\//.test(href) || /\.(png|svg|dot|suite|mt)$/.test(href)) {
    tokens[index].meta = { dropped: true };
    return '';
  }
  return linkOpen(tokens, index, options, env, self);
};
const linkClose = (tokens, index, options, env, self) => {
  let open = index;
  while (open > 0 && tokens[open].type !== 'link_open') --open;
  return tokens[open].meta?.dropped ? '' : self.renderToken(tokens, index, options);
};
markdown.renderer.rules.link_close = linkClose;

mkdirSync(out, { recursive: true });
for (const guide of guides) {
  const source = readFileSync(guide, 'utf8');
  const title = /^# (.*)$/m.exec(source)?.[1] ?? basename(guide, '.md');
  const body = markdown.render(source, { anchors: new Map() });
  const page = `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${markdown.utils.escapeHtml(title)}</title>
<style>
${STYLE}
</style>
</head>
<body>
<p><a href="../index.html">← The simulator</a></p>
${body}</body>
</html>
`;
  writeFileSync(join(out, `${basename(guide, '.md')}.html`), page);
}
