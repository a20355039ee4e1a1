// SPDX-License-Identifier: GPL-3.0-or-later
// The read-aloud queue: what is said, in which order, and what a clear, a new page,
// a question shown again and the repeat key do to lines still waiting; and what the
// voice says for the game's marks and short forms.
#include "platform/host/speech/speech_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/speech/pronunciation.h"
#include "text/catalogue.h"

namespace kessamoor {
namespace {

using Lines = std::vector<std::string>;

// One step of a session: a transcript line, or an event of the window. Each step
// comes a tick after the one before, or `ticks` later for a wait.
struct Step {
  enum Kind { line, clear, question, say_one, repeat, wait } kind;
  std::string text{};
  uint32_t ticks = 0;
};

Step L(std::string text) { return {Step::line, std::move(text)}; }
const Step CLEAR{Step::clear};
const Step QUESTION{Step::question};
const Step SAY{Step::say_one};  // the voice takes the next line
const Step REPEAT{Step::repeat};
Step WAIT(uint32_t ticks) { return {Step::wait, {}, ticks}; }

// Plays the steps and returns every line the voice said, the lines said at SAY
// first, then all that still wait at the end.
Lines spoken(const std::vector<Step>& steps) {
  SpeechQueue q;
  Lines said;
  uint32_t tick = 0;
  for (const Step& s : steps) {
    ++tick;
    switch (s.kind) {
      case Step::line:
        q.line(s.text, tick);
        break;
      case Step::clear:
        q.window_cleared(tick);
        break;
      case Step::question:
        q.question_asked();
        break;
      case Step::say_one:
        if (auto l = q.next()) said.push_back(l->text);
        break;
      case Step::repeat:
        q.repeat_screen(tick);
        break;
      case Step::wait:
        tick += s.ticks;
        break;
    }
  }
  while (auto l = q.next()) said.push_back(l->text);
  return said;
}

TEST(SpeechQueue, SaysTheLinesInOrderAsTheyWouldBeRead) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Lines said;
  };
  const std::vector<Case> cases = {
      {"window lines in order; a blank line says nothing",
       {L("Nirra is going to the Paths."), L(""), L("Nirra is thirsty!")},
       {"Nirra is going to the Paths.", "Nirra is thirsty!"}},
      {"positioned text without its cell, the typed word without its mark",
       {L("@8,1 *KESSAMOOR*"), SAY, L("What does Nirra want to pick up?"), L("> fish")},
       {"KESSAMOOR", "What does Nirra want to pick up?", "fish"}},
      {"a line that only looks positioned is window text",
       {L("@ the creek"), L("@3 x"), L("@3,4")},
       {"@ the creek", "@3 x", "@3,4"}},
      {"a clear lets go of the window's lines still waiting, shown too briefly to read",
       {L("one"), SAY, L("two"), L("three"), CLEAR, L("four")},
       {"one", "four"}},
      {"a line shown long enough to read is said though the window was cleared",
       {L("Nirra is going to the Paths."), SAY, L("Nirra is thirsty!"), WAIT(50), CLEAR, L("next")},
       {"Nirra is going to the Paths.", "Nirra is thirsty!", "next"}},
      {"a reader reads in order: what came after the last line read goes",
       {L("Nirra is going to the Paths."), L("Nirra is thirsty!"), WAIT(25), CLEAR, L("next")},
       {"Nirra is going to the Paths.", "next"}},
      {"the word typed is said, though the window is cleared at once",
       {L("What does Nirra want to pick up?"), QUESTION, L("> be"), CLEAR,
        L("No berries to pick up.")},
       {"What does Nirra want to pick up?", "be", "No berries to pick up."}},
      {"a question asked again after other text is said again, whatever waits",
       {L("What does Nirra want to pick up?"), QUESTION, L("> be"), CLEAR,
        L("What does Nirra want to pick up?"), QUESTION, L("> apple")},
       {"What does Nirra want to pick up?", "be", "What does Nirra want to pick up?", "apple"}},
      {"a question asked again with no clear between, after other lines, too",
       {L("Sure to quit?"), QUESTION, L("No"), L("Sure to quit?"), QUESTION},
       {"Sure to quit?", "No", "Sure to quit?"}},
      {"a question and the lines with it in the window survive a clear",
       {L("a line scrolled away"), L("a"), L("b"), L("c"), L("Are you ready?"), QUESTION, CLEAR,
        L("after")},
       {"a", "b", "c", "Are you ready?", "after"}},
      {"a question shown again after wrong keys while it waits is said once",
       {L(""), L("Which level: 1, 2, or 3?"), QUESTION, L(""), L("Which level: 1, 2, or 3?"),
        QUESTION, L(""), L("Which level: 1, 2, or 3?"), QUESTION},
       {"Which level: 1, 2, or 3?"}},
      {"a question of two lines shown again while its second line waits: once, whole",
       {L("Nirra needs your help."), L("Are you ready?"), QUESTION, SAY,
        L("Nirra needs your help."), L("Are you ready?"), QUESTION},
       {"Nirra needs your help.", "Are you ready?"}},
      {"a question shown again after it was said is said again",
       {L("Sure to quit?"), QUESTION, SAY, L("Sure to quit?"), QUESTION},
       {"Sure to quit?", "Sure to quit?"}},
      {"a page shown long enough to read is said whole when the next replaces it",
       {L("@2,3 A girl alone"), L("@2,16 Press any key to go on."), WAIT(60), L("@0,0 hints")},
       {"A girl alone", "Press any key to go on.", "hints"}},
      {"a new page lets go of the last page's lines, not of a clear",
       {L("@2,3 title one"), SAY, L("@2,4 title two"), L("@0,0 hints one"), CLEAR,
        L("@0,1 hints two"), L("window")},
       {"title one", "window"}},
      {"the window's text ends a page; a clear does not touch a page",
       {L("@0,0 page"), CLEAR, SAY, L("@0,2 more"), L("in the window")},
       {"page", "in the window"}},
      {"the repeat key says the window's last four lines instead of what waits",
       {L("1"), L("2"), SAY, L("3"), L("4"), L("5"), REPEAT},
       {"1", "2", "3", "4", "5"}},
      {"the repeat key after a clear says only what came since",
       {L("old"), SAY, CLEAR, L("new"), SAY, REPEAT},
       {"old", "new", "new"}},
      {"the repeat key on a page says the page",
       {L("@2,3 A girl alone"), L("@2,16 Press any key to go on."), SAY, SAY, REPEAT},
       {"A girl alone", "Press any key to go on.", "A girl alone", "Press any key to go on."}},
  };
  for (const Case& c : cases) EXPECT_EQ(spoken(c.steps), c.said) << c.what;
}

// Hours of wrong keys show lines without end, with no question between them: the
// question that follows, and that question shown again, are told as after a few.
TEST(SpeechQueue, AQuestionAfterALongRunOfLinesIsToldAsAfterAFew) {
  const std::string wrong = "Nirra does not know what you want her";
  std::vector<Step> steps;
  Lines said;
  for (int i = 0; i < 500; ++i) {
    steps.push_back(L(wrong));
    said.push_back(wrong);
  }
  // Shown again after a wrong key while its first showing waits: said once.
  for (int showing = 0; showing < 2; ++showing)
    steps.insert(steps.end(), {L(""), L("Which level: 1, 2, or 3?"), QUESTION});
  said.emplace_back("Which level: 1, 2, or 3?");
  EXPECT_EQ(spoken(steps), said);
}

TEST(SpeechQueue, KeepsTheTickEachLineAppearedAt) {
  SpeechQueue q;
  q.take({TextMoment::line, 7, "first"});
  q.take({TextMoment::line, 9, "second"});
  q.take({TextMoment::question_asked, 9, ""});
  q.take({TextMoment::window_cleared, 90, ""});
  ASSERT_EQ(q.next()->tick, 7u);
  EXPECT_EQ(q.next()->tick, 9u);
  EXPECT_TRUE(q.empty());
  q.repeat_screen(20);
  EXPECT_TRUE(q.empty()) << "the window was cleared: nothing to repeat";
}

// A count of one takes its noun's article in French, Spanish and German; any other
// number, and a one that counts nothing, stay numbers.
TEST(SpeechQueue, AOneBeforeANounIsSaidAsItsArticle) {
  struct Case {
    const char* language;
    const char* shown;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"fr", "Nirra a : 1 baie 1 poisson 2 pommes", "Nirra a : une baie 1 poisson 2 pommes"},
      {"fr", "La cabane a maintenant 1 b\373che.", "La cabane a maintenant une b\373che."},
      {"es", "Nirra lleva: 1 pez 1 manzana", "Nirra lleva: un pez una manzana"},
      {"es", "Cargando el nivel 1", "Cargando el nivel 1"},
      {"de", "Nirra hat jetzt 1 Punkt Feuerholz.", "Nirra hat jetzt einen Punkt Feuerholz."},
      {"de", "Nirra sieht 1 Hase 1 Blume", "Nirra sieht einen Hasen eine Blume"},
      // Not a count of one, nor a whole word: left as they are.
      {"de", "Nirra sieht 11 Hase 1 Hasen 21 Blume", "Nirra sieht 11 Hase 1 Hasen 21 Blume"},
      {"de", "Welche Stufe: 1, 2 oder 3?", "Welche Stufe: 1, 2 oder 3?"},
      {"en", "Nirra is holding: 1 berry", "Nirra is holding: 1 berry"},
  };
  for (const Case& c : cases) EXPECT_EQ(spoken_form(c.shown, c.language), c.said) << c.shown;
}

// The table follows the catalogues: each count of one it knows is one that a
// message shows, so that a translation changed under it is noticed.
TEST(SpeechQueue, EveryCountOfOneIsOneTheGameShows) {
  const auto with_one = [](std::string text) {
    for (std::size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at))
      text.replace(at, 2, "1");
    return text;
  };
  for (const Pronunciation& table : COUNTS_OF_ONE) {
    const Catalogue* catalogue = find_catalogue(table.language);
    ASSERT_NE(catalogue, nullptr) << table.language;
    for (const SaidAs& w : table.words) {
      const bool shown = std::any_of(catalogue->messages.begin(), catalogue->messages.end(),
                                     [&](const CatalogueMessage& m) {
                                       return with_one(m.one).find(w.shown) != std::string::npos;
                                     });
      EXPECT_TRUE(shown) << table.language << ": no message shows \"" << w.shown << "\"";
    }
  }
}

TEST(SpeechQueue, SaysWhatAReaderWouldSayWhileTheScreenKeepsItsText) {
  struct Case {
    const char* shown;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"*KESSAMOOR*", "KESSAMOOR"},
      {"Nirra is not programmed to know about", "Nirra is not programmed to know about"},
      {" *apple*", " apple"},
      {"0 pts of food stored for the winter,", "0 points of food stored for the winter,"},
      {"O.K. Nirra picked a berry.", "Okay, Nirra picked a berry."},
      {"'H' tells what Nirra is 'Holding.'", "H tells what Nirra is Holding."},
      {"Type 'R' for release.", "Type R for release."},
      {"Nirra put the log(s) on the woodpile.", "Nirra put the logs on the woodpile."},
      // An apostrophe in a word, a short form inside a word, and numbers stay.
      {"Nirra's fire", "Nirra's fire"},
      {"attempts", "attempts"},
      {"Which level: 1, 2, or 3?", "Which level: 1, 2, or 3?"},
  };
  for (const Case& c : cases) {
    SpeechQueue q;
    q.line(c.shown, 1);
    EXPECT_EQ(q.next()->text, c.said) << c.shown;
  }
  // A language with no table of its own: only the marks go.
  EXPECT_EQ(spoken_form("O.K. *pts*", "xx"), "O.K. pts");
}

// Each voice says the game's English name as a word of its own language, and only
// its own table applies: the English short forms are no French words.
TEST(SpeechQueue, EachLanguageSaysTheLinesItsOwnWay) {
  struct Case {
    const char* language;
    const char* shown;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"en", "*KESSAMOOR*", "KESSAMOOR"},
      {"fr", "*KESSAMOOR*", "Kessamour"},
      {"fr", "Fait par l'équipe de kessamoor.", "Fait par l'équipe de Kessamour."},
      {"fr", "D'accord, Nirra a posé la pomme.", "D'accord, Nirra a posé la pomme."},
      {"fr", "O.K. 3 pts", "O.K. 3 pts"},
      {"es", "Hecho por el equipo de kessamoor.", "Hecho por el equipo de Kesamur."},
      {"de", "'H' zeigt, was Nirra in der Hand hat.", "H zeigt, was Nirra in der Hand hat."},
      {"de", "*KESSAMOOR*", "Kessamuhr"},
  };
  for (const Case& c : cases) {
    SpeechQueue q(c.language);
    q.line(c.shown, 1);
    EXPECT_EQ(q.next()->text, c.said) << c.language << ": " << c.shown;
  }
}

}  // namespace
}  // namespace kessamoor
