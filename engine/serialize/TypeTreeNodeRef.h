// A reference to one node of a type tree: the tree and the node's position in its pre-order node
// array. Empty when the tree is null or the position is outside the array. Navigation works on
// depths alone, so a tree read from a damaged file still gives bounded answers.
//
// A plain value that does not own the tree; valid while the tree lives and is not regenerated.
// Any thread that may read the tree may use it.
#pragma once

#include <cstdint>

class TypeTree;
struct TypeTreeNode;

class TypeTreeNodeRef
{
public:
    TypeTreeNodeRef() : m_Tree(nullptr), m_Index(-1) {}
    inline TypeTreeNodeRef(const TypeTree* tree, int32_t index);

    bool IsNull() const { return m_Tree == nullptr; }
    explicit operator bool() const { return m_Tree != nullptr; }

    const TypeTree* GetTree() const { return m_Tree; }
    // Position of the node in the tree's node array; -1 when empty.
    int32_t GetIndex() const { return m_Index; }

    // The node itself; null when empty.
    inline const TypeTreeNode* Node() const;
    // Field-name and type-name texts; null when empty or when the stored offset lies outside
    // both string buffers.
    inline const char* Name() const;
    inline const char* Type() const;
    // Raw node fields (0 / -1 defaults when empty).
    inline int32_t ByteSize() const;
    inline int32_t Version() const;
    inline uint32_t MetaFlags() const;
    inline bool IsArray() const;
    inline int32_t Depth() const;
    // The node's recorded data position inside the described object, -1 when none (bit 31 set:
    // inside the second data block of a script behaviour).
    int32_t ByteOffset() const;

    // The next node when it is one level deeper, else empty.
    inline TypeTreeNodeRef FirstChild() const;
    // The next node of equal depth before any shallower node, else empty.
    inline TypeTreeNodeRef NextSibling() const;
    // Scanning backward, the first node one level shallower; empty for the root.
    TypeTreeNodeRef Parent() const;
    TypeTreeNodeRef LastChild() const;
    // The number of direct children.
    int32_t ChildCount() const;

    bool operator==(const TypeTreeNodeRef& other) const
    {
        return m_Tree == other.m_Tree && m_Index == other.m_Index;
    }
    bool operator!=(const TypeTreeNodeRef& other) const { return !(*this == other); }

private:
    const TypeTree* m_Tree;
    int32_t m_Index;
};

// The inline accessors above are defined with the tree they read.
#include "engine/serialize/TypeTree.h"
