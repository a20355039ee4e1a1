// SPDX-License-Identifier: GPL-3.0-or-later
// Read-aloud: espeak-ng in a worker (voice.js), started the first time read-aloud
// is turned on, so that the page's first load stays small; the one worker keeps
// the one engine it loads for the whole visit. The program keeps the
// lines in order and decides which a child no longer needs; the page takes the next
// when the one before has nearly played out, has the browser resample it to the
// audio's rate, and hands the samples to the program, which mixes them over the
// speaker.
import { sound, wakeSound } from './audio.js';
import { game, params, scripted } from './game.js';

const voice = {
  on: params.get('read-aloud') === '1', worker: null, busy: false, failed: false, generation: 0,
  rate: Math.max(80, Math.min(Number(params.get('voice-rate')) || 150, 450)),
  pitch: Math.max(0, Math.min(Number(params.get('voice-pitch') || 50), 99)),
};
const VOICE_AHEAD_S = 0.3;  // the next line is asked for this long before the last ends

// The read-aloud button shows whether it is on.
function showVoice() {
  document.getElementById('voice-button').setAttribute('aria-pressed', String(voice.on));
}

function voiceFailed(why) {
  if (voice.failed) return;
  voice.failed = true;
  voice.on = false;
  showVoice();
  console.log('kessamoor: no voice to read aloud: ' + why);
  if (game.program) game.program._kessamoor_read_aloud(0);
}

function startVoice() {
  if (voice.worker) return;
  voice.worker = new Worker('voice.js', { type: 'module' });
  voice.worker.onmessage = heard;
  voice.worker.onerror = (e) => voiceFailed(e.message || 'voice.js did not load');
}

export function voiceNext() {
  const program = game.program, audio = sound.context;
  if (!voice.on || voice.busy || !program || !audio) return;
  if (program._kessamoor_speech_left() > VOICE_AHEAD_S * audio.sampleRate) return;
  const at = program._kessamoor_next_line();
  if (!at) return;
  startVoice();
  voice.busy = true;
  // espeak-ng's voice for the game's language.
  const name = ['en-us', 'fr', 'es', 'de'][program._kessamoor_language()] || 'en-us';
  voice.worker.postMessage({ text: program.UTF8ToString(at), rate: voice.rate, pitch: voice.pitch,
                             voice: name, generation: voice.generation });
}

async function resample(samples, rate) {
  const audio = sound.context;
  const length = Math.ceil(samples.length * audio.sampleRate / rate);
  const offline = new OfflineAudioContext(1, Math.max(1, length), audio.sampleRate);
  const buffer = offline.createBuffer(1, Math.max(1, samples.length), rate);
  buffer.getChannelData(0).set(samples);
  const source = offline.createBufferSource();
  source.buffer = buffer;
  source.connect(offline.destination);
  source.start();
  return (await offline.startRendering()).getChannelData(0);
}

async function heard(e) {
  const { samples, rate, generation, error } = e.data;
  if (error) {
    voiceFailed(error);
    return;
  }
  if (generation === voice.generation && samples.length > 0) {
    const resampled = await resample(samples, rate);
    if (generation === voice.generation && voice.on) {
      const program = game.program;
      const at = program._kessamoor_speech_buffer(resampled.length);
      program.HEAPF32.set(resampled, at >> 2);
      program._kessamoor_speech_push(at, resampled.length);
      wakeSound();
    }
  }
  voice.busy = false;
  voiceNext();
}

export function toggleVoice() {
  if (!game.program || voice.failed) return;
  voice.on = !voice.on;
  showVoice();
  voice.generation++;
  if (voice.on) startVoice();
  game.program._kessamoor_read_aloud(voice.on ? 1 : 0);
  voiceNext();
}

export function readAgain() {
  if (!game.program || !voice.on) return;
  voice.generation++;
  game.program._kessamoor_read_again();
  voiceNext();
}

// Read-aloud asked for by the address (?read-aloud=1) is on from the start.
export function voiceFromTheStart() {
  if (!voice.on || scripted) return;
  startVoice();
  game.program._kessamoor_read_aloud(1);
  showVoice();
}
