// SPDX-License-Identifier: GPL-3.0-or-later
// The page played as a person plays it: keys typed in real time (playwright's
// keyboard) or tapped on the touch keys end on the same screen as --dump-screen
// of the same keys; only the game's keys are kept from the browser; the touch keys
// and the buttons fit beside or under the picture, big enough for a finger.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { atTheTitle, compareCanvas, nativeRun, openSite, playLive, SCRIPT, tapKey, watchConsole } from './support.mjs';

const site = openSite();

describe('keys typed into the page', () => {
  const native = () => nativeRun(SCRIPT, 0);
  const ways = [
    ['on the keyboard', '', (page, key) => page.keyboard.press(key === 'space' ? 'Space' : key)],
    ['on the touch keys', '&keys=1', tapKey],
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
  const { page } = await atTheTitle(site.browser, site.server.url);
  await page.evaluate(() => {
    window.prevented = [];
    addEventListener('keydown', (e) => {
      if (!/^(Control|Shift|Alt)/.test(e.code)) window.prevented.push(e.defaultPrevented);
    });
  });
  const cases = [
    // Tab is the page's: it goes from button to button.
    ['KeyA', true], ['Tab', false], ['ArrowDown', true], ['Escape', true], ['F11', true],
    ['F12', false], ['Control+KeyA', false], ['AudioVolumeUp', false],
    // Last, as it pauses the game: the next key would only close the panel.
    ['Pause', true],
  ];
  for (const [key] of cases) await page.keyboard.press(key);
  const prevented = await page.evaluate(() => window.prevented);
  assert.deepEqual(prevented, cases.map(([, want]) => want), cases.map(([key]) => key).join(' '));
  await page.close();
});

// The page speaks the browser's language; its picker starts a new game in the next
// language (after German, English), remembered for the page's next new game.
test('the page speaks the browser\'s language and its picker changes it', async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  const page = await context.newPage();
  page.on('dialog', (d) => d.accept());
  // The title comes after the first picture, at a key.
  const title = async (line) => {
    const shown = watchConsole(page);
    for (let tries = 0; !shown.lines.some((l) => l.endsWith(line)); tries++) {
      assert.ok(tries < 40, 'no ' + line + '; saw ' + shown.lines.slice(-3).join(' / '));
      await page.keyboard.press('Space');
      await page.waitForTimeout(500);
    }
  };
  const picker = () => page.evaluate(() => {
    const b = document.getElementById('language-button');
    return [b.textContent.trim(), b.getAttribute('aria-label')];
  });
  await page.goto(site.server.url + '?transcript=1');
  await title('Ein Spiel f\u00fcr kleine Abenteurer');
  assert.deepEqual(await picker(), ['DE', 'Sprache: Deutsch']);
  await page.click('#language-button');
  await page.waitForLoadState();
  await title('A game for young adventurers');
  assert.deepEqual(await picker(), ['EN', 'Language: English']);
  // A new game from the address alone keeps the picked language over the browser's.
  await page.goto(site.server.url + '?transcript=1&new=1');
  await title('A game for young adventurers');
  await context.close();
});

// The page's own words speak the game's language, each button's word within its
// button: the help button's, the cover's line, the picture's name and the picker's.
test('the page\'s words are in the game\'s language and fit their buttons', async () => {
  const expected = { fr: ['Aide', 'Langue : Fran\u00e7ais'], es: ['Ayuda', 'Idioma: Espa\u00f1ol'],
                     de: ['Hilfe', 'Sprache: Deutsch'], en: ['Help', 'Language: English'] };
  for (const [code, [help, picker]] of Object.entries(expected)) {
    const context = await site.browser.newContext({ locale: code, viewport: { width: 390, height: 844 },
                                                    hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(site.server.url);
    await page.waitForFunction((c) => document.documentElement.lang === c, code);
    const shown = await page.evaluate(() => ({
      buttons: [...document.querySelectorAll('#corner button')].map((b) =>
        [b.id, b.textContent.trim(), b.scrollWidth <= b.clientWidth, b.title, b.getAttribute('aria-label')]),
      cover: document.querySelector('#cover span').textContent,
      picture: document.getElementById('screen').getAttribute('aria-label'),
    }));
    const byId = Object.fromEntries(shown.buttons.map(([id, ...rest]) => [id, rest]));
    assert.equal(byId['help-button'][0], help, code);
    assert.equal(byId['language-button'][3], picker, code);
    for (const [id, word, fits, title, name] of shown.buttons) {
      assert.ok(fits, `${code}: ${id}'s word "${word}" is wider than its button`);
      assert.ok(title && name, `${code}: ${id} has its title and name`);
    }
    if (code !== 'en') {
      assert.notEqual(shown.cover, 'Tap or press a key to start', code);
      assert.ok(!shown.picture.startsWith('The game\'s picture'), code + ': ' + shown.picture);
    }
    await context.close();
  }
});

// The page's voice is handed the title's lines as the game's language says them: the
// game's name as a German word.
test('the page\'s voice says the lines in the game\'s language\'s words', async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  const page = await context.newPage();
  const shown = watchConsole(page);
  await page.goto(site.server.url + '?transcript=1');
  for (let tries = 0; !shown.lines.some((l) => l.endsWith('Ein Spiel f\u00fcr kleine Abenteurer')); tries++) {
    assert.ok(tries < 40, 'no title');
    await page.keyboard.press('Space');
    await page.waitForTimeout(500);
  }
  const said = await page.evaluate(() => {
    const m = window.Module, lines = [];
    m._kessamoor_read_aloud(1);
    for (let at = m._kessamoor_next_line(); at; at = m._kessamoor_next_line()) lines.push(m.UTF8ToString(at));
    m._kessamoor_read_aloud(0);
    return lines;
  });
  assert.ok(said.includes('Kessamuhr'), said.join(' / '));
  await context.close();
});

// Every touch key and button is a finger's size (44x44 CSS px) at least, on a phone
// too; the letters go in alphabetical order, seven a row; the picture is 4:3 and, on a
// phone in landscape, 320 px wide at least with the keys beside it; the buttons and
// the page's line cover neither the picture nor a key, there nor on a desktop.
describe('the layout', () => {
  const FINGER = 44;
  const sizes = [
    // [width, height, touch, the least width of the picture]
    [390, 844, true, 370], [844, 390, true, 320], [768, 1024, true, 700], [1024, 768, true, 500],
    [1366, 768, true, 700], [1920, 1080, true, 1100], [1366, 768, false, 900], [1920, 1080, false, 1300],
  ];
  for (const [width, height, touch, least] of sizes) {
    test(`${width}x${height}${touch ? ' with touch' : ''}`, async () => {
      const page = await site.browser.newPage({ viewport: { width, height }, hasTouch: touch, isMobile: touch });
      await page.addInitScript(() => {
        window.shifted = [];
        new PerformanceObserver((list) => window.shifted.push(...list.getEntries().map((e) => e.value)))
          .observe({ type: 'layout-shift', buffered: true });
      });
      await page.goto(site.server.url);
      await page.waitForFunction(() => window.kessamoorFirstFrame !== undefined);
      await page.waitForTimeout(300);
      assert.deepEqual(await page.evaluate(() => window.shifted), [], 'nothing moves as the page comes');
      const boxes = await page.evaluate(() => {
        const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        const shown = (el) => el.getBoundingClientRect().width > 0;
        return { screen: box(document.getElementById('screen')), message: box(document.getElementById('message')),
                 keys: [...document.querySelectorAll('.key')].filter(shown).map((el) => [el.dataset.code, ...box(el), el.parentElement.id]),
                 buttons: [...document.querySelectorAll('#corner button')].map((el) => [el.id, ...box(el)]) };
      });
      const [sl, st, sr, sb] = boxes.screen;
      const clear = ([, l, t, r, b], [, ol, ot, or, ob]) => r <= ol || l >= or || b <= ot || t >= ob;
      const screen = [null, ...boxes.screen], message = [null, ...boxes.message];
      assert.ok(sr - sl >= least, 'the picture is ' + (sr - sl) + ' wide');
      assert.ok(Math.abs((sr - sl) / (sb - st) - 4 / 3) < 0.01, 'the picture is 4:3');
      assert.ok(clear(message, screen), 'the page\'s line is clear of the picture');
      const letters = boxes.keys.filter((k) => /^Key/.test(k[0]) && k[5] === 'keys');
      assert.equal(boxes.keys.length, touch ? 26 + 4 + 2 + 4 : 0, 'letters, digits 1 to 4, Enter, Backspace and the cross');
      if (touch) {
        const order = [...letters].sort((a, b) => a[2] - b[2] || a[1] - b[1]).map(([code]) => code.slice(3)).join('');
        assert.equal(order, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'the letters in reading order');
        assert.equal(new Set(letters.slice(0, 7).map((k) => k[2])).size, 1, 'seven letters in the first row');
        assert.notEqual(letters[7][2], letters[6][2], 'the eighth letter starts the next row');
      }
      if (width > height && height < 500) {
        assert.ok(letters.every((k) => k[1] >= sr || k[3] <= sl), 'the letters beside the picture');
      }
      for (const key of boxes.keys) {
        const [code, l, t, r, b] = key;
        assert.ok(l >= 0 && t >= 0 && r <= width && b <= height, code + ' is on the screen');
        assert.ok(r - l >= FINGER - 0.01 && b - t >= FINGER - 0.01, `${code} is ${r - l}x${b - t}`);
        assert.ok(clear(key, screen) && clear(key, message), code + ' is clear of the picture and the page\'s line');
      }
      assert.equal(boxes.buttons.length, 9,
                   'help, pause, sound, read aloud, say again, new game, language, touch keys, full screen');
      for (const button of boxes.buttons) {
        const [id, l, t, r, b] = button;
        assert.ok(l >= 0 && t >= 0 && r <= width && b <= height, id + ' is on the screen');
        assert.ok(r - l >= FINGER && b - t >= FINGER, `${id} is ${r - l}x${b - t}`);
        assert.ok(clear(button, screen) && clear(button, message), id + ' is clear of the picture and the page\'s line');
        for (const key of boxes.keys) assert.ok(clear(button, key), `${id} is clear of ${key[0]}`);
      }
      await page.close();
    });
  }
});
