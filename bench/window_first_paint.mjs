// The desktop window against Chromium on the same wall, in one run, on a
// private X server: the time from starting the program to the first paint
// of the wall in its window, and the memory of the program with its web
// processes once the wall is shown; and the same for Chromium opening the
// wall page the window wrote. Prints the medians and their ratios.
//
//   node window_first_paint.mjs REELBOARD WORKING_FOLDER NODE_MODULES [REPETITIONS]
//
// WORKING_FOLDER holds the dirs.txt of a collection (see
// tools/make_synthetic_collection). Nothing reaches the network: the search
// engines point at a closed loopback port, and no proxy is used.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { pathToFileURL } from 'node:url';
import { freePort, startXServer } from '../tests/window/x_display.mjs';

const [reelboard, work, nodeModules] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const repetitions = Number(process.argv[5] ?? 3);
const wallFile = path.join(work, 'menu.html');
const settleMs = 3000;  // after the first paint, before memory is read
const closedPort = '127.0.0.1:9';

// No proxy either: WebKit would send the driver's connection through it.
const offline = {
  REELBOARD_BING_HOST: closedPort, REELBOARD_SOGOU_HOST: closedPort,
  http_proxy: '', https_proxy: '', HTTP_PROXY: '', HTTPS_PROXY: '',
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function eventually(what, check, limitMs = 600_000) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await check().catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// Every process under `pid`, itself included.
function processTree(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* ended meanwhile */ }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; ++i)
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  return tree;
}

// Proportional and resident set sizes summed over a process tree, in MB.
function treeMemory(pid) {
  let pss = 0;
  let rss = 0;
  for (const member of processTree(pid)) {
    try {
      const rollup = fs.readFileSync(`/proc/${member}/smaps_rollup`, 'utf8');
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
    } catch { /* ended meanwhile */ }
  }
  return { pss: pss / 1024, rss: rss / 1024, processes: processTree(pid).length };
}

// The wall's first contentful paint, as a time on the wall clock.
const firstPaintScript = `
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return paint ? performance.timeOrigin + paint.startTime : null;`;

async function measureWindow(display) {
  const port = await freePort();
  const driverUrl = `http://127.0.0.1:${port}`;
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', 'ignore', 'inherit'],
    env: { ...process.env, ...offline, DISPLAY: display, NO_AT_BRIDGE: '1',
           DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent' },
  });
  const call = async (method, route, body) => {
    const response = await fetch(`${driverUrl}${route}`, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${route}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  try {
    await eventually('the driver', () => call('GET', '/status').then((s) => s.ready));
    fs.rmSync(wallFile, { force: true });
    const start = Date.now();
    const { sessionId } = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
        binary: reelboard, args: ['--dir', work, '--automation'] } } },
    });
    const run = (script) => call('POST', `/session/${sessionId}/execute/sync`, { script, args: [] });
    await eventually('the wall', async () =>
      (await call('GET', `/session/${sessionId}/url`)).endsWith('/menu.html'));
    const painted = await eventually('the first paint', () => run(firstPaintScript));
    const [program] = fs.readFileSync(`/proc/${driver.pid}/task/${driver.pid}/children`, 'utf8')
      .split(' ').filter(Boolean).map(Number);
    await sleep(settleMs);
    const memory = treeMemory(program);
    await call('DELETE', `/session/${sessionId}`).catch(() => {});
    return { firstPaint: painted - start, ...memory };
  } finally {
    driver.kill();
    await sleep(500);
  }
}

async function measureChromium(display, chromium) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'reelboard-chromium-'));
  const start = Date.now();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: false,
    env: { ...process.env, ...offline, DISPLAY: display },
    args: ['--no-sandbox', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: null,
  });
  try {
    // The driver opens no page from the command line: the first tab goes there.
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(pathToFileURL(wallFile).href, { waitUntil: 'commit', timeout: 600_000 });
    const painted = await eventually('the first paint', () =>
      page.evaluate(new Function(firstPaintScript)));
    await sleep(settleMs);
    const browser = fs.readdirSync('/proc').filter((e) => /^\d+$/.test(e)).map(Number).find((pid) => {
      try {
        const argv = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
        return argv.includes(`--user-data-dir=${profile}`) && !argv.some((a) => a.startsWith('--type='));
      } catch { return false; }
    });
    return { firstPaint: painted - start, ...treeMemory(browser) };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const { chromium } = createRequire(path.join(nodeModules, 'x.js'))('playwright-core');
const [server, display] = await startXServer();
const results = { window: [], chromium: [] };
try {
  for (let i = 0; i < repetitions; ++i) {
    // The window first: it writes the wall that Chromium then opens.
    results.window.push(await measureWindow(display));
    results.chromium.push(await measureChromium(display, chromium));
    const [w, c] = [results.window.at(-1), results.chromium.at(-1)];
    console.log(`run ${i + 1}: window ${w.firstPaint} ms, ${w.pss.toFixed(0)} MB PSS ` +
                `(${w.processes} processes); chromium ${c.firstPaint} ms, ` +
                `${c.pss.toFixed(0)} MB PSS (${c.processes} processes)`);
  }
} finally {
  server.kill();
}

const figure = (name, key) => median(results[name].map((r) => r[key]));
console.log('\nmedians          window   chromium   ratio');
for (const [label, key, unit] of [['first paint', 'firstPaint', 'ms'],
                                   ['memory (PSS)', 'pss', 'MB'],
                                   ['memory (RSS)', 'rss', 'MB']]) {
  const [w, c] = [figure('window', key), figure('chromium', key)];
  console.log(`${label.padEnd(14)} ${w.toFixed(0).padStart(7)} ${unit} ` +
              `${c.toFixed(0).padStart(7)} ${unit}   ${(w / c).toFixed(2)}`);
}
