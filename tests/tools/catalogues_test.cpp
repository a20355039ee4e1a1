// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues as translators keep them: complete and without a fuzzy message
// against the messages the build extracts, as gettext's own tools check them; and
// the compiler that turns them into the game's tables.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = KESSAMOOR_SOURCE_DIR;
const fs::path BUILD = fs::path(KESSAMOOR_DATA_DIR).parent_path();
const fs::path COMPILER = BUILD / "tools" / "kessamoor-poc";

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A shell command's status, with what it said on both streams.
int shell(const std::string& command, const fs::path& said) {
  return testing::run_to_end({"sh", "-c", command + " 2>&1"}, testing::environment_with({}), said);
}

TEST(Catalogues, AreCompleteWithNoFuzzyMessage) {
  if (!testing::on_path("msgfmt") || !fs::exists(BUILD / "po" / "kessamoor.pot"))
    GTEST_SKIP() << "gettext's tools are not installed";
  testing::TempDir dir;
  for (const char* language : {"fr", "es", "de"}) {
    const fs::path po = SOURCE / "po" / (std::string(language) + ".po");
    const fs::path said = dir.path() / "said";
    EXPECT_EQ(shell("msgfmt -c --statistics -o /dev/null " + po.string(), said), 0)
        << read_all(said);
    const std::string statistics = read_all(said);
    EXPECT_NE(statistics.find("translated message"), std::string::npos) << statistics;
    EXPECT_EQ(statistics.find("untranslated"), std::string::npos) << statistics;
    EXPECT_EQ(statistics.find("fuzzy"), std::string::npos) << statistics;
    // Every message the game's code holds now, in the catalogue.
    EXPECT_EQ(
        shell("msgcmp " + po.string() + " " + (BUILD / "po" / "kessamoor.pot").string(), said), 0)
        << language << ": " << read_all(said);
  }
}

class CatalogueCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    // A cross build makes the compiler for the build machine, where it runs, not
    // for the system the tests run on.
    if (!fs::exists(COMPILER.string() + KESSAMOOR_EXE_SUFFIX))
      GTEST_SKIP() << "the catalogue compiler is the build machine's program, not this system's";
  }
  int compile(const std::string& po_text) {
    std::ofstream(dir.path() / "xx.po", std::ios::binary) << po_text;
    // Run as itself, not through a shell: on Windows too. What it says is on stderr.
    return testing::run_to_end({COMPILER.string(), "--out", (dir.path() / "out.cpp").string(),
                                (dir.path() / "xx.po").string()},
                               testing::environment_with({}), dir.path() / "out.txt",
                               std::chrono::seconds(20), dir.path() / "said");
  }
  testing::TempDir dir;
};

constexpr const char* HEADER =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n";

// Fuzzy and untranslated messages stay English; the letters are the game's bytes.
TEST_F(CatalogueCompiler, LeavesOutFuzzyAndUntranslatedMessagesAndWritesTheCodePage) {
  ASSERT_EQ(compile(std::string(HEADER) +
                    "msgid \"Nirra is thirsty!\"\nmsgstr \"Nirra a soif, d\xC3\xA9j\xC3\xA0 !\"\n\n"
                    "#, fuzzy\nmsgid \"Nirra is hungry.\"\nmsgstr \"Nirra a faim.\"\n\n"
                    "msgid \"CHOP\"\nmsgstr \"\"\n\n"
                    "msgctxt \"typed word\"\nmsgid \"log\"\nmsgstr \"\"\n\"b\xC3\xBB\"\n\"che\"\n\n"
                    "msgid \" %d log\"\nmsgid_plural \" %d logs\"\nmsgstr[0] \" %d b\"\n"
                    "msgstr[1] \" %d bs\"\n"),
            0)
      << read_all(dir.path() / "said");
  const std::string out = read_all(dir.path() / "out.cpp");
  EXPECT_NE(out.find(R"("\004Nirra is thirsty!", "Nirra a soif, d\351j\340 !")"), std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("typed word\004log", "b\373che")"), std::string::npos) << out;
  EXPECT_NE(out.find(R"(" %d b", " %d bs")"), std::string::npos) << out;
  EXPECT_NE(out.find("PluralRule::ZERO_AND_ONE"), std::string::npos);
  EXPECT_EQ(out.find("faim"), std::string::npos) << "a fuzzy message is not the game's";
  EXPECT_EQ(out.find("CHOP"), std::string::npos);
}

TEST_F(CatalogueCompiler, RefusesWhatTheGameCannotShow) {
  struct Case {
    std::string po;
    std::string said;
  };
  const Case cases[] = {
      {std::string(HEADER) + "msgid \"CHOP\"\nmsgstr \"\xE2\x82\xAC\"\n", "has no U+20AC"},
      {std::string(HEADER) + "msgid \"CHOP\"\nmsgstr \"\xC3\"\n", "not UTF-8"},
      {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=(n%10==1);\\n\"\n",
       "unknown plural rule"},
      {std::string(HEADER) + "msgid \"CHOP\"\nmsgstr \"a\\q\"\n", "unknown escape"},
      {std::string(HEADER) + "msgid \"CHOP\"\nmsgstr\n", "quoted string"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compile(c.po), 1) << c.said;
    const std::string said = read_all(dir.path() / "said");
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("xx.po"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace kessamoor
