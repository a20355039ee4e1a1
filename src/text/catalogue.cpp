// SPDX-License-Identifier: GPL-3.0-or-later
// Looking a message up in a catalogue: the messages are sorted by their key.
#include "text/catalogue.h"

#include <algorithm>
#include <string>

namespace kessamoor {

namespace {

const CatalogueMessage* find_message(const Catalogue* c, const char* context, const char* english) {
  if (c == nullptr) return nullptr;
  std::string key = context != nullptr ? context : "";
  key += '\4';
  key += english;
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
  const CatalogueMessage* m = find_message(c, context, one);
  if (m == nullptr) return n == 1 ? one : many;
  const bool singular = c->plural == PluralRule::ZERO_AND_ONE ? n <= 1 : n == 1;
  return singular ? m->one : m->many;
}

}  // namespace kessamoor
