// The Debian package: built once from this build with cpack, then read back with dpkg-deb.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install_support.h"

namespace {

namespace fs = std::filesystem;
using velmora_test::RunCommand;

// Each step feeds the next: cpack fills a temporary folder, the loop picks the two packages out of
// it, and dpkg-deb lists their contents and fields as text to search. ASSERT guards what later
// steps need, while EXPECT lets one run report several missing entries.
TEST(DebianPackage, HoldsTheInstalledLayoutAndNamesWhatItNeeds) {
  const fs::path work = velmora_test::MakeTempFolder("velmora-package");
  int status = 0;
  // The 2>&1 puts cpack's error output into the log too, so the failure messages below can show
  // it.
  const std::string log = RunCommand(std::string("'") + VELMORA_CPACK_COMMAND + "' -G DEB --config '" +
                                         VELMORA_BUILD_FOLDER + "/CPackConfig.cmake' -B '" + work.string() + "' 2>&1",
                                     &status);
  ASSERT_EQ(status, 0) << log;
  fs::path deb;
  fs::path dev;
  for (const auto& entry : fs::directory_iterator(work)) {
    const std::string name = entry.path().filename().string();
    // The folder can also hold cpack's own working files, so only .deb entries count.
    if (entry.path().extension() != ".deb") continue;
    // The underscore ends the package name in a Debian file name, so the version after it need not
    // be known.
    if (name.starts_with("velmora_")) deb = entry.path();
    if (name.starts_with("libtavixgui-dev_")) dev = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << log;
  ASSERT_FALSE(dev.empty()) << log;

  const std::string files = RunCommand("dpkg-deb --contents '" + deb.string() + "'", &status);
  ASSERT_EQ(status, 0);
  for (const char* path :
       {"./usr/bin/velmora", "./usr/share/velmora/ancient", "./usr/share/velmora/velmorawin",
        "./usr/share/velmora/instructions.jpg", "./usr/share/velmora/Sounds/gong.wav",
        "./usr/share/velmora/Resources/skin1/colours.dat", "./usr/share/velmora/Resources/skin2/Window/",
        "./usr/share/velmora/Resources/Pointers/Arrow.cur", "./usr/share/applications/velmora.desktop",
        "./usr/share/metainfo/org.example.velmora.metainfo.xml", "./usr/share/icons/hicolor/48x48/apps/velmora.png",
        "./usr/share/icons/hicolor/128x128/apps/velmora.png", "./usr/share/icons/hicolor/256x256/apps/velmora.png",
        "./usr/share/man/man6/velmora.6.gz", "./usr/share/velmora/locale/el/LC_MESSAGES/velmora.mo",
        "./usr/share/velmora/locale/de/LC_MESSAGES/tavixgui.mo"}) {
    // The space and the newline pin the whole path: "./usr/bin/velmora-x" would not pass for
    // "./usr/bin/velmora". A folder therefore needs its closing slash, and a symbolic link, listed
    // with " -> target", would not match.
    EXPECT_NE(files.find(std::string(" ") + path + "\n"), std::string::npos) << path;  // one line each
  }
  EXPECT_EQ(files.find("/locale/qps"), std::string::npos) << "the pseudo language is the tests' own";
  EXPECT_EQ(files.find("/usr/local"), std::string::npos) << "a Debian package lives under /usr";
  EXPECT_EQ(files.find("highscores.ini"), std::string::npos);

  // Asked for several fields, dpkg-deb prints each with its name in front, which the searches
  // below rely on.
  const std::string fields = RunCommand("dpkg-deb --field '" + deb.string() + "' Package Section Depends", &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(fields.find("Package: velmora\n"), std::string::npos) << fields;
  EXPECT_NE(fields.find("Section: games\n"), std::string::npos) << fields;
  for (const char* package :
       {"libsdl2-2.0-0", "libfreetype6", "libfontconfig1", "libturbojpeg0", "libx11-6", "fonts-liberation2", "libc6"}) {
    // Only the name is searched for, so a version bound such as "libc6 (>= 2.34)" also passes.
    EXPECT_NE(fields.find(package), std::string::npos) << package << " missing in: " << fields;
  }

  // The libraries for other programs, in a package of their own; none of it in the game's.
  const std::string dev_files = RunCommand("dpkg-deb --contents '" + dev.string() + "'", &status);
  ASSERT_EQ(status, 0);
  // These start at a slash inside the path, so the library folder may differ by architecture.
  for (const char* path : {"/libtavixgui.a\n", "/libqim.a\n", "/libtavixunit.a\n", "/libtavixunit_headless.a\n",
                           "/include/tavixgui/gui/objects/objects.h\n", "/cmake/TavixGUI/TavixGUIConfig.cmake\n",
                           "/pkgconfig/tavixgui.pc\n", "/share/locale/el/LC_MESSAGES/tavixgui.mo\n"}) {
    EXPECT_NE(dev_files.find(path), std::string::npos) << path;
  }
  EXPECT_EQ(files.find("include/tavixgui"), std::string::npos);
  EXPECT_EQ(files.find("libtavixgui.a"), std::string::npos);
  std::error_code error;
  // With the error code, a failed removal does not throw and so cannot fail the test.
  fs::remove_all(work, error);
}

}  // namespace
