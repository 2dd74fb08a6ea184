// Loading a picture file of any kind the store reads, the loader chosen by the file name's extension.
#pragma once

#include <string>

namespace qim {

// The extension is the text after the last '.', compared in capitals: "QIM" (base to the .qim
// loader), "BMP" and "RLE" (base to LoadBmpPicture), "ICO" and "CUR" (base to LoadIconPicture),
// "QIMRAW" (the whole name is read, the base is the picture's name), "JPG" and "JPEG" (the whole
// name to LoadJpegPicture). Any other extension shows the "Error" box naming it and loads nothing.
void LoadPictureFile(const std::string& file_name);

}  // namespace qim
