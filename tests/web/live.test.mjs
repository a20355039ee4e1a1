// SPDX-License-Identifier: GPL-3.0-or-later
// The page played as a person plays it: keys typed in real time (playwright's
// keyboard) or tapped on the touch keys end on the same screen as --dump-screen
// of the same keys; only the game's keys are kept from the browser; the touch keys
// fit beside or under the picture on a tablet, big enough for a finger.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { compareCanvas, nativeRun, openSite, passTitle, playLive, SCRIPT, watchConsole } from './support.mjs';

const site = openSite();

describe('keys typed into the page', () => {
  const native = () => nativeRun(SCRIPT, 0);
  const ways = [
    ['on the keyboard', '', (page, key) => page.keyboard.press(key === 'space' ? 'Space' : key)],
    // Any key goes on past a page; the touch keys have Enter for it.
    ['on the touch keys', '&keys=1', (page, key) => {
      const code = key === 'space' ? 'Enter' : /[0-9]/.test(key) ? 'Digit' + key : 'Key' + key.toUpperCase();
      return page.click(`#keys .key[data-code="${code}"]`);
    }],
  ];
  for (const [name, query, give] of ways) {
    test(name + ' end on the screen of the same keys in a script', async () => {
      const page = await playLive(site.browser, site.server.url + '?transcript=1' + query, give);
      const canvas = await compareCanvas(page, native().png);
      assert.equal(canvas.differ, 0, 'pixels differ, the first at ' + JSON.stringify(canvas.first));
      await page.close();
    });
  }
});

test('only the game\'s keys are kept from the browser', async () => {
  const page = await site.browser.newPage();
  const shown = watchConsole(page);
  await page.goto(site.server.url + '?transcript=1');
  await passTitle(page, shown, (p) => p.keyboard.press('Space'));
  await page.evaluate(() => {
    window.prevented = [];
    addEventListener('keydown', (e) => {
      if (!/^(Control|Shift|Alt)/.test(e.code)) window.prevented.push(e.defaultPrevented);
    });
  });
  const cases = [
    ['KeyA', true], ['Tab', true], ['ArrowDown', true], ['Escape', true], ['F11', true],
    ['F12', false], ['Control+KeyA', false], ['AudioVolumeUp', false],
    // Last, as it pauses the game: the next key would only close the panel.
    ['Pause', true],
  ];
  for (const [key] of cases) await page.keyboard.press(key);
  const prevented = await page.evaluate(() => window.prevented);
  assert.deepEqual(prevented, cases.map(([, want]) => want), cases.map(([key]) => key).join(' '));
  await page.close();
});

// The touch keys fit a tablet beside or under the picture, a finger wide (on a phone
// in landscape a little less); the corner's buttons cover neither the picture nor a
// key, there nor on a desktop.
describe('the layout', () => {
  const sizes = [
    ['a tablet in landscape', 1024, 768, true, 44],
    ['a tablet in portrait', 768, 1024, true, 44],
    ['a phone in landscape', 844, 390, true, 40],
    ['a desktop', 1920, 1080, false, 0],
  ];
  for (const [name, width, height, touch, finger] of sizes) {
    test(`${name}, ${width}x${height}`, async () => {
      const page = await site.browser.newPage({ viewport: { width, height }, hasTouch: touch, isMobile: touch });
      await page.goto(site.server.url);
      const boxes = await page.evaluate(() => {
        const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        const shown = (el) => el.getBoundingClientRect().width > 0;
        return { screen: box(document.getElementById('screen')),
                 keys: [...document.querySelectorAll('.key')].filter(shown).map((el) => [el.dataset.code, ...box(el)]),
                 buttons: [...document.querySelectorAll('#corner button')].map((el) => [el.id, ...box(el)]) };
      });
      const [sl, st, sr, sb] = boxes.screen;
      const clear = (l, t, r, b, [, ol, ot, or, ob]) => r <= ol || l >= or || b <= ot || t >= ob;
      assert.ok(sr - sl >= width * (touch ? 0.3 : 0.6), 'the picture is ' + (sr - sl) + ' wide');
      assert.ok(Math.abs((sr - sl) / (sb - st) - 4 / 3) < 0.01, 'the picture is 4:3');
      assert.equal(boxes.keys.length, touch ? 36 + 2 + 4 : 0, 'letters, digits, Enter, Backspace and the cross');
      for (const [code, l, t, r, b] of boxes.keys) {
        assert.ok(l >= 0 && t >= 0 && r <= width && b <= height, code + ' is on the screen');
        assert.ok(r - l >= finger && b - t >= finger, `${code} is ${r - l}x${b - t}`);
        assert.ok(clear(l, t, r, b, [null, ...boxes.screen]), code + ' is clear of the picture');
      }
      assert.equal(boxes.buttons.length, 6, 'help, new game, touch keys, read aloud, say again, full screen');
      for (const [id, l, t, r, b] of boxes.buttons) {
        assert.ok(l >= 0 && t >= 0 && r <= width && b <= height, id + ' is on the screen');
        assert.ok(clear(l, t, r, b, [null, ...boxes.screen]), id + ' is clear of the picture');
        for (const key of boxes.keys) assert.ok(clear(l, t, r, b, key), `${id} is clear of ${key[0]}`);
      }
      await page.close();
    });
  }
});
