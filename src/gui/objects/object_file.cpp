// The object data file: writing the table as lines of text and reading it back into the table.
#include "gui/objects/object_file.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "gui/objects/gui_state.h"
#include "gui/objects/objects.h"
#include "gui/text/splitters.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

// TRANSLATORS: TavixGUI is the name of the library of windows and buttons.
constexpr const char* kErrorCaption = tavixunit::TextNoop("TavixGUI Error");
// TRANSLATORS: the program's windows and buttons could not be written to their file.
constexpr const char* kCannotWriteText = tavixunit::TextNoop("Error Deflashing data ");
constexpr const char* kOldFormatText = tavixunit::TextNoop(
    // TRANSLATORS: Flash_TavixGUI names the program's file of windows and buttons.
    "It appears that Flash_TavixGUI runs old code.. Update to the newest TavixGUI , Incorrect reading..");

void ShowWarning(const char* text) {
  tavixunit::ReportError(
      {"tavixgui", tavixunit::LibraryText(kErrorCaption), tavixunit::LibraryText(text), "!", "APPLICATION"});
}

// A read-only stream over a C file that remembers whether the system failed a read, which the
// end of the file and a broken read would otherwise both look like.
class CheckedFileBuffer : public std::streambuf {
 public:
  explicit CheckedFileBuffer(std::FILE* file) : file_(file) {}
  bool Failed() const { return failed_; }

 protected:
  int_type underflow() override {
    const size_t got = std::fread(buffer_, 1, sizeof buffer_, file_);
    if (got == 0) {
      if (std::ferror(file_) != 0) failed_ = true;
      return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::FILE* file_;
  char buffer_[4096];
  bool failed_ = false;
};

int32_t NumberOf(const std::string& line) {
  int32_t number = 0;
  return ReadNumber(line, number) ? number : 0;
}

// One object's fourteen lines into the record; false when the file ends first.
bool ReadRecord(CheckedFileBuffer& in, ObjectRecord& record) {
  std::string* texts[kObjectFileTexts] = {&record.name,   &record.type,   &record.value, &record.sound,
                                          &record.cursor, &record.extra1, &record.owner, &record.label};
  int32_t* numbers[kObjectFileNumbers] = {&record.x1, &record.y1,     &record.x2,
                                          &record.y2, &record.extra2, &record.type_code};
  std::string line;
  for (std::string* text : texts) {
    if (!tavixunit::ReadBoundedLine(in, *text, kObjectFileLineLength)) return false;
  }
  for (int32_t* number : numbers) {
    if (!tavixunit::ReadBoundedLine(in, line, kObjectFileLineLength)) return false;
    *number = NumberOf(line);
  }
  return true;
}

[[noreturn]] void EndWithReadError(const std::string& file_name) {
  tavixunit::ReportFatalError({"tavixgui", "", "TavixGUI: could not read the object data file " + file_name, "", "",
                               tavixunit::kInputOutputErrorExit});
}

}  // namespace

void WriteObjectFile(const std::string& file_name) {
  std::string content;
  const auto line = [&content](const std::string& text) {
    content += text;
    content += "\r\n";
  };
  line(tavixunit::NumberText(ObjectCount()));
  line(tavixunit::NumberText(kObjectFileTexts));
  line(tavixunit::NumberText(kObjectFileNumbers));
  for (int32_t slot = 1; slot <= ObjectCount(); ++slot) {
    const ObjectRecord& r = ObjectSlot(slot);
    for (const std::string* text : {&r.name, &r.type, &r.value, &r.sound, &r.cursor, &r.extra1, &r.owner, &r.label}) {
      line(*text);
    }
    for (int32_t number : {r.x1, r.y1, r.x2, r.y2, r.extra2, r.type_code}) line(tavixunit::NumberText(number));
  }
  if (!tavixunit::ReplaceFileContents(file_name, content)) ShowWarning(kCannotWriteText);
}

void CreateAndWriteObjectFile(const std::string& file_name) {
  if (std::FILE* file = std::fopen(file_name.c_str(), "wb")) std::fclose(file);
  WriteObjectFile(file_name);
}

void ReadObjectFile(const std::string& file_name) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr) return;
  CheckedFileBuffer in(file);
  ResetObjects(0);
  std::string line;
  const int32_t claimed = tavixunit::ReadBoundedLine(in, line, kObjectFileLineLength) ? NumberOf(line) : 0;
  const int32_t texts = tavixunit::ReadBoundedLine(in, line, kObjectFileLineLength) ? NumberOf(line) : 0;
  const int32_t numbers = tavixunit::ReadBoundedLine(in, line, kObjectFileLineLength) ? NumberOf(line) : 0;
  if (texts != kObjectFileTexts || numbers != kObjectFileNumbers) ShowWarning(kOldFormatText);
  // The table holds 255 objects: a larger count loads the first 255, and the count becomes the
  // number of objects read whole.
  const int32_t wanted = std::clamp(claimed, 0, kMaxObjects);
  int32_t read = 0;
  while (read < wanted) {
    ObjectRecord record;
    if (!ReadRecord(in, record)) break;
    ++read;
    MutableObjectSlot(read) = record;
    SetObjectCount(read);
    if (!tavixunit::EqualsIgnoreCase(record.type, "border")) StampObject(read);
  }
  const bool failed = in.Failed();
  std::fclose(file);
  if (failed) EndWithReadError(file_name);
}

void DeleteObjectFile(const std::string& file_name) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr) return;
  std::fclose(file);
  std::remove(file_name.c_str());
}

}  // namespace tavixgui
