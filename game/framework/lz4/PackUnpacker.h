// PackUnpacker: the pack worker's base. It installs a content pack (PackFile: a header table,
// then each entry's bytes as one Lz4ChunkStream) into a folder, one file for each entry named
// rootPath + name + suffix, spread over frames as routines (UnpackRoutine) or in one call
// (UnpackNow), and marks each written file as excluded from backups. Lz4PackWorker supplies the
// LZ4 file operations it declares; Lz4JobMgr owns the one worker the game uses.
//
// Packs are downloads. Before the first file is written the whole header is read and checked:
// a header that is not one (sizes, counts, names past its end), a pack cut before its header
// ends, entries whose data would run past the bytes given, and entry names that are empty,
// absolute, hold a ".." part, a backslash or a NUL, or that resolve outside the folder once links
// are followed, all raise InvalidOperationException and write nothing. An entry whose chunks are
// damaged, or that unpacks to another length than its header says, raises the chunk stream's
// error (or IOException) and its partly written file is removed; earlier files stay.
//
// The header and entry state live in the worker, so one pack at a time per worker; every unpack
// starts and ends with ResetCounters (the buffers are kept until Dispose). Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
namespace System::IO
{
class MemoryStream;
}
namespace Runtime
{
class Image;
}

class PackUnpacker : public System::Object
{
public:
    static constexpr int32_t kHeaderBufferSize = 4096;
    static constexpr int32_t kDataBufferSize = 1000000;
    // The resource list travels in packs under this name and is installed under the name its
    // reader opens (the list extension); every other entry keeps its name.
    static constexpr const char* kSpecialName = "reslist";
    static constexpr const char* kSpecialSuffix = ".json";
    static constexpr const char* kNormalSuffix = "";
    // Joined to the persistent data path.
    static constexpr const char* kRootSeparator = "/";

    PackUnpacker();

    // filesDone / entries as a float; 0 while no entry list is known.
    float get_Progress() const;
    int32_t get_FilesDone() const { return filesDone; }
    // The end-of-unpack step: headerFill, entryFill and filesDone back to 0, the entry list
    // forgotten.
    virtual void ResetCounters();
    // The release step: both buffers, the entry list and the entry stream dropped; the worker
    // cannot unpack after it.
    virtual void Dispose();

    // Installs the pack into the persistent data folder.
    virtual System::Collections::IEnumerator* UnpackRoutine(System::ArrayOf<uint8_t>* pack);
    // The same in one call, into rootPath (a folder followed by the separator, or a name prefix).
    virtual void UnpackNow(System::ArrayOf<uint8_t>* pack, System::String* rootPath);
    // The header phase: collects header bytes; once the header is whole, checks it and hands
    // the bytes after it to the entry phase. Bytes that do not complete the header end it with
    // nothing written.
    virtual System::Collections::IEnumerator* HeaderRoutine(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count);
    virtual void FeedHeader(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count);
    // The entry phase over the data area (every entry's packed bytes back to back).
    virtual System::Collections::IEnumerator* EntriesRoutine(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count);
    virtual void WriteEntries(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count);

    // The LZ4 file operations (Lz4PackWorker). The three file writers answer false on any
    // failure, with the streams closed and a partly written target removed; DecompressBytes
    // lets its failure through.
    virtual bool CompressBytesToFile(System::ArrayOf<uint8_t>* bytes, System::String* path) = 0;
    virtual bool CompressFileToFile(System::String* source, System::String* target) = 0;
    virtual System::ArrayOf<uint8_t>* DecompressBytes(System::ArrayOf<uint8_t>* packed) = 0;
    virtual bool DecompressBytesToFile(System::ArrayOf<uint8_t>* packed, System::String* path) = 0;
    // Routines writing at most one data buffer (1,000,000 bytes) of unpacked bytes a frame.
    virtual System::Collections::IEnumerator* DecompressBytesRoutine(System::ArrayOf<uint8_t>* packed, System::String* path) = 0;
    virtual System::Collections::IEnumerator* DecompressFileRoutine(System::String* source, System::String* target) = 0;

    System::ArrayOf<uint8_t>* get_DataBuffer() const { return dataBuffer; }
    System::String* get_RootPath() const { return rootPath; }

    static void RegisterClass(Runtime::ClassBuilder<PackUnpacker>& builder);

protected:
    // The routine of one entry's packed bytes: the unpacked bytes must be expectedLength long.
    virtual System::Collections::IEnumerator* EntryRoutine(System::IO::MemoryStream* packed, System::String* path,
                                                            int64_t expectedLength) = 0;
    // The immediate form; false on failure (the target removed).
    virtual bool WriteEntry(System::IO::MemoryStream* packed, System::String* path, int64_t expectedLength) = 0;

private:
    friend class PackUnpackRoutine;

    // Takes header bytes; true when file data follows the whole header (its range set).
    bool TakeHeader(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count, int32_t& dataOffset,
                    int32_t& dataCount);
    // Refuses an entry list that would write outside the root or read past dataCount bytes.
    void CheckEntries(int32_t dataCount);
    // Collects entry index's packed bytes from the data area at dataOffset (advanced) into a
    // new entry stream; answers its target path.
    System::String* BeginEntry(int32_t index, System::ArrayOf<uint8_t>* bytes, int32_t& dataOffset, int32_t dataEnd);
    void FinishEntry(System::String* path);
    // After a whole pack went through the header phase: its header must have arrived.
    void EndUnpack();
    int32_t EntryCount() const;

    int32_t filesDone;
    System::ArrayOf<uint8_t>* headerBuffer;
    System::ArrayOf<uint8_t>* dataBuffer;
    int32_t headerFill;
    int32_t entryFill;
    System::String* suffix;
    System::String* specialName;
    System::String* normalSuffix;
    System::String* specialSuffix;
    System::String* rootPath;
    // The parsed entry list (null while none is known): names, packed and unpacked sizes.
    System::ArrayOf<System::String*>* entryNames;
    System::ArrayOf<uint32_t>* entryPackedSizes;
    System::ArrayOf<uint32_t>* entryUnpackedSizes;
    System::IO::MemoryStream* entryStream;
};

// Registers the pack worker's, the job front's and their routines' classes in the game's image
// and installs the job front as the content downloader's unpacker.
void RegisterPackUnpackerClasses(Runtime::Image* image);
