/*
 * Packs a two-dimensional grid of flags into 32-bit words and scans it a word at a time. Resize
 * must succeed before any cell exists; until then reads give false and writes do nothing. Cell
 * accessors check the range first, so the index arithmetic after the check cannot leave the array.
 */
#include "engine/core/Geometry/BitGrid.h"

#include <algorithm>
#include <climits>

BitGrid::BitGrid(MemLabel label) : m_Width(0), m_Height(0), m_Bits(label) {}

bool BitGrid::Resize(int32_t width, int32_t height)
{
    m_Width = 0;
    m_Height = 0;
    m_Bits.Clear();
    // The height test guards the division, and the limit keeps every bit index within 32 bits.
    if (width < 0 || height < 0 || (height != 0 && width > INT32_MAX / height))
        return false;
    // Rounds up to whole words: 10 x 5 cells are 50 bits and take (50 + 31) / 32 = 2 words.
    const size_t words = (size_t(width) * size_t(height) + 31) / 32;
    m_Bits.Resize(words);
    std::fill(m_Bits.begin(), m_Bits.end(), 0u);
    m_Width = width;
    m_Height = height;
    return true;
}

bool BitGrid::Get(int32_t x, int32_t y) const
{
    if (!Contains(x, y))
        return false;
    // In a grid 10 wide, cell (3, 4) is bit 43, which is bit 11 of word 1.
    const uint32_t bit = uint32_t(x) + uint32_t(y) * uint32_t(m_Width);
    return (m_Bits[bit >> 5] >> (bit & 31)) & 1u;
}

void BitGrid::Set(int32_t x, int32_t y)
{
    if (!Contains(x, y))
        return;
    const uint32_t bit = uint32_t(x) + uint32_t(y) * uint32_t(m_Width);
    m_Bits[bit >> 5] |= 1u << (bit & 31);
}

void BitGrid::Clear(int32_t x, int32_t y)
{
    if (!Contains(x, y))
        return;
    const uint32_t bit = uint32_t(x) + uint32_t(y) * uint32_t(m_Width);
    m_Bits[bit >> 5] &= ~(1u << (bit & 31));
}

void BitGrid::Toggle(int32_t x, int32_t y)
{
    if (!Contains(x, y))
        return;
    const uint32_t bit = uint32_t(x) + uint32_t(y) * uint32_t(m_Width);
    m_Bits[bit >> 5] ^= 1u << (bit & 31);
}

void BitGrid::ToggleSpan(int32_t x0, int32_t x1, int32_t y)
{
    if (y < 0 || y >= m_Height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_Width);
    for (int32_t x = x0; x < x1; ++x)
        Toggle(x, y);
}

bool BitGrid::FindFirstSet(int32_t& x, int32_t& y, size_t fromIndex) const
{
    const size_t bits = size_t(m_Width) * size_t(m_Height);
    if (fromIndex >= bits)
        return false;
    for (size_t w = fromIndex / 32; w < m_Bits.size(); ++w)
    {
        uint32_t word = m_Bits[w];
        // Only the first word is masked: starting from index 35 drops the low three bits of word
        // 1.
        if (w == fromIndex / 32)
            word &= ~0u << (fromIndex & 31);
        // Zero words must be skipped here, since __builtin_ctz is undefined for 0.
        if (word == 0)
            continue;
        const size_t bit = w * 32 + size_t(__builtin_ctz(word));
        // The last word can extend past the last cell, and a bit there is no cell.
        if (bit >= bits)
            return false;
        x = int32_t(bit % size_t(m_Width));
        y = int32_t(bit / size_t(m_Width));
        return true;
    }
    return false;
}
