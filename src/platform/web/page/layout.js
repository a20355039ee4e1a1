// SPDX-License-Identifier: GPL-3.0-or-later
// Layout: the picture at 4:3 as large as fits, the page's line under it, the touch
// keys beside or under it at a finger's size at least, and the corner's buttons
// where they cover none of these.
import { params } from './game.js';

const canvas = document.getElementById('screen');
const app = document.getElementById('app');
const stage = document.getElementById('stage');
const corner = document.getElementById('corner');
const cover = document.getElementById('cover');
const message = document.getElementById('message');

const clamp = (lo, v, hi) => Math.max(lo, Math.min(v, hi));
const GAP = 6;
// A finger's width, the least any key or button is; the keys grow to this.
export const FINGER = 44;
const BIGGEST_KEY = 72;
// The letters in seven columns and five rows; the walk keys three by three.
const COLUMNS = 7, ROWS = 5;
const span = (n, size) => n * size + (n - 1) * GAP;
// The band at the top kept for the buttons where no corner is free: a row of them,
// or as many rows as they need where the window is narrower than a row.
const bandRows = () => Math.ceil(corner.children.length / acrossTheWindow());
const band = () => bandRows() * (BUTTON + BUTTON_GAP);

let touch = params.get('keys') === '1' ||
  (params.get('keys') !== '0' && matchMedia('(pointer: coarse)').matches);

// The picture's width in each arrangement for keys k high, or 0 where they do not fit:
// side: walk keys, picture, letters in a row; under: the letters and the walk keys
// side by side under the picture; stack: picture, letters, walk keys.
function pictureWidth(mode, k, W, H) {
  const inner = W - 2 * GAP, high = H - 2 * GAP - GAP - message.offsetHeight;
  const letters = span(ROWS, k), cross = span(3, k);
  if (mode === 'side') return Math.min(inner - span(COLUMNS, k) - cross - 2 * GAP, high * 4 / 3);
  if (mode === 'under') {
    if (inner < span(COLUMNS, FINGER) + GAP + cross) return 0;
    return Math.min(inner, (high - GAP - letters) * 4 / 3);
  }
  if ((inner - (COLUMNS - 1) * GAP) / COLUMNS < FINGER) return 0;
  return Math.min(inner, (high - 2 * GAP - letters - cross) * 4 / 3);
}

// The arrangement that shows the largest picture, and keys as large as it allows.
function arrange(W, H) {
  let k = clamp(FINGER, Math.min(W, H) * 0.075, 64);
  let best = null;
  for (const mode of ['under', 'side', 'stack']) {
    const w = pictureWidth(mode, k, W, H);
    if (!best || w > best.w) best = { mode, w };
  }
  // Where the window's width bounds the picture, the keys take the height left.
  while (best.mode !== 'side' && k < BIGGEST_KEY && pictureWidth(best.mode, k + 1, W, H) >= best.w) k++;
  return { mode: best.mode, key: k };
}

export function layout() {
  for (const roomy of [false, true]) {
    app.classList.toggle('roomy', roomy);
    app.style.setProperty('--band', band() + GAP + 'px');
    app.classList.toggle('touch', touch);
    app.classList.remove('side', 'under', 'stack');
    if (touch) {
      const { mode, key } = arrange(innerWidth, innerHeight - (roomy ? band() : 0));
      app.classList.add(mode);
      app.style.setProperty('--key', key + 'px');
      app.style.setProperty('--cross', key + 'px');
      // Keys a little wider than high, no wider: what is left of a row goes spare.
      app.style.setProperty('--key-width', mode === 'side' ? key + 'px' : `minmax(0, ${Math.round(key * 1.4)}px)`);
    }
    fit();
    if (placeCorner(roomy)) break;
  }
  document.documentElement.classList.add('laid');
}

function fit() {
  const w = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
  const h = Math.floor(w * 3 / 4);
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
  // The cover lies over the picture.
  Object.assign(cover.style, { width: w + 'px', height: h + 'px',
                               left: (stage.clientWidth - w) / 2 + 'px', top: (stage.clientHeight - h) / 2 + 'px' });
}

// The corner's buttons go where they cover neither the picture, nor the page's line,
// nor a touch key: in the first free corner of the window, as a row or a column,
// else as a block of two rows or two columns. Where none is free the page keeps a
// band at its top for them.
const BUTTON = FINGER, BUTTON_GAP = 4, EDGE = 4;
// How many buttons a row across the window holds.
const acrossTheWindow = () =>
  Math.max(1, Math.floor((innerWidth - 2 * EDGE + BUTTON_GAP) / (BUTTON + BUTTON_GAP)));

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

function placeCorner(anyway) {
  const W = innerWidth, H = innerHeight;
  const n = corner.children.length, half = Math.ceil(n / 2);
  const gaps = (count) => count * BUTTON + (count - 1) * BUTTON_GAP;
  const covered = [canvas, message].concat(touch ? [document.getElementById('keys'), document.getElementById('cross')] : [])
    .map((el) => el.getBoundingClientRect());
  const row = [n, 1], column = [1, n], wide = [half, 2], tall = [2, half];
  // [buttons across, down, at the right?, at the bottom?]
  const spots = [
    [row, true, false], [column, true, false], [column, false, false], [row, false, false],
    [row, true, true], [row, false, true], [column, true, true], [column, false, true],
    [wide, true, false], [wide, false, false], [tall, true, false], [tall, false, false],
    [wide, true, true], [wide, false, true], [tall, true, true], [tall, false, true],
  ].map(([[across, down], right, bottom]) => {
    const w = gaps(across), h = gaps(down);
    const left = right ? W - EDGE - w : EDGE, top = bottom ? H - EDGE - h : EDGE;
    return { across, box: { left, top, right: left + w, bottom: top + h } };
  });
  let spot = spots.find(({ box }) =>
    box.left >= 0 && box.top >= 0 && box.right <= W && box.bottom <= H && !covered.some((r) => overlap(box, r)));
  if (!spot && !anyway) return false;
  // The band: the buttons from the right, in as many rows as the window's width needs.
  if (!spot) {
    const across = Math.min(n, acrossTheWindow()), w = gaps(across);
    spot = { across, box: { left: W - EDGE - w, top: EDGE } };
  }
  corner.style.setProperty('--across', spot.across);
  corner.style.right = 'auto';
  corner.style.left = spot.box.left + 'px';
  corner.style.top = spot.box.top + 'px';
  return true;
}

// The touch keys shown or hidden by the player's button.
export function toggleTouch() {
  touch = !touch;
  layout();
}

// The layout follows the window, and the first touch brings the touch keys.
export function followWindow() {
  addEventListener('resize', layout);
  if (window.ResizeObserver) new ResizeObserver(() => { fit(); placeCorner(true); }).observe(stage);
  addEventListener('touchstart', () => { if (!touch && params.get('keys') !== '0') { touch = true; layout(); } },
                   { passive: true });
}
