// SPDX-License-Identifier: GPL-3.0-or-later
// The port's panels on the page: help (F1 or the help button) and "Paused" (F5,
// Pause, or the page hidden) over the picture, and the mute's notice on the page's
// line under it. None of them
// changes the game: the key that closes a panel goes no further, the game's clock
// stands still beneath it, and the game ends on the screen and transcript of the
// same keys played without them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasBytes, compareCanvas, nativeRun, openSite, playLive, SCRIPT, tapPicture } from './support.mjs';

const site = openSite();

const ticks = (page) => page.evaluate(() => window.Module._kessamoor_ticks());
// The game has started (a tap on its cover), its clock past the first second.
const started = async (page) => {
  await tapPicture(page);
  await page.waitForFunction(() => {
    try {
      return window.Module._kessamoor_ticks() > 20;
    } catch (e) {
      return false;  // the program is still loading
    }
  });
};
const gameKey = (key) => (key === 'space' ? 'Space' : key);

// A panel comes over the picture with `open` and goes with `close`; the picture
// under it is the one before.
async function throughPanel(page, open, close) {
  const before = await canvasBytes(page);
  await open(page);
  await page.waitForTimeout(150);
  assert.ok((await canvasBytes(page)) !== before, 'a panel over the picture');
  await close(page);
  await page.waitForTimeout(150);
  assert.ok((await canvasBytes(page)) === before, 'the picture as it was');
}

describe('the panels leave the game as it was', () => {
  const ways = [
    ['F1, F5, Pause and F4 on the keyboard', '', async (page, key) => {
      await throughPanel(page, (p) => p.keyboard.press('F1'), (p) => p.keyboard.press('x'));
      await throughPanel(page, (p) => p.keyboard.press('F5'), (p) => p.keyboard.press('Enter'));
      await throughPanel(page, (p) => p.keyboard.press('Pause'), (p) => p.keyboard.press('F1'));
      await page.keyboard.press('F4');
      await page.keyboard.press('F4');
      await page.keyboard.press(gameKey(key));
    }],
    ['the help button, closed by a tap on the picture', '&keys=1', async (page, key) => {
      await throughPanel(page, (p) => p.click('#help-button'), (p) => p.click('#screen'));
      await page.keyboard.press(gameKey(key));
    }],
  ];
  for (const [name, query, give] of ways) {
    test(name, async () => {
      const page = await playLive(site.browser, site.server.url + '?transcript=1' + query, give,
                                  (p, key) => p.keyboard.press(gameKey(key)));
      await page.waitForTimeout(3100);  // the mute's notice has gone by now
      const native = nativeRun(SCRIPT, 0);
      const lines = page.shown.lines.filter((l) => !l.startsWith('kessamoor: '));
      assert.deepEqual(lines, native.transcript, 'the transcript');
      const canvas = await compareCanvas(page, native.png);
      assert.equal(canvas.differ, 0, 'pixels differ, the first at ' + JSON.stringify(canvas.first));
      await page.close();
    });
  }
});

describe('the game\'s clock stands still under a panel', () => {
  const hide = (page) => page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const ways = [
    ['F5', (page) => page.keyboard.press('F5')],
    ['F1', (page) => page.keyboard.press('F1')],
    ['the page hidden', hide],
  ];
  for (const [name, pause] of ways) {
    test(name, async () => {
      const page = await site.browser.newPage();
      await page.goto(site.server.url);
      await started(page);
      await pause(page);
      await page.waitForTimeout(200);
      const held = await ticks(page);
      await page.waitForTimeout(2500);
      assert.ok((await ticks(page)) - held <= 1, 'the clock moved under the panel');
      await page.keyboard.press('x');
      await page.waitForTimeout(1000);
      const after = await ticks(page);
      assert.ok(after - held >= 10, `the clock goes on after the panel: ${held} then ${after}`);
      await page.close();
    });
  }
});

test('F4 says the sound is off, then on, on the page\'s line for a few seconds, and covers nothing of the picture', async () => {
  const page = await site.browser.newPage();
  await page.goto(site.server.url);
  await started(page);
  // The title is still: F4 leaves it as it was.
  await page.waitForTimeout(200);
  const before = await canvasBytes(page);
  for (const said of ['Sound off', 'Sound on']) {
    await page.keyboard.press('F4');
    await page.waitForTimeout(300);
    assert.equal(await page.textContent('#message'), said);
    assert.equal(await canvasBytes(page), before, 'the picture under ' + said);
  }
  await page.waitForFunction(() => document.getElementById('message').textContent === '', null, { timeout: 5000 });
  await page.close();
});
