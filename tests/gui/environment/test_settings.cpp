/*
 * Checks the GUI's numbered settings, skin colour slots and text box chaining against their
 * built-in defaults, and what the setters do with numbers and values out of range. The settings
 * are state shared by the whole process, so SetUp puts it back before a test and no write carries
 * over into the next one.
 */
#include <gtest/gtest.h>

#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "platform/draw.h"

namespace tavixgui {
namespace {

using tavixunit::MakeColour;

class Settings : public ::testing::Test {
 protected:
  void SetUp() override { ResetGuiEnvironmentState(); }
};

TEST_F(Settings, DefaultsAndOutOfRangeNumbers) {
  const struct {
    int32_t number;
    int32_t value;
  } cases[] = {{0, 0}, {1, 2}, {2, 11}, {3, 220}, {4, 10}, {5, 3}, {6, 0}, {7, 0}, {8, 1}, {9, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GuiSetting(c.number), c.value) << c.number;
  EXPECT_TRUE(TransparentRegions());
  EXPECT_EQ(ScreensaverTime(), 300000u);
  EXPECT_FALSE(ScreensaverDisabled());
  EXPECT_TRUE(AdvancedTextEditor());
  EXPECT_FALSE(TextBoxChaining());
  EXPECT_EQ(DragPause(), 10);
  EXPECT_EQ(ResourcesPath(), "");
  ASSERT_FALSE(StartFolder().empty());
  EXPECT_EQ(StartFolder().back(), '/');
}

TEST_F(Settings, SettingEightIsTheTransparentRegionsSwitch) {
  const struct {
    int32_t value;
    bool on;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {1, true}};
  // The cases share one state, so the order counts: 2 and -1 are tried as well as 0, and 2 follows
  // a 1 and has to switch the regions off. Whatever was written, the setting reads back as 0 or 1.
  for (const auto& c : cases) {
    SetGuiSetting(8, c.value);
    EXPECT_EQ(TransparentRegions(), c.on) << c.value;
    EXPECT_EQ(GuiSetting(8), c.on ? 1 : 0) << c.value;
  }
}

TEST_F(Settings, WritesOutsideTheTableAreIgnored) {
  // Element 0 stays unused, so that the array is indexed by the setting's own number.
  int32_t before[kGuiSettings + 1] = {};
  for (int32_t number = 1; number <= kGuiSettings; ++number) before[number] = GuiSetting(number);
  SetGuiSetting(0, 77);
  SetGuiSetting(9, 77);
  SetGuiSetting(-1, 77);
  for (int32_t number = 1; number <= kGuiSettings; ++number) EXPECT_EQ(GuiSetting(number), before[number]) << number;
  SetGuiSetting(kSettingStepPause, 25);
  EXPECT_EQ(GuiSetting(kSettingStepPause), 25);
  ResetGuiEnvironmentState();
  EXPECT_EQ(GuiSetting(kSettingStepPause), 10);
}

TEST_F(Settings, SkinColourDefaults) {
  const struct {
    int32_t slot;
    uint32_t colour;
  } cases[] = {{1, MakeColour(208, 219, 241)},
               {3, MakeColour(116, 127, 155)},
               {4, MakeColour(255, 255, 255)},
               {6, MakeColour(44, 0, 255)},
               {13, MakeColour(255, 230, 23)},
               {16, 0},
               {17, 0},
               {18, 0},
               {19, MakeColour(255, 255, 0)},
               {0, 0},
               {20, 0}};
  // Slots 0 and 20 read as 0, as 16 to 18 do by default, so a 0 alone does not tell them apart.
  for (const auto& c : cases) EXPECT_EQ(SkinColour(c.slot), c.colour) << c.slot;
  EXPECT_EQ(TextboxSize(), 2);
}

TEST_F(Settings, TextBoxChainingOnlyForOne) {
  // Chaining is off at this point, so this shows that 2 does not turn it on.
  SetTextBoxChaining(2);
  EXPECT_FALSE(TextBoxChaining());
  SetTextBoxChaining(1);
  EXPECT_TRUE(TextBoxChaining());
}

}  // namespace
}  // namespace tavixgui
