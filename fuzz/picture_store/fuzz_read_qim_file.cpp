// Arbitrary bytes as a .qim file, read and registered at a load position from the input.
#include "fuzz_support.h"
#include "picture/qim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = qim::fuzzing::Prepare(data, size, "fuzz.qim");
  // The reader takes names below the current folder.
  const std::string name =
      std::filesystem::relative(file, std::filesystem::current_path()).replace_extension().string();
  qim::LoadQimPicture(name);
  qim::LocatePicture(name);
  qim::fuzzing::CheckTable();
  return 0;
}
