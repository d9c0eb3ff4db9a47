// End-to-end check of the web shell: runs `reelboard --serve` on a small
// collection, with a loopback web standing in for the search engine and the
// movie sites and a stand-in xdg-open on PATH, and uses the wall in
// Chromium as a user would; then tries the ways in that must stay shut.
//
//   node shell.test.mjs [path/to/reelboard] [path/to/node_modules]

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  VIDEO_BYTES, cleanUp, makePoster, openBrowser, readInfoFile, sparseFile, writeFolderList,
  writeInfoFile,
} from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const reelboard = path.resolve(process.argv[2] ?? path.join(here, '../../build/reelboard'));
const nodeModules = path.resolve(process.argv[3] ?? path.join(here, 'node_modules'));

const folderName = 'Movies 电影';
// bravo has no information yet, so the run looks it up; charlie is looked
// up again when asked to.
const videos = {
  alpha: { name: 'Alpha.2010.mkv', poster: true, info: { Title: '阿尔法', Overview: '一部电影。' } },
  bravo: { name: 'Bravo.mkv' },
  charlie: { name: 'Charlie.mkv', poster: true, info: { Title: '查理', Overview: '原来的简介。' } },
  bullets: { name: '让子弹飞.mkv', poster: true,
             info: { Title: '让子弹飞', Overview: '民国年间。', Notes: '旧的备注' } },
};
const foundTitles = { bravo: '布拉沃', charlie: '重新找到的片名' };

let temp;
let work;
let shell;      // the reelboard process
let address;    // the first line it printed
let origin;     // http://127.0.0.1:PORT
let web;        // the loopback web
let releaseBravo;
let browser;
let page;
let opened;     // the file the stand-in xdg-open writes its arguments to

// An information page as the movie sites have it: labelled lines and a
// synopsis in a dense block between sparse head and foot areas.
function infoPage(title) {
  const synopsis = '民国年间，花钱买官的县长马邦德携妻赴任。'.repeat(20);
  return `<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">` +
    `<title>x</title></head><body>` +
    `<div>${' '.repeat(600)}</div><div id=text>◎译　　名　${title}<br>◎片　　名　${title}<br>` +
    `◎年　　代　2010<br>◎国　　家　中国大陆<br>◎类　　别　剧情<br>◎IMDB评分  7.3/10<br>` +
    `◎简　　介<br>${synopsis}<br></div><div>${' '.repeat(800)}</div></body></html>`;
}

// The whole web, as the HTTP proxy of the program's downloads. bravo's
// search waits until the test lets it go.
function startWeb() {
  const bravoHeld = new Promise((resolve) => { releaseBravo = resolve; });
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url);
    const send = (status, body) => {
      response.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(body);
    };
    if (url.hostname === 'bing.test' || url.hostname === 'sogou.test') {
      const words = (url.searchParams.get('q') ?? url.searchParams.get('query') ?? '').toLowerCase();
      const movie = Object.keys(foundTitles).find((key) => words.includes(key));
      if (movie === 'bravo') await bravoHeld;
      const link = movie ? `<li><a href="http://www.dytt8.net/${movie}.html">${movie}</a></li>` : '';
      return send(200, `<html><body>${link}</body></html>`);
    }
    const movie = url.hostname === 'www.dytt8.net' && url.pathname.match(/^\/(\w+)\.html$/)?.[1];
    if (movie in foundTitles) return send(200, infoPage(foundTitles[movie]));
    send(404, 'not found');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// One request as it stands on the wire, '..' and escapes included.
function rawRequest({ method = 'GET', target, host, cookie, headers = {}, body }) {
  const { port } = new URL(origin);
  return new Promise((resolve, reject) => {
    const request = http.request({
      host: '127.0.0.1', port, method, path: target, agent: false,
      headers: { Host: host ?? `127.0.0.1:${port}`, ...(cookie ? { Cookie: cookie } : {}), ...headers },
    }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end(body);
  });
}

const units = (text) => Array.from(text, (c) => c.charCodeAt(0).toString(16).padStart(4, '0')).join('');
const videoFile = (key) => path.join(temp, folderName, videos[key].name);
const pictureTarget = (file) => file.split('/').map(encodeURIComponent).join('/');
const openedFiles = () => (fs.existsSync(opened) ? fs.readFileSync(opened, 'utf8').split('\n').filter(Boolean) : []);
const statusLine = () => page.textContent('#reelboard-status');
const until = async (what, check, limit = 20_000) => {
  const end = Date.now() + limit;
  while (!(await check())) {
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
};

// Clicks `selector`; the page the command shows has `shown` once loaded.
async function clickThrough(selector, shown) {
  await page.click(selector);
  await page.waitForSelector(shown, { timeout: 20_000 });
  await page.waitForLoadState('load');
}

async function openDetail(key) {
  await page.goto(`${origin}/menu.html`, { waitUntil: 'load' });
  await page.waitForSelector('#wall');
  await page.locator('.d').filter({ hasText: videos[key].name.replace(/\.\w+$/, '').split('.')[0] })
    .locator('a').first().click();
  await until(`the detail page of ${key}`, async () =>
    (await page.textContent('#file-name').catch(() => null)) === videos[key].name);
}

before(async () => {
  temp = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'reelboard-Shell-')));
  work = path.join(temp, 'Work');
  const folder = path.join(temp, folderName);
  const outside = path.join(temp, 'Outside');
  for (const made of [work, folder, outside, path.join(temp, 'bin')]) fs.mkdirSync(made);
  for (const [index, video] of Object.values(videos).entries()) {
    const file = path.join(folder, video.name);
    sparseFile(file, VIDEO_BYTES);
    if (video.poster) makePoster(temp, `${path.join(folder, video.name.toLowerCase())}.jpg`, index);
    if (video.info) writeInfoFile(`${path.join(folder, video.name.toLowerCase())}.xml`, video.info);
  }
  // What must stay out of reach: a picture outside the collection, a link
  // to it inside, the working folder's own files.
  makePoster(temp, path.join(outside, 'secret.jpg'), 9);
  fs.symlinkSync(path.join(outside, 'secret.jpg'), path.join(folder, 'leak.jpg'));
  fs.writeFileSync(path.join(work, 'tempdown.html'), '<script>alert(1)</script>');
  writeFolderList(path.join(work, 'dirs.txt'), [folder]);

  opened = path.join(temp, 'opened.txt');
  const standIn = path.join(temp, 'bin', 'xdg-open');
  fs.writeFileSync(standIn, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`, { mode: 0o755 });

  web = await startWeb();
  const env = { ...process.env, PATH: `${path.join(temp, 'bin')}:${process.env.PATH}`,
                http_proxy: `http://127.0.0.1:${web.address().port}`,
                REELBOARD_BING_HOST: 'bing.test', REELBOARD_SOGOU_HOST: 'sogou.test',
                REELBOARD_UPDATE_HOST: '' };
  for (const name of ['no_proxy', 'NO_PROXY', 'HTTP_PROXY', 'all_proxy', 'ALL_PROXY']) delete env[name];
  shell = spawn(reelboard, ['--serve', '0', '--dir', work], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  shell.output = '';
  shell.stderr.on('data', (chunk) => { shell.output += chunk; });
  const lines = readline.createInterface({ input: shell.stdout });
  address = await new Promise((resolve) => lines.once('line', resolve));
  lines.on('line', (line) => { shell.output += `${line}\n`; });
  origin = new URL(address).origin;

  browser = await openBrowser(nodeModules, path.join(temp, 'profile'), { recordCommands: false });
  page = browser.page;
});

after(async () => {
  await browser?.context.close();
  if (shell && shell.exitCode === null) shell.kill('SIGKILL');
  web?.close();
  cleanUp(temp);
});

test('the first line is the loopback address with a fresh token, which admits the browser', async () => {
  assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{32}$/);
  await page.goto(address);
  assert.equal(new URL(page.url()).search, '', 'the token stays in the address bar');
  await page.waitForSelector('#wall', { timeout: 20_000 });
  assert.equal(new URL(page.url()).pathname, '/menu.html');
});

test('the status line sits at the bottom and shows the run as it goes', async () => {
  const box = await page.locator('#reelboard-status').boundingBox();
  assert.equal(Math.round(box.y + box.height), page.viewportSize().height);
  // bravo's lookup is held: its text is the latest.
  await until('the lookup of bravo in the status line', async () => /^下载信息:bravo/i.test(await statusLine()));
});

test('the wall in the background reloads when the run rewrote it, and the status line moves on', async () => {
  const held = await statusLine();
  const reported = page.waitForResponse((response) => response.url().endsWith('/.reelboard/tab'));
  await page.evaluate(() => {
    window.beforeReload = true;
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal((await reported).status(), 204);
  releaseBravo();
  await until('the wall to reload with bravo\'s title', async () =>
    (await page.evaluate(() => window.beforeReload).catch(() => true)) === undefined &&
    (await page.content().catch(() => '')).includes(foundTitles.bravo));
  await until('another status text', async () => (await statusLine()) !== held);
});

test('the wall shows real thumbnails', async () => {
  await page.goto(`${origin}/menu.html`, { waitUntil: 'load' });
  const pictures = await page.$$eval('.d img', (images) =>
    images.filter((img) => img.getAttribute('src')).map((img) => [img.src, img.complete && img.naturalWidth]));
  // bravo, without a poster of its own, shows the folder's first picture.
  assert.equal(pictures.length, 4, JSON.stringify(pictures));
  for (const [src, width] of pictures) {
    assert.ok(width > 0, `${src} did not load`);
    assert.ok(src.startsWith(`${origin}${pictureTarget(path.join(temp, folderName))}/`), src);
  }
  assert.ok(!(await page.content()).includes(new URL(address).searchParams.get('token')));
  await page.screenshot({ path: path.join(temp, 'wall.png'), fullPage: true });
});

test('a tile leads to its detail page, with its posters', async () => {
  await openDetail('alpha');
  assert.equal(new URL(page.url()).pathname, '/detail.html');
  assert.equal(await page.textContent('#title'), videos.alpha.info.Title);
  assert.ok(await page.$eval('#posters img', (img) => img.complete && img.naturalWidth > 0));
  await page.screenshot({ path: path.join(temp, 'detail.png'), fullPage: true });
});

test('the edit page saves into the info file, an emptied note too', async () => {
  await openDetail('bullets');
  await clickThrough('#edit-button', 'input[name=Title]');
  await page.screenshot({ path: path.join(temp, 'edit.png'), fullPage: true });
  await page.fill('input[name=Title]', '新的片名');
  await page.fill('textarea[name=Notes]', '');
  await clickThrough('#edit-buttons button[name=save]', '#edit-button');
  assert.equal(await page.textContent('#title'), '新的片名');
  assert.equal(await page.textContent('#notes'), '');
  const info = readInfoFile(`${path.join(temp, folderName, videos.bullets.name.toLowerCase())}.xml`);
  assert.ok(info.includes('<Title>新的片名</Title>') && info.includes('<Notes></Notes>'), info);
});

test('the search box filters the wall', async () => {
  await page.goto(`${origin}/menu.html`, { waitUntil: 'load' });
  await page.fill('#search input[name=q]', 'Charlie');
  await page.press('#search input[name=q]', 'Enter');
  await page.waitForURL('**/menu_search.html');
  assert.match(await page.textContent('#count'), /找到符合条件的视频 1 部/);
  assert.equal(await page.locator('.d').count(), 1);
  await page.screenshot({ path: path.join(temp, 'search.png'), fullPage: true });
});

test('random play opens a movie of the collection and shows it; play opens the one shown', async () => {
  await page.goto(`${origin}/menu.html`, { waitUntil: 'load' });
  const before = openedFiles().length;
  await page.click('#random');
  await until('the random movie to be opened', () => openedFiles().length === before + 1);
  const played = openedFiles().at(-1);
  assert.ok(Object.keys(videos).some((key) => videoFile(key) === played), played);
  await until('its detail page', async () =>
    (await page.textContent('#file-name').catch(() => null)) === path.basename(played));

  await openDetail('charlie');
  await page.click('#play');
  await until('charlie to be opened', () => openedFiles().at(-1) === videoFile('charlie'));
});

test('a retry is served by the run, which reloads the detail page shown', async () => {
  await openDetail('charlie');
  await page.click('#overview a');
  // The page shows the labelled line as found.
  await until('the new title on the reloaded page', async () =>
    (await page.textContent('#title').catch(() => '')).endsWith(foundTitles.charlie));
});

test('the placeholder is a page of its own', async () => {
  await page.goto(`${origin}/.reelboard/placeholder`, { waitUntil: 'load' });
  assert.equal((await page.textContent('center')).trim(), '搜索目录中，请稍等。。。');
  await page.screenshot({ path: path.join(temp, 'placeholder.png') });
});

test('no way in without the token, under another name, or past the collection', async () => {
  const token = new URL(address).searchParams.get('token');
  const { port } = new URL(origin);
  const cookie = `reelboard-${port}=${token}`;
  const inside = pictureTarget(`${path.join(temp, folderName, videos.alpha.name.toLowerCase())}.thumb.jpg`);
  const folder = pictureTarget(path.join(temp, folderName));
  const command = `2\n${units(videoFile('alpha'))}`;
  const cases = [
    ['the token address', { target: `/?token=${token}` }, 303],
    ['a wrong token', { target: `/?token=${'0'.repeat(32)}` }, 403],
    ['no cookie', { target: '/menu.html' }, 403],
    ['no cookie, a picture', { target: inside }, 403],
    ['a cookie of another value', { target: '/menu.html', cookie: `reelboard-${port}=${'1'.repeat(32)}` }, 403],
    ['a foreign Host', { target: '/menu.html', cookie, host: `rebound.evil.test:${port}` }, 403],
    ['another port in Host', { target: '/menu.html', cookie, host: `127.0.0.1:${Number(port) + 1}` }, 403],
    ['the wall', { target: '/menu.html', cookie }, 200],
    ['a thumbnail', { target: inside, cookie }, 200],
    ['.. in a picture path', { target: `${folder}/../Outside/secret.jpg`, cookie }, 404],
    ['escaped .. in a picture path', { target: `${folder}/%2e%2e/Outside/secret.jpg`, cookie }, 404],
    ['escaped ../ in a picture path', { target: `${folder}/%2E%2E%2FOutside/secret.jpg`, cookie }, 404],
    ['a link leading out', { target: `${folder}/leak.jpg`, cookie }, 404],
    ['a picture outside', { target: pictureTarget(path.join(temp, 'Outside/secret.jpg')), cookie }, 404],
    ['an info file', { target: `${folder}/alpha.2010.mkv.xml`, cookie }, 404],
    ['a downloaded page', { target: '/tempdown.html', cookie }, 404],
    ['the folder list', { target: '/dirs.txt', cookie }, 404],
    ['a folder', { target: `${folder}/`, cookie }, 404],
    ['a command without the script header', { method: 'POST', target: '/.reelboard/command', cookie, body: command }, 403],
    ['a command without the cookie', { method: 'POST', target: '/.reelboard/command', body: command,
                                       headers: { 'X-Reelboard': '1' } }, 403],
    ['a command under a foreign Host', { method: 'POST', target: '/.reelboard/command', cookie, body: command,
                                         host: `rebound.evil.test:${port}`, headers: { 'X-Reelboard': '1' } }, 403],
    ['a preflight', { method: 'OPTIONS', target: '/.reelboard/command',
                      headers: { Origin: 'http://evil.test', 'Access-Control-Request-Method': 'POST' } }, 403],
  ];
  const openedBefore = openedFiles().length;
  for (const [what, request, status] of cases) {
    const answer = await rawRequest(request);
    assert.equal(answer.status, status, what);
    assert.ok(!Object.keys(answer.headers).some((name) => name.startsWith('access-control-')), what);
    assert.ok(!answer.body.includes(token), `${what}: the token in the answer`);
  }
  assert.equal(openedFiles().length, openedBefore, 'a refused command was carried out');

  const admitted = await rawRequest({ target: `/?token=${token}` });
  assert.equal(admitted.headers.location, '/');
  assert.match(admitted.headers['set-cookie'][0], new RegExp(`^${cookie}; Path=/; HttpOnly; SameSite=Strict$`));
  const thumbnail = await rawRequest({ target: inside, cookie });
  assert.equal(thumbnail.headers['content-type'], 'image/jpeg');
  assert.match(thumbnail.headers['cache-control'], /max-age=\d{7,}/);
  const again = await rawRequest({ target: inside, cookie, headers: { 'If-None-Match': thumbnail.headers.etag } });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
});

test('pages of other sites cannot run a command, not even with the cookie in the browser', async () => {
  const command = `2\n${units(videoFile('alpha'))}`;
  // The attack pages: a form posted across sites, and scripts of a page on
  // the same host (so the same site) but another port.
  const attacks = {
    form: `<form method="POST" enctype="text/plain" action="${origin}/.reelboard/command">` +
          `<input name="2" value="x"></form><script>document.forms[0].submit()</script>`,
    quiet: `<script>fetch("${origin}/.reelboard/command", { method: "POST", mode: "no-cors",
              credentials: "include", body: ${JSON.stringify(command)} })</script>`,
    asking: `<script>fetch("${origin}/.reelboard/command", { method: "POST", credentials: "include",
              headers: { "X-Reelboard": "1" }, body: ${JSON.stringify(command)} })
              .then(() => document.title = "sent", () => document.title = "blocked")</script>`,
  };
  const attacker = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(attacks[request.url.slice(1)] ?? '');
  });
  await new Promise((resolve) => attacker.listen(0, '127.0.0.1', resolve));
  const other = attacker.address().port;
  const openedBefore = openedFiles().length;
  const tab = await browser.context.newPage();
  try {
    const cases = [['form', `http://localhost:${other}/form`, 403],
                   ['quiet', `http://127.0.0.1:${other}/quiet`, 403],
                   ['asking', `http://127.0.0.1:${other}/asking`, null]];
    for (const [name, url, status] of cases) {
      if (!status) {
        await tab.goto(url);
        await until(`${name}: the page to see its request blocked`, async () => (await tab.title()) === 'blocked');
        continue;
      }
      const answered = tab.waitForResponse((response) => response.url() === `${origin}/.reelboard/command`);
      await tab.goto(url);
      assert.equal((await answered).status(), status, name);
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(openedFiles().length, openedBefore, 'a page of another site ran a command');
  } finally {
    await tab.close();
    attacker.close();
  }
});

test('the pages raise no script errors, and the token shows only in the first line', () => {
  assert.deepEqual(browser.errors, []);
  assert.ok(!shell.output.includes(new URL(address).searchParams.get('token')), shell.output);
});

test('Ctrl+C ends the run with status 0', async () => {
  const ended = new Promise((resolve) => shell.once('exit', (code, signal) => resolve([code, signal])));
  shell.kill('SIGINT');
  assert.deepEqual(await ended, [0, null]);
});
