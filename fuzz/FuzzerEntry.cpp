// The libFuzzer program of one target (SVTN_FUZZ_TARGET_NAME).
#include "fuzz/FuzzTargets.h"

// libFuzzer's entry points; its header, which declares them, is not installed here.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepareProcess();
    fuzz::require(fuzz::findTarget(SVTN_FUZZ_TARGET_NAME) != nullptr, "unknown target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto* target = fuzz::findTarget(SVTN_FUZZ_TARGET_NAME);
    return target->run(data, size);
}
