// QIM transforms: operations that change a picture's cells in the pixel memory, compose pictures
// or measure them. Each one that changes cells releases the picture's ready image and mask, so the
// next fast draw shows the change. An unknown picture name changes nothing (and measures 0).
//
// A picture's cells are (left + 1 .. right + 1, top + 1 .. bottom + 1) of its selection.
#pragma once

#include <cstdint>
#include <string>

namespace qim {

// ---- Colours -----------------------------------------------------------------------------------------
// Channel "ALL", "RED", "GREEN" or "BLUE" (any case) times percent / 100, rounded, kept in 0..255.
void ScaleColours(const std::string& name, const std::string& channel, double percent);
// Every cell of the old colour gets the new one; the images are released only when a cell changed.
void ReplaceColour(const std::string& name, uint32_t old_colour, uint32_t new_colour);
// "HORIZONTALY" mirrors left and right, "VERTICALY" top and bottom, "COLOR" turns each channel c
// into 255 - c (any case); another mode changes nothing.
void FlipPicture(const std::string& name, const std::string& mode);
// Channel 1 copies red into all three channels of every cell, 2 green, 3 blue; others do nothing.
void GreyFromChannel(const std::string& name, int32_t channel);
// Each cell black where a channel differs by more than the tolerance from its right or lower
// neighbour (the last column and row compare with themselves there), white elsewhere.
void EdgePicture(const std::string& name, int32_t tolerance);
// Each pixel the mean of its averages with its right, lower and lower-right neighbours (taken at
// the edge where there are none). "SCREEN" smooths the window from (1, 1) to (W - 2, H - 2).
void SmoothPicture(const std::string& name);

// ---- Blocks ----------------------------------------------------------------------------------------
// The colour whose channels are the averages over the cells X1..X2 x Y1..Y2 inside the memory;
// black for an empty block.
uint32_t BlockAverage(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Makes the picture smaller, each new cell the block average of the cells it stands for, written
// from its first cell on; the rest of the old area turns black and the record shrinks to the new
// size. One size 0 is computed from the other by the picture's proportions; both 0 writes
// "Resize to 0 ?" as a centred line. Sizes above "SIZEX" / "SIZEY" or below 1 change nothing.
void ShrinkPicture(const std::string& name, int32_t new_width, int32_t new_height);
// Over the smallest of the three pictures, each target cell (i, j) gets per channel
// (100 - percent) * A / 100 + percent * B / 100, A and B the averages of the block x block cells
// from (i, j) of each picture (within that picture). A block below 1 does nothing.
void BlendPictures(const std::string& picture_a, const std::string& picture_b, const std::string& target,
                   int32_t percent, int32_t block);
// How much two pictures differ, 0..255: the channels differing by more than the tolerance, over
// the smaller of the two, times 255 / (3 x area). 0 for an empty area.
int32_t ComparePictures(const std::string& picture_a, const std::string& picture_b, int32_t tolerance);

}  // namespace qim
