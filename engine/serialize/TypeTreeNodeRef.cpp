/*
 * Answers the node questions that need a byte offset or a walk. Parents are found by scanning
 * backward over depths, and children by stepping through siblings, so each costs a scan.
 */
#include "engine/serialize/TypeTreeNodeRef.h"

#include "engine/serialize/TypeTree.h"

int32_t TypeTreeNodeRef::ByteOffset() const
{
    return m_Tree != nullptr ? m_Tree->GetByteOffset(m_Index) : -1;
}

TypeTreeNodeRef TypeTreeNodeRef::Parent() const
{
    if (m_Tree == nullptr)
        return TypeTreeNodeRef();
    const int32_t depth = Node()->m_Depth;
    for (int32_t i = m_Index - 1; i >= 0; --i)
    {
        // With depths 0, 1, 2, 1 the last node passes two nodes and stops at the root.
        if (m_Tree->GetNode(i).m_Depth + 1 == depth)
            return TypeTreeNodeRef(m_Tree, i);
    }
    return TypeTreeNodeRef();
}

TypeTreeNodeRef TypeTreeNodeRef::LastChild() const
{
    TypeTreeNodeRef child = FirstChild();
    if (child.IsNull())
        return child;
    for (TypeTreeNodeRef next = child.NextSibling(); !next.IsNull(); next = next.NextSibling())
        child = next;
    return child;
}

int32_t TypeTreeNodeRef::ChildCount() const
{
    int32_t count = 0;
    for (TypeTreeNodeRef child = FirstChild(); !child.IsNull(); child = child.NextSibling())
        ++count;
    return count;
}
