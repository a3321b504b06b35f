#include "engine/modules/navigation/crowd/NavProximityGrid.h"

#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
// Cells are kept as 16-bit numbers: a coordinate beyond them (or not a number, or infinite) takes
// the nearest end. The clamp keeps the order of cells, so a box still meets every item it met.
constexpr int32_t kLowestCell = -32768;
constexpr int32_t kHighestCell = 32767;

int32_t CellOf(float v, float inverse)
{
    const float cell = std::floor(v * inverse);
    if (!(cell >= static_cast<float>(kLowestCell)))
        return kLowestCell;
    if (cell > static_cast<float>(kHighestCell))
        return kHighestCell;
    return static_cast<int32_t>(cell);
}

// The step at which the square spiral around the centre cell reaches the offset (x, z): ring r
// (the cells at a chessboard distance r) follows the (2r - 1)^2 cells within, entered at (r, 1 - r)
// and walked up x = r, back along z = r, down x = -r and along z = -r.
int64_t SpiralStep(int32_t x, int32_t z)
{
    const int64_t r = std::max(std::abs(x), std::abs(z));
    if (r == 0)
        return 0;
    const int64_t before = (2 * r - 1) * (2 * r - 1);
    if (x == r && z > -r)
        return before + (z + r - 1);
    if (z == r)
        return before + 2 * r + (r - 1 - x);
    if (x == -r)
        return before + 4 * r + (r - 1 - z);
    return before + 6 * r + (x + r - 1);
}
} // namespace

NavProximityGrid::~NavProximityGrid()
{
    Release();
}

void NavProximityGrid::Release()
{
    NavFree(m_Items);
    NavFree(m_Buckets);
    m_Items = nullptr;
    m_Buckets = nullptr;
    m_ItemCapacity = 0;
    m_BucketCount = 0;
    m_ItemCount = 0;
}

bool NavProximityGrid::Init(int32_t maxItems)
{
    Release();
    const int32_t capacity = maxItems < 0 ? 0 : (maxItems > kMaxItems ? kMaxItems : maxItems);
    int32_t buckets = 1;
    while (buckets < capacity)
        buckets <<= 1;
    m_Items = static_cast<Item*>(NavAlloc(sizeof(Item) * static_cast<size_t>(capacity > 0 ? capacity : 1)));
    m_Buckets = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * static_cast<size_t>(buckets)));
    if (m_Items == nullptr || m_Buckets == nullptr)
    {
        Release();
        return false;
    }
    m_ItemCapacity = capacity;
    m_BucketCount = buckets;
    Clear(1.0f, 1.0f);
    return true;
}

void NavProximityGrid::Clear(float cellSizeX, float cellSizeZ)
{
    for (int32_t i = 0; i < m_BucketCount; ++i)
        m_Buckets[i] = kEnd;
    m_ItemCount = 0;
    m_InvCellX = 1.0f / cellSizeX;
    m_InvCellZ = 1.0f / cellSizeZ;
    m_Bounds[0] = 65535;
    m_Bounds[1] = 65535;
    m_Bounds[2] = -65535;
    m_Bounds[3] = -65535;
}

int NavProximityGrid::Bucket(int32_t x, int32_t z) const
{
    const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u);
    return static_cast<int>(h & static_cast<uint32_t>(m_BucketCount - 1));
}

void NavProximityGrid::AddItem(uint16_t id, float minX, float minZ, float maxX, float maxZ)
{
    if (m_BucketCount == 0)
        return;
    const int32_t x0 = CellOf(minX, m_InvCellX), z0 = CellOf(minZ, m_InvCellZ);
    const int32_t x1 = CellOf(maxX, m_InvCellX), z1 = CellOf(maxZ, m_InvCellZ);
    if (x0 < m_Bounds[0]) m_Bounds[0] = x0;
    if (z0 < m_Bounds[1]) m_Bounds[1] = z0;
    if (x1 > m_Bounds[2]) m_Bounds[2] = x1;
    if (z1 > m_Bounds[3]) m_Bounds[3] = z1;
    for (int32_t z = z0; z <= z1; ++z)
        for (int32_t x = x0; x <= x1; ++x)
        {
            if (m_ItemCount >= m_ItemCapacity)
                return;
            const int bucket = Bucket(x, z);
            Item& item = m_Items[m_ItemCount];
            item.id = id;
            item.next = m_Buckets[bucket];
            item.x = static_cast<int16_t>(x);
            item.z = static_cast<int16_t>(z);
            m_Buckets[bucket] = static_cast<uint16_t>(m_ItemCount);
            ++m_ItemCount;
        }
}

int NavProximityGrid::CollectCell(int32_t x, int32_t z, uint16_t* ids, int count, int maxIds, bool unique) const
{
    for (uint16_t i = m_Buckets[Bucket(x, z)]; i != kEnd && count < maxIds; i = m_Items[i].next)
    {
        const Item& item = m_Items[i];
        if (item.x != static_cast<int16_t>(x) || item.z != static_cast<int16_t>(z))
            continue;
        if (unique)
        {
            uint64_t& word = m_Seen[item.id >> 6];
            const uint64_t bit = uint64_t(1) << (item.id & 63);
            if ((word & bit) != 0)
                continue;
            word |= bit;
        }
        ids[count++] = item.id;
    }
    return count;
}

thread_local uint64_t NavProximityGrid::m_Seen[1024];

int NavProximityGrid::CollectEntries(int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t cx, int32_t cz,
                                     uint16_t* ids, int maxIds) const
{
    // Spiral step, then the later entry first (a bucket lists its newest entry first).
    std::vector<std::pair<int64_t, int32_t>> found;
    for (int32_t i = 0; i < m_ItemCount; ++i)
    {
        const Item& item = m_Items[i];
        if (item.x >= x0 && item.x <= x1 && item.z >= z0 && item.z <= z1)
            found.emplace_back(SpiralStep(item.x - cx, item.z - cz), -i);
    }
    std::sort(found.begin(), found.end());
    int count = 0;
    for (const auto& entry : found)
    {
        if (count >= maxIds)
            break;
        const uint16_t id = m_Items[-entry.second].id;
        uint64_t& word = m_Seen[id >> 6];
        const uint64_t bit = uint64_t(1) << (id & 63);
        if ((word & bit) != 0)
            continue;
        word |= bit;
        ids[count++] = id;
    }
    return count;
}

int NavProximityGrid::QueryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds) const
{
    if (m_BucketCount == 0 || maxIds <= 0)
        return 0;
    int32_t x0 = CellOf(minX, m_InvCellX), z0 = CellOf(minZ, m_InvCellZ);
    int32_t x1 = CellOf(maxX, m_InvCellX), z1 = CellOf(maxZ, m_InvCellZ);
    x0 = x0 < m_Bounds[0] ? m_Bounds[0] : x0;
    z0 = z0 < m_Bounds[1] ? m_Bounds[1] : z0;
    x1 = x1 > m_Bounds[2] ? m_Bounds[2] : x1;
    z1 = z1 > m_Bounds[3] ? m_Bounds[3] : z1;
    if (x0 > x1 || z0 > z1)
        return 0;
    if (x0 == x1 && z0 == z1)
        return CollectCell(x0, z0, ids, 0, maxIds, false);

    // The cells in range in the order of a spiral of side max(w, h) (w, h the range's cells, made
    // odd) from the centre cell: ring by ring, each ring's four sides cut to the range, so a query
    // visits no cell outside it. A range of more cells than the grid holds entries takes the
    // entries in range instead, in the same order. Either way a query costs at most
    // min(cells in range, entries stored) visits, plus one step per ring.
    const int32_t cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
    const int32_t lx = x0 - cx, hx = x1 - cx, lz = z0 - cz, hz = z1 - cz;
    int count = 0;
    if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > m_ItemCount)
        count = CollectEntries(x0, z0, x1, z1, cx, cz, ids, maxIds);
    else
    {
        const int32_t rings = std::max(std::max(-lx, hx), std::max(-lz, hz));
        auto visit = [&](int32_t ox, int32_t oz) { count = CollectCell(cx + ox, cz + oz, ids, count, maxIds, true); };
        visit(0, 0);
        for (int32_t r = 1; r <= rings && count < maxIds; ++r)
        {
            if (r <= hx)
                for (int32_t oz = std::max(1 - r, lz); oz <= std::min(r, hz); ++oz)
                    visit(r, oz);
            if (r <= hz)
                for (int32_t ox = std::min(r - 1, hx); ox >= std::max(-r, lx); --ox)
                    visit(ox, r);
            if (-r >= lx)
                for (int32_t oz = std::min(r - 1, hz); oz >= std::max(-r, lz); --oz)
                    visit(-r, oz);
            if (-r >= lz)
                for (int32_t ox = std::max(1 - r, lx); ox <= std::min(r, hx); ++ox)
                    visit(ox, -r);
        }
    }
    for (int k = 0; k < count; ++k)
        m_Seen[ids[k] >> 6] = 0;
    return count;
}

void NavLocalBoundary::Reset()
{
    m_Center = Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    m_Count = 0;
}

void NavLocalBoundary::Insert(const Vector3f& start, const Vector3f& end, float key)
{
    int at = m_Count;
    if (m_Count != 0 && key >= m_Segments[m_Count - 1].key)
    {
        if (m_Count >= kMaxSegments)
            return;
    }
    else
    {
        at = 0;
        while (at < m_Count && m_Segments[at].key < key)
            ++at;
        const int last = m_Count < kMaxSegments ? m_Count : kMaxSegments - 1;
        for (int i = last; i > at; --i)
            m_Segments[i] = m_Segments[i - 1];
    }
    m_Segments[at] = {start, end, key};
    if (m_Count < kMaxSegments)
        ++m_Count;
}

void NavLocalBoundary::Update(dtPolyHandle poly, const Vector3f& position, dtNavMeshQuery* query,
                              const dtQueryFilter& filter, float range)
{
    if (poly == 0)
        return Reset();
    m_Center = position;
    m_Count = 0;
    constexpr int kMaxPolys = 16;
    constexpr int kMaxWalls = 18;
    dtPolyHandle polys[kMaxPolys];
    int polyCount = 0;
    const float center[3] = {position.x, position.y, position.z};
    gatherNeighbourhood(query, poly, center, range, filter, polys, nullptr, &polyCount, kMaxPolys);
    for (int p = 0; p < polyCount; ++p)
    {
        float segments[kMaxWalls * 6];
        dtPolyHandle beyond[kMaxWalls];
        int wallCount = 0;
        wallSegmentsOf(query, polys[p], filter, segments, beyond, &wallCount, kMaxWalls);
        for (int w = 0; w < wallCount; ++w)
        {
            if (beyond[w] != 0 && filter.passes(polyFlagsOf(query->mesh, beyond[w])))
                continue;
            const float* s = &segments[w * 6];
            float t = 0.0f;
            const float key = distanceToSegmentSq2D(center, s, s + 3, t);
            if (key > range * range)
                continue;
            Insert(Vector3f(s[0], s[1], s[2]), Vector3f(s[3], s[4], s[5]), key);
        }
    }
}
