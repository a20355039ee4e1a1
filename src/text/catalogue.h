// SPDX-License-Identifier: GPL-3.0-or-later
// The translations of the game's text, compiled from po/ into tables by the build.
// English is the game's own text and has no catalogue: a message that a catalogue
// lacks is shown as it is. Every text is single bytes, one cell each, in
// Windows-1252 (ASCII and the Western European letters).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kessamoor {

// Which form of a message with a count a number takes, as the catalogue's
// Plural-Forms say: ONE is "n != 1" (1 alone is singular), ZERO_AND_ONE "n > 1".
enum class PluralRule : uint8_t { ONE, ZERO_AND_ONE };

struct CatalogueMessage {
  std::string_view key;  // the context, "\4", the English
  const char* one;
  const char* many;  // the same as one for a message without a count
};

struct Catalogue {
  std::string_view code;  // "fr", "es", "de"
  PluralRule plural;
  std::span<const CatalogueMessage> messages;
};

// Every compiled catalogue.
std::span<const Catalogue> catalogues();
// The catalogue for a language code ("fr"), or nullptr for English and any other.
const Catalogue* find_catalogue(std::string_view code);

// The message in the catalogue's language, or the English given when it has none.
const char* translate(const Catalogue* c, const char* context, const char* english);
const char* translate_plural(const Catalogue* c, const char* context, const char* one,
                             const char* many, long n);

// Every message of one context, for a host that shows them itself (the page): in
// UTF-8, each the English, 0x1F, the translation, 0x1E. Empty for English.
std::string context_messages_utf8(const Catalogue* c, std::string_view context);

// Marks English for the catalogues where it is kept in a table; the code that
// shows it translates it. A context tells the message's use apart (and the fit
// test reads it): a title page line, a typed word, and so on.
constexpr const char* N_(const char* english) { return english; }
struct ContextMessage {
  const char* context;
  const char* english;
};
constexpr ContextMessage NC_(const char* context, const char* english) {
  return {context, english};
}
// A message with a count: the English for one and for any other number.
struct PluralMessage {
  const char* one;
  const char* many;
};
constexpr PluralMessage NP_(const char* one, const char* many) { return {one, many}; }

}  // namespace kessamoor
