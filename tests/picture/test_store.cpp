// The picture table: sorted registration, the lookup memory and its check, selection, properties,
// removal, unloading, reset, settings and the pixel memory's edges.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>

#include "picture/picture_log.h"
#include "platform/window.h"
#include "test_store_support.h"

namespace qim {
namespace {

using testing::ReadWholeFile;
using StoreTableTest = testing::StoreTest;

// Slots count from 1, and slots 1 to PictureCount are the ones in use.
std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= PictureCount(); ++i) names.push_back(PictureRecord(i).name);
  return names;
}

// Builds the full text of one dump, with slots given as "1=NAME 2=NAME " including the last blank.
// Tests compare it with the whole file, so a second dump would fail them.
std::string Dump(int32_t count, const std::string& reason, const std::string& search, const std::string& slots) {
  return "QIM SESSION START 0.751------------------\r\nQIM loaded : " + std::to_string(count) +
         "\r\nReason of output : " + reason + "\r\nBINARY SEARCH WAS " + search + "\r\n" + slots +
         "\r\nSESSION END---------------------------------\r\n";
}

TEST_F(StoreTableTest, RegistrationSortsUpperCasedNamesAndRemembersTheLast) {
  RegisterPicture("B", 0, 0, 1, 1);
  RegisterPicture("a", 0, 0, 1, 1);
  RegisterPicture("C", 0, 0, 1, 1);
  RegisterPicture("tile(9,5", 0, 0, 1, 1);
  EXPECT_EQ(TableNames(), (std::vector<std::string>{"A", "B", "C", "TILE(9,5"}));
  // No lookup has run yet: registration itself stores the new name and its slot in the lookup
  // memory.
  EXPECT_EQ(LookupMemoryName(), "TILE(9,5");
  EXPECT_EQ(LookupMemoryIndex(), 4);
  EXPECT_EQ(LocatePicture("TiLe(9,5"), 4);
  EXPECT_EQ(LocatePicture("b"), 2);
  EXPECT_EQ(LocatePicture("D"), 0);
  // Only ASCII letters change case; code page 1253 letters stay as they are.
  RegisterPicture("\xe1\xe2", 0, 0, 1, 1);
  // Slot 5 means that bytes above 127 sort after the ASCII letters, so names compare as unsigned
  // bytes. Signed ones would put this name first.
  EXPECT_EQ(PictureRecord(5).name, "\xe1\xe2");
  // Neither the hits nor the miss on "D" may dump the table; a dump is kept for a lookup memory
  // that no longer fits the table.
  EXPECT_FALSE(std::filesystem::exists(kStatisticsFile));
}

TEST_F(StoreTableTest, EqualNamesStaySideBySideNewerAfterOlder) {
  // The first coordinate, 1 or 2, tells the two equal names apart after sorting.
  RegisterPicture("SAME", 1, 0, 0, 0);
  RegisterPicture("ZED", 0, 0, 0, 0);
  RegisterPicture("same", 2, 0, 0, 0);
  RegisterPicture("AB", 0, 0, 0, 0);
  RegisterPicture("SAM", 0, 0, 0, 0);  // a prefix sorts first
  EXPECT_EQ(TableNames(), (std::vector<std::string>{"AB", "SAM", "SAME", "SAME", "ZED"}));
  EXPECT_EQ(PictureRecord(3).x1, 1);
  EXPECT_EQ(PictureRecord(4).x1, 2);
}

TEST_F(StoreTableTest, CachesMoveWithTheirRecord) {
  RegisterPicture("B", 0, 0, 2, 2);
  // The image is given to B while it is in slot 1. Registering A moves B to slot 2, and the image
  // has to go along, with none left behind for A.
  MutablePictureRecord(1).ready = PictureImage{true, 2, 2, {1, 2, 3, 4}};
  RegisterPicture("A", 0, 0, 1, 1);
  EXPECT_FALSE(PictureRecord(1).ready.exists);
  EXPECT_TRUE(PictureRecord(2).ready.exists);
  EXPECT_EQ(PictureRecord(2).ready.pixels, (std::vector<uint32_t>{1, 2, 3, 4}));
  RemovePicture("A");
  EXPECT_TRUE(PictureRecord(1).ready.exists);
  // Removing A moves B back to slot 1; the slot it leaves must not keep a second copy of the
  // image.
  EXPECT_FALSE(PictureRecord(2).ready.exists);
}

// 255 names in a shuffled order: the table ends sorted, every name is found by binary and by linear
// search, and the 256th registration is dropped with one debug line.
TEST_F(StoreTableTest, FullTableStaysSortedAndRefusesTheNextPicture) {
  std::vector<std::string> names;
  // 7919 shares no factor with 1000, so the remainders of 255 different values of i are all
  // different: 0, 919, 838 and so on. Their lengths vary, which tests sorting as text, where
  // PIC100 comes before PIC19.
  for (int32_t i = 0; i < kMaxPictures; ++i) names.push_back("PIC" + std::to_string(i * 7919 % 1000));
  // The fixed seed repeats the same order on each run with the same library.
  std::shuffle(names.begin(), names.end(), std::mt19937(42));
  for (const std::string& name : names) RegisterPicture(name, 0, 0, 1, 1);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(TableNames(), names);

  RegisterPicture("EXTRA", 0, 0, 1, 1);
  EXPECT_EQ(PictureCount(), kMaxPictures);
  EXPECT_EQ(StoreSetting(5), kMaxPictures);
  // The refused name must not remain in the table's last slot either.
  EXPECT_EQ(PictureRecord(kTableSlots).name, "");
  EXPECT_EQ(ReadWholeFile(kDebugLogFile), "QIM Memory Full\r\n");
  EXPECT_EQ(LocatePicture("EXTRA"), 0);

  for (bool binary : {true, false}) {
    SetBinarySearch(binary);
    for (int32_t i = 1; i <= kMaxPictures; ++i) {
      // The names vector counts from 0 and the table from 1, hence i - 1. Both ways of searching
      // must give the same slot.
      EXPECT_EQ(LocatePicture(names[static_cast<size_t>(i - 1)]), i) << names[static_cast<size_t>(i - 1)];
    }
  }
  EXPECT_FALSE(std::filesystem::exists(kStatisticsFile));
  // The last record has nothing behind it to move up, so its slot must be blanked on its own.
  // Removing the first one then shifts all the others down by one, which frees slot kMaxPictures -
  // 1.
  RemovePicture(names.back());
  EXPECT_EQ(PictureRecord(kMaxPictures).name, "");
  RemovePicture(names.front());
  EXPECT_EQ(PictureCount(), kMaxPictures - 2);
  EXPECT_EQ(PictureRecord(1).name, names[1]);
  EXPECT_EQ(PictureRecord(kMaxPictures - 1).name, "");
}

TEST_F(StoreTableTest, PropertiesOfARectangle) {
  RegisterPicture("Pic", 10, 20, 60, 45);
  // OTHER sorts before PIC, so PIC is number 2 in the calls by number below.
  RegisterPicture("OTHER", 0, 0, 5, 5);  // slot 1, before PIC
  const int32_t w = tavixunit::WindowWidth();
  const int32_t h = tavixunit::WindowHeight();
  const struct {
    const char* property;
    int32_t number;
    int32_t value;
  } cases[] = {
      {"NUMBER", 1, 59},
      {"maxx", 1, 59},
      {"X2", 2, 59},
      {"MAXY", 3, 44},
      {"y2", 3, 44},
      {"SIZEX", 4, 49},
      {"sizey", 5, 24},
      {"X", 6, 10},
      {"X1", 6, 10},
      {"y", 7, 20},
      {"Y1", 7, 20},
      {"CENTERX", 8, w / 2 - 24 - 10},
      {"CENTERY", 9, h / 2 - 12 - 20},
      {"CENTERX2", 10, w / 2 - 24 - 10 + 59},
      {"CENTERY2", 11, h / 2 - 12 - 20 + 44},
      {"WIDTH", 12, 0},
  };
  // Each property is asked for by name and by number. For (10, 20, 60, 45) the right edge is 60 -
  // 1 = 59 and the width 60 - 10 - 1 = 49. CENTERX takes half of that, 24, and the left edge 10
  // from half the window width; CENTERX2 adds 59 to it. An unknown property gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(PictureProperty("pic", c.property), c.value) << c.property;
    EXPECT_EQ(PicturePropertyByNumber(2, c.number), c.value) << c.number;
  }
  // The picture's pixels are the cells (11..60, 21..45).
  const PictureSelection& s = CurrentSelection();
  // The selection holds left = x1 and right = x2 - 1, counted from 0, so adding 1 gives the cells.
  EXPECT_EQ((std::vector<int32_t>{s.left + 1, s.top + 1, s.right + 1, s.bottom + 1}),
            (std::vector<int32_t>{11, 21, 60, 45}));

  // An unknown name leaves the selection on the picture read before.
  EXPECT_EQ(PictureProperty("NOPE", "SIZEX"), 49);
  EXPECT_EQ(PicturePropertyByNumber(0, 4), 49);
  EXPECT_EQ(PicturePropertyByNumber(300, 4), 49);
  EXPECT_EQ(PictureProperty("OTHER", "SIZEX"), 4);
}

TEST_F(StoreTableTest, AllAndTheBmpCoreAreNotPictures) {
  RegisterPicture("P", 10, 20, 60, 45);
  // Settings 1 and 2 supply the right and bottom edges of "All", which starts at (1, 1).
  // SelectPicture returns 0 for it, as for a name not found.
  SetStoreSetting(1, 40);
  SetStoreSetting(2, 30);
  EXPECT_EQ(SelectPicture("All"), 0);
  EXPECT_EQ(CurrentSelection().left, 1);
  EXPECT_EQ(CurrentSelection().top, 1);
  EXPECT_EQ(CurrentSelection().right, 40);
  EXPECT_EQ(CurrentSelection().bottom, 30);

  SetLastBmpSize(640, 480);
  // Selects a real picture first, so that a BMP_CORE query that moved the selection would show in
  // its left edge.
  SelectPicture("P");
  EXPECT_EQ(PictureProperty("bmp_core", "sizex"), 640);
  EXPECT_EQ(PictureProperty("BMP_CORE", "SIZEY"), 480);
  EXPECT_EQ(CurrentSelection().left, 10);  // untouched
}

TEST_F(StoreTableTest, LookupOfAnUnloadedPictureDumpsTheTableOnce) {
  RegisterPicture("UPLEFT", 2, 2, 4, 4);
  RegisterPicture("LOGO", 1, 1, 3, 3);
  RegisterPicture("BTNEXIT", 3, 3, 5, 5);
  for (int32_t x = 1; x <= 6; ++x) {
    for (int32_t y = 1; y <= 6; ++y) SetStorePixel(x, y, 0x123456);
  }
  // LOGO is in slot 2 between BTNEXIT and UPLEFT. Unloading it looks it up, which leaves LOGO with
  // slot 2 in the lookup memory, and UPLEFT then moves into that slot.
  UnloadPicture("logo");
  EXPECT_TRUE(BinarySearchOn());
  EXPECT_EQ(TableNames(), (std::vector<std::string>{"BTNEXIT", "UPLEFT"}));
  // Cells 2..3 are blackened, also where UPLEFT covers them; the rest stays.
  for (int32_t x = 1; x <= 6; ++x) {
    for (int32_t y = 1; y <= 6; ++y) {
      // The rectangle (1, 1, 3, 3) covers the cells from 1 + 1 to 3, so column 1 and row 1 keep
      // their colour.
      const bool inside = x >= 2 && x <= 3 && y >= 2 && y <= 3;
      EXPECT_EQ(GetStorePixel(x, y), inside ? 0u : 0x123456u) << x << "," << y;
    }
  }

  EXPECT_EQ(LocatePicture("LOGO"), 0);
  EXPECT_EQ(LocatePicture("LOGO"), 0);  // the memory now holds 0 and never short-cuts
  // The reason names the picture asked for, the remembered slot 2 and the name now found there.
  // Only the first of the two lookups may write it.
  EXPECT_EQ(ReadWholeFile(kStatisticsFile), Dump(2, "QIM Locate (LOGO) as 2UPLEFT", "ON", "1=BTNEXIT 2=UPLEFT "));
  EXPECT_FALSE(std::filesystem::exists(kDebugLogFile));

  UnloadPicture("Nothere");
  // The log keeps the caller's spelling, while the table's names are upper-cased.
  EXPECT_EQ(ReadWholeFile(kDebugLogFile), "Could not unload QIM `Nothere` , 0\r\n");
  EXPECT_EQ(PictureCount(), 2);
}

TEST_F(StoreTableTest, UnloadReleasesCachesAndLogsRefusals) {
  static int32_t releases = 0;
  // The lambda captures nothing and so counts in a static. It returns false when an image could
  // not be released.
  SetReleaseImageHook([](PictureImage& image) {
    ++releases;
    return image.width != 99;  // the "window system" refuses images 99 wide
  });
  RegisterPicture("Keep", 0, 0, 1, 1);
  RegisterPicture("Pic", 0, 0, 1, 1);
  MutablePictureRecord(2).ready = PictureImage{true, 99, 1, {7}};
  MutablePictureRecord(2).mask = PictureImage{true, 1, 1, {1}};
  UnloadPicture("Pic");
  // Taken out again so that later unloads do not reach this lambda.
  SetReleaseImageHook(nullptr);
  // Both images are tried: the refused ready image does not stop the release of the mask. The
  // refusal is only logged, and the record still leaves the table.
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(ReadWholeFile(kDebugLogFile), "Could not DeleteObject DC ready `Pic`\r\n");
  EXPECT_EQ(TableNames(), (std::vector<std::string>{"KEEP"}));
  EXPECT_FALSE(PictureRecord(2).ready.exists);
  EXPECT_FALSE(PictureRecord(2).mask.exists);
}

TEST_F(StoreTableTest, ResetEmptiesTheStoreButKeepsTheLookupMemory) {
  RegisterPicture("FIRST", 0, 0, 10, 10);
  RegisterPicture("SECOND", 5, 5, 10, 10);
  SetStorePixel(1, 1, 0xFF);
  SetStorePixel(kMemoryWidth, kMemoryHeight, 0xFF);
  SetLoadPosition(3, 4);
  SetStoreSetting(3, 77);
  SetTransparentColour(0x7B7B00);
  // Fills the lookup memory with SECOND and slot 2, which the reset leaves alone.
  EXPECT_EQ(LocatePicture("second"), 2);

  ResetPictureStore();
  EXPECT_EQ(PictureCount(), 0);
  EXPECT_EQ(GetStorePixel(1, 1), 0u);
  EXPECT_EQ(GetStorePixel(kMemoryWidth, kMemoryHeight), 0u);
  EXPECT_EQ(LoadPositionX() + LoadPositionY() + StoreSetting(3), 0);
  EXPECT_EQ(CurrentSelection().left + CurrentSelection().right, 0);
  // Transparency is not part of what the reset clears, unlike the load position, the settings and
  // the selection.
  EXPECT_TRUE(TransparencyOn());
  EXPECT_EQ(LookupMemoryName(), "SECOND");

  EXPECT_EQ(LocatePicture("Second"), 0);  // the memory is stale now
  // Slot 2 is blank after the reset, so no name follows the 2 in the reason.
  const std::string dump = Dump(0, "QIM Locate (SECOND) as 2", "ON", "");
  EXPECT_EQ(ReadWholeFile(kStatisticsFile), dump);
  // The failed lookup before has set the remembered slot to 0, so these two misses add no dump.
  EXPECT_EQ(LocatePicture("FIRST"), 0);
  EXPECT_EQ(LocatePicture("SECOND"), 0);
  EXPECT_EQ(ReadWholeFile(kStatisticsFile), dump);
}

// Resident pages of the pixel memory, counted by the system.
static size_t ResidentCellPages() {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = sizeof(uint32_t) * static_cast<size_t>(kCellCount);
  // One byte per page, with the size rounded up so that a last partly used page is counted too.
  std::vector<unsigned char> resident((bytes + page - 1) / page);
  // mincore needs a start address on a page boundary, so the cells must begin on one. On failure
  // the bytes stay 0 and the count would read 0, which is why the result is checked.
  EXPECT_EQ(mincore(StoreCells(), bytes, resident.data()), 0);
  return static_cast<size_t>(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

TEST_F(StoreTableTest, OnlyWrittenCellsTakeMemoryAndAResetGivesThemBack) {
  ResetPictureStore();
  EXPECT_EQ(ResidentCellPages(), 0u);
  for (int32_t y = 1; y <= 93; ++y) SetStorePixel(1, y, 0x123456);  // one tile's column
  // How the cells lie across pages is left open: 93 writes touch at least one page and at most one
  // each.
  EXPECT_GE(ResidentCellPages(), 1u);
  EXPECT_LE(ResidentCellPages(), 93u);
  EXPECT_EQ(GetStorePixel(1, 93), 0x123456u);

  ResetPictureStore();
  // Counted before the read below, since reading a cell may itself bring its page back in.
  EXPECT_EQ(ResidentCellPages(), 0u);
  EXPECT_EQ(GetStorePixel(1, 93), 0u);
  SetStorePixel(1, 93, 7);  // the memory works on after a reset
  EXPECT_EQ(GetStorePixel(1, 93), 7u);
}

// Covers the empty name as well: it must not match a blank slot or an empty lookup memory, and no
// miss may dump the table.
TEST_F(StoreTableTest, EmptyTableFindsNothingQuietly) {
  for (bool binary : {true, false}) {
    SetBinarySearch(binary);
    EXPECT_EQ(LocatePicture("ANY"), 0);
    EXPECT_EQ(LocatePicture(""), 0);
    EXPECT_EQ(SelectPicture("ANY"), 0);
  }
  RemovePicture("ANY");
  EXPECT_EQ(PictureCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(kStatisticsFile));
}

TEST_F(StoreTableTest, PixelsAndSettingsOutsideTheirRangesTouchNothing) {
  // Marks the last and the first cell, so that an outside write that strays onto either shows up
  // below.
  SetStorePixel(kMemoryWidth, kMemoryHeight, 5);
  SetStorePixel(1, 1, 6);
  const int32_t outside[][2] = {{0, 1},
                                {1, 0},
                                {kMemoryWidth + 1, 1},
                                {1, kMemoryHeight + 1},
                                {INT32_MIN, INT32_MIN},
                                {INT32_MAX, INT32_MAX},
                                {-1, kMemoryHeight}};
  // The far values also test that the range check comes before any offset is worked out from them,
  // as that sum could overflow.
  for (const auto& p : outside) {
    SetStorePixel(p[0], p[1], 9);
    EXPECT_EQ(GetStorePixel(p[0], p[1]), 0u);
  }
  EXPECT_EQ(GetStorePixel(kMemoryWidth, kMemoryHeight), 5u);
  EXPECT_EQ(GetStorePixel(1, 1), 6u);
  // These two corners were never written. A coordinate one past an edge that spilled into a
  // neighbouring row or column could show up here.
  EXPECT_EQ(GetStorePixel(kMemoryWidth, 1), 0u);
  EXPECT_EQ(GetStorePixel(1, kMemoryHeight), 0u);

  EXPECT_EQ(StoreSetting(100), 2348);
  EXPECT_EQ(StoreSetting(101), 1424);
  // Slots outside the writable ones drop the value and read back as 0; slot 5 below reads as the
  // picture count and ignores writes.
  for (int32_t slot : {0, 9, 99, 102, -1}) {
    SetStoreSetting(slot, 5);
    EXPECT_EQ(StoreSetting(slot), 0);
  }
  SetStoreSetting(5, 200);  // the count belongs to the table
  EXPECT_EQ(PictureCount(), 0);
  SetStoreSetting(8, -3);
  EXPECT_EQ(StoreSetting(8), -3);

  // Rectangles at the ends of the integer range select and unload without leaving the memory.
  RegisterPicture("HUGE", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  // INT32_MAX - INT32_MIN - 1 is 2^32 - 2, which is -2 in 32 bits.
  EXPECT_EQ(PictureProperty("HUGE", "SIZEX"), -2);  // wraps like the 32-bit original
  UnloadPicture("HUGE");
  // This cell held 5, so the unload did blacken the memory up to its last cell while staying
  // inside it.
  EXPECT_EQ(GetStorePixel(kMemoryWidth, kMemoryHeight), 0u);
  EXPECT_EQ(StoreVersion(), "0.751");
}

TEST_F(StoreTableTest, PrepareOnRegistrationCallsTheDrawingHookOnlyWhenAllowed) {
  static std::vector<std::string> prepared;
  // A static keeps its contents when the test runs again in the same process.
  prepared.clear();
  RegisterPicture("one", 0, 0, 1, 1);
  EXPECT_FALSE(PrepareOnRegistration());
  // Installing the builder is what turns prepare-on-registration on.
  SetPrepareImagesHook([](const std::string& name) {
    prepared.push_back(name);
    return true;
  });
  EXPECT_TRUE(PrepareOnRegistration());
  // The hook gets the upper-cased name under which the record is stored, hence "TWO" below.
  RegisterPicture("two", 0, 0, 1, 1);
  // Disabling fast drawing blocks the call even though the hook is still installed, so "three" is
  // registered but not prepared.
  SetFastDrawingDisabled(true);
  RegisterPicture("three", 0, 0, 1, 1);
  SetPrepareImagesHook(nullptr);
  EXPECT_EQ(prepared, (std::vector<std::string>{"TWO"}));
}

}  // namespace
}  // namespace qim
