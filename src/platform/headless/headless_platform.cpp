// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless_platform.h"

#include <algorithm>

#include "keyboard/keyboard.h"
#include "platform/host/files/data_files.h"
#include "platform/host/os/stop_signals.h"

namespace kessamoor {

HeadlessPlatform::HeadlessPlatform(std::string_view script_text, std::string_view script_name,
                                   uint32_t max_ticks, std::filesystem::path data_dir,
                                   uint32_t first_tick, AtEnd at_end)
    : script_(std::in_place, script_text, script_name),
      next_(pull()),
      max_ticks_(max_ticks),
      data_dir_(std::move(data_dir)),
      at_end_(at_end),
      clock_(first_tick) {}

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptStep> steps, uint32_t max_ticks,
                                   std::filesystem::path data_dir, AtEnd at_end)
    : given_(std::move(steps)),
      next_(pull()),
      max_ticks_(max_ticks),
      data_dir_(std::move(data_dir)),
      at_end_(at_end),
      clock_(0) {}

std::optional<ScriptStep> HeadlessPlatform::pull() {
  if (script_) return script_->next();
  if (given_next_ < given_.size()) return std::move(given_[given_next_++]);
  return std::nullopt;
}

DataFile HeadlessPlatform::read_data(std::string_view name) {
  return read_data_file(data_dir_, name);
}

void HeadlessPlatform::attach(const Screen&, KeyboardDriver& keyboard) { keyboard_ = &keyboard; }

void HeadlessPlatform::speaker(uint16_t divisor, bool on) {
  speaker_.push_back({clock_, divisor, on});
}

namespace {

// The virtual clock's last tick: a run ends there at the latest, as when
// --max-ticks runs out, and the clock never wraps around to 0.
constexpr uint32_t LAST_TICK = UINT32_MAX;

}  // namespace

// wait and at lines only shape when the next key goes in.
void HeadlessPlatform::take_pauses() {
  for (; next_ && (next_->kind == ScriptStep::WAIT || next_->kind == ScriptStep::AT);
       next_ = pull()) {
    if (next_->kind == ScriptStep::WAIT) {
      // Waits add up; past the clock's end they stay there.
      wait_ = next_->ticks > LAST_TICK - wait_ ? LAST_TICK : wait_ + next_->ticks;
    } else {
      at_ = next_->ticks;
    }
    if (key_beyond_clock()) refuse_beyond_clock(next_->line);
  }
}

// Without --max-ticks, a key (or the script's end) due on or after the clock's last
// tick could only be waited for until the clock runs out: the run is refused at once.
bool HeadlessPlatform::key_beyond_clock() const {
  if (max_ticks_ != 0) return false;
  if (at_) return *at_ >= LAST_TICK;
  // The wait counts from the first empty read, which is now at the earliest.
  return uint64_t{first_empty_.value_or(clock_)} + wait_ >= LAST_TICK;
}

void HeadlessPlatform::refuse_beyond_clock(int line) {
  error_ = (script_ ? script_->name() : std::string("the script")) + ":" + std::to_string(line) +
           ": the next key would come after the clock's last tick, " + std::to_string(LAST_TICK) +
           " (--max-ticks ends a run sooner)";
  throw ProgramEnd{2};
}

bool HeadlessPlatform::next_key_due() const {
  if (at_) return clock_ >= *at_;
  return first_empty_ && clock_ - *first_empty_ >= wait_;
}

void HeadlessPlatform::deliver() {
  for (uint8_t code : next_->codes) keyboard_interrupt(*keyboard_, code);
  next_ = pull();
  reads_at_delivery_ = keyboard_->empty_reads;
  first_empty_.reset();
  wait_ = 0;
  at_.reset();
}

bool HeadlessPlatform::keys_left() const {
  const auto is_key = [](const ScriptStep& s) {
    return s.kind == ScriptStep::KEY || s.kind == ScriptStep::BURST;
  };
  if (next_ && is_key(*next_)) return true;
  if (script_) {
    // Read on in a copy, which holds one step at a time as the run does.
    for (ScriptReader rest = *script_; std::optional<ScriptStep> s = rest.next();)
      if (is_key(*s)) return true;
    return false;
  }
  return std::any_of(given_.begin() + static_cast<std::ptrdiff_t>(given_next_), given_.end(),
                     is_key);
}

bool HeadlessPlatform::used_up() {
  take_pauses();
  return !next_ && next_key_due();
}

void HeadlessPlatform::idle() {
  const uint32_t reads = keyboard_ ? keyboard_->empty_reads : 0;
  const bool read_empty_just_now = reads != reads_at_idle_;
  reads_at_idle_ = reads;
  if (reads != reads_at_delivery_ && !first_empty_) first_empty_ = clock_;

  if (const int signal = stop_signal()) throw ProgramEnd{128 + signal};
  ++clock_;
  if (clock_ >= (max_ticks_ != 0 ? max_ticks_ : LAST_TICK)) throw ProgramEnd{3};

  take_pauses();
  if (next_) {
    if (keyboard_ && next_key_due()) deliver();
  } else if (at_end_ == AT_END_STOP && read_empty_just_now && next_key_due()) {
    // Every line is used and its wait has passed: the script is finished.
    throw ProgramEnd{0};
  }
}

}  // namespace kessamoor
