// SPDX-License-Identifier: GPL-3.0-or-later
// The kept game: the program's journal and the files beside it, as entries of
// localStorage (kessamoor/journal.script and so on). A browser that keeps nothing
// (storage turned off, or full) plays the game unkept.
import { game, nudge, params, scripted } from './game.js';
import { ASK_NEW_GAME, ASK_NEW_LANGUAGE, LANGUAGE_NAMES, word } from './words.js';

const STORE = 'kessamoor/';
const full = (e) => e && (e.name === 'QuotaExceededError' || e.code === 22);
// Nothing is removed or written over before what takes its place is stored: a
// storage that is full, or refuses, keeps what it had.
export const storage = {
  // Whether the storage can be read at all (it may still be too full to write).
  works() {
    try {
      localStorage.getItem(STORE + 'journal.script');
      return true;
    } catch (e) {
      return false;
    }
  },
  // The entry's text; null when there is none, undefined when it cannot be read.
  read(name) {
    try { return localStorage.getItem(STORE + name); } catch (e) { return undefined; }
  },
  // The entry set, or added to, whole; false when the storage refuses.
  write(name, text, append) {
    try {
      const key = STORE + name;
      localStorage.setItem(key, append ? (localStorage.getItem(key) || '') + text : text);
      return true;
    } catch (e) {
      return false;
    }
  },
  // 0 moved; 1 the name is taken (and not to be replaced); 2 full; 3 refused.
  move(from, to, replace) {
    try {
      const text = localStorage.getItem(STORE + from);
      if (text === null) return 3;
      if (!replace && localStorage.getItem(STORE + to) !== null) return 1;
      localStorage.setItem(STORE + to, text);
      localStorage.removeItem(STORE + from);
      return 0;
    } catch (e) {
      return full(e) ? 2 : 3;
    }
  },
};

// One page at a time keeps the game: two writing one journal would spoil it. A
// page reloaded waits a moment for the one before it to let go.
export function claimJournal() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    const give_up = new AbortController();
    const timer = setTimeout(() => give_up.abort(), 2000);
    navigator.locks.request('kessamoor-journal', { signal: give_up.signal }, () => {
      clearTimeout(timer);
      resolve(true);
      return new Promise(() => {});  // held as long as the page is open
    }).catch(() => resolve(false));
  });
}

// The page put away, hidden or closed: the journal says how far the game went.
// The game pauses meanwhile, as a window put away does.
function putAway() {
  if (!game.program || scripted) return;
  game.program._kessamoor_put_away();
  nudge();
}

export function keepOnPuttingAway() {
  addEventListener('pagehide', putAway);
  document.addEventListener('visibilitychange', () => { if (document.hidden) putAway(); });
}

// The language picked on the page, for the next new game; empty when none is.
export function pickedLanguage() {
  try {
    return localStorage.getItem('kessamoor-language') || '';
  } catch {
    return '';
  }
}

// A language picked: remembered, and a new game in it.
export function pickLanguage(code) {
  if (!confirm(word(ASK_NEW_LANGUAGE).replace('%s', LANGUAGE_NAMES[code] || code))) return;
  try {
    localStorage.setItem('kessamoor-language', code);
  } catch {
    // Without storage the address says it.
  }
  const url = new URL(location.href);
  url.searchParams.set('new', '1');
  url.searchParams.set('lang', code);
  location.href = url.href;
}

// A new game: the page again with ?new=1, which it takes out of its address at once.
export function newGame() {
  if (!confirm(word(ASK_NEW_GAME))) return;
  const url = new URL(location.href);
  url.searchParams.set('new', '1');
  location.href = url.href;
}

// The command line of a kept game: --new once, when the address asks for it, and
// --unkept when another page keeps the game already.
export async function keptArguments() {
  const args = [];
  if (params.get('new') === '1') {
    args.push('--new');
    const url = new URL(location.href);
    url.searchParams.delete('new');
    history.replaceState(null, '', url.href);
  }
  if (!(await claimJournal())) args.push('--unkept');
  return args;
}
