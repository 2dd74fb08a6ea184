// The Settings window on the game screen: its controls show and write the settings, Cancel, Escape
// and the close control leave everything as it was, Ok puts another skin on with the board and the
// clock untouched and another language on at once, the skin list offers whole skins only, the
// environment file keeps its other lines, and every text on the window reads against what is
// behind it in both skins and fits it in every language.
#include <algorithm>
#include <map>

#include "game/play/game_sound.h"
#include "game/settings/settings.h"
#include "game/settings/settings_window.h"
#include "game/settings/skin_choice.h"
#include "game/settings/tile_choice.h"
#include "game/text.h"
#include "game_fixture.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"

namespace velmora::testing {
namespace {

using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;
using Actions = std::vector<std::function<void()>>;

class SettingsWindow : public GameTest {
 protected:
  // A click on the middle of an object, wherever it stands when the click comes.
  static Actions ClickObject(const std::string& name) {
    const auto middle = [name](const char* low, const char* high) {
      return (tavixgui::GetObjectMetric(name, low) + tavixgui::GetObjectMetric(name, high)) / 2;
    };
    return {[=] { ts::PushMotion(middle("X1", "X2"), middle("Y1", "Y2")); }, [] { ts::PushButton(1, true); },
            [] { ts::PushButton(1, false); }};
  }
  static Actions Key(int32_t vk) {
    return {[vk] { ts::PushKey(vk); }};
  }
  // A drop-down opened with the mouse and a line taken with the arrow keys and Enter. The popup
  // list runs its own loop without waiting, so its keys are queued with the click. With the
  // pointer above the list no line is under it: Up goes to the last line, Down to none and then
  // the first.
  static Actions ChooseByArrows(const char* choice, std::vector<int32_t> arrows) {
    return {[choice] {
              ts::PushMotion(tavixgui::GetObjectMetric(choice, "X1") + 10, tavixgui::GetObjectMetric(choice, "Y1") + 5);
            },
            [arrows] {
              ts::PushButton(1, true);
              ts::PushButton(1, false);
              for (int32_t vk : arrows) ts::PushKey(vk);
              ts::PushKey(tavixunit::kVkEnter);
            }};
  }
  static Actions ChooseSkinByArrows(std::vector<int32_t> arrows) { return ChooseByArrows(kSkinChoice, arrows); }
  static Actions ChooseLastSkin() { return ChooseSkinByArrows({tavixunit::kVkUp}); }
  // The build's catalogues, as the game folder's locale/ holds them.
  static void LinkCatalogues() { fs::create_directory_symlink(VELMORA_LOCALE_FOLDER, "locale"); }
  static std::string GameFolder() {
    const std::string folder = tavixunit::CurrentFolder();
    return folder.substr(0, folder.size() - 1);
  }
  // The line of a language on the language drop-down: after the desktop's, the offered ones.
  static int32_t LanguageLine(const std::string& code) {
    int32_t line = 1;
    for (const tavixunit::LanguageInfo& language : tavixunit::Languages()) {
      if (!language.offered) continue;
      ++line;
      if (code == language.code) return line;
    }
    return 0;
  }
  void Run(const std::vector<Actions>& steps) {
    for (const Actions& actions : steps) Script(actions);
    Turns();
  }
  static bool OnBoardScreen() { return tavixgui::FindObject("new") > 0 && tavixgui::FindObject("settings") > 0; }
  static bool Exists(const char* file) { return fs::exists(file); }
};

GameSettings With(void (*change)(GameSettings&)) {
  GameSettings settings;
  change(settings);
  return settings;
}

TEST_F(SettingsWindow, ControlsShowTheSettingsAndGiveThemBack) {
  Start();
  const std::vector<GameSettings> cases = {
      GameSettings{},
      With([](GameSettings& s) {
        s.sound_on_start = false;
        s.solvable_deals = s.pause_on_focus_loss = s.quick_hands = s.full_screen = true;
        s.scale = 3;
      }),
      With([](GameSettings& s) {
        s.quick_hands = true;
        s.scale = 1;
      }),
      With([](GameSettings& s) { s.language = "el"; }),
      With([](GameSettings& s) { s.language = kPseudoLanguage; }),  // not offered: kept on the list
  };
  for (const GameSettings& settings : cases) {
    BuildSettingsWindow(settings, {"skin1", "skin2"}, "skin2");
    const std::string languages = tavixgui::GetObjectProperty(kLanguageChoice, "EXTRA1");
    EXPECT_EQ(languages.rfind("Desktop (English),English,", 0), 0u) << languages;
    if (settings.language == "el") {
      EXPECT_EQ(tavixgui::GetObjectValue(kLanguageChoice), "3");
    }
    for (const SettingSwitch& entry : kSwitches) {
      EXPECT_EQ(tavixgui::GetObjectValue(entry.box), settings.*entry.member ? "3" : "1") << entry.box;
    }
    EXPECT_EQ(tavixgui::GetObjectValue(kScaleChoice), tavixunit::NumberText(settings.scale + 1));
    EXPECT_EQ(tavixgui::GetObjectProperty(kSkinChoice, "EXTRA1"), "skin1,skin2");
    EXPECT_EQ(tavixgui::GetObjectValue(kSkinChoice), "2");
    EXPECT_EQ(SettingsOnWindow(), settings);
  }
}

TEST_F(SettingsWindow, OkKeepsWhatThePlayerChose) {
  Start();
  // Opened by its button: a box ticked, a label clicked for its box, another box cleared, Ok.
  Run({ClickObject("settings"), ClickObject("settings_solvable"), ClickObject("settings_quick_label"),
       ClickObject("settings_sound"), ClickObject(kOkButton)});
  const GameSettings expected = With([](GameSettings& s) {
    s.solvable_deals = s.quick_hands = true;
    s.sound_on_start = false;
  });
  EXPECT_EQ(Settings(), expected);
  EXPECT_EQ(ReadWholeFile(kSettingsFile), SettingsText(expected));
  EXPECT_FALSE(Exists("enviroment.nfo")) << "the skin did not change";
  EXPECT_TRUE(OnBoardScreen());
  EXPECT_TRUE(SoundOn()) << "the switch of this game stays as it was";
}

// A switch ticked by Space while the pointer rests on the window's own background: every other
// control stays on screen (the window was drawn over them once).
TEST_F(SettingsWindow, SpaceOnASwitchKeepsEveryOtherControlOnScreen) {
  Start();
  const auto pixels = [](const std::vector<std::string>& names) {
    std::vector<uint32_t> all;
    for (const std::string& name : names) {
      const std::vector<uint32_t> one = ObjectPixels(name);
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  };
  const std::vector<std::string> others = {
      "settings_solvable_text", "settings_solvable", kOkButton, kCancelButton, kSkinChoice, "settings_skin_label"};
  std::vector<uint32_t> before;
  Actions keys = {[] { ts::PushMotion(703, 400); }};  // inside the window, over no control
  // F3, then Tab to the skin, the scale, the language and the first switch.
  for (int32_t vk : {tavixunit::kVkF1 + 2, tavixunit::kVkTab, tavixunit::kVkTab, tavixunit::kVkTab, tavixunit::kVkTab})
    keys.push_back([vk] { ts::PushKey(vk); });
  keys.push_back([&] {
    ASSERT_EQ(tavixgui::FocusedName(), "settings_sound");
    before = pixels(others);
    ts::PushKey(tavixunit::kVkSpace);
  });
  keys.push_back([&] {
    EXPECT_EQ(tavixgui::GetObjectValue("settings_sound"), "1") << "Space unticks the box";
    EXPECT_TRUE(pixels(others) == before) << "a control was drawn over";
    ts::PushKey(tavixunit::kVkEscape);
  });
  Run({keys});
  EXPECT_TRUE(OnBoardScreen());
}

// A new scale shows at once, as a new skin does; one that does not fit gives the largest that does.
TEST_F(SettingsWindow, OkShowsANewScaleAtOnce) {
  ts::SetScreenSize(3840, 2160);
  Start();
  ASSERT_EQ(tavixunit::WindowScale(), 2) << "automatic on a 4K screen";
  const auto choose = [this](int32_t line) {
    Run({ClickObject("settings"),
         {[line] {
           tavixgui::SetObjectProperty(kScaleChoice, "VALUE", tavixunit::NumberText(line), 0);
           ts::PushKey(tavixunit::kVkTab);
         }},
         ClickObject(kOkButton)});
  };
  choose(2);  // 1x
  EXPECT_EQ(tavixunit::WindowScale(), 1);
  EXPECT_EQ(Settings().scale, 1);
  choose(3);  // 2x
  EXPECT_EQ(tavixunit::WindowScale(), 2);
  EXPECT_TRUE(OnBoardScreen());
  ts::SetScreenSize(1920, 1080);
  choose(4);  // 3x does not fit: the largest that does
  EXPECT_EQ(Settings().scale, 3);
  EXPECT_EQ(tavixunit::WindowScale(), 1);
}

TEST_F(SettingsWindow, ScaleChosenByKeyboardAlone) {
  Start();
  // F3 opens; Tab to the skin, Tab to the scale, Enter opens its list, Down three times from no
  // line (the pointer stays above the list) goes to 1x, Enter takes it; Tab over the language, the
  // boxes and the tiles list to Ok and Enter.
  Actions keys = {[] { ts::PushMotion(500, 5); }};
  for (int32_t vk : {tavixunit::kVkF1 + 2, tavixunit::kVkTab, tavixunit::kVkTab})
    keys.push_back([vk] { ts::PushKey(vk); });
  keys.push_back([] {
    for (int32_t vk :
         {tavixunit::kVkEnter, tavixunit::kVkDown, tavixunit::kVkDown, tavixunit::kVkDown, tavixunit::kVkEnter}) {
      ts::PushKey(vk);
    }
  });
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSwitches)) + 3; ++i)
    keys.push_back([] { ts::PushKey(tavixunit::kVkTab); });
  keys.push_back([] {
    EXPECT_EQ(tavixgui::GetObjectValue(kScaleChoice), "2");
    EXPECT_EQ(tavixgui::FocusedName(), kOkButton);
    ts::PushKey(tavixunit::kVkEnter);
  });
  Run({keys});
  EXPECT_EQ(Settings().scale, 1);
  EXPECT_TRUE(OnBoardScreen());
}

TEST_F(SettingsWindow, CancelEscapeAndTheCloseControlLeaveEverythingAsItWas) {
  WriteWholeFile("enviroment.nfo", "skin(skin1)\n");
  Start();
  const GameSettings before = Settings();
  const std::string board = Board();
  const int64_t start_time = StartTime();
  const std::vector<std::pair<const char*, Actions>> ways = {
      {"Cancel", ClickObject(kCancelButton)},
      {"Escape", Key(tavixunit::kVkEscape)},
      {"close control", ClickObject("wnd_exit")},
  };
  for (const auto& [way, leave] : ways) {
    // What the window shows is looked at as the first leaving action runs (an action that gives
    // no input would let the clock run on to the screen saver).
    Actions leaving = leave;
    leaving.front() = [name = std::string(way), first = leave.front()] {
      EXPECT_EQ(tavixgui::GetObjectValue(kSkinChoice), "2") << name;
      EXPECT_EQ(tavixgui::GetObjectValue("settings_pause"), "3") << name;
      first();
    };
    Run({Key(tavixunit::kVkF1 + 2), ClickObject("settings_pause"), ChooseLastSkin(), leaving});
    EXPECT_EQ(Settings(), before) << way;
    EXPECT_FALSE(Exists(kSettingsFile)) << way;
    EXPECT_EQ(ReadWholeFile("enviroment.nfo"), "skin(skin1)\n") << way;
    EXPECT_EQ(CurrentSkin(), "skin1") << way;
    EXPECT_TRUE(OnBoardScreen()) << way;
    EXPECT_EQ(Board(), board) << way;
    EXPECT_EQ(StartTime(), start_time) << way;
  }
}

TEST_F(SettingsWindow, OkPutsTheDarkSkinOnWithTheBoardAndClockUntouched) {
  // The reading stops at the unknown line: the skin line before it is the one rewritten.
  WriteWholeFile("enviroment.nfo", "screensaver_time(7)\r\nskin(skin1)\r\nmy notes\r\nskin(skin9)\r\n");
  Start();
  SetBoard({{1, 1, 5}, {3, 2, 5}, {12, 7, 9}});
  const std::string board = Board();
  const int64_t start_time = StartTime();
  const uint32_t tile_pixel = Pixel(CellX(1) + 30, CellY(1) + 40);
  const uint32_t light = Pixel(CellX(6) + 30, CellY(4) + 40);  // an empty cell
  const int32_t pictures = qim::PictureCount();

  Run({Key(tavixunit::kVkF1 + 2), ChooseLastSkin(), ClickObject(kOkButton)});
  EXPECT_EQ(CurrentSkin(), "skin2");
  EXPECT_EQ(ReadWholeFile("enviroment.nfo"), "screensaver_time(7)\r\nskin(skin2)\r\nmy notes\r\nskin(skin9)\r\n");
  EXPECT_TRUE(OnBoardScreen());
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(StartTime(), start_time);
  EXPECT_EQ(Pixel(CellX(1) + 30, CellY(1) + 40), tile_pixel) << "the tile sheet came back whole";
  const uint32_t dark = Pixel(CellX(6) + 30, CellY(4) + 40);
  EXPECT_EQ(dark, tavixgui::SkinColour(tavixgui::kColourWindowBackground));
  EXPECT_NE(dark, light);
  EXPECT_EQ(qim::PictureCount(), pictures) << "the old skin's pictures were not left behind";

  // And back: the store does not grow with each change.
  Run({Key(tavixunit::kVkF1 + 2), ChooseSkinByArrows({tavixunit::kVkDown, tavixunit::kVkDown}),
       ClickObject(kOkButton)});
  EXPECT_EQ(CurrentSkin(), "skin1");
  EXPECT_EQ(Pixel(CellX(6) + 30, CellY(4) + 40), light);
  EXPECT_EQ(qim::PictureCount(), pictures);
  EXPECT_EQ(Board(), board);
}

TEST_F(SettingsWindow, ListOffersWholeSkinsOnly) {
  const fs::path resources = folder_->path() / "skins";
  const fs::path skin1 = GeneratedFolder() / "Resources" / "skin1";
  fs::create_directories(resources);
  fs::copy(skin1, resources / "aurora", fs::copy_options::recursive);
  fs::copy(skin1, resources / "lacks_a_frame", fs::copy_options::recursive);
  fs::remove(resources / "lacks_a_frame" / "Window" / "upleft.qim");
  fs::copy(skin1, resources / "lacks_colours", fs::copy_options::recursive);
  fs::remove(resources / "lacks_colours" / "colours.dat");
  fs::create_directory_symlink(skin1, resources / "linked");
  fs::create_directory_symlink(skin1, resources / "my.skin");  // a skin(...) line cannot name it
  fs::create_directories(resources / "empty");
  WriteWholeFile((resources / "notes.txt").string(), "not a skin");
  EXPECT_EQ(WholeSkins(resources.string() + "/"), (std::vector<std::string>{"aurora", "linked"}));
  EXPECT_TRUE(WholeSkins((folder_->path() / "none").string() + "/").empty());
}

// German chosen on the window and kept with Ok: it is on at once (the screen rebuilt, the window's
// texts in it the next time it opens) and in the file; the desktop's language brings English back.
TEST_F(SettingsWindow, OkPutsAnotherLanguageOnAtOnce) {
  LinkCatalogues();
  Start();
  ASSERT_EQ(tavixunit::CurrentLanguage(), "en");
  const int32_t german = LanguageLine("de");
  ASSERT_GT(german, 1);
  const std::vector<int32_t> to_german(static_cast<size_t>(german + 1), tavixunit::kVkDown);
  Run({Key(tavixunit::kVkF1 + 2), ChooseByArrows(kLanguageChoice, to_german), ClickObject(kOkButton)});
  EXPECT_EQ(Settings().language, "de");
  EXPECT_NE(ReadWholeFile(kSettingsFile).find("\nlanguage(de)\n"), std::string::npos);
  EXPECT_EQ(tavixunit::CurrentLanguage(), "de");
  EXPECT_EQ(tavixunit::TextCodePage(), 1252);
  EXPECT_TRUE(OnBoardScreen());

  // The captions as the window shows them when it opens next: {window, label, a switch, the
  // scale's list, Ok}.
  const auto captions = [] {
    return std::vector<std::string>{
        tavixgui::GetObjectValue("settings_window"),      tavixgui::GetObjectValue("settings_language_label"),
        tavixgui::GetObjectValue("settings_sound_text"),  tavixgui::GetObjectProperty(kScaleChoice, "EXTRA1"),
        tavixgui::GetObjectProperty(kOkButton, "EXTRA1"), tavixgui::GetObjectValue(kLanguageChoice)};
  };
  std::vector<std::string> shown;
  Run({Key(tavixunit::kVkF1 + 2), {[&] {
         shown = captions();
         ts::PushKey(tavixunit::kVkEscape);
       }}});
  EXPECT_EQ(shown, (std::vector<std::string>{"Einstellungen", "Sprache:", "Ton beim Start an", "Automatisch,1x,2x,3x",
                                             "OK", tavixunit::NumberText(german)}));

  Run({Key(tavixunit::kVkF1 + 2), ChooseByArrows(kLanguageChoice, {tavixunit::kVkDown, tavixunit::kVkDown}),
       ClickObject(kOkButton)});
  EXPECT_EQ(Settings().language, "");
  EXPECT_NE(ReadWholeFile(kSettingsFile).find("\nlanguage()\n"), std::string::npos);
  EXPECT_EQ(tavixunit::CurrentLanguage(), "en") << "the tests' desktop is English";
  Run({Key(tavixunit::kVkF1 + 2), {[&] {
         shown = captions();
         ts::PushKey(tavixunit::kVkEscape);
       }}});
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Settings", "Language :", "Sound on at start", "Automatic,1x,2x,3x", "Ok", "1"}));
}

// In every language the window's texts come from its catalogue and keep inside the window: each
// label ends left of its control, each switch's label and the tile set's note inside the frame.
TEST_F(SettingsWindow, EveryTextFitsTheWindowInEveryLanguage) {
  LinkCatalogues();
  Start();
  const auto metric = [](const std::string& name, const char* property) {
    return tavixgui::GetObjectMetric(name, property);
  };
  for (const char* code : {"el", "de", "fr", "es"}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(ChooseLanguage(code, GameFolder()), code);
    ASSERT_TRUE(tavixunit::CatalogueInUse(kGameDomain));
    BuildSettingsWindow(GameSettings{}, {"skin1", "skin2"}, "skin1");
    const int32_t inside = metric("settings_window", "X2") - 8;
    EXPECT_NE(tavixgui::GetObjectValue("settings_window"), "Settings");
    for (const char* choice : {kSkinChoice, kScaleChoice, kLanguageChoice, kTileSetChoice}) {
      const std::string label = std::string(choice) + "_label";
      EXPECT_LT(metric(label, "X2"), metric(choice, "X1")) << label << " " << tavixgui::GetObjectValue(label);
    }
    for (const SettingSwitch& entry : kSwitches) {
      const std::string label = std::string(entry.box) + "_text";
      EXPECT_NE(tavixgui::GetObjectValue(label), entry.caption);
      EXPECT_LT(metric(label, "X2"), inside) << tavixgui::GetObjectValue(label);
    }
    EXPECT_LT(metric(kCancelButton, "X2"), inside);
    for (const std::string& note : {std::string(kTileSetNote), std::string(kTileSetNote) + "2"}) {
      const std::string text = tavixgui::GetObjectValue(note);
      EXPECT_LT(metric(note, "X1") + tavixunit::TextWidth(text), inside) << text;
    }
    // The language list's first line names the desktop's language in the chosen one's words.
    EXPECT_NE(tavixgui::GetObjectProperty(kLanguageChoice, "EXTRA1").rfind("Desktop (", 0), 0u);
  }
}

TEST(EnvironmentSkinLine, RewritesTheLineThatCountsAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"", "skin(dark)\n"},
      {"skin(skin1)\n", "skin(dark)\n"},
      {"skin(skin1)", "skin(dark)"},
      {"SKIN(skin1)\r\nscreensaver_time(3)\r\n", "skin(dark)\r\nscreensaver_time(3)\r\n"},
      // The last skin line read wins, so it is the one rewritten.
      {"skin(a)\nskin(b)\nold_style_buttons\n", "skin(a)\nskin(dark)\nold_style_buttons\n"},
      // A skin line after an unknown or empty line is never read: a first line is added.
      {"# mine\nskin(b)\n", "skin(dark)\n# mine\nskin(b)\n"},
      {"\nskin(b)\n", "skin(dark)\n\nskin(b)\n"},
      {"skin (b)\r\n", "skin(dark)\r\nskin (b)\r\n"},
      {"enviroment_path(/opt/res/)\nskin(b)\nx", "enviroment_path(/opt/res/)\nskin(dark)\nx"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnvironmentWithSkin(c.text, "dark"), c.expected) << c.text;
}

// The least contrast between a text pixel and the commonest colour of its row (what stands behind
// the text there), over the rectangle; 0 when the rectangle holds no text.
double LeastContrast(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  double least = 0;
  bool text = false;
  for (int32_t y = y1; y <= y2; ++y) {
    std::map<uint32_t, int32_t> counts;
    for (int32_t x = x1; x <= x2; ++x) ++counts[ts::SurfacePixel(x, y)];
    const uint32_t behind =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    for (const auto& [pixel, count] : counts) {
      if (pixel == behind) continue;
      const double contrast =
          tavixgui::ContrastRatio(tavixunit::PixelToColour(pixel), tavixunit::PixelToColour(behind));
      least = text ? std::min(least, contrast) : contrast;
      text = true;
    }
  }
  return least;
}

TEST_F(SettingsWindow, EveryTextReadsInBothSkins) {
  Start();
  for (const char* skin : {"skin1", "skin2"}) {
    ChangeSkin(skin);
    BuildScreen();
    BuildSettingsWindow(GameSettings{}, {"skin1", "skin2"}, skin);
    const auto metric = [](const std::string& name, const char* property) {
      return tavixgui::GetObjectMetric(name, property);
    };
    std::vector<std::string> labels = {std::string(kSkinChoice) + "_label", std::string(kScaleChoice) + "_label",
                                       std::string(kLanguageChoice) + "_label"};
    for (const SettingSwitch& entry : kSwitches) labels.push_back(std::string(entry.box) + "_text");
    for (const std::string& label : labels) {
      EXPECT_GE(LeastContrast(metric(label, "X1"), metric(label, "Y1"), metric(label, "X2"), metric(label, "Y2")),
                tavixgui::kReadableContrast)
          << skin << " " << label;
    }
    // The chosen line of each drop-down, on its field left of the drop button.
    const int32_t field_bottom = qim::PictureProperty("btncmain", "SIZEY");
    for (const char* choice : {kSkinChoice, kScaleChoice, kLanguageChoice}) {
      const int32_t y1 = metric(choice, "Y1");
      EXPECT_GE(LeastContrast(metric(choice, "X1") + 3, y1 + 3, metric(choice, "X2") - 32,
                              std::min(y1 + field_bottom, metric(choice, "Y2") + 2)),
                tavixgui::kReadableContrast)
          << skin << " " << choice;
    }
    // The open list of a drop-down: plain lines in the readable ink on the window's colour, the
    // line under the pointer or the arrows in the skin's button text on its menu colour.
    const uint32_t list_ground = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
    EXPECT_GE(tavixgui::ContrastRatio(tavixgui::ReadableTextColour(0, list_ground), list_ground),
              tavixgui::kReadableContrast)
        << skin << " list line";
    EXPECT_GE(tavixgui::ContrastRatio(tavixgui::SkinColour(tavixgui::kColourButtonTextSkin),
                                      tavixgui::SkinColour(tavixgui::kColourMenuActive)),
              tavixgui::kReadableContrast)
        << skin << " chosen list line";
    // Button captions on the stretched middle of the button.
    const int32_t cap = qim::PictureProperty("btncleft", "SIZEX");
    for (const char* button : {kOkButton, kCancelButton}) {
      EXPECT_GE(LeastContrast(metric(button, "X1") + cap + 1, metric(button, "Y1") + 2, metric(button, "X2") - cap - 1,
                              metric(button, "Y2") - 2),
                tavixgui::kReadableContrast)
          << skin << " " << button;
    }
  }
}

}  // namespace
}  // namespace velmora::testing
