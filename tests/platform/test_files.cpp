// The shared reader of files from outside: whole lines up to a limit, and a file that opened but
// cannot be read told apart from the end of a good one, without an exception.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"
#include "support/scratch_folder.h"

namespace tavixunit {
namespace {

namespace fs = std::filesystem;
using velmora_test::WriteWholeFile;

class Files : public ::testing::Test {
 protected:
  void SetUp() override { folder_.emplace("velmora-files"); }
  void TearDown() override { folder_.reset(); }

  // Every line of the file with a limit of 4, as "text" or "text+" for a long line, then "end" or
  // "failed".
  static std::vector<std::string> Lines(const std::string& path) {
    FileReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    LineRead read = reader.ReadLine(line, 4);
    for (; read == LineRead::kLine || read == LineRead::kLongLine; read = reader.ReadLine(line, 4)) {
      lines.push_back(read == LineRead::kLongLine ? line + "+" : line);
    }
    lines.push_back(read == LineRead::kEnd ? "end" : "failed");
    return lines;
  }

  std::optional<velmora_test::ScratchFolder> folder_;
};

TEST_F(Files, LinesAreWholeUpToTheLimitWithoutTheirEnds) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty file", "", {"end"}},
      {"CR LF and LF ends", "ab\r\ncd\n", {"ab", "cd", "end"}},
      {"last line without LF", "ab\ncd", {"ab", "cd", "end"}},
      {"empty lines", "\r\n\n", {"", "", "end"}},
      {"exactly the limit with CR LF", "abcd\r\nabcd\n", {"abcd", "abcd", "end"}},
      {"one over the limit", "abcde\nabcd\r\r\n", {"abcd+", "abcd+", "end"}},
      {"far over the limit", std::string(100000, 'x') + "\nok\n", {"xxxx+", "ok", "end"}},
      {"a CR inside stays", "a\rb\n", {"a\rb", "end"}},
      {"NUL bytes are bytes", std::string("a\0b\n", 4), {std::string("a\0b", 3), "end"}},
  };
  for (const Case& c : cases) {
    WriteWholeFile("lines.txt", c.content);
    EXPECT_EQ(Lines("lines.txt"), c.lines) << c.what;
  }
}

TEST_F(Files, FilesThatCannotBeReadAreToldApartFromGoodOnes) {
  WriteWholeFile("good.txt", "line\n");
  fs::create_directory("folder.txt");
  velmora_test::MakeFailingFile("failing.txt");
  struct Case {
    const char* path;
    FileStatus at_open;
    std::vector<std::string> lines;
    FileStatus after;
  };
  const Case cases[] = {
      {"good.txt", FileStatus::kGood, {"line", "end"}, FileStatus::kGood},
      {"missing.txt", FileStatus::kMissing, {"end"}, FileStatus::kMissing},
      {"no/such/folder.txt", FileStatus::kMissing, {"end"}, FileStatus::kMissing},
      {"", FileStatus::kMissing, {"end"}, FileStatus::kMissing},
      {"folder.txt", FileStatus::kUnreadable, {"failed"}, FileStatus::kUnreadable},
      {"/dev/zero", FileStatus::kUnreadable, {"failed"}, FileStatus::kUnreadable},  // would never end
      {"failing.txt", FileStatus::kGood, {"failed"}, FileStatus::kUnreadable},      // fails on reading
  };
  for (const Case& c : cases) {
    FileReader reader(c.path);
    EXPECT_EQ(reader.Status(), c.at_open) << c.path;
    EXPECT_EQ(reader.IsOpen(), c.at_open == FileStatus::kGood) << c.path;
    std::vector<std::string> lines;
    std::string line;
    for (LineRead read = LineRead::kLine; read == LineRead::kLine;) {
      read = reader.ReadLine(line);
      lines.push_back(read == LineRead::kLine ? line : read == LineRead::kEnd ? "end" : "failed");
    }
    EXPECT_EQ(lines, c.lines) << c.path;
    EXPECT_EQ(reader.Status(), c.after) << c.path;
    // Once failed, it stays failed.
    if (c.after == FileStatus::kUnreadable) {
      EXPECT_EQ(reader.ReadLine(line), LineRead::kFailed) << c.path;
    }
  }
}

TEST_F(Files, BlocksReportAFailureAfterTheOpen) {
  velmora_test::MakeFailingFile("failing.bin");
  FileReader reader("failing.bin");
  char buffer[16];
  EXPECT_EQ(reader.ReadBlock(buffer, sizeof buffer), 0u);
  EXPECT_EQ(reader.Status(), FileStatus::kUnreadable);
  EXPECT_FALSE(reader.IsOpen());
}

TEST_F(Files, WholeFilesAreReadOnlyWhenGoodAndWithinTheLimit) {
  WriteWholeFile("ten.bin", "0123456789");
  fs::create_directory("folder.bin");
  velmora_test::MakeFailingFile("failing.bin");
  WriteWholeFile("sparse.bin", "x");
  fs::resize_file("sparse.bin", std::uintmax_t{1} << 32);  // refused before it is read
  struct Case {
    const char* path;
    size_t limit;
    bool read;
  };
  const Case cases[] = {
      {"ten.bin", 10, true},     {"ten.bin", 9, false},      {"missing.bin", 10, false},
      {"folder.bin", 10, false}, {"failing.bin", 10, false}, {"sparse.bin", 100, false},
  };
  for (const Case& c : cases) {
    std::string content = "old";
    EXPECT_EQ(ReadFileContents(c.path, c.limit, content), c.read) << c.path << " " << c.limit;
    EXPECT_EQ(content, c.read ? "0123456789" : "") << c.path << " " << c.limit;
  }
  // Larger than one block, byte for byte.
  std::string big(200000, '\0');
  for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7);
  WriteWholeFile("big.bin", big);
  std::string content;
  ASSERT_TRUE(ReadFileContents("big.bin", big.size(), content));
  EXPECT_EQ(content, big);
}

// ---- Replacing files ------------------------------------------------------------------------------

std::string Contents(const std::string& path) {
  std::string content;
  return ReadFileContents(path, 1 << 20, content) ? content : "(unread)";
}

// A saved file that is a link: the file the link names is replaced beside itself, in its own
// folder, and the link stays a link; a link that points nowhere creates the file it names.
TEST_F(Files, ReplacingALinkReplacesTheFileItNames) {
  fs::create_directories("real/deeper");
  WriteWholeFile("real/deeper/save.vlm", "old");
  fs::permissions("real/deeper/save.vlm", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("deeper/save.vlm", "real/hop");  // relative to the link's own folder
  fs::create_symlink("real/hop", "save.vlm");
  ASSERT_TRUE(ReplaceFileContents("save.vlm", "new"));
  EXPECT_TRUE(fs::is_symlink("save.vlm"));
  EXPECT_TRUE(fs::is_symlink("real/hop"));
  EXPECT_EQ(Contents("real/deeper/save.vlm"), "new");
  EXPECT_EQ(fs::status("real/deeper/save.vlm").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists("save.vlm.new"));
  EXPECT_FALSE(fs::exists("real/deeper/save.vlm.new"));

  fs::create_symlink("real/nowhere.ini", "dangling.ini");
  ASSERT_TRUE(ReplaceFileContents("dangling.ini", "fresh"));
  EXPECT_TRUE(fs::is_symlink("dangling.ini"));
  EXPECT_EQ(Contents("real/nowhere.ini"), "fresh");

  // A loop is refused and nothing is written.
  fs::create_symlink("loop.b", "loop.a");
  fs::create_symlink("loop.a", "loop.b");
  EXPECT_FALSE(ReplaceFileContents("loop.a", "x"));
  EXPECT_TRUE(fs::is_symlink("loop.a"));
  EXPECT_FALSE(fs::exists("loop.a.new"));
}

// What a save killed before its rename left at the ".new" name never takes the next save's
// content elsewhere and is gone after it. A folder of that name is left alone and the save fails.
TEST_F(Files, ReplacingClearsWhatAnInterruptedSaveLeft) {
  WriteWholeFile("elsewhere.txt", "keep");
  struct Case {
    const char* path;
    std::function<void()> leave;  // what the interrupted save left behind
  };
  const Case cases[] = {
      {"stale.ini", [] { WriteWholeFile("stale.ini.new", "a much longer half-written content"); }},
      {"linked.ini", [] { fs::create_symlink("elsewhere.txt", "linked.ini.new"); }},
      {"dangling.ini", [] { fs::create_symlink("gone/nowhere", "dangling.ini.new"); }},
      {"pipe.ini", [] { ASSERT_EQ(mkfifo("pipe.ini.new", 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WriteWholeFile(c.path, "old");
    c.leave();
    ASSERT_TRUE(ReplaceFileContents(c.path, "new"));
    EXPECT_EQ(Contents(c.path), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(std::string(c.path) + ".new")));
  }
  EXPECT_EQ(Contents("elsewhere.txt"), "keep");
  EXPECT_FALSE(fs::exists("gone"));

  WriteWholeFile("folder.ini", "old");
  fs::create_directory("folder.ini.new");
  WriteWholeFile("folder.ini.new/inside", "kept");
  EXPECT_FALSE(ReplaceFileContents("folder.ini", "new"));
  EXPECT_EQ(Contents("folder.ini"), "old");
  EXPECT_EQ(Contents("folder.ini.new/inside"), "kept");
}

// Only a regular file is replaced. A pipe, a socket or a folder at the name, or at the end of its
// links, is refused and stays what it was; nothing is left beside it (a device behaves the same, but
// making one needs root).
TEST_F(Files, ReplacingRefusesAnythingButARegularFile) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", "socket");
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directory("folder");
  fs::create_symlink("pipe", "to-pipe");
  fs::create_symlink("to-pipe", "to-to-pipe");
  fs::create_symlink("socket", "to-socket");
  fs::create_symlink("folder", "to-folder");
  struct Case {
    const char* path;
    const char* end;  // where its links end
    fs::file_type type;
  };
  const Case cases[] = {
      {"pipe", "pipe", fs::file_type::fifo},
      {"to-pipe", "pipe", fs::file_type::fifo},
      {"to-to-pipe", "pipe", fs::file_type::fifo},
      {"socket", "socket", fs::file_type::socket},
      {"to-socket", "socket", fs::file_type::socket},
      {"folder", "folder", fs::file_type::directory},
      {"to-folder", "folder", fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(ReplaceFileContents(c.path, "new"));
    EXPECT_EQ(fs::symlink_status(c.end).type(), c.type);
    EXPECT_EQ(fs::symlink_status(c.path).type(), c.path == std::string(c.end) ? c.type : fs::file_type::symlink);
    EXPECT_FALSE(fs::exists(fs::symlink_status(std::string(c.end) + ".new")));
  }
  EXPECT_TRUE(fs::is_empty("folder"));
  close(listener);
}

}  // namespace
}  // namespace tavixunit
