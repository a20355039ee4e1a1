// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse on the page as ./play --web serves it (tools/web/serve, gzipped), with
// Debian's chromium, on a phone and on a desktop: each category's score, the layout's
// shift and the requests that failed, as bench/run rows (figure|ours|anchor|ratio|goal),
// the median of RUNS runs; the status is 1 when a figure misses its goal.
//   node bench/web_lighthouse.mjs [RUNS]
// Lighthouse is npm's, pinned in tools/web/lighthouse, installed into build/web-lighthouse.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { root, serve } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] || 3);
const tools = path.join(root, 'build/web-lighthouse');
const installed = spawnSync(path.join(root, 'tools/web/install'), [tools, '--pins', 'lighthouse'], { stdio: 'inherit' });
if (installed.status !== 0) process.exit(1);

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const row = (...cells) => console.log(cells.join('|'));
let missed = false;

function lighthouse(url, preset, out) {
  const args = [url, '--output=json', '--output-path=' + out, '--quiet',
                '--only-categories=' + CATEGORIES.join(','),
                '--chrome-flags=--headless=new --no-sandbox'];
  if (preset) args.push('--preset=' + preset);
  return new Promise((resolve, reject) => {
    const run = spawn(path.join(tools, 'node_modules/.bin/lighthouse'), args, {
      stdio: ['ignore', 'ignore', 'inherit'],
      env: { ...process.env, CHROME_PATH: process.env.KESSAMOOR_CHROMIUM || '/usr/bin/chromium' },
    });
    run.on('exit', (status) => (status === 0 ? resolve(JSON.parse(fs.readFileSync(out, 'utf8')))
      : reject(new Error('lighthouse ' + args.join(' ') + ' ended with ' + status))));
  });
}

// What a report says: its scores (out of 100), its layout shift and its failed requests.
function figures(report) {
  if (report.runtimeError) throw new Error('lighthouse: ' + report.runtimeError.message);
  const scores = Object.fromEntries(CATEGORIES.map((c) => [c, Math.round(100 * report.categories[c].score)]));
  const requests = report.audits['network-requests'].details.items;
  const failed = requests.filter((r) => r.statusCode >= 400 || r.statusCode <= 0).map((r) => r.statusCode + ' ' + r.url);
  return { scores, cls: report.audits['cumulative-layout-shift'].numericValue,
           lcp: report.audits['largest-contentful-paint'].numericValue, failed, requests: requests.length };
}

async function audit(url, name, preset) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kessamoor-lighthouse-'));
  const seen = [];
  try {
    for (let i = 0; i < runs; i++) seen.push(figures(await lighthouse(url, preset, path.join(dir, 'report.json'))));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  for (const c of CATEGORIES) {
    const all = seen.map((f) => f.scores[c]);
    const score = median(all);
    missed ||= score < 95;
    row(`Lighthouse, ${name}: ${c}, median of ${runs}`, score, all.join(' / ') + ' each run', '-', '>= 95');
  }
  const cls = Math.max(...seen.map((f) => f.cls));
  missed ||= cls > 0;
  row(`Lighthouse, ${name}: cumulative layout shift, worst of ${runs}`, cls.toFixed(3), '-', '-', '0');
  row(`Lighthouse, ${name}: largest contentful paint, median (ms)`, median(seen.map((f) => f.lcp)).toFixed(0),
      '-', '-', '-');
  const failed = seen.flatMap((f) => f.failed);
  missed ||= failed.length > 0;
  row(`Lighthouse, ${name}: requests of a load that failed`, failed.length,
      seen[0].requests + ' requests' + (failed.length ? ': ' + [...new Set(failed)].join(', ') : ''), '-', '0');
}

const server = await serve();
try {
  await audit(server.url, 'phone (its own throttling)', null);
  await audit(server.url, 'desktop', 'desktop');
} finally {
  server.stop();
}
process.exit(missed ? 1 : 0);
