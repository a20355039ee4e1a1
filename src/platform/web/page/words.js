// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own words in the game's language: each button's word, title and name
// to a screen reader, the cover's line and the questions the page asks. The English
// is here for the translators' catalogues (the build extracts it from this file);
// the program hands back its catalogue's words for the game's language, and a word
// it has not is shown in English.
import { game } from './game.js';

const NC_ = (context, english) => english;

// Each button's word, title and name.
const BUTTONS = {
  // TRANSLATORS: the page's words. A button's word is under its icon, in a button
  // 44 pixels wide: one short word, seven letters at the most.
  'help-button': [NC_('page', 'Help'), NC_('page', 'The keys (F1)'), NC_('page', 'Help: the keys')],
  'pause-button': [NC_('page', 'Pause'), NC_('page', 'Pause (F5)'), NC_('page', 'Pause')],
  'sound-button': [NC_('page', 'Sound'), NC_('page', 'Sound on or off (F4)'), NC_('page', 'Sound')],
  'voice-button': [NC_('page', 'Read'), NC_('page', 'Read the words aloud, on or off (F2)'),
                   NC_('page', 'Read aloud')],
  'again-button': [NC_('page', 'Again'), NC_('page', 'Say the words again (F3)'),
                   NC_('page', 'Again: say the words again')],
  'new-button': [NC_('page', 'New'), NC_('page', 'A new game'), NC_('page', 'New game')],
  'keys-button': [NC_('page', 'Keys'), NC_('page', 'Show or hide the touch keys'),
                  NC_('page', 'Keys: the touch keys')],
  'full-button': [NC_('page', 'Full'), NC_('page', 'Full screen (F11 or Alt+Enter)'),
                  NC_('page', 'Full screen')],
};
// The names a screen reader gives the picture and the groups of keys.
const NAMES = {
  'screen': NC_('page', 'The game\'s picture: Nirra in the open country. Its words are read out as they show.'),
  'lines': NC_('page', 'the game\'s words'),
  'keys': NC_('page', 'letter keys'),
  'cross': NC_('page', 'walk keys'),
  'corner': NC_('page', 'the page\'s buttons'),
};
const PICKER_TITLE = NC_('page', 'The game\'s language: a new game in the next one');
const PICKER_NAME = NC_('page', 'Language: %s');
const COVER = NC_('page', 'Tap or press a key to start');
export const GAME_ENDED = NC_('page', 'The game has ended. Reload the page to play again.');
export const ASK_NEW_GAME = NC_('page', 'Start a new game? The game so far is kept as the last game.');
export const ASK_NEW_LANGUAGE =
  NC_('page', 'Start a new game in %s? The game so far is kept as the last game.');

// Each language by its own name.
export const LANGUAGE_NAMES = { en: 'English', fr: 'Fran\u00e7ais', es: 'Espa\u00f1ol', de: 'Deutsch' };

let words = new Map();

// A word of the page's in the game's language.
export function word(english) {
  return words.get(english) || english;
}

function label(el, text, title, name) {
  if (!el) return;
  // The word follows the icon.
  if (text && el.lastChild && el.lastChild.nodeType === Node.TEXT_NODE) el.lastChild.textContent = word(text);
  el.title = word(title);
  el.setAttribute('aria-label', name);
}

// The game has begun in `code`: the page speaks its language, and the picker shows it.
export function showLanguage(code) {
  words = new Map();
  const program = game.program;
  const pairs = program && program._kessamoor_page_words ? program.UTF8ToString(program._kessamoor_page_words()) : '';
  for (const pair of pairs.split('\x1e')) {
    const [english, own] = pair.split('\x1f');
    if (own) words.set(english, own);
  }
  for (const [id, [text, title, name]] of Object.entries(BUTTONS))
    label(document.getElementById(id), text, title, word(name));
  const picker = document.getElementById('language-button');
  label(picker, '', PICKER_TITLE, word(PICKER_NAME).replace('%s', LANGUAGE_NAMES[code] || code));
  if (picker) picker.querySelector('span').textContent = code.toUpperCase();
  for (const [id, name] of Object.entries(NAMES)) document.getElementById(id)?.setAttribute('aria-label', word(name));
  const cover = document.querySelector('#cover span');
  if (cover) cover.textContent = word(COVER);
  document.documentElement.lang = code;
}
