// SPDX-License-Identifier: GPL-3.0-or-later
// The game kept in the browser's storage: a reloaded page goes on where it was,
// pixel for pixel and line for line as the journal's keys leave the native game; a
// game that ends, or a new game, leaves the journal as the last game; a journal that
// does not bring a game back is put aside with one line on the page; a script run
// leaves the storage alone.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { compareCanvas, LAST, nativeRun, openSite, passTitle, STEPS, watchConsole } from './support.mjs';

const JOURNAL = 'kessamoor/journal.script';
const LAST_GAME = 'kessamoor/last-game.script';
const BAD = 'kessamoor/journal.script.bad';

let header;
const site = openSite(async ({ browser, server }) => {
  // A fresh journal is its header: the program's version, then its own format.
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction((name) => localStorage.getItem(name) !== null, JOURNAL);
  header = await page.evaluate((name) => localStorage.getItem(name), JOURNAL);
  await page.close();
  assert.match(header, /^# kessamoor \S+: [^\n]*\n# format: \d+\n$/);
});

const press = (page, key) => page.keyboard.press(key === 'space' ? 'Space' : key);
const entry = (page, name) => page.evaluate((n) => localStorage.getItem(n), name);
const gameLines = (shown) => shown.lines.filter((l) => !l.startsWith('kessamoor: '));

// A page in a browser context of its own (its own storage), seeded with entries
// before the page's first start.
// Each page keeps its transcript lines and the pictures it drew first and last;
// as it goes they are left in sessionStorage for the page that follows.
async function openPage(entries = {}) {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript((seed) => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      for (const [name, text] of Object.entries(seed)) localStorage.setItem(name, text);
    }
    const shown = window.shown = { lines: [], first: null, last: null };
    const log = console.log;
    console.log = (...args) => {
      if (!String(args[0]).startsWith('kessamoor: ')) shown.lines.push(args.join(' '));
      log.apply(console, args);
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
      let text = '';
      for (let i = 0; i < image.data.length; i += 4096) text += String.fromCharCode(...image.data.subarray(i, i + 4096));
      shown.last = btoa(text);
      if (shown.first === null) shown.first = shown.last;
      return put.call(this, image, ...rest);
    };
    addEventListener('pagehide', () => sessionStorage.setItem('before', JSON.stringify(shown)));
  }, entries);
  const page = await context.newPage();
  page.on('dialog', (d) => d.accept());
  return { page, shown: watchConsole(page), close: () => context.close() };
}

// Through the questions to the Paths, where Nirra is told what she needs, and a
// few steps there.
async function playToThePaths(page, shown, steps = ['k', 'k', 'j']) {
  await passTitle(page, shown, press);
  for (const [line, key] of STEPS) {
    await shown.until((l) => l.endsWith(line), line);
    await page.waitForTimeout(300);
    await press(page, key);
  }
  await shown.until((l) => l.endsWith(LAST), LAST);
  await page.waitForTimeout(300);
  await press(page, 'l');
  await shown.until((l) => l === 'Nirra is thirsty!', 'Nirra is thirsty!');
  await page.waitForTimeout(300);
  for (const key of steps) {
    await press(page, key);
    await page.waitForTimeout(250);
  }
  await page.waitForTimeout(500);
}

test('a reloaded page goes on at the same screen and tick, as the journal plays natively', async () => {
  const { page, shown, close } = await openPage();
  try {
    await page.goto(site.server.url + '?transcript=1');
    await playToThePaths(page, shown);
    await page.reload();
    const before = JSON.parse(await page.evaluate(() => sessionStorage.getItem('before')));
    assert.ok(before.lines.length > 20, 'lines before the reload: ' + before.lines.length);
    // The lines played again come all at once as the page goes on, and its first
    // picture is the last one before.
    await page.waitForFunction((n) => window.shown.lines.length >= n, before.lines.length);
    const after = await page.evaluate(() => window.shown);
    assert.deepEqual(after.lines.slice(0, before.lines.length), before.lines, 'the transcript');
    assert.ok(after.first === before.last, 'the first picture after the reload is the last before');

    const journal = await entry(page, JOURNAL);
    assert.ok(journal.startsWith(header), journal);
    assert.match(journal, /\nat \d+\n$/, 'the journal ends with the tick the page was put away at');
    const native = nativeRun(journal, 0);
    assert.deepEqual(native.transcript, before.lines, 'the native transcript of the journal');
    const canvas = await compareCanvas(page, native.png, 'first');
    assert.equal(canvas.differ, 0, 'pixels differ from the native run, the first at ' + JSON.stringify(canvas.first));
  } finally {
    await close();
  }
});

describe('the journal becomes the last game', () => {
  const ways = [
    // The game's own quit ends it.
    ['when the game is quit', async (page, shown) => {
      await press(page, 'q');
      await shown.until((l) => l.endsWith('Are you sure you wish to quit?'), 'the quit question');
      await page.waitForTimeout(300);
      await press(page, 'y');
      await shown.until((l) => l === 'kessamoor: end 0', 'kessamoor: end 0');
      await page.reload();
    }],
    ['when the player asks for a new game', (page) =>
      Promise.all([page.waitForNavigation(), page.click('#new-button')])],
  ];
  for (const [name, end] of ways) {
    test(name, async () => {
      const { page, shown, close } = await openPage();
      try {
        await page.goto(site.server.url + '?transcript=1');
        await playToThePaths(page, shown, []);
        const played = await entry(page, JOURNAL);
        await end(page, shown);
        await page.waitForFunction((n) => localStorage.getItem(n) !== null, LAST_GAME);
        const last = await entry(page, LAST_GAME);
        assert.ok(last.startsWith(played), 'the last game holds the keys played:\n' + last);
        // The new page writes its journal's first line a moment after the last game
        // is put away: give it that moment, then say what is there.
        await page.waitForFunction(([n, h]) => localStorage.getItem(n) === h,
                                   [JOURNAL, header], { timeout: 10000 }).catch(() => {});
        assert.equal(await entry(page, JOURNAL), header, 'a new journal');
        assert.doesNotMatch(page.url(), /new=/, 'a reload starts no other new game');
        // The page has started anew, at the title.
        shown.lines.length = 0;
        await passTitle(page, shown, press);
      } finally {
        await close();
      }
    });
  }
});

describe('a journal that does not bring a game back', () => {
  const quit = 'space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\nkeys q\nkeys y\n';
  const cases = [
    ['a damaged line', () => header + 'at 5\nkey space\nat x9\n', /journal\.script:5: at needs a number/],
    ['a later format', () => '# kessamoor 9.9.9: the game in progress\n# format: 2\nat 5\nkey space\n', /later version/],
    ['keys after the game has ended', () => header + quit + 'keys x\n', /ended before its last key/],
  ];
  for (const [name, text, why] of cases) {
    test(name + ' is put aside under a name not taken, said in one line, and a new game starts', async () => {
      const { page, shown, close } = await openPage({ [JOURNAL]: text(), [BAD]: 'put aside before' });
      try {
        await page.goto(site.server.url + '?transcript=1');
        await page.waitForFunction((n) => localStorage.getItem(n) !== null, BAD + '.1');
        assert.equal(await entry(page, BAD + '.1'), text());
        assert.equal(await entry(page, BAD), 'put aside before');
        assert.equal(await entry(page, JOURNAL), header);
        const message = await page.textContent('#message');
        assert.match(message, /does not play back/);
        assert.match(message, why);
        assert.match(message, /kept as kessamoor\/journal\.script\.bad\.1 /);
        assert.equal(gameLines(shown).length, 0, 'the keys put aside show nothing');
        await passTitle(page, shown, press);
      } finally {
        await close();
      }
    });
  }

  test('keys that ended the game are the last game', async () => {
    const { page, shown, close } = await openPage({ [JOURNAL]: header + quit });
    try {
      await page.goto(site.server.url + '?transcript=1');
      await page.waitForFunction((n) => localStorage.getItem(n) !== null, LAST_GAME);
      assert.equal(await entry(page, LAST_GAME), header + quit);
      await page.waitForFunction(([n, h]) => localStorage.getItem(n) === h, [JOURNAL, header]);
      assert.equal(gameLines(shown).length, 0, 'the game that ended shows nothing');
      await passTitle(page, shown, press);
    } finally {
      await close();
    }
  });

  // A storage too full for a copy: nothing is removed to make room, the journal stays
  // where it is, and the game is played unkept.
  test('in a full storage is left where it is', async () => {
    const damaged = 'at 5\nkey space\n'.repeat(20);
    const { page, shown, close } = await openPage({ [JOURNAL]: damaged });
    try {
      await page.addInitScript(() => {
        if (sessionStorage.getItem('filled')) return;
        sessionStorage.setItem('filled', '1');
        // Full, then a little room again: enough for a probe, not for a copy.
        let room = null;
        for (let size = 1 << 20, n = 0; size >= 1; size >>= 1)
          for (;;) {
            try { localStorage.setItem('filler/' + n, 'x'.repeat(size)); } catch (e) { break; }
            if (size === 32) room = 'filler/' + n;
            n++;
          }
        if (room) localStorage.removeItem(room);
      });
      await page.goto(site.server.url + '?transcript=1');
      await page.waitForFunction(() => /will not be kept/.test(document.querySelector('#message').textContent));
      const message = await page.textContent('#message');
      assert.match(message, /cannot be put aside \(the browser's storage is full\); it is left in kessamoor\/journal\.script/);
      assert.equal(await entry(page, JOURNAL), damaged);
      assert.equal(await entry(page, BAD), null);
      await passTitle(page, shown, press);
    } finally {
      await close();
    }
  });
});

test('an earlier version\'s journal in the same format goes on', async () => {
  const old = '# kessamoor 0.9.0: the game in progress, each key at the tick it came\nat 9\nkey space\nat 40\n';
  const { page, close } = await openPage({ [JOURNAL]: old });
  try {
    await page.goto(site.server.url + '?transcript=1');
    await page.waitForFunction((n) => localStorage.getItem(n) !== null, JOURNAL);
    await page.waitForTimeout(1000);
    assert.equal(await entry(page, BAD), null);
    assert.ok((await entry(page, JOURNAL)).startsWith(old));
    assert.doesNotMatch(await page.textContent('#message'), /does not play back/);
  } finally {
    await close();
  }
});

test('a script run leaves the kept game alone', async () => {
  const kept = { [JOURNAL]: 'a game in progress\n', [LAST_GAME]: 'the game before\n' };
  const { page, shown, close } = await openPage(kept);
  try {
    await page.route('**/walk.script', (route) => route.fulfill({ body: 'space\nspace\nspace\nkeys n\n' }));
    await page.goto(site.server.url + '?script=walk.script');
    await shown.until((l) => l.startsWith('kessamoor: end '), 'the end of the run');
    const all = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    assert.deepEqual(all, kept);
  } finally {
    await close();
  }
});
