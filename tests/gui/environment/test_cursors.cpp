/*
 * Checks how cursor names become cursor files and when the shape on the screen changes. CursorFile
 * turns a name into a path below the resources folder, and SetGuiCursor compares that path with
 * the cursor it remembers before it touches the platform. The tests exploit this shared memory by
 * setting a shape directly on the platform and seeing whether the next call overwrites it. The
 * headless platform reports the shape shown: a system name, or text starting with "IMAGE" for one
 * loaded from a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "environment_fixture.h"
#include "game_folder.h"
#include "gui/environment/cursors.h"
#include "gui/environment/startup.h"
#include "platform/cursor.h"
#include "platform/window.h"

namespace tavixgui {
namespace {

using velmora_test::WriteWholeFile;
namespace headless = tavixunit::testing;

class Cursors : public velmora_test::EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
    // The link is relative, so it lands in the current folder, and it has to exist before
    // FindResourcesFolder looks for the resources.
    std::filesystem::create_directory_symlink(velmora_test::GeneratedGameFolder::Resources(), "Resources");
    FindResourcesFolder();
  }
};

TEST_F(Cursors, NamesToFiles) {
  const std::string pointers = ResourcesPath() + "Pointers/";
  // Known names match in any letter case, and several may share a file, as ARROW and normal do.
  // Anything else comes back unchanged, be it a system name, a path or the empty string. Names are
  // not trimmed, so "SELECT " with its space is unknown.
  const struct {
    std::string name;
    std::string file;
  } cases[] = {
      {"ARROW", pointers + "Arrow.cur"},
      {"normal", pointers + "Arrow.cur"},
      {"select", pointers + "Select.cur"},
      {"SELECT", pointers + "Select.cur"},
      {"Magnify", pointers + "Magnifier.cur"},
      {"ring", pointers + "Ring.cur"},
      {"HAND", "HAND"},
      {"", ""},
      {"/tmp/own.cur", "/tmp/own.cur"},
      {"SELECT ", "SELECT "},
  };
  for (const auto& c : cases) EXPECT_EQ(CursorFile(c.name), c.file) << c.name;
}

TEST_F(Cursors, EveryFileOfTheTableLoads) {
  const char* names[] = {"ARROW",  "WAIT", "FORWARD", "RIGHT", "LEFT", "DOWN", "UP",
                         "SELECT", "TYPE", "MAGNIFY", "USE",   "PICK", "RING"};
  std::set<std::string> files;
  for (const char* name : names) {
    files.insert(CursorFile(name));
    EXPECT_TRUE(tavixunit::CursorShapeLoads(CursorFile(name))) << name;
  }
  // Thirteen names must give thirteen different files; two names sharing one would make the set
  // smaller.
  EXPECT_EQ(files.size(), 13u);
}

TEST_F(Cursors, SetOnlyWhenItChanges) {
  SetGuiCursor(CursorFile("SELECT"));
  const std::string shown = headless::CursorShown();
  EXPECT_EQ(shown.rfind("IMAGE", 0), 0u) << shown;
  tavixunit::SetCursorShape("WAIT");  // someone else changes the shape behind our back
  // This is the file already remembered, so the call does nothing and the foreign WAIT stays. Only
  // a different file reaches the screen again.
  SetGuiCursor(CursorFile("select"));
  EXPECT_EQ(headless::CursorShown(), "WAIT");
  SetGuiCursor(CursorFile("ARROW"));
  EXPECT_EQ(headless::CursorShown().rfind("IMAGE", 0), 0u);
  EXPECT_EQ(CurrentCursor(), CursorFile("ARROW"));
}

TEST_F(Cursors, RememberDoesNotChangeTheScreen) {
  tavixunit::SetCursorShape("WAIT");
  EXPECT_EQ(RememberCursor("type"), CursorFile("TYPE"));
  EXPECT_EQ(CurrentCursor(), CursorFile("TYPE"));
  EXPECT_EQ(headless::CursorShown(), "WAIT");
  // RememberCursor has already recorded this file, so setting it counts as no change and WAIT
  // remains on the screen.
  SetGuiCursor(CursorFile("TYPE"));
  EXPECT_EQ(headless::CursorShown(), "WAIT");
}

TEST_F(Cursors, SystemNamesPassThrough) {
  SetGuiCursor("WAIT");
  EXPECT_EQ(headless::CursorShown(), "WAIT");
}

TEST_F(Cursors, BrokenFileShowsTheArrowAndSaysSoOnce) {
  const struct {
    const char* what;
    // The length 6 is given because the text begins with a zero byte; without it the string would
    // come out empty and repeat the case before.
    std::string content;
  } cases[] = {{"text", "not a cursor"}, {"empty", ""}, {"truncated header", std::string("\0\0\2\0\1\0", 6)}};
  for (const auto& c : cases) {
    const std::string file = Scratch().string() + "/" + c.what + ".cur";
    WriteWholeFile(file, c.content);
    testing::internal::CaptureStderr();
    SetGuiCursor(file);
    EXPECT_EQ(headless::CursorShown(), "ARROW") << c.what;
    // Another cursor comes in between, since setting the broken file twice in a row would be
    // skipped as no change. The second attempt must show the arrow again but add no second line to
    // the error output.
    SetGuiCursor(CursorFile("SELECT"));
    SetGuiCursor(file);
    EXPECT_EQ(headless::CursorShown(), "ARROW") << c.what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(file), std::string::npos) << said;
  }
  testing::internal::CaptureStderr();
  SetGuiCursor(Scratch().string() + "/missing.cur");
  EXPECT_EQ(headless::CursorShown(), "ARROW");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.cur"), std::string::npos);
}

}  // namespace
}  // namespace tavixgui
