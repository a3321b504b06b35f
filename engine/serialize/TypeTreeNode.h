// One node of a type tree: a field of a serialized layout, 24 bytes, the same in memory and in
// the flat stored form of serialized files (little-endian there; byte-reversed in big-endian
// files). Names are string offsets: with bit 31 set the low 31 bits are a byte offset into the
// common-strings buffer (engine/core/Strings/CommonString.h), otherwise into the owning tree's
// own string buffer. Plain value; any thread.
#pragma once

#include <cstdint>

// Meta-flag bits with a fixed meaning for type trees; every other bit is carried unchanged.
enum TypeTreeMetaFlags : uint32_t
{
    // The stored position is rounded up to a multiple of 4 after this field's data.
    kTypeTreeAlignBytesFlag = 0x4000,
    // This node or a descendant carries `kTypeTreeAlignBytesFlag`: its stored size is not the
    // plain sum of its children's sizes. Never inherited by children.
    kTypeTreeAnyChildUsesAlignBytesFlag = 0x8000,
    // Set by small math records (ColorRGBA, vectors ...); stored only.
    kTypeTreeFlowMappingStyleFlag = 0x200000,
};

// Bit 31 of a string offset: the name lies in the common-strings buffer.
constexpr uint32_t kTypeTreeCommonStringBit = 0x80000000u;

struct TypeTreeNode
{
    // Layout version of this field's type (1 unless the class sets another).
    int16_t m_Version;
    // 0 for the root, parent's depth + 1 for a child.
    uint8_t m_Depth;
    // 1 for an array node (children "size" and one element "data").
    uint8_t m_IsArray;
    uint32_t m_TypeNameOffset;
    uint32_t m_FieldNameOffset;
    // Bytes of the field's stored data when fixed, -1 when variable.
    int32_t m_ByteSize;
    // Running number of the node in generation order, -1 when none.
    int32_t m_Index;
    uint32_t m_MetaFlags;
};

static_assert(sizeof(TypeTreeNode) == 24, "TypeTreeNode is a stored format");
