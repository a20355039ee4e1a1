// SPDX-License-Identifier: GPL-3.0-or-later
// Every sprite picture file the game reads and the slot it is loaded into: setup
// loads by this table, and the picture compiler refuses a picture too big for its
// slot by it. The animals' pictures come from their own table, the places' from
// theirs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "core/state.h"
#include "graphics/draw.h"
#include "world/animals_table.h"

namespace kessamoor {

// The slots of the state that pictures are loaded into.
enum class SpriteSlot : uint8_t {
  TITLE,
  FIGURE,
  TOOL,
  TARGET,
  ANIMAL,
  CAPE,
  LOGS,
  MIRROR,
  SUN,
  FIRE
};

struct SpriteFile {
  const char* file;
  SpriteSlot slot;
  int16_t index;  // which of the slot's pictures (the title's letter: which part)
};

namespace sprite_slots {
template <class Slot>
constexpr std::size_t capacity() {
  return std::tuple_size_v<Slot>;
}
template <class Slots>
constexpr std::size_t element_capacity() {
  return capacity<typename Slots::value_type>();
}
}  // namespace sprite_slots

// The bytes a picture in that slot may have.
constexpr std::size_t slot_capacity(SpriteSlot slot) {
  using namespace sprite_slots;
  switch (slot) {
    case SpriteSlot::TITLE:
      return capacity<decltype(GameState::title_letter)>();
    case SpriteSlot::FIGURE:
      return element_capacity<decltype(GameState::figure_frames)>();
    case SpriteSlot::TOOL:
      return element_capacity<decltype(GameState::tool_pictures)>();
    case SpriteSlot::TARGET:
      return element_capacity<decltype(GameState::target_pictures)>();
    case SpriteSlot::ANIMAL:
      return element_capacity<decltype(GameState::animal_pictures)>();
    case SpriteSlot::CAPE:
      return capacity<decltype(GameState::cape_picture)>();
    case SpriteSlot::LOGS:
      return element_capacity<decltype(GameState::logs_pictures)>();
    case SpriteSlot::MIRROR:
      return capacity<decltype(GameState::mirror_picture)>();
    case SpriteSlot::SUN:
      return capacity<decltype(GameState::sun_picture)>();
    case SpriteSlot::FIRE:
      return element_capacity<decltype(GameState::fire_pictures)>();
  }
  return 0;
}

inline PictureStore slot_of(GameState& s, const SpriteFile& f) {
  const auto i = static_cast<std::size_t>(f.index);
  switch (f.slot) {
    case SpriteSlot::TITLE:
      return s.title_letter;
    case SpriteSlot::FIGURE:
      return s.figure_frames[i];
    case SpriteSlot::TOOL:
      return s.tool_pictures[i];
    case SpriteSlot::TARGET:
      return s.target_pictures[i];
    case SpriteSlot::ANIMAL:
      return s.animal_pictures[i];
    case SpriteSlot::CAPE:
      return s.cape_picture;
    case SpriteSlot::LOGS:
      return s.logs_pictures[i];
    case SpriteSlot::MIRROR:
      return s.mirror_picture;
    case SpriteSlot::SUN:
      return s.sun_picture;
    case SpriteSlot::FIRE:
      return s.fire_pictures[i];
  }
  return {};
}

// Every sprite but the animals'.
constexpr std::array<SpriteFile, 24> SPRITES_BUT_ANIMALS{{
    {"PART1.PIC", SpriteSlot::TITLE, 0},
    {"PART2.PIC", SpriteSlot::TITLE, 1},
    {"PART3.PIC", SpriteSlot::TITLE, 2},
    {"PART4.PIC", SpriteSlot::TITLE, 3},
    {"PART5.PIC", SpriteSlot::TITLE, 4},
    {"PART6.PIC", SpriteSlot::TITLE, 5},
    {"NL1.PIC", SpriteSlot::FIGURE, 0},
    {"NL2.PIC", SpriteSlot::FIGURE, 1},
    {"NL3.PIC", SpriteSlot::FIGURE, 2},
    {"NR1.PIC", SpriteSlot::FIGURE, 3},
    {"NR2.PIC", SpriteSlot::FIGURE, 4},
    {"NR3.PIC", SpriteSlot::FIGURE, 5},
    {"FSPEAR.PIC", SpriteSlot::TOOL, OBJ_SPEAR - OBJ_SLINGSHOT},
    {"HATCHET.PIC", SpriteSlot::TOOL, OBJ_HATCHET - OBJ_SLINGSHOT},
    {"SLINGS.PIC", SpriteSlot::TOOL, OBJ_SLINGSHOT - OBJ_SLINGSHOT},
    {"FISH.PIC", SpriteSlot::TARGET, TARGET_FISH},
    {"RABBIT.PIC", SpriteSlot::TARGET, TARGET_RABBITS},
    {"CAPE.PIC", SpriteSlot::CAPE, 0},
    {"SMLOGS.PIC", SpriteSlot::LOGS, 0},
    {"LGLOGS.PIC", SpriteSlot::LOGS, 1},
    {"MIRROR.PIC", SpriteSlot::MIRROR, 0},
    {"SUN.PIC", SpriteSlot::SUN, 0},
    {"FIRE1.PIC", SpriteSlot::FIRE, 0},
    {"FIRE2.PIC", SpriteSlot::FIRE, 1},
}};

// Every sprite file the game reads: the rows above, each dangerous animal, the fox.
constexpr auto SPRITE_FILES = [] {
  std::array<SpriteFile, SPRITES_BUT_ANIMALS.size() + ANIMAL_KINDS> all{};
  std::size_t n = 0;
  for (const SpriteFile& f : SPRITES_BUT_ANIMALS) all[n++] = f;
  for (std::size_t kind = 0; kind < ANIMAL_TABLE.size(); ++kind)
    all[n++] = {ANIMAL_TABLE[kind].picture_file, SpriteSlot::ANIMAL, static_cast<int16_t>(kind)};
  all[n++] = {FOX_PICTURE_FILE, SpriteSlot::ANIMAL, DANGEROUS_ANIMALS};
  return all;
}();

}  // namespace kessamoor
