/*
 * Turns the visits of an object's transfer function into tree nodes. Opening a field appends a
 * node below the current one and pushes it on the open-node stack; values visited meanwhile add to
 * its byte size; closing it pops the stack and folds its size and alignment mark into the parent.
 * Begin and end calls therefore have to nest exactly, and a node's size is final only once it is
 * closed.
 */
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/TypeTree.h"

TypeTreeBuildTransfer::TypeTreeBuildTransfer(TypeTree& tree, uint32_t flags, const void* objectBase,
                                             int32_t objectSize, const void* secondBase, int32_t secondSize)
    : Transfer(flags, kMemTypeTree), m_Tree(&tree), m_Current(-1),
      m_ObjectBase(static_cast<const uint8_t*>(objectBase)), m_ObjectSize(objectSize),
      m_SecondBase(static_cast<const uint8_t*>(secondBase)), m_SecondSize(secondSize), m_NextIndex(0),
      m_SelfAlignedNode(-1), m_OpenNodes(kMemTypeTree)
{
    // The first visit describes node 0 in place, so the single root has to exist by then.
    tree.Reset();
}

void TypeTreeBuildTransfer::BuildObjectTypeTree(Nuvra::Object& object, TypeTree& tree, uint32_t flags,
                                                const void* secondBase, int32_t secondSize)
{
    const int32_t classID = object.GetClassID();
    const ClassRecord* record = FindClassByID(classID);
    // With size 0 no address passes the object's range check, but the nodes are still built.
    const int32_t size = record != nullptr ? record->size : 0;
    TypeTreeBuildTransfer transfer(tree, flags, &object, size, secondBase, secondSize);
    // The root has to be open first: values, versions and alignments are ignored while no node is
    // current.
    transfer.BeginField("Base", GetClassName(classID), 0);
    object.TransferFields(transfer);
    transfer.EndField();
}

void TypeTreeBuildTransfer::BeginNode(const char* name, const char* typeName, const void* data, uint32_t metaFlags)
{
    int32_t node = 0;
    if (m_Current < 0)
    {
        m_Tree->GetNode(0).m_MetaFlags = metaFlags;
    }
    else
    {
        node = m_Tree->AddChildNode(m_Current);
        const uint32_t inherited = m_Tree->GetNode(m_Current).m_MetaFlags;
        // With parent flags 0x8001 and 0 passed, the child gets 0x1: the parent's 0x8000 tells of
        // nodes already below it, not of this new one.
        m_Tree->GetNode(node).m_MetaFlags = (metaFlags | inherited) & ~uint32_t(kTypeTreeAnyChildUsesAlignBytesFlag);
        m_OpenNodes.back().lastChild = node;
    }

    const uint32_t typeOffset = m_Tree->InternName(typeName);
    const uint32_t nameOffset = m_Tree->InternName(name);
    TypeTreeNode& described = m_Tree->GetNode(node);
    described.m_TypeNameOffset = typeOffset;
    described.m_FieldNameOffset = nameOffset;
    // Starts at 0 instead of -1, because sizes are summed from here on and -1 sticks as variable.
    described.m_ByteSize = 0;
    described.m_Index = m_NextIndex++;
    RecordByteOffset(node, data);

    m_OpenNodes.PushBack(OpenNode{node, -1});
    m_Current = node;
    m_SelfAlignedNode = -1;
}

void TypeTreeBuildTransfer::EndNode()
{
    if (m_OpenNodes.empty())
        return;
    const int32_t child = m_OpenNodes.back().node;
    m_OpenNodes.PopBack();
    if (m_OpenNodes.empty())
    {
        m_Current = -1;
        return;
    }
    const int32_t parent = m_OpenNodes.back().node;
    const TypeTreeNode& closed = m_Tree->GetNode(child);
    TypeTreeNode& owner = m_Tree->GetNode(parent);
    // Children of 4 and 8 bytes make a parent of 12; one variable child turns it to -1, and later
    // fixed children cannot bring it back.
    if (closed.m_ByteSize == -1 || owner.m_ByteSize == -1)
        owner.m_ByteSize = -1;
    else
        owner.m_ByteSize += closed.m_ByteSize;
    if ((closed.m_MetaFlags & kTypeTreeAnyChildUsesAlignBytesFlag) != 0)
        owner.m_MetaFlags |= kTypeTreeAnyChildUsesAlignBytesFlag;
    m_Current = parent;
}

void TypeTreeBuildTransfer::EndVariableSizeNode()
{
    // Set before closing, so that EndNode hands the -1 on to the parent.
    if (m_Current >= 0)
        m_Tree->GetNode(m_Current).m_ByteSize = -1;
    EndNode();
}

void TypeTreeBuildTransfer::RecordByteOffset(int32_t node, const void* data)
{
    if (data == nullptr || m_ObjectBase == nullptr)
        return;
    const intptr_t address = reinterpret_cast<intptr_t>(data);
    const int64_t native = int64_t(address - reinterpret_cast<intptr_t>(m_ObjectBase));
    if (native >= 0 && native < m_ObjectSize)
    {
        m_Tree->SetByteOffset(node, int32_t(native));
        return;
    }
    if (m_SecondBase == nullptr)
        return;
    const int64_t second = int64_t(address - reinterpret_cast<intptr_t>(m_SecondBase));
    // Position 8 in the second block is stored as 0x80000008. An address outside both blocks, such
    // as a temporary's, records nothing and the node keeps -1.
    if (second >= 0 && second < m_SecondSize)
        m_Tree->SetByteOffset(node, int32_t(uint32_t(second) | 0x80000000u));
}

// Adds to the size, so two 4-byte values visited in one field give 8. The byte offset is that of
// the first value that lies in a known block; later ones do not replace it.
void TypeTreeBuildTransfer::Leaf(const void* data, int32_t size)
{
    if (m_Current < 0)
        return;
    TypeTreeNode& node = m_Tree->GetNode(m_Current);
    if (node.m_ByteSize != -1)
        node.m_ByteSize += size;
    if (m_Tree->GetByteOffset(m_Current) == -1)
        RecordByteOffset(m_Current, data);
}

bool TypeTreeBuildTransfer::BeginField(const char* name, const char* typeName, uint32_t metaFlags)
{
    BeginNode(name, typeName, nullptr, metaFlags);
    return true;
}

void TypeTreeBuildTransfer::EndField()
{
    EndNode();
}

bool TypeTreeBuildTransfer::BeginArray(int32_t& size, uint32_t metaFlags)
{
    BeginNode("Array", "Array", nullptr, metaFlags);
    m_Tree->GetNode(m_Current).m_IsArray = 1;
    BeginNode("size", "int", nullptr, 0);
    Leaf(nullptr, 4);
    // Closes "size" only. "Array" is current again, so the caller's element becomes its second
    // child.
    EndNode();
    return true;
}

void TypeTreeBuildTransfer::EndArray()
{
    EndVariableSizeNode();
}

void TypeTreeBuildTransfer::Align()
{
    if (m_OpenNodes.empty())
        return;
    const int32_t lastChild = m_OpenNodes.back().lastChild;
    if (lastChild < 0)
        return;
    // A string's alignment already sits on its "Array" node; the stored layout is the same.
    if (lastChild == m_SelfAlignedNode)
        return;
    // Works on a child that is already closed, while its parent is still open. Byte sizes are not
    // rounded: an aligned 1-byte child still counts as 1.
    m_Tree->GetNode(lastChild).m_MetaFlags |= kTypeTreeAlignBytesFlag;
    m_Tree->GetNode(m_Current).m_MetaFlags |= kTypeTreeAnyChildUsesAlignBytesFlag;
}

void TypeTreeBuildTransfer::SetVersion(int32_t version)
{
    if (m_Current >= 0)
        m_Tree->GetNode(m_Current).m_Version = int16_t(version);
}

void TypeTreeBuildTransfer::ValueBool(bool& value) { Leaf(&value, 1); }
void TypeTreeBuildTransfer::ValueInt8(int8_t& value) { Leaf(&value, 1); }
void TypeTreeBuildTransfer::ValueUInt8(uint8_t& value) { Leaf(&value, 1); }
void TypeTreeBuildTransfer::ValueInt16(int16_t& value) { Leaf(&value, 2); }
void TypeTreeBuildTransfer::ValueUInt16(uint16_t& value) { Leaf(&value, 2); }
void TypeTreeBuildTransfer::ValueInt32(int32_t& value) { Leaf(&value, 4); }
void TypeTreeBuildTransfer::ValueUInt32(uint32_t& value) { Leaf(&value, 4); }
void TypeTreeBuildTransfer::ValueInt64(int64_t& value) { Leaf(&value, 8); }
void TypeTreeBuildTransfer::ValueUInt64(uint64_t& value) { Leaf(&value, 8); }
void TypeTreeBuildTransfer::ValueFloat(float& value) { Leaf(&value, 4); }
void TypeTreeBuildTransfer::ValueDouble(double& value) { Leaf(&value, 8); }

void TypeTreeBuildTransfer::ValueString(EngineString& value)
{
    if (m_Current < 0)
        return;
    const int32_t stringNode = m_Current;
    if (m_Tree->GetByteOffset(stringNode) == -1)
        RecordByteOffset(stringNode, &value);
    BeginNode("Array", "Array", nullptr, 1);
    m_Tree->GetNode(m_Current).m_IsArray = 1;
    BeginNode("size", "int", nullptr, 0);
    Leaf(nullptr, 4);
    EndNode();
    BeginNode("data", "char", nullptr, 0);
    Leaf(nullptr, 1);
    EndNode();
    EndVariableSizeNode();
    // The string node is current again here, so its "Array" child gets the align bit and the
    // string node the any-child bit.
    Align();
    // Set last, because each BeginNode above clears it. The next node opened clears it too, so
    // only an Align before that is skipped.
    m_SelfAlignedNode = stringNode;
}

void TypeTreeBuildTransfer::ValueBytes(void* data, size_t byteCount)
{
    Leaf(data, int32_t(byteCount));
}

void TypeTreeBuildTransfer::TransferTypelessData(int32_t size, const char* name, uint32_t metaFlags)
{
    // The field's node is itself the array, one level less than BeginArray gives. Once it is
    // closed, Align below marks it as the last child of the enclosing node.
    BeginNode(name, "TypelessData", nullptr, metaFlags);
    m_Tree->GetNode(m_Current).m_IsArray = 1;
    BeginNode("size", "int", nullptr, 0);
    Leaf(nullptr, 4);
    EndNode();
    BeginNode("data", "UInt8", nullptr, 0);
    Leaf(nullptr, 1);
    EndNode();
    EndVariableSizeNode();
    Align();
}
