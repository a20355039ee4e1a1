// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: loads the pictures (and a script), starts the program,
// draws its screen and answers its calls (web_page.cpp). Its keys, touch keys,
// sound, voice, kept game, buttons and layout are the modules beside it.
import { sound, startAudio } from './audio.js';
import { game, params, say, scripted } from './game.js';
import { passKeyboard } from './keys.js';
import { layout, followWindow } from './layout.js';
import { pageWork, wireButtons } from './panels.js';
import { voiceFromTheStart, voiceNext } from './read_aloud.js';
import { keepOnPuttingAway, keptArguments, storage } from './storage.js';
import { buildTouchKeys } from './touch_keys.js';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
let screens = 0;

// A line the program has for the player shows for a while, and in the console.
let toldTimer = null;
function tell(text) {
  console.warn(text);
  say(text);
  clearTimeout(toldTimer);
  toldTimer = setTimeout(() => say(''), 12000);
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
      const timer = setTimeout(done, ms);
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
    console.log('kessamoor: end ' + status);
    window.kessamoorEnd = status;
    if (!scripted) {
      clearTimeout(toldTimer);
      say('The game has ended. Reload the page to play again.');
    }
  },
  lineWaiting() { voiceNext(); },
  tell,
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
      onAbort: (what) => reject(new Error('the game stopped: ' + what)),
    };
    const script = document.createElement('script');
    script.src = 'kessamoor.js';
    script.onerror = () => reject(new Error('cannot load the game (kessamoor.js)'));
    document.body.appendChild(script);
  });
}

// A script from the address (?script=name, from this page's own site) and its options.
async function scriptArguments(files) {
  const name = params.get('script');
  const url = new URL(name, location.href);
  if (url.origin !== location.origin) throw new Error('a script must come from this page\'s own site: ' + name);
  let text;
  try {
    text = await fetchBytes(url.href, 'the script');
  } catch (e) {
    console.log('kessamoor: ' + name + ': cannot read the script');
    page.ended(2);
    throw e;
  }
  files.push(['/script', text]);
  const args = ['--script', '/script', '--name', name];
  if (params.has('max_ticks')) args.push('--max-ticks', params.get('max_ticks'));
  return args;
}

// The language of a new game: ?lang=CODE, else the first of the browser's languages
// that the game speaks, else English. A kept game or a script keeps its own.
function pageLanguage() {
  const spoken = ['en', 'fr', 'es', 'de'];
  const asked = [params.get('lang') || '', ...(navigator.languages || [navigator.language || ''])];
  for (const name of asked) {
    const code = String(name).toLowerCase().split(/[-_]/)[0];
    if (spoken.includes(code)) return code;
  }
  return 'en';
}

async function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run the game: it has no WebAssembly.');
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
}

sound.afterBlock = voiceNext;
keepOnPuttingAway();
passKeyboard(pageWork, startAudio);
wireButtons();
buildTouchKeys();
followWindow();
layout();
start().catch((e) => say('kessamoor: ' + e.message));
