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
