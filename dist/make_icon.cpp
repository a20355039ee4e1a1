// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as a PNG for the desktop's icon theme:
//   kessamoor-icon DATA_DIR SIZE OUT.png
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/host/icon.h"
#include "platform/host/screen_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kessamoor-icon DATA_DIR SIZE OUT.png\n";
    return 2;
  }
  const int size = std::atoi(argv[2]);
  // The largest whole scale of the figure that fits the square.
  kessamoor::Icon icon = kessamoor::make_icon(argv[1]);
  if (icon.pixels.empty() || size < icon.width) {
    std::cerr << "kessamoor-icon: no figure picture in " << argv[1] << "\n";
    return 1;
  }
  icon = kessamoor::make_icon(argv[1], size / icon.width, size);
  std::string problem = kessamoor::write_argb_png(icon.pixels, icon.width, icon.height, argv[3]);
  if (!problem.empty()) {
    std::cerr << "kessamoor-icon: " << problem << "\n";
    return 1;
  }
  return 0;
}
