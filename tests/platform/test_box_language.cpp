// Message boxes in the player's language, from the build's own catalogues: the buttons show the
// language's words while the answers stay the same numbers and words, and the box drawn in the
// window makes each button as wide as its word needs, the English ones keeping their width.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;
namespace ti = tavixunit::internal;

namespace {

constexpr int32_t kW = 800;
constexpr int32_t kH = 600;
constexpr int32_t kEnglishButtonWidth = 80;  // every English word fits the common width

class BoxLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    tu::BindTextDomain(tu::kLibraryDomain, VELMORA_LOCALE_FOLDER);
  }
  void TearDown() override {
    ts::SetIdleHandler(nullptr);
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();  // English again
  }
  static void Choose(const char* language) {
    ASSERT_TRUE(tu::SetLanguage(language));
    ASSERT_TRUE(tu::CatalogueInUse(tu::kLibraryDomain)) << "no sound " << language << " catalogue";
  }
  // The widths the box drawn in the window gives the buttons of a kind, in the box's own font.
  static ti::WindowBoxPlan Plan(const char* buttons) {
    return ti::PlanWindowBox({"c", "Go on?", tu::MessageBoxStyle(buttons, "?", ""), 0, {}}, kW, kH);
  }
};

TEST_F(BoxLanguage, AYesNoBoxShowsTheLanguagesWordsAndAnswersAsInEnglish) {
  struct Case {
    const char* language;
    std::vector<std::string> words;  // UTF-8, as the window system's box is given them
  };
  const Case cases[] = {
      {"el", {"Ναι", "Όχι"}}, {"de", {"Ja", "Nein"}}, {"fr", {"Oui", "Non"}},
      {"es", {"Sí", "No"}},   {"en", {"Yes", "No"}},
  };
  struct Answer {
    std::vector<int32_t> script;  // empty: Return, the first button
    const char* escape;
    const char* answer;
  };
  const Answer answers[] = {
      {{}, "", "yes"},
      {{tu::kAnswerNo}, "", "no"},
      {{tu::kAnswerYes}, "", "yes"},
      {{ts::kEscapeKey}, "", "no"},
      {{ts::kEscapeKey}, "yes", "yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    if (std::string(c.language) == "en") {
      ASSERT_TRUE(tu::SetLanguage("en"));
    } else {
      Choose(c.language);
    }
    for (const Answer& a : answers) {
      ts::AnswerMessageBoxes(a.script);
      EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "YES/NO", "?", "", a.escape), a.answer);
      EXPECT_EQ(ts::MessageBoxesShown().back().buttons, c.words);
    }
  }
}

TEST_F(BoxLanguage, TheBoxInTheWindowWidensAButtonForALongerWordOnly) {
  ts::RunMessageBoxesInWindow(true);
  ASSERT_TRUE(tu::CreateMainWindow("t", kW, kH, 0));
  for (const char* buttons : tu::kBoxButtonWords) {
    const ti::WindowBoxPlan plan = Plan(buttons);
    for (int32_t i = 0; i < plan.count; ++i) {
      const tu::Rect& r = plan.buttons[static_cast<size_t>(i)];
      EXPECT_EQ(r.right - r.left, kEnglishButtonWidth) << buttons << " " << i;
    }
  }
  struct Case {
    const char* language;
    const char* retry_word;  // UTF-8
  };
  const Case cases[] = {{"el", "Επανάληψη"}, {"de", "Wiederholen"}, {"fr", "Réessayer"}, {"es", "Reintentar"}};
  int32_t widened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Choose(c.language);
    for (const char* buttons : tu::kBoxButtonWords) {
      SCOPED_TRACE(buttons);
      const ti::WindowBoxPlan plan = Plan(buttons);
      const ti::MessageBoxLayout& layout = ti::MessageBoxButtons(tu::MessageBoxStyle(buttons, "?", ""));
      tu::SelectFont("arial", "greek", 16, 400, 0, 0);  // the box's own font
      for (int32_t i = 0; i < plan.count; ++i) {
        const tu::Rect& r = plan.buttons[static_cast<size_t>(i)];
        const int32_t word = tu::TextWidth(ti::ButtonWord(layout.buttons[static_cast<size_t>(i)]));
        EXPECT_GE(r.right - r.left, std::max(kEnglishButtonWidth, word + 16)) << i;
        EXPECT_GE(r.left, plan.panel.left + 2);
        EXPECT_LE(r.right, plan.panel.right - 2);
        if (i > 0) EXPECT_LT(plan.buttons[static_cast<size_t>(i - 1)].right, r.left);
        if (r.right - r.left > kEnglishButtonWidth) ++widened;
      }
    }
    // Drawn in the window, the longest word stands whole inside its button, and a click on it
    // gives the same answer as in English.
    ASSERT_EQ(tu::TextToUtf8(ti::ButtonWord(ti::MessageBoxButtons(tu::kBoxAbortRetryIgnore).buttons[1])), c.retry_word);
    const ti::WindowBoxPlan plan = Plan("ABORT/RETRY/IGNORE");
    const tu::Rect retry = plan.buttons[1];
    int32_t ink_left = kW;
    int32_t ink_right = -1;
    ts::SetIdleHandler([&] {
      const uint32_t face = ts::SurfacePixel(retry.left + 2, retry.top + 2);
      for (int32_t y = retry.top + 2; y < retry.bottom - 2; ++y) {
        for (int32_t x = retry.left + 2; x < retry.right - 2; ++x) {
          if (ts::SurfacePixel(x, y) == face) continue;
          ink_left = std::min(ink_left, x);
          ink_right = std::max(ink_right, x);
        }
      }
      ts::PushClick((retry.left + retry.right) / 2, (retry.top + retry.bottom) / 2);
    });
    EXPECT_EQ(tu::ShowMessageBox("c", "Go on?", "ABORT/RETRY/IGNORE", "?", ""), "retry");
    ts::SetIdleHandler(nullptr);
    ASSERT_LE(ink_left, ink_right) << "no word drawn";
    EXPECT_GE(ink_left, retry.left + 4);
    EXPECT_LE(ink_right, retry.right - 5);
  }
  EXPECT_GT(widened, 0);  // some word is longer than the English ones
}

}  // namespace
