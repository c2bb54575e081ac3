// Runs a fuzz target without libFuzzer: every file named on the command line, and every file in
// each folder named there (hidden ones left out), is handed to LLVMFuzzerTestOneInput once, in
// name order. A crash or a failed property ends the process; a name that is neither a file nor
// a folder is an error, so that a mistyped folder cannot pass unread.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

bool collect(const fs::path& name, std::vector<fs::path>& inputs) {
    if (fs::is_regular_file(name)) {
        inputs.push_back(name);
        return true;
    }
    if (!fs::is_directory(name))
        return false;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(name)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int at = 1; at < argc; ++at) {
        if (!collect(argv[at], inputs)) {
            std::cerr << "no such file or folder: " << argv[at] << '\n';
            return 2;
        }
    }
    for (const fs::path& input : inputs) {
        std::cerr << "replaying " << input.string() << '\n';
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << input.string() << '\n';
            return 2;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        // A buffer of exactly the input's size, as libFuzzer gives, so that the sanitizers see a
        // read past its end.
        const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::cout << "replayed " << inputs.size() << " inputs\n";
    return 0;
}
