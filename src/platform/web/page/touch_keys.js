// SPDX-License-Identifier: GPL-3.0-or-later
// Touch keys: the letters in alphabetical order, seven a row (as a child learning
// them knows them), the digits the game asks for, Backspace and Enter; and the walk
// keys as a cross, which walk on while held, as a held keyboard key does.
import { startAudio } from './audio.js';
import { press } from './keys.js';

const ROWS = ['abcdefg', 'hijklmn', 'opqrstu', 'vwxyz\b', '1234\r'];
const CROSS = [null, ['i', '\u25b2'], null, ['j', '\u25c0'], null, ['k', '\u25b6'], null, ['m', '\u25bc'], null];
// A keyboard's repeat: the first after half a second, then thirty a second.
const REPEAT_DELAY_MS = 500, REPEAT_EVERY_MS = 33;

function codeOf(c) {
  if (c === '\b') return 'Backspace';
  if (c === '\r') return 'Enter';
  return /[0-9]/.test(c) ? 'Digit' + c : 'Key' + c.toUpperCase();
}

function touchKey(c, label, repeats) {
  const el = document.createElement('div');
  el.className = 'key';
  el.setAttribute('role', 'button');
  el.dataset.code = codeOf(c);
  el.dataset.key = c === '\b' ? 'Backspace' : c === '\r' ? 'Enter' : c;
  el.innerHTML = label;
  let repeat = null;
  const up = () => {
    clearTimeout(repeat);
    clearInterval(repeat);
    if (!el.classList.contains('down')) return;
    el.classList.remove('down');
    press(el.dataset.code, el.dataset.key, false, false);
  };
  el.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    startAudio();
    el.setPointerCapture(e.pointerId);
    el.classList.add('down');
    press(el.dataset.code, el.dataset.key, true, false);
    if (repeats) {
      repeat = setTimeout(() => {
        repeat = setInterval(() => press(el.dataset.code, el.dataset.key, true, true), REPEAT_EVERY_MS);
      }, REPEAT_DELAY_MS);
    }
  });
  for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) el.addEventListener(name, up);
  return el;
}

export function buildTouchKeys() {
  const keys = document.getElementById('keys');
  for (const row of ROWS) {
    for (const c of row) {
      const label = c === '\b' ? '&#9003;' : c === '\r' ? 'Enter &#9166;' : c.toUpperCase();
      const el = touchKey(c, label, false);
      if (c === '\b') el.classList.add('two');
      if (c === '\r') el.classList.add('three');
      if (c === '\b' || c === '\r') el.setAttribute('aria-label', el.dataset.key);
      keys.appendChild(el);
    }
  }
  const cross = document.getElementById('cross');
  for (const cell of CROSS) {
    cross.appendChild(cell ? touchKey(cell[0], cell[1] + '<small>' + cell[0].toUpperCase() + '</small>', true)
                           : document.createElement('div'));
  }
}
