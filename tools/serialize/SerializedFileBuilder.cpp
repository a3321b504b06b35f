/*
 * Collects objects, types, script types and externals, then writes them out as a serialized file
 * in the layout of the chosen version. Object bytes are kept little-endian as they are added;
 * `Build` swaps copies of them by their type trees for the big-endian variant, so the builder can
 * be built again. It lays out the object data, then the metadata that refers to it, and joins the
 * two in the order the version calls for. The offsets it records on the way serve the offset
 * getters, which answer for the last `Build`.
 */
#include "tools/serialize/SerializedFileBuilder.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/BlockWriteCursor.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "tools/serialize/TypeTreeWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// A null `tree` is allowed and is written as an empty one. `scriptID` reaches the file for
// negative type IDs from version 13 on.
struct SerializedFileBuilder::Type
{
    std::unique_ptr<TypeTree> tree;
    uint32_t scriptID[4] = {0, 0, 0, 0};
    uint32_t typeHash[4] = {0, 0, 0, 0};
};

// `typeID` is the key into the type table: the class ID for plain objects, a negative number for
// streamed script objects.
struct SerializedFileBuilder::Object
{
    int32_t classID = 0;
    int32_t typeID = 0;
    int16_t scriptTypeIndex = -1;
    bool stripped = false;
    // Little-endian bytes, and the layout that describes them (for the big-endian variant).
    std::vector<uint8_t> bytes;
    std::unique_ptr<TypeTree> layout;
};

namespace
{
std::unique_ptr<TypeTree> CopyTree(const TypeTree* tree)
{
    if (tree == nullptr)
        return nullptr;
    auto copy = std::make_unique<TypeTree>();
    *copy = *tree;
    return copy;
}

// Appends values in a chosen byte order.
class Emitter
{
public:
    explicit Emitter(bool swap) : m_Swap(swap) {}

    // Writes the value in the host's byte order, reversed when swapping, so the little-endian
    // result relies on a little-endian host. The template argument sets the width in the file,
    // which is why callers spell it out.
    template <class T>
    void Put(T value)
    {
        uint8_t bytes[sizeof(T)];
        memcpy(bytes, &value, sizeof(T));
        if (m_Swap)
            std::reverse(bytes, bytes + sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
    void PutWords(const uint32_t (&words)[4])
    {
        for (uint32_t word : words)
            Put(word);
    }
    void PutWords(const GUID& guid) { PutWords(guid.data); }
    void PutString(const std::string& text)
    {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    // To the next multiple of 4 counted from the start of `out`.
    void Align()
    {
        while (out.size() % 4 != 0)
            out.push_back(0);
    }

    std::vector<uint8_t> out;

private:
    bool m_Swap;
};

void PutBigEndian(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}

// Reverses, in place, every 2-, 4- and 8-byte value of the little-endian object bytes that
// `node` describes from `position` on; answers the position after the node (its alignment
// included), or `bytes.size() + 1` when the bytes run out.
size_t SwapByLayout(TypeTreeNodeRef node, std::vector<uint8_t>& bytes, size_t position)
{
    // One past the end cannot be mistaken for success at the end, where the position equals
    // `bytes.size()`.
    const size_t fail = bytes.size() + 1;
    if (position > bytes.size())
        return fail;
    const TypeTreeNodeRef first = node.FirstChild();
    if (node.IsArray())
    {
        // An array node's first child describes the count, the second the element.
        const TypeTreeNodeRef element = first.IsNull() ? TypeTreeNodeRef() : first.NextSibling();
        if (bytes.size() - position < 4)
            return fail;
        // The count is read before its bytes are reversed, since it drives the loop. Two 16-bit
        // elements 1 and 3 turn 02 00 00 00 01 00 03 00 into 00 00 00 02 00 01 00 03. A zero or
        // negative count visits no element.
        int32_t count;
        memcpy(&count, &bytes[position], 4);
        std::reverse(bytes.begin() + long(position), bytes.begin() + long(position) + 4);
        position += 4;
        for (int32_t i = 0; i < count && !element.IsNull(); ++i)
        {
            position = SwapByLayout(element, bytes, position);
            if (position == fail)
                return fail;
        }
    }
    else if (first.IsNull())
    {
        const int32_t size = node.ByteSize();
        if (size < 0 || bytes.size() - position < size_t(size))
            return fail;
        // Leaves of other sizes, single bytes among them, are stepped over unchanged.
        if (size == 2 || size == 4 || size == 8)
            std::reverse(bytes.begin() + long(position), bytes.begin() + long(position) + size);
        position += size_t(size);
    }
    else
    {
        for (TypeTreeNodeRef child = first; !child.IsNull(); child = child.NextSibling())
        {
            position = SwapByLayout(child, bytes, position);
            if (position == fail)
                return fail;
        }
    }
    // Counted from the object's first byte: position 5 moves to 8.
    if ((node.MetaFlags() & kTypeTreeAlignBytesFlag) != 0)
        position = (position + 3) & ~size_t(3);
    return position;
}
} // namespace

// Defined here because `Type` and `Object` are complete here, which destroying the owned entries
// requires.
SerializedFileBuilder::SerializedFileBuilder() = default;
SerializedFileBuilder::~SerializedFileBuilder() = default;
SerializedFileBuilder::SerializedFileBuilder(SerializedFileBuilder&&) noexcept = default;
SerializedFileBuilder& SerializedFileBuilder::operator=(SerializedFileBuilder&&) noexcept = default;

// A negative `classID` means the object's own class; another value stores the same fields under
// that class.
void SerializedFileBuilder::AddObject(int64_t pathID, Nuvra::Object& object, int32_t classID)
{
    AddStreamedObject(pathID, object, classID >= 0 ? classID : object.GetClassID(), -1);
}

void SerializedFileBuilder::AddScriptObject(int64_t pathID, Nuvra::Object& object, int16_t scriptTypeIndex)
{
    AddStreamedObject(pathID, object, object.GetClassID(), scriptTypeIndex);
}

void SerializedFileBuilder::AddStreamedObject(int64_t pathID, Nuvra::Object& object, int32_t classID,
                                              int16_t scriptTypeIndex)
{
    auto entry = std::make_unique<Object>();
    entry->classID = classID;
    // Script index 0 gives type ID -1 and index 2 gives -3, so each script type has its own entry,
    // apart from the class IDs.
    entry->typeID = scriptTypeIndex >= 0 ? -1 - scriptTypeIndex : classID;
    entry->scriptTypeIndex = scriptTypeIndex;

    DynamicArray<uint8_t> buffer(kMemSerialization);
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer writer(kTransferSerializedFileIO);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    // The cursor has to finish before the buffer is copied, or the end of the object could be
    // missing.
    writer.GetCursor().CompleteWriting();
    entry->bytes.assign(buffer.begin(), buffer.end());

    entry->layout = std::make_unique<TypeTree>();
    TypeTreeBuildTransfer::BuildObjectTypeTree(object, *entry->layout, kTransferSerializedFileIO);
    // The first object of a type supplies the stored tree and later ones leave it alone.
    // `SetStoredType` replaces it whenever it is called.
    auto& type = m_Types[entry->typeID];
    if (type == nullptr)
    {
        type = std::make_unique<Type>();
        type->tree = CopyTree(entry->layout.get());
    }
    // Adding under a path ID already in use replaces that object, while its type entry stays.
    m_Objects[pathID] = std::move(entry);
}

void SerializedFileBuilder::AddRawObject(int64_t pathID, int32_t classID, const std::vector<uint8_t>& bytes,
                                         const TypeTree* tree, int32_t typeID, int16_t scriptTypeIndex)
{
    auto entry = std::make_unique<Object>();
    entry->classID = classID;
    // 0 stands for "same as the class". Nothing is derived from `scriptTypeIndex` here, so a raw
    // script object needs its negative type ID passed in.
    entry->typeID = typeID != 0 ? typeID : classID;
    entry->scriptTypeIndex = scriptTypeIndex;
    entry->bytes = bytes;
    entry->layout = CopyTree(tree);
    auto& type = m_Types[entry->typeID];
    if (type == nullptr)
    {
        type = std::make_unique<Type>();
        type->tree = CopyTree(tree);
    }
    m_Objects[pathID] = std::move(entry);
}

// Replaces the whole entry; a null `scriptID` or `typeHash` leaves zeros. Objects keep their own
// layouts, so the stored tree may differ from the one their bytes follow.
void SerializedFileBuilder::SetStoredType(int32_t typeID, const TypeTree* tree, const uint32_t scriptID[4],
                                          const uint32_t typeHash[4])
{
    auto type = std::make_unique<Type>();
    type->tree = CopyTree(tree);
    if (scriptID != nullptr)
        memcpy(type->scriptID, scriptID, sizeof(type->scriptID));
    if (typeHash != nullptr)
        memcpy(type->typeHash, typeHash, sizeof(type->typeHash));
    m_Types[typeID] = std::move(type);
}

// Call it after adding the object: an unknown path ID is ignored, and adding again resets the
// flag.
void SerializedFileBuilder::SetStripped(int64_t pathID, bool stripped)
{
    auto at = m_Objects.find(pathID);
    if (at != m_Objects.end())
        at->second->stripped = stripped;
}

// Answers the zero-based index that `AddScriptObject` takes.
int16_t SerializedFileBuilder::AddScriptType(const LocalObjectIdentifier& script)
{
    m_ScriptTypes.push_back(script);
    return int16_t(m_ScriptTypes.size() - 1);
}

// Answers a file ID counted from 1, since 0 refers to the file itself.
int32_t SerializedFileBuilder::AddExternal(const std::string& pathName, const GUID& guid, int32_t type)
{
    m_Externals.push_back({pathName, guid, type});
    return int32_t(m_Externals.size());
}

std::vector<uint8_t> SerializedFileBuilder::Build() const
{
    const uint32_t version = m_Version;
    const bool modernLayout = version >= 9;
    const bool swap = m_BigEndian;

    // ---- Object data, laid out first so that the table knows every start ----
    std::vector<uint8_t> data;
    std::map<int64_t, std::pair<uint32_t, uint32_t>> placement; // start, size
    for (const auto& [pathID, object] : m_Objects)
    {
        // Each object starts on a multiple of 8 within the data: after one of 13 bytes at 0 the
        // next starts at 16. The recorded size leaves the padding out.
        while (data.size() % 8 != 0)
            data.push_back(0);
        std::vector<uint8_t> bytes = object->bytes;
        // Swapping follows the object's own layout, not the stored type. Without a layout the
        // bytes go out as they were added.
        if (swap && object->layout != nullptr)
            SwapByLayout(object->layout->Root(), bytes, 0);
        placement[pathID] = {uint32_t(data.size()), uint32_t(bytes.size())};
        data.insert(data.end(), bytes.begin(), bytes.end());
    }

    // ---- Metadata ----
    Emitter meta(swap);
    if (version >= 7)
        meta.PutString(m_EngineVersion);
    if (version >= 8)
        meta.Put<int32_t>(m_Platform);
    if (version >= 13)
    {
        // From version 13 the types are listed even with trees switched off; in older versions the
        // table goes with the trees, and switching them off leaves a count of 0.
        meta.Put<uint8_t>(m_TypeTrees ? 1 : 0);
        meta.Put<int32_t>(int32_t(m_Types.size()));
        for (const auto& [typeID, type] : m_Types)
        {
            meta.Put<int32_t>(typeID);
            if (typeID < 0)
                meta.PutWords(type->scriptID);
            meta.PutWords(type->typeHash);
            if (m_TypeTrees)
            {
                TypeTree empty;
                WriteTypeTree(type->tree != nullptr ? *type->tree : empty, int32_t(version), swap, meta.out);
            }
        }
    }
    else if (m_TypeTrees && !m_Types.empty())
    {
        meta.Put<int32_t>(int32_t(m_Types.size()));
        for (const auto& [typeID, type] : m_Types)
        {
            meta.Put<int32_t>(typeID);
            TypeTree empty;
            WriteTypeTree(type->tree != nullptr ? *type->tree : empty, int32_t(version), swap, meta.out);
        }
    }
    else
        meta.Put<int32_t>(0);
    if (version >= 7 && version <= 13)
        meta.Put<int32_t>(0);

    // Table offsets are patched into the file once the metadata's place is known.
    std::map<int64_t, uint32_t> entryOffsets;
    meta.Put<int32_t>(int32_t(m_Objects.size()));
    // Before version 9 objects follow the header and starts count from the file's start.
    const uint32_t startBias = modernLayout ? 0 : 20;
    for (const auto& [pathID, object] : m_Objects)
    {
        if (version >= 14)
        {
            // Alignment comes before the offset is noted, so the offset points at the path ID and
            // not at padding. A version 15 entry has 25 bytes, so 3 bytes of padding precede the
            // next one.
            meta.Align();
            entryOffsets[pathID] = uint32_t(meta.out.size());
            meta.Put<int64_t>(pathID);
        }
        else
        {
            entryOffsets[pathID] = uint32_t(meta.out.size());
            // Before version 14 the table has 32 bits for a path ID, so larger ones do not
            // survive.
            meta.Put<int32_t>(int32_t(pathID));
        }
        meta.Put<uint32_t>(placement[pathID].first + startBias);
        meta.Put<uint32_t>(placement[pathID].second);
        meta.Put<int32_t>(object->typeID);
        meta.Put<int16_t>(int16_t(object->classID));
        if (version <= 10)
            meta.Put<int16_t>(0);
        else
            meta.Put<int16_t>(object->scriptTypeIndex);
        if (version >= 15)
            meta.Put<uint8_t>(object->stripped ? 1 : 0);
    }
    if (version >= 11)
    {
        meta.Put<int32_t>(int32_t(m_ScriptTypes.size()));
        for (const LocalObjectIdentifier& script : m_ScriptTypes)
        {
            meta.Put<int32_t>(script.fileID);
            if (version >= 14)
            {
                meta.Align();
                meta.Put<int64_t>(script.pathID);
            }
            else
                meta.Put<int32_t>(int32_t(script.pathID));
        }
    }
    meta.Put<int32_t>(int32_t(m_Externals.size()));
    for (const External& external : m_Externals)
    {
        // Before version 5 an external is its path name alone; version 5 adds the GUID and type,
        // version 6 a string ahead of them.
        if (version >= 5)
        {
            if (version >= 6)
                meta.PutString("");
            meta.PutWords(external.guid);
            meta.Put<int32_t>(external.type);
        }
        meta.PutString(external.pathName);
    }
    if (version >= 5)
        meta.PutString("");

    // ---- Assembly ----
    std::vector<uint8_t> file(20, 0);
    m_LastObjectOffsets.clear();
    if (modernLayout)
    {
        file.insert(file.end(), meta.out.begin(), meta.out.end());
        // Pads the data's start to 16: 50 bytes of metadata end at 70, so the data begins at 80.
        // The metadata size in the header excludes this padding.
        while (file.size() % 16 != 0)
            file.push_back(0);
        const uint32_t dataOffset = uint32_t(file.size());
        file.insert(file.end(), data.begin(), data.end());
        PutBigEndian(file, 0, uint32_t(meta.out.size()));
        PutBigEndian(file, 4, uint32_t(file.size()));
        PutBigEndian(file, 8, version);
        PutBigEndian(file, 12, dataOffset);
        file[16] = swap ? 1 : 0;
        m_LastMetadataOffset = 20;
        m_LastMetadataSize = uint32_t(meta.out.size());
        m_LastDataOffset = dataOffset;
        for (const auto& [pathID, where] : placement)
            m_LastObjectOffsets[pathID] = {20 + entryOffsets[pathID], dataOffset + where.first};
    }
    else
    {
        // In the older layout the data follows the header and the metadata closes the file, led by
        // the byte-order flag. That flag counts as metadata, hence the extra 1 in the size and the
        // entry offsets: 24 data bytes and 60 of tables put the metadata at 44 with size 61.
        file.insert(file.end(), data.begin(), data.end());
        const uint32_t metadataStart = uint32_t(file.size());
        file.push_back(swap ? 1 : 0);
        file.insert(file.end(), meta.out.begin(), meta.out.end());
        const uint32_t metadataSize = uint32_t(meta.out.size() + 1);
        PutBigEndian(file, 0, metadataSize);
        PutBigEndian(file, 4, uint32_t(file.size()));
        PutBigEndian(file, 8, version);
        m_LastMetadataOffset = metadataStart;
        m_LastMetadataSize = metadataSize;
        m_LastDataOffset = 20;
        for (const auto& [pathID, where] : placement)
            m_LastObjectOffsets[pathID] = {metadataStart + 1 + entryOffsets[pathID], 20 + where.first};
    }
    return file;
}

bool SerializedFileBuilder::WriteToFile(const char* path) const
{
    const std::vector<uint8_t> bytes = Build();
    FILE* file = fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // `fclose` comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail to reach the disk only then.
    return fclose(file) == 0 && written;
}

// 0 means an unknown path ID or no `Build` yet; no real entry can sit there, as the header fills
// the first 20 bytes.
uint32_t SerializedFileBuilder::GetObjectEntryOffset(int64_t pathID) const
{
    auto at = m_LastObjectOffsets.find(pathID);
    return at != m_LastObjectOffsets.end() ? at->second.first : 0;
}

uint32_t SerializedFileBuilder::GetObjectDataOffset(int64_t pathID) const
{
    auto at = m_LastObjectOffsets.find(pathID);
    return at != m_LastObjectOffsets.end() ? at->second.second : 0;
}
