// The serialized layout of one class: every field its transfer function visits, in visit order.
// A tree owns three growable arrays: the nodes in depth-first pre-order (24 bytes each, see
// TypeTreeNode.h), its own string buffer (NUL-terminated names, each once) and one byte offset
// per node position (-1 where none was recorded; not part of the stored form).
//
// A new or reset tree holds a single root node (version 1, depth 0, names at offset 0, byte size
// -1, index -1, no flags). Trees are filled once, by `TypeTreeBuildTransfer` or by `ReadTypeTree`
// (TypeTreeReader.h), and then only read; one thread at a time fills a tree, and a filled tree
// may be read by any number of threads at once. The owner of a tree (a serialized file's stored
// type, or the caller that generated it for one comparison) destroys it.
//
// The lookup index (`GetLookupIndex`) is made from the nodes and names on its first use after the
// tree last changed; any change through the operations below that fill a tree discards it.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Strings/CommonString.h"
#include "engine/serialize/TypeTreeNode.h"
#include "engine/serialize/TypeTreeNodeRef.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class TypeTree
{
public:
    explicit TypeTree(MemLabel label = kMemTypeTree);
    // Copies and moves take the nodes, names and byte offsets; the lookup index is made again.
    TypeTree(const TypeTree& other);
    TypeTree(TypeTree&& other) noexcept;
    TypeTree& operator=(const TypeTree& other);
    TypeTree& operator=(TypeTree&& other) noexcept;
    ~TypeTree();

    // Back to the single root node; the string buffer and the byte offsets are emptied.
    void Reset();

    // ---- Nodes ----
    int32_t GetNodeCount() const { return int32_t(m_Nodes.size()); }
    const TypeTreeNode& GetNode(int32_t index) const { return m_Nodes[size_t(index)]; }
    // For filling: the node may change, so the lookup index is discarded.
    TypeTreeNode& GetNode(int32_t index)
    {
        DropLookupIndex();
        return m_Nodes[size_t(index)];
    }
    const TypeTreeNode* GetNodes() const { return m_Nodes.data(); }
    // The root; empty for a tree without nodes (a stored tree of zero nodes).
    TypeTreeNodeRef Root() const { return TypeTreeNodeRef(this, 0); }
    TypeTreeNodeRef NodeRef(int32_t index) const { return TypeTreeNodeRef(this, index); }

    // Appends a child of `parent` at the end of the node array (depth = parent's + 1, version 1,
    // not an array, names 0, byte size -1, index -1, no flags) and returns its position. The
    // caller keeps pre-order: children are added under the last open node only.
    int32_t AddChildNode(int32_t parent);
    // Replaces the nodes by `count` zeroed nodes and returns them for filling (stored trees).
    TypeTreeNode* ResizeNodes(int32_t count);

    // ---- Names ----
    // The offset of `name`: its common-buffer offset with bit 31 when it is a common string,
    // else the offset of an equal name already in the own buffer, else the name is appended
    // with its NUL and the old buffer length is returned.
    uint32_t InternName(const char* name);
    // The text at a string offset; null when the offset lies outside the buffer it names.
    const char* GetNameText(uint32_t offset) const
    {
        if ((offset & kTypeTreeCommonStringBit) != 0)
        {
            const uint32_t position = offset & ~kTypeTreeCommonStringBit;
            return position < uint32_t(kCommonStringBufferSize) ? GetCommonStringBufferBegin() + position : nullptr;
        }
        return offset < GetStringBufferSize() ? m_Strings.data() + offset : nullptr;
    }
    // The own buffer as stored (names and their NULs).
    const char* GetStringBuffer() const { return m_Strings.data(); }
    size_t GetStringBufferSize() const { return m_Strings.empty() ? 0 : m_Strings.size() - 1; }
    // Replaces the own buffer by a copy of `size` stored bytes. A NUL is kept after them, so a
    // last name without its own NUL still ends inside the buffer.
    void AssignStringBuffer(const char* data, size_t size);

    // ---- Byte offsets ----
    // Grows the offset array to cover the node's position (new entries -1) and stores the value.
    void SetByteOffset(int32_t node, int32_t offset);
    // -1 for a position beyond the array.
    int32_t GetByteOffset(int32_t node) const;

    // ---- Lookup index ----
    // Per node: its next sibling (the next node of equal depth before any shallower one; -1
    // when none), its field name's text (`GetNameText`), and 1 when it has a next sibling whose
    // field name is another name (`TypeTreeNameEquals`), else 0. A field looked up by the name of
    // the sibling after the one found last is then proven to be that sibling by one comparison.
    struct LookupIndex
    {
        explicit LookupIndex(MemLabel label) : nextSibling(label), fieldNames(label), nextNameDiffers(label) {}
        DynamicArray<int32_t> nextSibling;
        DynamicArray<const char*> fieldNames;
        DynamicArray<uint8_t> nextNameDiffers;
    };
    // Made on the first call after the tree last changed. Threads reading a filled tree at once
    // may each make one; the first one published is kept and the others are discarded.
    const LookupIndex& GetLookupIndex() const
    {
        if (const LookupIndex* index = m_LookupIndex.load(std::memory_order_acquire))
            return *index;
        return MakeLookupIndex();
    }

private:
    const LookupIndex& MakeLookupIndex() const;
    void DropLookupIndex()
    {
        if (m_LookupIndex.load(std::memory_order_relaxed) != nullptr)
            FreeLookupIndex(m_LookupIndex.exchange(nullptr, std::memory_order_acq_rel));
    }
    void FreeLookupIndex(const LookupIndex* index) const;

    DynamicArray<TypeTreeNode> m_Nodes;
    // Names plus one trailing guard NUL (empty when the buffer is empty).
    DynamicArray<char> m_Strings;
    DynamicArray<int32_t> m_ByteOffsets;
    mutable std::atomic<const LookupIndex*> m_LookupIndex;
};

// Name comparison of type trees: names that both lie inside the common-strings buffer are equal
// exactly when they are at the same position; other names compare byte by byte; two null names
// are equal and a null name equals nothing else.
// Inline: the safe read compares a few names per field it reads.
inline bool TypeTreeNameEquals(const char* a, const char* b)
{
    if (a == b)
        return true;
    // Different first bytes (a null name included) are different names under either rule.
    if (a == nullptr || b == nullptr || *a != *b)
        return false;
    if (IsCommonStringAddress(a) && IsCommonStringAddress(b))
        return false;
    // Field and type names are short: a byte loop beats the library call.
    while (*a != 0 && *a == *b)
    {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Whether two stored layouts are the same: byte size, version, field name, type name and the
// `kTypeTreeAlignBytesFlag` bit of each node, then the children pairwise in order, both child
// lists ending together. Is-array, index and the other flag bits are not compared. Two empty
// references are equal; an empty and a non-empty one are not.
bool TypeTreeEquals(TypeTreeNodeRef a, TypeTreeNodeRef b);
bool TypeTreeEquals(const TypeTree& a, const TypeTree& b);

// The descendant of `node` named by a dot-separated path of field names ("m_Color.r"): each
// component is a direct child's field name matched over its exact length. Empty when a component
// is missing, when the path is null or empty, or when `node` is empty.
TypeTreeNodeRef FindTypeTreeChildByPath(TypeTreeNodeRef node, const char* path);

// ---- TypeTreeNodeRef accessors (declared in TypeTreeNodeRef.h) ----

inline TypeTreeNodeRef::TypeTreeNodeRef(const TypeTree* tree, int32_t index) : m_Tree(nullptr), m_Index(-1)
{
    if (tree != nullptr && index >= 0 && index < tree->GetNodeCount())
    {
        m_Tree = tree;
        m_Index = index;
    }
}

inline const TypeTreeNode* TypeTreeNodeRef::Node() const
{
    return m_Tree != nullptr ? &m_Tree->GetNode(m_Index) : nullptr;
}

inline const char* TypeTreeNodeRef::Name() const
{
    return m_Tree != nullptr ? m_Tree->GetNameText(Node()->m_FieldNameOffset) : nullptr;
}

inline const char* TypeTreeNodeRef::Type() const
{
    return m_Tree != nullptr ? m_Tree->GetNameText(Node()->m_TypeNameOffset) : nullptr;
}

inline int32_t TypeTreeNodeRef::ByteSize() const
{
    return m_Tree != nullptr ? Node()->m_ByteSize : -1;
}

inline int32_t TypeTreeNodeRef::Version() const
{
    return m_Tree != nullptr ? Node()->m_Version : 0;
}

inline uint32_t TypeTreeNodeRef::MetaFlags() const
{
    return m_Tree != nullptr ? Node()->m_MetaFlags : 0;
}

inline bool TypeTreeNodeRef::IsArray() const
{
    return m_Tree != nullptr && Node()->m_IsArray != 0;
}

inline int32_t TypeTreeNodeRef::Depth() const
{
    return m_Tree != nullptr ? Node()->m_Depth : -1;
}

inline TypeTreeNodeRef TypeTreeNodeRef::FirstChild() const
{
    if (m_Tree == nullptr || m_Index + 1 >= m_Tree->GetNodeCount())
        return TypeTreeNodeRef();
    if (m_Tree->GetNode(m_Index + 1).m_Depth != Node()->m_Depth + 1)
        return TypeTreeNodeRef();
    return TypeTreeNodeRef(m_Tree, m_Index + 1);
}

inline TypeTreeNodeRef TypeTreeNodeRef::NextSibling() const
{
    if (m_Tree == nullptr)
        return TypeTreeNodeRef();
    const int32_t depth = Node()->m_Depth;
    const int32_t count = m_Tree->GetNodeCount();
    for (int32_t i = m_Index + 1; i < count; ++i)
    {
        const int32_t other = m_Tree->GetNode(i).m_Depth;
        if (other == depth)
            return TypeTreeNodeRef(m_Tree, i);
        if (other < depth)
            break;
    }
    return TypeTreeNodeRef();
}
