#include "tools/serialize/TypeTreeWriter.h"

#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeReader.h"

#include <cstring>

namespace
{
void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void AppendInt32(std::vector<uint8_t>& out, uint32_t value, bool swap)
{
    if (swap)
        value = __builtin_bswap32(value);
    AppendBytes(out, &value, 4);
}

void AppendText(std::vector<uint8_t>& out, const char* text)
{
    if (text == nullptr)
        text = "";
    AppendBytes(out, text, strlen(text) + 1);
}

void WriteFlat(const TypeTree& tree, bool swap, std::vector<uint8_t>& out)
{
    const int32_t count = tree.GetNodeCount();
    const size_t strings = tree.GetStringBufferSize();
    AppendInt32(out, uint32_t(count), swap);
    AppendInt32(out, uint32_t(strings), swap);
    for (int32_t i = 0; i < count; ++i)
    {
        TypeTreeNode node = tree.GetNode(i);
        if (swap)
        {
            node.m_Version = int16_t(__builtin_bswap16(uint16_t(node.m_Version)));
            node.m_TypeNameOffset = __builtin_bswap32(node.m_TypeNameOffset);
            node.m_FieldNameOffset = __builtin_bswap32(node.m_FieldNameOffset);
            node.m_ByteSize = int32_t(__builtin_bswap32(uint32_t(node.m_ByteSize)));
            node.m_Index = int32_t(__builtin_bswap32(uint32_t(node.m_Index)));
            node.m_MetaFlags = __builtin_bswap32(node.m_MetaFlags);
        }
        AppendBytes(out, &node, sizeof(node));
    }
    if (strings != 0)
        AppendBytes(out, tree.GetStringBuffer(), strings);
}

void WriteRecursiveNode(TypeTreeNodeRef ref, int32_t fileVersion, bool swap, std::vector<uint8_t>& out)
{
    const TypeTreeNode& node = *ref.Node();
    AppendText(out, ref.Type());
    AppendText(out, ref.Name());
    AppendInt32(out, uint32_t(node.m_ByteSize), swap);
    if (fileVersion == 2)
        AppendInt32(out, 0, swap);
    if (fileVersion != 3)
        AppendInt32(out, uint32_t(node.m_Index), swap);
    AppendInt32(out, node.m_IsArray, swap);
    AppendInt32(out, uint32_t(int32_t(node.m_Version)), swap);
    if (fileVersion != 3)
        AppendInt32(out, node.m_MetaFlags, swap);
    AppendInt32(out, uint32_t(ref.ChildCount()), swap);
    for (TypeTreeNodeRef child = ref.FirstChild(); !child.IsNull(); child = child.NextSibling())
        WriteRecursiveNode(child, fileVersion, swap, out);
}
} // namespace

void WriteTypeTree(const TypeTree& tree, int32_t fileVersion, bool swap, std::vector<uint8_t>& out)
{
    if (IsFlatTypeTreeFormat(fileVersion))
    {
        WriteFlat(tree, swap, out);
        return;
    }
    if (!tree.Root().IsNull())
        WriteRecursiveNode(tree.Root(), fileVersion, swap, out);
}

std::vector<uint8_t> WriteTypeTreeBytes(const TypeTree& tree, int32_t fileVersion, bool swap)
{
    std::vector<uint8_t> out;
    WriteTypeTree(tree, fileVersion, swap, out);
    return out;
}
