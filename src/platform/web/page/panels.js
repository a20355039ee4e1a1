// SPDX-License-Identifier: GPL-3.0-or-later
// The corner's buttons and the work of the port's keys that is the page's own: help,
// a new game, the touch keys, read-aloud and say again, full screen.
import { startAudio } from './audio.js';
import { game, nudge, scripted } from './game.js';
import { KEY, press } from './keys.js';
import { toggleTouch } from './layout.js';
import { readAgain, toggleVoice } from './read_aloud.js';
import { newGame } from './storage.js';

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
  onClick('new-button', newGame);
  buttonKey('voice-button', 'F2');
  buttonKey('again-button', 'F3');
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
