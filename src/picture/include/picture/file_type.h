// Loading a picture file of any kind the store reads, the loader chosen by the file name's extension.
#pragma once

#include <string>

namespace qim {

// The extension is the text after the last '.', compared in capitals: "QIM" (the .qim loader),
// "BMP" (LoadBmpPicture), "ICO" and "CUR" (LoadIconPicture) read the file as named, in its own
// letter case, and register the base; "RLE" reads base + ".bmp"; "QIMRAW" (the whole name is read,
// the base is the picture's name), "JPG" and "JPEG" (the whole name to LoadJpegPicture). Any other
// extension shows the "Error" box naming it and loads nothing.
void LoadPictureFile(const std::string& file_name);

}  // namespace qim
