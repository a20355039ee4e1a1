// SPDX-License-Identifier: GPL-3.0-or-later
// Packs the icon's PNG pictures into one Windows .ico file, each picture kept as
// the PNG it is (Windows reads those since Vista).
//   kessamoor-ico OUT.ico IN.png...
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The width a PNG says in its header (big-endian, after the signature and IHDR's
// length and name); 0 when it is no PNG.
uint32_t png_width(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return 0;
  uint32_t w = 0;
  for (int i = 16; i < 20; ++i) w = w << 8 | static_cast<uint8_t>(png[i]);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: kessamoor-ico OUT.ico IN.png...\n";
    return 2;
  }
  std::vector<std::string> pictures;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const uint32_t w = png_width(pictures.back());
    if (w == 0 || w > 256) {
      std::cerr << "kessamoor-ico: " << argv[i] << " is no PNG of 1 to 256 pixels\n";
      return 1;
    }
  }
  // The header, one entry a picture, then the pictures.
  std::string ico;
  put16(ico, 0);
  put16(ico, 1);
  put16(ico, static_cast<uint32_t>(pictures.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
  for (const std::string& png : pictures) {
    const uint32_t w = png_width(png);
    ico += static_cast<char>(w == 256 ? 0 : w);  // 0 stands for 256
    ico += static_cast<char>(w == 256 ? 0 : w);  // square
    ico += '\0';                                 // no palette
    ico += '\0';
    put16(ico, 1);   // planes
    put16(ico, 32);  // bits a pixel
    put32(ico, static_cast<uint32_t>(png.size()));
    put32(ico, offset);
    offset += static_cast<uint32_t>(png.size());
  }
  for (const std::string& png : pictures) ico += png;
  std::ofstream out(argv[1], std::ios::binary);
  out << ico;
  out.close();
  if (!out) {
    std::cerr << "kessamoor-ico: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
