/*
 * Collects one tile's vertices and polygons and serialises them into a byte vector. The Add and
 * Set methods just store their input; Write derives the bounds, the detail counts, the optional
 * box tree and the edge words from Neighbours, then emits everything through ByteSink in a fixed
 * order. The grid functions at the end drive the same public methods to build ready scenes.
 */
#include "tools/navigation/NavTileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kMagic = 0x444E4156;
constexpr int32_t kVersion = 16;
constexpr float kQuantFactor = 16.0f;

// Appends values in the host's memory order, or reversed when swapped is set, so unswapped output
// is little-endian on a little-endian host. A multi-byte value must go through the method of its
// own width, or it would not be swapped as a unit.
class ByteSink
{
public:
    explicit ByteSink(bool swapped) : m_Swapped(swapped) {}
    void U8(uint8_t v) { m_Bytes.push_back(v); }
    void U16(uint16_t v)
    {
        if (m_Swapped)
            v = static_cast<uint16_t>((v >> 8) | (v << 8));
        Raw(&v, 2);
    }
    void U32(uint32_t v)
    {
        if (m_Swapped)
            v = __builtin_bswap32(v);
        Raw(&v, 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f)
    {
        uint32_t v;
        // The bits are copied, not converted: 1.0f goes out as the word 0x3F800000.
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    void Raw(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_Bytes.insert(m_Bytes.end(), b, b + n);
    }
    bool m_Swapped;
    std::vector<uint8_t> m_Bytes;
};

struct BVItem
{
    float bmin[3];
    float bmax[3];
    int index;
};

// The sign of i tells the two kinds apart: zero or more is a leaf's polygon index, negative is an
// inner node whose magnitude counts the nodes of its subtree, itself included.
struct BVNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t i;
};

// Emits the node for items [first, end), then its two halves, so nodes lie depth-first with a
// parent before its children. The range must not be empty; n items give 2n - 1 nodes.
void BuildTree(std::vector<BVItem>& items, int first, int end, const float* origin, std::vector<BVNode>& out)
{
    const int self = static_cast<int>(out.size());
    // The slot is claimed before the recursion and reached by index afterwards, since a reference
    // would dangle once the vector grows.
    out.push_back({});
    float lo[3] = {items[first].bmin[0], items[first].bmin[1], items[first].bmin[2]};
    float hi[3] = {items[first].bmax[0], items[first].bmax[1], items[first].bmax[2]};
    for (int i = first + 1; i < end; ++i)
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], items[i].bmin[k]);
            hi[k] = std::max(hi[k], items[i].bmax[k]);
        }
    for (int k = 0; k < 3; ++k)
    {
        // The minimum rounds down and the maximum up so that quantising does not shrink the box:
        // an offset of 2.03 is 32.48 steps, stored as 32 or 33. The clamp covers a minimum below
        // the origin, which an overridden height range can cause.
        out[self].bmin[k] = static_cast<uint16_t>(std::max(0.0f, std::floor((lo[k] - origin[k]) * kQuantFactor)));
        out[self].bmax[k] = static_cast<uint16_t>(std::ceil((hi[k] - origin[k]) * kQuantFactor));
    }
    if (end - first == 1)
    {
        out[self].i = items[first].index;
        return;
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (hi[k] - lo[k] > hi[axis] - lo[axis])
            axis = k;
    // Minimum plus maximum is twice the box's centre, which sorts the same as the centre itself.
    std::sort(items.begin() + first, items.begin() + end, [axis](const BVItem& a, const BVItem& b) {
        return a.bmin[axis] + a.bmax[axis] < b.bmin[axis] + b.bmax[axis];
    });
    // With two or more items neither half is empty, so the recursion ends: 5 items split into 2
    // and 3.
    const int mid = first + (end - first) / 2;
    BuildTree(items, first, mid, origin, out);
    BuildTree(items, mid, end, origin, out);
    // The whole subtree has been appended by now. A parent of two leaves stores -3, and moving 3
    // nodes on from it lands just past its subtree.
    out[self].i = -static_cast<int32_t>(out.size() - self);
}
} // namespace

NavTileWriter::NavTileWriter(int cellX, int cellY, float tileSize) : m_CellX(cellX), m_CellY(cellY), m_TileSize(tileSize)
{
}

int NavTileWriter::AddVertex(float x, float y, float z)
{
    m_Verts.insert(m_Verts.end(), {x, y, z});
    return static_cast<int>(m_Verts.size() / 3 - 1);
}

// Needs 3 to 6 corners: the edge arrays hold six, and the default fan needs at least one triangle.
// Vertex indices are first looked up in Write, so the vertices may be added later.
int NavTileWriter::AddPolygon(const std::vector<uint16_t>& verts, uint8_t area, uint32_t flags)
{
    Poly poly;
    poly.verts = verts;
    poly.area = area;
    poly.flags = flags;
    // -1 means the edge is derived. The slots are wider than the stored word so that all 16-bit
    // values, 0 included, can be forced.
    poly.neighbourOverride.fill(-1);
    m_Polys.push_back(poly);
    return static_cast<int>(m_Polys.size() - 1);
}

void NavTileWriter::SetDetail(int poly, const std::vector<float>& detailVerts,
                              const std::vector<std::array<uint16_t, 3>>& tris)
{
    m_Polys[poly].detailVerts = detailVerts;
    m_Polys[poly].detailTris = tris;
    m_Polys[poly].hasDetail = true;
}

// Edge k runs from corner k to the next, the last one back to corner 0. An override acts on this
// polygon's side only; the polygon across the edge keeps its own word.
void NavTileWriter::SetNeighbour(int poly, int edge, uint16_t value) { m_Polys[poly].neighbourOverride[edge] = value; }

void NavTileWriter::SetSurfaceHeightRange(float minY, float maxY)
{
    m_HasHeightRange = true;
    m_MinY = minY;
    m_MaxY = maxY;
}

// Tries an override, then a shared edge, then the tile's border. The word is 0 for solid, q + 1
// for polygon q, and 0x8000, 0x8002, 0x8004 or 0x8006 for the max-x, max-z, min-x or min-z side.
// Slots past the last corner stay 0.
std::vector<std::array<uint16_t, 6>> NavTileWriter::Neighbours() const
{
    const float minX = m_CellX * m_TileSize, maxX = (m_CellX + 1) * m_TileSize;
    const float minZ = m_CellY * m_TileSize, maxZ = (m_CellY + 1) * m_TileSize;
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    std::vector<std::array<uint16_t, 6>> result(m_Polys.size());
    for (size_t p = 0; p < m_Polys.size(); ++p)
    {
        const Poly& poly = m_Polys[p];
        const size_t n = poly.verts.size();
        result[p].fill(0);
        for (size_t k = 0; k < n; ++k)
        {
            if (poly.neighbourOverride[k] >= 0)
            {
                result[p][k] = static_cast<uint16_t>(poly.neighbourOverride[k]);
                continue;
            }
            const uint16_t va = poly.verts[k], vb = poly.verts[(k + 1) % n];
            uint16_t value = 0;
            for (size_t q = 0; q < m_Polys.size() && value == 0; ++q)
            {
                if (q == p)
                    continue;
                const std::vector<uint16_t>& other = m_Polys[q].verts;
                // Polygons of equal winding walk a shared edge in opposite directions. In the
                // corridor tile polygon 0 is 12, 18, 19, 13 and polygon 1 is 13, 19, 20, 14, so
                // edge 2 of polygon 0 (19 to 13) matches and gets the word 2.
                for (size_t j = 0; j < other.size(); ++j)
                    if (other[j] == vb && other[(j + 1) % other.size()] == va)
                    {
                        value = static_cast<uint16_t>(q + 1);
                        break;
                    }
            }
            if (value == 0)
            {
                // Position alone does not make a border edge: it must also run the way the winding
                // takes an outer edge on that side, such as falling z along max x.
                const float* a = &m_Verts[va * 3];
                const float* b = &m_Verts[vb * 3];
                if (b[2] < a[2] && near(a[0], maxX) && near(b[0], maxX))
                    value = 0x8000;
                else if (b[0] > a[0] && near(a[2], maxZ) && near(b[2], maxZ))
                    value = 0x8002;
                else if (b[2] > a[2] && near(a[0], minX) && near(b[0], minX))
                    value = 0x8004;
                else if (b[0] < a[0] && near(a[2], minZ) && near(b[2], minZ))
                    value = 0x8006;
            }
            result[p][k] = value;
        }
    }
    return result;
}

std::vector<uint8_t> NavTileWriter::Write(bool swapped) const
{
    float minY = 0.0f, maxY = 0.0f;
    for (size_t i = 0; i < m_Verts.size(); i += 3)
    {
        // The first vertex seeds both limits; starting from 0 would stretch a tile with heights 5
        // to 7 down to 0.
        minY = i == 0 ? m_Verts[1] : std::min(minY, m_Verts[i + 1]);
        maxY = i == 0 ? m_Verts[1] : std::max(maxY, m_Verts[i + 1]);
    }
    for (const Poly& poly : m_Polys)
        for (size_t i = 0; i < poly.detailVerts.size(); i += 3)
        {
            minY = std::min(minY, poly.detailVerts[i + 1]);
            maxY = std::max(maxY, poly.detailVerts[i + 1]);
        }
    if (m_HasHeightRange)
    {
        minY = m_MinY;
        maxY = m_MaxY;
    }
    const float bmin[3] = {m_CellX * m_TileSize, minY, m_CellY * m_TileSize};
    const float bmax[3] = {(m_CellX + 1) * m_TileSize, maxY, (m_CellY + 1) * m_TileSize};

    int detailVertCount = 0, detailTriCount = 0;
    for (const Poly& poly : m_Polys)
    {
        detailVertCount += static_cast<int>(poly.detailVerts.size() / 3);
        // A polygon without its own detail mesh fans into corners - 2 triangles. The detail
        // records and the triangle loop below apply the same rule, and all three must agree.
        detailTriCount += poly.hasDetail ? static_cast<int>(poly.detailTris.size()) : static_cast<int>(poly.verts.size()) - 2;
    }
    std::vector<BVNode> nodes;
    if (m_BuildTree && !m_Polys.empty())
    {
        std::vector<BVItem> items;
        for (size_t p = 0; p < m_Polys.size(); ++p)
        {
            BVItem item;
            item.index = static_cast<int>(p);
            const float* v0 = &m_Verts[m_Polys[p].verts[0] * 3];
            for (int k = 0; k < 3; ++k)
                item.bmin[k] = item.bmax[k] = v0[k];
            for (uint16_t v : m_Polys[p].verts)
                for (int k = 0; k < 3; ++k)
                {
                    item.bmin[k] = std::min(item.bmin[k], m_Verts[v * 3 + k]);
                    item.bmax[k] = std::max(item.bmax[k], m_Verts[v * 3 + k]);
                }
            items.push_back(item);
        }
        // The origin is the header's own minimum corner, so overriding the height range shifts the
        // tree's y values too.
        BuildTree(items, 0, static_cast<int>(items.size()), bmin, nodes);
    }

    ByteSink out(swapped);
    out.U32(kMagic);
    out.I32(kVersion);
    out.I32(m_CellX);
    out.I32(m_CellY);
    out.I32(0);
    out.I32(static_cast<int32_t>(m_Polys.size()));
    out.I32(static_cast<int32_t>(m_Verts.size() / 3));
    out.I32(static_cast<int32_t>(m_Polys.size()));
    out.I32(detailVertCount);
    out.I32(detailTriCount);
    out.I32(static_cast<int32_t>(nodes.size()));
    for (float v : bmin)
        out.F32(v);
    for (float v : bmax)
        out.F32(v);
    out.F32(kQuantFactor);
    for (float v : m_Verts)
        out.F32(v);
    const std::vector<std::array<uint16_t, 6>> neighbours = Neighbours();
    for (size_t p = 0; p < m_Polys.size(); ++p)
    {
        const Poly& poly = m_Polys[p];
        for (int k = 0; k < 6; ++k)
            out.U16(k < static_cast<int>(poly.verts.size()) ? poly.verts[k] : 0);
        for (int k = 0; k < 6; ++k)
            out.U16(neighbours[p][k]);
        out.U32(poly.flags);
        out.U8(static_cast<uint8_t>(poly.verts.size()));
        out.U8(poly.area);
        // Two zero bytes bring the polygon record to 32 bytes: 12 of corners, 12 of edge words, 4
        // of flags and 4 single bytes.
        out.U8(0);
        out.U8(0);
    }
    // Bases count elements, not bytes: plain quads get triangle bases 0, 2, 4 and so on, with the
    // vertex base staying 0.
    uint32_t vertBase = 0, triBase = 0;
    for (const Poly& poly : m_Polys)
    {
        const uint16_t verts = static_cast<uint16_t>(poly.detailVerts.size() / 3);
        const uint16_t tris = static_cast<uint16_t>(poly.hasDetail ? poly.detailTris.size() : poly.verts.size() - 2);
        out.U32(vertBase);
        out.U32(triBase);
        out.U16(verts);
        out.U16(tris);
        vertBase += verts;
        triBase += tris;
    }
    for (const Poly& poly : m_Polys)
        for (float v : poly.detailVerts)
            out.F32(v);
    for (const Poly& poly : m_Polys)
    {
        if (poly.hasDetail)
            for (const std::array<uint16_t, 3>& tri : poly.detailTris)
            {
                out.U16(tri[0]);
                out.U16(tri[1]);
                out.U16(tri[2]);
                out.U16(0);
            }
        else
            for (size_t k = 0; k + 2 < poly.verts.size(); ++k)
            {
                // A fan around corner 0: a quad gives 0, 1, 2 and 0, 2, 3.
                out.U16(0);
                out.U16(static_cast<uint16_t>(k + 1));
                out.U16(static_cast<uint16_t>(k + 2));
                out.U16(0);
            }
    }
    for (const BVNode& node : nodes)
    {
        for (uint16_t v : node.bmin)
            out.U16(v);
        for (uint16_t v : node.bmax)
            out.U16(v);
        out.I32(node.i);
    }
    return out.Bytes();
}

// Needs 1 to 255 cells per side, because 16-bit corner indices reach at most 256 x 256 vertices.
// The vertices of skipped quads are still added, which keeps the index ix + iz * (n + 1) valid.
NavTileWriter MakeGridTile(const NavGridTileSpec& spec)
{
    NavTileWriter writer(spec.cellX, spec.cellY, spec.tileSize);
    const int n = spec.cellsPerSide;
    const float step = spec.tileSize / n;
    const float x0 = spec.cellX * spec.tileSize, z0 = spec.cellY * spec.tileSize;
    for (int iz = 0; iz <= n; ++iz)
        for (int ix = 0; ix <= n; ++ix)
            writer.AddVertex(x0 + ix * step, 0.0f, z0 + iz * step);
    const int rowMax = spec.rowMax < 0 ? n - 1 : spec.rowMax;
    for (int iz = spec.rowMin; iz <= rowMax; ++iz)
        for (int ix = 0; ix < n; ++ix)
        {
            // Quads count n to a row but vertices n + 1: in a grid 5 wide, quad 12 is ix 2, iz 2,
            // and its first corner is vertex 14.
            if (std::find(spec.holes.begin(), spec.holes.end(), ix + iz * n) != spec.holes.end())
                continue;
            const uint16_t a = static_cast<uint16_t>(ix + iz * (n + 1));
            const uint16_t b = static_cast<uint16_t>(a + (n + 1));
            writer.AddPolygon({a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1)}, spec.area,
                              1u << spec.area);
        }
    writer.SetBuildTree(spec.buildTree);
    return writer;
}

std::vector<uint8_t> WriteCorridorTile(bool swapped)
{
    NavGridTileSpec spec;
    spec.rowMin = spec.rowMax = 2;
    return MakeGridTile(spec).Write(swapped);
}

std::vector<uint8_t> WriteRoomWithPillarTile(bool swapped)
{
    NavGridTileSpec spec;
    // Leaves 24 quads and a tree of 47 nodes. The edges around the gap have no partner and are off
    // the bounds, so they come out solid.
    spec.holes = {12};
    spec.buildTree = true;
    return MakeGridTile(spec).Write(swapped);
}
