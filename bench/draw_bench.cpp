// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives on packed words, each beside the plain per-pixel form the
// tests check it against, on the game's own pictures. Every pair is first run once
// on two copies of the same screen, and the run stops if they disagree: a figure
// is only worth having when both sides did the same work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/game.h"
#include "graphics/draw.h"
#include "graphics/figure.h"
#include "graphics/picture.h"
#include "platform/host/files/data_files.h"
#include "support/fake_platform.h"
#include "support/reference_draw.h"

namespace kessamoor {
namespace {

const std::filesystem::path DATA = KESSAMOOR_DATA_DIR;
// Unaligned on purpose: the picture's bits must be shifted into every word.
constexpr int16_t AT_X = 101;
constexpr int16_t AT_Y = 61;

// The Paths with the picture area as the clip rectangle, as during play.
Screen paths_screen() {
  Screen s;
  load_screen_picture(read_data_file(DATA, "PATHS.BPK"), s);
  set_clip_rect(s, 0, 0, 319, 167);
  return s;
}

// The plain way to load a place: one byte at a time.
void reference_load_place(const DataFile& file, Screen& s) {
  if (!file) return;
  for (std::size_t i = FILE_HEADER_BYTES; i < file->size() && i - FILE_HEADER_BYTES < SCREEN_BYTES;
       ++i)
    s.memory[i - FILE_HEADER_BYTES] = (*file)[i];
}

// Every pixel, then the two strips of memory after each half that are not shown.
void reference_clear_screen(Screen& s, int colour) {
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      reference::set_screen_pixel(s, x, y, static_cast<uint8_t>(colour & 3));
  const auto fill = static_cast<uint8_t>((colour & 3) * 0x55);
  for (const int half : {0, ODD_ROWS_OFFSET})
    for (int i = half + 100 * ROW_BYTES; i < half + ODD_ROWS_OFFSET; ++i)
      s.memory[static_cast<std::size_t>(i)] = fill;
}

// The lean-to's kind of lines: long, steep and shallow.
struct Line {
  int16_t x1, y1, x2, y2;
};
constexpr Line LINES[] = {
    {0, 0, 319, 167}, {160, 0, 100, 167}, {0, 100, 319, 90}, {250, 160, 20, 5}};

// One lap of the figure's walk: 4 pixels a step sideways, 2 up or down.
struct Step {
  int16_t dx, dy, facing;
};
std::vector<Step> walk_lap() {
  std::vector<Step> lap;
  for (int i = 0; i < 40; ++i) lap.push_back({4, 0, 3});
  for (int i = 0; i < 20; ++i) lap.push_back({0, 2, 3});
  for (int i = 0; i < 40; ++i) lap.push_back({-4, 0, 0});
  for (int i = 0; i < 20; ++i) lap.push_back({0, -2, 0});
  return lap;
}

using Frames = std::array<PictureSlot<700>, 6>;
Frames figure_frames() {
  static constexpr const char* FILES[] = {"NL1.PIC", "NL2.PIC", "NL3.PIC",
                                          "NR1.PIC", "NR2.PIC", "NR3.PIC"};
  Frames frames{};
  for (std::size_t i = 0; i < frames.size(); ++i)
    load_picture(read_data_file(DATA, FILES[i]), frames[i]);
  return frames;
}

std::vector<uint8_t> bytes_of(std::span<const uint8_t> b) { return {b.begin(), b.end()}; }

// One side of a pair: the work of one iteration, and what it leaves behind.
struct Side {
  std::function<void()> work;
  std::function<std::vector<uint8_t>()> result;
};

// The game's walking figure standing in the Paths, taking one step of the lap at
// a time.
class Walker {
 public:
  Walker() {
    game_.figure_frames = figure_frames();
    measure_figure_frames(game_);
    game_.screen = paths_screen();
    game_.target_kind = -1;
    game_.figure_x = 60;
    game_.figure_y = 80;
    game_.figure_facing = 3;
    show_figure(game_, 1);
  }
  void step() {
    const Step& s = lap_[next_];
    next_ = (next_ + 1) % lap_.size();
    move_figure(game_, static_cast<int16_t>(game_.figure_x + s.dx),
                static_cast<int16_t>(game_.figure_y + s.dy), s.facing);
  }
  const Screen& screen() const { return game_.screen; }

 private:
  testing::FakePlatform platform_;
  Game game_{platform_};
  std::vector<Step> lap_ = walk_lap();
  std::size_t next_ = 0;
};

// The same walk, per pixel: put the save-under back, save the new place, draw the
// frame over it.
class ReferenceWalker {
 public:
  ReferenceWalker() { put_on(); }
  void step() {
    const Step& s = lap_[next_];
    next_ = (next_ + 1) % lap_.size();
    reference::draw_picture(screen_, background_, x_, y_, DRAW_COPY);
    x_ += s.dx;
    y_ += s.dy;
    facing_ = s.facing;
    put_on();
  }
  const Screen& screen() const { return screen_; }

 private:
  void put_on() {
    const PictureRef frame = frames_[static_cast<std::size_t>(facing_)];
    const int width = picture_width(frame);
    const int height = picture_height(frame);
    set_picture_header(background_, static_cast<int16_t>(2 * width), static_cast<int16_t>(height));
    reference::save_rect_into(screen_, x_, y_, x_ + width - 1, y_ + height - 1, background_, 0, 0);
    reference::draw_picture(screen_, frame, x_, y_, DRAW_OR);
  }

  Screen screen_ = paths_screen();
  Frames frames_ = figure_frames();
  PictureSlot<700> background_{};
  std::vector<Step> lap_ = walk_lap();
  std::size_t next_ = 0;
  int x_ = 60, y_ = 80, facing_ = 3;
};

// One figure: ours and the reference doing the same work. `warm_up` iterations
// run on each side before their results are compared.
struct Pair {
  std::string name;
  Side ours;
  Side reference;
  std::size_t warm_up = 1;
};

// A side whose work is one call on a screen of its own.
template <class Work>
Side on_screen(Work work) {
  auto s = std::make_shared<Screen>(paths_screen());
  return {[s, work] { work(*s); }, [s] { return bytes_of(s->memory); }};
}

// A side that saves a rectangle of the screen into a picture of its own.
template <class Save>
Side saving(Save save) {
  auto s = std::make_shared<Screen>(paths_screen());
  auto p = std::make_shared<PictureSlot<700>>();
  return {[s, p, save] { save(*s, *p); }, [p] { return bytes_of(*p); }};
}

std::vector<Pair> pairs() {
  std::vector<Pair> all;
  const auto frame = std::make_shared<PictureSlot<700>>(figure_frames()[3]);
  struct Mode {
    const char* name;
    int16_t mode;
  };
  for (const Mode m :
       {Mode{"copy", DRAW_COPY}, Mode{"or", DRAW_OR}, Mode{"transparent", DRAW_TRANSPARENT}}) {
    all.push_back({std::string("draw_picture_") + m.name, on_screen([frame, m](Screen& s) {
                     draw_picture(s, *frame, AT_X, AT_Y, m.mode);
                   }),
                   on_screen([frame, m](Screen& s) {
                     reference::draw_picture(s, *frame, AT_X, AT_Y, m.mode);
                   })});
  }

  const int16_t w = picture_width(*frame), h = picture_height(*frame);
  const auto x2 = static_cast<int16_t>(AT_X + w - 1), y2 = static_cast<int16_t>(AT_Y + h - 1);
  all.push_back({"save_rect", saving([=](const Screen& s, PictureStore p) {
                   save_rect(s, AT_X, AT_Y, x2, y2, p);
                 }),
                 saving([=](const Screen& s, PictureStore p) {
                   set_picture_header(p, static_cast<int16_t>(2 * w), h);
                   reference::save_rect_into(s, AT_X, AT_Y, x2, y2, p, 0, 0);
                 })});

  all.push_back({"draw_line", on_screen([](Screen& s) {
                   for (const Line& l : LINES) draw_line(s, l.x1, l.y1, l.x2, l.y2, 3);
                 }),
                 on_screen([](Screen& s) {
                   for (const Line& l : LINES) reference::draw_line(s, l.x1, l.y1, l.x2, l.y2, 3);
                 })});

  all.push_back({"clear_screen", on_screen([](Screen& s) { clear_screen(s, 2); }),
                 on_screen([](Screen& s) { reference_clear_screen(s, 2); })});

  const auto place = std::make_shared<const DataFile>(read_data_file(DATA, "PATHS.BPK"));
  all.push_back({"load_screen_picture", on_screen([place](Screen& s) {
                   s.memory.fill(0);
                   load_screen_picture(*place, s);
                 }),
                 on_screen([place](Screen& s) {
                   s.memory.fill(0);
                   reference_load_place(*place, s);
                 })});

  // A whole lap before the comparison, so that both walkers have taken every
  // kind of step and stand where they started.
  auto walker = std::make_shared<Walker>();
  auto reference_walker = std::make_shared<ReferenceWalker>();
  all.push_back(
      {"move_figure_quick_step",
       {[walker] { walker->step(); }, [walker] { return bytes_of(walker->screen().memory); }},
       {[reference_walker] { reference_walker->step(); },
        [reference_walker] { return bytes_of(reference_walker->screen().memory); }},
       walk_lap().size()});
  return all;
}

bool agree(const Pair& p) {
  for (std::size_t i = 0; i < p.warm_up; ++i) {
    p.ours.work();
    p.reference.work();
  }
  if (p.ours.result() == p.reference.result()) return true;
  std::fprintf(stderr, "%s: ours and the reference leave different results\n", p.name.c_str());
  return false;
}

void run(benchmark::State& state, const std::function<void()>& work) {
  for (auto _ : state) {
    work();
    benchmark::ClobberMemory();
  }
}

}  // namespace
}  // namespace kessamoor

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bool all_agree = true;
  for (const auto& p : kessamoor::pairs()) {
    if (!kessamoor::agree(p)) {
      all_agree = false;
      continue;
    }
    benchmark::RegisterBenchmark((p.name + "/ours").c_str(), kessamoor::run, p.ours.work);
    benchmark::RegisterBenchmark((p.name + "/reference").c_str(), kessamoor::run, p.reference.work);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return all_agree ? 0 : 1;
}
