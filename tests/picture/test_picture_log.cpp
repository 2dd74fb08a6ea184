// The two diagnostic logs: appended CR LF lines, created on first use, dropped when unwritable.
#include <filesystem>

#include "picture/picture_log.h"
#include "test_store_support.h"

namespace qim {
namespace {

using testing::ReadWholeFile;
using PictureLogTest = testing::StoreTest;

// Comparing the whole file shows both that the second dump was added behind the first and that
// each line ends in CR LF. An empty table still gets its slot line, left blank.
TEST_F(PictureLogTest, DumpsAreCreatedThenAppended) {
  WriteStoreStatistics("first");
  RegisterPicture("upleft", 0, 0, 1, 1);
  // Registered second but listed first, since the dump follows the sorted table and not the order
  // of registration.
  RegisterPicture("BTNEXIT", 0, 0, 1, 1);
  SetBinarySearch(false);
  WriteStoreStatistics("second");
  EXPECT_EQ(ReadWholeFile(kStatisticsFile),
            "QIM SESSION START 0.751------------------\r\n"
            "QIM loaded : 0\r\n"
            "Reason of output : first\r\n"
            "BINARY SEARCH WAS ON\r\n"
            "\r\n"
            "SESSION END---------------------------------\r\n"
            "QIM SESSION START 0.751------------------\r\n"
            "QIM loaded : 2\r\n"
            "Reason of output : second\r\n"
            "BINARY SEARCH WAS OFF\r\n"
            "1=BTNEXIT 2=UPLEFT \r\n"
            "SESSION END---------------------------------\r\n");
  EXPECT_FALSE(std::filesystem::exists(kDebugLogFile));
}

TEST_F(PictureLogTest, DebugLinesAreAppended) {
  WriteStoreDebugLine("QIM Memory Full");
  // The byte above 127 must reach the file unchanged, without any conversion.
  WriteStoreDebugLine("Could not unload QIM `\xe1` , 0");
  EXPECT_EQ(ReadWholeFile(kDebugLogFile), "QIM Memory Full\r\nCould not unload QIM `\xe1` , 0\r\n");
  EXPECT_FALSE(std::filesystem::exists(kStatisticsFile));
}

TEST_F(PictureLogTest, UnwritableLogsLoseTheirTextQuietly) {
  // A folder under the log's name makes opening the file fail.
  std::filesystem::create_directory(kStatisticsFile);
  std::filesystem::create_directory(kDebugLogFile);
  WriteStoreStatistics("lost");
  WriteStoreDebugLine("lost");
  // Unloading an unknown name writes a debug line of its own, so this covers the failure as met
  // from inside the store.
  UnloadPicture("nothing");
  EXPECT_TRUE(std::filesystem::is_directory(kStatisticsFile));
  EXPECT_TRUE(std::filesystem::is_empty(kDebugLogFile));
}

}  // namespace
}  // namespace qim
