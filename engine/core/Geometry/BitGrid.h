// A width x height grid of bits stored row-major (bit x + y * width, row 0 first) in 32-bit
// words, allocated under the label given at construction. Cells outside the grid read as clear
// and writes to them are ignored. Used by the sprite outline generator for its pixel and corner
// grids.
//
// The owner holds the grid by value; not synchronised: one thread at a time.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class BitGrid
{
public:
    explicit BitGrid(MemLabel label);

    // Makes the grid width x height, all clear. False (grid left empty) for a negative size or a
    // bit count beyond int32.
    bool Resize(int32_t width, int32_t height);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    bool Get(int32_t x, int32_t y) const;
    void Set(int32_t x, int32_t y);
    void Clear(int32_t x, int32_t y);
    void Toggle(int32_t x, int32_t y);
    // Toggles cells x0 .. x1 - 1 of row y (the part inside the grid).
    void ToggleSpan(int32_t x0, int32_t x1, int32_t y);

    // The first set cell in index order (lowest row, then lowest column) at or after bit index
    // `fromIndex`; false when none.
    bool FindFirstSet(int32_t& x, int32_t& y, size_t fromIndex = 0) const;

private:
    int32_t m_Width;
    int32_t m_Height;
    DynamicArray<uint32_t> m_Bits;
};
