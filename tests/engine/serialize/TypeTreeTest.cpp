/*
 * Checks how a type tree interns names, links its nodes by depth, compares and searches them, and
 * how its stored forms are read back. Several tests start from the six-node tree of MakeSample and
 * use its node indexes as plain numbers, so the order in which nodes are added there is part of
 * what they rely on. The reader tests take bytes from the writer or build them by hand, then look
 * at the result, the cursor and sometimes the console. Round trips show that writer and reader
 * agree, while the hand-built bytes pin the layout itself.
 */
#include "engine/serialize/TypeTree.h"

#include "engine/core/Strings/CommonString.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeReader.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tools/serialize/TypeTreeWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
int32_t AddNode(TypeTree& tree, int32_t parent, const char* type, const char* name, int32_t size)
{
    // The node is addressed by index in each statement, so no reference has to stay valid while
    // the tree is changed by the calls in between.
    const int32_t node = tree.AddChildNode(parent);
    tree.GetNode(node).m_TypeNameOffset = tree.InternName(type);
    tree.GetNode(node).m_FieldNameOffset = tree.InternName(name);
    tree.GetNode(node).m_ByteSize = size;
    return node;
}

// Base "Sample" { m_Record "Rec" { a int, b float }, m_Count "int", m_Name "string" }.
TypeTree MakeSample()
{
    TypeTree tree;
    tree.GetNode(0).m_TypeNameOffset = tree.InternName("Sample");
    tree.GetNode(0).m_FieldNameOffset = tree.InternName("Base");
    // Nodes lie in the order they are added, parents before children: Base 0, m_Record 1, a 2, b
    // 3, m_Count 4, m_Name 5. The record's two children must be added before m_Count, as the tree
    // has only order and depth to tell whose children they are.
    const int32_t record = AddNode(tree, 0, "Rec", "m_Record", 8);
    AddNode(tree, record, "int", "a", 4);
    AddNode(tree, record, "float", "b", 4);
    AddNode(tree, 0, "int", "m_Count", 4);
    // A size of -1 marks a type without a fixed byte size, here the string.
    AddNode(tree, 0, "string", "m_Name", -1);
    return tree;
}

// Runs the reader over the whole vector. The reader moves the cursor itself, so `consumed` tells
// how far it came, also when it fails.
bool Read(TypeTree& tree, const std::vector<uint8_t>& bytes, int32_t version, bool swap, size_t* consumed = nullptr)
{
    const uint8_t* cursor = bytes.data();
    const bool read = ReadTypeTree(tree, cursor, bytes.data() + bytes.size(), version, swap);
    if (consumed != nullptr)
        *consumed = size_t(cursor - bytes.data());
    return read;
}

// Appends the value in the byte order of the host, which is why streams made with it are read with
// `swap` false.
void AppendInt32(std::vector<uint8_t>& out, int32_t value)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + 4);
}

// One recursive-form node (file versions 4 to 9 and 11).
void AppendRecursiveNode(std::vector<uint8_t>& out, const char* type, const char* name, int32_t size,
                         int32_t childCount)
{
    // The extra byte is the terminating NUL, which is what separates the type from the name and
    // the name from the numbers.
    out.insert(out.end(), type, type + strlen(type) + 1);
    out.insert(out.end(), name, name + strlen(name) + 1);
    // Six values of four bytes follow the two names, so an "int" node named "a" takes 4 + 2 + 24 =
    // 30 bytes. No depth is stored: the child count comes last, the children follow directly, and
    // their nesting gives the depth.
    for (int32_t value : {size, 0, 0, 1, 0, childCount})
        AppendInt32(out, value);
}
} // namespace

TEST(TypeTree, InternNameUsesCommonOffsetsAndStoresOwnNamesOnce)
{
    TypeTree tree;
    // A name found in the common buffer yields its offset there with the marker bit set, and the
    // tree's own buffer stays empty.
    EXPECT_EQ(tree.InternName("m_Name"), 427u | kTypeTreeCommonStringBit);
    EXPECT_EQ(tree.InternName("m_ScriptingClassIdentifier"), 1015u | kTypeTreeCommonStringBit);
    EXPECT_EQ(tree.GetStringBufferSize(), 0u);

    // Own names are stored with their NUL: "m_Speed" fills bytes 0 to 7, "m_Mass" starts at 8 and
    // ends the buffer at 15. Asking for "m_Speed" again gives the old offset and adds nothing.
    EXPECT_EQ(tree.InternName("m_Speed"), 0u);
    EXPECT_EQ(tree.InternName("m_Mass"), 8u);
    EXPECT_EQ(tree.InternName("m_Speed"), 0u);
    EXPECT_EQ(tree.GetStringBufferSize(), 15u);
    EXPECT_STREQ(tree.GetNameText(8), "m_Mass");
    // Offsets outside either buffer resolve to nothing; 1042 is the common buffer's empty text.
    EXPECT_EQ(tree.GetNameText(15), nullptr);
    // The name at 1015 has 26 characters and a NUL, so the empty text sits right behind it at
    // 1042, and 1043 is already outside.
    EXPECT_EQ(tree.GetNameText(1043u | kTypeTreeCommonStringBit), nullptr);
    EXPECT_STREQ(tree.GetNameText(1042u | kTypeTreeCommonStringBit), "");
    EXPECT_EQ(tree.InternName(""), 1042u | kTypeTreeCommonStringBit);
    EXPECT_EQ(tree.GetStringBufferSize(), 15u);
}

TEST(TypeTree, NavigationByDepth)
{
    // The nodes hold no links. Children and siblings are found by comparing the depths of the
    // nodes that follow, so each end of a walk must give a null reference instead of a node of
    // another branch.
    const TypeTree tree = MakeSample();
    const TypeTreeNodeRef root = tree.Root();
    const TypeTreeNodeRef record = root.FirstChild();
    EXPECT_STREQ(record.Name(), "m_Record");
    EXPECT_STREQ(record.FirstChild().NextSibling().Name(), "b");
    EXPECT_TRUE(record.FirstChild().NextSibling().NextSibling().IsNull()); // "m_Count" is shallower
    EXPECT_STREQ(record.NextSibling().Name(), "m_Count");
    EXPECT_STREQ(root.LastChild().Name(), "m_Name");
    EXPECT_TRUE(root.LastChild().NextSibling().IsNull());
    EXPECT_TRUE(root.LastChild().FirstChild().IsNull());
    EXPECT_EQ(record.LastChild().Parent(), record);
    EXPECT_EQ(root.LastChild().Parent(), root);
    EXPECT_TRUE(root.Parent().IsNull());
    EXPECT_EQ(root.ChildCount(), 3);
    // An index equal to the node count is one past the last node and counts as null, as does a
    // reference without a tree, which can still be asked for its children.
    EXPECT_TRUE(TypeTreeNodeRef(&tree, tree.GetNodeCount()).IsNull());
    EXPECT_TRUE(TypeTreeNodeRef(nullptr, 0).FirstChild().IsNull());
}

// The lookup index agrees with the node references' own walk on every node.
void ExpectIndexMatchesNodes(const TypeTree& tree)
{
    // Each array of the index has one entry per node. The reference stays good here because the
    // tree is const and cannot change during the loop.
    const TypeTree::LookupIndex& index = tree.GetLookupIndex();
    ASSERT_EQ(index.nextSibling.size(), size_t(tree.GetNodeCount()));
    for (int32_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "node " << i);
        const TypeTreeNodeRef next = tree.NodeRef(i).NextSibling();
        // -1 stands for "no next sibling".
        EXPECT_EQ(index.nextSibling[size_t(i)], next.IsNull() ? -1 : next.GetIndex());
        // Compares addresses, not texts: the index must point at the very characters the node
        // resolves to.
        EXPECT_EQ(index.fieldNames[size_t(i)], tree.NodeRef(i).Name());
        // The flag is 1 only if there is a next sibling and its name is another one. A last
        // sibling therefore has 0, just like a node followed by one of the same name.
        const bool differs = !next.IsNull() && !TypeTreeNameEquals(tree.NodeRef(i).Name(), next.Name());
        EXPECT_EQ(index.nextNameDiffers[size_t(i)], differs ? 1 : 0);
    }
}

TEST(TypeTree, LookupIndexFollowsTheNodesAndIsMadeAgainAfterEachChange)
{
    TypeTree tree = MakeSample();
    ExpectIndexMatchesNodes(tree);
    const TypeTree::LookupIndex* first = &tree.GetLookupIndex();
    // With no change in between, the same index object is handed out again.
    EXPECT_EQ(&tree.GetLookupIndex(), first);

    // A second "m_Name" behind the first: the first's next sibling, under the same name.
    const int32_t repeated = AddNode(tree, 0, "int", "m_Name", 4);
    ExpectIndexMatchesNodes(tree);
    const int32_t name = 5;
    ASSERT_STREQ(tree.NodeRef(name).Name(), "m_Name");
    EXPECT_EQ(tree.GetLookupIndex().nextSibling[size_t(name)], repeated);
    EXPECT_EQ(tree.GetLookupIndex().nextNameDiffers[size_t(name)], 0);
    // The index was already made for the old name, so this change through GetNode has to make it
    // out of date as adding a node does.
    tree.GetNode(repeated).m_FieldNameOffset = tree.InternName("m_Other");
    EXPECT_EQ(tree.GetLookupIndex().nextNameDiffers[size_t(name)], 1);

    // A copy names its own buffer's texts.
    const TypeTree copy = tree;
    ExpectIndexMatchesNodes(copy);
    // "m_Other" is not a common name, so each tree holds its own characters for it. An index
    // carried over with the copy would still point into the first tree's buffer.
    EXPECT_NE(copy.GetLookupIndex().fieldNames[size_t(repeated)], tree.GetLookupIndex().fieldNames[size_t(repeated)]);

    // Depths that jump (as a damaged stored tree may hold): siblings end at any shallower node.
    TypeTree jumps;
    TypeTreeNode* nodes = jumps.ResizeNodes(7);
    // Node 1 skips the deeper nodes 2 to 4 and finds node 5. Node 2 has no sibling, although node
    // 4 has the same depth 3, because node 3 at depth 2 lies between them.
    const uint8_t depths[] = {0, 1, 3, 2, 3, 1, 2};
    for (int i = 0; i < 7; ++i)
        nodes[i].m_Depth = depths[i];
    ExpectIndexMatchesNodes(jumps);
}

TEST(TypeTree, ThreadsAskingForTheLookupIndexAtOnceShareOne)
{
    // The index is made on first request, so each round needs a fresh tree for the threads to meet
    // at that moment again.
    for (int round = 0; round < 20; ++round)
    {
        const TypeTree tree = MakeSample();
        constexpr int kThreads = 6;
        std::atomic<int> ready{0};
        const TypeTree::LookupIndex* seen[kThreads] = {};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            // `t` is captured by value because the loop goes on changing it. Each thread writes
            // only its own slot of `seen`, which is read after the joins, so the slots need no
            // lock.
            threads.emplace_back([&, t] {
                ready.fetch_add(1);
                // Holds each thread until all six have started, so that their requests overlap
                // instead of coming one after another.
                while (ready.load() < kThreads)
                {
                }
                seen[t] = &tree.GetLookupIndex();
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // Two threads each making an index would show up here as differing addresses.
        for (const TypeTree::LookupIndex* index : seen)
            ASSERT_EQ(index, &tree.GetLookupIndex()) << "round " << round;
        ExpectIndexMatchesNodes(tree);
    }
}

TEST(TypeTree, ByteOffsetsGrowWithUnrecordedEntries)
{
    TypeTree tree = MakeSample();
    // Recording an offset for node 3 leaves the nodes before it without one. They report -1, and
    // so does node 4, which lies beyond the last recorded entry.
    tree.SetByteOffset(3, 8);
    EXPECT_EQ(tree.GetByteOffset(3), 8);
    EXPECT_EQ(tree.GetByteOffset(1), -1);
    EXPECT_EQ(tree.GetByteOffset(4), -1);
    EXPECT_EQ(tree.NodeRef(3).ByteOffset(), 8);
    // Reset leaves a single root node and drops the recorded offsets, so index 3 answers -1 again.
    tree.Reset();
    EXPECT_EQ(tree.GetNodeCount(), 1);
    EXPECT_EQ(tree.GetByteOffset(3), -1);
}

TEST(TypeTree, NameEquality)
{
    // The common buffer's "int" and the local array hold the same text at different addresses,
    // which separates equality by address from equality by characters.
    const char* commonInt = GetCommonStringBufferBegin() + 222;
    char ownInt[] = "int";
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {commonInt, commonInt, true},
        {commonInt, ownInt, true},
        {commonInt, GetCommonStringBufferBegin() + 161, false},
        {ownInt, "float", false},
        // Same first byte: one name the start of the other, or differing further on.
        {ownInt, "int64", false},
        {"m_Data", "m_D", false},
        {"m_Data", "m_Date", false},
        {"m_Data", "m_Data", true},
        {nullptr, nullptr, true},
        {nullptr, ownInt, false},
        {ownInt, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeTreeNameEquals(c.a, c.b), c.equal) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

// Only what decides how data is laid out takes part: names, sizes, versions, the align bit and the
// number of nodes. Index, is-array and the other flag bits may differ.
TEST(TypeTree, EqualityComparesLayoutNotBookkeeping)
{
    struct Case
    {
        const char* what;
        void (*mutate)(TypeTree&);
        bool equal;
    } cases[] = {
        {"index", [](TypeTree& t) { t.GetNode(2).m_Index = 77; }, true},
        {"is-array", [](TypeTree& t) { t.GetNode(4).m_IsArray = 1; }, true},
        {"other flag bits", [](TypeTree& t) { t.GetNode(2).m_MetaFlags |= 0x8001; }, true},
        {"align bit", [](TypeTree& t) { t.GetNode(2).m_MetaFlags |= kTypeTreeAlignBytesFlag; }, false},
        {"byte size", [](TypeTree& t) { t.GetNode(3).m_ByteSize = 8; }, false},
        {"version", [](TypeTree& t) { t.GetNode(1).m_Version = 2; }, false},
        {"field name", [](TypeTree& t) { t.GetNode(3).m_FieldNameOffset = t.InternName("m_Other"); }, false},
        {"type name", [](TypeTree& t) { t.GetNode(2).m_TypeNameOffset = t.InternName("SInt32"); }, false},
        {"extra child", [](TypeTree& t) { AddNode(t, 0, "int", "m_Extra", 4); }, false},
        {"own copy of a common name", [](TypeTree& t) {
             // "int" held in the own buffer compares equal to the common "int" by its bytes.
             const uint32_t offset = uint32_t(t.GetStringBufferSize());
             // Copied out first, so the tree's buffer is not the source while it is being
             // replaced. Appending 4 bytes takes the NUL of "int" along, and the old buffer size
             // is then the offset of the new text, without the common bit.
             std::string strings(t.GetStringBuffer(), t.GetStringBufferSize());
             strings.append("int", 4);
             t.AssignStringBuffer(strings.data(), strings.size());
             t.GetNode(2).m_TypeNameOffset = offset;
         },
         true},
    };
    const TypeTree sample = MakeSample();
    for (const Case& c : cases)
    {
        TypeTree other = MakeSample();
        c.mutate(other);
        EXPECT_EQ(TypeTreeEquals(sample, other), c.equal) << c.what;
        // Compared in both directions, as the result must not depend on which tree comes first.
        EXPECT_EQ(TypeTreeEquals(other, sample), c.equal) << c.what;
    }

    TypeTree empty = MakeSample();
    // Removes the root as well, which a default tree still has.
    empty.ResizeNodes(0);
    EXPECT_FALSE(TypeTreeEquals(sample, empty));
    EXPECT_TRUE(TypeTreeEquals(empty, empty));
}

TEST(TypeTree, FindChildByDottedPath)
{
    TypeTree tree = MakeSample();
    AddNode(tree, 0, "int", "m_Rec", 4); // a prefix of "m_Record" must not match it
    const TypeTreeNodeRef root = tree.Root();
    EXPECT_STREQ(FindTypeTreeChildByPath(root, "m_Record.b").Type(), "float");
    EXPECT_EQ(FindTypeTreeChildByPath(root, "m_Rec").GetIndex(), 6);
    // Each part of the path must match the whole name of a direct child. So "b" is not found from
    // the root, a leaf such as m_Count has nothing below it, and an empty part matches no node.
    for (const char* missing : {"m_Record.c", "m_Reco", "m_Count.a", "", "m_Record.", "b"})
        EXPECT_TRUE(FindTypeTreeChildByPath(root, missing).IsNull()) << missing;
    EXPECT_TRUE(FindTypeTreeChildByPath(root, nullptr).IsNull());
    EXPECT_TRUE(FindTypeTreeChildByPath(TypeTreeNodeRef(), "m_Count").IsNull());
}

TEST(TypeTreeReader, FlatSingleNodeBytes)
{
    const std::vector<uint8_t> bytes = {
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
        0x01, 0x00, 0x00, 0x00, 0xDE, 0x00, 0x00, 0x80, 0x37, 0x00, 0x00, 0x80,
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    TypeTree tree;
    tree.GetNode(0).m_TypeNameOffset = tree.InternName("int");
    tree.GetNode(0).m_FieldNameOffset = tree.InternName("Base");
    tree.GetNode(0).m_ByteSize = 4;
    // The index is part of the stored bytes although equality ignores it, so it is set here and
    // checked on its own after reading.
    tree.GetNode(0).m_Index = 0;
    EXPECT_EQ(WriteTypeTreeBytes(tree, 15, false), bytes);

    TypeTree read;
    size_t consumed = 0;
    ASSERT_TRUE(Read(read, bytes, 15, false, &consumed));
    EXPECT_EQ(consumed, bytes.size());
    ASSERT_EQ(read.GetNodeCount(), 1);
    // Both names are common ones. They resolve to addresses inside the common buffer, and the
    // stored tree needs no string bytes: 8 for the counts and 24 for the node make 32.
    EXPECT_EQ(read.Root().Type(), GetCommonStringBufferBegin() + 222);
    EXPECT_EQ(read.Root().Name(), GetCommonStringBufferBegin() + 55);
    EXPECT_EQ(read.Root().ByteSize(), 4);
    EXPECT_EQ(read.GetNode(0).m_Index, 0);
    EXPECT_TRUE(TypeTreeEquals(tree, read));

    // Big-endian: the counts and each node's fields reversed, depth and is-array untouched.
    const std::vector<uint8_t> swapped = WriteTypeTreeBytes(tree, 15, true);
    const std::vector<uint8_t> swappedHead = {0, 0, 0, 1, 0, 0, 0, 0, 0x00, 0x01, 0x00, 0x00, 0x80, 0x00, 0x00, 0xDE};
    // Sixteen bytes reach from the two counts through the first node's version and its two
    // single-byte fields to the end of its type offset.
    EXPECT_EQ(std::vector<uint8_t>(swapped.begin(), swapped.begin() + 16), swappedHead);
    TypeTree readSwapped;
    ASSERT_TRUE(Read(readSwapped, swapped, 15, true));
    EXPECT_TRUE(TypeTreeEquals(tree, readSwapped));
}

TEST(TypeTreeReader, FlatEmptyTreeTakesEightBytes)
{
    // Two zero counts and nothing else. Reading them must also take away the root that a new tree
    // starts with.
    const std::vector<uint8_t> bytes(8, 0);
    TypeTree tree;
    size_t consumed = 0;
    ASSERT_TRUE(Read(tree, bytes, 13, false, &consumed));
    EXPECT_EQ(consumed, 8u);
    EXPECT_EQ(tree.GetNodeCount(), 0);
    EXPECT_TRUE(tree.Root().IsNull());
}

TEST(TypeTreeReader, EveryFormatRoundTripsInBothByteOrders)
{
    TestThing* thing = CreateTestObject<TestThing>();
    ASSERT_NE(thing, nullptr);
    TypeTree built;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*thing, built, 0);
    // The tree stands on its own once built, so the object can go before the comparisons.
    DestroySingleObject(thing);

    for (int32_t version : {2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 15})
    {
        for (bool swap : {false, true})
        {
            SCOPED_TRACE("version " + std::to_string(version) + (swap ? " swapped" : ""));
            const std::vector<uint8_t> bytes = WriteTypeTreeBytes(built, version, swap);
            TypeTree read;
            size_t consumed = 0;
            ASSERT_TRUE(Read(read, bytes, version, swap, &consumed));
            EXPECT_EQ(consumed, bytes.size());
            // Must hold before the loop below may use one index for both trees.
            ASSERT_EQ(read.GetNodeCount(), built.GetNodeCount());
            // Version 3 stores no meta flags, so the align bits of the string are lost.
            EXPECT_EQ(TypeTreeEquals(built, read), version != 3);
            // TypeTreeEquals passes over index, is-array and most flag bits, so these are compared
            // node by node.
            for (int32_t i = 0; i < built.GetNodeCount(); ++i)
            {
                const TypeTreeNode& a = built.GetNode(i);
                const TypeTreeNode& b = read.GetNode(i);
                EXPECT_STREQ(built.NodeRef(i).Name(), read.NodeRef(i).Name());
                EXPECT_EQ(a.m_Depth, b.m_Depth);
                EXPECT_EQ(a.m_IsArray, b.m_IsArray);
                // Version 3 nodes store no index and no meta flags.
                EXPECT_EQ(version == 3 ? -1 : a.m_Index, b.m_Index);
                EXPECT_EQ(version == 3 ? 0u : a.m_MetaFlags, b.m_MetaFlags);
            }
        }
    }
}

TEST(TypeTreeReader, RecursiveFormRenamesOldIntegerTypes)
{
    std::vector<uint8_t> bytes;
    // A child count of 2 makes the next two records children of the root at depth 1. Their old
    // type names are replaced on reading by the common "int" and "unsigned int", so the types no
    // longer match the stored text.
    AppendRecursiveNode(bytes, "Thing", "Base", 8, 2);
    AppendRecursiveNode(bytes, "SInt32", "m_A", 4, 0);
    AppendRecursiveNode(bytes, "UInt32", "m_B", 4, 0);
    TypeTree tree;
    ASSERT_TRUE(Read(tree, bytes, 9, false));
    EXPECT_EQ(tree.NodeRef(1).Type(), GetCommonStringBufferBegin() + 222);
    EXPECT_STREQ(tree.NodeRef(2).Type(), "unsigned int");
    EXPECT_TRUE(IsCommonStringAddress(tree.NodeRef(2).Type()));
    EXPECT_EQ(tree.NodeRef(2).Depth(), 1);
}

TEST(TypeTreeReader, RecursiveFormLimits)
{
    // Root with `children` leaf children.
    auto wide = [](int32_t children) {
        std::vector<uint8_t> bytes;
        AppendRecursiveNode(bytes, "Thing", "Base", -1, children);
        for (int32_t i = 0; i < children; ++i)
            AppendRecursiveNode(bytes, "int", "a", 4, 0);
        return bytes;
    };
    // A chain whose deepest node is at `depth`.
    auto deep = [](int32_t depth) {
        std::vector<uint8_t> bytes;
        // Gives every node but the last one child, so `depth` 49 makes 50 nodes at depths 0 to 49.
        // The bytes are complete in the refused cases too, which leaves the limit as the only
        // reason to fail.
        for (int32_t d = 0; d <= depth; ++d)
            AppendRecursiveNode(bytes, "R", "r", -1, d < depth ? 1 : 0);
        return bytes;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool read;
    } cases[] = {
        {"5000 children", wide(5000), true},
        {"5001 children", wide(5001), false},
        {"depth 49", deep(49), true},
        {"depth 50", deep(50), false},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so a message from an earlier one is not counted. Going over
        // a limit logs the message, while a tree within the limits logs nothing of the kind.
        ConsoleCapture console;
        TypeTree tree;
        EXPECT_EQ(Read(tree, c.bytes, 11, false), c.read) << c.what;
        EXPECT_EQ(console.Contains("Fatal error while reading file. Header is invalid!"), !c.read) << c.what;
    }
}

TEST(TypeTreeReader, CountsBeyondTheDataAreRefusedBeforeAllocating)
{
    TypeTree tree = MakeSample();
    const int32_t before = tree.GetNodeCount();
    std::vector<std::vector<uint8_t>> flatCases;
    // Pairs of node count and string size. 0x7FFFFFFF nodes of 24 bytes would overflow a 32-bit
    // product, a negative string size could make the total look small enough, and {2, 0} needs 48
    // bytes where 24 are left.
    for (const auto& [nodes, strings] : std::vector<std::pair<int32_t, int32_t>>{
             {0x7FFFFFFF, 0}, {1, 0x7FFFFFFF}, {-1, 0}, {0, -8}, {2, 0}})
    {
        std::vector<uint8_t> bytes;
        AppendInt32(bytes, nodes);
        AppendInt32(bytes, strings);
        bytes.resize(bytes.size() + 24, 0); // room for one node only
        flatCases.push_back(bytes);
    }
    for (const std::vector<uint8_t>& bytes : flatCases)
    {
        EXPECT_FALSE(Read(tree, bytes, 15, false));
        EXPECT_EQ(tree.GetNodeCount(), before); // refused before the tree was touched
    }

    // A recursive child count of 4000 with a few bytes left fails as a short read.
    std::vector<uint8_t> recursive;
    // 4000 is below the limit of 5000 children, so the count itself is accepted and the reader
    // fails only when the data ends after the first child. That is why the header message must be
    // absent.
    AppendRecursiveNode(recursive, "Thing", "Base", -1, 4000);
    AppendRecursiveNode(recursive, "int", "a", 4, 0);
    ConsoleCapture console;
    EXPECT_FALSE(Read(tree, recursive, 9, false));
    EXPECT_FALSE(console.Contains("Header is invalid"));
}

TEST(TypeTreeReader, EveryTruncationFailsCleanly)
{
    const TypeTree sample = MakeSample();
    for (int32_t version : {2, 3, 9, 15})
    {
        const std::vector<uint8_t> bytes = WriteTypeTreeBytes(sample, version, false);
        // Stops one byte short of the full length, so each prefix lacks something and has to be
        // refused.
        for (size_t length = 0; length < bytes.size(); ++length)
        {
            // An exact-size copy lets the sanitizer catch any read past the end.
            std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + length);
            prefix.shrink_to_fit();
            TypeTree tree;
            const uint8_t* cursor = prefix.data();
            const uint8_t* end = prefix.data() + prefix.size();
            EXPECT_FALSE(ReadTypeTree(tree, cursor, end, version, false)) << version << " " << length;
            // Also after a failure the cursor may not have moved past the end.
            EXPECT_LE(cursor, end);
        }
    }
}

TEST(TypeTreeReader, StoredNamesOutsideTheBuffersResolveToNothing)
{
    std::vector<uint8_t> bytes;
    AppendInt32(bytes, 1);
    AppendInt32(bytes, 4);
    // The type offset 2000 lies beyond the common buffer and the name offset 100 beyond the 4 own
    // bytes. The node's memory is appended as it is, matching the 24-byte stored form in host byte
    // order.
    TypeTreeNode node{1, 0, 0, 2000u | kTypeTreeCommonStringBit, 100u, 4, 0, 0};
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&node);
    bytes.insert(bytes.end(), raw, raw + sizeof(node));
    bytes.insert(bytes.end(), {'a', 'b', 'c', 'd'}); // no NUL at the end
    TypeTree tree;
    // Such offsets do not make the read fail. They are found out when a name is asked for, and the
    // comparison below has to cope with the resulting null names.
    ASSERT_TRUE(Read(tree, bytes, 14, false));
    EXPECT_EQ(tree.Root().Type(), nullptr);
    EXPECT_EQ(tree.Root().Name(), nullptr);
    EXPECT_STREQ(tree.GetNameText(0), "abcd"); // ends at the guard, not past the buffer
    EXPECT_FALSE(TypeTreeEquals(tree, MakeSample()));
}
