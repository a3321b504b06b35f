// The writer of navigation tile data for tests, fuzz seeds and benchmarks: a tile from a list of
// vertices and polygons (up to 6 sides), with detail meshes (a fan over the polygon's own
// vertices unless one is given), an optional bounding-volume tree and the stored layout in either
// byte order. Neighbour words are derived: an edge shared by two polygons of the tile (the same
// two vertex indices in opposite directions) is internal; an edge lying on the tile's bounds is a
// border edge facing that side; every other edge is solid.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class NavTileWriter
{
public:
    // The tile at cell (cellX, cellY) of a grid of `tileSize` cells: x from cellX·tileSize,
    // z from cellY·tileSize.
    NavTileWriter(int cellX, int cellY, float tileSize);

    int AddVertex(float x, float y, float z);
    // Vertex indices in the tile's winding (corners turn positive with
    // turn(a, b, c) = (b.z − a.z)(c.x − a.x) − (b.x − a.x)(c.z − a.z)).
    int AddPolygon(const std::vector<uint16_t>& verts, uint8_t area = 0, uint32_t flags = 1);
    // A detail mesh of polygon `poly`: detail vertices (x, y, z triples) and triangles whose
    // indices below the polygon's vertex count name its own vertices.
    void SetDetail(int poly, const std::vector<float>& detailVerts, const std::vector<std::array<uint16_t, 3>>& tris);
    void SetNeighbour(int poly, int edge, uint16_t value);
    void SetBuildTree(bool build) { m_BuildTree = build; }
    void SetSurfaceHeightRange(float minY, float maxY);

    // The tile data, little-endian, or with every multi-byte field byte-swapped.
    std::vector<uint8_t> Write(bool swapped = false) const;

    int PolygonCount() const { return static_cast<int>(m_Polys.size()); }

private:
    struct Poly
    {
        std::vector<uint16_t> verts;
        uint8_t area;
        uint32_t flags;
        std::vector<float> detailVerts;
        std::vector<std::array<uint16_t, 3>> detailTris;
        bool hasDetail = false;
        std::array<int32_t, 6> neighbourOverride;
    };
    std::vector<std::array<uint16_t, 6>> Neighbours() const;

    int m_CellX, m_CellY;
    float m_TileSize;
    std::vector<float> m_Verts;
    std::vector<Poly> m_Polys;
    bool m_BuildTree = false;
    bool m_HasHeightRange = false;
    float m_MinY = 0.0f, m_MaxY = 0.0f;
};

// Standard scenes built on a grid of square quads. `cellsPerSide` quads along each side of the
// tile; `holes` names the quads (ix + iz·cellsPerSide) left out; `heightAt` lifts the vertices.
struct NavGridTileSpec
{
    int cellX = 0;
    int cellY = 0;
    float tileSize = 10.0f;
    int cellsPerSide = 5;
    std::vector<int> holes;
    // Only the quads of rows iz in [rowMin, rowMax] (all rows by default).
    int rowMin = 0;
    int rowMax = -1;
    bool buildTree = false;
    uint8_t area = 0;
};
NavTileWriter MakeGridTile(const NavGridTileSpec& spec);

// A corridor: one tile of 10 units, a single row of five 2x2 quads along x at z 4..6.
std::vector<uint8_t> WriteCorridorTile(bool swapped = false);
// A room: one tile of 10 units, 5x5 quads of 2 units with the centre quad left out (a pillar).
std::vector<uint8_t> WriteRoomWithPillarTile(bool swapped = false);
