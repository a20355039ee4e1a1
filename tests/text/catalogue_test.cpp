// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of one context handed whole to a host that shows them itself.
#include "text/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace kessamoor {
namespace {

TEST(Catalogue, HandsOverTheMessagesOfOneContextInUtf8) {
  const std::string german = context_messages_utf8(find_catalogue("de"), "page");
  EXPECT_NE(german.find("\x1eHelp\x1fHilfe\x1e"), std::string::npos) << german;
  EXPECT_NE(german.find("Full\x1fGro\xC3\x9F\x1e"), std::string::npos) << "in UTF-8";
  EXPECT_EQ(german.find("Nirra hat Durst!"), std::string::npos) << "only the page's";
  EXPECT_EQ(context_messages_utf8(nullptr, "page"), "") << "English is the page's own";
}

}  // namespace
}  // namespace kessamoor
