/*
 * Converts stored constant bytes from one byte order to the other in place, guided by the type
 * tree that describes their layout, and gives printable names to the read kinds. One recursive
 * walk passes a byte position from node to node, and the tree decides whether the bytes there are
 * a count, a group or a single value. The conversion succeeds when the walk ends exactly at the
 * end of the bytes.
 */
#include "tools/animation/StoredConstant.h"

#include "engine/serialize/TypeTreeNode.h"

#include <algorithm>
#include <cstring>

namespace animationfixtures
{

const char* ReadKindName(ReadKind kind)
{
    switch (kind)
    {
    case ReadKind::kStreamed: return "streamed";
    case ReadKind::kSwapped: return "byte-swapped";
    case ReadKind::kSafeRead: return "safe read";
    case ReadKind::kSafeReadSwapped: return "safe read, byte-swapped";
    }
    return "";
}

namespace
{
// Position after `node`'s data at `position`, its values reversed; SIZE_MAX when the data ends
// early.
size_t SwapNode(TypeTreeNodeRef node, DynamicArray<uint8_t>& bytes, size_t position, bool fromOtherOrder)
{
    const size_t size = bytes.size();
    if (position > size)
        return SIZE_MAX;
    if (node.IsArray())
    {
        if (size - position < 4)
            return SIZE_MAX;
        int32_t count = 0;
        // The count must be read while its bytes are in the host's order: before the reversal if
        // they start that way, after it if they come from the other order.
        if (!fromOtherOrder)
            std::memcpy(&count, bytes.data() + position, 4);
        std::reverse(bytes.data() + position, bytes.data() + position + 4);
        if (fromOtherOrder)
            std::memcpy(&count, bytes.data() + position, 4);
        position += 4;
        // The array's first child is its size, already handled as the count; the second describes
        // one element.
        const TypeTreeNodeRef element = node.FirstChild().NextSibling();
        for (int32_t i = 0; i < count && position != SIZE_MAX; ++i)
            position = SwapNode(element, bytes, position, fromOtherOrder);
    }
    else if (node.FirstChild())
    {
        for (TypeTreeNodeRef child = node.FirstChild(); child && position != SIZE_MAX; child = child.NextSibling())
            position = SwapNode(child, bytes, position, fromOtherOrder);
    }
    else
    {
        const int32_t width = node.ByteSize();
        if (width < 0 || size - position < size_t(width))
            return SIZE_MAX;
        if (width == 2 || width == 4 || width == 8)
            std::reverse(bytes.data() + position, bytes.data() + position + width);
        position += size_t(width);
    }
    // Rounds up to a multiple of four: 5 becomes 8, 8 stays. A result past the end is caught by
    // the next node or the final comparison.
    if (position != SIZE_MAX && (node.MetaFlags() & kTypeTreeAlignBytesFlag) != 0)
        position = (position + 3) & ~size_t(3);
    return position;
}
} // namespace

bool SwapStoredBytes(const TypeTree& tree, DynamicArray<uint8_t>& bytes, bool fromOtherOrder)
{
    // Leftover bytes also give false, and after a failure some values may already be reversed.
    return SwapNode(tree.Root(), bytes, 0, fromOtherOrder) == bytes.size();
}

} // namespace animationfixtures
