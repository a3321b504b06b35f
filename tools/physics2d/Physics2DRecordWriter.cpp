/*
 * Streams a live object's fields into bytes, builds the matching type tree and puts both into a
 * serialized file as one raw object. Older stored forms come from edits made before the file is
 * built: the version, names and one field's type change in the tree alone, while the suspension
 * option changes tree and bytes together. After each edit the tree must still describe the bytes
 * exactly. A small reader loads such a record back into an object.
 */
#include "tools/physics2d/Physics2DRecordWriter.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNode.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstring>
#include <vector>

std::vector<uint8_t> Physics2DRecordBytes(Nuvra::Object& object)
{
    DynamicArray<uint8_t> buffer(kMemSerialization);
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer writer(kTransferSerializedFileIO);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    // Ends the cursor's writing before the buffer is copied out below.
    writer.GetCursor().CompleteWriting();
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

namespace
{
// Nodes lie in depth-first order, so a node has children exactly when the next one is deeper; the
// last node has none.
bool IsLeaf(const TypeTree& tree, int32_t index)
{
    return index + 1 >= tree.GetNodeCount() || tree.GetNode(index + 1).m_Depth <= tree.GetNode(index).m_Depth;
}

// The stream position of node `target`, walking the fixed-size fields before it (aligned where
// their nodes say so); -1 when an array or a field of variable size comes first.
int32_t StreamOffsetOf(const TypeTree& tree, int32_t target)
{
    int32_t position = 0;
    // The chain of nodes not yet closed. It lets a node's alignment apply after its last child
    // instead of at its start.
    std::vector<int32_t> open;
    for (int32_t i = 1; i < tree.GetNodeCount(); ++i)
    {
        const TypeTreeNode& node = tree.GetNode(i);
        while (!open.empty() && tree.GetNode(open.back()).m_Depth >= node.m_Depth)
        {
            // Rounds up to a multiple of 4: after a 1-byte bool the position goes from 1 to 4,
            // while 8 stays 8.
            if ((tree.GetNode(open.back()).m_MetaFlags & kTypeTreeAlignBytesFlag) != 0)
                position = (position + 3) & ~3;
            open.pop_back();
        }
        if (i == target)
            return position;
        // Comes after the target test, so the target itself may be an array; only what lies before
        // it needs a fixed size.
        if (node.m_IsArray != 0 || (IsLeaf(tree, i) && node.m_ByteSize < 0))
            return -1;
        // Only leaves advance the position, since adding a parent's size as well would count its
        // children twice.
        if (IsLeaf(tree, i))
            position += node.m_ByteSize;
        open.push_back(i);
    }
    return -1;
}

// "m_Suspension" as version 1: "m_LocalAxis" (Vector2f) in place of "m_Angle", in the tree and in
// the bytes. False when the record has no such field.
bool StoreSuspensionWithLocalAxis(TypeTree& tree, std::vector<uint8_t>& bytes, const float axis[2])
{
    auto named = [&](int32_t i, const char* text) {
        const char* name = tree.GetNameText(tree.GetNode(i).m_FieldNameOffset);
        return name != nullptr && std::strcmp(name, text) == 0;
    };
    int32_t suspension = -1, angle = -1;
    for (int32_t i = 1; i < tree.GetNodeCount() && suspension < 0; ++i)
        if (tree.GetNode(i).m_Depth == 1 && named(i, "m_Suspension"))
            suspension = i;
    // Searches direct children only and stops at the next top-level node. The test on `suspension`
    // keeps the loop from running when that field was not found.
    for (int32_t i = suspension + 1; suspension > 0 && i < tree.GetNodeCount() && tree.GetNode(i).m_Depth > 1; ++i)
        if (tree.GetNode(i).m_Depth == 2 && named(i, "m_Angle"))
            angle = i;
    // Has to be worked out while the tree still describes the bytes as they were streamed.
    const int32_t offset = angle > 0 ? StreamOffsetOf(tree, angle) : -1;
    if (angle < 0 || suspension < 0 || offset < 0 || size_t(offset) + 4 > bytes.size())
        return false;

    // The edits go into a copy because two nodes are inserted. Up to here nothing has changed, so
    // a false return leaves tree and bytes as they were.
    std::vector<TypeTreeNode> nodes(tree.GetNodes(), tree.GetNodes() + tree.GetNodeCount());
    // Copying the angle's node carries its depth and alignment flag over to the vector.
    TypeTreeNode vector = nodes[size_t(angle)];
    vector.m_TypeNameOffset = tree.InternName("Vector2f");
    vector.m_FieldNameOffset = tree.InternName("m_LocalAxis");
    vector.m_ByteSize = 8;
    TypeTreeNode component = nodes[size_t(angle)];
    component.m_Depth = uint8_t(vector.m_Depth + 1);
    component.m_Version = 1;
    component.m_TypeNameOffset = tree.InternName("float");
    component.m_ByteSize = 4;
    component.m_MetaFlags = 0;
    TypeTreeNode x = component, y = component;
    x.m_FieldNameOffset = tree.InternName("x");
    y.m_FieldNameOffset = tree.InternName("y");
    nodes[size_t(angle)] = vector;
    // Children must follow their parent directly, in the order their floats are stored.
    nodes.insert(nodes.begin() + angle + 1, {x, y});
    nodes[size_t(suspension)].m_Version = 1;
    // Eight bytes replace four, so the root and the suspension each grow by 4, for example from 16
    // to 20. A negative size marks variable length and stays.
    for (int32_t parent : {0, suspension})
        if (nodes[size_t(parent)].m_ByteSize >= 0)
            nodes[size_t(parent)].m_ByteSize += 4;
    TypeTreeNode* stored = tree.ResizeNodes(int32_t(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        stored[i] = nodes[i];
        // The insertion moved the later nodes two places on, so the indices are numbered afresh.
        stored[i].m_Index = int32_t(i);
    }

    uint8_t axisBytes[8];
    std::memcpy(axisBytes, axis, 8);
    // The data grows by exactly 4 bytes, so later fields keep their 4-byte alignment.
    bytes.erase(bytes.begin() + offset, bytes.begin() + offset + 4);
    bytes.insert(bytes.begin() + offset, axisBytes, axisBytes + 8);
    return true;
}
} // namespace

std::vector<uint8_t> WritePhysics2DRecord(Nuvra::Object& object, const Physics2DRecordOptions& options)
{
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(object, tree, kTransferSerializedFileIO);
    if (options.classVersion != 0)
        tree.GetNode(0).m_Version = options.classVersion;
    // Each pair renames the first top-level field that matches, and a name that is not found
    // changes nothing. Pairs run in order, so a later one sees the names already stored.
    for (const auto& [current, stored] : options.renames)
        for (int32_t i = 1; i < tree.GetNodeCount(); ++i)
        {
            TypeTreeNode& node = tree.GetNode(i);
            const char* name = tree.GetNameText(node.m_FieldNameOffset);
            if (node.m_Depth == 1 && name != nullptr && current == name)
            {
                const uint32_t offset = tree.InternName(stored.c_str());
                tree.GetNode(i).m_FieldNameOffset = offset;
                break;
            }
        }
    // Runs after the renames, so `storedAsBool` has to give the field's stored name if it was
    // renamed.
    for (int32_t i = 1; !options.storedAsBool.empty() && i < tree.GetNodeCount(); ++i)
    {
        TypeTreeNode& node = tree.GetNode(i);
        const char* name = tree.GetNameText(node.m_FieldNameOffset);
        if (node.m_Depth == 1 && name != nullptr && options.storedAsBool == name)
        {
            const uint32_t type = tree.InternName("bool");
            TypeTreeNode& retyped = tree.GetNode(i);
            retyped.m_TypeNameOffset = type;
            // One byte plus alignment covers the same 4 bytes as before: a reader takes the first
            // and skips three.
            retyped.m_ByteSize = 1;
            retyped.m_MetaFlags |= kTypeTreeAlignBytesFlag;
            break;
        }
    }
    std::vector<uint8_t> bytes = Physics2DRecordBytes(object);
    // The fields are looked up after the renames, so renaming "m_Suspension" makes this step fail
    // and the result empty.
    if (options.suspensionWithLocalAxis && !StoreSuspensionWithLocalAxis(tree, bytes, options.localAxis))
        return {};
    SerializedFileBuilder builder;
    builder.AddRawObject(1, object.GetClassID(), bytes, &tree);
    return builder.Build();
}

// The result reports the opening of the file alone, and the SerializedFile is released on both
// paths.
bool ReadPhysics2DRecord(const std::vector<uint8_t>& file, Nuvra::Object& into)
{
    SerializedFile* serialized = new SerializedFile();
    if (serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "physics2dRecord",
                                   ResourceImageGroup(), 0, 0, -1) != 0)
    {
        serialized->Release();
        return false;
    }
    serialized->ReadObject(1, 1, false, into);
    serialized->Release();
    return true;
}
