// SPDX-License-Identifier: GPL-3.0-or-later
// Read-aloud on the page: the voice (espeak-ng's 18 MB of WebAssembly) is not loaded
// until read-aloud is turned on, and then once; the lines the game shows are said,
// each within 300 ms of its asking but the first, and the
// samples the page hands on to Web Audio carry the voice; F2 again stops it. The
// read-aloud button does as F2, and the say-again button as F3.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { installSpy, openSite, watchConsole } from './support.mjs';

const site = openSite();

// The loudest of the voice's samples handed to the program, and of the mixed
// blocks Web Audio takes from it, since the last reset.
function listen() {
  const m = window.Module;
  window.heard = { voice: 0, mixed: 0, again: 0, asked: 0, took: [] };
  const peak = (at, n) => {
    let p = 0;
    for (const v of m.HEAPF32.subarray(at >> 2, (at >> 2) + n)) p = Math.max(p, Math.abs(v));
    return p;
  };
  const spy = window.spyOn;
  // How long each line took from the page's asking for it to its samples' coming.
  spy('_kessamoor_next_line', (line) => { if (line) window.heard.asked = performance.now(); });
  spy('_kessamoor_speech_push', (r, at, n) => {
    window.heard.voice = Math.max(window.heard.voice, peak(at, n));
    window.heard.took.push(performance.now() - window.heard.asked);
  });
  spy('_kessamoor_read_again', () => { window.heard.again++; });
  spy('_kessamoor_audio_block', (at) => { window.heard.mixed = Math.max(window.heard.mixed, peak(at, 512)); });
}

// F2 on the keyboard, or on a tablet the read-aloud button, which shows its state;
// there the say-again button goes through F3 to the game's side.
const ways = [
  ['F2', {}, (page) => page.keyboard.press('F2')],
  ['the read-aloud button', { hasTouch: true, isMobile: true }, (page) => page.tap('#voice-button')],
];
for (const [name, device, turn] of ways) {
  test(`the voice loads when read-aloud is turned on by ${name}, and a line said is heard`, async () => {
    const page = await site.browser.newPage(device);
    const requests = [];
    page.on('request', (r) => requests.push(new URL(r.url()).pathname));
    const shown = watchConsole(page);
    await page.goto(site.server.url + '?transcript=1');
    await page.waitForFunction(() => window.kessamoorFirstFrame !== undefined);
    await installSpy(page);
    await page.evaluate(listen);
    const lit = () => page.evaluate(() => document.getElementById('voice-button').getAttribute('aria-pressed'));
    // Past the intro to the title page, whose lines the voice will say.
    for (let tries = 0; !shown.lines.some((l) => l.endsWith('Press any key to go on.')); tries++) {
      assert.ok(tries < 40, 'the title never took a key');
      await page.keyboard.press('Space');
      await page.waitForTimeout(500);
    }
    assert.ok(!requests.some((p) => p.includes('espeak-ng')), 'the voice was loaded before it was asked for');
    assert.equal(await lit(), 'false');
    // The speaker alone peaks near 0.25 (its tunes); the voice near 0.7.
    await turn(page);
    await page.waitForFunction(() => window.heard.mixed > 0.4, null, { timeout: 30000 });
    assert.ok(await page.evaluate(() => window.heard.voice) > 0.1, 'the voice made no sound');
    // The title's lines said one after another by the one engine, fetched once; the
    // first line waits for it to start, each after it is said at once.
    await page.waitForFunction(() => window.heard.took.length >= 3, null, { timeout: 20000 });
    assert.equal(requests.filter((p) => p.endsWith('/espeak-ng/espeak-ng.wasm')).length, 1, 'the engine fetched once');
    const took = await page.evaluate(() => window.heard.took);
    assert.ok(took.slice(1).every((ms) => ms <= 300), 'each line took (ms) ' + took.map(Math.round).join(' '));
    assert.equal(await lit(), 'true');
    if (device.hasTouch) {
      await page.tap('#again-button');
      assert.equal(await page.evaluate(() => window.heard.again), 1, 'say again did not reach the game');
    }

    // Again: silence at once, and the game never had the key.
    await turn(page);
    await page.waitForTimeout(200);
    await page.evaluate(() => { window.heard.mixed = 0; });
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.heard.mixed), 0, 'the voice went on after ' + name);
    assert.equal(await lit(), 'false');
    assert.ok(!shown.lines.some((l) => l.startsWith('pageerror')), shown.lines.join('\n'));
    await page.close();
  });
}
