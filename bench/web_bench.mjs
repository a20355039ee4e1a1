// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, each as a bench/run row (figure|ours|anchor|ratio|goal):
// its files gzipped, the first frame after navigation in headless Chromium, and the
// browser's CPU while the game waits at a question beside the same browser on a
// blank page.   node bench/web_bench.mjs SECONDS STARTS
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, serve, watchConsole, webDir } from '../tests/web/support.mjs';

const seconds = Number(process.argv[2] || 20);
const starts = Number(process.argv[3] || 11);
const row = (...cells) => console.log(cells.join('|'));
const ratio = (a, b) => (b ? (a / b).toPrecision(3) : '-');
const median = (v) => v.sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];

// The files of a folder (not those in folders under it), gzipped and as they are.
function sizes(dir) {
  let packed = 0, raw = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const bytes = fs.readFileSync(path.join(dir, entry.name));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { packed, raw };
}

function gzipped() {
  const page = sizes(webDir);
  row('the page\'s files, gzipped (KB)', (page.packed / 1024).toFixed(0),
      (page.raw / 1024).toFixed(0) + ' as they are', ratio(page.packed, page.raw), 'ours <= 250');
  // The voice in espeak-ng/ is loaded only when read-aloud is first turned on.
  const voiceDir = path.join(webDir, 'espeak-ng');
  if (!fs.existsSync(voiceDir)) return;
  const voice = sizes(voiceDir);
  row('  read-aloud\'s voice, loaded when first turned on, gzipped (KB)', (voice.packed / 1024).toFixed(0),
      (voice.raw / 1024).toFixed(0) + ' as they are', ratio(voice.packed, voice.raw), '-');
}

// User and system time of the browser and every process under it, in clock ticks.
function treeTicks(root, only) {
  const children = new Map();
  const ticks = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let stat;
    try { stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8'); } catch { continue; }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(f[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(pid));
    ticks.set(Number(pid), Number(f[11]) + Number(f[12]));
  }
  if (only !== undefined) return ticks.get(only) || 0;
  let sum = 0;
  for (const todo = [root]; todo.length;) {
    const pid = todo.pop();
    sum += ticks.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return sum;
}

// The browser runs under this process (beside the idle http.server): all of it but
// this process itself.
const browserTicks = () => treeTicks(process.pid) - treeTicks(-1, process.pid);

async function cpuPercent() {
  const before = browserTicks();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  return (100 * (browserTicks() - before)) / 100 / seconds;  // 100 clock ticks a second
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < starts; i++) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.kessamoorFirstFrame !== undefined);
    times.push(await page.evaluate(() => window.kessamoorFirstFrame));
    await page.close();
  }
  row(`first frame after navigation, median of ${starts} (ms)`, median(times).toFixed(0), '-', '-', 'ours <= 500');
}

async function waitingCpu(url) {
  // The floor: the same browser showing a blank page for as long.
  let browser = await launch();
  const blank = await browser.newPage();
  await blank.goto('about:blank');
  const floor = await cpuPercent();
  await browser.close();

  browser = await launch();
  const page = await browser.newPage();
  const shown = watchConsole(page);
  await page.goto(url + '?transcript=1');
  const question = 'Do you want sound: (Y or N)?';
  for (let tries = 0; !shown.lines.some((l) => l.endsWith(question)); tries++) {
    if (tries > 60) throw new Error('the game never asked about sound');
    await page.keyboard.press('Space');  // the title and two pages; Web Audio starts too
    await page.waitForTimeout(500);
  }
  await page.waitForTimeout(1000);
  const ours = await cpuPercent();
  await browser.close();
  row(`the browser's CPU, ${seconds} s at a question, sound on (% of a core)`, ours.toFixed(2),
      floor.toFixed(2) + ' blank page', '-', 'ours <= 2');
}

const server = await serve();
try {
  gzipped();
  const browser = await launch();
  await firstFrames(browser, server.url);
  await browser.close();
  await waitingCpu(server.url);
} finally {
  server.stop();
}
