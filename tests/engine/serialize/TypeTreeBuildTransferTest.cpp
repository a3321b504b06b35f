/*
 * Drives the type tree builder with the same kind of field calls that a stream transfer receives,
 * and checks the tree that results. Most cases go through Build, which wraps the fields in a root,
 * and Dump, which turns the nodes into lines that can be compared at once. The later cases look at
 * single nodes for byte offsets and for where their names are stored. BeginField and EndField must
 * pair up, since the open node decides where the next field, version or alignment goes.
 */
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include "engine/core/Strings/CommonString.h"
#include "engine/serialize/TypeTree.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One line per node in pre-order: depth, type, name, byte size, is-array, meta flags, version.
std::vector<std::string> Dump(const TypeTree& tree)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        const TypeTreeNodeRef node = tree.NodeRef(i);
        char line[256];
        // The array mark follows the size without a separator of its own, so a plain node prints
        // "4 0x0" and an array node "-1 array 0x0". snprintf cuts a line that exceeds the buffer.
        snprintf(line, sizeof(line), "%d %s %s %d%s 0x%x v%d", node.Depth(), node.Type(), node.Name(), node.ByteSize(),
                 node.IsArray() ? " array" : "", node.MetaFlags(), node.Version());
        lines.push_back(line);
    }
    return lines;
}

// Runs `fields` inside a root "Base" of type "Test", as a class's transfer does.
TypeTree Build(const std::function<void(Transfer&)>& fields, uint32_t rootFlags = 0)
{
    TypeTree tree;
    TypeTreeBuildTransfer transfer(tree, 0);
    transfer.BeginField("Base", "Test", rootFlags);
    fields(transfer);
    transfer.EndField();
    // Closing the root leaves no current node; another value means that the callback opened and
    // closed fields unevenly.
    EXPECT_EQ(transfer.GetCurrentNode(), -1);
    return tree;
}
} // namespace

// Align marks the field just written, a, with 0x4000, and its ancestors with 0x8000. The sizes add
// up the fields without padding: 1 + 4 = 5, not 8.
TEST(TypeTreeBuildTransfer, AlignedRecordCarriesAlignFlagsUpward)
{
    const TypeTree tree = Build([](Transfer& t) {
        t.BeginField("m_Record", "Record", 0);
        bool flag = false;
        int32_t value = 0;
        TransferField(t, "a", flag);
        t.Align();
        TransferField(t, "b", value);
        t.EndField();
    });
    const std::vector<std::string> expected = {
        "0 Test Base 5 0x8000 v1",
        "1 Record m_Record 5 0x8000 v1",
        "2 bool a 1 0x4000 v1",
        "2 int b 4 0x0 v1",
    };
    EXPECT_EQ(Dump(tree), expected);
}

TEST(TypeTreeBuildTransfer, StringArrayAndTypelessLayouts)
{
    const TypeTree tree = Build([](Transfer& t) {
        EngineString name("x");
        // The flag 0x1 given here reaches all the nodes below the string, as the expected lines
        // show.
        TransferField(t, "m_Name", name, 1);
        if (t.BeginField("m_List", "vector", 0))
        {
            int32_t size = 7;
            // A failed ASSERT returns from this lambda only; Build then carries on with its own
            // EndField.
            ASSERT_TRUE(t.BeginArray(size, 0));
            EXPECT_EQ(size, 7); // the builder never changes the caller's array
            // One element describes the whole array: the count 7 still yields a single data node.
            float prototype = 0;
            TransferField(t, "data", prototype);
            t.EndArray();
            t.EndField();
        }
        // Typeless data is itself the array node, so its size and data sit directly below it at
        // depth 2, with no Array node between. The 16 does not appear in the tree.
        static_cast<TypeTreeBuildTransfer&>(t).TransferTypelessData(16, "m_Image", 0);
        int16_t last = 0;
        TransferField(t, "m_Last", last);
    });
    // A size of -1 means a variable length and spreads to the parents, so the root is -1 although
    // m_Last has a fixed size.
    const std::vector<std::string> expected = {
        "0 Test Base -1 0x8000 v1",
        "1 string m_Name -1 0x8001 v1",
        "2 Array Array -1 array 0x4001 v1",
        "3 int size 4 0x1 v1",
        "3 char data 1 0x1 v1",
        "1 vector m_List -1 0x0 v1",
        "2 Array Array -1 array 0x0 v1",
        "3 int size 4 0x0 v1",
        "3 float data 4 0x0 v1",
        "1 TypelessData m_Image -1 array 0x4000 v1",
        "2 int size 4 0x0 v1",
        "2 UInt8 data 1 0x0 v1",
        "1 SInt16 m_Last 2 0x0 v1",
    };
    EXPECT_EQ(Dump(tree), expected);
}

TEST(TypeTreeBuildTransfer, FlagsInheritExceptAnyChildAlignedAndRootKeepsItsOwn)
{
    const TypeTree tree = Build(
        [](Transfer& t) {
            t.BeginField("r", "R", 0x1);
            uint8_t a = 0;
            TransferField(t, "a", a, 0x40);
            t.Align(); // r gets 0x8000 now
            int32_t b = 0;
            TransferField(t, "b", b); // inherits 0x1 (and the root's 0x100), not 0x8000
            t.EndField();
        },
        0x100);
    // For a, 0x100 from the root, 0x1 from r, its own 0x40 and the alignment's 0x4000 make 0x4141.
    // Its 0x40 does not travel up to r.
    const std::vector<std::string> expected = {
        "0 Test Base 5 0x8100 v1",
        "1 R r 5 0x8101 v1",
        "2 UInt8 a 1 0x4141 v1",
        "2 int b 4 0x101 v1",
    };
    EXPECT_EQ(Dump(tree), expected);
}

TEST(TypeTreeBuildTransfer, VersionsIndicesAndPPtrFields)
{
    int32_t target = 0;
    const TypeTree tree = Build([&](Transfer& t) {
        // SetVersion applies to the node open at the time: Base gets 3 here and m_Pair gets 2
        // below, while their children stay at 1.
        t.SetVersion(3);
        TransferPPtr(t, "m_Target", "PPtr<GameObject>", target);
        t.BeginField("m_Pair", "pair", 0);
        t.SetVersion(2);
        double first = 0;
        TransferField(t, "first", first);
        t.EndField();
    });
    // The pointer counts 4 + 8 = 12 bytes and the pair 8, which gives the root 20.
    const std::vector<std::string> expected = {
        "0 Test Base 20 0x0 v3",
        "1 PPtr<GameObject> m_Target 12 0x0 v1",
        "2 int m_FileID 4 0x1 v1",
        "2 SInt64 m_PathID 8 0x1 v1",
        "1 pair m_Pair 8 0x0 v2",
        "2 double first 8 0x0 v1",
    };
    EXPECT_EQ(Dump(tree), expected);
    for (int32_t i = 0; i < tree.GetNodeCount(); ++i)
        EXPECT_EQ(tree.GetNode(i).m_Index, i);
}

TEST(TypeTreeBuildTransfer, ObjectTreeRecordsByteOffsetsInsideTheObjectOnly)
{
    TestThing* thing = CreateTestObject<TestThing>();
    ASSERT_NE(thing, nullptr);
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*thing, tree, 0);

    const TypeTreeNodeRef root = tree.Root();
    EXPECT_STREQ(root.Name(), "Base");
    EXPECT_STREQ(root.Type(), "TestThing");
    const TypeTreeNodeRef count = FindTypeTreeChildByPath(root, "m_Count");
    ASSERT_FALSE(count.IsNull());
    // The offset is the distance from the start of the object to the member, so the transfer must
    // be handed the member itself; a local copy would lie outside the object.
    EXPECT_EQ(count.ByteOffset(), int32_t(reinterpret_cast<char*>(&thing->m_Count) - reinterpret_cast<char*>(thing)));
    // The interned name and the pointer's file and path IDs travel through temporaries.
    EXPECT_EQ(FindTypeTreeChildByPath(root, "m_Name").ByteOffset(), -1);
    EXPECT_EQ(FindTypeTreeChildByPath(root, "m_Target.m_FileID").ByteOffset(), -1);
    EXPECT_EQ(root.ByteOffset(), -1);
    DestroySingleObject(thing);
}

TEST(TypeTreeBuildTransfer, SecondBlockOffsetsCarryTheHighBit)
{
    struct Block
    {
        int32_t a;
        float b;
    } native{}, managed{};
    int32_t outside = 0;
    TypeTree tree;
    // Two address ranges are given, and a field's offset is measured from the start of the range
    // that holds it. b lies 4 bytes into either block, after the int32 a.
    TypeTreeBuildTransfer transfer(tree, 0, &native, sizeof(native), &managed, sizeof(managed));
    transfer.BeginField("Base", "Test", 0);
    TransferField(transfer, "native", native.b);
    TransferField(transfer, "managed", managed.b);
    TransferField(transfer, "outside", outside);
    transfer.EndField();

    const std::pair<const char*, int32_t> cases[] = {
        {"native", 4},
        {"managed", int32_t(0x80000004u)},
        {"outside", -1},
    };
    for (const auto& [path, offset] : cases)
        EXPECT_EQ(FindTypeTreeChildByPath(tree.Root(), path).ByteOffset(), offset) << path;
}

TEST(TypeTreeBuildTransfer, CommonNamesComeFromTheCommonBuffer)
{
    const TypeTree tree = Build([](Transfer& t) {
        EngineString name;
        TransferField(t, "m_Name", name);
        int32_t count = 0;
        TransferField(t, "m_Count", count);
    });
    // Pre-order positions: 0 is the root, 1 the string, 2 its Array and 3 the array's size, whose
    // type is int.
    const TypeTreeNodeRef name = tree.NodeRef(1);
    const TypeTreeNodeRef array = tree.NodeRef(2);
    // The high-bit constant tells which buffer an offset belongs to. These offsets are positions
    // in the common buffer, so inserting text ahead of them there would change the expected
    // numbers.
    EXPECT_EQ(name.Node()->m_FieldNameOffset, 427u | kTypeTreeCommonStringBit);
    EXPECT_EQ(array.Node()->m_TypeNameOffset, 49u | kTypeTreeCommonStringBit);
    EXPECT_EQ(tree.NodeRef(3).Node()->m_TypeNameOffset, 222u | kTypeTreeCommonStringBit);
    // Compares addresses, not text: the name must point into the common buffer rather than to an
    // equal copy.
    EXPECT_EQ(name.Name(), GetCommonStringBufferBegin() + 427);
    // Only the names that are not common enter the tree's own buffer: "Test" and "m_Count".
    EXPECT_EQ(tree.GetStringBufferSize(), sizeof("Test") + sizeof("m_Count"));
}
