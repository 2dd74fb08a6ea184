// make_game_data <game folder>          writes every picture, sound, skin and cursor of the game
// make_game_data --preview <file.jpg>   writes one contact sheet of all of them for review
// make_game_data --icons <folder>       writes the program's icon, one PNG per size
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "gamedata/font.h"
#include "gamedata/generate.h"
#include "gamedata/icon.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc != 2 && !(argc == 3 && (first == "--preview" || first == "--icons"))) {
    std::fprintf(stderr, "usage: make_game_data <game folder> | --preview <file.jpg> | --icons <folder>\n");
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    if (argc == 3 && first == "--icons") {
      gamedata::WriteIcons(argv[2]);
    } else if (argc == 3) {
      gamedata::WriteFile(argv[2], gamedata::EncodeJpeg(gamedata::MakePreview(), 90));
    } else {
      for (const std::string& path : gamedata::WriteGameFolder(first))
        std::fprintf(stderr,
                     "make_game_data: warning: %s/%s is a program, not overwritten by the picture of that name\n",
                     first.c_str(), path.c_str());
    }
    gamedata::CloseFonts();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_game_data: done in %lld ms\n", static_cast<long long>(ms));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_game_data: %s\n", e.what());
    return 1;
  }
}
