// SPDX-License-Identifier: GPL-3.0-or-later
// The page's voice, in a worker of its own so that the game never waits on it:
// espeak-ng (npm's WebAssembly build, in espeak-ng/ beside the page, loaded only
// when read-aloud is first turned on) says each line into a WAV file in its memory
// files, and the worker hands back its samples at espeak-ng's 22,050 Hz.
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

onmessage = async (e) => {
  const { text, rate, pitch, voice, generation } = e.data;
  try {
    const espeak = await ESpeakNg({
      arguments: ['-w', 'line.wav', '-v', voice || 'en-us', '-s', String(rate), '-p', String(pitch), '--', text],
      print: () => {},
      printErr: () => {},
    });
    const { samples, rate: hz } = samplesOf(espeak.FS.readFile('line.wav'));
    postMessage({ samples, rate: hz, generation }, [samples.buffer]);
  } catch (err) {
    postMessage({ error: String(err && err.message || err), generation });
  }
};
