// Runs a fuzz target's entry point over files, without libFuzzer: the regression inputs and
// the seed corpus as an ordinary test, in every build (under the sanitizers in the asan one).
//   fuzz_X_inputs FILE_OR_FOLDER...
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "FuzzTarget.h"

namespace {

int runFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << file.string() << "\n";
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of exactly the input's size, so that the sanitizers see a read past its end.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 0, failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (!std::filesystem::is_directory(path)) {
            failures += runFile(path);
            ++runs;
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (!entry.is_regular_file()) continue;
            failures += runFile(entry.path());
            ++runs;
        }
    }
    std::cout << runs << " inputs\n";
    return failures == 0 && runs > 0 ? 0 : 1;
}
