// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue compiler: turns the translators' gettext catalogues (po/*.po, in
// UTF-8) into one C++ source of constant tables that the game is built with. The
// game keeps its text as single bytes, one cell each, in Windows-1252, so every
// message is turned into that code page here; a letter it does not hold stops the
// build with the catalogue's name and line.
//
//   kessamoor-poc --out FILE.cpp po/fr.po po/es.po ...
//
// Fuzzy and untranslated messages are left out: the game shows their English.
// Plural forms are read from the header; the two rules these languages use
// (n != 1, and n > 1) are the ones known.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string context;
  std::string id;
  std::string id_plural;
  std::map<int, std::string> forms;  // msgstr, or msgstr[N]
  bool fuzzy = false;
  bool obsolete = false;
};

struct Catalogue {
  std::string code;    // the file's name: fr, es, de
  std::string plural;  // the enumerator of its plural rule
  std::vector<Entry> entries;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// One quoted string of a po line, with C's escapes.
std::string unquote(const std::string& text, const std::string& where) {
  const std::size_t open = text.find('"');
  const std::size_t close = text.rfind('"');
  if (open == std::string::npos || close == open) fail(where, "a quoted string was expected");
  std::string out;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == close) fail(where, "a string ends in a backslash");
    switch (text[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        fail(where, std::string("an unknown escape \\") + text[i]);
    }
  }
  return out;
}

// One code point of UTF-8 as its Windows-1252 byte, or nothing.
std::optional<unsigned char> windows_1252(char32_t c) {
  if (c == '\n' || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
    return static_cast<unsigned char>(c);
  switch (c) {
    case 0x152:
      return 0x8C;  // OE
    case 0x153:
      return 0x9C;  // oe
    case 0x178:
      return 0x9F;  // Y with diaeresis
    case 0x2019:
      return '\'';  // the typographer's apostrophe is the font's
    default:
      return std::nullopt;
  }
}

std::string to_1252(const std::string& utf8, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size())
      fail(where, "the text is not UTF-8");
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) fail(where, "the text is not UTF-8");
      c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    const std::optional<unsigned char> b = windows_1252(c);
    if (!b) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
      fail(where, std::string("the game's code page has no ") + hex);
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::string plural_rule(const std::string& header, const std::string& where) {
  const std::size_t at = header.find("plural=");
  if (at == std::string::npos) fail(where, "the header has no Plural-Forms");
  std::string rule;
  for (std::size_t i = at + 7; i < header.size() && header[i] != ';' && header[i] != '\n'; ++i)
    if (header[i] != ' ' && header[i] != '(' && header[i] != ')') rule += header[i];
  if (rule == "n!=1") return "PluralRule::ONE";
  if (rule == "n>1") return "PluralRule::ZERO_AND_ONE";
  fail(where, "an unknown plural rule " + rule);
}

Catalogue read_catalogue(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  Catalogue cat;
  cat.code = path.stem().string();
  Entry entry;
  std::string* field = nullptr;  // where a continuation line goes
  bool have_entry = false;
  auto finish = [&]() {
    if (have_entry && !entry.obsolete) cat.entries.push_back(entry);
    entry = Entry{};
    have_entry = false;
    field = nullptr;
  };
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path.string() + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment, a blank line or a new msgctxt or msgid after a msgstr starts the next entry.
    const bool starts = line.empty() || line[0] == '#' || line.rfind("msgctxt", 0) == 0 ||
                        line.rfind("msgid ", 0) == 0;
    if (starts && !entry.forms.empty()) finish();
    if (line.rfind("#~", 0) == 0) {
      entry.obsolete = true;
      continue;
    }
    if (line.rfind("#,", 0) == 0) {
      if (line.find("fuzzy") != std::string::npos) entry.fuzzy = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '"') {
      if (field == nullptr) fail(where, "a string belongs to no field");
      *field += unquote(line, where);
      continue;
    }
    const std::string keyword = line.substr(0, line.find(' '));
    if (keyword == "msgctxt") {
      field = &entry.context;
    } else if (keyword == "msgid") {
      field = &entry.id;
    } else if (keyword == "msgid_plural") {
      field = &entry.id_plural;
    } else if (keyword.rfind("msgstr", 0) == 0) {
      int n = 0;
      if (keyword.size() > 6) n = std::stoi(keyword.substr(7));
      field = &entry.forms[n];
    } else {
      fail(where, "an unknown keyword " + keyword);
    }
    *field = unquote(line, where);
    have_entry = true;
  }
  finish();
  const auto header = std::find_if(cat.entries.begin(), cat.entries.end(),
                                   [](const Entry& e) { return e.id.empty(); });
  if (header == cat.entries.end()) fail(path.string(), "the catalogue has no header");
  cat.plural = plural_rule(header->forms[0], path.string());
  std::erase_if(cat.entries, [](const Entry& e) {
    const bool empty =
        std::any_of(e.forms.begin(), e.forms.end(), [](const auto& f) { return f.second.empty(); });
    return e.id.empty() || e.fuzzy || e.forms.empty() || empty;
  });
  for (Entry& e : cat.entries) {
    const std::string where = path.string() + ": \"" + e.id + "\"";
    e.context = to_1252(e.context, where);
    e.id = to_1252(e.id, where);
    e.id_plural = to_1252(e.id_plural, where);
    for (auto& form : e.forms) form.second = to_1252(form.second, where);
  }
  // Looked up by context and English, as gettext keys them.
  auto key = [](const Entry& e) { return e.context + '\4' + e.id; };
  std::sort(cat.entries.begin(), cat.entries.end(),
            [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
  return cat;
}

// A C++ string literal of the bytes; octal escapes, which never run into the next
// character as hexadecimal ones can.
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", c);
      out += esc;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string emit(const std::vector<Catalogue>& cats) {
  std::ostringstream out;
  out << "// Made by kessamoor-poc from po/: edit the catalogues, not this file.\n"
         "#include \"text/catalogue.h\"\n\n#include <array>\n\nnamespace kessamoor {\n\nnamespace "
         "{\n\n";
  for (const Catalogue& cat : cats) {
    out << "constexpr CatalogueMessage MESSAGES_" << cat.code << "[] = {\n";
    for (const Entry& e : cat.entries) {
      const std::string one = e.forms.at(0);
      const std::string many = e.forms.count(1) != 0 ? e.forms.at(1) : one;
      out << "    {" << literal(e.context + '\4' + e.id) << ", " << literal(one) << ", "
          << literal(many) << "},\n";
    }
    out << "};\n\n";
  }
  out << "constexpr std::array<Catalogue, " << cats.size() << "> ALL = {{\n";
  for (const Catalogue& cat : cats)
    out << "    {\"" << cat.code << "\", " << cat.plural << ", MESSAGES_" << cat.code << "},\n";
  out << "}};\n\n}  // namespace\n\nstd::span<const Catalogue> catalogues() { return ALL; }\n\n"
         "}  // namespace kessamoor\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::filesystem::path out_path;
    std::vector<Catalogue> cats;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--out" && i + 1 < argc) {
        out_path = argv[++i];
      } else {
        cats.push_back(read_catalogue(arg));
      }
    }
    if (out_path.empty()) throw std::runtime_error("usage: kessamoor-poc --out FILE.cpp PO...");
    const std::string text = emit(cats);
    // Written only when it changed, so that a touched catalogue rebuilds no more than it must.
    std::ifstream old(out_path);
    std::stringstream before;
    before << old.rdbuf();
    if (before.str() == text) return 0;
    if (out_path.has_parent_path()) std::filesystem::create_directories(out_path.parent_path());
    std::ofstream file(out_path);
    file << text;
    if (!file) throw std::runtime_error(out_path.string() + ": cannot be written");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kessamoor-poc: %s\n", e.what());
    return 1;
  }
  return 0;
}
