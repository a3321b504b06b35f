// The main of a fuzz harness built without libFuzzer (the sanitizer test build): runs the
// harness once on every file of the folders (or on the files) given, in name order, after the
// harness's own initialisation if it has one. A crash, a sanitizer report or a leak ends the
// process with a non-zero status, so a test that replays the committed seeds catches what a
// change broke in the code a harness reaches.
//
// Usage: fuzz_<name> [--results=<file.xml>] <folder or file>...
// --results writes a test-result file with one case per input (all passed: a failing input never
// returns), the form the test script sums up.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{
bool CollectInputs(const std::filesystem::path& path, std::vector<std::filesystem::path>& inputs)
{
    std::error_code code;
    if (std::filesystem::is_regular_file(path, code))
    {
        inputs.push_back(path);
        return true;
    }
    if (!std::filesystem::is_directory(path, code))
    {
        std::fprintf(stderr, "replay: '%s' is neither a file nor a folder\n", path.c_str());
        return false;
    }
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(path, code), end; !code && it != end; it.increment(code))
    {
        if (it->is_regular_file(code))
            found.push_back(it->path());
    }
    if (code)
    {
        std::fprintf(stderr, "replay: folder '%s' does not read: %s\n", path.c_str(), code.message().c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool WriteResults(const std::string& file, const std::string& suite, const std::vector<std::filesystem::path>& inputs)
{
    std::error_code code;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, code); // as gtest makes its output's folder
    std::ofstream out(file, std::ios::trunc);
    const std::string name = XmlEscaped(suite);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites tests=\"" << inputs.size() << "\" failures=\"0\" disabled=\"0\" errors=\"0\" name=\"" << name
        << "\">\n  <testsuite name=\"" << name << "\" tests=\"" << inputs.size()
        << "\" failures=\"0\" disabled=\"0\" errors=\"0\">\n";
    for (const std::filesystem::path& input : inputs)
        out << "    <testcase name=\"" << XmlEscaped(input.filename().string()) << "\" status=\"run\" result=\"completed\" classname=\""
            << name << "\" />\n";
    out << "  </testsuite>\n</testsuites>\n";
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    std::string results;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--results=", 10) == 0)
            results = arg + 10;
        else if (!CollectInputs(arg, inputs))
            return 2;
    }
    if (inputs.empty())
    {
        std::fprintf(stderr, "replay: no inputs (usage: %s [--results=<file.xml>] <folder or file>...)\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> bytes;
    for (const std::filesystem::path& input : inputs)
    {
        if (!ReadWhole(input, bytes))
        {
            std::fprintf(stderr, "replay: input '%s' does not read\n", input.c_str());
            return 2;
        }
        // A buffer of the input's exact size, as libFuzzer passes it, so that a read one byte
        // past the end is a sanitizer report.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        LLVMFuzzerTestOneInput(exact.get(), bytes.size());
    }
    std::printf("replay: %zu inputs ran clean\n", inputs.size());
    const std::string suite = std::filesystem::path(argv[0]).filename().string();
    if (!results.empty() && !WriteResults(results, suite, inputs))
    {
        std::fprintf(stderr, "replay: the results file '%s' could not be written\n", results.c_str());
        return 2;
    }
    return 0;
}
