// SPDX-License-Identifier: GPL-3.0-or-later
// Looking a message up in a catalogue: the messages are sorted by their key.
#include "text/catalogue.h"

#include <algorithm>
#include <string>

#include "core/game.h"

namespace kessamoor {

namespace {

// The key is put together just as the tables hold it: context "menu" and English "Go" give
// "menu\4Go". A null context counts as an empty one.
const CatalogueMessage* find_message(const Catalogue* c, const char* context, const char* english) {
  if (c == nullptr) return nullptr;
  std::string key = context != nullptr ? context : "";
  key += '\4';
  key += english;
  // The binary search needs the messages in ascending byte order of key. It gives the first key
  // not below the wanted one, which may be another message or the end, hence the check after it.
  const auto at = std::lower_bound(
      c->messages.begin(), c->messages.end(), key,
      [](const CatalogueMessage& m, const std::string& k) { return m.key < std::string_view(k); });
  return at != c->messages.end() && at->key == key ? &*at : nullptr;
}

}  // namespace

const Catalogue* find_catalogue(std::string_view code) {
  for (const Catalogue& c : catalogues())
    if (c.code == code) return &c;
  return nullptr;
}

const char* translate(const Catalogue* c, const char* context, const char* english) {
  const CatalogueMessage* m = find_message(c, context, english);
  return m != nullptr ? m->one : english;
}

const char* translate_plural(const Catalogue* c, const char* context, const char* one,
                             const char* many, long n) {
  // Only the singular English is in the key; many serves just as the fallback.
  const CatalogueMessage* m = find_message(c, context, one);
  if (m == nullptr) return n == 1 ? one : many;
  // For n = 0, ZERO_AND_ONE takes the form for one and ONE the form for many.
  const bool singular = c->plural == PluralRule::ZERO_AND_ONE ? n <= 1 : n == 1;
  return singular ? m->one : m->many;
}

std::string context_messages_utf8(const Catalogue* c, std::string_view context) {
  std::string out;
  if (c == nullptr) return out;
  // A message with a count gives only its form for one here.
  for (const CatalogueMessage& m : c->messages) {
    const std::size_t eot = m.key.find('\4');
    if (m.key.substr(0, eot) != context) continue;
    out += utf8_from_1252(m.key.substr(eot + 1)) + '\x1f' + utf8_from_1252(m.one) + '\x1e';
  }
  return out;
}

}  // namespace kessamoor
