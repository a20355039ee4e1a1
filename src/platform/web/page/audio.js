// SPDX-License-Identifier: GPL-3.0-or-later
// Sound: the game's speaker, rendered in the program, played by Web Audio.
// Browsers let a page sound only after the player has pressed or touched something.
import { game, scripted } from './game.js';

const AUDIO_BLOCK = 512;

// context: the AudioContext once sound has started; afterBlock: called after each
// block the program renders (the voice takes its next line then).
export const sound = { context: null, afterBlock: () => {} };

export function startAudio() {
  const program = game.program;
  if (sound.context || !program || scripted) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  let audio;
  try {
    audio = new Context({ sampleRate: 48000 });
  } catch (e) {
    audio = new Context();
  }
  sound.context = audio;
  const node = audio.createScriptProcessor(AUDIO_BLOCK, 1, 1);
  node.onaudioprocess = (e) => {
    const at = program._kessamoor_audio_block() >> 2;
    e.outputBuffer.getChannelData(0).set(program.HEAPF32.subarray(at, at + AUDIO_BLOCK));
    sound.afterBlock();
  };
  node.connect(audio.destination);
  audio.resume();
}
