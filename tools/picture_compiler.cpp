// SPDX-License-Identifier: GPL-3.0-or-later
// The picture compiler: turns the readable sources in art/ into the .PIC sprite
// files and .BPK place pictures that the game loads, and refuses to write files
// the game could not load (too big for their slot, figure frames of two sizes).
//
//   kessamoor-picc --out DIR [--partial] SOURCE.art...
//
// A source file holds blocks, each ended by "end":
//
//   sprite NAME.PIC          rows of pixels, one character each: . 1 2 3
//   mirror NAME.PIC OTHER.PIC   (one line, no end) OTHER flipped left to right
//   motif NAME               rows of pixels for stamping into places ('.' leaves
//                            the place as it is, '0' paints colour 0)
//   pattern NAME             a tile that paints an area, repeating from the
//                            screen's corner (with '.' and '0' as in a motif)
//   place NAME.BPK           a drawing program, one command a line:
//       fill PAINT
//       rect X1 Y1 X2 Y2 PAINT            corners included
//       ellipse CX CY RX RY PAINT
//       poly PAINT X1 Y1 X2 Y2 X3 Y3 ...  filled polygon
//       line X1 Y1 X2 Y2 PAINT [WIDTH]
//       stamp MOTIF X Y [flip]
//       scatter MOTIF X1 Y1 X2 Y2 COUNT SEED   motifs at repeatable random spots
//   PAINT is a colour 0..3 or a pattern name. Any drawing command may end in
//   "over C": it then paints only pixels that are colour C so far.
//
// '#' starts a comment anywhere. Names of motifs and patterns are shared by all
// sources. Without --partial every picture file the game reads must be made.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host/overlay/icon.h"
#include "world/picture_files.h"
#include "world/places_table.h"

namespace {

using kessamoor::PLACE_TABLE;
using kessamoor::SPRITE_FILES;
using kessamoor::SpriteFile;
using kessamoor::SpriteSlot;

constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 200;
constexpr int SCREEN_BYTES = 16384;
constexpr int TEXT_WINDOW_TOP = 168;  // rows below belong to the text window
constexpr int MAX_SPRITE_SIDE = 320;

// A failure in a source, reported as "file:line: what".
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Where {
  std::string file;
  int line = 0;
  std::string text() const { return file + ":" + std::to_string(line); }
};

[[noreturn]] void fail(const Where& w, const std::string& what) {
  throw SourceError(w.text() + ": " + what);
}

// A rectangle of colour numbers; -1 marks a transparent pixel of a motif.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<int> data;
  int at(int x, int y) const { return data[static_cast<size_t>(y * width + x)]; }
};

struct Command {
  Where where;
  std::vector<std::string> words;
};

struct Block {
  std::string kind;  // sprite, motif, pattern, place
  std::string name;
  Where where;
  std::vector<std::pair<Where, std::string>> rows;  // sprite, motif, pattern
  std::vector<Command> commands;                    // place
  std::string mirror_of;                            // sprite made by "mirror"
};

std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<Block> parse_source(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::vector<Block> blocks;
  std::optional<Block> open;
  std::string line;
  Where where{path.string(), 0};
  while (std::getline(in, line)) {
    ++where.line;
    auto words = split_words(line);
    if (words.empty()) continue;
    if (!open) {
      const std::string& kind = words[0];
      if (kind == "mirror") {
        if (words.size() != 3) fail(where, "mirror takes a new sprite and the sprite it flips");
        blocks.push_back(Block{"sprite", words[1], where, {}, {}, words[2]});
        continue;
      }
      if (kind != "sprite" && kind != "motif" && kind != "pattern" && kind != "place")
        fail(where, "expected sprite, mirror, motif, pattern or place, found '" + kind + "'");
      if (words.size() != 2) fail(where, kind + " takes one name");
      open = Block{kind, words[1], where, {}, {}, {}};
      continue;
    }
    if (words.size() == 1 && words[0] == "end") {
      blocks.push_back(std::move(*open));
      open.reset();
    } else if (open->kind == "place") {
      open->commands.push_back(Command{where, words});
    } else {
      if (words.size() != 1) fail(where, "a row of pixels holds no spaces");
      open->rows.emplace_back(where, words[0]);
    }
  }
  if (open) fail(open->where, open->kind + " " + open->name + " has no end");
  return blocks;
}

Pixels rows_to_pixels(const Block& b, bool transparent_dots) {
  if (b.rows.empty()) fail(b.where, b.name + " has no rows");
  Pixels p;
  p.width = static_cast<int>(b.rows.front().second.size());
  p.height = static_cast<int>(b.rows.size());
  if (p.width > MAX_SPRITE_SIDE || p.height > MAX_SPRITE_SIDE)
    fail(b.where, b.name + " is larger than the screen");
  for (const auto& [where, row] : b.rows) {
    if (static_cast<int>(row.size()) != p.width)
      fail(where, "row of " + std::to_string(row.size()) + " pixels in " + b.name +
                      ", whose first row has " + std::to_string(p.width));
    for (char c : row) {
      if (c == '.')
        p.data.push_back(transparent_dots ? -1 : 0);
      else if (c >= '1' && c <= '3')
        p.data.push_back(c - '0');
      else if (c == '0' && transparent_dots)
        p.data.push_back(0);
      else
        fail(where, std::string("pixel '") + c + "' is none of . 1 2 3");
    }
  }
  return p;
}

Pixels mirrored(const Pixels& p) {
  Pixels m = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      m.data[static_cast<size_t>(y * p.width + x)] = p.at(p.width - 1 - x, y);
  return m;
}

// ---- drawing a place ----

struct Library {
  std::map<std::string, Pixels> motifs;
  std::map<std::string, Pixels> patterns;
};

class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(SCREEN_W * SCREEN_H), 0) {}

  // Paint one pixel with a colour or a pattern; pixels off the screen are ignored.
  void paint(int x, int y, int colour, const Pixels* pattern, int over = -1) {
    if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H) return;
    if (over >= 0 && at(x, y) != over) return;
    if (pattern) colour = pattern->at(x % pattern->width, y % pattern->height);
    if (colour >= 0) pixels_[static_cast<size_t>(y * SCREEN_W + x)] = static_cast<uint8_t>(colour);
  }
  int at(int x, int y) const { return pixels_[static_cast<size_t>(y * SCREEN_W + x)]; }

 private:
  std::vector<uint8_t> pixels_;
};

struct Paint {
  int colour = 0;
  const Pixels* pattern = nullptr;
};

class PlaceDrawer {
 public:
  PlaceDrawer(const Library& lib, Canvas& canvas) : lib_(lib), canvas_(canvas) {}

  void run(const Command& command) {
    Command c = command;
    where_ = c.where;
    over_ = -1;
    size_t n = c.words.size();
    if (n >= 3 && c.words[n - 2] == "over") {
      const std::string& w = c.words[n - 1];
      if (w.size() != 1 || w[0] < '0' || w[0] > '3') fail(where_, "over takes a colour 0..3");
      over_ = w[0] - '0';
      c.words.resize(n - 2);
    }
    words_ = &c.words;
    const std::string& op = c.words[0];
    if (op == "fill") {
      arity(1, 1);
      Paint p = paint_at(1);
      for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) put(x, y, p);
    } else if (op == "rect") {
      arity(5, 5);
      rect(num(1), num(2), num(3), num(4), paint_at(5));
    } else if (op == "ellipse") {
      arity(5, 5);
      ellipse(num(1), num(2), num(3), num(4), paint_at(5));
    } else if (op == "poly") {
      if (c.words.size() < 8 || c.words.size() % 2 != 0)
        fail(where_, "poly takes a paint and three or more points");
      std::vector<std::pair<int, int>> pts;
      for (size_t i = 2; i < c.words.size(); i += 2) pts.emplace_back(num(i), num(i + 1));
      polygon(pts, paint_at(1));
    } else if (op == "line") {
      arity(5, 6);
      int width = c.words.size() == 7 ? num(6) : 1;
      if (width < 1) fail(where_, "a line is at least 1 pixel wide");
      line(num(1), num(2), num(3), num(4), paint_at(5), width);
    } else if (op == "stamp") {
      arity(3, 4);
      bool flip = false;
      if (c.words.size() == 5) {
        if (c.words[4] != "flip") fail(where_, "stamp's last word may only be flip");
        flip = true;
      }
      stamp(motif_at(1), num(2), num(3), flip);
    } else if (op == "scatter") {
      arity(7, 7);
      scatter(motif_at(1), num(2), num(3), num(4), num(5), num(6), num(7));
    } else {
      fail(where_, "unknown drawing command '" + op + "'");
    }
  }

 private:
  void arity(size_t least, size_t most) const {
    size_t n = words_->size() - 1;
    if (n < least || n > most)
      fail(where_, (*words_)[0] + " takes " + std::to_string(least) +
                       (least == most ? "" : " to " + std::to_string(most)) + " arguments");
  }
  int num(size_t i) const {
    const std::string& w = (*words_)[i];
    size_t used = 0;
    int v = 0;
    try {
      v = std::stoi(w, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != w.size() || w.empty()) fail(where_, "'" + w + "' is not a whole number");
    return v;
  }
  Paint paint_at(size_t i) const {
    const std::string& w = (*words_)[i];
    if (w.size() == 1 && w[0] >= '0' && w[0] <= '3') return Paint{w[0] - '0', nullptr};
    auto it = lib_.patterns.find(w);
    if (it == lib_.patterns.end())
      fail(where_, "'" + w + "' is neither a colour 0..3 nor a pattern");
    return Paint{0, &it->second};
  }
  const Pixels& motif_at(size_t i) const {
    auto it = lib_.motifs.find((*words_)[i]);
    if (it == lib_.motifs.end()) fail(where_, "no motif named '" + (*words_)[i] + "'");
    return it->second;
  }

  void put(int x, int y, const Paint& p) { canvas_.paint(x, y, p.colour, p.pattern, over_); }

  void rect(int x1, int y1, int x2, int y2, const Paint& p) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) put(x, y, p);
  }

  void ellipse(int cx, int cy, int rx, int ry, const Paint& p) {
    if (rx < 0 || ry < 0) fail(where_, "an ellipse's radii are not negative");
    // Pixel centres inside the ellipse whose radii reach half a pixel further,
    // so that radius 0 gives a line and small ellipses come out round.
    double ax = rx + 0.5, ay = ry + 0.5;
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        double dx = (x - cx) / ax, dy = (y - cy) / ay;
        if (dx * dx + dy * dy <= 1.0) put(x, y, p);
      }
  }

  // Even-odd fill of the pixel centres inside the polygon, edges included.
  void polygon(const std::vector<std::pair<int, int>>& pts, const Paint& p) {
    int top = SCREEN_H, bottom = -1;
    for (auto [x, y] : pts) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int y = top; y <= bottom; ++y) {
      std::vector<double> xs;
      for (size_t i = 0; i < pts.size(); ++i) {
        auto [x1, y1] = pts[i];
        auto [x2, y2] = pts[(i + 1) % pts.size()];
        if (y1 == y2) continue;
        double yc = y + 0.5;
        if ((yc >= y1 && yc < y2) || (yc >= y2 && yc < y1))
          xs.push_back(x1 + (yc - y1) * (x2 - x1) / static_cast<double>(y2 - y1));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
             x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
          put(x, y, p);
    }
    // The outline too, so thin polygons do not vanish between pixel centres.
    for (size_t i = 0; i < pts.size(); ++i) {
      auto [x1, y1] = pts[i];
      auto [x2, y2] = pts[(i + 1) % pts.size()];
      line(x1, y1, x2, y2, p, 1);
    }
  }

  void line(int x1, int y1, int x2, int y2, const Paint& p, int width) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int lo = -(width - 1) / 2, hi = width / 2;
    for (;;) {
      for (int oy = lo; oy <= hi; ++oy)
        for (int ox = lo; ox <= hi; ++ox) put(x1 + ox, y1 + oy, p);
      if (x1 == x2 && y1 == y2) break;
      int e2 = 2 * err;
      if (e2 > -dy) err -= dy, x1 += sx;
      if (e2 < dx) err += dx, y1 += sy;
    }
  }

  void stamp(const Pixels& m, int x, int y, bool flip) {
    for (int r = 0; r < m.height; ++r)
      for (int c = 0; c < m.width; ++c) {
        int v = m.at(flip ? m.width - 1 - c : c, r);
        if (v >= 0) canvas_.paint(x + c, y + r, v, nullptr, over_);
      }
  }

  // The same spots on every build: a small fixed generator, seeded by the source.
  void scatter(const Pixels& m, int x1, int y1, int x2, int y2, int count, int seed) {
    if (count < 0 || x2 < x1 || y2 < y1) fail(where_, "scatter needs a count and a rectangle");
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
    auto next = [&state](int n) {
      state = state * 1103515245u + 12345u;
      return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < count; ++i) {
      int x = x1 + next(x2 - x1 + 1);
      int y = y1 + next(y2 - y1 + 1);
      stamp(m, x, y, next(2) == 1);
    }
  }

  const Library& lib_;
  Canvas& canvas_;
  Where where_;
  const std::vector<std::string>* words_ = nullptr;
  int over_ = -1;
};

// ---- file formats ----

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// The 7-byte header of a memory image saved from segment 0xB800 (the screen).
std::vector<uint8_t> with_header(const std::vector<uint8_t>& body, int offset) {
  std::vector<uint8_t> file{0xFD};
  put16(file, 0xB800);
  put16(file, offset);
  put16(file, static_cast<int>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<uint8_t> picture_body(const Pixels& p) {
  std::vector<uint8_t> body;
  put16(body, 2 * p.width);
  put16(body, p.height);
  int row_bytes = (2 * p.width + 7) / 8;
  for (int y = 0; y < p.height; ++y)
    for (int b = 0; b < row_bytes; ++b) {
      int byte = 0;
      for (int k = 0; k < 4; ++k) {
        int x = 4 * b + k;
        int v = x < p.width ? std::max(p.at(x, y), 0) : 0;
        byte |= v << (6 - 2 * k);
      }
      body.push_back(static_cast<uint8_t>(byte));
    }
  return body;
}

std::vector<uint8_t> screen_body(const Canvas& c) {
  std::vector<uint8_t> body(SCREEN_BYTES, 0);
  for (int y = 0; y < TEXT_WINDOW_TOP; ++y)
    for (int x = 0; x < SCREEN_W; ++x) {
      size_t at = static_cast<size_t>(0x2000 * (y & 1) + 80 * (y >> 1) + (x >> 2));
      body[at] = static_cast<uint8_t>(body[at] | (c.at(x, y) << (6 - 2 * (x & 3))));
    }
  return body;
}

// The game's own tables say which files it reads and how big each slot is.
const SpriteFile* slot_for(const std::string& file) {
  for (const auto& s : SPRITE_FILES)
    if (file == s.file) return &s;
  return nullptr;
}

bool is_place_file(const std::string& file) {
  return std::any_of(PLACE_TABLE.begin(), PLACE_TABLE.end(),
                     [&file](const auto& p) { return file == p.picture_file; });
}

// The length field must describe exactly the body that follows the header.
void check_header(const std::string& name, const std::vector<uint8_t>& file) {
  int length = file.size() < 7 ? -1 : file[5] | (file[6] << 8);
  if (length != static_cast<int>(file.size()) - 7)
    throw SourceError(name + ": header length " + std::to_string(length) +
                      " does not match its body");
}

struct Output {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::string size_text(const Pixels& p) {
  return std::to_string(p.width) + "x" + std::to_string(p.height);
}

// Turns the blocks of all sources into the game's files, refusing any file
// the game could not load or use.
class Compiler {
 public:
  std::vector<Output> run(const std::vector<Block>& blocks, bool partial) {
    gather_library(blocks);
    gather_sprites(blocks);
    for (const auto& [name, sprite] : sprites_) encode_sprite(name, sprite.first, sprite.second);
    for (const auto& b : blocks)
      if (b.kind == "place") draw_place(b);
    if (!partial) require_every_file();
    for (const auto& f : out_) check_header(f.name, f.bytes);
    return std::move(out_);
  }

 private:
  void claim(const std::string& name, const Where& w) {
    auto [it, fresh] = seen_.emplace(name, w);
    if (!fresh) fail(w, name + " is already defined at " + it->second.text());
  }

  void gather_library(const std::vector<Block>& blocks) {
    for (const auto& b : blocks) {
      if (b.kind != "motif" && b.kind != "pattern") continue;
      claim(b.kind + " " + b.name, b.where);
      (b.kind == "motif" ? lib_.motifs : lib_.patterns)[b.name] = rows_to_pixels(b, true);
    }
  }

  // Drawn sprites first, so that a mirror may name any of them.
  void gather_sprites(const std::vector<Block>& blocks) {
    for (const auto& b : blocks) {
      if (b.kind != "sprite" || !b.mirror_of.empty()) continue;
      claim(b.name, b.where);
      sprites_[b.name] = {rows_to_pixels(b, false), b.where};
    }
    for (const auto& b : blocks) {
      if (b.kind != "sprite" || b.mirror_of.empty()) continue;
      claim(b.name, b.where);
      auto it = sprites_.find(b.mirror_of);
      if (it == sprites_.end()) fail(b.where, "no sprite " + b.mirror_of + " to mirror");
      sprites_[b.name] = {mirrored(it->second.first), b.where};
    }
  }

  void encode_sprite(const std::string& name, const Pixels& pixels, const Where& where) {
    const SpriteFile* slot = slot_for(name);
    const bool icon = name == kessamoor::ICON_PICTURE;  // the program's, which the game never reads
    if (!slot && !icon) fail(where, name + " is not a picture the game reads");
    auto file = with_header(picture_body(pixels), 0);
    const std::size_t body = file.size() - 7;
    const std::size_t capacity =
        icon ? kessamoor::ICON_PICTURE_BYTES : kessamoor::slot_capacity(slot->slot);
    if (body > capacity)
      fail(where, name + " is " + std::to_string(body) + " bytes, its slot holds " +
                      std::to_string(capacity) + " (" + size_text(pixels) + " pixels)");
    if (slot && slot->slot == SpriteSlot::FIGURE) check_frame_size(name, pixels, where);
    out_.push_back({name, std::move(file)});
  }

  // The walking figure combines one frame with the save-under of another
  // byte for byte, so all six must have one size.
  void check_frame_size(const std::string& name, const Pixels& pixels, const Where& where) {
    if (first_frame_ &&
        (first_frame_->width != pixels.width || first_frame_->height != pixels.height))
      fail(where, name + " is " + size_text(pixels) + ", but " + first_frame_name_ + " is " +
                      size_text(*first_frame_) + ": the figure's frames share one size");
    if (!first_frame_) first_frame_ = pixels, first_frame_name_ = name;
  }

  void draw_place(const Block& b) {
    claim(b.name, b.where);
    if (!is_place_file(b.name)) fail(b.where, b.name + " is not a place picture the game reads");
    Canvas canvas;
    PlaceDrawer drawer(lib_, canvas);
    for (const auto& c : b.commands) drawer.run(c);
    out_.push_back({b.name, with_header(screen_body(canvas), 0)});
  }

  void require_every_file() const {
    std::string missing;
    for (const auto& s : SPRITE_FILES)
      if (!seen_.count(s.file)) missing += std::string(" ") + s.file;
    for (const auto& p : PLACE_TABLE)
      if (!seen_.count(p.picture_file)) missing += std::string(" ") + p.picture_file;
    if (!seen_.count(kessamoor::ICON_PICTURE))
      missing += std::string(" ") + kessamoor::ICON_PICTURE;
    if (!missing.empty()) throw SourceError("no source makes" + missing);
  }

  Library lib_;
  std::map<std::string, std::pair<Pixels, Where>> sprites_;
  std::map<std::string, Where> seen_;
  std::optional<Pixels> first_frame_;
  std::string first_frame_name_;
  std::vector<Output> out_;
};

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw SourceError(path.string() + ": cannot be written");
}

int usage() {
  std::fprintf(stderr, "usage: kessamoor-picc --out DIR [--partial] SOURCE.art...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out_dir;
  bool partial = false;
  std::vector<std::filesystem::path> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      out_dir = argv[++i];
    else if (a == "--partial")
      partial = true;
    else if (!a.empty() && a[0] == '-')
      return usage();
    else
      sources.emplace_back(a);
  }
  if (out_dir.empty() || sources.empty()) return usage();
  try {
    std::vector<Block> blocks;
    for (const auto& s : sources) {
      auto more = parse_source(s);
      blocks.insert(blocks.end(), more.begin(), more.end());
    }
    std::vector<Output> files = Compiler().run(blocks, partial);
    std::filesystem::create_directories(out_dir);
    for (const auto& f : files) write_file(out_dir / f.name, f.bytes);
  } catch (const SourceError& e) {
    std::fprintf(stderr, "kessamoor-picc: %s\n", e.what());
    return 1;
  }
  return 0;
}
