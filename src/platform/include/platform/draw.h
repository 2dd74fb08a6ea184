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
void SetLineWidth(int32_t width);  // pen width in pixels for lines, frames and circles
int32_t LineWidth();
void SetDrawColour(uint32_t colour);  // the pen colour of the two-point DrawLine and DrawCircle
uint32_t DrawColour();
void SetTextColour(uint32_t colour);  // the colour WriteAt and WriteLine draw text in
uint32_t TextColour();
void SetBackgroundColour(uint32_t colour);  // behind opaque text; also what ClearScreen fills with
uint32_t BackgroundColour();
void SetBackgroundMode(const std::string& name);  // "OPAQUE" or "TRANSPARENT"
int32_t BackgroundMode();                         // 1 transparent, 2 opaque
// Selects the font for the text operations: face name, character-set word ("GREEK", "ANSI", ...),
// cell height in pixels, weight (400 normal, 700 bold), italic 0/1 and angle in tenths of a degree.
void SelectFont(const std::string& face, const std::string& charset, int32_t height, int32_t weight, int32_t italic,
                int32_t angle);
std::string FontFaceName();  // face of the selected font
int32_t FontCharset();       // 161 greek, 178 arabic, 204 russian, 0 ansi, 2 symbol, 1 default
void ChooseFontDialog();     // selects the next installed face and writes its name (no dialog here)
void SetClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // all 0 removes the limit

// Called by CreateMainWindow: the drawing state after creation.
void ResetDrawingState();

// ---- Text -----------------------------------------------------------------------------------
// Text is code page 1253 bytes.
int32_t TextWidth(const std::string& text);                   // pixels the text takes in the selected font
int32_t TextHeight(const std::string& text);                  // cell height of the selected font
void WriteAt(int32_t x, int32_t y, const std::string& text);  // cell top-left at (x, y)
void SetTextCursor(int32_t x, int32_t y);                     // where WriteLine writes next
int32_t TextCursorX();
int32_t TextCursorY();
void WriteLine(const std::string& text);         // at the text cursor, which then moves one line down
void WriteCentredLine(const std::string& text);  // WriteLine centred across the window
std::string ReadLine();  // a line typed at the text cursor, echoed as it is typed; Enter ends it

// ---- Shapes -----------------------------------------------------------------------------------
bool ReachesPastAllEdges(int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2);  // true: every shape of this box draws nothing
void PutPixel(int32_t x, int32_t y, uint32_t colour);
uint32_t PixelAt(int32_t x, int32_t y);  // kInvalidColour outside the window
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);                    // in the draw colour
void DrawFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);  // the four sides of a box
// A box outlined in line_colour and filled with fill_colour.
void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t line_colour, uint32_t fill_colour);
// The same box drawn as one vertical line per column.
void FillBoxByLines(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t line_colour, uint32_t fill_colour);
void DrawCircle(int32_t x, int32_t y, int32_t radius, uint32_t colour);  // outline around (x, y)
void DrawCircle(int32_t x, int32_t y, int32_t radius);                   // in the draw colour
void ClearScreen();                // the window in the background colour; text cursor to (0, 0)
void FillScreen(uint32_t colour);  // the window in one colour, now also the draw and background colour
void PaintDesktopBackground();     // the whole window in the desktop colour

// ---- Off-screen copy ----------------------------------------------------------------------------
void SaveScreen();                                                       // keeps a copy of the whole window
void RestoreScreenPart(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // copies a box of the copy back
void RestoreScreen();                                                    // copies all of the copy back
void FreeScreenCopy();                                                   // drops the copy

}  // namespace tavixunit
