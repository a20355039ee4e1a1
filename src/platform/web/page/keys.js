// SPDX-License-Identifier: GPL-3.0-or-later
// Keys for the game: KeyboardEvent.code as the key's USB HID usage, and the
// keyboard's keys passed on.
import { game, nudge } from './game.js';

const USAGES = (() => {
  const u = {
    Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c, Minus: 0x2d,
    Equal: 0x2e, BracketLeft: 0x2f, BracketRight: 0x30, Backslash: 0x31, Semicolon: 0x33,
    Quote: 0x34, Backquote: 0x35, Comma: 0x36, Period: 0x37, Slash: 0x38, CapsLock: 0x39,
    PrintScreen: 0x46, ScrollLock: 0x47, Pause: 0x48, Insert: 0x49, Home: 0x4a, PageUp: 0x4b,
    Delete: 0x4c, End: 0x4d, PageDown: 0x4e, ArrowRight: 0x4f, ArrowLeft: 0x50,
    ArrowDown: 0x51, ArrowUp: 0x52, NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55,
    NumpadSubtract: 0x56, NumpadAdd: 0x57, NumpadEnter: 0x58, Numpad0: 0x62,
    NumpadDecimal: 0x63, IntlBackslash: 0x64, ControlLeft: 0xe0, ShiftLeft: 0xe1,
    AltLeft: 0xe2, MetaLeft: 0xe3, ControlRight: 0xe4, ShiftRight: 0xe5, AltRight: 0xe6,
  };
  for (let i = 0; i < 26; i++) u['Key' + String.fromCharCode(65 + i)] = 0x04 + i;
  for (let i = 1; i <= 9; i++) u['Digit' + i] = 0x1d + i;
  u.Digit0 = 0x27;
  for (let i = 1; i <= 9; i++) u['Numpad' + i] = 0x58 + i;
  for (let i = 1; i <= 12; i++) u['F' + i] = 0x39 + i;
  return u;
})();

function character(key) {
  const chars = Array.from(key || '');
  return chars.length === 1 ? chars[0].codePointAt(0) : 0;
}

// What became of a key (web_main.cpp): not the game's, taken, or one of the port's
// keys (port_keys.h) whose work is the page's.
export const KEY = { NO: 0, TAKEN: 1, FULL_SCREEN: 2, READ_ALOUD: 3, READ_AGAIN: 4, SOUND_OFF: 5, SOUND_ON: 6 };

export function press(code, key, down, repeat, alt) {
  const program = game.program;
  if (!program || USAGES[code] === undefined) return KEY.NO;
  const taken = program._kessamoor_key(USAGES[code], character(key), down ? 1 : 0, repeat ? 1 : 0, alt ? 1 : 0);
  nudge();
  return taken;
}

function fullScreenKey(e) { return e.code === 'F11' || (e.code === 'Enter' && e.altKey); }

// The page's own button that has the keyboard, if one has.
function focusedButton() {
  const el = document.activeElement;
  return el && el !== document.body && el.closest('#corner') ? el : null;
}

// Keys for the page rather than the game: Tab goes from button to button (the game
// needs no Tab), and on a button Enter and Space press it and Escape gives the
// keyboard back to the game, as any other key does.
function pageKey(e) {
  if (e.code === 'Tab') return true;
  const button = focusedButton();
  if (!button) return false;
  if (e.code === 'Enter' || e.code === 'NumpadEnter' || e.code === 'Space') return true;
  button.blur();
  if (e.code !== 'Escape') return false;
  e.preventDefault();
  return true;
}

// The keyboard's keys go to the game; pageWork(taken) does the work of a port key
// that is the page's own. firstTouch(): the player has pressed something.
export function passKeyboard(pageWork, firstTouch) {
  function onKey(e) {
    if (e.type === 'keydown' && pageKey(e)) return;
    firstTouch();
    const down = e.type === 'keydown';
    let taken = press(e.code, e.key, down, e.repeat, e.altKey);
    // Full screen still works once the game has ended.
    if (taken === KEY.NO && fullScreenKey(e)) taken = down && !e.repeat ? KEY.FULL_SCREEN : KEY.TAKEN;
    pageWork(taken);
    // The browser keeps its own shortcuts (Ctrl+R, Ctrl+T, Cmd+...); the game sees the key too.
    const shortcut = e.metaKey || (e.ctrlKey && /^(Key|Digit)/.test(e.code));
    if (taken !== KEY.NO && !shortcut) e.preventDefault();
  }
  addEventListener('keydown', onKey);
  addEventListener('keyup', onKey);
  addEventListener('blur', () => { if (game.program) game.program._kessamoor_release_all(); });
}
