// The Greek and English keyboard helpers. Every table works on code page 1253 bytes.
#include "gui/text/keyboard.h"

#include <array>

#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

struct State {
  int32_t key_poll_sleep = kDefaultKeyPollSleep;
  LanguageIndicator show_language = nullptr;
};

State state;

// ---- Code page 1253 letters ------------------------------------------------------------------------
constexpr uint8_t kCapitalAlpha = 193;
constexpr uint8_t kCapitalGamma = 195;
constexpr uint8_t kCapitalEpsilon = 197;
constexpr uint8_t kCapitalEta = 199;
constexpr uint8_t kCapitalIota = 201;
constexpr uint8_t kCapitalKappa = 202;
constexpr uint8_t kCapitalXi = 206;
constexpr uint8_t kCapitalOmicron = 207;
constexpr uint8_t kCapitalSigma = 211;
constexpr uint8_t kCapitalUpsilon = 213;
constexpr uint8_t kCapitalOmega = 217;
constexpr uint8_t kSmallAlpha = 225;
constexpr uint8_t kSmallOmega = 249;
constexpr uint8_t kFinalSigma = 242;
constexpr uint8_t kSmallSigma = 243;

uint8_t Byte(char c) { return static_cast<uint8_t>(c); }
char Char(uint8_t b) { return static_cast<char>(b); }

// A vowel without and with the tonos, small and capital.
struct Accent {
  uint8_t plain;
  uint8_t accented;
};
constexpr std::array<Accent, 14> kTonos = {{
    {193, 162},
    {197, 184},
    {199, 185},
    {201, 186},
    {207, 188},
    {213, 190},
    {217, 191},  // Α Ε Η Ι Ο Υ Ω
    {225, 220},
    {229, 221},
    {231, 222},
    {233, 223},
    {239, 252},
    {245, 253},
    {249, 254},  // α ε η ι ο υ ω
}};

using ByteTable = std::array<uint8_t, 256>;

constexpr ByteTable MakeUpperTable() {
  ByteTable table{};
  for (int32_t b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(b);
  for (int32_t b = kSmallAlpha; b <= kSmallOmega; ++b) table[b] = static_cast<uint8_t>(b - 32);
  table[kFinalSigma] = kCapitalSigma;
  for (size_t i = 7; i < kTonos.size(); ++i) table[kTonos[i].accented] = kTonos[i - 7].accented;
  for (int32_t b = 'a'; b <= 'z'; ++b) table[b] = static_cast<uint8_t>(b - 'a' + 'A');
  return table;
}
constexpr ByteTable kUpper = MakeUpperTable();
static_assert(kUpper[242] == 211 && kUpper[220] == 162 && kUpper[254] == 191 && kUpper[250] == 250);

constexpr ByteTable MakeTonosTable() {
  ByteTable table{};
  for (int32_t b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(b);
  for (const Accent& a : kTonos) table[a.plain] = a.accented;
  return table;
}
constexpr ByteTable kAddTonos = MakeTonosTable();

constexpr ByteTable MakeStripTable() {
  ByteTable table{};
  for (int32_t b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(b);
  for (size_t i = 0; i < 7; ++i) table[kTonos[i].accented] = kTonos[i].plain;
  // The accented capital alpha has always become the Latin A; the fast-text matcher and
  // SoundsSame depend on that, so Ά and Α do not compare equal after it.
  table[162] = 'A';
  return table;
}
constexpr ByteTable kStrip = MakeStripTable();

// The shifted characters of the keys from the apostrophe (39) to the backquote (96).
constexpr ByteTable MakeShiftTable() {
  ByteTable table{};
  for (int32_t b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(b);
  constexpr const char* kPairs = "'\",<-_.>/?0)1!2@3#4$5%6^7&8*9(;:=+[{\\|]}`~";
  for (const char* p = kPairs; *p != '\0'; p += 2) table[static_cast<uint8_t>(p[0])] = static_cast<uint8_t>(p[1]);
  return table;
}
constexpr ByteTable kShift = MakeShiftTable();
static_assert(kShift['\''] == '"' && kShift['`'] == '~' && kShift['a'] == 'a');

std::string MapBytes(const std::string& text, const ByteTable& table) {
  std::string result = text;
  for (char& c : result) c = Char(table[Byte(c)]);
  return result;
}

}  // namespace

// ---- Settings ------------------------------------------------------------------------------------

int32_t KeyPollSleep() { return state.key_poll_sleep; }

void SetKeyPollSleep(int32_t ms) { state.key_poll_sleep = ms < 0 ? 0 : ms; }

void SetLanguageIndicator(LanguageIndicator show) { state.show_language = show; }

// ---- Language and keys ---------------------------------------------------------------------------

void SwitchKeyboardLanguage() {
  // The language starts empty, which types English: the first switch must give Greek, or the
  // player's first F1 would seem to do nothing.
  const bool greek = tavixunit::EqualsIgnoreCase(tavixunit::KeyboardLanguage(), "GREEK");
  tavixunit::SetKeyboardLanguage(greek ? "ENGLISH" : "GREEK");
  if (state.show_language != nullptr) state.show_language(tavixunit::KeyboardLanguage());
}

void SwallowRepeats(const std::string& name) {
  // An empty name is "no key": it would wait for the next key press instead of swallowing.
  if (name.empty()) {
    tavixunit::ReadKey();
    tavixunit::Pause(state.key_poll_sleep);
    return;
  }
  std::string key;
  do {
    key = tavixunit::ReadKey();
    tavixunit::Pause(state.key_poll_sleep);
  } while (key == name);
}

// ---- Letters -------------------------------------------------------------------------------------

std::string GreekUpper(const std::string& text) { return MapBytes(text, kUpper); }

std::string ShiftChar(const std::string& key) {
  if (key.size() != 1) return GreekUpper(key);
  return GreekUpper(MapBytes(key, kShift));
}

std::string AddTonos(const std::string& key) {
  if (key.empty()) return key;
  std::string result = key;
  result[0] = Char(kAddTonos[Byte(result[0])]);
  return result;
}

std::string StripTonos(const std::string& text) { return MapBytes(text, kStrip); }

std::string CapitaliseFirst(const std::string& text) {
  if (text.empty()) return text;
  std::string result = text;
  result[0] = Char(kUpper[Byte(result[0])]);
  return result;
}

std::string FinalSigma(const std::string& text) {
  // A lone letter is not taken for a word ending: too little text to tell.
  if (text.size() < 2) return text;
  std::string result = text;
  for (size_t i = 0; i < result.size(); ++i) {
    const bool word_ends = i + 1 == result.size() || result[i + 1] == ' ';
    if (Byte(result[i]) == kSmallSigma && word_ends) result[i] = Char(kFinalSigma);
  }
  return result;
}

// ---- Sound comparison ------------------------------------------------------------------------------

bool SameLetterIgnoringCase(char a, char b) { return a == b || kUpper[Byte(a)] == kUpper[Byte(b)]; }

std::string PhoneticGreek(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = Byte(text[i]);
    const uint8_t next = i + 1 < text.size() ? Byte(text[i + 1]) : 0;
    uint8_t pair_sound = 0;
    if (c == kCapitalAlpha && next == kCapitalIota) pair_sound = kCapitalEpsilon;
    if ((c == kCapitalEpsilon || c == kCapitalOmicron) && next == kCapitalIota) pair_sound = kCapitalIota;
    if (c == kCapitalKappa && next == kCapitalSigma) pair_sound = kCapitalXi;
    if (pair_sound != 0) {
      result.push_back(Char(pair_sound));
      ++i;
    } else if (c == kCapitalGamma && next == kCapitalGamma) {
      result.push_back(Char(kCapitalGamma));
      result.push_back(Char(kCapitalKappa));
      ++i;
    } else if (c == kCapitalEta || c == kCapitalUpsilon) {
      result.push_back(Char(kCapitalIota));
    } else if (c == kCapitalOmega) {
      result.push_back(Char(kCapitalOmicron));
    } else {
      result.push_back(Char(c));
    }
  }
  return result;
}

std::string GreekToLatin(const std::string& text) {
  // Capitals Α (193) .. Ω (217); 210 is not a letter in the code page.
  static constexpr std::array<const char*, 25> kLatin = {
      "A",  "B", "G", "D", "E",     "Z", "H", "8", "I", "K", "L",  "M", "N",
      "KS", "O", "P", "R", nullptr, "S", "T", "Y", "F", "X", "PS", "W",
  };
  std::string result;
  result.reserve(text.size() + text.size() / 2);
  for (char ch : text) {
    uint8_t c = Byte(ch);
    for (size_t i = 0; i < 7; ++i) {
      if (c == kTonos[i].accented) c = kTonos[i].plain;  // Ά Έ Ή Ί Ό Ύ Ώ read as their plain letters
    }
    const char* latin = c >= kCapitalAlpha && c <= kCapitalOmega ? kLatin[c - kCapitalAlpha] : nullptr;
    if (latin != nullptr) {
      result += latin;
    } else {
      result.push_back(ch);
    }
  }
  return result;
}

bool SoundsSame(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto sound = [](const std::string& text) { return GreekToLatin(PhoneticGreek(StripTonos(GreekUpper(text)))); };
  return sound(a) == sound(b);
}

// ---- Module --------------------------------------------------------------------------------------

void ResetKeyboardHelpers() { state = State{}; }

}  // namespace tavixgui
