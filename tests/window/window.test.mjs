// End-to-end check of the desktop window on a private X server: starts the
// program on a small collection through WebKitWebDriver (which it allows
// only when started with --automation), waits for the wall, opens a detail
// page by clicking a tile, presses F5 with the window active and inactive,
// closes the window as a window manager would, and checks what the status
// bar showed. Leaves screenshots of the wall and of a detail page, of the
// page and of the whole screen, in the fixture folder.
//
//   node window.test.mjs path/to/reelboard path/to/window_tool

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { pathToFileURL } from 'node:url';

import {
  VIDEO_BYTES, cleanUp, joinBytes, makePoster, nameBytes, shownName, sparseFile,
  writeFolderList, writeInfoFile,
} from '../browser/support.mjs';
import { freePort, startXServer } from './x_display.mjs';

const [reelboard, windowTool] = process.argv.slice(2).map((p) => path.resolve(p));
const title = '幕廊 Reelboard 1.06 @ 2013';

const videos = [
  { name: 'Alpha.2001.mkv', info: { Title: '甲之片', ProductionYear: '2001' } },
  { name: ['Caf', 0xe9, ' Noir.1999.mkv'], info: { Title: '黑咖啡', Overview: '一段简介' } },
  // No information: the run looks it up (at a closed port) and says so.
  { name: 'Gamma Ray.mkv' },
];

let temp;
let work;
let display;
let server;
let driver;
let driverUrl;
let session;
const statuses = [];
const locks = [];  // the lock indicators' texts, after each change

async function webDriver(method, route, body) {
  const response = await fetch(`${driverUrl}${route}`, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`${method} ${route}: ${JSON.stringify(answer.value)}`);
  return answer.value;
}
const inSession = (method, route, body) => webDriver(method, `/session/${session}${route}`, body);
const elementId = (element) => Object.values(element)[0];
const run = (script) => inSession('POST', '/execute/sync', { script, args: [] });
const tool = (...args) => execFileSync(windowTool, [display, ...args]);

async function eventually(what, check, limitMs = 30_000) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

const currentPage = async () => path.basename(new URL(await inSession('GET', '/url')).pathname);
const textOf = async (selector) => {
  const element = await inSession('POST', '/element', { using: 'css selector', value: selector });
  return inSession('GET', `/element/${elementId(element)}/text`);
};

async function screenshots(name) {
  const png = await inSession('GET', '/screenshot');
  fs.writeFileSync(path.join(temp, `${name}.png`), Buffer.from(png, 'base64'));
  tool('screenshot', path.join(temp, `${name}-screen.png`));
}

// The program: the driver's child.
function programPid() {
  const tasks = fs.readdirSync(`/proc/${driver.pid}/task`);
  const children = tasks.flatMap((task) =>
    fs.readFileSync(`/proc/${driver.pid}/task/${task}/children`, 'utf8').split(' ').filter(Boolean));
  assert.equal(children.length, 1, `the driver runs ${children.length} programs`);
  return Number(children[0]);
}
const hasEnded = (pid) => {
  try {
    return fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].startsWith('Z');
  } catch {
    return true;
  }
};

before(async () => {
  temp = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'reelboard-Window-')));
  work = path.join(temp, 'Work');
  const folder = path.join(temp, '影片 Movies');
  fs.mkdirSync(work);
  fs.mkdirSync(folder);
  for (const [index, v] of videos.entries()) {
    sparseFile(joinBytes(folder, '/', nameBytes(v.name)), VIDEO_BYTES);
    const sidecar = (suffix) => joinBytes(folder, '/', nameBytes(v.name, true), suffix);
    if (!v.info) continue;
    makePoster(temp, sidecar('.jpg'), index);
    writeInfoFile(sidecar('.xml'), v.info);
  }
  writeFolderList(path.join(work, 'dirs.txt'), [folder]);

  [server, display] = await startXServer();
  const port = await freePort();
  driverUrl = `http://127.0.0.1:${port}`;
  const home = path.join(temp, 'home');
  driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', 'pipe', 'inherit'],
    env: {
      ...process.env,
      DISPLAY: display,
      // No session bus: nothing to meet a program running on the desktop.
      DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent',
      NO_AT_BRIDGE: '1',
      HOME: home,
      XDG_DATA_HOME: path.join(home, 'data'),
      XDG_CACHE_HOME: path.join(home, 'cache'),
      XDG_CONFIG_HOME: path.join(home, 'config'),
      REELBOARD_BING_HOST: '127.0.0.1:9',
      REELBOARD_SOGOU_HOST: '127.0.0.1:9',
      http_proxy: '', https_proxy: '', HTTP_PROXY: '', HTTPS_PROXY: '',
    },
  });
  // The program writes what its status bar shows to standard output,
  // which it shares with the driver.
  readline.createInterface({ input: driver.stdout }).on('line', (line) => {
    if (line.startsWith('status ')) statuses.push(line.slice('status '.length));
    if (line.startsWith('locks ')) locks.push(line.slice('locks '.length).trim());
  });
  await eventually('the driver', () => webDriver('GET', '/status').then((s) => s.ready, () => false));
  const created = await webDriver('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
      binary: reelboard, args: ['--dir', work, '--automation'],
    } } },
  });
  session = created.sessionId;
});

after(async () => {
  if (session) await webDriver('DELETE', `/session/${session}`).catch(() => {});
  driver?.kill();
  server?.kill();
  cleanUp(temp);
});

test('the wall replaces the placeholder once the collection is ready', async () => {
  await eventually('the wall', async () => await currentPage() === 'menu.html');
  const tiles = await eventually('the tiles', async () => {
    const found = await inSession('POST', '/elements', { using: 'css selector', value: '.d' });
    return found.length === videos.length && found;
  });
  assert.equal(tiles.length, videos.length);
  // Every poster has loaded or failed, so the screenshot shows the wall.
  const posters = await eventually('the posters', () => run(`
    const images = [...document.querySelectorAll('.d img')];
    return images.every((image) => image.complete) &&
           images.map((image) => image.naturalWidth > 0);`));
  // Alpha's poster comes from its file:// address; Café's, whose name is not
  // UTF-8, from the window's picture address; Gamma shows the folder's.
  assert.deepEqual(posters, [true, true, true], 'a tile shows no poster');
  tool('find', title);
  await screenshots('wall');
});

// Clicks the movie's tile on the wall and waits for its detail page.
async function openDetail(v) {
  const links = await inSession('POST', '/elements', { using: 'css selector', value: '.d > a:first-child' });
  for (const link of links) {
    const tip = await inSession('GET', `/element/${elementId(link)}/attribute/title`);
    if (!tip.startsWith(shownName(v.name))) continue;
    await inSession('POST', `/element/${elementId(link)}/click`, {});
    await eventually('the detail page', async () => await currentPage() === 'detail.html');
    return;
  }
  assert.fail(`no tile for ${shownName(v.name)}`);
}

async function backToWall() {
  const button = await inSession('POST', '/element', { using: 'css selector', value: '#bar button' });
  await inSession('POST', `/element/${elementId(button)}/click`, {});
  await eventually('the wall again', async () => await currentPage() === 'menu.html');
}

test('a tile opens its movie, a name that is not UTF-8 included', async () => {
  for (const v of videos.filter((v) => v.info)) {
    await openDetail(v);
    assert.equal(await textOf('#file-name'), shownName(v.name));
    assert.equal(await textOf('#title'), v.info.Title);
    if (v === videos[0]) await screenshots('detail');
    await backToWall();
  }
});

test('the window\'s picture address hands out the collection\'s pictures only', async () => {
  const sources = await run(`return [...document.querySelectorAll('.d img')].map((i) => i.src);`);
  assert.ok(sources[1].startsWith('reelboard-picture:/'), sources[1]);
  assert.ok(sources[0].startsWith('file:///'), sources[0]);
  // A JPEG beside the collection's folder, and a file of the working folder.
  for (const outside of [path.join(temp, 'poster0.jpg'), path.join(work, 'dirs.txt'),
                         `${temp}/影片 Movies/../poster0.jpg`]) {
    const loaded = await run(`
      return new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(true);
        image.onerror = () => resolve(false);
        image.src = 'reelboard-picture:' + ${JSON.stringify(encodeURI(outside))};
      });`);
    assert.equal(loaded, false, outside);
  }
});

test('the window shows no page but its own', async () => {
  // A page downloaded into the working folder, as the run keeps them.
  const downloaded = path.join(work, 'tempsearch.html');
  fs.writeFileSync(downloaded, '<p>downloaded</p>');
  // A refused navigation never ends, so the driver stops waiting early.
  await inSession('POST', '/timeouts', { pageLoad: 2000 });
  for (const address of [pathToFileURL(downloaded).href, 'data:text/html,<p>elsewhere</p>']) {
    await inSession('POST', '/url', { url: address }).catch(() => {});
    assert.equal(await currentPage(), 'menu.html', address);
  }
});

test('F5 reloads the wall only while the window is in the background', async () => {
  // As the X server delivers a key: the driver's own key presses go to the
  // page, past the window's keys.
  const pressF5 = () => tool('key', title, 'F5');
  const marked = () => run('return window.reloadMark === 1;');

  tool('focus', title);
  await sleep(500);
  await run('window.reloadMark = 1;');
  await pressF5();
  await sleep(1500);
  assert.ok(await marked(), 'the wall reloaded while the window was active');

  tool('unfocus');
  await sleep(500);
  await pressF5();
  await eventually('the wall to reload', async () => !(await marked()), 10_000);
  assert.equal(await currentPage(), 'menu.html');
});

test('the lock indicators show the locks that are on', async () => {
  for (const [lock, state, shown] of [['caps', 'on', 'CAP'], ['num', 'on', 'CAP NUM'],
                                      ['caps', 'off', 'NUM'], ['num', 'off', '']]) {
    tool('lock', lock, state);
    await eventually(`"${shown}" after ${lock} lock ${state}`, () => locks.at(-1) === shown, 5000);
  }
});

test('closing the window runs the shutdown and ends the program', async () => {
  const pid = programPid();
  const leftover = path.join(work, 'leftover.tmp');
  fs.writeFileSync(leftover, '');
  const start = Date.now();
  tool('close', title);
  await eventually('the program to end', () => hasEnded(pid), 10_000);
  console.log(`the program ended ${Date.now() - start} ms after the close request`);
  assert.ok(!fs.existsSync(leftover), 'the shutdown left the temporary files');
});

test('the status bar showed the idle text, then the run\'s texts', () => {
  const start = ['就绪', '搜索目录', '搜索目录完成'];
  assert.deepEqual(statuses.slice(0, start.length), start);
  // Texts from the run's threads come through the main loop; a text that
  // is replaced before the loop gets to it is never shown, so which of
  // them appear depends on timing.
  const fromRun = statuses.slice(start.length);
  assert.ok(fromRun.length > 0, 'no text from the run');
  console.log(`texts from the run: ${JSON.stringify(fromRun)}`);
});
