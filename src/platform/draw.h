// tavixunit: immediate-mode drawing into the main window, with the drawing state the
// operations share. Colours are Win32 colour references: red in bits 0-7, blue in 16-23.
// Lines leave out their end point and get round ends when wider than 1 pixel; filled
// rectangles leave out their right column and bottom row, as the window system draws them.
#pragma once

#include <cstdint>
#include <string>

namespace tavixunit {

constexpr uint32_t kInvalidColour = 0xFFFFFFFFu;

// ---- Colours ----------------------------------------------------------------------------------
constexpr uint32_t MakeColour(int32_t red, int32_t green, int32_t blue) {
  return (static_cast<uint32_t>(red) & 0xFFu) | ((static_cast<uint32_t>(green) & 0xFFu) << 8) |
         ((static_cast<uint32_t>(blue) & 0xFFu) << 16);
}
constexpr int32_t RedOf(uint32_t colour) { return static_cast<int32_t>(colour & 0xFFu); }
constexpr int32_t GreenOf(uint32_t colour) { return static_cast<int32_t>((colour >> 8) & 0xFFu); }
constexpr int32_t BlueOf(uint32_t colour) { return static_cast<int32_t>((colour >> 16) & 0xFFu); }
// Between colour references and surface pixels (0x00RRGGBB).
constexpr uint32_t ColourToPixel(uint32_t colour) {
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr uint32_t PixelToColour(uint32_t pixel) { return ColourToPixel(pixel & 0xFFFFFFu); }
std::string ColourText(int32_t red, int32_t green, int32_t blue);  // "#RRGGBB"

// ---- Drawing state ---------------------------------------------------------------------------
void SetLineWidth(int32_t width);
int32_t LineWidth();
void SetDrawColour(uint32_t colour);
uint32_t DrawColour();
void SetTextColour(uint32_t colour);
uint32_t TextColour();
void SetBackgroundColour(uint32_t colour);
uint32_t BackgroundColour();
void SetBackgroundMode(const std::string& name);  // "OPAQUE" or "TRANSPARENT"
int32_t BackgroundMode();                         // 1 transparent, 2 opaque
void SelectFont(const std::string& face, const std::string& charset, int32_t height, int32_t weight,
                int32_t italic, int32_t angle);
std::string FontFaceName();
int32_t FontCharset();  // 161 greek, 178 arabic, 204 russian, 0 ansi, 2 symbol, 1 default
void ChooseFontDialog();
void SetClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // all 0 removes the limit

// Called by CreateMainWindow: the drawing state after creation.
void ResetDrawingState();

// ---- Text -----------------------------------------------------------------------------------
// Text is code page 1253 bytes.
int32_t TextWidth(const std::string& text);
int32_t TextHeight(const std::string& text);
void WriteAt(int32_t x, int32_t y, const std::string& text);
void SetTextCursor(int32_t x, int32_t y);
int32_t TextCursorX();
int32_t TextCursorY();
void WriteLine(const std::string& text);
void WriteCentredLine(const std::string& text);
std::string ReadLine();

// ---- Shapes -----------------------------------------------------------------------------------
bool ReachesPastAllEdges(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void PutPixel(int32_t x, int32_t y, uint32_t colour);
uint32_t PixelAt(int32_t x, int32_t y);  // kInvalidColour outside the window
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t line_colour, uint32_t fill_colour);
void FillBoxByLines(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t line_colour, uint32_t fill_colour);
void DrawCircle(int32_t x, int32_t y, int32_t radius, uint32_t colour);
void DrawCircle(int32_t x, int32_t y, int32_t radius);
void ClearScreen();
void FillScreen(uint32_t colour);
void PaintDesktopBackground();

// ---- Off-screen copy ----------------------------------------------------------------------------
void SaveScreen();
void RestoreScreenPart(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RestoreScreen();
void FreeScreenCopy();

}  // namespace tavixunit
