// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: loads the pictures (and a script), starts the program,
// draws its screen, passes on keys and touches, plays its sound through Web Audio,
// keeps the game in progress in localStorage, and lays out the picture and the
// touch keys to fit the window.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const app = document.getElementById('app');
  const stage = document.getElementById('stage');
  const params = new URLSearchParams(location.search);
  const scripted = params.has('script');
  let program = null;  // the started Module
  let wake = null;     // ends the game's current wait early
  let audio = null;
  let screens = 0;

  function say(text) { document.getElementById('message').textContent = text; }

  // A line the program has for the player shows for a while, and in the console.
  let toldTimer = null;
  function tell(text) {
    console.warn(text);
    say(text);
    clearTimeout(toldTimer);
    toldTimer = setTimeout(() => say(''), 12000);
  }

  // --- The kept game: the program's journal and the files beside it, as entries of
  // localStorage (kessamoor/journal.script and so on). A browser that keeps nothing
  // (storage turned off, or full) plays the game unkept.
  const STORE = 'kessamoor/';
  const storage = {
    works() {
      try {
        localStorage.setItem(STORE + 'probe', '1');
        localStorage.removeItem(STORE + 'probe');
        return true;
      } catch (e) {
        return false;
      }
    },
    read(name) {
      try { return localStorage.getItem(STORE + name); } catch (e) { return null; }
    },
    write(name, text, append) {
      try {
        const key = STORE + name;
        localStorage.setItem(key, append ? (localStorage.getItem(key) || '') + text : text);
        return true;
      } catch (e) {
        return false;
      }
    },
    move(from, to) {
      try {
        const text = localStorage.getItem(STORE + from);
        if (text === null) return false;
        localStorage.setItem(STORE + to, text);
        localStorage.removeItem(STORE + from);
        return true;
      } catch (e) {
        return false;
      }
    },
    remove(name) {
      try { localStorage.removeItem(STORE + name); } catch (e) { /* nothing was kept */ }
    },
  };

  // One page at a time keeps the game: two writing one journal would spoil it. A
  // page reloaded waits a moment for the one before it to let go.
  function claimJournal() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      const give_up = new AbortController();
      const timer = setTimeout(() => give_up.abort(), 2000);
      navigator.locks.request('kessamoor-journal', { signal: give_up.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        return new Promise(() => {});  // held as long as the page is open
      }).catch(() => resolve(false));
    });
  }

  // The page put away, hidden or closed: the journal says how far the game went.
  // The game pauses meanwhile, as a window put away does.
  function putAway() {
    if (!program || scripted) return;
    program._kessamoor_put_away();
    if (wake) wake();
  }
  addEventListener('pagehide', putAway);
  document.addEventListener('visibilitychange', () => { if (document.hidden) putAway(); });

  // A new game: the page again with ?new=1, which it takes out of its address at once.
  function newGame() {
    if (!confirm('Start a new game? The game so far is kept as the last game.')) return;
    const url = new URL(location.href);
    url.searchParams.set('new', '1');
    location.href = url.href;
  }
  document.getElementById('new-button').addEventListener('click', (e) => {
    e.currentTarget.blur();
    newGame();
  });

  // --- Keys: KeyboardEvent.code as the key's USB HID usage.
  const USAGES = (() => {
    const u = {
      Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c, Minus: 0x2d,
      Equal: 0x2e, BracketLeft: 0x2f, BracketRight: 0x30, Backslash: 0x31, Semicolon: 0x33,
      Quote: 0x34, Backquote: 0x35, Comma: 0x36, Period: 0x37, Slash: 0x38, CapsLock: 0x39,
      PrintScreen: 0x46, ScrollLock: 0x47, Pause: 0x48, Insert: 0x49, Home: 0x4a, PageUp: 0x4b,
      Delete: 0x4c, End: 0x4d, PageDown: 0x4e, ArrowRight: 0x4f, ArrowLeft: 0x50,
      ArrowDown: 0x51, ArrowUp: 0x52, NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55,
      NumpadSubtract: 0x56, NumpadAdd: 0x57, NumpadEnter: 0x58, Numpad0: 0x62,
      NumpadDecimal: 0x63, IntlBackslash: 0x64, ControlLeft: 0xe0, ShiftLeft: 0xe1,
      AltLeft: 0xe2, MetaLeft: 0xe3, ControlRight: 0xe4, ShiftRight: 0xe5, AltRight: 0xe6,
    };
    for (let i = 0; i < 26; i++) u['Key' + String.fromCharCode(65 + i)] = 0x04 + i;
    for (let i = 1; i <= 9; i++) u['Digit' + i] = 0x1d + i;
    u.Digit0 = 0x27;
    for (let i = 1; i <= 9; i++) u['Numpad' + i] = 0x58 + i;
    for (let i = 1; i <= 12; i++) u['F' + i] = 0x39 + i;
    return u;
  })();

  function character(key) {
    const chars = Array.from(key || '');
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }

  // What became of a key (web_main.cpp): not the game's, taken, or one of the port's
  // keys (port_keys.h) whose work is the page's.
  const KEY = { NO: 0, TAKEN: 1, FULL_SCREEN: 2, READ_ALOUD: 3, READ_AGAIN: 4 };
  function press(code, key, down, repeat, alt) {
    if (!program || USAGES[code] === undefined) return KEY.NO;
    const taken = program._kessamoor_key(USAGES[code], character(key), down ? 1 : 0, repeat ? 1 : 0, alt ? 1 : 0);
    if (wake) wake();
    return taken;
  }

  // The work of a port key that is the page's own.
  function pageWork(taken) {
    if (taken === KEY.FULL_SCREEN) toggleFullScreen();
    if (taken === KEY.READ_ALOUD) toggleVoice();
    if (taken === KEY.READ_AGAIN) readAgain();
  }

  // A button for a key a tablet has not: the key itself, pressed and let go, so that
  // it does all that the key does (under a panel, it only closes the panel).
  function buttonKey(id, code) {
    document.getElementById(id).addEventListener('click', (e) => {
      e.currentTarget.blur();
      startAudio();
      for (const down of [true, false]) pageWork(press(code, code, down, false, false));
    });
  }
  buttonKey('voice-button', 'F2');
  buttonKey('again-button', 'F3');

  function fullScreenKey(e) { return e.code === 'F11' || (e.code === 'Enter' && e.altKey); }

  function onKey(e) {
    startAudio();
    const down = e.type === 'keydown';
    let taken = press(e.code, e.key, down, e.repeat, e.altKey);
    // Full screen still works once the game has ended.
    if (taken === KEY.NO && fullScreenKey(e)) taken = down && !e.repeat ? KEY.FULL_SCREEN : KEY.TAKEN;
    pageWork(taken);
    // The browser keeps its own shortcuts (Ctrl+R, Ctrl+T, Cmd+...); the game sees the key too.
    const shortcut = e.metaKey || (e.ctrlKey && /^(Key|Digit)/.test(e.code));
    if (taken !== KEY.NO && !shortcut) e.preventDefault();
  }
  addEventListener('keydown', onKey);
  addEventListener('keyup', onKey);
  addEventListener('blur', () => { if (program) program._kessamoor_release_all(); });

  function toggleFullScreen() {
    const d = document, el = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    } else {
      const ask = el.requestFullscreen || el.webkitRequestFullscreen;
      if (ask) Promise.resolve(ask.call(el)).catch(() => {});
    }
  }
  // Help for those with no F1: the panel of keys, which a tap on the picture or any
  // key closes.
  document.getElementById('help-button').addEventListener('click', (e) => {
    e.currentTarget.blur();
    if (!program || scripted) return;
    program._kessamoor_help();
    if (wake) wake();
  });
  stage.addEventListener('pointerdown', () => {
    if (!program || scripted) return;
    program._kessamoor_close_panel();
    if (wake) wake();
  });
  document.getElementById('full-button').addEventListener('click', (e) => {
    toggleFullScreen();
    e.currentTarget.blur();
  });

  // --- Sound: the game's speaker, rendered in the program, played by Web Audio.
  // Browsers let a page sound only after the player has pressed or touched something.
  const AUDIO_BLOCK = 512;
  function startAudio() {
    if (audio || !program || scripted) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context({ sampleRate: 48000 });
    } catch (e) {
      audio = new Context();
    }
    const node = audio.createScriptProcessor(AUDIO_BLOCK, 1, 1);
    node.onaudioprocess = (e) => {
      const at = program._kessamoor_audio_block() >> 2;
      e.outputBuffer.getChannelData(0).set(program.HEAPF32.subarray(at, at + AUDIO_BLOCK));
      voiceNext();
    };
    node.connect(audio.destination);
    audio.resume();
  }

  // --- Read-aloud: espeak-ng in a worker (voice.js), started the first time read-aloud
  // is turned on, so that the page's first load stays small. The program keeps the
  // lines in order and decides which a child no longer needs; the page takes the next
  // when the one before has nearly played out, has the browser resample it to the
  // audio's rate, and hands the samples to the program, which mixes them over the
  // speaker.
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
    if (program) program._kessamoor_read_aloud(0);
  }

  function startVoice() {
    if (voice.worker) return;
    voice.worker = new Worker('voice.js', { type: 'module' });
    voice.worker.onmessage = heard;
    voice.worker.onerror = (e) => voiceFailed(e.message || 'voice.js did not load');
  }

  function voiceNext() {
    if (!voice.on || voice.busy || !program || !audio) return;
    if (program._kessamoor_speech_left() > VOICE_AHEAD_S * audio.sampleRate) return;
    const at = program._kessamoor_next_line();
    if (!at) return;
    startVoice();
    voice.busy = true;
    voice.worker.postMessage({ text: program.UTF8ToString(at), rate: voice.rate, pitch: voice.pitch,
                               generation: voice.generation });
  }

  async function resample(samples, rate) {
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
        const at = program._kessamoor_speech_buffer(resampled.length);
        program.HEAPF32.set(resampled, at >> 2);
        program._kessamoor_speech_push(at, resampled.length);
      }
    }
    voice.busy = false;
    voiceNext();
  }

  function toggleVoice() {
    if (!program || voice.failed) return;
    voice.on = !voice.on;
    showVoice();
    voice.generation++;
    if (voice.on) startVoice();
    program._kessamoor_read_aloud(voice.on ? 1 : 0);
    voiceNext();
  }

  function readAgain() {
    if (!program || !voice.on) return;
    voice.generation++;
    program._kessamoor_read_again();
    voiceNext();
  }

  // --- Touch keys: the letters and digits, Enter and Backspace, and the walk keys as a cross.
  const ROWS = ['1234567890', 'qwertyuiop', 'asdfghjkl\b', 'zxcvbnm\r'];
  const CROSS = [null, ['i', '\u25b2'], null, ['j', '\u25c0'], null, ['k', '\u25b6'], null, ['m', '\u25bc'], null];

  function codeOf(c) {
    if (c === '\b') return 'Backspace';
    if (c === '\r') return 'Enter';
    return /[0-9]/.test(c) ? 'Digit' + c : 'Key' + c.toUpperCase();
  }

  function touchKey(c, label) {
    const el = document.createElement('div');
    el.className = 'key';
    el.setAttribute('role', 'button');
    el.dataset.code = codeOf(c);
    el.dataset.key = c === '\b' ? 'Backspace' : c === '\r' ? 'Enter' : c;
    el.innerHTML = label;
    const up = () => {
      if (!el.classList.contains('down')) return;
      el.classList.remove('down');
      press(el.dataset.code, el.dataset.key, false, false);
    };
    el.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      startAudio();
      el.setPointerCapture(e.pointerId);
      el.classList.add('down');
      press(el.dataset.code, el.dataset.key, true, false);
    });
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) el.addEventListener(name, up);
    return el;
  }

  function buildTouchKeys() {
    const keys = document.getElementById('keys');
    for (const row of ROWS) {
      for (const c of row) {
        const label = c === '\b' ? '&#9003;' : c === '\r' ? 'Enter &#9166;' : c.toUpperCase();
        const el = touchKey(c, label);
        if (c === '\r') el.classList.add('wide');
        keys.appendChild(el);
      }
    }
    const cross = document.getElementById('cross');
    for (const cell of CROSS) {
      cross.appendChild(cell ? touchKey(cell[0], cell[1] + '<small>' + cell[0].toUpperCase() + '</small>')
                             : document.createElement('div'));
    }
  }

  // --- Layout: the picture at 4:3 as large as fits, the touch keys beside or under it.
  const clamp = (lo, v, hi) => Math.max(lo, Math.min(v, hi));
  const GAP = 6;
  let touch = params.get('keys') === '1' ||
    (params.get('keys') !== '0' && matchMedia('(pointer: coarse)').matches);

  function layout() {
    const W = innerWidth, H = innerHeight;
    app.classList.remove('roomy');
    app.classList.toggle('touch', touch);
    app.classList.remove('wide', 'tall', 'narrow');
    if (touch) {
      let key, cross, mode;
      if (W >= H) {
        mode = 'wide';
        key = clamp(40, H * 0.075, 64);
        const stageH = H - 4 * key - 6 * GAP;
        cross = clamp(40, Math.min((W - stageH * 4 / 3 - 3 * GAP) / 3, stageH / 3) - GAP, 120);
      } else {
        key = clamp(40, (H - W * 3 / 4 - 6 * GAP) / 4, 72);
        cross = (4 * key + GAP) / 3;
        mode = (W - 3 * cross - 4 * GAP) / 10 - GAP >= 44 ? 'tall' : 'narrow';
        if (mode === 'narrow') {
          key = clamp(40, H * 0.058, 64);
          cross = clamp(40, H * 0.062, 80);
        }
      }
      app.classList.add(mode);
      app.style.setProperty('--key', key + 'px');
      app.style.setProperty('--cross', cross + 'px');
    }
    fit();
    if (placeCorner(false)) return;
    app.classList.add('roomy');
    fit();
    placeCorner(true);
  }

  function fit() {
    const w = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
    canvas.style.width = w + 'px';
    canvas.style.height = Math.floor(w * 3 / 4) + 'px';
  }

  // The corner's buttons go where they cover neither the picture nor a touch key: in
  // the first free corner of the window, as a row or a column, else as a block of two
  // rows or two columns. Where none is free the page keeps a band at its top for them.
  const corner = document.getElementById('corner');
  const BUTTON = 40, BUTTON_GAP = 4, EDGE = 4;

  function overlap(a, b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }

  function placeCorner(anyway) {
    const W = innerWidth, H = innerHeight;
    const n = corner.children.length, half = Math.ceil(n / 2);
    const span = (count) => count * BUTTON + (count - 1) * BUTTON_GAP;
    const covered = [canvas].concat(touch ? [document.getElementById('keys'), document.getElementById('cross')] : [])
      .map((el) => el.getBoundingClientRect());
    const row = [n, 1], column = [1, n], wide = [half, 2], tall = [2, half];
    // [buttons across, down, at the right?, at the bottom?]
    const spots = [
      [row, true, false], [column, true, false], [column, false, false], [row, false, false],
      [row, true, true], [row, false, true], [column, true, true], [column, false, true],
      [wide, true, false], [wide, false, false], [tall, true, false], [tall, false, false],
      [wide, true, true], [wide, false, true], [tall, true, true], [tall, false, true],
    ].map(([[across, down], right, bottom]) => {
      const w = span(across), h = span(down);
      const left = right ? W - EDGE - w : EDGE, top = bottom ? H - EDGE - h : EDGE;
      return { across, box: { left, top, right: left + w, bottom: top + h } };
    });
    let spot = spots.find(({ box }) =>
      box.left >= 0 && box.top >= 0 && box.right <= W && box.bottom <= H && !covered.some((r) => overlap(box, r)));
    if (!spot && !anyway) return false;
    spot = spot || spots[0];
    corner.style.setProperty('--across', spot.across);
    corner.style.right = 'auto';
    corner.style.left = spot.box.left + 'px';
    corner.style.top = spot.box.top + 'px';
    return true;
  }

  addEventListener('resize', layout);
  if (window.ResizeObserver) new ResizeObserver(() => { fit(); placeCorner(true); }).observe(stage);
  addEventListener('touchstart', () => { if (!touch && params.get('keys') !== '0') { touch = true; layout(); } },
                   { passive: true });
  document.getElementById('keys-button').addEventListener('click', (e) => {
    touch = !touch;
    layout();
    e.currentTarget.blur();
  });

  // --- What the program calls (web_page.cpp).
  const page = {
    draw(bytes) {
      context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), 320, 200), 0, 0);
      if (window.kessamoorFirstFrame === undefined) window.kessamoorFirstFrame = performance.now();
    },
    wait(ms) {
      return new Promise((resolve) => {
        const done = () => { clearTimeout(timer); wake = null; resolve(); };
        const timer = setTimeout(done, ms);
        wake = done;
      });
    },
    nextFrame() {
      // A hidden tab gets no animation frames: a timer keeps the game going.
      return new Promise((resolve) => {
        const timer = setTimeout(resolve, 100);
        requestAnimationFrame(() => { clearTimeout(timer); resolve(); });
      });
    },
    ended(status) {
      console.log('kessamoor: end ' + status);
      window.kessamoorEnd = status;
      if (!scripted) {
        clearTimeout(toldTimer);
        say('The game has ended. Reload the page to play again.');
      }
    },
    lineWaiting() { voiceNext(); },
    tell,
    storage,
    saveScreen() {
      canvas.toBlob((blob) => {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = 'kessamoor-' + String(++screens).padStart(4, '0') + '.png';
        a.click();
        setTimeout(() => URL.revokeObjectURL(a.href), 1000);
      });
    },
  };

  // --- Loading: the pictures as one bundle (see pack_data.py), then the program.
  async function fetchBytes(url, what) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new Error('cannot load ' + what + ' (' + url + '): ' + e.message);
    }
    if (!response.ok) throw new Error('cannot load ' + what + ' (' + url + ': ' + response.status + ' ' + response.statusText + ')');
    return new Uint8Array(await response.arrayBuffer());
  }

  // count:u32, then for each file name length:u16, name, size:u32, bytes (little-endian)
  function unpack(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    const files = [];
    let at = 4;
    for (let n = view.getUint32(0, true); n > 0; n--) {
      const length = view.getUint16(at, true);
      const name = new TextDecoder().decode(bytes.subarray(at + 2, at + 2 + length));
      const size = view.getUint32(at + 2 + length, true);
      at += 6 + length;
      if (at + size > bytes.length) throw new Error('the picture bundle is cut short');
      files.push([name, bytes.subarray(at, at + size)]);
      at += size;
    }
    return files;
  }

  function loadProgram(files, args) {
    return new Promise((resolve, reject) => {
      window.Module = {
        kessamoor: page,
        noInitialRun: true,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        preRun: [() => {
          const FS = window.Module.FS;
          FS.mkdir('/data');
          for (const [name, bytes] of files) FS.writeFile(name.startsWith('/') ? name : '/data/' + name, bytes);
        }],
        onRuntimeInitialized: () => resolve(window.Module),
        onAbort: (what) => reject(new Error('the game stopped: ' + what)),
      };
      const script = document.createElement('script');
      script.src = 'kessamoor.js';
      script.onerror = () => reject(new Error('cannot load the game (kessamoor.js)'));
      document.body.appendChild(script);
    });
  }

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      say('This browser cannot run the game: it has no WebAssembly.');
      return;
    }
    const args = [];
    const files = unpack(await fetchBytes('kessamoor.data', "the game's pictures"));
    if (params.get('transcript') === '1') args.push('--transcript');
    if (scripted) {
      const name = params.get('script');
      const url = new URL(name, location.href);
      if (url.origin !== location.origin) throw new Error('a script must come from this page\'s own site: ' + name);
      let text;
      try {
        text = await fetchBytes(url.href, 'the script');
      } catch (e) {
        console.log('kessamoor: ' + name + ': cannot read the script');
        page.ended(2);
        throw e;
      }
      files.push(['/script', text]);
      args.push('--script', '/script', '--name', name);
      if (params.has('max_ticks')) args.push('--max-ticks', params.get('max_ticks'));
    } else {
      if (params.get('new') === '1') {
        args.push('--new');
        const url = new URL(location.href);
        url.searchParams.delete('new');
        history.replaceState(null, '', url.href);
      }
      if (!(await claimJournal())) args.push('--unkept');
    }
    program = await loadProgram(files, args);
    if (voice.on && !scripted) {
      startVoice();
      program._kessamoor_read_aloud(1);
      showVoice();
    }
    program.callMain(args);
  }

  buildTouchKeys();
  layout();
  start().catch((e) => say('kessamoor: ' + e.message));
})();
