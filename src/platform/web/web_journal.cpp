// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_journal.h"

#include <emscripten.h>

#include <vector>

// The entries are the page's (page.js): these only pass the texts across.
// clang-format off
EM_JS(int, js_storage_works, (), {
  return Module.kessamoor.storage.works() ? 1 : 0;
});
// The length is in UTF-8 bytes, without a terminator. A missing entry gives -1, so that it differs
// from an empty one, which gives 0.
EM_JS(int, js_storage_length, (const char* name), {
  const text = Module.kessamoor.storage.read(UTF8ToString(name));
  return text === null ? -1 : lengthBytesUTF8(text);
});
// size counts the terminating zero, which stringToUTF8 writes within it.
EM_JS(void, js_storage_copy, (const char* name, char* out, int size), {
  const text = Module.kessamoor.storage.read(UTF8ToString(name));
  stringToUTF8(text === null ? String() : text, out, size);
});
EM_JS(int, js_storage_write, (const char* name, const char* text, int length, int append), {
  const s = UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length);
  return Module.kessamoor.storage.write(UTF8ToString(name), s, append !== 0) ? 1 : 0;
});
EM_JS(int, js_storage_move, (const char* from, const char* to), {
  return Module.kessamoor.storage.move(UTF8ToString(from), UTF8ToString(to)) ? 1 : 0;
});
EM_JS(void, js_storage_remove, (const char* name), {
  Module.kessamoor.storage.remove(UTF8ToString(name));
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

// Asks the page twice, first for the length and then for the bytes. An entry of 5 bytes gets a
// buffer of 6, for the zero at the end, and comes back as a string of 5.
std::optional<std::string> PageStorage::read(std::string_view name) {
  const std::string n(name);
  const int length = js_storage_length(n.c_str());
  if (length < 0) return std::nullopt;
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  js_storage_copy(n.c_str(), text.data(), length + 1);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

// An empty string means the move worked; otherwise it is the reason for the failure.
std::string PageStorage::move(std::string_view from, std::string_view to) {
  return js_storage_move(std::string(from).c_str(), std::string(to).c_str())
             ? ""
             : "the browser refused";
}

void PageStorage::remove(std::string_view name) { js_storage_remove(std::string(name).c_str()); }

// The stream handed out is this object's own, so one entry is open at a time. The empty write
// below empties the entry when append is false, and adds nothing to it when append is true.
std::ostream* PageStorage::open(std::string_view name, bool append) {
  entry_.name = name;
  // A failed flush leaves its error bit on the stream, and with it set nothing more would be
  // written.
  out_.clear();
  // An entry is begun, or found, at once: one that cannot be written is told now.
  if (!js_storage_write(entry_.name.c_str(), "", 0, append)) return nullptr;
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

// Always appends, since open() has already begun or emptied the entry. A result of -1 makes the
// flush set badbit on the stream, which is how a writer learns that the text was not kept.
int PageStorage::Entry::sync() {
  if (pending_.empty() || name.empty()) return 0;
  const bool kept =
      js_storage_write(name.c_str(), pending_.data(), static_cast<int>(pending_.size()), 1) != 0;
  pending_.clear();
  return kept ? 0 : -1;
}

}  // namespace kessamoor
