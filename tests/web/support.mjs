// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests and its benchmarks share: the page served by tools/web/serve,
// headless Chromium through playwright-core, the native program's headless run, and
// the canvas read back.
//   KESSAMOOR_WEB       the page's folder (build-web)
//   KESSAMOOR_GAME      the native program (build/kessamoor)
//   KESSAMOOR_NODE_PATH the folder holding playwright-core's node_modules
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';

import assert from 'node:assert/strict';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const webDir = process.env.KESSAMOOR_WEB || path.join(root, 'build-web');
export const game = process.env.KESSAMOOR_GAME || path.join(root, 'build/kessamoor');
const nodePath = process.env.KESSAMOOR_NODE_PATH || path.join(root, 'build/web-tools');
const { chromium } = createRequire(path.join(nodePath, 'node_modules/'))('playwright-core');

// The page served as ./play --web serves it (tools/web/serve: gzipped, each file with
// its type) on a free port of 127.0.0.1: its base URL and a stop().
export async function serve(dir = webDir) {
  const server = spawn(path.join(root, 'tools/web/serve'), ['--port', '0', dir],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (d) => {
      seen += d;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', () => reject(new Error('tools/web/serve stopped: ' + seen)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// The page served and a browser for a test file, opened before its tests (then
// `ready`, when given, once they are) and closed after them: site.server and
// site.browser while they run. One hook for all of it: node runs a file's
// top-level hooks side by side.
export function openSite(ready = async () => {}) {
  const site = {};
  before(async () => {
    site.server = await serve();
    site.browser = await launch();
    await ready(site);
  });
  after(async () => {
    await site.browser?.close();
    site.server?.stop();
  });
  return site;
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.KESSAMOOR_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// The page's console: every log line, and a promise per awaited line.
export function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    if (m.type() !== 'log') return;
    lines.push(m.text());
    for (const w of waiters.splice(0)) if (!w(m.text())) waiters.push(w);
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  const until = (test, what, ms = 60000) => {
    const found = lines.find(test);
    if (found !== undefined) return Promise.resolve(found);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no console line ' + what + ' in ' + ms + ' ms; saw:\n' +
                                                      lines.slice(-5).join('\n'))), ms);
      waiters.push((line) => {
        if (!test(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  };
  return { lines, until };
}

// The native headless run of a script: status, transcript lines and the screen's PNG.
export function nativeRun(scriptText, maxTicks) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kessamoor-web-'));
  try {
    fs.writeFileSync(path.join(dir, 'run.script'), scriptText);
    const args = ['--script', 'run.script', '--transcript', 'run.txt', '--dump-screen', 'run.png'];
    if (maxTicks) args.push('--max-ticks', String(maxTicks));
    const run = spawnSync(game, args, { cwd: dir, encoding: 'utf8' });
    if (run.error) throw run.error;
    const text = fs.readFileSync(path.join(dir, 'run.txt'), 'utf8');
    return { status: run.status, transcript: text.split('\n').slice(0, -1),
             png: fs.readFileSync(path.join(dir, 'run.png')) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// How many pixels of the page's canvas differ from the PNG, and the first that does.
// drawn 'first': the page's first picture as its test kept it (window.shown.first).
export function compareCanvas(page, png, drawn = 'now') {
  return page.evaluate(async ([base64, which]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const off = new OffscreenCanvas(320, 200).getContext('2d');
    off.drawImage(bitmap, 0, 0);
    const want = off.getImageData(0, 0, 320, 200).data;
    const have = which === 'first' ? Uint8Array.from(atob(window.shown.first), (c) => c.charCodeAt(0))
      : document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
    let differ = 0, first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) {
        if (first === null) first = { x: (i / 4) % 320, y: Math.floor(i / 1280) };
        differ++;
      }
    }
    return { size: [bitmap.width, bitmap.height], differ, first };
  }, [png.toString('base64'), drawn]);
}

// A game as a person starts one: each step waits for the line the game shows, then
// gives the key that answers it.
export const STEPS = [
  ['Press any key to go on.', 'space'],
  ['what Nirra and the computer can do!!!', 'space'],
  ['Do you want sound: (Y or N)?', 'n'],
  ['Nirra needs your help.  Are you ready?', 'y'],
  ['Which level: 1, 2, or 3?', '2'],
];
export const LAST = 'the cave? (L or C)';
// The same keys as a script.
export const SCRIPT = 'space\nspace\nspace\nkeys n\nkeys y\nkeys 2\n';

// The title draws itself for a few seconds, then waits for a key (before that,
// keys are forgotten): a key every half second until the credits show.
export async function passTitle(page, shown, give) {
  const first = STEPS[0][0];
  for (let tries = 0; !shown.lines.some((l) => l.endsWith(first)); tries++) {
    assert.ok(tries < 40, 'the title never took a key');
    await give(page, 'space');
    await page.waitForTimeout(500);
  }
}

// The page played by a person through the questions to the first place, giving each
// key with give(page, key) (past the title with giveAtTitle); the page, and its
// console as shown.
export async function playLive(browser, url, give, giveAtTitle = give) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  const shown = watchConsole(page);
  await page.goto(url);
  await passTitle(page, shown, giveAtTitle);
  for (const [line, key] of STEPS) {
    await shown.until((l) => l.endsWith(line), line);
    await page.waitForTimeout(300);  // the game is at its keyboard again
    await give(page, key);
  }
  await shown.until((l) => l.endsWith(LAST), LAST);
  await page.waitForTimeout(500);
  page.shown = shown;
  return page;
}

// A page opened past its cover and the title, to where the game first asks for a key
// (with ?transcript=1, so that its lines are on the console): the page and the lines.
export async function atTheTitle(browser, url, options = {}, init = null) {
  const page = await browser.newPage(options);
  if (init) await page.addInitScript(init);
  const shown = watchConsole(page);
  await page.goto(url + '?transcript=1');
  await passTitle(page, shown, (p) => p.keyboard.press('Space'));
  return { page, shown };
}

// A spy on one of the program's exports in the page, window.spyOn(name, seen): seen
// is called with what it returned and its arguments. (Emscripten binds an export at
// its first call by putting the bare function in its place: the spy puts itself
// back.)
function spyOn(name, seen) {
  const m = window.Module;
  let real = m[name];
  const wrapper = (...args) => {
    const result = real(...args);
    if (m[name] !== wrapper) {
      real = m[name];
      m[name] = wrapper;
    }
    seen(result, ...args);
    return result;
  };
  m[name] = wrapper;
}
export const installSpy = (page) => page.evaluate(`window.spyOn = ${spyOn}`);

// A tap on the touch key that gives a key of STEPS (any key goes on past a page: the
// touch keys have Enter for it).
export function tapKey(page, key) {
  const code = key === 'space' ? 'Enter' : /[0-9]/.test(key) ? 'Digit' + key : 'Key' + key.toUpperCase();
  return page.click(`#keys .key[data-code="${code}"]`);
}

// A tap on the middle of the picture: it lifts the cover the game starts under.
export async function tapPicture(page) {
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The page's picture as it stands, RGBA bytes in base64.
export function canvasBytes(page) {
  return page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4096) text += String.fromCharCode(...data.subarray(i, i + 4096));
    return btoa(text);
  });
}
