// Arbitrary bytes as an icon file: read into the buffer, then into the store at a load position
// from the input. The reader must stay inside the file, the buffer and the pixel memory.
#include "fuzz_support.h"
#include "picture/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = qim::fuzzing::Prepare(data, size, "fuzz.ico");
  qim::LoadIconPicture((file.parent_path() / file.stem()).string(), ".ico");
  qim::fuzzing::CheckTable();
  return 0;
}
