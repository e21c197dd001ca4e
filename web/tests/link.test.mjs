// Share links that cannot be read: each ends in the error box saying what is
// wrong with the link, then the page starts as usual with prg1.mt.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { addressWith, bytesAsText, example, openBrokenLink, readBytes, usePage } from './page.mjs';

const session = usePage();
const unreadable = (why) => `This link's program cannot be read: ${why}.`;
const fragment = (name, bytes) => `#program=${encodeURIComponent(name)}:${deflateRawSync(bytes).toString('base64url')}`;

test('a broken link shows what is wrong in the box, then the usual start', async () => {
  const good = fragment('palindrome.mt', readBytes(example('palindrome.mt')));
  assert.ok(good.length > 80);
  // Expands to 5 MB from a few kilobytes.
  const huge = fragment('huge.mt', Buffer.alloc(5 * 1024 * 1024, 'a'));
  const cases = [
    ['not base64', '#program=a.mt:hello world!', unreadable('it holds characters a program link never has')],
    ['random bytes', `#program=a.mt:${Buffer.from('a8f3c19e22d04b7a91e6', 'hex').toString('base64url')}`, unreadable('it is damaged')],
    ['cut by 20', good.slice(0, -20), unreadable('it seems cut short')],
    ['cut by 60', good.slice(0, -60), unreadable('it seems cut short')],
    ['cut to one letter past a group of four', `#program=a.mt:${good.split(':')[1].slice(0, 9)}`, unreadable('it seems cut short')],
    ['no program', '#program=a.mt:', unreadable('it holds no program')],
    ['no colon', '#program=a.mt', unreadable('it has no program after the file name')],
    ['bad % escape', `#program=a%E0%A4.mt:${good.split(':')[1]}`, "This link's file name cannot be read: it holds a bad % escape."],
    ['a folder', `#program=..%2Fsecret.mt:${good.split(':')[1]}`, "This link's file name cannot be used: it holds a folder ('/', '\\' or '..') or a control character."],
    ['only dots', `#program=..:${good.split(':')[1]}`, "This link's file name cannot be used: it holds a folder ('/', '\\' or '..') or a control character."],
    ['too big', huge, unreadable('it expands to more than 4 MB, more than a program can be')],
  ];
  const usual = bytesAsText(readBytes(example('prg1.mt')).toString('latin1')).replace(/\r\n/g, '\n');
  for (const [why, hash, text] of cases) {
    const { page, box, errors } = await openBrokenLink(session, hash);
    assert.equal(box, text, why);
    assert.equal(await page.$eval('.window', (w) => getComputedStyle(w).visibility), 'visible', why);
    assert.equal(await page.$eval('#editorName', (n) => n.value), 'prg1.mt', why);
    assert.equal(await page.$eval('#source', (s) => s.value), usual, why);
    assert.deepEqual(errors, [], why);
    await page.close();
  }
});

test('a link whose file name is long keeps a short name with its extension', async () => {
  const page = await session.open(addressWith(session.url, `${'x'.repeat(300)}.mt`, readBytes(example('palindrome.mt'))));
  assert.equal(await page.$eval('#editorName', (n) => n.value), `${'x'.repeat(117)}.mt`);
  assert.equal(await page.$('#box[open]'), null);
});
