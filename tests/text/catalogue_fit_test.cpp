// SPDX-License-Identifier: GPL-3.0-or-later
// Every message of every language, English too, shown through the real text window:
// each line fits the 40 columns it is written in and nothing is cut, a message is
// never more than the window's four rows, every byte is a letter the font draws, the
// formats are the English's, the title and hints pages stay whole, each question's
// answer letters are distinct and shown in it, and every typed word is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "support/fake_platform.h"
#include "text/catalogue.h"
#include "text/font.h"
#include "text/questions.h"
#include "text/window.h"
#include "text/words.h"
#include "world/objects.h"

namespace kessamoor {
namespace {

struct Message {
  std::string context;
  std::string english;
  std::vector<std::string> forms;  // the language's (one, or one and many)
};

// A language's messages from its compiled table, or English's from any table's keys.
std::vector<Message> messages_of(const Catalogue* c) {
  std::vector<Message> all;
  for (const CatalogueMessage& m : catalogues().front().messages) {
    const std::size_t eot = m.key.find('\4');
    Message msg{std::string(m.key.substr(0, eot)), std::string(m.key.substr(eot + 1)), {}};
    if (c == nullptr) {
      msg.forms = {msg.english};
    } else {
      const CatalogueMessage* own = nullptr;
      for (const CatalogueMessage& x : c->messages)
        if (x.key == m.key) own = &x;
      if (own == nullptr) continue;  // the catalogues' completeness is msgfmt's test
      msg.forms = {own->one, own->many};
    }
    all.push_back(msg);
  }
  return all;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t lf = 0; lf != std::string_view::npos; text.remove_prefix(lf + 1)) {
    lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
  }
  return lines;
}

// The printf conversions of a text, in order ("%d%s"); a lone % counts as one.
std::string conversions(std::string_view text) {
  std::string found;
  for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 2)) {
    found += text.substr(i, 2);
  }
  return found;
}

class CatalogueFit : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    catalogue = find_catalogue(GetParam());
    g.catalogue = catalogue;
    g.transcript = [this](std::string_view line) { transcript.emplace_back(line); };
    for (const Message& m : messages_of(catalogue))
      if (m.context == "going to a place")
        longest_place = std::max(longest_place, m.forms.front().size());
  }

  // The text as the game formats it: numbers of three digits, and %s as long as the
  // longest it is given (a place to go to, or a typed word of twenty letters).
  std::string formatted(const std::string& form) const {
    const std::string word(std::max<std::size_t>(20, longest_place), 'W');
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
      if (form[i] == '%' && i + 1 < form.size() && form[i + 1] == 'd') {
        out += "999";
        ++i;
      } else if (form[i] == '%' && i + 1 < form.size() && form[i + 1] == 's') {
        out += word;
        ++i;
      } else {
        out += form[i];
      }
    }
    return out;
  }

  // Shows the text through the window and fails where a line was cut or the font
  // lacks a letter; returns its lines.
  std::vector<std::string> show(const std::string& text, const std::string& what,
                                int16_t width = 40) {
    transcript.clear();
    say(g, "%s", text.c_str());
    const std::vector<std::string> lines = lines_of(text);
    EXPECT_EQ(transcript.size(), lines.size()) << what;
    for (std::size_t i = 0; i < lines.size() && i < transcript.size(); ++i) {
      EXPECT_LE(lines[i].size(), static_cast<std::size_t>(width)) << what << ": " << lines[i];
      EXPECT_EQ(transcript[i], utf8_from_1252(lines[i])) << what << ": cut";
    }
    for (const char c : text)
      EXPECT_TRUE(c == '\n' || font_draws(c))
          << what << ": the font has no " << int(static_cast<unsigned char>(c));
    return lines;
  }

  testing::FakePlatform p;
  Game g{p};
  const Catalogue* catalogue = nullptr;
  std::vector<std::string> transcript;
  std::size_t longest_place = 0;
};

TEST_P(CatalogueFit, EveryMessageFitsTheWindowWithTheEnglishFormats) {
  for (const Message& m : messages_of(catalogue)) {
    const std::string what = GetParam() + " \"" + m.english + "\"";
    for (const std::string& form : m.forms) {
      EXPECT_EQ(conversions(form), conversions(m.english)) << what << ": " << form;
      // The page shows its own words itself.
      if (m.context == "typed word" || m.context == "answer letters" || m.context == "page")
        continue;
      // The title page writes from column 2, its first line from column 6.
      int16_t width = 40;
      if (m.context == "title page") width = m.english.starts_with("A game") ? 34 : 38;
      const std::vector<std::string> lines = show(formatted(form), what, width);
      if (m.context.empty()) {
        EXPECT_LE(lines.size(), 4u) << what << ": more than the window";
      }
    }
  }
}

// The pages are whole: the title's paragraphs from row 3 with a row between them
// within the screen, the hints above the window's rows.
TEST_P(CatalogueFit, TheTitleAndHintsPagesStayWhole) {
  int title_rows = 3;
  int hint_rows = 0;
  int hints = 0;
  for (const Message& m : messages_of(catalogue)) {
    const auto rows = static_cast<int>(lines_of(m.forms.front()).size());
    if (m.context == "title page" && !m.english.starts_with("A game")) title_rows += rows + 1;
    // Each hint is followed by a blank row, the first by two.
    if (m.context == "hints page") {
      hint_rows += rows + (m.english.starts_with("Here are") ? 2 : 1);
      ++hints;
    }
  }
  EXPECT_LE(title_rows - 1, 25) << GetParam();
  EXPECT_EQ(hints, 7);
  EXPECT_LE(hint_rows - 1, 21) << GetParam() << ": the hints run into the window's rows";
}

TEST_P(CatalogueFit, EveryQuestionIsWholeOnScreenWithItsOwnAnswers) {
  for (const Question& q : QUESTIONS) {
    const std::string text = tr(g, q.text);
    const std::string answers = tr(g, q.answers);
    const std::string what = GetParam() + " \"" + q.text + "\"";
    EXPECT_LE(show(text, what).size(), 4u) << what;
    EXPECT_EQ(answers.size(), std::string_view(q.answers.english).size()) << what;
    EXPECT_EQ(std::set<char>(answers.begin(), answers.end()).size(), answers.size())
        << what << ": " << answers << " are not distinct";
    for (const char a : answers) {
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(a)) || std::isdigit(a))
          << what << ": " << a << " cannot be typed as it is";
      // English asks two of its yes-or-no questions without naming the letters.
      // Digits may be shown as a range, "(1 to 4)": its ends are.
      const bool inside_range = std::isdigit(a) && a != answers.front() && a != answers.back();
      if (catalogue != nullptr && !inside_range) {
        EXPECT_NE(text.find(static_cast<char>(std::toupper(a))), std::string::npos)
            << what << ": " << a << " is not shown";
      }
    }
  }
}

// Each word, whole or with accents left off, names its own object.
TEST_P(CatalogueFit, EveryTypedWordIsFound) {
  const std::vector<TypedWord> words = typed_words(g);
  EXPECT_GE(words.size(), vocabulary.size());
  for (const TypedWord& w : words) {
    EXPECT_LE(w.word.size(), 20u) << w.word;
    const auto found = std::find_if(words.begin(), words.end(), [&](const TypedWord& row) {
      return word_matches(w.word.c_str(), row.word.c_str(), row.fewest) == 1;
    });
    ASSERT_NE(found, words.end()) << GetParam() << ": " << w.word;
    EXPECT_EQ(found->object, w.object) << GetParam() << ": " << w.word << " names another";
    for (const char c : w.word)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-') << GetParam() << ": " << w.word;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueFit, ::testing::Values("en", "fr", "es", "de"),
                         [](const auto& language) { return language.param; });

}  // namespace
}  // namespace kessamoor
