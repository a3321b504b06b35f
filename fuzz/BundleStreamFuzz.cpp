// One input through the three readers of a bundle download: the container header parser, the
// payload directory parser, and a whole web stream into the in-memory file system (the bytes
// fed in two pieces, the last final, then waited for). Any crash, sanitizer report, leak or file
// left behind in "mem:/" is a finding; refusals are the expected outcome for most inputs.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/assets/WebStreamHeader.h"
#include "engine/serialize/files/MemoryFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool InitializeBundleFuzz()
{
    InstallMemoryFileSystemFactory();
    CreateFileSystem();
    return InitializeFuzzEngine();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeBundleFuzz();
    (void)initialized;

    WebStreamHeader header;
    ParseWebStreamHeader(header, data, data + size);

    UncompressedFileStream directory;
    directory.ParseDirectory(data, data + size);

    WebStream* stream = new WebStream(nullptr, Hash128(), size > 0 ? data[0] : 0);
    stream->Retain();
    const size_t half = size / 2;
    stream->FeedDownloadedData(data, half, false);
    stream->FeedDownloadedData(data + half, size - half, true);
    stream->WaitAndUpdate();
    stream->Release();

    // Everything a stream wrote goes with it.
    if (FileSystemHandler* memory = GetFileSystem()->MemoryFileSystem())
    {
        DynamicArray<FileEnumerationRecord> records(kMemFile);
        GetFileSystem()->Enumerate("mem:/", records, true, nullptr, 0);
        if (records.size() != 0)
            std::abort();
        (void)memory;
    }
    return 0;
}
