// PackUnpacker: the LZ4 file utilities' plain singleton that turns downloaded content into local
// files. UnpackPack answers a routine that unpacks a content pack (PackFile: a header table and
// one Lz4ChunkStream per entry) into the persistent folder under each entry's name, one entry a
// step; UnpackFile answers a routine that writes the chunk stream's bytes to a path in one step.
//
// The bytes and the names come from the content server: the pack's header is checked whole and
// every entry name must be a safe relative name (ResPath::IsSafeName) before the first file is
// written, so a damaged pack or a name that would leave the persistent folder raises
// InvalidOperationException with a clear text and writes nothing; a damaged entry raises the
// chunk stream's error. Install hands both routines to the content downloader. Main thread.
//
// Its own library above the game framework (whose pack file and chunk stream it reads), while
// the framework's downloader below reaches it through DownloadMgr::SetUnpacker.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
namespace Runtime
{
class Image;
}

class PackUnpacker final : public Singleton<PackUnpacker>
{
public:
    PackUnpacker() {}

    System::Collections::IEnumerator* UnpackPack(System::ArrayOf<uint8_t>* bytes);
    System::Collections::IEnumerator* UnpackFile(System::ArrayOf<uint8_t>* bytes, System::String* path);

    // Files written by the routines of this instance.
    int32_t GetWrittenCount() const { return writtenCount; }

    // Makes DownloadMgr unpack through this class.
    static void Install();
    // The bytes of a chunk stream, whole; the stream's errors raise.
    static System::ArrayOf<uint8_t>* DecompressAll(System::ArrayOf<uint8_t>* bytes);
    // Writes bytes to path (folders made as needed); IOException on failure.
    static void WriteFile(System::String* path, System::ArrayOf<uint8_t>* bytes);

    static void RegisterClass(Runtime::ClassBuilder<PackUnpacker>& builder);

private:
    friend class PackUnpackRoutine;
    int32_t writtenCount = 0;
};

// Registers the unpacker's classes in the game's image and installs it.
void RegisterPackUnpackerClasses(Runtime::Image* image);
