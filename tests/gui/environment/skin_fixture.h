// Small skins written at test time: .qim pictures of a given size and colour, and a whole skin
// folder of 42 parts whose sizes a test chooses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "gui/environment/skin.h"
#include "platform/draw.h"

namespace velmora_test {

constexpr uint32_t kKeyColour = tavixunit::MakeColour(123, 123, 0);

// A "qim1" picture with every pixel written; colour(x, y) for x in 1..width, y in 1..height.
inline void WriteQim(const std::filesystem::path& file, int32_t width, int32_t height,
                     const std::function<uint32_t(int32_t, int32_t)>& colour) {
  std::ofstream out(file, std::ios::binary);
  out << "{*" << file.stem().string() << "=qim1*[BK(0,0,0)][LENGTH(" << width << ")][WIDTH(" << height << ")]&\n";
  for (int32_t y = 1; y <= height; ++y) {
    for (int32_t x = 1; x <= width; ++x) {
      const uint32_t c = colour(x, y);
      out << "c" << tavixunit::RedOf(c) << "," << tavixunit::GreenOf(c) << "," << tavixunit::BlueOf(c) << "p" << x
          << "," << y;
    }
    out << "\n";
  }
  out << "}\n";
}

// A distinct opaque colour for each part (never the key colour).
inline uint32_t PartColour(int32_t part) { return tavixunit::MakeColour(part * 5, 200 - part * 3, 10 + part); }

// Writes every part of a skin into folder (and folder/Window) with the sizes size(part) gives and
// the pixels colour(part, x, y) gives (PartColour by default); a part for which skip(part) is true
// is left out.
struct PartShape {
  int32_t width = 4;
  int32_t height = 4;
};
using PartPixels = std::function<uint32_t(int32_t part, int32_t x, int32_t y)>;
inline void WriteSkin(
    const std::filesystem::path& folder, const std::function<PartShape(int32_t)>& size,
    const std::function<bool(int32_t)>& skip = [](int32_t) { return false; },
    const PartPixels& colour = [](int32_t part, int32_t, int32_t) { return PartColour(part); }) {
  std::filesystem::create_directories(folder / "Window");
  for (int32_t part = 1; part <= tavixgui::kSkinParts; ++part) {
    if (skip(part)) continue;
    const bool window = part >= tavixgui::kFirstWindowPart && part <= tavixgui::kLastWindowPart;
    const PartShape shape = size(part);
    WriteQim((window ? folder / "Window" : folder) / (tavixgui::SkinPartName(part) + ".qim"), shape.width, shape.height,
             [&](int32_t x, int32_t y) { return colour(part, x, y); });
  }
}

}  // namespace velmora_test
