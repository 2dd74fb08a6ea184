// The language texts are shown in: glibc's gettext looks the texts up; this module chooses the
// language (by the LANGUAGE variable gettext reads, and a messages locale that is not C, since
// gettext ignores LANGUAGE under C), sets the code page the translations are converted to, and
// lets gettext see only catalogues that were read whole and found sound.

#include "platform/language.h"

#include <libintl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"

extern "C" int _nl_msg_cat_cntr;  // glibc: raised, it makes gettext look its texts up again

#ifndef TAVIXUNIT_LOCALE_FOLDER
#define TAVIXUNIT_LOCALE_FOLDER "/usr/share/locale"
#endif

namespace tavixunit {
namespace {

// The English names are translated where they are shown (LanguageName), when the code page
// cannot hold the language's own name.
constexpr std::array<LanguageInfo, 6> kLanguages = {{
    {"en", "English", TextNoop("English"), 1253, true},
    {"el", "Ελληνικά", TextNoop("Greek"), 1253, true},
    {"de", "Deutsch", TextNoop("German"), 1252, true},
    {"fr", "Français", TextNoop("French"), 1252, true},
    {"es", "Español", TextNoop("Spanish"), 1252, true},
    // Every text wrapped in marks and made a third longer: a test finds the texts that miss the
    // catalogue by looking for text without the marks.
    {"qps", "Pseudo", TextNoop("Pseudo"), 1252, false},
}};

constexpr size_t kCatalogueLimit = 4u << 20;  // a catalogue of every text of a program is tens of KiB
constexpr char kNowhere[] = "/dev/null";      // a domain bound here finds no catalogue at all

struct Domain {
  std::string name;
  std::string folder;
  bool in_use = false;
};

struct State {
  std::string current = "en";
  std::vector<Domain> domains{{kLibraryDomain, TAVIXUNIT_LOCALE_FOLDER, false}};
  bool locale_checked = false;
};

State state;

Domain& DomainNamed(const std::string& name) {
  for (Domain& domain : state.domains) {
    if (domain.name == name) return domain;
  }
  return state.domains.emplace_back(Domain{name, "", false});
}

// gettext reads LANGUAGE only when the messages locale is not C; C.UTF-8 is always there and
// changes nothing else (the other categories stay as they were).
void EnsureMessagesLocale() {
  if (state.locale_checked) return;
  state.locale_checked = true;
  const char* now = std::setlocale(LC_MESSAGES, nullptr);
  if (now != nullptr && std::strcmp(now, "C") != 0 && std::strcmp(now, "POSIX") != 0) return;
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) std::setlocale(LC_MESSAGES, "C.utf8");
}

bool IsCOrPosix(const std::string& locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

uint32_t Word(const std::string& data, uint64_t at, bool swapped) {
  uint32_t value = 0;
  std::memcpy(&value, data.data() + at, 4);
  return swapped ? __builtin_bswap32(value) : value;
}

}  // namespace

std::span<const LanguageInfo> Languages() { return kLanguages; }

const LanguageInfo* FindLanguage(const std::string& code) {
  std::string base;
  for (char ch : code) {
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    base += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  for (const LanguageInfo& language : kLanguages) {
    if (base == language.code) return &language;
  }
  return nullptr;
}

std::string DesktopLanguage() {
  std::string locale = Variable("LC_ALL");
  if (locale.empty()) locale = Variable("LC_MESSAGES");
  if (locale.empty()) locale = Variable("LANG");
  if (IsCOrPosix(locale)) return "en";
  const std::string list = Variable("LANGUAGE");
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (const LanguageInfo* language = FindLanguage(list.substr(start, end - start))) return language->code;
    start = end + 1;
  }
  const LanguageInfo* language = FindLanguage(locale);
  return language != nullptr ? language->code : "en";
}

std::string LanguageName(const LanguageInfo& language) {
  if (FitsTextCodePage(language.native_name)) return Utf8ToText(language.native_name);
  return LibraryText(language.english_name);
}

void BindTextDomain(const std::string& domain, const std::string& folder) {
  Domain& bound = DomainNamed(domain);
  if (bound.folder == folder) return;
  bound.folder = folder;
  // In another language than English, the new folder's catalogue is checked now, not at the
  // first text.
  if (state.current != "en") SetLanguage(state.current);
}

bool SetLanguage(const std::string& code) {
  const LanguageInfo* language = FindLanguage(code);
  const bool known = language != nullptr;
  if (!known) language = &kLanguages[0];
  state.current = language->code;
  SetTextCodePage(language->code_page);
  const bool english = state.current == "en";
  if (!english) EnsureMessagesLocale();
  const char* codeset = language->code_page == 1252 ? "CP1252" : "CP1253";
  for (Domain& domain : state.domains) {
    const std::string path = domain.folder + "/" + state.current + "/LC_MESSAGES/" + domain.name + ".mo";
    domain.in_use = !english && !domain.folder.empty() && CheckCatalogue(path).empty();
    if (english) continue;
    bindtextdomain(domain.name.c_str(), domain.in_use ? domain.folder.c_str() : kNowhere);
    bind_textdomain_codeset(domain.name.c_str(), codeset);
  }
  if (!english) {
    setenv("LANGUAGE", language->code, 1);
    ++_nl_msg_cat_cntr;
  }
  return known;
}

const std::string& CurrentLanguage() { return state.current; }

bool CatalogueInUse(const std::string& domain) {
  for (const Domain& d : state.domains) {
    if (d.name == domain) return d.in_use;
  }
  return false;
}

std::string CheckCatalogue(const std::string& path) {
  std::string data;
  if (!ReadFileContents(path, kCatalogueLimit, data)) return "cannot be read, or is larger than 4 MiB";
  if (data.size() < 28) return "is too short for a catalogue";
  bool swapped = false;
  if (Word(data, 0, false) != 0x950412de) {
    if (Word(data, 0, true) != 0x950412de) return "is not a catalogue";
    swapped = true;
  }
  if (Word(data, 4, swapped) != 0) return "is a catalogue of another revision";
  const uint64_t count = Word(data, 8, swapped);
  const uint64_t size = data.size();
  // Each table holds (length, offset) pairs; every text must lie inside the file, NUL-ended.
  for (const uint64_t table : {uint64_t{Word(data, 12, swapped)}, uint64_t{Word(data, 16, swapped)}}) {
    if (table + count * 8 > size) return "has a table past its end";
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t length = Word(data, table + i * 8, swapped);
      const uint64_t offset = Word(data, table + i * 8 + 4, swapped);
      if (offset + length >= size || data[offset + length] != '\0') return "has a text past its end";
    }
  }
  const uint64_t hash_size = Word(data, 20, swapped);
  const uint64_t hash_at = Word(data, 24, swapped);
  if (hash_size != 0) {
    if (hash_at + hash_size * 4 > size) return "has a hash table past its end";
    for (uint64_t i = 0; i < hash_size; ++i) {
      if (Word(data, hash_at + i * 4, swapped) > count) return "has a hash table that points past its texts";
    }
  }
  return "";
}

const char* Translate(const char* domain, const char* text) {
  if (text == nullptr) return "";
  if (*text == '\0' || state.current == "en") return text;  // "" would give the catalogue's header
  // Called for every text drawn: the domains are looked up without making a string.
  for (const Domain& d : state.domains) {
    if (d.in_use && std::strcmp(d.name.c_str(), domain) == 0) return dgettext(domain, text);
  }
  return text;
}

const char* LibraryText(const char* text) { return Translate(kLibraryDomain, text); }

std::string FillIn(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
        pattern[i + 2] == '}') {
      const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
      if (index < values.size()) {
        out += *(values.begin() + index);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

void ResetLanguage() {
  state.current = "en";
  state.domains = {{kLibraryDomain, TAVIXUNIT_LOCALE_FOLDER, false}};
  SetTextCodePage(1253);
}

}  // namespace tavixunit
