// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_journal.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/host/files/script_file.h"

// The entries are the page's (storage.js): these only pass the texts across.
// clang-format off
EM_JS(int, js_storage_works, (), {
  return Module.kessamoor.storage.works() ? 1 : 0;
});
// The entry's length in UTF-8 bytes; -1 when there is none, -2 when the storage
// cannot be read.
EM_JS(int, js_storage_length, (const char* name), {
  const text = Module.kessamoor.storage.read(UTF8ToString(name));
  return text === undefined ? -2 : text === null ? -1 : lengthBytesUTF8(text);
});
EM_JS(void, js_storage_copy, (const char* name, char* out, int size), {
  const text = Module.kessamoor.storage.read(UTF8ToString(name));
  stringToUTF8(typeof text === 'string' ? text : String(), out, size);
});
EM_JS(int, js_storage_write, (const char* name, const char* text, int length, int append), {
  const s = UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length);
  return Module.kessamoor.storage.write(UTF8ToString(name), s, append !== 0) ? 1 : 0;
});
// 0 when moved; else 1 when the name is taken, 2 when the storage is full, 3 for
// anything else the browser refused.
EM_JS(int, js_storage_move, (const char* from, const char* to, int replace), {
  return Module.kessamoor.storage.move(UTF8ToString(from), UTF8ToString(to), replace !== 0);
});
// clang-format on

namespace kessamoor {

PageStorage::PageStorage(std::ostream& err) : usable_(js_storage_works() != 0) {
  if (!usable_)
    err << "kessamoor: this browser keeps nothing for the page; this game will not be kept\n";
}

std::string PageStorage::where(std::string_view name) const {
  return "kessamoor/" + std::string(name);
}

StoredText PageStorage::read(std::string_view name, std::size_t most) {
  const std::string n(name);
  const int length = js_storage_length(n.c_str());
  StoredText r;
  if (length == -1) return r;
  if (length < 0) {
    r.found = StoredText::UNREADABLE;
    r.why = "the browser's storage cannot be read";
    return r;
  }
  if (static_cast<std::size_t>(length) > most) {
    r.found = StoredText::TOO_BIG;
    return r;
  }
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  js_storage_copy(n.c_str(), text.data(), length + 1);
  r.found = StoredText::TEXT;
  r.text.assign(text.data(), static_cast<std::size_t>(length));
  return r;
}

std::string PageStorage::move(std::string_view from, std::string_view to, bool replace) {
  switch (js_storage_move(std::string(from).c_str(), std::string(to).c_str(), replace)) {
    case 0:
      return {};
    case 1:
      return std::string(TAKEN);
    case 2:
      return "the browser's storage is full";
    default:
      return "the browser refused";
  }
}

std::string PageStorage::cut(std::string_view name, std::size_t length) {
  StoredText kept = read(name, MOST_SCRIPT_BYTES);
  if (kept.found != StoredText::TEXT) return "it cannot be read again";
  // The cut comes after a line's end, never inside a character.
  kept.text.resize(std::min(length, kept.text.size()));
  const std::string n(name);
  if (!js_storage_write(n.c_str(), kept.text.data(), static_cast<int>(kept.text.size()), 0))
    return "the browser's storage refused it";
  return {};
}

std::ostream* PageStorage::open(std::string_view name) {
  entry_.name = name;
  entry_.failed = false;
  out_.clear();
  // An entry is begun, or found, at once: one that cannot be written is told now.
  if (!js_storage_write(entry_.name.c_str(), "", 0, 1)) return nullptr;
  return &out_;
}

void PageStorage::close() {
  // Flushed while the name is still set: sync() stores nothing once the name is empty.
  out_.flush();
  entry_.name.clear();
}

// The buffer has no put area, so single characters come here one by one. not_eof makes the result
// count as success even when c is eof.
PageStorage::Entry::int_type PageStorage::Entry::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize PageStorage::Entry::xsputn(const char* text, std::streamsize n) {
  pending_.append(text, static_cast<std::size_t>(n));
  return n;
}

int PageStorage::Entry::sync() {
  if (failed) pending_.clear();
  if (pending_.empty() || name.empty()) return failed ? -1 : 0;
  failed =
      js_storage_write(name.c_str(), pending_.data(), static_cast<int>(pending_.size()), 1) == 0;
  pending_.clear();
  return failed ? -1 : 0;
}

}  // namespace kessamoor
