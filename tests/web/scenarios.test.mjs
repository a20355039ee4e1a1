// SPDX-License-Identifier: GPL-3.0-or-later
// Every scenario of tests/scenarios played by the page (?script=...&transcript=1) in
// headless Chromium: its console holds the transcript line for line, then the
// status, and its canvas ends pixel for pixel as the native headless run's screen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { compareCanvas, nativeRun, openSite, root, watchConsole } from './support.mjs';

const dir = path.join(root, 'tests/scenarios');
const scenarios = fs.readdirSync(dir).filter((f) => f.endsWith('.script')).map((f) => f.slice(0, -7)).sort();

function maxTicks(name) {
  const expect = path.join(dir, name + '.expect');
  if (!fs.existsSync(expect)) return 0;
  const m = /^max-ticks (\d+)$/m.exec(fs.readFileSync(expect, 'utf8'));
  return m ? Number(m[1]) : 0;
}

const site = openSite();

// The page fetches the script from its own site; the test hands it out there.
async function playScenario(name) {
  const text = fs.readFileSync(path.join(dir, name + '.script'));
  const ticks = maxTicks(name);
  const page = await site.browser.newPage();
  try {
    await page.route('**/scenarios/*.script', (route) => route.fulfill({ body: text }));
    const shown = watchConsole(page);
    let url = `${site.server.url}?script=scenarios/${name}.script&transcript=1`;
    if (ticks) url += `&max_ticks=${ticks}`;
    await page.goto(url);
    const end = await shown.until((l) => l.startsWith('kessamoor: end '), 'kessamoor: end', 120000);
    const native = nativeRun(text, ticks);
    assert.ok(native.transcript.length > 0, 'the native run shows text');
    const lines = shown.lines.slice(0, shown.lines.indexOf(end));
    assert.deepEqual(lines, native.transcript, 'the transcript');
    assert.equal(end, 'kessamoor: end ' + native.status);
    const canvas = await compareCanvas(page, native.png);
    assert.deepEqual(canvas.size, [320, 200]);
    assert.equal(canvas.differ, 0, 'pixels differ, the first at ' + JSON.stringify(canvas.first));
  } finally {
    await page.close();
  }
}

describe('every scenario in the page', { concurrency: 6 }, () => {
  for (const name of scenarios) test(name, () => playScenario(name));
});

describe('a script the page cannot play', () => {
  test('a bad line stops the run with status 2 and the line named', async () => {
    const page = await site.browser.newPage();
    await page.route('**/bad.script', (route) => route.fulfill({ body: 'keys a\nfly away\n' }));
    const shown = watchConsole(page);
    await page.goto(`${site.server.url}?script=bad.script`);
    await shown.until((l) => l === 'kessamoor: end 2', 'kessamoor: end 2');
    assert.match(shown.lines.join('\n'), /^kessamoor: bad\.script:2: /m);
    await page.close();
  });
  test('a script that is not there ends with status 2 and says so on the page', async () => {
    const page = await site.browser.newPage();
    const shown = watchConsole(page);
    await page.goto(`${site.server.url}?script=missing.script`);
    await shown.until((l) => l === 'kessamoor: end 2', 'kessamoor: end 2');
    assert.match(await page.textContent('#message'), /missing\.script/);
    await page.close();
  });
});
