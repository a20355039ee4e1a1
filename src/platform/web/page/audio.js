// SPDX-License-Identifier: GPL-3.0-or-later
// Sound: the game's speaker, rendered in the program a block at a time, played by
// Web Audio (an AudioWorklet, else a ScriptProcessorNode where there is none).
// Browsers let a page sound only after the player has pressed or touched something.
// In a silence the sound rests (the audio context suspended, so that a game waiting
// at a question costs next to nothing) and wakes for the next note or key.
import { game, scripted } from './game.js';

const AUDIO_BLOCK = 512;
// Blocks handed to the worklet ahead of what it plays: as much as the script
// processor held, so that the latency stays as it was.
const AHEAD = 2;
// Blocks of silence before the sound rests: about a quarter of a second.
const QUIET_BLOCKS = 24;

// context: the AudioContext once sound has started; afterBlock: called after each
// block the program renders (the voice takes its next line then); started: resolves
// at the first block played, or when there will be none.
let heard;
export const sound = {
  context: null,
  afterBlock: () => {},
  started: new Promise((resolve) => { heard = resolve; }),
};
let quiet = 0;

// The program's next block, and the sound at rest once it has been silent a while.
function render() {
  const program = game.program;
  const at = program._kessamoor_audio_block() >> 2;
  const block = program.HEAPF32.subarray(at, at + AUDIO_BLOCK);
  heard();
  sound.afterBlock();
  quiet = block.some((v) => v !== 0) ? 0 : quiet + 1;
  if (quiet >= QUIET_BLOCKS && program._kessamoor_speech_left() === 0 && sound.context.state === 'running') {
    sound.context.suspend();
  }
  return block;
}

// A note or a key is coming: the sound, if it rests, wakes.
export function wakeSound() {
  quiet = 0;
  if (sound.context && sound.context.state === 'suspended') sound.context.resume();
}

function scriptProcessor(audio) {
  const node = audio.createScriptProcessor(AUDIO_BLOCK, 1, 1);
  node.onaudioprocess = (e) => e.outputBuffer.getChannelData(0).set(render());
  node.connect(audio.destination);
}

// The worklet plays the blocks it is handed and asks for one more as it finishes each.
async function worklet(audio) {
  await audio.audioWorklet.addModule('speaker_worklet.js');
  const node = new AudioWorkletNode(audio, 'kessamoor-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
  const give = () => {
    const block = render().slice();
    node.port.postMessage(block, [block.buffer]);
  };
  node.port.onmessage = give;
  for (let i = 0; i < AHEAD; i++) give();
  node.connect(audio.destination);
}

export function startAudio() {
  const program = game.program;
  if (sound.context || !program || scripted) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) {
    heard();
    return;
  }
  let audio;
  try {
    audio = new Context({ sampleRate: 48000 });
  } catch (e) {
    audio = new Context();
  }
  sound.context = audio;
  game.woken = wakeSound;
  const played = audio.audioWorklet ? worklet(audio) : Promise.resolve(scriptProcessor(audio));
  played.catch(() => scriptProcessor(audio));
  audio.resume();
}
