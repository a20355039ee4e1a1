// SPDX-License-Identifier: GPL-3.0-or-later
// The page played as a person plays it: keys typed in real time (playwright's
// keyboard) or tapped on the touch keys end on the same screen as --dump-screen
// of the same keys; only the game's keys are kept from the browser; the touch keys
// fit beside or under the picture on a tablet, big enough for a finger.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { compareCanvas, launch, nativeRun, passTitle, playLive, SCRIPT, serve, watchConsole } from './support.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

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
      const page = await playLive(browser, server.url + '?transcript=1' + query, give);
      const canvas = await compareCanvas(page, native().png);
      assert.equal(canvas.differ, 0, 'pixels differ, the first at ' + JSON.stringify(canvas.first));
      await page.close();
    });
  }
});

test('only the game\'s keys are kept from the browser', async () => {
  const page = await browser.newPage();
  const shown = watchConsole(page);
  await page.goto(server.url + '?transcript=1');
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

describe('the touch keys on a tablet', () => {
  for (const [width, height] of [[1024, 768], [768, 1024]]) {
    test(`${width}x${height}: every key on the screen, beside the picture, a finger wide`, async () => {
      const page = await browser.newPage({ viewport: { width, height }, hasTouch: true, isMobile: true });
      await page.goto(server.url);
      const boxes = await page.evaluate(() => {
        const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        return { screen: box(document.getElementById('screen')),
                 keys: [...document.querySelectorAll('.key')].map((el) => [el.dataset.code, ...box(el)]) };
      });
      assert.equal(boxes.keys.length, 36 + 2 + 4, 'letters, digits, Enter, Backspace and the cross');
      const [sl, st, sr, sb] = boxes.screen;
      assert.ok(sr - sl >= width * 0.6, 'the picture is ' + (sr - sl) + ' wide');
      assert.ok(Math.abs((sr - sl) / (sb - st) - 4 / 3) < 0.01, 'the picture is 4:3');
      for (const [code, l, t, r, b] of boxes.keys) {
        assert.ok(l >= 0 && t >= 0 && r <= width && b <= height, code + ' is on the screen');
        assert.ok(r - l >= 44 && b - t >= 44, `${code} is ${r - l}x${b - t}`);
        assert.ok(r <= sl || l >= sr || b <= st || t >= sb, code + ' is clear of the picture');
      }
      await page.close();
    });
  }
});
