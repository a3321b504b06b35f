/*
 * Unpacks a pack held in memory into files below a root path, at once through UnpackNow or
 * stepwise through UnpackRoutine. Both ways follow one order: ResetCounters, TakeHeader, then
 * BeginEntry, the worker's write and FinishEntry for each entry, and at the end EndUnpack and
 * ResetCounters. The header, the entry tables and the current entry's stream live in fields, so
 * one worker can run one unpack at a time. Names and sizes are checked for the whole pack before
 * its first entry is written.
 */
#include "game/framework/lz4/PackUnpacker.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "game/framework/lz4/PackFile.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/lz4/Lz4FileRoutine.h"
#include "game/framework/lz4/Lz4JobMgr.h"
#include "game/framework/lz4/Lz4PackWorker.h"
#include "game/framework/lz4/PackUnpackRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
System::String* UnpackText(const char* text)
{
    return System::String::NewUtf8(text);
}

// The folder a root path text writes into: itself when it ends with the separator, else the
// folder of the name prefix it ends with.
std::filesystem::path RootFolderOf(const std::string& rootPath)
{
    // A root of "/data/x/" and one of "/data/x/ab" both give "/data/x".
    return std::filesystem::path(rootPath).parent_path();
}

// Compares whole path components, so "/a/content2/f" is outside "/a/content" although the text
// begins alike: the relative path starts with "..". The comparison does not look at the disk, so
// both paths must have their links resolved beforehand.
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    const std::filesystem::path relative = target.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

[[noreturn]] void RefuseName(const std::string& name)
{
    // The message travels as a C string, which a NUL inside the name would cut short.
    std::string shown = name;
    for (char& c : shown)
        if (c == '\0')
            c = '?';
    Runtime::ThrowInvalidOperation(("Refused pack entry name \"" + shown + "\": it would leave the content folder.").c_str());
}
} // namespace

// Both buffers are made once and reused from pack to pack until Dispose. The root set here lasts
// until UnpackRoutine or UnpackNow replaces it.
PackUnpacker::PackUnpacker()
    : filesDone(0), headerBuffer(System::ArrayOf<uint8_t>::New(kHeaderBufferSize)),
      dataBuffer(System::ArrayOf<uint8_t>::New(kDataBufferSize)), headerFill(0), entryFill(0),
      suffix(UnpackText("")), specialName(UnpackText(kSpecialName)), normalSuffix(UnpackText(kNormalSuffix)),
      specialSuffix(UnpackText(kSpecialSuffix)), rootPath(UnpackText(kRootSeparator)), entryNames(nullptr),
      entryPackedSizes(nullptr), entryUnpackedSizes(nullptr), entryStream(nullptr)
{
}

float PackUnpacker::get_Progress() const
{
    // Three files done of four give 0.75. Without entries the result is 0, which is also what it
    // falls back to after the final ResetCounters.
    const int32_t total = EntryCount();
    return total == 0 ? 0.0f : static_cast<float>(filesDone) / static_cast<float>(total);
}

int32_t PackUnpacker::EntryCount() const
{
    return entryNames == nullptr ? 0 : entryNames->GetLength();
}

// The buffers, the root path and the suffix texts stay. Old header bytes need no wiping, because
// headerFill at 0 puts them out of use.
void PackUnpacker::ResetCounters()
{
    headerFill = 0;
    entryFill = 0;
    filesDone = 0;
    entryNames = nullptr;
    entryPackedSizes = nullptr;
    entryUnpackedSizes = nullptr;
    entryStream = nullptr;
}

// Final for this worker: without headerBuffer, TakeHeader raises from now on.
void PackUnpacker::Dispose()
{
    ResetCounters();
    headerBuffer = nullptr;
    dataBuffer = nullptr;
}

System::Collections::IEnumerator* PackUnpacker::UnpackRoutine(System::ArrayOf<uint8_t>* pack)
{
    if (pack == nullptr)
        Runtime::ThrowArgumentNull("pack");
    // The root is set when the routine is created, but the counters are reset on its first step.
    rootPath = System::String::Concat(NuvraEngine::Application::get_persistentDataPath(), UnpackText(kRootSeparator));
    return Runtime::New<PackUnpackRoutine>(this, PackUnpackRoutine::kUnpack, pack, 0, pack->GetLength());
}

void PackUnpacker::UnpackNow(System::ArrayOf<uint8_t>* pack, System::String* root)
{
    if (pack == nullptr)
        Runtime::ThrowArgumentNull("pack");
    if (root == nullptr)
        Runtime::ThrowArgumentNull("rootPath");
    rootPath = root;
    // Clears what an unpack that ended in an exception left behind, since the reset at the end is
    // then not reached.
    ResetCounters();
    FeedHeader(pack, 0, pack->GetLength());
    EndUnpack();
    ResetCounters();
}

System::Collections::IEnumerator* PackUnpacker::HeaderRoutine(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count)
{
    return Runtime::New<PackUnpackRoutine>(this, PackUnpackRoutine::kHeader, bytes, offset, count);
}

// An incomplete header writes nothing and keeps its bytes in headerBuffer, so a later call can go
// on from there.
void PackUnpacker::FeedHeader(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count)
{
    int32_t dataOffset = 0;
    int32_t dataCount = 0;
    if (TakeHeader(bytes, offset, count, dataOffset, dataCount))
        WriteEntries(bytes, dataOffset, dataCount);
}

System::Collections::IEnumerator* PackUnpacker::EntriesRoutine(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count)
{
    return Runtime::New<PackUnpackRoutine>(this, PackUnpackRoutine::kEntries, bytes, offset, count);
}

// Stops at the first entry that fails; files written before it stay.
void PackUnpacker::WriteEntries(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count)
{
    int32_t dataOffset = offset;
    for (int32_t i = 0; i < EntryCount(); ++i)
    {
        System::String* path = BeginEntry(i, bytes, dataOffset, offset + count);
        if (!WriteEntry(entryStream, path, entryUnpackedSizes->At(i)))
            Runtime::ThrowInvalidOperation(("Could not unpack the pack entry into \"" + path->ToUtf8() + "\".").c_str());
        FinishEntry(path);
    }
}

bool PackUnpacker::TakeHeader(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count, int32_t& dataOffset,
                              int32_t& dataCount)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("bytes");
    if (headerBuffer == nullptr)
        Runtime::ThrowInvalidOperation("The pack worker was released.");
    if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > bytes->GetLength())
        Runtime::ThrowArgumentOutOfRange("count");
    // The buffer fills up across calls and may also take in entry data behind the header. That
    // does no harm, as entries are read from bytes, not from here.
    const int32_t take = std::min(kHeaderBufferSize - headerFill, count);
    if (take > 0)
        std::memcpy(headerBuffer->Data() + headerFill, bytes->Data() + offset, static_cast<size_t>(take));
    const int32_t oldFill = headerFill;
    headerFill += take;

    std::vector<PackFile::Entry> entries;
    const PackFile::HeaderState state = PackFile::ReadHeaderTable(headerBuffer, 0, headerFill, entries);
    if (state == PackFile::HeaderState::Damaged)
        Runtime::ThrowInvalidOperation("The downloaded content pack is damaged: its header is not a pack header.");
    if (state == PackFile::HeaderState::Incomplete)
    {
        if (headerFill < kHeaderBufferSize)
            return false;
        Runtime::ThrowInvalidOperation("The content pack's header is larger than 4096 bytes.");
    }
    const int64_t headerSize = static_cast<int64_t>(headerBuffer->Data()[0]) | int64_t(headerBuffer->Data()[1]) << 8 |
                               int64_t(headerBuffer->Data()[2]) << 16 | int64_t(headerBuffer->Data()[3]) << 24;
    const auto entryCount = static_cast<int32_t>(entries.size());
    entryNames = System::ArrayOf<System::String*>::New(entryCount);
    entryPackedSizes = System::ArrayOf<uint32_t>::New(entryCount);
    entryUnpackedSizes = System::ArrayOf<uint32_t>::New(entryCount);
    for (int32_t i = 0; i < entryCount; ++i)
    {
        const PackFile::Entry& entry = entries[size_t(i)];
        // Checked on the stored bytes: the managed text would hide a NUL or a bad sequence.
        if (!ResPath::IsSafeName(entry.name))
            RefuseName(entry.name);
        entryNames->At(i) = System::String::NewUtf8(entry.name.c_str());
        entryPackedSizes->At(i) = entry.compressedLength;
        entryUnpackedSizes->At(i) = entry.uncompressedLength;
    }
    const int64_t available = std::max<int64_t>(0, int64_t(oldFill) + count - headerSize);
    // The piece that completes the header must also carry the data of all entries, because a
    // larger total than available raises here.
    CheckEntries(static_cast<int32_t>(available));
    if (available == 0)
        return false;
    // Maps the end of the header back into bytes. With a 37-byte header of which 20 bytes came in
    // an earlier call, a piece of 200 at offset 0 gives dataOffset 17 and dataCount 183.
    dataOffset = static_cast<int32_t>(offset + headerSize - oldFill);
    dataCount = static_cast<int32_t>(available);
    return true;
}

void PackUnpacker::CheckEntries(int32_t dataCount)
{
    // 64 bits wide, so that a sum of 32-bit sizes cannot wrap to a small total. Data beyond the
    // total is accepted.
    uint64_t packedTotal = 0;
    for (int32_t i = 0; i < EntryCount(); ++i)
        packedTotal += entryPackedSizes->At(i);
    if (packedTotal > static_cast<uint64_t>(dataCount))
    {
        const int32_t entryCount = EntryCount();
        // EntryCount now gives 0, so a refused pack leaves no entries to run; the count for the
        // message was read before.
        entryNames = nullptr;
        Runtime::ThrowInvalidOperation(("The downloaded content pack is damaged: its " + std::to_string(entryCount) +
                                        " entries need " + std::to_string(packedTotal) + " bytes, it holds " +
                                        std::to_string(dataCount) + ".")
                                           .c_str());
    }
    if (EntryCount() == 0)
        return;
    // Links below the root are followed as the writes would follow them.
    std::error_code error;
    const std::string root = rootPath->ToUtf8();
    const std::filesystem::path folder = RootFolderOf(root);
    // Made first, so that the folder is resolved as an existing path. Targets need not exist:
    // weakly_canonical follows links in the part that does and normalizes the rest.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    for (int32_t i = 0; i < EntryCount(); ++i)
    {
        const bool special = System::String::Equals(entryNames->At(i), specialName);
        // Must build the same path as BeginEntry (root, name, suffix), or the check would cover
        // another file than the one written.
        const std::string target = root + entryNames->At(i)->ToUtf8() + (special ? specialSuffix : normalSuffix)->ToUtf8();
        std::error_code targetError;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, targetError);
        if (error || targetError || !LiesInside(canonicalFolder, resolved))
        {
            const std::string name = entryNames->At(i)->ToUtf8();
            entryNames = nullptr;
            RefuseName(name);
        }
    }
}

System::String* PackUnpacker::BeginEntry(int32_t index, System::ArrayOf<uint8_t>* bytes, int32_t& dataOffset, int32_t dataEnd)
{
    System::String* name = entryNames->At(index);
    suffix = System::String::Equals(name, specialName) ? specialSuffix : normalSuffix;
    System::String* path = System::String::Concat(System::String::Concat(rootPath, name), suffix);
    // Worked out in 64 bits, since a stored size can exceed int32_t. With dataOffset 37, an end of
    // 187 and sizes 100 and 50, the entries take 37 to 137 and 137 to 187; a size of 51 for the
    // second would raise.
    const int64_t need = static_cast<int64_t>(entryPackedSizes->At(index)) - entryFill;
    const int32_t take = static_cast<int32_t>(std::min<int64_t>(std::max(0, dataEnd - dataOffset), need));
    if (take < need)
        Runtime::ThrowArgument("The pack entry's bytes run past the end of the data.", "count");
    entryStream = Runtime::New<System::IO::MemoryStream>(take);
    entryStream->Write(bytes, dataOffset, take);
    // The write left the position at the end, where a reader would find nothing.
    entryStream->SetPosition(0);
    dataOffset += take;
    entryFill += take;
    // Folders of the entry's name are made below the root (checked in CheckEntries).
    std::error_code ignored;
    // An error is not reported here; without its folder the file cannot be created later.
    std::filesystem::create_directories(std::filesystem::path(path->ToUtf8()).parent_path(), ignored);
    return path;
}

// Call it once the entry's file is complete: it closes the stream the entry was read from and
// marks the file at path. Setting entryFill to 0 lets the next BeginEntry ask for its full size.
void PackUnpacker::FinishEntry(System::String* path)
{
    if (entryStream != nullptr)
        entryStream->Close();
    entryStream = nullptr;
    ++filesDone;
    NuvraEngine::iOS::Device::SetNoBackupFlag(path);
    entryFill = 0;
}

// A pack with no entries passes, because TakeHeader still sets entryNames to an array of length 0.
void PackUnpacker::EndUnpack()
{
    // A whole pack was given: a header still incomplete means the download was cut.
    if (entryNames == nullptr)
        Runtime::ThrowInvalidOperation("The downloaded content pack is damaged: it ends inside its header.");
}

void PackUnpacker::RegisterClass(Runtime::ClassBuilder<PackUnpacker>& builder)
{
    builder.Field("filesDone", &PackUnpacker::filesDone);
    builder.Field("headerBuffer", &PackUnpacker::headerBuffer);
    builder.Field("dataBuffer", &PackUnpacker::dataBuffer);
    builder.Field("headerFill", &PackUnpacker::headerFill);
    builder.Field("entryFill", &PackUnpacker::entryFill);
    builder.Field("suffix", &PackUnpacker::suffix);
    builder.Field("specialName", &PackUnpacker::specialName);
    builder.Field("normalSuffix", &PackUnpacker::normalSuffix);
    builder.Field("specialSuffix", &PackUnpacker::specialSuffix);
    builder.Field("rootPath", &PackUnpacker::rootPath);
    builder.Field("entryNames", &PackUnpacker::entryNames);
    builder.Field("entryPackedSizes", &PackUnpacker::entryPackedSizes);
    builder.Field("entryUnpackedSizes", &PackUnpacker::entryUnpackedSizes);
    builder.Field("entryStream", &PackUnpacker::entryStream);
}

void RegisterPackUnpackerClasses(Runtime::Image* image)
{
    // PackUnpacker is registered first, so finding it stands for the whole group. It also has to
    // precede Lz4PackWorker, which names it as its base.
    if (Runtime::MetadataRegistry::FindClass(image, "", "PackUnpacker") == nullptr)
    {
        Runtime::RegisterClass<PackUnpacker, System::Object>(image, "", "PackUnpacker");
        Runtime::RegisterClass<Lz4PackWorker, PackUnpacker>(image, "", "Lz4PackWorker");
        Runtime::RegisterClass<Lz4JobMgr, System::Object>(image, "", "Lz4JobMgr");
        Runtime::RegisterClass<PackUnpackRoutine, System::Object>(image, "", "PackUnpackRoutine");
        Runtime::RegisterClass<Lz4FileRoutine, System::Object>(image, "", "Lz4FileRoutine");
        Runtime::RegisterClass<Lz4JobRoutine, System::Object>(image, "", "Lz4JobRoutine");
    }
    // Runs on each call, also when the classes were already registered.
    Lz4JobMgr::Install();
}
