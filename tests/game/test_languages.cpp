// Every screen of the game in every language: each text stays inside the objects it starts in (a
// caption inside its button, a line inside its window) and inside the window; in the pseudo
// language, whose every text is marked « » and a third longer, no text shows without the marks.
#include <algorithm>
#include <cstdio>
#include <map>

#include "game/files/record.h"
#include "game/play/actions.h"
#include "game/play/game_record.h"
#include "game/play/statistics_window.h"
#include "game/settings/settings_window.h"
#include "game/text.h"
#include "game_fixture.h"
#include "halloffame/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora::testing {
namespace {

// Words that are names, the same in every language.
const char* const kNames[] = {"Velmora",  "TavixGUI", "ancient", "bold",   "Quadrel",
                              "Zorvahen", "English",  "Deutsch", "Pseudo", "skin"};

struct Overflow {
  std::string screen, text, object;
  int32_t right = 0, limit = 0;
};

class Languages : public GameTest {
 protected:
  // Starts the game in the language, with the build's catalogues in the game folder.
  void StartIn(const std::string& language) {
    fs::create_symlink(VELMORA_LOCALE_FOLDER, fs::current_path() / "locale");
    velmora_test::WriteWholeFile("settings.nfo", "language(" + language + ")\n");
    ts::RecordTextsDrawn(true);
    Start();
    ASSERT_EQ(tavixunit::CurrentLanguage(), language);
  }

  // The texts drawn since the last screen, checked against the objects on screen now.
  void Screen(const std::string& screen) {
    const auto& all = ts::TextsDrawn();
    const int32_t window_width = tavixunit::WindowWidth();
    for (size_t k = seen_; k < all.size(); ++k) {
      const ts::DrawnText& drawn = all[k];
      if (drawn.text.find_first_not_of(' ') == std::string::npos) continue;
      texts_.push_back({screen, drawn.text});
      const int32_t right = drawn.x + drawn.width - 1;
      if (right >= window_width) overflows_.push_back({screen, drawn.text, "the window", right, window_width - 1});
      for (int32_t slot = 1; slot <= tavixgui::ObjectCount(); ++slot) {
        const tavixgui::ObjectRecord& object = tavixgui::ObjectSlot(slot);
        if (object.name.empty() || !HoldsText(object.type)) continue;
        const int32_t x1 = tavixgui::GetObjectMetric(object.name, "X1");
        const int32_t x2 = tavixgui::GetObjectMetric(object.name, "X2");
        const int32_t y1 = tavixgui::GetObjectMetric(object.name, "Y1");
        const int32_t y2 = tavixgui::GetObjectMetric(object.name, "Y2");
        if (drawn.x < x1 || drawn.x > x2 || drawn.y < y1 || drawn.y > y2) continue;
        if (right > x2) overflows_.push_back({screen, drawn.text, object.name, right, x2});
        if (screen == "board" && IsRowButton(object.name)) {
          widest_ = std::max(widest_, std::pair{static_cast<double>(drawn.width) / (x2 - x1 + 1), drawn.text});
        }
      }
    }
    seen_ = all.size();
  }

  // Objects whose box bounds their text. The board's spots and pictures lie under texts freely,
  // and a comment's text runs on past its box (only its window bounds it).
  static bool HoldsText(const std::string& type) {
    for (const char* holder :
         {"WINDOW", "TEXTBOX", "CHECKBOXL", "CHECKBOX", "BUTTON", "BUTTONC", "BUTTONL", "BUTTONCLP", "DROPDOWN"}) {
      if (tavixunit::EqualsIgnoreCase(type, holder)) return true;
    }
    return false;
  }
  // A new screen is built: what the last one drew after its check is left out, its objects gone.
  void NewScreen() {
    BuildScreen();
    seen_ = ts::TextsDrawn().size();
  }

  // Every screen the game draws: the board, the pause, the Hall of Fame's dialog and list, the
  // instructions, the Statistics window of each mode, the Settings window and the About box.
  void Tour() {
    Screen("board");
    Script({[] { ts::PushKey('P'); },
            [this] {
              Screen("pause");
              ts::PushKey(tavixunit::kVkSpace);
            }});
    Turns();
    NewScreen();
    Screen("board");

    for (int32_t slot = 1; slot <= 3; ++slot) halloffame::InsertEntry("p" + std::to_string(slot), "w", slot * 1000);
    Script({[this] {
              Screen("entry dialog");
              ts::PushMotion(tavixgui::GetObjectMetric("ok", "X1") + 5, tavixgui::GetObjectMetric("ok", "Y1") + 5);
            },
            [this] {
              Screen("entry dialog");
              ts::PushButton(1, true);
            },
            [this] {
              Screen("entry dialog");
              ts::PushButton(1, false);
            }});
    halloffame::HallOfFameEntry("", "", 2500);
    NewScreen();
    Screen("board");
    Script({[this] {
      Screen("Hall of Fame list");
      ts::PushKey(tavixunit::kVkSpace);
    }});
    halloffame::ShowHallOfFame();

    NewScreen();
    Screen("board");
    Script(ClickActions(tavixgui::GetObjectMetric("instructions", "X1") + 10,
                        tavixgui::GetObjectMetric("instructions", "Y1") + 10));
    Script({[this] {
      Screen("instructions");
      ts::PushKey(tavixunit::kVkSpace);
    }});
    Turns();

    for (const GameMode mode : {GameMode::kPlain, GameMode::kGravity, GameMode::kDaily}) {
      AddGame(GameRecord(), mode, {20261218, 20261218, 61'000, GameResult::kWon});
      NewScreen();
      BuildStatisticsWindow(mode);
      Screen("statistics");
    }
    NewScreen();
    BuildSettingsWindow(GameSettings{}, {"skin1", "skin2"}, "skin1");
    Screen("settings");
    NewScreen();
    RunAction("about");
    Screen("board");
  }

  // The text with every marked part taken out: what the pseudo language left unmarked. A line
  // that a window wrapped may end a marked text begun on the line before, or begin one it ends.
  static std::string Unmarked(const std::string& text, const std::string& open, const std::string& close) {
    std::string out;
    const size_t first_open = text.find(open);
    const size_t first_close = text.find(close);
    bool inside = first_close != std::string::npos && (first_open == std::string::npos || first_close < first_open);
    size_t at = 0;
    while (at < text.size()) {
      const std::string& mark = inside ? close : open;
      const size_t found = text.find(mark, at);
      if (!inside) out += text.substr(at, found == std::string::npos ? std::string::npos : found - at);
      if (found == std::string::npos) break;
      out += ' ';
      at = found + mark.size();
      inside = !inside;
    }
    return out;
  }
  // The words of two letters or more left unmarked, names aside.
  static std::vector<std::string> EnglishWords(const std::string& unmarked) {
    std::vector<std::string> words;
    std::string word;
    for (const char ch : unmarked + " ") {
      if (std::isalpha(static_cast<unsigned char>(ch))) {
        word += ch;
        continue;
      }
      if (word.size() >= 2 && std::find(std::begin(kNames), std::end(kNames), word) == std::end(kNames)) {
        words.push_back(word);
      }
      word.clear();
    }
    return words;
  }

  std::vector<std::pair<std::string, std::string>> texts_;  // screen, text
  std::vector<Overflow> overflows_;
  std::pair<double, std::string> widest_{0, ""};  // the row's widest caption against its button
  size_t seen_ = 0;
};

class LanguageFit : public Languages, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageFit, EveryTextFitsItsBox) {
  const char* language = GetParam();
  StartIn(language);
  Tour();
  ASSERT_GT(texts_.size(), 50u);
  for (const Overflow& o : overflows_) {
    ADD_FAILURE() << o.screen << ": \"" << tavixunit::TextToUtf8(o.text) << "\" ends at x " << o.right << ", past "
                  << o.object << " (" << o.limit << ")";
  }
  std::printf("%s: the widest caption of the row, \"%s\", takes %.0f %% of its button\n", language,
              tavixunit::TextToUtf8(widest_.second).c_str(), widest_.first * 100);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageFit, ::testing::Values("en", "el", "de", "fr", "es"));

TEST_F(Languages, ThePseudoLanguageLeavesNoTextUnmarked) {
  StartIn("qps");
  Tour();
  ASSERT_GT(texts_.size(), 50u);
  // In the text code page of the pseudo language (1252) the marks are one byte each.
  for (const auto& [screen, text] : texts_) {
    if (text == halloffame::kDefaultLastMotto) continue;  // the player's motto as the file keeps it
    for (const std::string& word : EnglishWords(Unmarked(text, "\xAB", "\xBB"))) {
      ADD_FAILURE() << screen << ": \"" << tavixunit::TextToUtf8(text) << "\" shows \"" << word << "\" unmarked";
    }
  }
  for (const ts::ShownMessageBox& box : BoxesSinceStart()) {
    for (const std::string& text : {box.caption, box.text}) {
      for (const std::string& word : EnglishWords(Unmarked(text, "\u00AB", "\u00BB"))) {
        ADD_FAILURE() << "box: \"" << text << "\" shows \"" << word << "\" unmarked";
      }
    }
    for (const std::string& button : box.buttons) {
      EXPECT_TRUE(button.starts_with("\u00AB")) << "box button \"" << button << "\"";
    }
  }
}

}  // namespace
}  // namespace velmora::testing
