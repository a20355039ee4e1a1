// SPDX-License-Identifier: GPL-3.0-or-later
// Touch keys: the letters and digits, Enter and Backspace, and the walk keys as a cross.
import { startAudio } from './audio.js';
import { press } from './keys.js';

const ROWS = ['1234567890', 'qwertyuiop', 'asdfghjkl\b', 'zxcvbnm\r'];
const CROSS = [null, ['i', '\u25b2'], null, ['j', '\u25c0'], null, ['k', '\u25b6'], null, ['m', '\u25bc'], null];

function codeOf(c) {
  if (c === '\b') return 'Backspace';
  if (c === '\r') return 'Enter';
  return /[0-9]/.test(c) ? 'Digit' + c : 'Key' + c.toUpperCase();
}

function touchKey(c, label) {
  const el = document.createElement('div');
  el.className = 'key';
  el.setAttribute('role', 'button');
  el.dataset.code = codeOf(c);
  el.dataset.key = c === '\b' ? 'Backspace' : c === '\r' ? 'Enter' : c;
  el.innerHTML = label;
  const up = () => {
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
  });
  for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) el.addEventListener(name, up);
  return el;
}

export function buildTouchKeys() {
  const keys = document.getElementById('keys');
  for (const row of ROWS) {
    for (const c of row) {
      const label = c === '\b' ? '&#9003;' : c === '\r' ? 'Enter &#9166;' : c.toUpperCase();
      const el = touchKey(c, label);
      if (c === '\r') el.classList.add('wide');
      keys.appendChild(el);
    }
  }
  const cross = document.getElementById('cross');
  for (const cell of CROSS) {
    cross.appendChild(cell ? touchKey(cell[0], cell[1] + '<small>' + cell[0].toUpperCase() + '</small>')
                           : document.createElement('div'));
  }
}
