// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice says for a line of the game's text: what an adult reading it aloud
// to a child would say. The screen's text stays as it is; only the voice hears this.
// Marks that are only typography go in every language (the asterisks round a word,
// the quotes round a letter or a word); a language's own table says what its voice
// would otherwise get wrong.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kessamoor {

// A word (or a short run of characters) as the screen shows it, and as it is said.
struct SaidAs {
  std::string_view shown;
  std::string_view said;
};

struct Pronunciation {
  std::string_view language;  // as the voice names it: "en"
  std::span<const SaidAs> words;
};

// A count of one before a noun: espeak-ng's French, Spanish and German voices say
// the number as it is counted ("eins", "uno"), where a reader says the article the
// noun takes ("einen Fisch", "un pez", "une baie"), as Nirra's lists, the woodpile
// and the lean-to show them. The voice's English says "one berry" as a reader does.
// Letters beyond ASCII are the game's Windows-1252 bytes, in octal (\351 is e acute).
inline constexpr std::array<SaidAs, 6> FRENCH_ONE{{
    {"1 baie", "une baie"},
    {"1 pomme", "une pomme"},
    {"1 poign\351e", "une poign\351e"},
    {"1 b\373che", "une b\373che"},
    {"1 hachette", "une hachette"},
    {"1 fleur", "une fleur"},
}};
inline constexpr std::array<SaidAs, 11> SPANISH_ONE{{
    {"1 baya", "una baya"},
    {"1 pez", "un pez"},
    {"1 manzana", "una manzana"},
    {"1 pu\361ado", "un pu\361ado"},
    {"1 conejo", "un conejo"},
    {"1 tronco", "un tronco"},
    {"1 tirachinas", "un tirachinas"},
    {"1 hacha", "un hacha"},
    {"1 arp\363n", "un arp\363n"},
    {"1 flor", "una flor"},
    {"1 punto", "un punto"},
}};
// What Nirra carries and sees, and her points, are said as what she has: "einen".
inline constexpr std::array<SaidAs, 11> GERMAN_ONE{{
    {"1 Beere", "eine Beere"},
    {"1 Fisch", "einen Fisch"},
    {"1 Apfel", "einen Apfel"},
    {"1 Handvoll", "eine Handvoll"},
    {"1 Hase", "einen Hasen"},
    {"1 Holzst\374ck", "ein Holzst\374ck"},
    {"1 Schleuder", "eine Schleuder"},
    {"1 Axt", "eine Axt"},
    {"1 Fischspeer", "einen Fischspeer"},
    {"1 Blume", "eine Blume"},
    {"1 Punkt", "einen Punkt"},
}};
inline constexpr std::array<Pronunciation, 3> COUNTS_OF_ONE{{
    {"fr", FRENCH_ONE},
    {"es", SPANISH_ONE},
    {"de", GERMAN_ONE},
}};

// espeak-ng's English reads the game's numbers and its single letters ('H', "Y or
// N") as a reader would; what it would spell out or run on is here.
inline constexpr std::array<SaidAs, 3> ENGLISH_WORDS{{
    {"O.K.", "Okay,"},   // not the end of a sentence, as the two stops would have it
    {"pts", "points"},   // not "P T S"
    {"log(s)", "logs"},  // not "log S"
}};

// The other voices read their own text well; the game's name is English, and each
// says it as its own word rather than switching to an English voice or saying "oo"
// as two o's.
inline constexpr std::array<SaidAs, 2> FRENCH_WORDS{{
    {"KESSAMOOR", "Kessamour"},
    {"kessamoor", "Kessamour"},
}};
inline constexpr std::array<SaidAs, 2> SPANISH_WORDS{{
    {"KESSAMOOR", "Kesamur"},
    {"kessamoor", "Kesamur"},
}};
inline constexpr std::array<SaidAs, 2> GERMAN_WORDS{{
    {"KESSAMOOR", "Kessamuhr"},
    {"kessamoor", "Kessamuhr"},
}};

inline constexpr std::array<Pronunciation, 4> PRONUNCIATIONS{{
    {"en", ENGLISH_WORDS},
    {"fr", FRENCH_WORDS},
    {"es", SPANISH_WORDS},
    {"de", GERMAN_WORDS},
}};

// The line as the voice of `language` says it; a language with no table of its own
// has only the marks taken out.
std::string spoken_form(std::string_view line, std::string_view language = "en");

}  // namespace kessamoor
