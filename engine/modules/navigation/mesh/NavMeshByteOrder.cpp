// Byte order of stored tile data. Writing the other order: convert the sections while the header
// is native (`dtNavMeshDataSwapEndian`), then the header. Reading it: the header first, then the
// sections.
#include "engine/modules/navigation/mesh/NavMesh.h"

#include <cstring>

namespace
{
void Swap2(uint8_t* p)
{
    const uint8_t t = p[0];
    p[0] = p[1];
    p[1] = t;
}

void Swap4(uint8_t* p)
{
    uint8_t t = p[0];
    p[0] = p[3];
    p[3] = t;
    t = p[1];
    p[1] = p[2];
    p[2] = t;
}

// Copies the bytes because `data` need not be aligned for a uint32_t.
uint32_t Load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
} // namespace

// Accepts a header in either order and reverses it, so a second call restores it. On false nothing
// has been changed. `data` must hold at least the 72 bytes of the 18 words swapped.
bool dtNavMeshHeaderSwapEndian(uint8_t* data)
{
    const uint32_t magic = Load32(data);
    const uint32_t version = Load32(data + 4);
    if (magic == kNavTileMagic)
    {
        if (version != static_cast<uint32_t>(kNavTileVersion))
            return false;
    }
    else if (magic == __builtin_bswap32(kNavTileMagic))
    {
        if (version != 0x10000000u)
            return false;
    }
    else
        return false;
    for (int i = 0; i < 18; ++i)
        Swap4(data + i * 4);
    return true;
}

// Section values are swapped without being interpreted, so the same code serves both directions;
// only the header must be native, as its counts drive the loops.
bool dtNavMeshDataSwapEndian(uint8_t* data, int32_t dataSize)
{
    dtTileHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != kNavTileMagic || header.version != kNavTileVersion)
        return false;
    if (dtTileDataSize(header) != dataSize)
        return false;
    // One pointer runs through all sections, so the order and strides of these loops must match
    // the stored layout exactly.
    uint8_t* p = data + sizeof(dtTileHeader);
    for (int32_t i = 0; i < header.vertCount * 3; ++i, p += 4)
        Swap4(p);
    for (int32_t i = 0; i < header.polyCount; ++i, p += 32)
    {
        // Twelve 16-bit values fill bytes 0 to 23 and one 32-bit value follows; the last four
        // bytes of the 32 stay as they are.
        for (int k = 0; k < 12; ++k)
            Swap2(p + k * 2);
        Swap4(p + 24);
    }
    for (int32_t i = 0; i < header.detailRangeCount; ++i, p += 12)
    {
        Swap4(p);
        Swap4(p + 4);
        Swap2(p + 8);
        Swap2(p + 10);
    }
    for (int32_t i = 0; i < header.detailVertCount * 3; ++i, p += 4)
        Swap4(p);
    for (int32_t i = 0; i < header.detailTriCount * 4; ++i, p += 2)
        Swap2(p);
    for (int32_t i = 0; i < header.bvNodeCount; ++i, p += 16)
    {
        for (int k = 0; k < 6; ++k)
            Swap2(p + k * 2);
        Swap4(p + 12);
    }
    return true;
}
