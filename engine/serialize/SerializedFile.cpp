/*
 * Opens one serialized file and reads its objects into live engine objects. `OpenForReading`
 * checks the header, copies the metadata block into memory and parses it into tables of types,
 * objects, scripts and externals. It then patches the object entries: old formats get script
 * indices from the object bytes, and some class IDs are replaced. The lookup methods answer from
 * those tables, while `ReadObject` goes back to the block reader for the object's bytes. It
 * chooses between streamed and safe reading by comparing type trees, and keeps the result per
 * stored type.
 */
#include "engine/serialize/SerializedFile.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/serialize/CacheReaderBase.h"
#include "engine/serialize/FileCacherRead.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Four big-endian words (metadata size, file size, version, data offset) fill bytes 0 to 15; byte
// 16 is the byte order from version 9 on.
constexpr uint32_t kHeaderSize = 20;
constexpr int32_t kAcceptedTargetPlatform = 9;
constexpr const char* kExpectedEngineVersion = "5.2.5f1";
constexpr const char* kDefaultResourcesName = "library/nuvra default resources";

// Bounded reads over the metadata block, in the file's byte order. Every read fails (and keeps
// failing) once the block ends before the value is complete.
class MetadataReader
{
public:
    // Borrows `data`, which must outlive the reader. `m_Position` has to stay at or below
    // `m_Size`, because `Remaining` and `Take` subtract the two as unsigned values.
    MetadataReader(const uint8_t* data, size_t size, bool swap) : m_Data(data), m_Size(size), m_Swap(swap) {}

    bool Failed() const { return m_Failed; }
    size_t Position() const { return m_Position; }
    size_t Remaining() const { return m_Failed ? 0 : m_Size - m_Position; }
    const uint8_t* Cursor() const { return m_Data + m_Position; }
    const uint8_t* End() const { return m_Data + m_Size; }
    // Takes back a cursor that `ReadTypeTree` has moved on. It must lie between the start of the
    // block and `End()`, as nothing is checked here.
    void SetCursor(const uint8_t* cursor) { m_Position = size_t(cursor - m_Data); }

    template <class T>
    T Read()
    {
        // A failed read answers zero, so a caller can read several fields in a row and test
        // `Failed` once before using them.
        T value{};
        if (!Take(sizeof(T)))
            return value;
        uint8_t bytes[sizeof(T)];
        // `Take` has already moved past the value, hence the step back by its size. Values may
        // start at any offset, so the bytes are copied rather than read through a cast pointer.
        memcpy(bytes, m_Data + m_Position - sizeof(T), sizeof(T));
        if (m_Swap)
            std::reverse(bytes, bytes + sizeof(T));
        memcpy(&value, bytes, sizeof(T));
        return value;
    }
    void ReadWords(uint32_t (&words)[4])
    {
        for (uint32_t& word : words)
            word = Read<uint32_t>();
    }
    // Runs to the NUL or to the end of the block (which is not a failure).
    void ReadString(EngineString& text)
    {
        if (m_Failed)
            return;
        const uint8_t* begin = m_Data + m_Position;
        const uint8_t* nul = static_cast<const uint8_t*>(memchr(begin, 0, m_Size - m_Position));
        const size_t length = nul != nullptr ? size_t(nul - begin) : m_Size - m_Position;
        text.assign(reinterpret_cast<const char*>(begin), length);
        // The NUL is stepped over but is not part of the text: "abc" with its NUL gives length 3
        // and moves the position by 4.
        m_Position += nul != nullptr ? length + 1 : length;
    }
    void SkipString()
    {
        EngineString ignored;
        ReadString(ignored);
    }
    void Skip(size_t bytes) { Take(bytes); }
    // To the next multiple of 4 counted from the start of the block.
    void Align() { Take(((m_Position + 3) & ~size_t(3)) - m_Position); }
    // Lets a caller that finds a bad value, as `ReadCount` does, stop all later reads as well.
    void Fail() { m_Failed = true; }

private:
    bool Take(size_t bytes)
    {
        // Comparing with the bytes left, instead of adding to the position, cannot overflow for a
        // huge `bytes`. A refused take leaves the position where it was.
        if (m_Failed || m_Size - m_Position < bytes)
        {
            m_Failed = true;
            return false;
        }
        m_Position += bytes;
        return true;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Swap;
    bool m_Failed = false;
};

uint32_t BigEndianWord(const uint8_t* bytes)
{
    // The header words are big-endian whatever the byte order of the rest, so the bytes 00 00 00
    // 0F give 15 on every machine.
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// A count the data cannot hold (each element needs at least `minimumBytes`) is refused before
// anything is allocated.
bool ReadCount(MetadataReader& reader, size_t minimumBytes, int32_t& count)
{
    count = reader.Read<int32_t>();
    // Dividing the bytes left avoids an overflow in count times size. With 4000 bytes left and 20
    // per element, 200 is the largest count accepted; zero passes.
    if (reader.Failed() || count < 0 || size_t(count) > reader.Remaining() / minimumBytes)
    {
        reader.Fail();
        return false;
    }
    return true;
}

// One object's byte range and the flags its transfer runs with.
struct ObjectRange
{
    CacheReaderBase* source;
    // Counted from the start of the source, so the file's base offset is already included.
    size_t position;
    size_t size;
    uint32_t flags;
    const ResourceImageGroup* images;
};

// The streamed read through `transfer` (a `SwappedStreamReadTransfer` for big-endian files);
// answers the bytes consumed, and whether a read went outside the object's bytes (it took zeros).
size_t ReadObjectStreamed(const ObjectRange& range, StreamReadTransfer& transfer, Nuvra::Object& object,
                          bool& outOfRange)
{
    // The transfer may have served another object before, so its flags and label are set afresh
    // before the cursor is placed on this object's bytes.
    transfer.Reuse(range.flags, object.GetMemoryLabel());
    transfer.GetCursor().Begin(*range.source, range.position, range.size);
    if ((range.flags & kTransferSwapBytes) == 0)
        transfer.GetCursor().SetResourceImages(*range.images);
    object.TransferFields(transfer);
    // `End` answers a position in the source, so the object's start is subtracted to get a byte
    // count.
    const size_t consumed = transfer.GetCursor().End() - range.position;
    outOfRange = transfer.GetCursor().IsOutOfRange();
    return consumed;
}

// The swap bit fixes the class of the transfer when it is made; a later `Reuse` passes new flags
// but cannot change the class.
std::unique_ptr<StreamReadTransfer> MakeStreamRead(uint32_t flags, MemLabel label)
{
    if ((flags & kTransferSwapBytes) != 0)
        return std::make_unique<SwappedStreamReadTransfer>(flags, label);
    return std::make_unique<StreamReadTransfer>(flags, label);
}

// Asks for the first bytes of `next`, the entry a load in stored order reads after the one being
// read, from a stream held in memory (a file's blocks are read ahead by the file reader).
void PrefetchEntry(const ObjectEntry& next, CacheReaderBase& source, size_t baseOffset)
{
    const size_t start = baseOffset + next.byteStart;
    // The address arithmetic needs the source to be one contiguous range, and the bound keeps the
    // pointer inside it. A prefetch is a hint, so leaving it out affects speed and not results.
    if (source.IsOneRange() && start < source.GetLength())
        __builtin_prefetch(static_cast<const uint8_t*>(source.GetAddressOfMemory()) + start);
}

// A binary search, so the table must be in ascending path-ID order. `lower_bound` stops at the
// first ID not below the wanted one: among 1, 4 and 9, a search for 5 lands on 9, and the equality
// test turns that into `end()`.
SerializedFile::ObjectTable::const_iterator FindEntry(const SerializedFile::ObjectTable& objects, int64_t pathID)
{
    auto at = std::lower_bound(objects.begin(), objects.end(), pathID,
                               [](const std::pair<int64_t, ObjectEntry>& item, int64_t id) { return item.first < id; });
    return at != objects.end() && at->first == pathID ? at : objects.end();
}

// The safe read over the stored tree; answers the bytes consumed (past the size when the
// transfer refused damaged data).
size_t ReadObjectSafely(const ObjectRange& range, const TypeTree& stored, Nuvra::Object& object)
{
    SafeReadTransfer transfer(range.flags, object.GetMemoryLabel());
    transfer.Begin(stored.Root(), *range.source, range.position, range.size);
    // Fields are transferred only if the stored root is accepted as this class's `Base`; otherwise
    // the object gets no data from the tree.
    if (transfer.BeginField("Base", GetClassName(object.GetClassID()), 0))
    {
        object.TransferFields(transfer);
        transfer.EndField();
    }
    const size_t end = transfer.End();
    // An end before the start counts as zero bytes; the unsigned subtraction would otherwise give
    // a huge number.
    return end >= range.position ? end - range.position : 0;
}

void ReportReadMismatch(const Nuvra::Object& object, size_t consumed, size_t expected)
{
    constexpr int32_t kMonoBehaviourClassID = 114;
    if (object.GetClassID() == kMonoBehaviourClassID)
    {
        // No script of this engine resolves here yet: the behaviour's script is unknown.
        ReportRefusedObject(Format("A script behaviour (%s) has a different serialization layout when loading. (Read "
                                   "%d bytes but expected %d bytes)\nDid you #ifdef NUVRA_EDITOR a section of your "
                                   "serialized properties in any of your scripts?",
                                   "script unknown or not yet loaded", int(consumed), int(expected)),
                            object);
        return;
    }
    ReportRefusedObject(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d "
                               "bytes)",
                               GetClassName(object.GetClassID()), int(consumed), int(expected)),
                        object);
}

// Without a line feed the version must match exactly. With one, the text after the first line feed
// must be just "2" and the text before it is not compared: "5.2.5f1\n2" passes and "5.2.5f1\n3"
// does not.
bool EngineVersionAccepted(const EngineString& version)
{
    const size_t lineFeed = version.find('\n');
    if (lineFeed == EngineString::npos)
        return version == kExpectedEngineVersion;
    return version.compare(lineFeed + 1, EngineString::npos, "2") == 0;
}
} // namespace

SerializedFile::SerializedFile() : m_MemoryLabel(kMemBaseObject) {}

// The reader and the resource images are owned as raw pointers and need deleting by hand; the
// other members clean up after themselves.
SerializedFile::~SerializedFile()
{
    delete m_Reader;
    for (ResourceImage*& image : m_ResourceImages.images)
    {
        delete image;
        image = nullptr;
    }
}

void SerializedFile::Release()
{
    // `fetch_sub` answers the count before the drop, so 1 means this was the last reference. The
    // acquire-release order makes what other threads wrote before their own `Release` visible
    // before the delete.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

int SerializedFile::OpenForReading(const char* path, const ResourceImageGroup& images, uint32_t cacheBlockSize,
                                   uint32_t openOptions, uint32_t baseOffset, int64_t length)
{
    return OpenForReading(new FileCacherRead(path, cacheBlockSize), path, images, openOptions, baseOffset, length);
}

int SerializedFile::OpenForReading(CacheReaderBase* reader, const char* path, const ResourceImageGroup& images,
                                   uint32_t openOptions, uint32_t baseOffset, int64_t length)
{
    delete m_Reader;
    m_Reader = reader;
    // Reader and images are taken over before the first return, so the destructor frees them even
    // when opening fails.
    m_ResourceImages = images;
    m_Path = path != nullptr ? path : "";
    m_BaseOffset = baseOffset;
    m_OpenOptions = openOptions | kSerializedFileOpenedBit;
    // A provisional value from the options; `ReadHeaderAndMetadata` replaces it with the file's
    // own byte before any metadata is parsed.
    m_ByteOrder = (openOptions & kSerializedFileSwapBytes) != 0 ? 1 : 0;
    if (m_Reader == nullptr)
        return kSerializedFileOpenError;
    const int result = ReadHeaderAndMetadata(length);
    if (result != kSerializedFileOpened)
    {
        // No object of a failed file is available.
        m_Objects.clear();
        m_StoredTypes.clear();
        m_ScriptReferences.clear();
        return result;
    }
    // Formats up to 10 have no script list in their metadata, so it is rebuilt from the objects.
    // This must come before `RemapClassIDs`, which finds scripts through `scriptTypeIndex`.
    if (m_FormatVersion <= 10 && !ExtractScriptReferences())
    {
        m_Objects.clear();
        return kSerializedFileOpenError;
    }
    RemapClassIDs();
    return kSerializedFileOpened;
}

int SerializedFile::ReadHeaderAndMetadata(int64_t length)
{
    const uint64_t readerLength = m_Reader->GetLength();
    const uint64_t available = length < 0 ? readerLength : uint64_t(length);
    m_AvailableLength = uint32_t(std::min<uint64_t>(available, 0xFFFFFFFFu));
    // The container must really hold what the caller claims.
    const uint64_t limit = std::min(available, readerLength);
    // The sum is made in 64 bits, so a large base offset cannot wrap around and pass the test.
    if (available < kHeaderSize || uint64_t(m_BaseOffset) + kHeaderSize > readerLength)
        return kSerializedFileOpenError;

    uint8_t header[kHeaderSize];
    m_Reader->ReadDirect(header, m_BaseOffset, kHeaderSize);
    const uint32_t metadataSize = BigEndianWord(header);
    const uint32_t fileSize = BigEndianWord(header + 4);
    const uint32_t version = BigEndianWord(header + 8);
    uint32_t dataOffset = BigEndianWord(header + 12);
    m_FormatVersion = version;
    if (metadataSize == 0xFFFFFFFFu || version == 1)
        return kSerializedFileOpenError;
    // Tested before the layout is interpreted, so that a newer format is reported as too new and
    // not as a general error.
    if (version > kSerializedFileHighestVersion)
        return kSerializedFileVersionTooNew;

    uint64_t metadataStart = 0;
    uint64_t metadataLength = metadataSize;
    uint32_t objectLimit = 0;
    int byteOrder = 0;
    // From version 9 the metadata follows the header directly, object offsets count from
    // `dataOffset`, and objects must end within `fileSize`.
    if (version >= 9)
    {
        if (dataOffset > fileSize || uint64_t(m_BaseOffset) + fileSize > limit || fileSize == 0 ||
            fileSize == 0xFFFFFFFFu)
            return kSerializedFileOpenError;
        // The metadata block must lie inside the file.
        if (uint64_t(kHeaderSize) + metadataSize > fileSize)
            return kSerializedFileOpenError;
        byteOrder = header[16];
        metadataStart = uint64_t(m_BaseOffset) + kHeaderSize;
        objectLimit = fileSize;
    }
    else
    {
        if (metadataSize == 0 || metadataSize > fileSize || uint64_t(m_BaseOffset) + fileSize > limit)
            return kSerializedFileOpenError;
        // Older files keep the metadata at their end, led by the byte-order byte. With base 0,
        // file size 1000 and metadata size 200, that byte is at 800, the remaining 199 bytes start
        // at 801, and objects must end by 800.
        const uint64_t start = uint64_t(m_BaseOffset) + fileSize - metadataSize;
        uint8_t order = 0;
        m_Reader->ReadDirect(&order, size_t(start), 1);
        byteOrder = order;
        metadataStart = start + 1;
        metadataLength = metadataSize - 1;
        // In these versions object offsets count from the start of the file, so the header's word
        // is ignored.
        dataOffset = 0;
        objectLimit = fileSize - metadataSize;
    }
    if (byteOrder != 0 && byteOrder != 1)
        return kSerializedFileOpenError;
    m_ByteOrder = byteOrder;

    // Bounded by the file's real length above.
    DynamicArray<uint8_t> metadata(kMemSerialization);
    metadata.Resize(size_t(metadataLength));
    if (metadataLength > 0)
        m_Reader->ReadDirect(metadata.data(), size_t(metadataStart), size_t(metadataLength));
    if (!ParseMetadata(metadata.data(), metadata.size(), dataOffset, objectLimit))
        return kSerializedFileOpenError;
    return kSerializedFileOpened;
}

// Walks the block in stored order. Each section starts where the one before it ended, so a field
// misjudged for some version shifts everything after it. Returns false at the first bad value, and
// `OpenForReading` then clears the type, object and script tables.
bool SerializedFile::ParseMetadata(const uint8_t* data, size_t size, uint32_t dataOffset, uint32_t objectLimit)
{
    const uint32_t version = m_FormatVersion;
    MetadataReader reader(data, size, m_ByteOrder != 0);

    if (version >= 7)
        reader.ReadString(m_EngineVersion);
    if (version >= 8)
    {
        m_TargetPlatform = reader.Read<int32_t>();
        // Tested before the platform: a failed read yields 0, which would be reported as a wrong
        // build target.
        if (reader.Failed())
            return false;
        if (m_TargetPlatform != kAcceptedTargetPlatform)
        {
            NUVRA_ERROR_MSG(Format("The file can not be loaded because it was created for another build target that is "
                                   "not compatible with this platform.\nPlease make sure to build AssetBundles using "
                                   "the build target platform that it is used by.\nFile's Build target is: %d\n",
                                   m_TargetPlatform)
                                .c_str());
            return false;
        }
    }

    // ---- Stored types ----
    int32_t typeCount = 0;
    // From version 13 a flag byte says whether trees follow, so types can be listed without them.
    // In earlier versions every type entry carries its tree, so having types means having trees.
    if (version >= 13)
    {
        m_TypeTreesPresent = reader.Read<uint8_t>() != 0;
        if (!ReadCount(reader, 4 + 16, typeCount))
            return false;
    }
    else
    {
        if (!ReadCount(reader, 4, typeCount))
            return false;
        m_TypeTreesPresent = typeCount > 0;
    }
    for (int32_t i = 0; i < typeCount; ++i)
    {
        StoredType type;
        const int32_t classID = reader.Read<int32_t>();
        if (version >= 13)
        {
            // A negative class ID brings 16 extra bytes for the script ID. They are not in the
            // 20-byte minimum given to `ReadCount`, which covers what every entry has.
            if (classID < 0)
                reader.ReadWords(type.scriptID);
            reader.ReadWords(type.typeHash);
        }
        if (reader.Failed())
            return false;
        if (m_TypeTreesPresent)
        {
            type.typeTree = std::make_unique<TypeTree>(kMemTypeTree);
            // `ReadTypeTree` advances a raw cursor, so the position is lent out and set back
            // afterwards; without that the next entry would be read from the tree's bytes.
            const uint8_t* cursor = reader.Cursor();
            if (!ReadTypeTree(*type.typeTree, cursor, reader.End(), int32_t(version), m_ByteOrder != 0))
                return false;
            reader.SetCursor(cursor);
        }
        // If a class ID is listed twice, the later entry replaces the earlier one.
        m_StoredTypes[classID] = std::move(type);
    }
    if (version >= 7 && version <= 13)
        reader.Skip(4);

    // ---- Object table ----
    const size_t entryBytes = (version >= 14 ? 8 : 4) + 4 + 4 + 4 + 2 + 2 + (version >= 15 ? 1 : 0);
    // `entryBytes` is 20 before version 14, 24 at version 14 and 25 from version 15. Alignment
    // padding is left out, which keeps it a lower bound.
    int32_t objectCount = 0;
    if (!ReadCount(reader, entryBytes, objectCount))
        return false;
    m_Objects.reserve(size_t(objectCount));
    for (int32_t i = 0; i < objectCount; ++i)
    {
        int64_t pathID;
        if (version >= 14)
        {
            // A version 15 entry that starts at offset 40 ends at 65, so the next one starts at
            // 68.
            reader.Align();
            pathID = reader.Read<int64_t>();
        }
        else
            pathID = reader.Read<int32_t>();
        ObjectEntry entry;
        const uint32_t start = reader.Read<uint32_t>();
        entry.byteSize = reader.Read<uint32_t>();
        entry.typeID = reader.Read<int32_t>();
        entry.classID = reader.Read<int16_t>();
        if (version <= 10)
        {
            reader.Skip(2);
            // `ExtractScriptReferences` fills this in later for script behaviours.
            entry.scriptTypeIndex = -1;
        }
        else
            entry.scriptTypeIndex = reader.Read<int16_t>();
        if (version >= 15)
            entry.stripped = reader.Read<uint8_t>();
        if (reader.Failed())
            return false;
        // With a data offset of 4096, a start of 16 and a size of 100, the object spans 4112 to
        // 4212, and 4212 may not exceed the limit. The sums are 64-bit, so they cannot wrap.
        const uint64_t absoluteStart = uint64_t(start) + dataOffset;
        const uint64_t end = absoluteStart + entry.byteSize;
        if (absoluteStart > 0xFFFFFFFFu || end > 0xFFFFFFFFu || end > objectLimit)
            return false;
        // Relative to the start of this file, so code that reads the bytes must add
        // `m_BaseOffset`.
        entry.byteStart = uint32_t(absoluteStart);
        m_Objects.emplace_back(pathID, entry);
    }

    // Without type trees `ReadObject` is left with the streamed read, which relies on the stored
    // layout being the running class's, so the engine version has to match. Files with trees,
    // built-in resource files and files without objects skip this test.
    if (!m_Objects.empty() && !m_TypeTreesPresent && !IsBuiltinResourceFile() &&
        !EngineVersionAccepted(m_EngineVersion))
    {
        NUVRA_ERROR_MSG(Format("Invalid serialized file version. File: \"%s\". Expected version: 5.2.5f1. Actual "
                               "version: %s.",
                               m_Path.c_str(), m_EngineVersion.c_str())
                            .c_str());
        return false;
    }

    // ---- Script types ----
    if (version >= 11)
    {
        int32_t scriptCount = 0;
        // An entry is a 4-byte file ID and a path ID of 4 bytes, or 8 bytes from version 14.
        if (!ReadCount(reader, version >= 14 ? 12 : 8, scriptCount))
            return false;
        m_ScriptReferences.reserve(size_t(scriptCount));
        for (int32_t i = 0; i < scriptCount; ++i)
        {
            LocalObjectIdentifier script;
            script.fileID = reader.Read<int32_t>();
            if (version >= 14)
            {
                reader.Align();
                script.pathID = reader.Read<int64_t>();
            }
            else
                script.pathID = reader.Read<int32_t>();
            m_ScriptReferences.push_back(script);
        }
        if (reader.Failed())
            return false;
    }

    // ---- Externals ----
    const size_t externalBytes = version < 5 ? 1 : (version >= 6 ? 1 : 0) + 16 + 4 + 1;
    // `externalBytes` is 1 before version 5, 21 at version 5 and 22 from version 6, counting one
    // byte per string for its NUL.
    int32_t externalCount = 0;
    if (!ReadCount(reader, externalBytes, externalCount))
        return false;
    for (int32_t i = 0; i < externalCount; ++i)
    {
        // The order of the list carries meaning: file ID 1 refers to the first external, so
        // entries must be appended as they are stored.
        ExternalReference& external = AppendExternal();
        if (version >= 5)
        {
            if (version >= 6)
                reader.SkipString();
            reader.ReadWords(external.guid.data);
            external.type = reader.Read<int32_t>();
        }
        reader.ReadString(external.pathName);
        if (reader.Failed())
            return false;
    }

    if (version >= 5)
        reader.SkipString();
    return !reader.Failed();
}

// Rebuilds the script list for old formats. For each behaviour it adds up the field sizes in the
// stored tree to locate `m_Script`, reads that identifier from the object's bytes and stores its
// list index in the entry. One behaviour that cannot be resolved makes the whole open fail.
bool SerializedFile::ExtractScriptReferences()
{
    constexpr int16_t kMonoBehaviourClassID = 114;
    for (auto& [pathID, entry] : m_Objects)
    {
        if (entry.classID != kMonoBehaviourClassID)
            continue;
        auto type = m_StoredTypes.find(entry.typeID);
        const TypeTree* tree = type != m_StoredTypes.end() ? type->second.typeTree.get() : nullptr;
        if (tree == nullptr || tree->Root().IsNull())
        {
            NUVRA_ERROR_MSG("Script extraction failure");
            return false;
        }
        // The byte offset of "m_Script": the sizes of the fixed-size fields before it.
        int64_t offset = 0;
        bool found = false;
        for (TypeTreeNodeRef child = tree->Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        {
            const char* name = child.Name();
            if (name != nullptr && strcmp(name, "m_Script") == 0)
            {
                found = true;
                break;
            }
            // A size of -1 gives no fixed length to add, so the offsets of later fields cannot be
            // known from the tree and the search ends without a result.
            if (child.ByteSize() == -1)
                break;
            offset += child.ByteSize();
            // The padding comes after the flagged field: 8 bytes followed by a flagged 1-byte
            // field make 9, rounded up to 12.
            if ((child.MetaFlags() & kTypeTreeAlignBytesFlag) != 0)
                offset = (offset + 3) & ~int64_t(3);
        }
        // The identifier must lie inside the object's bytes.
        if (!found || offset < 0 || uint64_t(offset) + 8 > entry.byteSize)
        {
            NUVRA_ERROR_MSG("Script extraction failure");
            return false;
        }
        uint8_t bytes[8];
        m_Reader->ReadDirect(bytes, size_t(uint64_t(m_BaseOffset) + entry.byteStart + uint64_t(offset)), 8);
        if (m_ByteOrder != 0)
        {
            // The two 4-byte values are reversed separately; reversing all eight bytes at once
            // would also exchange file ID and path ID.
            std::reverse(bytes, bytes + 4);
            std::reverse(bytes + 4, bytes + 8);
        }
        int32_t fileID;
        int32_t scriptPathID;
        memcpy(&fileID, bytes, 4);
        memcpy(&scriptPathID, bytes + 4, 4);
        const LocalObjectIdentifier script{fileID, scriptPathID};
        // Behaviours that use the same script share one list entry and so get the same index.
        auto at = std::find(m_ScriptReferences.begin(), m_ScriptReferences.end(), script);
        if (at == m_ScriptReferences.end())
        {
            m_ScriptReferences.push_back(script);
            // `push_back` may move the storage and invalidate `at`, so the iterator is taken anew.
            at = m_ScriptReferences.end() - 1;
        }
        entry.scriptTypeIndex = int16_t(at - m_ScriptReferences.begin());
    }
    return true;
}

// Changes `classID` but leaves `typeID`, so the stored tree is still found. If both were 241, the
// object is now of class 240, which differs from `typeID`; `ReadObject` then skips the layout
// comparison and uses the safe read when there is a tree.
void SerializedFile::RemapClassIDs()
{
    constexpr int16_t kMonoBehaviourClassID = 114;
    constexpr int16_t kTerrainClassID = 218;
    for (auto& [pathID, entry] : m_Objects)
    {
        switch (entry.classID)
        {
        case kMonoBehaviourClassID:
        {
            if (entry.scriptTypeIndex < 0 || size_t(entry.scriptTypeIndex) >= m_ScriptReferences.size())
                break;
            const LocalObjectIdentifier& script = m_ScriptReferences[size_t(entry.scriptTypeIndex)];
            // File IDs count externals from 1, so file ID 1 becomes index 0 below. The range must
            // be tested first, as `GetExternal` does not check its index.
            if (script.fileID < 1 || size_t(script.fileID) > m_ExternalCount || script.pathID != 12000)
                break;
            const ExternalReference& external = GetExternal(size_t(script.fileID) - 1);
            const uint32_t* g = external.guid.data;
            if (external.pathName == kDefaultResourcesName || (g[0] == 0 && g[1] == 0 && g[2] == 14 && g[3] == 0))
            {
                entry.classID = kTerrainClassID;
                // Without a script index `GetObjectCreationInfo` answers {-1, 0}, so the object is
                // no longer tied to the script.
                entry.scriptTypeIndex = -1;
            }
            break;
        }
        case 241: entry.classID = 240; break;
        case 243: entry.classID = 273; break;
        case 245: entry.classID = 272; break;
        case 1012: entry.classID = 1011; break;
        default: break;
        }
    }
}

// ---- Object table ----

const ObjectEntry* SerializedFile::FindObject(int64_t pathID) const
{
    // The pointer refers into `m_Objects`, which changes only while a file is being opened.
    const auto at = FindEntry(m_Objects, pathID);
    return at != m_Objects.end() ? &at->second : nullptr;
}

bool SerializedFile::HasObject(int64_t pathID) const
{
    return FindObject(pathID) != nullptr;
}

int32_t SerializedFile::GetClassID(int64_t pathID) const
{
    const ObjectEntry* entry = FindObject(pathID);
    return entry != nullptr ? entry->classID : -1;
}

int64_t SerializedFile::GetHighestPathID() const
{
    // The last entry has the highest ID because the table is in ascending order.
    return m_Objects.empty() ? 0 : m_Objects.back().first;
}

void SerializedFile::ListProducibleObjects(std::vector<int64_t>& pathIDs) const
{
    pathIDs.reserve(pathIDs.size() + m_Objects.size());
    for (const auto& [pathID, entry] : m_Objects)
    {
        // Uses the class ID after remapping, so a replaced ID is judged by its new class.
        const ClassRecord* record = FindClassByID(entry.classID);
        if (record != nullptr && record->factory != nullptr)
            pathIDs.push_back(pathID);
    }
}

bool SerializedFile::GetObjectCreationInfo(int64_t pathID, int32_t& classID, LocalObjectIdentifier& scriptReference,
                                           MemLabel& label) const
{
    const ObjectEntry* entry = FindObject(pathID);
    if (entry == nullptr)
        return false;
    classID = entry->classID;
    // An index outside the script list is treated like an entry without a script.
    if (entry->scriptTypeIndex >= 0 && size_t(entry->scriptTypeIndex) < m_ScriptReferences.size())
        scriptReference = m_ScriptReferences[size_t(entry->scriptTypeIndex)];
    else
        scriptReference = LocalObjectIdentifier{-1, 0};
    label = m_MemoryLabel;
    return true;
}

// ---- Externals ----

ExternalReference& SerializedFile::AppendExternal()
{
    // With 1024 externals stored, `block` is 1 while one block exists, so a second block is added
    // and its slot 0 is handed out.
    const size_t block = m_ExternalCount / kExternalBlockSize;
    if (block == m_ExternalBlocks.size())
        m_ExternalBlocks.push_back(std::make_unique<ExternalReference[]>(kExternalBlockSize));
    ExternalReference& slot = m_ExternalBlocks[block][m_ExternalCount % kExternalBlockSize];
    ++m_ExternalCount;
    return slot;
}

void SerializedFile::AddExternalReference(const ExternalReference& reference)
{
    AppendExternal() = reference;
}

const ExternalReference& SerializedFile::GetExternal(size_t index) const
{
    // `index` must be below `m_ExternalCount`. Index 1500 is slot 476 of block 1.
    return m_ExternalBlocks[index / kExternalBlockSize][index % kExternalBlockSize];
}

// ---- Reading ----

void SerializedFile::ReadObject(int64_t pathID, int readMode, bool makePersistent, Nuvra::Object& object)
{
    const auto found = FindEntry(m_Objects, pathID);
    if (found == m_Objects.end())
        return;
    const ObjectEntry entry = found->second;
    // A type ID missing from the map gets an empty entry here. Its tree is null, which leads to
    // the streamed read below.
    StoredType& type = m_StoredTypes[entry.typeID];

    // The comparison runs once per stored type, on the first object whose class ID equals the type
    // ID; later objects reuse the recorded state.
    if (m_TypeTreesPresent && object.GetClassID() == entry.typeID && type.comparisonState == StoredType::kNotCompared)
    {
        TypeTree running(kMemTypeTree);
        GenerateTypeTree(object, running, m_OpenOptions | kSerializedFileCompareTypeTree);
        const bool equal = type.typeTree != nullptr && TypeTreeEquals(*type.typeTree, running);
        type.comparisonState = equal ? StoredType::kLayoutEqual : StoredType::kLayoutDiffers;
    }

    uint32_t flags = m_OpenOptions | kTransferSerializedFileIO;
    if (m_ByteOrder != 0)
        flags |= kTransferSwapBytes;
    if (readMode == kSerializedFileReadModePreallocate)
        flags |= kTransferLoadingThread;

    object.SetIsPersistent(makePersistent);
    const size_t position = size_t(m_BaseOffset) + entry.byteStart;

    const ObjectRange read{m_Reader, position, entry.byteSize, flags, &m_ResourceImages};
    size_t consumed = 0;
    // A tree that was never compared counts as different, so the safe read covers both cases.
    if (type.typeTree != nullptr && type.comparisonState != StoredType::kLayoutEqual)
    {
        object.Reset();
        consumed = ReadObjectSafely(read, *type.typeTree, object);
        // Reading less than the full size is accepted here, as the layouts may differ; the
        // streamed read below must consume exactly the stored size.
        if (consumed > entry.byteSize)
            ReportReadMismatch(object, consumed, entry.byteSize);
    }
    else
    {
        if (found + 1 != m_Objects.end())
            PrefetchEntry((found + 1)->second, *m_Reader, m_BaseOffset);
        // One transfer serves the file's objects one after another; a read begun while another
        // is under way through it takes a transfer of its own.
        bool outOfRange = false;
        // A nested read gets a temporary transfer, because reusing the shared one would move its
        // cursor away from the object still being read.
        if (m_StreamReadBusy)
            consumed = ReadObjectStreamed(read, *MakeStreamRead(flags, object.GetMemoryLabel()), object, outOfRange);
        else
        {
            if (m_StreamRead == nullptr)
                m_StreamRead = MakeStreamRead(flags, object.GetMemoryLabel());
            m_StreamReadBusy = true;
            consumed = ReadObjectStreamed(read, *m_StreamRead, object, outOfRange);
            m_StreamReadBusy = false;
        }
        // The size is checked first, so an object with both problems is reported once, as a
        // mismatch.
        if (consumed != entry.byteSize)
            ReportReadMismatch(object, consumed, entry.byteSize);
        else if (outOfRange)
            // A count or an offset of the record sent a read outside it, and the read ended where
            // the record does: the record is damaged all the same.
            ReportRefusedObject(Format("Damaged data in the builtin class '%s': a read went outside its bytes and took "
                                       "zeros",
                                       GetClassName(object.GetClassID())),
                                object);
    }

    if (IsBuiltinResourceFile())
        object.SetHideFlags(Nuvra::Object::kHideFlagsMask);
}

// `ReadObject` compares the tree built here with the stored one, so the result must describe the
// running class and not the file.
void GenerateTypeTree(Nuvra::Object& object, TypeTree& tree, uint32_t options)
{
    // Script behaviours would add their managed instance's fields here; no behaviour of this
    // engine carries one yet, so every object is described by its native fields alone.
    TypeTreeBuildTransfer::BuildObjectTypeTree(object, tree, options);
}
