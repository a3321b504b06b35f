#include "engine/serialize/TypeTree.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Strings/CommonString.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
TypeTreeNode MakeDefaultNode(uint8_t depth)
{
    TypeTreeNode node;
    node.m_Version = 1;
    node.m_Depth = depth;
    node.m_IsArray = 0;
    node.m_TypeNameOffset = 0;
    node.m_FieldNameOffset = 0;
    node.m_ByteSize = -1;
    node.m_Index = -1;
    node.m_MetaFlags = 0;
    return node;
}
} // namespace

TypeTree::TypeTree(MemLabel label) : m_Nodes(label), m_Strings(label), m_ByteOffsets(label), m_LookupIndex(nullptr)
{
    Reset();
}

TypeTree::TypeTree(const TypeTree& other)
    : m_Nodes(other.m_Nodes), m_Strings(other.m_Strings), m_ByteOffsets(other.m_ByteOffsets), m_LookupIndex(nullptr)
{
}

TypeTree::TypeTree(TypeTree&& other) noexcept
    : m_Nodes(std::move(other.m_Nodes))
    , m_Strings(std::move(other.m_Strings))
    , m_ByteOffsets(std::move(other.m_ByteOffsets))
    , m_LookupIndex(nullptr)
{
    other.DropLookupIndex();
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (&other != this)
    {
        DropLookupIndex();
        m_Nodes = other.m_Nodes;
        m_Strings = other.m_Strings;
        m_ByteOffsets = other.m_ByteOffsets;
    }
    return *this;
}

TypeTree& TypeTree::operator=(TypeTree&& other) noexcept
{
    if (&other != this)
    {
        DropLookupIndex();
        other.DropLookupIndex();
        m_Nodes = std::move(other.m_Nodes);
        m_Strings = std::move(other.m_Strings);
        m_ByteOffsets = std::move(other.m_ByteOffsets);
    }
    return *this;
}

TypeTree::~TypeTree()
{
    DropLookupIndex();
}

const TypeTree::LookupIndex& TypeTree::MakeLookupIndex() const
{
    const MemLabel label = m_Nodes.GetLabel();
    LookupIndex* index = new (AllocateMemory(sizeof(LookupIndex), alignof(LookupIndex), label)) LookupIndex(label);
    const size_t count = m_Nodes.size();
    index->nextSibling.Resize(count);
    index->fieldNames.Resize(count);
    index->nextNameDiffers.Resize(count);
    // In order, keeping the last node seen at each depth whose next sibling may still come: a
    // node of depth d is the next sibling of the one waiting at d, and ends the wait of every
    // deeper one (a shallower node came first).
    int32_t waiting[256];
    for (int32_t& node : waiting)
        node = -1;
    int32_t deepest = -1;
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t depth = m_Nodes[i].m_Depth;
        for (int32_t d = depth + 1; d <= deepest; ++d)
            waiting[d] = -1;
        if (waiting[depth] >= 0)
            index->nextSibling[size_t(waiting[depth])] = int32_t(i);
        waiting[depth] = int32_t(i);
        deepest = depth;
        index->nextSibling[i] = -1;
        index->fieldNames[i] = GetNameText(m_Nodes[i].m_FieldNameOffset);
    }
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t next = index->nextSibling[i];
        index->nextNameDiffers[i] =
            next >= 0 && !TypeTreeNameEquals(index->fieldNames[i], index->fieldNames[size_t(next)]) ? 1 : 0;
    }
    const LookupIndex* expected = nullptr;
    if (m_LookupIndex.compare_exchange_strong(expected, index, std::memory_order_acq_rel, std::memory_order_acquire))
        return *index;
    // Another thread published its index first.
    FreeLookupIndex(index);
    return *expected;
}

void TypeTree::FreeLookupIndex(const LookupIndex* index) const
{
    if (index == nullptr)
        return;
    const MemLabel label = m_Nodes.GetLabel();
    index->~LookupIndex();
    FreeMemory(const_cast<LookupIndex*>(index), label);
}

void TypeTree::Reset()
{
    DropLookupIndex();
    m_Nodes.Clear();
    m_Nodes.PushBack(MakeDefaultNode(0));
    m_Strings.Clear();
    m_ByteOffsets.Clear();
}

int32_t TypeTree::AddChildNode(int32_t parent)
{
    DropLookupIndex();
    const uint8_t depth = uint8_t(m_Nodes[size_t(parent)].m_Depth + 1);
    m_Nodes.PushBack(MakeDefaultNode(depth));
    return int32_t(m_Nodes.size() - 1);
}

TypeTreeNode* TypeTree::ResizeNodes(int32_t count)
{
    DropLookupIndex();
    m_Nodes.Clear();
    m_Nodes.Resize(count > 0 ? size_t(count) : 0);
    return m_Nodes.data();
}

uint32_t TypeTree::InternName(const char* name)
{
    DropLookupIndex();
    if (name == nullptr)
        name = "";
    const int common = GetCommonStringOffset(name);
    if (common >= 0)
        return uint32_t(common) | kTypeTreeCommonStringBit;

    const size_t stored = GetStringBufferSize();
    const char* buffer = m_Strings.data();
    for (size_t position = 0; position < stored;)
    {
        const char* candidate = buffer + position;
        if (strcmp(candidate, name) == 0)
            return uint32_t(position);
        position += strlen(candidate) + 1;
    }

    // The guard NUL is replaced by the name, its NUL and a new guard. The buffer grows by
    // doubling: a tree interns one name a field, and a block the size of each new name moved
    // every string already stored once per field.
    const size_t length = strlen(name);
    const size_t needed = stored + length + 2;
    if (needed > m_Strings.capacity())
        m_Strings.Reserve(std::max(needed, m_Strings.capacity() * 2));
    m_Strings.Resize(needed);
    memcpy(m_Strings.data() + stored, name, length + 1);
    m_Strings[stored + length + 1] = '\0';
    return uint32_t(stored);
}

void TypeTree::AssignStringBuffer(const char* data, size_t size)
{
    DropLookupIndex();
    m_Strings.Clear();
    if (size == 0)
        return;
    m_Strings.Resize(size + 1);
    memcpy(m_Strings.data(), data, size);
    m_Strings[size] = '\0';
}

void TypeTree::SetByteOffset(int32_t node, int32_t offset)
{
    if (node < 0)
        return;
    while (m_ByteOffsets.size() <= size_t(node))
        m_ByteOffsets.PushBack(-1);
    m_ByteOffsets[size_t(node)] = offset;
}

int32_t TypeTree::GetByteOffset(int32_t node) const
{
    if (node < 0 || size_t(node) >= m_ByteOffsets.size())
        return -1;
    return m_ByteOffsets[size_t(node)];
}

bool TypeTreeEquals(TypeTreeNodeRef a, TypeTreeNodeRef b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    const TypeTreeNode& na = *a.Node();
    const TypeTreeNode& nb = *b.Node();
    if (na.m_ByteSize != nb.m_ByteSize || na.m_Version != nb.m_Version)
        return false;
    if (!TypeTreeNameEquals(a.Name(), b.Name()) || !TypeTreeNameEquals(a.Type(), b.Type()))
        return false;
    if ((na.m_MetaFlags & kTypeTreeAlignBytesFlag) != (nb.m_MetaFlags & kTypeTreeAlignBytesFlag))
        return false;

    TypeTreeNodeRef childA = a.FirstChild();
    TypeTreeNodeRef childB = b.FirstChild();
    while (!childA.IsNull() && !childB.IsNull())
    {
        if (!TypeTreeEquals(childA, childB))
            return false;
        childA = childA.NextSibling();
        childB = childB.NextSibling();
    }
    return childA.IsNull() && childB.IsNull();
}

bool TypeTreeEquals(const TypeTree& a, const TypeTree& b)
{
    return TypeTreeEquals(a.Root(), b.Root());
}

TypeTreeNodeRef FindTypeTreeChildByPath(TypeTreeNodeRef node, const char* path)
{
    if (node.IsNull() || path == nullptr || *path == '\0')
        return TypeTreeNodeRef();
    while (true)
    {
        const char* dot = strchr(path, '.');
        const size_t length = dot != nullptr ? size_t(dot - path) : strlen(path);
        TypeTreeNodeRef match;
        for (TypeTreeNodeRef child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        {
            const char* name = child.Name();
            if (name != nullptr && strlen(name) == length && memcmp(name, path, length) == 0)
            {
                match = child;
                break;
            }
        }
        if (match.IsNull() || dot == nullptr)
            return match;
        node = match;
        path = dot + 1;
    }
}
