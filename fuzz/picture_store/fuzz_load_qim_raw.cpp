// Arbitrary bytes as a QIMRAW file, loaded at a load position from the input.
#include "fuzz_support.h"
#include "picture/qim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qim::LoadQimRaw("fuzz", qim::fuzzing::Prepare(data, size, "fuzz.raw").string());
  qim::fuzzing::CheckTable();
  return 0;
}
