// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless_platform.h"

#include "keyboard/keyboard.h"
#include "platform/host/data_files.h"

namespace kessamoor {

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptStep> steps, uint32_t max_ticks,
                                   std::filesystem::path data_dir, AtEnd at_end)
    : steps_(std::move(steps)),
      max_ticks_(max_ticks),
      data_dir_(std::move(data_dir)),
      at_end_(at_end) {}

DataFile HeadlessPlatform::read_data(std::string_view name) {
  return read_data_file(data_dir_, name);
}

void HeadlessPlatform::attach(const Screen&, KeyboardDriver& keyboard) { keyboard_ = &keyboard; }

void HeadlessPlatform::speaker(uint16_t divisor, bool on) {
  speaker_.push_back({clock_, divisor, on});
}

// wait and at lines only shape when the next key goes in.
void HeadlessPlatform::take_pauses() {
  for (; next_ < steps_.size(); ++next_) {
    const ScriptStep& s = steps_[next_];
    if (s.kind == ScriptStep::WAIT) {
      // Waits add up; one longer than any run just never ends.
      wait_ = s.ticks > UINT32_MAX - wait_ ? UINT32_MAX : wait_ + s.ticks;
    } else if (s.kind == ScriptStep::AT) {
      at_ = s.ticks;
    } else {
      break;
    }
  }
}

bool HeadlessPlatform::next_key_due() const {
  if (at_) return clock_ >= *at_;
  return first_empty_ && clock_ - *first_empty_ >= wait_;
}

void HeadlessPlatform::deliver(const ScriptStep& step) {
  for (uint8_t code : step.codes) keyboard_interrupt(*keyboard_, code);
  reads_at_delivery_ = keyboard_->empty_reads;
  first_empty_.reset();
  wait_ = 0;
  at_.reset();
}

bool HeadlessPlatform::used_up() {
  take_pauses();
  return next_ == steps_.size() && next_key_due();
}

void HeadlessPlatform::idle() {
  const uint32_t reads = keyboard_ ? keyboard_->empty_reads : 0;
  const bool read_empty_just_now = reads != reads_at_idle_;
  reads_at_idle_ = reads;
  if (reads != reads_at_delivery_ && !first_empty_) first_empty_ = clock_;

  ++clock_;
  if (max_ticks_ != 0 && clock_ >= max_ticks_) throw ProgramEnd{3};

  take_pauses();
  if (next_ < steps_.size()) {
    if (keyboard_ && next_key_due()) deliver(steps_[next_++]);
  } else if (at_end_ == AT_END_STOP && read_empty_just_now && next_key_due()) {
    // Every line is used and its wait has passed: the script is finished.
    throw ProgramEnd{0};
  }
}

}  // namespace kessamoor
