/*
 * Builds one growing byte array out of nested blocks, with values written at aligned positions in
 * the innermost open block. References between blocks are stored as distances from the referring
 * field, so they stay valid when the whole array is moved.
 */
#include "engine/serialize/RelocatableBlobWriter.h"

RelocatableBlobWriter::RelocatableBlobWriter(std::vector<uint8_t>& output, uint32_t flags, int32_t targetPlatform)
    : m_Flags(flags), m_Output(output), m_TargetPlatform(targetPlatform),
      m_PointerFields(targetPlatform == kRunningPlatform), m_SwapBytes((flags & 0x200) != 0)
{
}

uint64_t RelocatableBlobWriter::AlignUp(uint64_t value, size_t alignment)
{
    if (alignment <= 1)
        return value;
    return (value + alignment - 1) / alignment * alignment;
}

void RelocatableBlobWriter::BeginBlock(size_t size, const void* source, size_t alignment)
{
    // With 13 bytes of output and alignment 8 the block starts at 16, and the gap is zero-filled.
    // The start is kept as an offset because resizing can move the array's memory.
    const uint64_t start = AlignUp(m_Output.size(), alignment);
    m_Blocks.push_back(Block{start, 0, source, size});
    m_Output.resize(size_t(start + size), 0);
    m_NewBlock = false;
}

void RelocatableBlobWriter::EndBlock()
{
    if (!m_Blocks.empty())
        m_Blocks.pop_back();
}

void RelocatableBlobWriter::WriteValue(const void* value, size_t size)
{
    if (m_Blocks.empty())
        return;
    Block& block = m_Blocks.back();
    // Alignment is taken from the position in the output, not in the block: start 16 with 5 bytes
    // used and a 4-byte value gives position 24, so used becomes 8.
    block.used = AlignUp(block.start + block.used, size) - block.start;
    const uint64_t at = block.start + block.used;
    // A field past the reserved size (a structure that writes more than its size) grows the array.
    if (m_Output.size() < at + size)
        m_Output.resize(size_t(at + size), 0);
    if (m_SwapBytes)
    {
        // Reversal spans the full size, so a call must pass a single scalar.
        const uint8_t* bytes = static_cast<const uint8_t*>(value);
        for (size_t i = 0; i < size; ++i)
            m_Output[size_t(at + i)] = bytes[size - 1 - i];
    }
    else
        std::memcpy(m_Output.data() + at, value, size);
    block.used += size;
}

void RelocatableBlobWriter::WriteOffsetPointer(bool hasTarget, OffsetPointerInfo& info, size_t alignment)
{
    m_NewBlock = hasTarget;
    if (m_Blocks.empty())
        return;
    Block& block = m_Blocks.back();
    // The field is an 8-byte offset: it sits at 8-byte alignment like the pointer it stands for.
    block.used = AlignUp(block.start + block.used, 8) - block.start;
    const uint64_t target = AlignUp(m_Output.size(), alignment);
    const uint64_t position = block.start + block.used;
    // A field at 16 whose target is at 48 stores 32.
    const int64_t offset = hasTarget ? int64_t(target) - int64_t(position) : 0;
    if (m_Output.size() < position + 16)
        m_Output.resize(size_t(position + 16), 0);
    std::memcpy(m_Output.data() + position, &offset, 8);
    if (hasTarget)
        info = OffsetPointerInfo{position, target, m_Output.size()};
    else
        info = OffsetPointerInfo{0xFFFFF, 0xFFFFF, 0xFFFFF};
    block.used += 16;
}
