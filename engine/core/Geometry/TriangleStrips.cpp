/*
 * Expands strips into lists through one shared template, instantiated for 16-bit and 32-bit
 * output. The append functions count first, grow the vector once, then write into the new tail.
 */
#include "engine/core/Geometry/TriangleStrips.h"

namespace
{
template <class Index>
void Destrip(const uint16_t* strip, uint32_t count, Index* triangles)
{
    if (count < 3)
        return;
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i];
        const uint16_t b = strip[i + 1];
        const uint16_t c = strip[i + 2];
        if (a == b || a == c || b == c)
            continue;
        // The parity comes from i, not from the triangles written. In 0 1 2 3 3 4 4 5 6, positions
        // 2 to 5 are skipped and (4, 5, 6) at position 6 keeps its order.
        const bool odd = (i & 1) != 0;
        *triangles++ = Index(odd ? b : a);
        *triangles++ = Index(odd ? a : b);
        *triangles++ = Index(c);
    }
}

template <class Index>
void AppendStrip(const uint16_t* strip, uint32_t count, std::vector<Index>& out)
{
    const size_t start = out.size();
    // The count applies the same degenerate test as Destrip, so the tail is filled exactly.
    // `strip` must not point into `out`, because resizing may move its storage.
    out.resize(start + size_t(CountTrianglesInStrip(strip, count)) * 3);
    if (out.size() != start)
        Destrip(strip, count, out.data() + start);
}
} // namespace

uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t count)
{
    if (count < 3)
        return 0;
    uint32_t triangles = 0;
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i];
        const uint16_t b = strip[i + 1];
        const uint16_t c = strip[i + 2];
        if (a != b && a != c && b != c)
            ++triangles;
    }
    return triangles;
}

void DestripToList16(const uint16_t* strip, uint32_t count, uint16_t* triangles)
{
    Destrip(strip, count, triangles);
}

void DestripToList32(const uint16_t* strip, uint32_t count, uint32_t* triangles)
{
    Destrip(strip, count, triangles);
}

void AppendStripAsList16(const uint16_t* strip, uint32_t count, std::vector<uint16_t>& out)
{
    AppendStrip(strip, count, out);
}

void AppendStripAsList32(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out)
{
    AppendStrip(strip, count, out);
}
