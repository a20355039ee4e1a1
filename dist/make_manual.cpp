// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the man page: the page's own text with the options put in from the
// table the program parses them by, so --help and the page never disagree.
//   kessamoor-manual PAGE.in OUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/command_line.h"

namespace {

// The line of the page that the options replace.
constexpr std::string_view OPTIONS_HERE =
    ".\\\" The options, from the program's own table, go here.";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kessamoor-manual PAGE.in OUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream page;
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == OPTIONS_HERE) {
      page << kessamoor::manual_options();
      placed = true;
    } else {
      page << line << "\n";
    }
  }
  if (!in.eof() || !placed) {
    std::cerr << "kessamoor-manual: " << argv[1] << ": no line for the options\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  out.close();
  if (!out) {
    std::cerr << "kessamoor-manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
