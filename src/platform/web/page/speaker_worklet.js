// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's blocks, rendered by the program on the page's side, played on the
// audio thread as they come; each block played asks for the next.
class Speaker extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.at = 0;
    this.port.onmessage = (e) => this.blocks.push(e.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let done = 0;
    while (done < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const n = Math.min(out.length - done, block.length - this.at);
      out.set(block.subarray(this.at, this.at + n), done);
      done += n;
      this.at += n;
      if (this.at === block.length) {
        this.blocks.shift();
        this.at = 0;
        this.port.postMessage(0);
      }
    }
    return true;  // what a late block leaves is silence
  }
}

registerProcessor('kessamoor-speaker', Speaker);
