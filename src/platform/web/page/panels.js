// SPDX-License-Identifier: GPL-3.0-or-later
// The corner's buttons and the work of the port's keys that is the page's own: help,
// pause, the sound, read-aloud and say again, a new game, the touch keys, full
// screen; and the cover the game starts under, which the first key or tap lifts.
import { sound, startAudio } from './audio.js';
import { game, nudge, scripted } from './game.js';
import { KEY, press } from './keys.js';
import { toggleTouch } from './layout.js';
import { readAgain, toggleVoice } from './read_aloud.js';
import { newGame, pickLanguage } from './storage.js';

export function toggleFullScreen() {
  const d = document, el = d.documentElement;
  if (d.fullscreenElement || d.webkitFullscreenElement) {
    (d.exitFullscreen || d.webkitExitFullscreen).call(d);
  } else {
    const ask = el.requestFullscreen || el.webkitRequestFullscreen;
    if (ask) Promise.resolve(ask.call(el)).catch(() => {});
  }
}

// The work of a port key that is the page's own.
export function pageWork(taken) {
  if (taken === KEY.FULL_SCREEN) toggleFullScreen();
  if (taken === KEY.READ_ALOUD) toggleVoice();
  if (taken === KEY.READ_AGAIN) readAgain();
  if (taken === KEY.SOUND_OFF || taken === KEY.SOUND_ON) {
    document.getElementById('sound-button').setAttribute('aria-pressed', String(taken === KEY.SOUND_ON));
  }
}

// A button's click, done with the button let go of focus, so that keys go on to the game.
function onClick(id, work) {
  document.getElementById(id).addEventListener('click', (e) => {
    e.currentTarget.blur();
    work();
  });
}

// A button for a key a tablet has not: the key itself, pressed and let go, so that
// it does all that the key does (under a panel, it only closes the panel).
function buttonKey(id, code) {
  onClick(id, () => {
    startAudio();
    for (const down of [true, false]) pageWork(press(code, code, down, false, false));
  });
}

export function wireButtons() {
  buttonKey('pause-button', 'F5');
  buttonKey('sound-button', 'F4');
  buttonKey('voice-button', 'F2');
  buttonKey('again-button', 'F3');
  onClick('new-button', newGame);
  // The language picker: a new game in the next of the game's languages.
  onClick('language-button', () => {
    const spoken = ['en', 'fr', 'es', 'de'];
    const shown = document.querySelector('#language-button span').textContent.toLowerCase();
    pickLanguage(spoken[(spoken.indexOf(shown) + 1) % spoken.length]);
  });
  // Help for those with no F1: the panel of keys, which a tap on the picture or any
  // key closes.
  onClick('help-button', () => {
    if (!game.program || scripted) return;
    game.program._kessamoor_help();
    nudge();
  });
  document.getElementById('stage').addEventListener('pointerdown', () => {
    if (!game.program || scripted) return;
    game.program._kessamoor_close_panel();
    nudge();
  });
  onClick('full-button', toggleFullScreen);
  onClick('keys-button', toggleTouch);
}

// --- The cover: the game's first frame shows under it, and the game waits there,
// its clock not yet started, for the player's first key or tap, which also starts the
// sound (no browser lets a page sound before), so that the first tune is heard. A
// script's run has none.
const SOUND_WAIT_MS = 500;  // the longest the game waits for the sound to begin
let tapped = false, lifted = false;

function lift() {
  if (lifted || !tapped || !game.program) return;
  lifted = true;
  const timer = new Promise((resolve) => setTimeout(resolve, SOUND_WAIT_MS));
  Promise.race([sound.started, timer]).then(() => {
    game.program._kessamoor_uncover();
    nudge();
  });
}

// The page's keys (Tab, a button's own) and the buttons themselves pass; any other
// key or tap lifts the cover and goes no further.
function coverTaken(e) {
  if (e.type === 'keydown') {
    if (e.code === 'Tab' || /^(Shift|Control|Alt|Meta)/.test(e.code)) return;
    if (document.activeElement && document.activeElement.closest('#corner')) return;
  }
  removeEventListener('keydown', coverTaken, true);
  removeEventListener('pointerdown', coverTaken, true);
  document.getElementById('cover').hidden = true;
  tapped = true;
  startAudio();
  lift();
  if (e.type === 'keydown') {
    e.preventDefault();
    e.stopImmediatePropagation();
  }
}

export function putUpCover() {
  if (scripted) return;
  document.getElementById('cover').hidden = false;
  addEventListener('keydown', coverTaken, true);
  addEventListener('pointerdown', coverTaken, true);
}

// The program has started (its game waits under the cover): a key or tap that came
// before lifts it now.
export function gameStarted() {
  if (tapped) startAudio();
  lift();
}
