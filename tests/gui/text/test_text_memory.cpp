// The text memory's commands and file, and the fast-text completion.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/text/gui_text.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace tavixgui {
namespace {

namespace ts = tavixunit::testing;
using velmora_test::ReadWholeFile;
using velmora_test::ScratchFolder;
using velmora_test::WriteWholeFile;

// Turns UTF-8 into code page 1253, where a Greek letter is one byte. Entries, typed texts and the
// saved file all hold these bytes.
std::string G(const std::string& utf8) { return tavixunit::Utf8ToCp1253(utf8); }

class TextMemoryTest : public ::testing::Test {
 protected:
  // The memory and the fast-text threshold outlive a test, so both go back to their start here.
  // The window and font must exist before the FREE and VIEW commands can draw.
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    tavixunit::SelectFont("arial", "greek", 15, 0, 0, 0);
    ResetGuiTextState();
  }
  // Replaces the whole memory: without the CLEAR, entries of an earlier case in the same test
  // would stay in front of the new ones.
  static void Fill(const std::vector<std::string>& entries) {
    TextMemory("CLEAR", "");
    for (const auto& e : entries) TextMemory("ADD", e);
  }
  static std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (int32_t i = 1; i <= TextMemoryCount(); ++i) entries.push_back(TextMemoryEntry(i));
    return entries;
  }
  // Reads every pixel of the 1000 by 760 window that SetUp creates, so two drawings can be
  // compared whole. The bounds here must follow that size.
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 760; ++y) {
      for (int32_t x = 0; x < 1000; ++x) pixels.push_back(tavixunit::PixelAt(x, y));
    }
    return pixels;
  }
};

// ---- Commands ------------------------------------------------------------------------------------

TEST_F(TextMemoryTest, AddKeepsTakingTextsIntoTheLastEntryWhenFull) {
  // Text 1025 finds all 1024 places taken and overwrites the last one, so "t1024" is gone while
  // "t1023" stays. Positions outside 1 to the count read as empty texts.
  for (int32_t i = 1; i <= 1025; ++i) TextMemory("add", "t" + std::to_string(i));
  EXPECT_EQ(TextMemoryCount(), 1024);
  EXPECT_EQ(TextMemoryEntry(1023), "t1023");
  EXPECT_EQ(TextMemoryEntry(1024), "t1025");
  EXPECT_EQ(TextMemoryEntry(0), "");
  EXPECT_EQ(TextMemoryEntry(1025), "");
}

// An empty text is a real entry and takes a place, while an unknown command leaves the memory as
// it was. "ADDX" shows that the whole command word has to match, not just its beginning.
TEST_F(TextMemoryTest, CommandsIgnoreLetterCaseAndUnknownOnesDoNothing) {
  TextMemory("Add", "one");
  TextMemory("ADD", "");
  TextMemory("aDd", std::string(3000, 'x'));  // cut to the longest entry
  TextMemory("REMOVE", "one");
  TextMemory("", "");
  TextMemory("ADDX", "two");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"one", "", std::string(kTextMemoryTextLength, 'x')}));
  TextMemory("clear", "");
  EXPECT_EQ(TextMemoryCount(), 0);
  EXPECT_EQ(TextMemoryEntry(1), "");
}

// Each case is drawn twice from the same cursor position, first by the command and then line by
// line with the platform's own calls; pixels and final cursor must agree. FREE counts down from
// 1024, so three entries leave 1021. An empty entry still takes up a line in VIEW.
TEST_F(TextMemoryTest, FreeAndViewWriteTheirLinesAtTheTextCursor) {
  struct Case {
    std::vector<std::string> entries;
    const char* command;
    std::vector<std::string> lines;  // what must appear, written the way the command writes it
    bool centred;
  };
  const Case cases[] = {
      {{}, "FREE", {"Free text memory is : 1024"}, false},
      {{"a", "b", "c"}, "free", {"Free text memory is : 1021"}, false},
      {{G("Καλημέρα"), "", "third"}, "VIEW", {G("Καλημέρα"), "", "third"}, true},
      {{}, "VIEW", {}, true},
  };
  for (const auto& c : cases) {
    tavixunit::ClearScreen();
    tavixunit::SetTextCursor(30, 40);
    // Filling after the cursor is placed also checks that CLEAR and ADD do not move it.
    Fill(c.entries);
    TextMemory(c.command, "ignored");
    // The picture and the cursor have to be taken now, because the reference drawing below clears
    // the same screen.
    const std::vector<uint32_t> shown = Screen();
    const int32_t end_y = tavixunit::TextCursorY();

    tavixunit::ClearScreen();
    tavixunit::SetTextCursor(30, 40);
    for (const auto& line : c.lines) c.centred ? tavixunit::WriteCentredLine(line) : tavixunit::WriteLine(line);
    EXPECT_EQ(end_y, tavixunit::TextCursorY()) << c.command << " " << c.entries.size();
    EXPECT_TRUE(shown == Screen()) << c.command << " " << c.entries.size();
  }
}

// ---- File ----------------------------------------------------------------------------------------

TEST_F(TextMemoryTest, SaveWritesTheCountAndOneLinePerEntry) {
  // The relative names and the count of entries in "." need an empty current folder, so the
  // scratch folder is set up before anything is written.
  ScratchFolder folder;
  Fill({"first", "", G("δεύτερο"), "with\r\nbreak", "tab\tkept"});
  WriteWholeFile("memory.txt", "old content");
  TextMemory("SAVE", "memory.txt");
  // The first line is the count, and each entry must stay on one line for loading to work. The
  // carriage return and the line feed inside "with\r\nbreak" therefore each become a blank, which
  // gives two, while the tab is kept.
  EXPECT_EQ(ReadWholeFile("memory.txt"), "5\r\nfirst\r\n\r\n" + G("δεύτερο") + "\r\nwith  break\r\ntab\tkept\r\n");
  // Written beside the file and moved over it: nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
  EXPECT_TRUE(ts::MessageBoxesShown().empty());

  TextMemory("CLEAR", "");
  TextMemory("SAVE", "empty.txt");
  EXPECT_EQ(ReadWholeFile("empty.txt"), "0\r\n");
}

TEST_F(TextMemoryTest, SaveThatCannotWriteWarnsAndKeepsTheOldFile) {
  ScratchFolder folder;
  std::filesystem::create_directory("taken.txt.new");  // the place beside the file is blocked
  WriteWholeFile("taken.txt", "1\r\nold\r\n");
  Fill({"new"});
  // Three ways to fail: a folder that does not exist, an empty name, and a blocked
  // "taken.txt.new". Each has to give one warning and leave both the old file and the memory as
  // they were.
  for (const char* name : {"missing/folder/memory.txt", "", "taken.txt"}) TextMemory("SAVE", name);
  ASSERT_EQ(ts::MessageBoxesShown().size(), 3u);
  for (const auto& box : ts::MessageBoxesShown()) {
    EXPECT_EQ(box.caption, " ");
    EXPECT_EQ(box.text, "Could not save Text_Memory");
    EXPECT_EQ(box.icon, "!");
  }
  EXPECT_EQ(ReadWholeFile("taken.txt"), "1\r\nold\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"new"}));
}

TEST_F(TextMemoryTest, SaveAndLoadGiveBackTheSameMemory) {
  ScratchFolder folder;
  // The five special texts and 1019 numbers fill the memory to exactly 1024. Outer blanks, an
  // empty first entry and control bytes must all survive the trip through the file.
  std::vector<std::string> entries = {"", G("Άλφα βήτα"), std::string("\x01\xff\x7f", 3), "  blanks  ", "last"};
  for (int32_t i = 0; i < 1019; ++i) entries.push_back(std::to_string(i * 7919));
  Fill(entries);
  TextMemory("SAVE", "round.txt");
  TextMemory("CLEAR", "");
  TextMemory("LOAD", "round.txt");
  EXPECT_EQ(Entries(), entries);
  EXPECT_TRUE(ts::MessageBoxesShown().empty());
}

// Loading needs a number at the start of the first line; blanks or a sign may precede it and the
// rest of that line is skipped. The count is only an upper limit, so 5 with two lines gives two
// entries, and -5 gives an emptied memory without a warning. Only the carriage return right before
// a line feed is dropped, so "\0\xff\r\r\n" keeps its first one. A refused file leaves the old
// entries in place.
TEST_F(TextMemoryTest, LoadTakesWhatTheFileHoldsOrNothing) {
  const std::string big_count = "99999999999999999999\r\n";
  std::string many;
  for (int32_t i = 1; i <= 1030; ++i) many += "e" + std::to_string(i) + "\n";
  struct Case {
    const char* what;
    std::string content;  // the file; "<none>" for no file, "<folder>" for a folder of that name
    bool read;            // false: a warning, and the memory keeps "kept"
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"plain", "2\r\na\r\nb\r\n", true, {"a", "b"}},
      {"rest of line 1 skipped", " 2 entries follow\r\na\r\nb", true, {"a", "b"}},
      {"line feeds only", "+3\nx\ny\nz\n", true, {"x", "y", "z"}},
      {"more lines than counted", "1\r\na\r\nb\r\n", true, {"a"}},
      {"fewer lines than counted", "5\r\na\r\nb\r\n", true, {"a", "b"}},
      {"count only", "4", true, {}},
      {"negative count", "-5\r\na\r\n", true, {}},
      {"zero", "0\r\na\r\n", true, {}},
      {"empty lines are entries", "2\r\n\r\n\r\n", true, {"", ""}},
      {"huge line cut", "1\r\n" + std::string(100000, 'q') + "\r\n", true, {std::string(kTextMemoryTextLength, 'q')}},
      {"bytes of every kind", std::string("2\r\n\0\xff\r\r\nq", 9), true, {std::string("\0\xff\r", 3), "q"}},
      {"missing", "<none>", false, {}},
      {"a folder", "<folder>", false, {}},
      {"empty file", "", false, {}},
      {"no count", "abc\r\nx\r\n", false, {}},
      {"sign only", "-\r\nx\r\n", false, {}},
      {"binary", std::string("\0\0\0\x01", 4), false, {}},
      {"too large", std::string(kTextMemoryFileBytes + 1, '7'), false, {}},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    // Forgets the warnings of the case before, since the check below expects none or one for this
    // case alone.
    ts::ResetHeadless();
    if (c.content == "<folder>") {
      std::filesystem::create_directory("memory.txt");
    } else if (c.content != "<none>") {
      WriteWholeFile("memory.txt", c.content);
    }
    Fill({"kept"});
    TextMemory("LOAD", "memory.txt");
    EXPECT_EQ(Entries(), c.read ? c.entries : std::vector<std::string>{"kept"}) << c.what;
    ASSERT_EQ(ts::MessageBoxesShown().size(), c.read ? 0u : 1u) << c.what;
    if (!c.read) {
      EXPECT_EQ(ts::MessageBoxesShown()[0].text, "Could not load Text_Memory") << c.what;
    }
  }
  {
    // A count too big for any integer type is not an error: loading stops when the memory is full.
    // Lines beyond that are left out, so the last entry is "e1024", unlike ADD, which would go on
    // overwriting it.
    ScratchFolder folder;
    WriteWholeFile("memory.txt", big_count + many);
    TextMemory("LOAD", "memory.txt");
    EXPECT_EQ(TextMemoryCount(), 1024);
    EXPECT_EQ(TextMemoryEntry(1024), "e1024");
  }
}

// ---- Fast text -------------------------------------------------------------------------------------

TEST_F(TextMemoryTest, FastTextCompletesTheEndOfTheTypedText) {
  // The end of the typed text is matched against the start of an entry, and the rest of the entry
  // comes back in its own letter case. The threshold is compared with the length of the whole
  // typed text, not of the match: "say he" has six characters and passes 3 although only "he"
  // matches. For "hello wor", "o world" matches from the fifth character and "world peace" from
  // the seventh, so the first of them wins.
  struct Case {
    std::vector<std::string> entries;
    int32_t threshold;
    std::string typed;
    std::string suggestion;
  };
  const std::vector<Case> cases = {
      {{"Hello world"}, 3, "say he", "llo world"},
      {{"Hello world"}, 3, "he", ""},  // shorter than the threshold
      {{"Hello world"}, 2, "he", "llo world"},
      {{"Hello world"}, 1, "h", ""},  // two characters must match
      {{"Hello world"}, 3, "SAY HELLO W", "orld"},
      {{"Hello world"}, 3, "say hello world", ""},  // the whole entry typed: nothing is left
      {{"Hello world"}, 3, "say hello worlds", ""},
      {{"Hello world"}, 3, "hhel", ""},  // a match restarts only after the character that broke it
      {{"Hello world"}, 3, "xyz", ""},
      {{G("Καλημέρα")}, 3, G("λέω καλημε"), G("ρα")},  // capitals' accents do not matter
      {{G("άλφα")}, 3, G("το αλ"), ""},                // a small letter's accent does
      {{G("ΆΛΦΑ")}, 3, G("το άλ"), G("ΦΑ")},
      {{"a", "", "ab"}, 2, "xa", ""},
      {{"world peace", "o world"}, 3, "hello wor", "ld"},     // the earliest start in the typed text wins
      {{"world cup", "world peace"}, 3, "my wor", "ld cup"},  // the first entry among equal starts
      {{"help", "hello"}, 3, "hel", "p"},                     // the whole typed text matched: search ends
      {{}, 3, "anything", ""},
      {{"Hello world"}, 0, "", ""},  // an empty typed text never matches
      {{"Hello world"}, -5, "", ""},
  };
  for (const auto& c : cases) {
    Fill(c.entries);
    SetFastTextThreshold(c.threshold);
    EXPECT_EQ(FastTextSuggest(c.typed), c.suggestion) << tavixunit::Cp1253ToUtf8(c.typed);
  }
}

// Among equal starts the earlier entry wins, so "bcdX" would give "X" if both it and "bcdY" were
// still held. The answer "Y" shows that the later one replaced it.
TEST_F(TextMemoryTest, FastTextKeepsTenCandidatesAndTheNewestTakesTheTenth) {
  // Ten entries matching from the typed text's third character, then more from its second.
  std::vector<std::string> entries;
  for (int32_t i = 0; i < 10; ++i) entries.push_back("cd" + std::to_string(i));
  entries.push_back("bcdX");
  entries.push_back("bcdY");
  Fill(entries);
  EXPECT_EQ(FastTextSuggest("abcd"), "Y");  // the eleventh went into the tenth place, then the twelfth
}

TEST_F(TextMemoryTest, FastTextNeverReportsOrWritesAFile) {
  ScratchFolder folder;
  Fill({"Hello world"});
  // An empty text is not shorter than any of these thresholds, so the length check alone does not
  // stop it; the result must still be empty, without a warning or a file.
  for (int32_t threshold : {0, -1, INT32_MIN}) {
    SetFastTextThreshold(threshold);
    EXPECT_EQ(FastTextSuggest(""), "");
  }
  EXPECT_TRUE(ts::MessageBoxesShown().empty());
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

// Tests that leave the threshold alone, such as the one on ten candidates, rely on this default of
// 3 coming back with the reset.
TEST_F(TextMemoryTest, ThresholdHasItsDefaultAndResets) {
  EXPECT_EQ(FastTextThreshold(), 3);
  SetFastTextThreshold(8);
  Fill({"x"});
  ResetGuiTextState();
  EXPECT_EQ(FastTextThreshold(), 3);
  EXPECT_EQ(TextMemoryCount(), 0);
}

}  // namespace
}  // namespace tavixgui
