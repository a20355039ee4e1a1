// SPDX-License-Identifier: GPL-3.0-or-later
// The port's keys found by a host key's HID usage (the page's keys come so): by the
// name of the key, with Alt where the table asks for it.
#include "platform/host/input/host_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace kessamoor {
namespace {

TEST(HostKeys, ThePortsKeysComeByTheirUsage) {
  struct Case {
    uint16_t usage;
    bool alt;
    std::optional<PortAction> action;
  };
  const Case cases[] = {
      {HID_F1, false, PortAction::HELP},         {HID_F1 + 3, false, PortAction::MUTE},
      {HID_F1 + 4, false, PortAction::PAUSE},    {HID_PAUSE, false, PortAction::PAUSE},
      {HID_F11, false, PortAction::FULL_SCREEN}, {HID_ENTER, true, PortAction::FULL_SCREEN},
      {HID_ENTER, false, std::nullopt},          {HID_F12, false, PortAction::SCREENSHOT},
      {HID_F1 + 5, false, std::nullopt},         {HID_A, true, std::nullopt},
      {HID_KP_ENTER, true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(port_action_for_usage(c.usage, c.alt), c.action) << c.usage << " alt " << c.alt;
}

}  // namespace
}  // namespace kessamoor
