// SPDX-License-Identifier: GPL-3.0-or-later
// The page's voice, in a worker of its own so that the game never waits on it:
// espeak-ng (npm's WebAssembly build, in espeak-ng/ beside the page, loaded only
// when read-aloud is first turned on) says each line into a WAV file in its memory
// files, and the worker hands back its samples at espeak-ng's 22,050 Hz. The engine
// is fetched, compiled and started once; each line runs its command line again on
// the memory it had when it started, so that no line leaves anything to the next.
import ESpeakNg from './espeak-ng/espeak-ng.js';

// The 16-bit samples of a WAV file's data chunk, as floats, and its rate.
function samplesOf(wav) {
  const view = new DataView(wav.buffer, wav.byteOffset, wav.byteLength);
  const rate = view.getUint32(24, true);
  let at = 12;
  while (at + 8 <= wav.byteLength) {
    const size = view.getUint32(at + 4, true);
    if (String.fromCharCode(...wav.subarray(at, at + 4)) === 'data') {
      const n = Math.min(size, wav.byteLength - at - 8) >> 1;
      const samples = new Float32Array(n);
      for (let i = 0; i < n; i++) samples[i] = view.getInt16(at + 8 + 2 * i, true) / 32768;
      return { samples, rate };
    }
    at += 8 + size;
  }
  return { samples: new Float32Array(0), rate };
}

// The engine as it stands once started: its module, its own exports (malloc, the
// stack) and a copy of its memory then.
async function startEngine() {
  const url = new URL('espeak-ng/espeak-ng.wasm', import.meta.url).href;
  const compiled = WebAssembly.compileStreaming
    ? await WebAssembly.compileStreaming(fetch(url)).catch(async () => WebAssembly.compile(await (await fetch(url)).arrayBuffer()))
    : await WebAssembly.compile(await (await fetch(url)).arrayBuffer());
  let exports;
  const module = await ESpeakNg({
    noInitialRun: true,
    print: () => {},
    printErr: () => {},
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(compiled, imports).then((instance) => {
        exports = instance.exports;
        done(instance);
      });
      return {};
    },
  });
  return { module, exports, memory: new Uint8Array(exports.memory.buffer).slice() };
}

// Started as the worker starts, so that the first line need not wait for all of it.
const engine = startEngine();
engine.catch(() => {});  // said with the first line asked for

// espeak-ng's command line, run on the memory it started with.
function run(e, args) {
  new Uint8Array(e.exports.memory.buffer).set(e.memory);
  const encoder = new TextEncoder();
  const pointers = args.map((arg) => {
    const bytes = encoder.encode(arg + '\0');
    const at = e.exports.malloc(bytes.length);
    new Uint8Array(e.exports.memory.buffer).set(bytes, at);
    return at;
  });
  const argv = e.exports.malloc(4 * (pointers.length + 1));
  new Uint32Array(e.exports.memory.buffer).set([...pointers, 0], argv >> 2);
  const stack = e.exports.stackSave();
  try {
    e.module._main(pointers.length, argv);
  } catch (err) {
    if (!err || err.name !== 'ExitStatus') throw err;  // exit() ends a line too
  } finally {
    e.exports.stackRestore(stack);
  }
}

onmessage = async (e) => {
  const { text, rate, pitch, voice, generation } = e.data;
  try {
    const started = await engine;
    run(started, ['espeak-ng', '-w', 'line.wav', '-v', voice || 'en-us', '-s', String(rate), '-p', String(pitch), '--', text]);
    const { samples, rate: hz } = samplesOf(started.module.FS.readFile('line.wav'));
    started.module.FS.unlink('line.wav');
    postMessage({ samples, rate: hz, generation }, [samples.buffer]);
  } catch (err) {
    postMessage({ error: String(err && err.message || err), generation });
  }
};
