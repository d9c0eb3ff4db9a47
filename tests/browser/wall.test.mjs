// End-to-end check of the poster wall: builds a small collection with
// awkward file names, runs `reelboard --once` on it, opens the written
// menu.html in Chromium and clicks through it.
//
//   node wall.test.mjs [path/to/reelboard] [path/to/node_modules]

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import {
  VIDEO_BYTES, cleanUp, joinBytes, makePoster, nameBytes, nameText, openBrowser, show,
  sparseFile, urlPathBytes, writeFolderList,
} from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const reelboard = path.resolve(process.argv[2] ?? path.join(here, '../../build/reelboard'));
const nodeModules = path.resolve(process.argv[3] ?? path.join(here, 'node_modules'));

// Where each video lives and which picture its tile should show:
// 'own' is <lower-cased name>.jpg beside it, 'cover' the folder's only
// picture, null none at all.
const videos = [
  ...[
    '让子弹飞.mkv',
    'Say "Cheese".mkv',
    "Don't Look Up.mp4",
    'Channel #9.avi',
    '100% Wolf.mkv',
    'What If?.rmvb',
    'Tom & Jerry.mkv',
    'Less <Than> More.mkv',
    'Back\\Slash.mkv',
    'Line\nBreak.mkv',
    'ÜBER Film.mkv',
    ['Caf', 0xe9, ' Noir ', 0xff, '.MKV'],
    ['Half ', 0xe4, 0xb8, ' Char.mkv'],  // cut-short encoding of 中
  ].map((name) => ({ folder: 'Movies 电影', name, picture: 'own' })),
  { folder: 'Solo Cover', name: 'The Lone Ranger.mkv', picture: 'cover' },
  { folder: 'No Poster', name: 'Lonely.MKV', picture: null },
];
// Files that must not become tiles: too small (the size must be larger than
// 30,000,000), or not a video.
const notVideos = [
  { folder: 'Movies 电影', name: 'Trailer.mkv', size: 30_000_000 },
  { folder: 'Movies 电影', name: 'Notes.txt', size: VIDEO_BYTES },
];
const searchText = "Ocean's 11 & 让子弹飞";

let temp;
let browser;
let page;
let tiles;  // what each tile shows and sends, read once from the page

before(async () => {
  temp = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'reelboard-Wall-')));
  const work = path.join(temp, 'Work');
  fs.mkdirSync(work);

  for (const [index, video] of videos.entries()) {
    const folder = path.join(temp, video.folder);
    fs.mkdirSync(folder, { recursive: true });
    video.file = joinBytes(folder, '/', nameBytes(video.name));
    video.expectedPath = `${folder}/${nameText(video.name)}`.toLowerCase();
    sparseFile(video.file, VIDEO_BYTES);
    if (video.picture === 'own') {
      const poster = joinBytes(folder, '/', nameBytes(video.name, true), '.jpg');
      makePoster(temp, poster, index);
      video.thumbnail = joinBytes(poster.subarray(0, poster.length - 4), '.thumb.jpg');
    } else if (video.picture === 'cover') {
      makePoster(temp, path.join(folder, 'cover.jpg'), index);
      video.thumbnail = Buffer.from(path.join(folder, 'cover.thumb.jpg'));
    }
  }
  for (const other of notVideos) sparseFile(path.join(temp, other.folder, other.name), other.size);

  const folders = [...new Set(videos.map((v) => path.join(temp, v.folder)))];
  writeFolderList(path.join(work, 'dirs.txt'), folders);
  // The engines at a closed loopback port: every lookup fails at once.
  const offline = { ...process.env, REELBOARD_BING_HOST: '127.0.0.1:9',
                    REELBOARD_SOGOU_HOST: '127.0.0.1:9', REELBOARD_UPDATE_HOST: '' };
  for (const name of ['http_proxy', 'HTTP_PROXY', 'all_proxy', 'ALL_PROXY']) delete offline[name];
  execFileSync(reelboard, ['--dir', work, '--once'],
               { stdio: ['ignore', 'inherit', 'inherit'], env: offline });

  browser = await openBrowser(nodeModules, path.join(temp, 'profile'));
  page = browser.page;
  await page.goto(pathToFileURL(path.join(work, 'menu.html')).href, { waitUntil: 'load' });

  tiles = [];
  const tileCount = await page.locator('.d').count();
  for (let i = 0; i < tileCount; ++i) {
    const tile = page.locator('.d').nth(i);
    const shown = await tile.evaluate((d) => {
      const link = d.querySelector('a');
      const img = d.querySelector('img');
      return {
        src: img?.getAttribute('src') ?? null,
        url: img?.src ?? null,
        loaded: !!img && img.complete && img.naturalWidth > 0,
        visible: !!img && getComputedStyle(img).visibility === 'visible',
        placeholder: getComputedStyle(link, '::before').content,
      };
    });
    await tile.locator('a').first().click();
    const pictureCalls = await browser.takeCalls();
    await tile.locator('a.s').click();
    const captionCalls = await browser.takeCalls();
    tiles.push({ ...shown, pictureCalls, captionCalls });
  }

  await page.screenshot({ path: path.join(temp, 'wall.png'), fullPage: true });
  console.log(`screenshot: ${path.join(temp, 'wall.png')}`);
});

after(async () => {
  await browser?.context.close();
  cleanUp(temp);
});

test('each video gets one tile whose picture and caption send its lower-cased path', () => {
  const paths = tiles.map((t) => t.pictureCalls[0]?.[1]);
  assert.deepEqual(paths.map(show).sort(), videos.map((v) => show(v.expectedPath)).sort(),
                   'the tiles do not match the videos one for one');
  for (const tile of tiles) {
    const expected = tile.pictureCalls[0][1];
    assert.deepEqual(tile.pictureCalls.map(([n, t]) => [n, show(t)]), [[1, show(expected)]],
                     'clicking the picture');
    assert.deepEqual(tile.captionCalls.map(([n, t]) => [n, show(t)]), [[2, show(expected)]],
                     `clicking the caption of ${show(expected)}`);
  }
});

test('each tile shows its own thumbnail, or the placeholder when there is no picture', () => {
  for (const video of videos) {
    const tile = tiles.find((t) => t.pictureCalls[0]?.[1] === video.expectedPath);
    assert.ok(tile, `no tile for ${show(video.expectedPath)}`);
    const what = `tile of ${show(video.expectedPath)} (src ${show(tile.src)})`;
    if (video.thumbnail) {
      assert.ok(fs.existsSync(video.thumbnail), `no thumbnail written for ${what}`);
      assert.ok(tile.loaded && tile.visible, `picture did not load in ${what}`);
      assert.equal(urlPathBytes(tile.url).toString('hex'), video.thumbnail.toString('hex'),
                   `${what} points at ${urlPathBytes(tile.url).toString()} rather than ${video.thumbnail.toString()}`);
    } else {
      assert.ok(!tile.visible, `${what} shows a broken picture`);
      assert.equal(tile.placeholder, '"无海报"', `${what} shows no placeholder`);
    }
  }
});

test('search box, random button and video count', async () => {
  await page.fill('#search input[name=q]', searchText);
  await page.press('#search input[name=q]', 'Enter');
  await page.click('#random');
  assert.deepEqual(await browser.takeCalls(), [[3, searchText], [2, '']]);

  const count = (await page.textContent('#count')).trim();
  assert.match(count, new RegExp(`^${videos.length} 部视频`));
});

test('the page raises no script errors and loads every resource', () => {
  assert.deepEqual(browser.errors, []);
});
