/*
 * Tests how a text asset stores, writes, reads and describes its name, content and path. Assets
 * are made through ScopedTextAsset, which gives them an instance ID and destroys them at the end
 * of the scope. The stream tests compare exact bytes in both byte orders, the type tree test walks
 * the nodes built from the same TransferFields call, and the last test checks a new asset and its
 * class record.
 */
#include "engine/core/Objects/TextAsset.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/scripting/ObjectFieldBytes.h"
#include "tests/engine/scripting/ScriptTestBehaviours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Nuvra::TextAsset;

namespace
{
// A text asset with a run-time instance ID, destroyed with the scope.
struct ScopedTextAsset
{
    // The object is produced first and then given its instance ID; the cast restores the concrete
    // type.
    ScopedTextAsset()
        : asset(static_cast<TextAsset*>(Nuvra::Object::AllocateAndAssignInstanceID(
              ProduceObjectOfClass<TextAsset>(kMemDefault, kCreateObjectDefault))))
    {
    }
    ~ScopedTextAsset() { DestroySingleObject(asset); }
    TextAsset* operator->() const { return asset; }
    TextAsset* asset;
};

// The explicit length of 3 keeps the byte after the zero; a length found by scanning for the
// terminator would stop at "a".
const EngineString kBinaryContent("a\0b", 3);
} // namespace

// Name, content with a zero byte, path: each a 32-bit length, the bytes, padding to 4.
TEST(TextAsset, StreamedWriteKeepsEveryByteAndReadsBackEqual)
{
    ScopedTextAsset source;
    source->SetName("ab");
    EXPECT_TRUE(source->AssignText(kBinaryContent, 7));
    source->SetPathName("p");

    const std::vector<uint8_t> bytes = WriteObjectFields(*source.asset);
    // Each string fills 8 bytes here: 4 for the length, then 2 + 2, 3 + 1 and 1 + 3 bytes of text
    // and padding, 24 in total.
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 'a', 'b', 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0,
                                           1, 0, 0, 0, 'p', 0,   0, 0};
    EXPECT_EQ(bytes, expected);

    ScopedTextAsset copy;
    EXPECT_EQ(ReadObjectFields<StreamReadTransfer>(bytes, *copy.asset), bytes.size());
    EXPECT_STREQ(copy->GetName(), "ab");
    EXPECT_EQ(copy->GetScriptText(), kBinaryContent);
    EXPECT_EQ(copy->GetPathName(), "p");
}

TEST(TextAsset, ByteSwappedReadTakesBigEndianLengths)
{
    // The empty name is only its 4-byte length, with no padding. Next come length 5 with "hello"
    // and 3 padding bytes, then length 2 with "x/" and 2 more. Without swapping, the bytes 0, 0,
    // 0, 5 would read as 83886080 on a little-endian machine.
    const std::vector<uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o', 0, 0, 0,
                                        0, 0, 0, 2, 'x', '/', 0, 0};
    ScopedTextAsset asset;
    EXPECT_EQ(ReadObjectFields<SwappedStreamReadTransfer>(bytes, *asset.asset), bytes.size());
    EXPECT_STREQ(asset->GetName(), "");
    EXPECT_EQ(asset->GetScriptText(), "hello");
    EXPECT_EQ(asset->GetPathName(), "x/");
}

TEST(TextAsset, TypeTreeDescribesBothStringsWithTheirMetaFlags)
{
    ScopedTextAsset asset;
    TypeTree tree;
    TypeTreeBuildTransfer builder(tree, 0);
    builder.BeginField("Base", "TextAsset", 0);
    asset->TransferFields(builder);
    builder.EndField();

    const TypeTreeNodeRef name = FindTypeTreeChildByPath(tree.Root(), "m_Name");
    const TypeTreeNodeRef script = FindTypeTreeChildByPath(tree.Root(), "m_Script");
    const TypeTreeNodeRef path = FindTypeTreeChildByPath(tree.Root(), "m_PathName");
    ASSERT_TRUE(name && script && path);
    EXPECT_EQ(script.GetIndex(), name.GetIndex() + 4); // m_Name, Array, size, data, then m_Script
    EXPECT_STREQ(script.Type(), "string");
    // The mask picks out two flag bits and ignores the rest. The content must carry both, while
    // the path below must carry the low bit and lack the high one.
    EXPECT_EQ(script.MetaFlags() & 0x4000001u, 0x4000001u);
    EXPECT_STREQ(script.FirstChild().Name(), "Array");
    // The first child of Array is the size node, so its sibling is the data node, whose elements
    // are single characters.
    EXPECT_STREQ(script.FirstChild().FirstChild().NextSibling().Type(), "char");
    EXPECT_STREQ(path.Type(), "string");
    EXPECT_EQ(path.MetaFlags() & 0x4000001u, 1u);
}

TEST(TextAsset, NewAssetIsEmptyAndNamesNoScriptClass)
{
    ScopedTextAsset asset;
    EXPECT_TRUE(asset->GetScriptText().empty());
    EXPECT_TRUE(asset->GetPathName().empty());
    EXPECT_TRUE(asset->NamedScriptClass().empty());
    EXPECT_EQ(asset->GetClassID(), 49);
    // The core classes go in before the text asset's own record, whose base pointer is then
    // expected to lead to class 130.
    RegisterCoreClassesFirst();
    TextAsset::RegisterClassRecord();
    const ClassRecord* record = FindClassByID(49);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "TextAsset");
    ASSERT_NE(record->base, nullptr);
    EXPECT_EQ(record->base->classID, 130);
    EXPECT_FALSE(record->isAbstract);
    EXPECT_TRUE(asset->AssignTextDefault("text"));
    EXPECT_EQ(asset->GetScriptText(), "text");
}
