// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, each as a bench/run row (figure|ours|anchor|ratio|goal):
// its files gzipped, the first frame after navigation in headless Chromium, and the
// browser's CPU while the game waits at a question beside the same browser on a
// blank page in turns, ROUNDS times, each once the browser has settled.
//   node bench/web_bench.mjs SECONDS STARTS ROUNDS
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { installSpy, launch, passTitle, serve, watchConsole, webDir } from '../tests/web/support.mjs';

const seconds = Number(process.argv[2] || 20);
const starts = Number(process.argv[3] || 11);
const rounds = Number(process.argv[4] || 3);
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

// The browser runs under this process (beside tools/web/serve, idle): all of it but
// this process itself.
const browserTicks = () => treeTicks(process.pid) - treeTicks(-1, process.pid);

// The browser's CPU over ms milliseconds, in % of a core (100 clock ticks a second).
async function cpuOver(ms) {
  const before = browserTicks();
  await new Promise((r) => setTimeout(r, ms));
  return (100 * (browserTicks() - before)) / (ms / 10);
}

// A browser just started, or a page just loaded, works on for a while (its first
// seconds cost a core or more): the floor and the page are timed only once the
// browser has settled, when three windows of two seconds in a row each cost no more
// than half a point over the least seen, or after a minute.
async function settle() {
  let least = Infinity;
  for (let calm = 0, tries = 0; calm < 3 && tries < 30; tries++) {
    const now = await cpuOver(2000);
    calm = now <= least + 0.5 ? calm + 1 : 0;
    least = Math.min(least, now);
  }
}

async function settledCpu() {
  await settle();
  return cpuOver(seconds * 1000);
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

// The browser's CPU on a blank page, settled, timed as long after its start as the
// page's was (a browser does some of its own work a while after it starts).
async function blankCpu(after) {
  const started = Date.now();
  const browser = await launch();
  try {
    const blank = await browser.newPage();
    await blank.goto('about:blank');
    await new Promise((r) => setTimeout(r, after - (Date.now() - started)));
    return await settledCpu();
  } finally {
    await browser.close();
  }
}

// The browser's CPU with the game waiting at a question, sound on, settled; and
// whether the sound rested meanwhile.
async function questionCpu(url) {
  const started = Date.now();
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          window.benchSound = this;
        }
      };
    });
    const shown = watchConsole(page);
    await page.goto(url + '?transcript=1');
    const question = 'Do you want sound: (Y or N)?';
    for (let tries = 0; !shown.lines.some((l) => l.endsWith(question)); tries++) {
      if (tries > 60) throw new Error('the game never asked about sound');
      await page.keyboard.press('Space');  // the cover, the title and two pages; Web Audio starts too
      await page.waitForTimeout(500);
    }
    const after = Date.now() - started;
    const cpu = await settledCpu();
    return { cpu, after, sound: await page.evaluate(() => window.benchSound?.state) };
  } finally {
    await browser.close();
  }
}

// The page and the blank page in turns, ROUNDS times: a browser's own work now and
// then falls into either.
async function waitingCpu(url) {
  const floors = [], ours = [], sounds = new Set();
  for (let i = 0; i < rounds; i++) {
    const { cpu, after, sound } = await questionCpu(url);
    ours.push(cpu);
    floors.push(await blankCpu(after));
    sounds.add(sound || 'no sound');
  }
  const floor = median([...floors]), page = median([...ours]);
  row(`the browser's CPU, ${seconds} s at a question, sound on and ${[...sounds].join(', ')}, median of ${rounds} (% of a core)`,
      page.toFixed(2), floor.toFixed(2) + ' blank page', '-', 'ours <= blank + 1');
  row('  each round, the page / the blank page', ours.map((v) => v.toFixed(2)).join(' '),
      floors.map((v) => v.toFixed(2)).join(' '), '-', '-');
}

// Read-aloud, once its voice has started: F3 (the screen's text again) to the first
// samples of its first line in a block of sound, and the worker's part of it (the
// line asked for to its samples back), LINES times; with the page's CPU as it is and
// slowed down `slower` times, as a tablet's would be (Chromium slows the page's own
// thread, not the voice's worker: that part is given as measured and times slower).
async function readAloud(url, slower, lines = 10) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.addInitScript(() => {
      const times = window.voiceTimes = { asked: [], made: [], keys: [] };
      const Real = window.Worker;
      window.Worker = class extends Real {
        constructor(...args) {
          super(...args);
          this.addEventListener('message', () => times.made.push(performance.now()));
        }
        postMessage(...args) {
          times.asked.push(performance.now());
          return super.postMessage(...args);
        }
      };
      addEventListener('keydown', (e) => { if (e.code === 'F3') times.keys.push(performance.now()); }, true);
    });
    if (slower > 1) await (await page.context().newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: slower });
    const shown = watchConsole(page);
    await page.goto(url + '?transcript=1&read-aloud=1');
    await passTitle(page, shown, (p) => p.keyboard.press('Space'));
    await page.waitForFunction(() => window.voiceTimes.made.length > 0, null, { timeout: 60000 });
    await installSpy(page);
    await page.evaluate(() => {
      const times = window.voiceTimes;
      times.pushed = [];
      times.mixed = [];
      let waiting = false;
      window.spyOn('_kessamoor_speech_push', () => { times.pushed.push(performance.now()); waiting = true; });
      window.spyOn('_kessamoor_audio_block', () => {
        if (waiting) times.mixed.push(performance.now());
        waiting = false;
      });
    });
    await page.waitForTimeout(2000);
    const heard = [], made = [];
    for (let i = 0; i < lines; i++) {
      await page.keyboard.press('F3');
      await page.waitForTimeout(1500);
      const t = await page.evaluate(() => {
        const v = window.voiceTimes, key = v.keys.at(-1);
        const after = (list) => list.find((x) => x >= key);
        return { key, asked: after(v.asked), made: after(v.made), mixed: after(v.mixed) };
      });
      heard.push(t.mixed - t.key);
      made.push(t.made - t.asked);
    }
    const worst = (v) => Math.max(...v);
    const what = slower > 1 ? `, the page's CPU ${slower}x slower` : '';
    row(`read-aloud: F3 to its line's first samples in a block of sound, median / worst of ${lines}${what} (ms)`,
        median([...heard]).toFixed(0) + ' / ' + worst(heard).toFixed(0), '-', '-', 'ours <= 300');
    row(`  of which the voice's worker made the line, median / worst (ms)`,
        median([...made]).toFixed(0) + ' / ' + worst(made).toFixed(0), '-', '-', '-');
  } finally {
    await browser.close();
  }
}

const server = await serve();
try {
  gzipped();
  const browser = await launch();
  await firstFrames(browser, server.url);
  await browser.close();
  await waitingCpu(server.url);
  await readAloud(server.url, 1);
  await readAloud(server.url, 4);
} finally {
  server.stop();
}
