// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_platform.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "keyboard/keyboard.h"
#include "platform/host/files/data_files.h"
#include "platform/host/input/host_keys.h"
#include "platform/host/input/us_keys.h"

namespace kessamoor {

namespace {

// 1,193,182 / 65,536 ticks a second.
constexpr double TICKS_PER_MS = 1193182.0 / 65536.0 / 1000.0;
constexpr double COVER_WAIT_MS = 60000;

}  // namespace

WebPlatform::WebPlatform(std::filesystem::path data_dir, std::ostream* journal)
    : data_dir_(std::move(data_dir)),
      start_ms_(page_now_ms()),
      held_since_ms_(start_ms_),  // under the cover the clock reads 0
      recorder_(nullptr, journal) {}

DataFile WebPlatform::read_data(std::string_view name) { return read_data_file(data_dir_, name); }

void WebPlatform::attach(const Screen& screen, KeyboardDriver& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

double WebPlatform::elapsed_ticks() const { return (game_now_ms() - start_ms_) * TICKS_PER_MS; }

void WebPlatform::show() {
  if (!screen_) return;
  Overlay::View view = overlay_.view(static_cast<uint64_t>(page_now_ms()));
  view.notice.clear();  // on the page's line instead
  canvas_.show(*screen_, view);
}

// The cover, or help or "Paused", shows until a key closes it. The game waits here,
// in the pass it was in: its clock stands still (ticks() reads the moment the panel
// came, or 0 under the cover) and so does the sound, and both go on afterwards
// where they were.
void WebPlatform::hold() {
  if (held_since_ms_ < 0) held_since_ms_ = page_now_ms();
  while (holding()) {
    show();
    // Under the cover only the page's call ends the wait.
    page_wait(covered_ ? COVER_WAIT_MS
                       : static_cast<double>(
                             overlay_.panel_wait_ms(static_cast<uint64_t>(page_now_ms()))));
  }
  start_ms_ += page_now_ms() - held_since_ms_;
  held_since_ms_ = -1;
  show();
}

uint32_t WebPlatform::ticks() {
  return recorder_.active() ? passes_ : static_cast<uint32_t>(elapsed_ticks());
}

// Until the next tick, or a key: the page's events go straight into the ring, or
// on the pass clock wait for the next pass.
void WebPlatform::idle() {
  if (holding()) hold();
  show();
  if (!recorder_.active()) {
    const double now = elapsed_ticks();
    page_wait((std::floor(now) + 1 - now) / TICKS_PER_MS);
    return;
  }
  next_pass();
}

// Waiting only for a key, the game is woken by one (or by a panel, or the cover),
// by a notice's end, or once a second, not at every tick: a question costs the
// browser next to nothing. On the pass clock the ticks it slept count as the
// passes one a tick would have made, each of which would have found no key.
void WebPlatform::idle_until_key() {
  if (holding()) hold();
  show();
  // (Off the pass clock a key goes straight into the ring, and the game has just
  // found none there.)
  if (!recorder_.waiting())
    page_wait(static_cast<double>(overlay_.panel_wait_ms(static_cast<uint64_t>(page_now_ms()))));
  if (!recorder_.active()) return;
  const auto now = static_cast<uint64_t>(elapsed_ticks());
  if (now > pass_tick_) {
    passes_ += static_cast<uint32_t>(now - pass_tick_);
    pass_tick_ = now;
  }
  next_pass();
}

// The next pass on the pass clock, and the stroke that waits for it.
void WebPlatform::next_pass() {
  wait_for_pass();
  ++passes_;
  for (uint8_t code : recorder_.next_stroke(passes_)) keyboard_interrupt(*keyboard_, code);
}

// A pass stands for one tick of the real clock: a key ends it at once, but no
// earlier than that tick begins, so that the pass clock never runs ahead.
void WebPlatform::wait_for_pass() {
  pass_tick_ = std::max(pass_tick_ + 1, static_cast<uint64_t>(elapsed_ticks()) + 1);
  for (;;) {
    const double now = elapsed_ticks();
    const auto until = static_cast<double>(recorder_.waiting() ? pass_tick_ - 1 : pass_tick_);
    if (now >= until) return;
    page_wait((until - now) / TICKS_PER_MS);
  }
}

void WebPlatform::put_away() {
  // A game not yet begun needs no pause: the cover holds it.
  if (!covered_ && overlay_.held() == Overlay::Held::none) overlay_.hold(Overlay::Held::paused);
  if (recorder_.active()) recorder_.close(passes_);
}

void WebPlatform::put_key_code(uint8_t code) { recorder_.put(code, *keyboard_); }

void WebPlatform::frame() {
  if (holding()) hold();
  show();
  page_next_frame();
}

void WebPlatform::speaker(uint16_t divisor, bool on) {
  // Before the player's first key the browser plays no sound; nothing is kept. Under
  // the cover the clock stands at the game's start, and the first notes wait there
  // for the sound the first key starts.
  if (!audio_running_ && !covered_) return;
  page_sound_coming();
  const double exact = elapsed_ticks();
  const double tick = std::floor(exact);
  feed_.push(static_cast<uint32_t>(tick), exact - tick, divisor, on);
}

void WebPlatform::fill_audio(std::span<float> out) {
  audio_running_ = true;
  // Under a panel the sound waits where it was, as the clock does.
  if (held_since_ms_ >= 0) return;
  feed_.fill(out);
  ramp_.apply(out, volume_gain(100, muted_));
  if (!voice_heard_) return;
  const std::size_t n = std::min({out.size(), speech_block_.size(), speech_left()});
  std::copy_n(speech_.begin() + static_cast<std::ptrdiff_t>(speech_at_), n, speech_block_.begin());
  std::fill(speech_block_.begin() + static_cast<std::ptrdiff_t>(n), speech_block_.end(), 0.0f);
  speech_at_ += n;
  speech_mix_.mix(out, std::span(speech_block_).first(out.size()), n > 0);
}

void WebPlatform::add_speech(std::span<const float> samples) {
  voice_heard_ = true;
  // What has been played goes first, so the buffer holds what is still to come.
  speech_.erase(speech_.begin(), speech_.begin() + static_cast<std::ptrdiff_t>(speech_at_));
  speech_at_ = 0;
  speech_.insert(speech_.end(), samples.begin(), samples.end());
}

void WebPlatform::stop_speech() {
  speech_.clear();
  speech_at_ = 0;
}

// Sound off or on is said in the game's language on the page's line under the
// picture, which covers nothing, not over the picture as in the window.
void WebPlatform::port_action(PortAction action) {
  if (overlay_.hold_for(action) || action != PortAction::MUTE) return;
  muted_ = !muted_;
  const auto now = static_cast<uint64_t>(page_now_ms());
  overlay_.notice(muted_ ? NC_("notice", "Sound off") : NC_("notice", "Sound on"), now);
  page_notice(utf8_from_1252(overlay_.view(now).notice), Overlay::NOTICE_MS);
}

namespace {

// The port's keys whose work is the page's own.
WebPlatform::KeyTaken page_work(PortAction action) {
  switch (action) {
    case PortAction::FULL_SCREEN:
      return WebPlatform::KeyTaken::full_screen;
    case PortAction::READ_ALOUD:
      return WebPlatform::KeyTaken::read_aloud;
    case PortAction::REPEAT_TEXT:
      return WebPlatform::KeyTaken::repeat_text;
    default:
      return WebPlatform::KeyTaken::yes;
  }
}

std::optional<PortAction> page_action_for(uint16_t usage, bool alt) {
  std::optional<PortAction> action = port_action_for_usage(usage, alt);
  if (action && !host_has(PortHost::page, *action)) return std::nullopt;
  return action;
}

}  // namespace

// Under a panel a key press closes it and goes no further, except full screen, which
// does its work and leaves it up. Shift, Ctrl and Alt and every release still reach
// the game, so that it never holds a key the player has let go.
WebPlatform::KeyTaken WebPlatform::key_under_panel(uint16_t usage, bool down, bool repeat,
                                                   bool alt) {
  kept_keys_.insert(usage);
  if (repeat) return KeyTaken::yes;
  const std::optional<PortAction> action = page_action_for(usage, alt);
  if (action == PortAction::FULL_SCREEN) return KeyTaken::full_screen;
  if (down) overlay_.hold(Overlay::Held::none);
  return KeyTaken::yes;
}

WebPlatform::KeyTaken WebPlatform::key(uint16_t usage, uint32_t character, bool down, bool repeat,
                                       bool alt) {
  if (covered_) return KeyTaken::yes;  // the page's cover takes the first key
  if (!down && kept_keys_.erase(usage)) return KeyTaken::yes;
  std::optional<uint8_t> scan = scan_for_host_key(usage, character);
  const bool modifier = scan && is_modifier_scan(*scan);
  if (down && !modifier && overlay_.held() != Overlay::Held::none)
    return key_under_panel(usage, down, repeat, alt);
  if (down && !modifier) {
    if (std::optional<PortAction> action = page_action_for(usage, alt)) {
      kept_keys_.insert(usage);
      if (repeat) return KeyTaken::yes;
      port_action(*action);
      if (*action == PortAction::MUTE) return muted_ ? KeyTaken::sound_off : KeyTaken::sound_on;
      return page_work(*action);
    }
  }
  if (!scan) return KeyTaken::no;
  if (!keyboard_ || (repeat && modifier)) return KeyTaken::yes;
  if (down) {
    held_.insert(*scan);
  } else if (!held_.erase(*scan)) {
    return KeyTaken::yes;  // a release whose press the game never had
  }
  put_key_code(down ? *scan : static_cast<uint8_t>(*scan | SCAN_RELEASE));
  return KeyTaken::yes;
}

void WebPlatform::release_all() {
  for (uint8_t scan : held_) put_key_code(static_cast<uint8_t>(scan | SCAN_RELEASE));
  held_.clear();
}

}  // namespace kessamoor
