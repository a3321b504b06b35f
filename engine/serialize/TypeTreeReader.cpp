/*
 * Parses a stored type tree from a byte range into a TypeTree, the file version choosing between
 * two layouts. ReadTypeTree wraps the range in a StoredReader, and both parsers move that one
 * reader forward, so its bounds checks and byte reversal serve both. The flat parser copies a
 * whole block of nodes and then the string buffer; the recursive one interns names and adds nodes
 * one by one, each parent before its children.
 */
#include "engine/serialize/TypeTreeReader.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/serialize/TypeTree.h"

#include <cstring>

namespace
{
const char* const kHeaderInvalid = "Fatal error while reading file. Header is invalid!";

// Relies on cursor never passing end: otherwise the subtraction in Left() would wrap to a huge
// size_t and the bounds checks would let reads through.
struct StoredReader
{
    const uint8_t* cursor;
    const uint8_t* end;
    bool swap;

    size_t Left() const { return size_t(end - cursor); }

    bool ReadInt32(int32_t& value)
    {
        if (Left() < 4)
            return false;
        uint32_t raw;
        // The cursor can sit at any alignment, for example just after a text, so the four bytes
        // are copied instead of being read through an int pointer.
        memcpy(&raw, cursor, 4);
        cursor += 4;
        // On a little-endian host the stored bytes 00 00 00 05 load as 0x05000000 and become 5
        // here.
        if (swap)
            raw = __builtin_bswap32(raw);
        value = int32_t(raw);
        return true;
    }

    // A NUL-terminated text inside the data; false when no NUL comes before the end.
    bool ReadText(const char*& text)
    {
        const void* nul = memchr(cursor, 0, Left());
        if (nul == nullptr)
            return false;
        // The text is not copied: it points into the input and lives only as long as that buffer.
        text = reinterpret_cast<const char*>(cursor);
        cursor = static_cast<const uint8_t*>(nul) + 1;
        return true;
    }
};

bool ReadFlatTypeTree(TypeTree& tree, StoredReader& reader)
{
    int32_t nodeCount = 0;
    int32_t stringSize = 0;
    if (!reader.ReadInt32(nodeCount) || !reader.ReadInt32(stringSize))
        return false;
    if (nodeCount < 0 || stringSize < 0)
        return false;
    // Worked out in 64 bits so that large counts cannot wrap. With 24-byte nodes, 10 nodes and 100
    // string bytes need 340 bytes; a failure up to here leaves the tree as it was.
    const uint64_t needed = uint64_t(nodeCount) * sizeof(TypeTreeNode) + uint64_t(stringSize);
    if (needed > reader.Left())
        return false;

    tree.Reset();
    TypeTreeNode* nodes = tree.ResizeNodes(nodeCount);
    if (nodeCount != 0)
        memcpy(static_cast<void*>(nodes), reader.cursor, size_t(nodeCount) * sizeof(TypeTreeNode));
    reader.cursor += size_t(nodeCount) * sizeof(TypeTreeNode);
    if (reader.swap)
    {
        for (int32_t i = 0; i < nodeCount; ++i)
        {
            TypeTreeNode& node = nodes[i];
            node.m_Version = int16_t(__builtin_bswap16(uint16_t(node.m_Version)));
            node.m_TypeNameOffset = __builtin_bswap32(node.m_TypeNameOffset);
            node.m_FieldNameOffset = __builtin_bswap32(node.m_FieldNameOffset);
            node.m_ByteSize = int32_t(__builtin_bswap32(uint32_t(node.m_ByteSize)));
            node.m_Index = int32_t(__builtin_bswap32(uint32_t(node.m_Index)));
            node.m_MetaFlags = __builtin_bswap32(node.m_MetaFlags);
        }
    }
    tree.AssignStringBuffer(reinterpret_cast<const char*>(reader.cursor), size_t(stringSize));
    reader.cursor += size_t(stringSize);
    return true;
}

// The recursive form renamed two basic types when the flat form came.
const char* CurrentTypeName(const char* stored)
{
    if (strcmp(stored, "SInt32") == 0)
        return "int";
    if (strcmp(stored, "UInt32") == 0)
        return "unsigned int";
    return stored;
}

bool ReadRecursiveNode(TypeTree& tree, int32_t nodeIndex, StoredReader& reader, int32_t fileVersion)
{
    const char* typeName = nullptr;
    const char* fieldName = nullptr;
    if (!reader.ReadText(typeName) || !reader.ReadText(fieldName))
        return false;

    int32_t byteSize = 0;
    int32_t ignored = 0;
    int32_t index = -1;
    int32_t isArray = 0;
    int32_t version = 0;
    int32_t metaFlags = 0;
    int32_t childCount = 0;
    if (!reader.ReadInt32(byteSize))
        return false;
    // Version 2 has one extra field, read only to step over it. Version 3 stores neither index nor
    // meta flags, so those keep -1 and 0.
    if (fileVersion == 2 && !reader.ReadInt32(ignored))
        return false;
    if (fileVersion != 3 && !reader.ReadInt32(index))
        return false;
    if (!reader.ReadInt32(isArray) || !reader.ReadInt32(version))
        return false;
    if (fileVersion != 3 && !reader.ReadInt32(metaFlags))
        return false;
    if (!reader.ReadInt32(childCount))
        return false;

    const uint32_t typeOffset = tree.InternName(CurrentTypeName(typeName));
    const uint32_t nameOffset = tree.InternName(fieldName);
    TypeTreeNode& node = tree.GetNode(nodeIndex);
    node.m_TypeNameOffset = typeOffset;
    node.m_FieldNameOffset = nameOffset;
    node.m_ByteSize = byteSize;
    node.m_Index = index;
    node.m_IsArray = uint8_t(isArray);
    node.m_Version = int16_t(version);
    node.m_MetaFlags = uint32_t(metaFlags);
    // Copied out now, so the node reference is not needed once children are being added. The depth
    // is not in the stored data; it is already set on the node.
    const int32_t depth = node.m_Depth;

    if (childCount < 0 || childCount > kTypeTreeMaxChildCount)
    {
        NUVRA_ERROR_MSG(kHeaderInvalid);
        return false;
    }
    if (childCount == 0)
        return true;
    // A node at depth 49 may exist but may not have children (49 + 1 >= 50), which also bounds how
    // deep this function calls itself.
    if (depth + 1 >= kTypeTreeMaxDepth)
    {
        NUVRA_ERROR_MSG(kHeaderInvalid);
        return false;
    }
    // Each child takes at least two NULs and four int32 fields.
    if (uint64_t(childCount) * 18 > reader.Left())
        return false;
    for (int32_t i = 0; i < childCount; ++i)
    {
        const int32_t child = tree.AddChildNode(nodeIndex);
        if (!ReadRecursiveNode(tree, child, reader, fileVersion))
            return false;
    }
    return true;
}
} // namespace

bool IsFlatTypeTreeFormat(int32_t fileVersion)
{
    return fileVersion == 10 || fileVersion >= 12;
}

bool ReadTypeTree(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t fileVersion, bool swap)
{
    if (cursor == nullptr || end == nullptr || end < cursor)
        return false;
    StoredReader reader{cursor, end, swap};
    bool read = false;
    if (IsFlatTypeTreeFormat(fileVersion))
    {
        read = ReadFlatTypeTree(tree, reader);
    }
    else
    {
        // The recursion fills node 0 first, so it needs the root that Reset leaves behind. A later
        // failure leaves a partly filled tree.
        tree.Reset();
        read = ReadRecursiveNode(tree, 0, reader, fileVersion);
    }
    // Written back on failure too; the caller must go by the returned value, not by the cursor
    // having moved.
    cursor = reader.cursor;
    return read;
}
