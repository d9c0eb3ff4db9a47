// What the browser tests share: file names as bytes, the collection's
// files, and a Chromium whose pages record their ExtCommand calls.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

export const VIDEO_BYTES = 40_000_000;
const chromiumPath = '/usr/bin/chromium';

// A name is a string, or a list of string pieces and single bytes when the
// name is not valid UTF-8. The program reads each invalid byte b as the lone
// surrogate U+DC00+b and leaves it alone when lower-casing.
export const nameBytes = (name, lower = false) =>
  typeof name === 'string'
    ? Buffer.from(lower ? name.toLowerCase() : name)
    : Buffer.concat(name.map((piece) =>
        typeof piece === 'number' ? Buffer.from([piece])
                                  : Buffer.from(lower ? piece.toLowerCase() : piece)));
export const nameText = (name) =>
  typeof name === 'string'
    ? name
    : name.map((piece) =>
        typeof piece === 'number' ? String.fromCharCode(0xdc00 + piece) : piece).join('');
// The name as a page shows it: an escaped byte becomes U+FFFD.
export const shownName = (name) => nameText(name).replace(/[\udc00-\udcff]/g, '\ufffd');

export const joinBytes = (...parts) =>
  Buffer.concat(parts.map((p) => Buffer.isBuffer(p) ? p : Buffer.from(p)));

export function sparseFile(file, size) {
  fs.writeFileSync(file, '');
  fs.truncateSync(file, size);
}

// A real JPEG picture, its shade chosen by `index`.
export function makePoster(temp, file, index) {
  const canvas = path.join(temp, 'canvas.v');
  const jpeg = path.join(temp, `poster${index}.jpg`);
  if (!fs.existsSync(canvas)) execFileSync('vips', ['black', canvas, '300', '450', '--bands', '3']);
  const shade = (k) => String((index * 47 + k * 90) % 200 + 40);
  execFileSync('vips', ['linear', canvas, jpeg, '1 1 1', `${shade(0)} ${shade(1)} ${shade(2)}`, '--uchar']);
  fs.copyFileSync(jpeg, file);
}

// dirs.txt as the program writes it: FF FE, then UTF-16LE lines.
export function writeFolderList(file, folders) {
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0xff, 0xfe]),
    Buffer.from(folders.map((f) => `${f}\r\n`).join(''), 'utf16le')]));
}

// The info file as the program writes it: UTF-16LE with a byte-order mark.
export function writeInfoFile(file, fields) {
  const elements = Object.entries(fields).map(([name, value]) => `<${name}>${value}</${name}>`);
  const text = `<?xml version="1.0" encoding="Unicode"?>\n<Collection><DVD>${elements.join('')}</DVD></Collection>\n`;
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]));
}

export const readInfoFile = (file) => fs.readFileSync(file).subarray(2).toString('utf16le');

// The file a file:// URL points at, as raw path bytes.
export function urlPathBytes(url) {
  const { protocol, pathname } = new URL(url);
  assert.equal(protocol, 'file:', `${url} is not a file`);
  const bytes = [];
  for (let i = 0; i < pathname.length; ++i) {
    if (pathname[i] === '%') {
      bytes.push(parseInt(pathname.slice(i + 1, i + 3), 16));
      i += 2;
    } else {
      bytes.push(pathname.charCodeAt(i));
    }
  }
  return Buffer.from(bytes);
}

// Strings may hold lone surrogates, which do not survive the trip out of
// the page as text; the page hands over UTF-16 units instead.
const fromUnits = (units) => Array.isArray(units) ? String.fromCharCode(...units) : units;
export const show = (text) => JSON.stringify(text);

// Chromium with one page whose window.external.ExtCommand records its calls
// and answers true (unless `recordCommands` is false: the pages then bring
// their own). Collects the page's script errors and console errors.
export async function openBrowser(nodeModules, profile, { recordCommands = true } = {}) {
  if (!fs.existsSync(path.join(nodeModules, 'playwright-core'))) {
    console.error(`playwright-core is missing from ${nodeModules}: run \`npm ci\` in tests/browser`);
    process.exit(1);
  }
  const { chromium } = createRequire(path.join(nodeModules, 'x.js'))('playwright-core');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1100, height: 800 },
  });
  if (recordCommands) await context.addInitScript(() => {
    window.__calls = [];
    window.external.ExtCommand = (number, text) => {
      window.__calls.push([number, typeof text === 'string'
        ? Array.from({ length: text.length }, (_, i) => text.charCodeAt(i))
        : `not a string: ${text}`]);
      return true;
    };
  });
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  // The (number, text) calls to ExtCommand since the last look.
  const takeCalls = async () =>
    (await page.evaluate(() => window.__calls.splice(0)))
      .map(([number, units]) => [number, fromUnits(units)]);
  return { context, page, errors, takeCalls };
}

// Removes the fixture but for the screenshots, unless asked to keep it.
export function cleanUp(temp) {
  if (!temp) return;
  if (process.env.REELBOARD_KEEP_FIXTURE) {
    console.log(`fixture kept in ${temp}`);
    return;
  }
  for (const entry of fs.readdirSync(temp)) {
    if (!entry.endsWith('.png')) fs.rmSync(path.join(temp, entry), { recursive: true, force: true });
  }
}
