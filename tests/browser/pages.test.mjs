// End-to-end check of the detail, edit and search pages: builds a small
// collection with awkward file names, lets the view write the pages (driven
// by tests/page_driver, which stands in for the window), opens them in
// Chromium, clicks through them and hands every command back to the view.
//
//   node pages.test.mjs [path/to/page_driver] [path/to/node_modules]

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import {
  VIDEO_BYTES, cleanUp, joinBytes, makePoster, nameBytes, nameText, openBrowser, readInfoFile,
  show, shownName, sparseFile, writeFolderList, writeInfoFile,
} from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const driverProgram = path.resolve(process.argv[2] ?? path.join(here, '../../build/tests/page_driver'));
const nodeModules = path.resolve(process.argv[3] ?? path.join(here, 'node_modules'));

const folderName = 'Movies 电影';
const videos = [
  { name: 'Say "Cheese".mkv', extraPoster: true,
    info: { Title: '说"奶酪"<b>&\'', Rating: '8分', Overview: '第一行 <i>\n第二行 & 100%' } },
  { name: "Don't Look Up.mp4" },
  { name: 'Line\nBreak.mkv' },
  { name: 'Channel #9.avi' },
  { name: 'Channel #9 Returns.mkv' },
  { name: '100% Wolf.mkv' },
  { name: ['Caf', 0xe9, ' Noir.mkv'] },
];
const video = (name) => videos.find((v) => show(v.name) === show(name));

// The view behind the pages, in a process of its own.
class Driver {
  constructor(work) {
    this.child = spawn(driverProgram, [work], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = readline.createInterface({ input: this.child.stdout })[Symbol.asyncIterator]();
  }

  // The lines up to and including the first one starting with `word`.
  async readUntil(word) {
    const lines = [];
    for (;;) {
      const { value, done } = await this.lines.next();
      if (done) throw new Error('the page driver ended');
      const space = value.indexOf(' ');
      lines.push([value.slice(0, space), value.slice(space + 1)]);
      if (lines.at(-1)[0] === word) return lines;
    }
  }

  async send(number, text) {
    const hex = Array.from({ length: text.length },
                           (_, i) => text.charCodeAt(i).toString(16).padStart(4, '0')).join('');
    this.child.stdin.write(`${number} ${hex}\n`);
    const lines = await this.readUntil('done');
    const all = (word) => lines.filter(([w]) => w === word).map(([, rest]) => rest);
    return {
      result: all('done')[0] === '1',
      pages: all('navigate'),
      opened: all('open').map((hex) => Buffer.from(hex, 'hex')),
      shown: all('show').map((hex) => Buffer.from(hex, 'hex')),
      statuses: all('status'),
    };
  }

  close() {
    this.child.stdin.end();
  }
}

let temp;
let wallPage;
let driver;
let browser;
let page;

// Hands the page's one command to the view and shows the page it wrote;
// the command's text must be one of `texts`. Returns the text.
async function follow(number, ...texts) {
  const calls = await browser.takeCalls();
  assert.equal(calls.length, 1, `calls: ${show(calls)}`);
  assert.equal(calls[0][0], number);
  assert.ok(texts.includes(calls[0][1]), `${show(calls[0][1])} is none of ${show(texts)}`);
  await go(await driver.send(...calls[0]));
  return calls[0][1];
}

async function go(answer) {
  assert.ok(answer.result, 'the view refused the command');
  assert.equal(answer.pages.length, 1, `pages shown: ${answer.pages}`);
  await page.goto(pathToFileURL(answer.pages[0]).href, { waitUntil: 'load' });
  return answer;
}

// Clicks the movie's tile on the wall and follows it to the detail page.
async function openDetail(v) {
  await page.goto(wallPage, { waitUntil: 'load' });
  const tiles = page.locator('.d');
  for (let i = 0; i < await tiles.count(); ++i) {
    await tiles.nth(i).locator('a').first().click();
    const calls = await browser.takeCalls();
    if (calls[0]?.[1] !== v.path) continue;
    await go(await driver.send(...calls[0]));
    return;
  }
  assert.fail(`no tile sends ${show(v.path)}`);
}

before(async () => {
  temp = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'reelboard-Pages-')));
  const work = path.join(temp, 'Work');
  const folder = path.join(temp, folderName);
  fs.mkdirSync(work);
  fs.mkdirSync(folder);
  for (const [index, v] of videos.entries()) {
    v.file = joinBytes(folder, '/', nameBytes(v.name));
    v.path = `${folder}/${nameText(v.name)}`.toLowerCase();
    sparseFile(v.file, VIDEO_BYTES);
    const sidecar = (suffix) => joinBytes(folder, '/', nameBytes(v.name, true), suffix);
    makePoster(temp, sidecar('.jpg'), index);
    if (v.extraPoster) makePoster(temp, sidecar('.1.jpg'), index + 10);
    if (v.info) writeInfoFile(sidecar('.xml'), v.info);
    v.infoFile = sidecar('.xml');
  }
  writeFolderList(path.join(work, 'dirs.txt'), [folder]);

  driver = new Driver(work);
  const [[, start]] = await driver.readUntil('ready');
  assert.equal(start, path.join(work, 'menu.html'));
  wallPage = pathToFileURL(start).href;
  browser = await openBrowser(nodeModules, path.join(temp, 'profile'));
  page = browser.page;
});

after(async () => {
  driver?.close();
  await browser?.context.close();
  cleanUp(temp);
});

test('each detail page hands its movie to play, folder, edit and retry', async () => {
  for (const v of videos) {
    await openDetail(v);
    const what = show(v.path);
    assert.equal(await page.textContent('#file-name'), shownName(v.name), what);
    assert.ok(await page.$eval('#posters img', (img) => img.complete && img.naturalWidth > 0),
              `the poster of ${what} did not load`);
    for (const selector of ['#play', '#where button', '#edit-button', '#overview a'])
      await page.click(selector);
    const calls = await browser.takeCalls();
    assert.deepEqual(calls.map(([n, t]) => [n, show(t)]),
                     [2, 6, 4, 7].map((n) => [n, what]), `commands of ${what}`);
    const played = await driver.send(...calls[0]);
    const shown = await driver.send(...calls[1]);
    const edited = await driver.send(...calls[2]);
    const retried = await driver.send(...calls[3]);
    assert.equal(played.opened[0]?.toString('hex'), v.file.toString('hex'), `played ${what}`);
    assert.equal(shown.shown[0]?.toString('hex'), v.file.toString('hex'), `shown ${what}`);
    assert.equal(edited.pages.length, 1, `edit page of ${what}`);
    assert.ok(retried.result && retried.pages.length === 0, `retry of ${what}`);
  }
});

test('a detail page shows the fields, every poster and the similar titles', async () => {
  const cheese = video('Say "Cheese".mkv');
  await openDetail(cheese);
  assert.equal(await page.textContent('#title'), cheese.info.Title);
  assert.ok((await page.innerText('#overview')).startsWith('第一行 <i>\n第二行 & 100%'));
  assert.equal(await page.locator('#posters img').count(), 2);
  assert.equal(await page.locator('.d').count(), 0);
  assert.ok(!await page.isVisible('#similar-head'));
  await page.screenshot({ path: path.join(temp, 'detail.png'), fullPage: true });

  await openDetail(video('Channel #9.avi'));
  assert.equal(await page.locator('.d').count(), 2);
  assert.ok(await page.isVisible('#similar-head'));
  const channels = [video('Channel #9.avi'), video('Channel #9 Returns.mkv')];
  await page.locator('.d a').first().click();
  const followed = await follow(1, ...channels.map((v) => v.path));
  assert.equal(await page.textContent('#file-name'),
               channels.find((v) => v.path === followed).name);
});

test('the edit page saves what was typed, grave accents and an empty last field included', async () => {
  for (const v of [video('Say "Cheese".mkv'), video(['Caf', 0xe9, ' Noir.mkv'])]) {
    await openDetail(v);
    await page.click('#edit-button');
    await follow(4, v.path);
    assert.equal(await page.inputValue('input[name=Title]'), v.info?.Title ?? '');
    assert.equal(await page.inputValue('textarea[name=Overview]'), v.info?.Overview ?? '');
    await page.screenshot({ path: path.join(temp, 'edit.png'), fullPage: true });

    await page.click('#edit-buttons button[name=cancel]');
    assert.deepEqual((await browser.takeCalls()).map(([n, t]) => [n, show(t)]), [[1, show(v.path)]]);

    const title = 'New `title` "q"';
    await page.fill('input[name=Title]', title);
    await page.fill('textarea[name=Overview]', 'one\ntwo');
    await page.fill('textarea[name=Notes]', '');
    await page.click('#edit-buttons button[name=save]');
    const calls = await browser.takeCalls();
    assert.equal(calls.length, 1);
    const [number, text] = calls[0];
    assert.equal(number, 5);
    // Ten parts, the empty last one kept by the grave accent at the end.
    assert.deepEqual(text.split('`').map(show),
                     [v.path, 'New ｀title｀ "q"', '', '', '', v.info?.Rating ?? '', '', '',
                      'one\ntwo', '', ''].map(show));
    await go(await driver.send(number, text));
    assert.equal(await page.textContent('#title'), 'New ｀title｀ "q"');
    assert.equal(await page.textContent('#notes'), '');
    const info = readInfoFile(v.infoFile);
    assert.ok(info.includes('<Title>New ｀title｀ "q"</Title>'), info);
    assert.ok(info.includes('<Overview>one\ntwo</Overview><Notes></Notes>'), info);
  }
});

test('search pages show the query, the count and the matching tiles', async () => {
  await page.goto(wallPage, { waitUntil: 'load' });
  await page.fill('#search input[name=q]', 'CHANNEL #9');
  await page.press('#search input[name=q]', 'Enter');
  await follow(3, 'CHANNEL #9');
  assert.equal(await page.inputValue('#search input[name=q]'), 'channel #9');
  assert.match(await page.textContent('#count'), /从 7 部视频中找到符合条件的视频 2 部/);
  await page.locator('.d a').first().click();
  await follow(1, video('Channel #9.avi').path, video('Channel #9 Returns.mkv').path);

  // Quotes and apostrophes are dropped from the text; spaces alone match all.
  const cases = [['"cheese"', 'cheese', 1], ['100% wolf', '100% wolf', 1], ["don't", 'dont', 0],
                 ['  ', '', 7]];
  for (const [text, query, hits] of cases) {
    await go(await driver.send(3, text));
    assert.equal(await page.inputValue('#search input[name=q]'), query, show(text));
    assert.equal(await page.locator('.d').count(), hits, show(text));
  }
  await page.screenshot({ path: path.join(temp, 'search.png'), fullPage: true });
});

test('the pages raise no script errors and load every resource', () => {
  assert.deepEqual(browser.errors, []);
});
