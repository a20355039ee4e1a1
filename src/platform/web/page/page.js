// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: loads the pictures (and a script), starts the program,
// draws its screen and answers its calls (web_page.cpp). Its keys, touch keys,
// sound, voice, kept game, buttons and layout are the modules beside it.
import { sound, startAudio, wakeSound } from './audio.js';
import { game, params, say, scripted } from './game.js';
import { passKeyboard } from './keys.js';
import { layout, followWindow } from './layout.js';
import { gameStarted, pageWork, putUpCover, wireButtons } from './panels.js';
import { voiceFromTheStart, voiceNext } from './read_aloud.js';
import { keepOnPuttingAway, keptArguments, pickedLanguage, storage } from './storage.js';
import { GAME_ENDED, showLanguage, word } from './words.js';
import { buildTouchKeys } from './touch_keys.js';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
let screens = 0;

// A line the program has for the player shows for a while, and in the console.
function tell(text) {
  console.warn(text);
  say(text, 12000);
}

// The text window's lines as text beside the picture, for a screen reader: the last
// few, the newest read out as it comes.
const LINES_KEPT = 6;
function shownLine(line) {
  const text = line.replace(/^@\d+,\d+ /, '').trim();
  if (!text) return;
  const lines = document.getElementById('lines');
  const p = document.createElement('p');
  p.textContent = text;
  lines.appendChild(p);
  while (lines.childElementCount > LINES_KEPT) lines.firstElementChild.remove();
}

// --- What the program calls (web_page.cpp).
const page = {
  draw(bytes) {
    context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), 320, 200), 0, 0);
    if (window.kessamoorFirstFrame === undefined) window.kessamoorFirstFrame = performance.now();
  },
  wait(ms) {
    return new Promise((resolve) => {
      const done = () => { clearTimeout(timer); game.wake = null; resolve(); };
      // A timer's delay is cut to whole milliseconds: one that ended before the next
      // tick would cost the game a pass for nothing, and another timer.
      const timer = setTimeout(done, Math.ceil(ms));
      game.wake = done;
    });
  },
  nextFrame() {
    // A hidden tab gets no animation frames: a timer keeps the game going.
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, 100);
      requestAnimationFrame(() => { clearTimeout(timer); resolve(); });
    });
  },
  ended(status) {
    if (window.kessamoorEnd !== undefined) return;  // one end a run
    console.log('kessamoor: end ' + status);
    window.kessamoorEnd = status;
    if (!scripted) say(word(GAME_ENDED));
  },
  lineWaiting() { voiceNext(); },
  soundComing() { wakeSound(); },
  shownLine,
  tell,
  notice(text, ms) { say(text, ms); },
  storage,
  saveScreen() {
    canvas.toBlob((blob) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'kessamoor-' + String(++screens).padStart(4, '0') + '.png';
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    });
  },
};

// --- Loading: the pictures as one bundle (see pack_data.py), then the program.
async function fetchBytes(url, what) {
  let response;
  try {
    response = await fetch(url);
  } catch (e) {
    throw new Error('cannot load ' + what + ' (' + url + '): ' + e.message);
  }
  if (!response.ok) throw new Error('cannot load ' + what + ' (' + url + ': ' + response.status + ' ' + response.statusText + ')');
  return new Uint8Array(await response.arrayBuffer());
}

// count:u32, then for each file name length:u16, name, size:u32, bytes (little-endian)
function unpack(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
  const files = [];
  let at = 4;
  for (let n = view.getUint32(0, true); n > 0; n--) {
    const length = view.getUint16(at, true);
    const name = new TextDecoder().decode(bytes.subarray(at + 2, at + 2 + length));
    const size = view.getUint32(at + 2 + length, true);
    at += 6 + length;
    if (at + size > bytes.length) throw new Error('the picture bundle is cut short');
    files.push([name, bytes.subarray(at, at + size)]);
    at += size;
  }
  return files;
}

function loadProgram(files) {
  return new Promise((resolve, reject) => {
    window.Module = {
      kessamoor: page,
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      preRun: [() => {
        const FS = window.Module.FS;
        FS.mkdir('/data');
        for (const [name, bytes] of files) FS.writeFile(name.startsWith('/') ? name : '/data/' + name, bytes);
      }],
      onRuntimeInitialized: () => resolve(window.Module),
      onAbort: (what) => {
        reject(new Error('the game stopped: ' + what));
        say('kessamoor: the game stopped: ' + what);
        page.ended(1);
      },
    };
    const script = document.createElement('script');
    script.src = 'kessamoor.js';
    script.onerror = () => reject(new Error('cannot load the game (kessamoor.js)'));
    document.body.appendChild(script);
  });
}

// No script of keys comes near this: a larger one is refused, as the program refuses
// it, once this much has come.
const MOST_SCRIPT_BYTES = 64 << 20;

// The script's bytes, read no further than one byte past the most a script may hold.
async function scriptBytes(url) {
  if (url.origin !== location.origin) throw new Error("it is not on this page's own site");
  let response;
  try {
    response = await fetch(url.href);
  } catch (e) {
    throw new Error(e.message);
  }
  if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
  const parts = [];
  let size = 0;
  for (const reader = response.body.getReader(); ;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    size += value.length;
    if (size > MOST_SCRIPT_BYTES) {
      reader.cancel();
      throw new Error('it is larger than ' + (MOST_SCRIPT_BYTES >> 20) + ' MiB');
    }
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// A script from the address (?script=name, from this page's own site) and its
// options; one that cannot be had ends the run as the program's does, with status 2.
async function scriptArguments(files) {
  const name = params.get('script');
  try {
    files.push(['/script', await scriptBytes(new URL(name, location.href))]);
  } catch (e) {
    const why = name + ': cannot read the script: ' + e.message;
    console.log('kessamoor: ' + why);
    page.ended(2);
    throw new Error(why);
  }
  const args = ['--script', '/script', '--name', name];
  if (params.has('max_ticks')) args.push('--max-ticks', params.get('max_ticks'));
  return args;
}

// The language of a new game: ?lang=CODE, else the one picked on the page, else the
// first of the browser's languages that the game speaks, else English. A kept game or
// a script keeps its own.
function pageLanguage() {
  const spoken = ['en', 'fr', 'es', 'de'];
  const asked = [params.get('lang') || '', pickedLanguage(),
                 ...(navigator.languages || [navigator.language || ''])];
  for (const name of asked) {
    const code = String(name).toLowerCase().split(/[-_]/)[0];
    if (spoken.includes(code)) return code;
  }
  return 'en';
}

async function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run the game: it has no WebAssembly.');
    page.ended(1);
    return;
  }
  const args = [];
  const files = unpack(await fetchBytes('kessamoor.data', "the game's pictures"));
  if (params.get('transcript') === '1') args.push('--transcript');
  // A script plays in its own language unless the address names one.
  if (!scripted || params.has('lang')) args.push('--language', pageLanguage());
  args.push(...(scripted ? await scriptArguments(files) : await keptArguments()));
  game.program = await loadProgram(files);
  voiceFromTheStart();
  game.program.callMain(args);
  // The game has begun: the picker shows its language.
  showLanguage(['en', 'fr', 'es', 'de'][game.program._kessamoor_language()] || 'en');
  gameStarted();
}

// The page's own files are kept by a service worker, so that it plays with no
// network once it has been visited. A script's run leaves it alone.
function keepOffline() {
  if (scripted || !('serviceWorker' in navigator)) return;
  addEventListener('load', () => navigator.serviceWorker.register('service_worker.js').catch(() => {}));
}

sound.afterBlock = voiceNext;
putUpCover();
keepOnPuttingAway();
passKeyboard(pageWork, startAudio);
wireButtons();
buildTouchKeys();
followWindow();
layout();
keepOffline();
start().catch((e) => {
  // Every run ends with its status, whatever stopped it.
  page.ended(1);
  say('kessamoor: ' + e.message);
});
