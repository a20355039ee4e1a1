// SPDX-License-Identifier: GPL-3.0-or-later
// Layout: the picture at 4:3 as large as fits, the touch keys beside or under it,
// and the corner's buttons where they cover neither.
import { params } from './game.js';

const canvas = document.getElementById('screen');
const app = document.getElementById('app');
const stage = document.getElementById('stage');
const corner = document.getElementById('corner');

const clamp = (lo, v, hi) => Math.max(lo, Math.min(v, hi));
const GAP = 6;
let touch = params.get('keys') === '1' ||
  (params.get('keys') !== '0' && matchMedia('(pointer: coarse)').matches);

export function layout() {
  const W = innerWidth, H = innerHeight;
  app.classList.remove('roomy');
  app.classList.toggle('touch', touch);
  app.classList.remove('wide', 'tall', 'narrow');
  if (touch) {
    let key, cross, mode;
    if (W >= H) {
      mode = 'wide';
      key = clamp(40, H * 0.075, 64);
      const stageH = H - 4 * key - 6 * GAP;
      cross = clamp(40, Math.min((W - stageH * 4 / 3 - 3 * GAP) / 3, stageH / 3) - GAP, 120);
    } else {
      key = clamp(40, (H - W * 3 / 4 - 6 * GAP) / 4, 72);
      cross = (4 * key + GAP) / 3;
      mode = (W - 3 * cross - 4 * GAP) / 10 - GAP >= 44 ? 'tall' : 'narrow';
      if (mode === 'narrow') {
        key = clamp(40, H * 0.058, 64);
        cross = clamp(40, H * 0.062, 80);
      }
    }
    app.classList.add(mode);
    app.style.setProperty('--key', key + 'px');
    app.style.setProperty('--cross', cross + 'px');
  }
  fit();
  if (placeCorner(false)) return;
  app.classList.add('roomy');
  fit();
  placeCorner(true);
}

function fit() {
  const w = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
  canvas.style.width = w + 'px';
  canvas.style.height = Math.floor(w * 3 / 4) + 'px';
}

// The corner's buttons go where they cover neither the picture nor a touch key: in
// the first free corner of the window, as a row or a column, else as a block of two
// rows or two columns. Where none is free the page keeps a band at its top for them.
const BUTTON = 40, BUTTON_GAP = 4, EDGE = 4;

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

function placeCorner(anyway) {
  const W = innerWidth, H = innerHeight;
  const n = corner.children.length, half = Math.ceil(n / 2);
  const span = (count) => count * BUTTON + (count - 1) * BUTTON_GAP;
  const covered = [canvas].concat(touch ? [document.getElementById('keys'), document.getElementById('cross')] : [])
    .map((el) => el.getBoundingClientRect());
  const row = [n, 1], column = [1, n], wide = [half, 2], tall = [2, half];
  // [buttons across, down, at the right?, at the bottom?]
  const spots = [
    [row, true, false], [column, true, false], [column, false, false], [row, false, false],
    [row, true, true], [row, false, true], [column, true, true], [column, false, true],
    [wide, true, false], [wide, false, false], [tall, true, false], [tall, false, false],
    [wide, true, true], [wide, false, true], [tall, true, true], [tall, false, true],
  ].map(([[across, down], right, bottom]) => {
    const w = span(across), h = span(down);
    const left = right ? W - EDGE - w : EDGE, top = bottom ? H - EDGE - h : EDGE;
    return { across, box: { left, top, right: left + w, bottom: top + h } };
  });
  let spot = spots.find(({ box }) =>
    box.left >= 0 && box.top >= 0 && box.right <= W && box.bottom <= H && !covered.some((r) => overlap(box, r)));
  if (!spot && !anyway) return false;
  spot = spot || spots[0];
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
