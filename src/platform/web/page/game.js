// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's modules share: the address's options, and the started program
// with the way to end its current wait early.
export const params = new URLSearchParams(location.search);
export const scripted = params.has('script');

// program: the started Module; wake: ends the game's current wait, while it waits;
// woken: what else wakes with it (the sound, resting in a silence).
export const game = { program: null, wake: null, woken: () => {} };

// Something the game should see now (a key, a panel): it stops waiting.
export function nudge() {
  game.woken();
  if (game.wake) game.wake();
}

// The page's line for the player, under the picture: for good, or for ms.
let saidTimer = null;
export function say(text, ms = 0) {
  document.getElementById('message').textContent = text;
  clearTimeout(saidTimer);
  if (ms) saidTimer = setTimeout(() => say(''), ms);
}
