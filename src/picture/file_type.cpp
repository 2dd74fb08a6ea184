// The choice of a loader by the file name's extension.

#include "picture/file_type.h"

#include "picture/bmp.h"
#include "picture/icon.h"
#include "picture/jpeg.h"
#include "picture/qim_file.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"

namespace qim {

void LoadPictureFile(const std::string& file_name) {
  const size_t dot = file_name.rfind('.');
  const std::string base = dot == std::string::npos ? file_name : file_name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file_name.substr(dot + 1);
  const std::string kind = tavixunit::UpperCase(extension);

  // The capitals only choose the loader: the file opened is the one named, in its own letter case
  // (an .rle name stands for the .bmp file beside it).
  const std::string written = "." + extension;
  if (kind == "QIM") {
    LoadQimPicture(base, written);
  } else if (kind == "BMP") {
    LoadBmpPicture(base, written);
  } else if (kind == "RLE") {
    LoadBmpPicture(base);
  } else if (kind == "ICO" || kind == "CUR") {
    LoadIconPicture(base, written);
  } else if (kind == "QIMRAW") {
    // The file is the one named; only the picture is known by the base.
    LoadQimRaw(base, file_name);
  } else if (kind == "JPG" || kind == "JPEG") {
    LoadJpegPicture(file_name);
  } else {
    // TRANSLATORS: {0} is the end of a file name after its last dot, such as "png".
    const char* pattern = tavixunit::LibraryText(" Cannot open files of filetype \"{0}\"");
    tavixunit::ReportError(
        {"qim", tavixunit::LibraryText("Error"), tavixunit::FillIn(pattern, {extension}), "!", "APPLICATION"});
  }
}

}  // namespace qim
