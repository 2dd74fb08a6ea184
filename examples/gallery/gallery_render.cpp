// The widget gallery drawn headless: gallery_render SKIN OUT.ppm [SHAPE.pgm], run in the game
// folder. Writes the screen as a binary PPM and, when asked, the main window's shape as a PGM
// (255 inside the skin's outline, 0 outside).
#include <cstdio>
#include <fstream>
#include <string>

#include "gallery_screen.h"
#include "gui/environment/frame.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gallery_render SKIN OUT.ppm [SHAPE.pgm]\n");
    return 2;
  }
  tavixunit::CreateMainWindow(gallery::kTitle, gallery::kWidth, gallery::kHeight, 0);
  gallery::BuildGalleryScreen(gallery::StartGallery(argv[1]));
  std::ofstream picture(argv[2], std::ios::binary);
  picture << "P6\n" << gallery::kWidth << " " << gallery::kHeight << "\n255\n";
  for (int32_t y = 0; y < gallery::kHeight; ++y) {
    for (int32_t x = 0; x < gallery::kWidth; ++x) {
      // Read through the public drawing calls: the headless backend's test seam is not installed.
      const uint32_t pixel = tavixunit::ColourToPixel(tavixunit::PixelAt(x, y));
      const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
      picture.write(rgb, 3);
    }
  }
  if (argc > 3) {
    const tavixunit::Region shape = tavixgui::MainWindowShape();
    std::ofstream mask(argv[3], std::ios::binary);
    mask << "P5\n" << gallery::kWidth << " " << gallery::kHeight << "\n255\n";
    for (int32_t y = 0; y < gallery::kHeight; ++y) {
      for (int32_t x = 0; x < gallery::kWidth; ++x) {
        mask.put(shape.none || tavixunit::RegionContains(shape, x, y) ? static_cast<char>(255) : 0);
      }
    }
  }
  return picture.good() ? 0 : 1;
}
