// The player-preference file over arbitrary bytes. A file that loads is saved and loaded again:
// the saved text must load and save to the same text. A file that does not load must be left
// as it is by a save, which goes beside it.
#include "host/PlayerPrefsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
std::string gPrefsFolder;

std::string ReadWholeText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool InitializePrefsFolder()
{
    // Saves flush to disk: a memory-backed folder keeps the runs fast.
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/nuvra-fuzz-prefs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    gPrefsFolder = pattern;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePrefsFolder();
    (void)initialized;
    const std::string path = gPrefsFolder + "/PlayerPrefs.txt";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << input;
    }

    PlayerPrefsFile prefs(path);
    if (!prefs.Load().empty())
    {
        prefs.SetInt("fuzz", 1);
        if (!prefs.Sync() || ReadWholeText(path) != input || prefs.GetSavedAsidePath() != path + ".saved-1")
        {
            std::fprintf(stderr, "a file that did not load was changed, or nothing was saved beside it\n");
            std::abort();
        }
        unlink(prefs.GetSavedAsidePath().c_str());
        return 0;
    }
    if (!prefs.Sync())
        std::abort();
    const std::string saved = ReadWholeText(path);
    PlayerPrefsFile again(path);
    if (!again.Load().empty() || !again.Sync() || ReadWholeText(path) != saved)
    {
        std::fprintf(stderr, "a saved file did not load back to the same text\n");
        std::abort();
    }
    return 0;
}
