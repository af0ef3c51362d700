// A libFuzzer target, built once per reader with FUZZ_READER naming its function in FuzzInputs.h.
#include "fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    fuzzing::UseFuzzAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FUZZ_READER(data, size);
    return 0;
}
