// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon for the desktop's icon theme: a PNG of SIZE pixels
// square, each pixel of the picture a sharp block of a whole number of pixels, or
// with SIZE "svg" the same blocks as a scalable picture.
//   kessamoor-icon DATA_DIR SIZE|svg OUT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/host/files/screen_file.h"
#include "platform/host/overlay/icon.h"

namespace {

// One square a pixel, in the picture's own units; the viewer scales it.
std::string svg_of(const kessamoor::Icon& icon) {
  const std::string side = std::to_string(icon.width);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 " +
      side + " " + side + "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      const uint32_t argb = icon.pixels[static_cast<std::size_t>(y * icon.width + x)];
      if (argb == 0) continue;
      char rect[96];
      std::snprintf(rect, sizeof rect,
                    "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"#%06X\"/>\n", x, y,
                    argb & 0xFFFFFFu);
      svg += rect;
    }
  return svg + "</svg>\n";
}

std::string write_text(const std::string& text, const char* path) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return out ? "" : std::string("cannot write ") + path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kessamoor-icon DATA_DIR SIZE|svg OUT\n";
    return 2;
  }
  const std::string size_arg = argv[2];
  kessamoor::Icon icon = kessamoor::make_icon(argv[1]);
  const int size = size_arg == "svg" ? icon.width : std::atoi(argv[2]);
  // The picture must fit, and at a whole multiple fill the square exactly.
  if (icon.pixels.empty() || size < icon.width || size % icon.width != 0) {
    std::cerr << "kessamoor-icon: no icon picture in " << argv[1] << " that " << size_arg
              << " pixels are a whole multiple of\n";
    return 1;
  }
  icon = kessamoor::make_icon(argv[1], size / icon.width, size);
  std::string problem =
      size_arg == "svg" ? write_text(svg_of(icon), argv[3])
                        : kessamoor::write_argb_png(icon.pixels, icon.width, icon.height, argv[3]);
  if (!problem.empty()) {
    std::cerr << "kessamoor-icon: " << problem << "\n";
    return 1;
  }
  return 0;
}
