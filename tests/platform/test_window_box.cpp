// The message box drawn in the main window: answered by keys and the pointer from the window's own
// input, placed off the part of the window it should not hide, readable on any ground, and gone
// without a trace when answered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;
namespace ti = tavixunit::internal;

namespace {

constexpr int32_t kW = 1000;
constexpr int32_t kH = 760;
constexpr tu::Rect kBoard{56, 54, 944, 705};  // the game's board in its window

class WindowBox : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    ts::RunMessageBoxesInWindow(true);
  }
  void TearDown() override { ts::SetIdleHandler(nullptr); }
  void Open(uint32_t colour = tu::MakeColour(40, 90, 40)) {
    ASSERT_TRUE(tu::CreateMainWindow("t", kW, kH, 0));
    tu::FillScreen(colour);
    // Lines across the window, so pixels put back in the wrong place would show.
    for (int32_t x = 0; x < kW; x += 37) tu::DrawLine(x, 0, kW - x, kH, tu::MakeColour(200, x % 256, 90));
  }
  static std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> all;
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) all.push_back(ts::SurfacePixel(x, y));
    }
    return all;
  }
  // The plan of the box ShowMessageBox shows for these words.
  static ti::WindowBoxPlan Plan(const char* buttons, const char* icon = "?", tu::Rect avoid = {}) {
    return ti::PlanWindowBox({"c", "Go on?", tu::MessageBoxStyle(buttons, icon, ""), 0, avoid}, kW, kH);
  }
};

// Relative luminance and contrast of surface pixels (0x00RRGGBB).
double Luminance(uint32_t pixel) {
  double sum = 0;
  const double weights[] = {0.0722, 0.7152, 0.2126};  // blue, green, red
  for (int32_t k = 0; k < 3; ++k) {
    const double c = ((pixel >> (8 * k)) & 0xFF) / 255.0;
    sum += weights[k] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(WindowBox, KeysMoveTheFocusAndAnswer) {
  struct Case {
    const char* buttons;
    std::vector<int32_t> keys;  // pressed and released in turn; kVkShift stays down for the next key
    const char* escape;
    const char* answer;
  };
  const Case cases[] = {
      {"OK", {tu::kVkEnter}, "", "ok"},
      {"OK", {tu::kVkEscape}, "", "ok"},
      {"OK", {tu::kVkSpace}, "", "ok"},
      {"YES/NO", {tu::kVkEnter}, "", "yes"},
      {"YES/NO", {tu::kVkEscape}, "", "no"},
      {"YES/NO", {tu::kVkEscape}, "yes", "yes"},  // the harmless answer named by the caller
      {"YES/NO", {tu::kVkTab, tu::kVkEnter}, "", "no"},
      {"YES/NO", {tu::kVkTab, tu::kVkTab, tu::kVkSpace}, "", "yes"},
      {"YES/NO/CANCEL", {tu::kVkShift, tu::kVkTab, tu::kVkEnter}, "", "cancel"},
      {"YES/NO/CANCEL", {tu::kVkRight, tu::kVkDown, tu::kVkSpace}, "", "cancel"},
      {"YES/NO/CANCEL", {tu::kVkLeft, tu::kVkUp, tu::kVkEnter}, "", "no"},
      {"OK/CANCEL", {tu::kVkEscape}, "", "cancel"},
      {"ABORT/RETRY/IGNORE", {tu::kVkEscape, tu::kVkDown, tu::kVkEnter}, "", "retry"},  // Escape does nothing
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + " on " + c.buttons);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      const bool shift = c.keys[i] == tu::kVkShift;
      ts::PushKeyDown(c.keys[i]);
      if (!shift) ts::PushKeyUp(c.keys[i]);
      if (i > 0 && c.keys[i - 1] == tu::kVkShift) ts::PushKeyUp(tu::kVkShift);
    }
    EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", c.buttons, "?", "", c.escape), c.answer);
    while (ts::QueuedEvents() > 0) tu::PumpMessages(1);
  }
}

// The key that opened a box (Space on a button, say) comes up while the box holds the events: the
// program must not go on seeing it held, or the button would act again and again.
TEST_F(WindowBox, KeysAndButtonsLetGoOnTheBoxAreNotHeldAfterIt) {
  Open();
  for (const int32_t vk : {tu::kVkSpace, tu::kVkLeftButton}) {
    SCOPED_TRACE(vk);
    if (vk == tu::kVkSpace) {
      ts::PushKeyDown(vk);
    } else {
      ts::PushButton(1, true);
    }
    tu::PumpMessages(1);
    ASSERT_TRUE(tu::KeyDown(vk));
    if (vk == tu::kVkSpace) {
      ts::PushKeyUp(vk);
    } else {
      ts::PushButton(1, false);
    }
    ts::PushKey(tu::kVkEscape);
    EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "OK", "i", ""), "ok");
    EXPECT_FALSE(tu::KeyDown(vk));
  }
}

TEST_F(WindowBox, AClickAnswersOnlyWhenPressAndReleaseMeetOnOneButton) {
  Open();
  const ti::WindowBoxPlan plan = Plan("YES/NO/CANCEL");
  const auto centre = [&plan](int32_t i) {
    const tu::Rect& r = plan.buttons[static_cast<size_t>(i)];
    return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  // Pressed on No and released on Cancel: nothing; then a whole click on Cancel.
  const auto [no_x, no_y] = centre(1);
  const auto [cancel_x, cancel_y] = centre(2);
  ts::PushMotion(no_x, no_y);
  ts::PushButton(1, true);
  ts::PushMotion(cancel_x, cancel_y);
  ts::PushButton(1, false);
  ts::PushClick(cancel_x, cancel_y);
  EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "YES/NO/CANCEL", "?", ""), "cancel");
  // A press on No moves the focus there: Return then answers No.
  ts::PushClick(no_x, plan.panel.top + 2);  // on the caption: nothing
  ts::PushMotion(no_x, no_y);
  ts::PushButton(1, true);
  ts::PushMotion(no_x, plan.panel.top + 2);
  ts::PushButton(1, false);
  ts::PushKey(tu::kVkEnter);
  EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "YES/NO/CANCEL", "?", ""), "no");
}

TEST_F(WindowBox, IsDrawnReadableOnAnyGroundAndLeavesNoTrace) {
  for (const uint32_t ground : {tu::MakeColour(0, 0, 0), tu::MakeColour(255, 255, 255), tu::MakeColour(46, 50, 60)}) {
    SCOPED_TRACE(ground);
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    ts::RunMessageBoxesInWindow(true);
    Open(ground);
    tu::SelectFont("arial", "greek", 45, 0, 0, 0);
    const std::vector<uint32_t> before = Pixels();
    const ti::WindowBoxPlan plan = ti::PlanWindowBox(
        {"Velmora..", "Written by someone\nEnjoy :)", tu::MessageBoxStyle("YES/NO", "I", ""), 0, {}}, kW, kH);
    std::vector<uint32_t> during;
    ts::SetIdleHandler([&] {
      during = Pixels();
      ts::PushKey(tu::kVkEnter);
    });
    EXPECT_EQ(tu::ShowMessageBox("Velmora..", "Written by someone\nEnjoy :)", "YES/NO", "I", ""), "yes");
    ASSERT_FALSE(during.empty());
    // Every colour in each part with text stands out from that part's ground by 4.5 : 1 or more.
    const auto at = [&during](int32_t x, int32_t y) { return during[static_cast<size_t>(y * kW + x)]; };
    for (const tu::Rect& part : {plan.caption, plan.text, plan.buttons[0], plan.buttons[1]}) {
      std::map<uint32_t, int32_t> counts;
      for (int32_t y = part.top + 3; y < part.bottom - 3; ++y) {
        for (int32_t x = part.left + 3; x < part.right - 3; ++x) ++counts[at(x, y)];
      }
      const uint32_t part_ground =
          std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
      std::set<uint32_t> inks;
      for (const auto& [colour, count] : counts) {
        if (colour != part_ground) inks.insert(colour);
      }
      EXPECT_FALSE(inks.empty()) << "no text drawn at " << part.left << "," << part.top;
      for (const uint32_t ink : inks) EXPECT_GE(Contrast(ink, part_ground), 4.5) << std::hex << ink;
    }
    // The box is framed apart from the window's ground, and nothing of it outlives the answer.
    EXPECT_NE(at(plan.panel.left, plan.panel.top), ground);
    EXPECT_EQ(Pixels(), before);
    // The program's own font is the one it chose.
    EXPECT_EQ(tu::TextHeight("Ag"), 45);
  }
}

TEST_F(WindowBox, ShowsAtTheWindowsScale) {
  ts::SetScreenSize(3840, 2160);
  tu::RequestWindowScale(0);
  Open();
  ASSERT_EQ(tu::WindowScale(), 2);
  const ti::WindowBoxPlan plan = Plan("YES/NO");
  const tu::Rect& yes = plan.buttons[0];
  uint32_t screen = 0;
  uint32_t canvas = 0;
  ts::SetIdleHandler([&] {
    canvas = ts::SurfacePixel(plan.caption.left + 3, plan.caption.top + 3);
    screen = ts::ScreenPixel(2 * plan.caption.left + 7, 2 * plan.caption.top + 7);
    ts::PushScreenClick(yes.left + yes.right, yes.top + yes.bottom);  // the middle of Yes, on the screen
  });
  EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "YES/NO", "?", ""), "yes");
  EXPECT_EQ(screen, canvas);
  EXPECT_NE(canvas, ts::SurfacePixel(plan.caption.left + 3, plan.caption.top + 3));  // gone again
}

TEST_F(WindowBox, KeepsOffTheRectangleItIsToldToAvoid) {
  const ti::WindowBoxPlan centred = Plan("YES/NO");
  EXPECT_EQ(centred.panel.left, (kW - (centred.panel.right - centred.panel.left)) / 2);
  EXPECT_EQ(centred.panel.top, (kH - (centred.panel.bottom - centred.panel.top)) / 2);
  struct Case {
    tu::Rect avoid;
    tu::Rect must_stay_within;  // where the whole box must go
  };
  const Case cases[] = {
      {{0, 0, kW / 2, kH}, {kW / 2, 0, kW, kH}},      // left half taken: the box goes right
      {{0, 0, kW, kH / 2}, {0, kH / 2, kW, kH}},      // top half taken: below
      {{0, kH - 300, kW, kH}, {0, 0, kW, kH - 300}},  // bottom taken: above
      {{0, 0, kW, kH}, centred.panel},                // nowhere free: centred
      {{-50, -50, -10, -10}, centred.panel},          // outside the window: centred
  };
  for (const Case& c : cases) {
    const tu::Rect p = Plan("YES/NO", "?", c.avoid).panel;
    SCOPED_TRACE(::testing::Message() << p.left << "," << p.top << "-" << p.right << "," << p.bottom);
    EXPECT_GE(p.left, c.must_stay_within.left);
    EXPECT_GE(p.top, c.must_stay_within.top);
    EXPECT_LE(p.right, c.must_stay_within.right);
    EXPECT_LE(p.bottom, c.must_stay_within.bottom);
  }
  // The game's board fills the window but for its rims: the box hides one strip of it at most,
  // far less than in the middle.
  const tu::Rect p = Plan("YES/NO", "?", kBoard).panel;
  const auto hidden = [](const tu::Rect& r) {
    return std::max(0, std::min(r.right, kBoard.right) - std::max(r.left, kBoard.left)) *
           std::max(0, std::min(r.bottom, kBoard.bottom) - std::max(r.top, kBoard.top));
  };
  EXPECT_LT(hidden(p) * 2, hidden(centred.panel));
  EXPECT_TRUE(p.top >= kBoard.bottom - 93 || p.bottom <= kBoard.top + 93) << p.top;  // within one row of tiles
}

TEST_F(WindowBox, HugeOrOddTextStaysInsideTheWindow) {
  Open();
  const std::string texts[] = {std::string(5000, 'W'), std::string(300, '\n'), std::string("\r\n\xFF\x81 \t\0x", 8),
                               ""};
  for (const std::string& text : texts) {
    const ti::WindowBoxPlan plan =
        ti::PlanWindowBox({"", text, tu::MessageBoxStyle("YES/NO/CANCEL", "X", ""), 0, {}}, kW, kH);
    EXPECT_GE(plan.panel.left, 0);
    EXPECT_GE(plan.panel.top, 0);
    EXPECT_LE(plan.panel.right, kW);
    EXPECT_LE(plan.panel.bottom, kH);
    ts::PushKey(tu::kVkEnter);
    EXPECT_EQ(tu::ShowMessageBox("", text, "YES/NO/CANCEL", "X", ""), "yes");
  }
  // A window smaller than any box: still inside it, and still answered.
  const ti::WindowBoxPlan tiny = ti::PlanWindowBox({"c", "Go on?", 0, 0, {}}, 60, 40);
  EXPECT_LE(tiny.panel.right, 60);
  EXPECT_LE(tiny.panel.bottom, 40);
}

TEST_F(WindowBox, ClosingTheWindowPutsThePixelsBackThenEndsTheProgram) {
  Open();
  const std::vector<uint32_t> before = Pixels();
  std::vector<uint32_t> at_close;
  tu::SetCloseHandler([&at_close] { at_close = Pixels(); });
  ts::PushClose();
  EXPECT_THROW(tu::ShowMessageBox("c", "Go on?", "YES/NO", "?", ""), ts::ProgramExit);
  EXPECT_EQ(at_close, before);
}

TEST_F(WindowBox, WithoutAWindowTheScriptedSystemBoxAnswers) {
  ts::AnswerMessageBoxes({ts::kEscapeKey});
  EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "YES/NO", "?", "", "yes"), "yes");
  ASSERT_EQ(ts::MessageBoxesShown().size(), 1u);
  EXPECT_FALSE(ts::MessageBoxesShown()[0].over_window);
}

}  // namespace
