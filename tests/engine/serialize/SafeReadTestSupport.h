// Test helpers for the safe read: the stored bytes of a value written with the streamed writer,
// its type tree from the type-tree builder (root "Base" of a chosen class name), the same bytes in
// the other byte order (reversed value by value along the tree), and a safe read of stored bytes
// into a value of another layout. A value is any type with `TransferFields(Transfer&)`.
// Also a fixture that keeps the built-in conversions registered for the duration of a test.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

template <class T>
DynamicArray<uint8_t> WriteStoredBytes(T& value, const char* className)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetCursor().Begin(sink);
    writer.BeginField("Base", className, 0);
    value.TransferFields(writer);
    writer.EndField();
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    return bytes;
}

template <class T>
void BuildStoredTree(T& value, const char* className, TypeTree& tree)
{
    TypeTreeBuildTransfer builder(tree, 0);
    builder.BeginField("Base", className, 0);
    value.TransferFields(builder);
    builder.EndField();
}

// Reverses every 2-, 4- and 8-byte value (array counts included) of little-endian stored bytes.
inline size_t SwapStoredNode(TypeTreeNodeRef node, uint8_t* bytes, size_t position)
{
    if (node.IsArray())
    {
        int32_t count = 0;
        memcpy(&count, bytes + position, 4);
        std::reverse(bytes + position, bytes + position + 4);
        position += 4;
        const TypeTreeNodeRef element = node.FirstChild().NextSibling();
        for (int32_t i = 0; i < count; ++i)
            position = SwapStoredNode(element, bytes, position);
    }
    else if (node.FirstChild())
    {
        for (TypeTreeNodeRef child = node.FirstChild(); child; child = child.NextSibling())
            position = SwapStoredNode(child, bytes, position);
    }
    else
    {
        const int32_t size = node.ByteSize();
        if (size == 2 || size == 4 || size == 8)
            std::reverse(bytes + position, bytes + position + size);
        position += size_t(size);
    }
    if ((node.MetaFlags() & kTypeTreeAlignBytesFlag) != 0)
        position = (position + 3) & ~size_t(3);
    return position;
}

inline void SwapStoredBytes(const TypeTree& tree, DynamicArray<uint8_t>& bytes)
{
    EXPECT_EQ(SwapStoredNode(tree.Root(), bytes.data(), 0), bytes.size());
}

struct SafeReadOutcome
{
    size_t end;
    bool failed;
};

// Reads `value` (root type `className`) from `bytes` stored with layout `tree`.
template <class T>
SafeReadOutcome SafeReadStored(T& value, const char* className, const TypeTree& tree,
                               const DynamicArray<uint8_t>& bytes, uint32_t flags)
{
    MemoryCacheReader source(bytes);
    SafeReadTransfer reader(flags);
    reader.Begin(tree.Root(), source, 0, bytes.size());
    if (reader.BeginField("Base", className, 0))
    {
        value.TransferFields(reader);
        reader.EndField();
    }
    const bool failed = reader.HasFailed();
    return SafeReadOutcome{reader.End(), failed};
}

// Keeps the built-in conversions registered during a test and restores an empty table after it
// when it was empty before.
class SafeReadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_HadConversions = ConversionTable::Get().GetCount() > 0;
        RegisterDefaultConversions();
    }
    void TearDown() override
    {
        if (!m_HadConversions)
            ClearConversions();
    }

private:
    bool m_HadConversions = false;
};
