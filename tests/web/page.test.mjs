// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a family meets it: the game starts under a cover, its clock still,
// until the first tap, which starts the sound too, so the first tune is heard; a
// held walk key walks on; the game's words are text for a screen reader and the
// buttons are reached by Tab; after one visit the page plays with no network, and
// no request of a load fails; waiting at a question, the sound rests and wakes for
// the next key at once, the game woken about once a second meanwhile, its clock going
// on as if at every tick.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { atTheTitle, installSpy, openSite, passTitle, playLive, STEPS, tapKey, tapPicture, watchConsole } from './support.mjs';

const site = openSite();
const ticks = (page) => page.evaluate(() => window.Module._kessamoor_ticks());

// The loudest sample Web Audio has taken from the program.
function listenToBlocks() {
  window.loudest = 0;
  window.spyOn('_kessamoor_audio_block', (at) => {
    for (const v of window.Module.HEAPF32.subarray(at >> 2, (at >> 2) + 512)) window.loudest = Math.max(window.loudest, Math.abs(v));
  });
}
test('the game waits under its cover, clock at 0, until a tap starts it and its first tune is heard', async () => {
  const page = await site.browser.newPage();
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.kessamoorFirstFrame !== undefined);
  await page.waitForTimeout(1500);
  assert.equal(await page.isVisible('#cover'), true, 'the cover');
  assert.equal(await page.innerText('#cover'), 'Tap or press a key to start');
  assert.equal(await ticks(page), 0, 'the clock under the cover');
  await installSpy(page);
  await page.evaluate(listenToBlocks);
  await tapPicture(page);
  await page.waitForFunction(() => window.loudest > 0.1, null, { timeout: 10000 });
  assert.equal(await page.isVisible('#cover'), false);
  assert.ok((await ticks(page)) > 0, 'the clock goes');
  await page.close();
});

test('a script\'s run has no cover', async () => {
  const page = await site.browser.newPage();
  const shown = watchConsole(page);
  await page.route('**/walk.script', (route) => route.fulfill({ body: 'space\nspace\n' }));
  await page.goto(site.server.url + '?script=walk.script');
  await shown.until((l) => l.startsWith('kessamoor: end '), 'the end of the run');
  assert.equal(await page.isVisible('#cover'), false);
  await page.close();
});

test('a walk key held on the touch keys walks on, as a held keyboard key does, until let go', async () => {
  const page = await playLive(site.browser, site.server.url + '?transcript=1&keys=1', tapKey);
  await tapKey(page, 'l');
  await page.shown.until((l) => l === 'Nirra is thirsty!', 'Nirra is thirsty!');
  await installSpy(page);
  await page.evaluate(() => {
    window.repeats = 0;
    window.spyOn('_kessamoor_key', (taken, usage, c, down, repeat) => { if (down && repeat) window.repeats++; });
  });
  const box = await page.locator('#cross .key[data-code="KeyK"]').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.waitForTimeout(1500);
  await page.mouse.up();
  const held = await page.evaluate(() => window.repeats);
  // Half a second before the first, then thirty a second.
  assert.ok(held >= 20 && held <= 40, 'repeats while held: ' + held);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.repeats), held, 'no repeat once let go');
  await page.close();
});

test('the game\'s words are text beside the picture; Tab reaches the buttons and Escape gives the keys back', async () => {
  const { page, shown } = await atTheTitle(site.browser, site.server.url);
  await page.waitForFunction((line) => document.getElementById('lines').textContent.includes(line), STEPS[0][0]);
  assert.equal(await page.getAttribute('#lines', 'aria-live'), 'polite');
  assert.match(await page.getAttribute('#screen', 'aria-label'), /picture/);
  assert.doesNotMatch(await page.getAttribute('meta[name=viewport]', 'content'), /user-scalable|maximum-scale/);
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'help-button');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'pause-button');
  await page.keyboard.press('Escape');
  assert.equal(await focused(), 'BODY');
  // Back at the game, the next key is the game's: the title goes on.
  const before = shown.lines.length;
  await page.keyboard.press('Space');
  await shown.until(() => shown.lines.length > before, 'the game going on');
  await page.close();
});

test('after one visit the page plays with no network; a load asks for nothing that is not there', async () => {
  const context = await site.browser.newContext();
  try {
    const page = await context.newPage();
    const failed = [];
    page.on('requestfailed', (r) => failed.push(r.url()));
    page.on('response', (r) => { if (r.status() >= 400) failed.push(r.status() + ' ' + r.url()); });
    await page.goto(site.server.url + '?transcript=1');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(1000);
    assert.deepEqual(failed, [], 'failed requests');
    const kept = await page.evaluate(async () => (await (await caches.open('kessamoor-page')).keys()).map((r) => r.url));
    assert.ok(kept.some((u) => u.endsWith('/kessamoor.wasm')), kept.join(' '));
    assert.ok(!kept.some((u) => u.includes('espeak-ng')), 'the voice is kept only once asked for');
    await context.setOffline(true);
    const shown = watchConsole(page);
    await page.reload();
    await passTitle(page, shown, (p) => p.keyboard.press('Space'));
  } finally {
    await context.close();
  }
});

test('waiting at a question the game is woken about once a second, its clock going on, the sound resting; the next key wakes it within 50 ms', async () => {
  const { page, shown } = await atTheTitle(site.browser, site.server.url, {}, () => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        window.sound = this;
      }
    };
  });
  for (const [line, key] of STEPS.slice(0, 2)) {
    await shown.until((l) => l.endsWith(line), line);
    await page.waitForTimeout(300);
    await page.keyboard.press(key === 'space' ? 'Space' : key);
  }
  await shown.until((l) => l.endsWith(STEPS[2][0]), STEPS[2][0]);
  await page.waitForFunction(() => window.sound.state === 'suspended', null, { timeout: 5000 });
  const { waits, ticked } = await page.evaluate(async () => {
    const page = window.Module.kessamoor, wait = page.wait;
    let n = 0;
    page.wait = (ms) => { n++; return wait(ms); };
    const before = window.Module._kessamoor_ticks();
    await new Promise((resolve) => setTimeout(resolve, 4000));
    page.wait = wait;
    return { waits: n, ticked: window.Module._kessamoor_ticks() - before };
  });
  assert.ok(waits <= 10, 'the game was woken ' + waits + ' times in 4 s');
  // 18.2 ticks a second, whether the game was woken for them or not (the clock the
  // page reads moves on as the game wakes: up to a second late at each end).
  assert.ok(Math.abs(ticked - 73) <= 20, 'the clock went on ' + ticked + ' ticks in 4 s');
  const woke = await page.evaluate(() => new Promise((resolve) => {
    const at = performance.now();
    window.sound.addEventListener('statechange', () => resolve(performance.now() - at), { once: true });
    dispatchEvent(new KeyboardEvent('keydown', { code: 'KeyY', key: 'y' }));
    dispatchEvent(new KeyboardEvent('keyup', { code: 'KeyY', key: 'y' }));
  }));
  assert.ok(woke <= 50, 'the sound woke after ' + woke + ' ms');
  assert.equal(await page.evaluate(() => window.sound.state), 'running');
  await shown.until((l) => l.endsWith(STEPS[3][0]), STEPS[3][0]);
  await page.close();
});
