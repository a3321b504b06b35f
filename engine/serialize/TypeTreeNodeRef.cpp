#include "engine/serialize/TypeTreeNodeRef.h"

#include "engine/serialize/TypeTree.h"

TypeTreeNodeRef::TypeTreeNodeRef(const TypeTree* tree, int32_t index) : m_Tree(nullptr), m_Index(-1)
{
    if (tree != nullptr && index >= 0 && index < tree->GetNodeCount())
    {
        m_Tree = tree;
        m_Index = index;
    }
}

const TypeTreeNode* TypeTreeNodeRef::Node() const
{
    return m_Tree != nullptr ? &m_Tree->GetNode(m_Index) : nullptr;
}

const char* TypeTreeNodeRef::Name() const
{
    return m_Tree != nullptr ? m_Tree->GetNameText(Node()->m_FieldNameOffset) : nullptr;
}

const char* TypeTreeNodeRef::Type() const
{
    return m_Tree != nullptr ? m_Tree->GetNameText(Node()->m_TypeNameOffset) : nullptr;
}

int32_t TypeTreeNodeRef::ByteSize() const
{
    return m_Tree != nullptr ? Node()->m_ByteSize : -1;
}

int32_t TypeTreeNodeRef::Version() const
{
    return m_Tree != nullptr ? Node()->m_Version : 0;
}

uint32_t TypeTreeNodeRef::MetaFlags() const
{
    return m_Tree != nullptr ? Node()->m_MetaFlags : 0;
}

bool TypeTreeNodeRef::IsArray() const
{
    return m_Tree != nullptr && Node()->m_IsArray != 0;
}

int32_t TypeTreeNodeRef::Depth() const
{
    return m_Tree != nullptr ? Node()->m_Depth : -1;
}

int32_t TypeTreeNodeRef::ByteOffset() const
{
    return m_Tree != nullptr ? m_Tree->GetByteOffset(m_Index) : -1;
}

TypeTreeNodeRef TypeTreeNodeRef::FirstChild() const
{
    if (m_Tree == nullptr || m_Index + 1 >= m_Tree->GetNodeCount())
        return TypeTreeNodeRef();
    if (m_Tree->GetNode(m_Index + 1).m_Depth != Node()->m_Depth + 1)
        return TypeTreeNodeRef();
    return TypeTreeNodeRef(m_Tree, m_Index + 1);
}

TypeTreeNodeRef TypeTreeNodeRef::NextSibling() const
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

TypeTreeNodeRef TypeTreeNodeRef::Parent() const
{
    if (m_Tree == nullptr)
        return TypeTreeNodeRef();
    const int32_t depth = Node()->m_Depth;
    for (int32_t i = m_Index - 1; i >= 0; --i)
    {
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
