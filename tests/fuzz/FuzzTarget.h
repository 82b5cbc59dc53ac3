#pragma once
// The one entry point of a fuzz target, as libFuzzer calls it (and RunInputs.cpp, over the
// saved inputs).
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
