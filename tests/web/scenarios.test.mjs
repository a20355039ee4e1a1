// SPDX-License-Identifier: GPL-3.0-or-later
// Every scenario of tests/scenarios played by the page (?script=...&transcript=1) in
// headless Chromium: its console holds the transcript line for line, then the
// status, and its canvas ends pixel for pixel as the native headless run's screen.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { compareCanvas, game, nativeRun, openSite, root, watchConsole } from './support.mjs';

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

// What the address gives is taken as the program takes its command line: the same
// limits and the same words, and each run ends with one status line.
describe('the address\'s script and max_ticks, as the program takes them', () => {
  // The program's own words for the same script, named as the page names it.
  const native = (args, script = 'space\n') => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kessamoor-web-'));
    try {
      fs.writeFileSync(path.join(dir, 'walk.script'), script);
      const run = spawnSync(game, ['--script', 'walk.script', ...args], { cwd: dir, encoding: 'utf8' });
      return { status: run.status, said: run.stderr.trim() };
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  };
  const big = Buffer.alloc((64 << 20) + 1, '#');
  const cases = [
    // [the address's query, the script the site hands out, what the program says and its status]
    ['&max_ticks=abc', null, () => native(['--max-ticks', 'abc'])],
    ['&max_ticks=0', null, () => native(['--max-ticks', '0'])],
    ['&max_ticks=-1', null, () => native(['--max-ticks', '-1'])],
    ['&max_ticks=', null, () => native(['--max-ticks='])],
    ['', big, () => native([], big)],
  ];
  for (const [query, body, want] of cases) {
    test(`?script=walk.script${query}${body ? ' of ' + body.length + ' bytes' : ''}`, async () => {
      const page = await site.browser.newPage();
      try {
        await page.route('**/walk.script', (route) => route.fulfill({ body: body || 'space\n' }));
        const shown = watchConsole(page);
        await page.goto(`${site.server.url}?script=walk.script${query}`);
        const end = await shown.until((l) => l.startsWith('kessamoor: end '), 'kessamoor: end');
        const { status, said } = want();
        assert.equal(end, 'kessamoor: end ' + status);
        assert.ok(shown.lines.includes(said), said + ' not in\n' + shown.lines.join('\n'));
        await page.waitForTimeout(300);
        assert.equal(shown.lines.filter((l) => l.startsWith('kessamoor: end ')).length, 1, 'one end');
      } finally {
        await page.close();
      }
    });
  }
  for (const name of ['data:text/plain,keys%20a', 'http://example.invalid/walk.script']) {
    test(`?script=${name} (not this page's own site) ends with status 2`, async () => {
      const page = await site.browser.newPage();
      const shown = watchConsole(page);
      await page.goto(`${site.server.url}?script=${encodeURIComponent(name)}`);
      await shown.until((l) => l === 'kessamoor: end 2', 'kessamoor: end 2');
      const said = `kessamoor: ${name}: cannot read the script: it is not on this page's own site`;
      assert.ok(shown.lines.includes(said), shown.lines.join('\n'));
      await page.close();
    });
  }
});
