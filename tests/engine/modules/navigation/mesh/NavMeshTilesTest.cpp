/*
 * Checks how tiles enter and leave the mesh: references and their salts, ownership of the data
 * block, byte order, validation of malformed blocks, and the links built between polygons. Most
 * tests write a good tile to bytes, change a few of them and compare the status of the insert. A
 * refused tile must leave the mesh empty, so the cases in a table can share one mesh. The
 * remaining tests insert good tiles and walk their link lists or ask which tiles lie in a cell.
 */
#include "tests/engine/modules/navigation/mesh/NavTestSupport.h"

#include <cstring>

namespace
{
// Quads are numbered row by row, index = iz * cellsPerSide + ix, so the default tile holds
// polygons 0..24.
std::vector<uint8_t> GridTile(int cellX, int cellY, int cellsPerSide = 5)
{
    NavGridTileSpec spec;
    spec.cellX = cellX;
    spec.cellY = cellY;
    spec.cellsPerSide = cellsPerSide;
    return MakeGridTile(spec).Write();
}

dtTileHeader HeaderOf(const std::vector<uint8_t>& bytes)
{
    // Copied out instead of cast, since a byte buffer promises no alignment for the header.
    dtTileHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    return header;
}
} // namespace

using NavMeshTilesTest = NavMeshFixture;

TEST_F(NavMeshTilesTest, InsertAndEraseTwoTilesKeepsReferencesAndBounds)
{
    const dtPolyHandle first = InsertOk(GridTile(0, 0));
    const dtPolyHandle second = InsertOk(GridTile(1, 0));
    EXPECT_EQ(mesh->liveTileCount, 2);
    EXPECT_EQ(tileRefAt(mesh, 1, 0, 0), first);
    EXPECT_EQ(tileRefAt(mesh, 1, 1, 0), second);
    EXPECT_EQ(tileRefAt(mesh, 2, 1, 0), 0u); // the surface handle must match
    // The grid tile was written without a tree, so the pointer stays null.
    EXPECT_EQ(lookupTileAt(mesh, 1, 1, 0)->bvTree, nullptr);

    const dtPolyHandle poly = first | 3;
    EXPECT_TRUE(isRefValid(mesh, poly));
    EXPECT_EQ(eraseTile(mesh, first, nullptr, nullptr), kNavSuccess);
    EXPECT_EQ(mesh->liveTileCount, 1);
    // A reference into the erased tile no longer resolves, through any public path.
    const dtMeshTile* tile;
    const dtTilePoly* polygon;
    EXPECT_FALSE(isRefValid(mesh, poly));
    EXPECT_EQ(resolveRef(mesh, poly, &tile, &polygon), kNavFailure | kNavInvalidParam);
    // Erasing twice is refused, as is the null reference below; neither may touch the second tile.
    EXPECT_EQ(eraseTile(mesh, first, nullptr, nullptr), kNavFailure | kNavInvalidParam);
    EXPECT_EQ(eraseTile(mesh, 0, nullptr, nullptr), kNavFailure | kNavInvalidParam);

    // The freed slot is reused with salt + 1; the bounds still span every cell ever inserted.
    const dtPolyHandle again = InsertOk(GridTile(0, 1));
    EXPECT_EQ(dtRefTileIndex(again), dtRefTileIndex(first));
    EXPECT_EQ(dtRefSalt(again), dtRefSalt(first) + 1);
    EXPECT_EQ(eraseTile(mesh, again, nullptr, nullptr), kNavSuccess);
    EXPECT_EQ(eraseTile(mesh, second, nullptr, nullptr), kNavSuccess);
    EXPECT_EQ(mesh->cellMinX, 0);
    EXPECT_EQ(mesh->cellMaxX, 1);
    EXPECT_EQ(mesh->cellMaxY, 1);
}

TEST_F(NavMeshTilesTest, EraseHandsBackDataTheMeshDoesNotOwn)
{
    std::vector<uint8_t> bytes = GridTile(0, 0);
    dtPolyHandle ref = 0;
    // With flags 0 the mesh works on the caller's bytes without a copy, so the vector must outlive
    // the tile; the erase below returns the same pointer.
    ASSERT_EQ(insertTile(mesh, bytes.data(), static_cast<int32_t>(bytes.size()), 0, 1, &ref), kNavSuccess);
    uint8_t* data = nullptr;
    int32_t size = 0;
    EXPECT_EQ(eraseTile(mesh, ref, &data, &size), kNavSuccess);
    EXPECT_EQ(data, bytes.data());
    EXPECT_EQ(size, static_cast<int32_t>(bytes.size()));

    const std::vector<uint8_t> tile = GridTile(0, 0);
    // The mesh takes this block over, so it comes from NavAlloc and not from a vector, which would
    // release it a second time.
    uint8_t* owned = static_cast<uint8_t*>(NavAlloc(tile.size()));
    std::memcpy(owned, tile.data(), tile.size());
    ASSERT_EQ(insertTile(mesh, owned, static_cast<int32_t>(tile.size()), kNavTileOwnsData, 1, &ref), kNavSuccess);
    EXPECT_EQ(eraseTile(mesh, ref, &data, &size), kNavSuccess);
    // data and size still held the values of the first erase, so this shows they are overwritten:
    // the caller gets nothing to free.
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(NavMeshTilesTest, SaltWrapsFrom65535ToOne)
{
    // A tile of one quad keeps the tens of thousands of inserts below cheap. The vector keeps the
    // bytes, so the same block can go in each time.
    std::vector<uint8_t> tile = GridTile(0, 0, 1);
    const int32_t size = static_cast<int32_t>(tile.size());
    dtPolyHandle ref = 0;
    ASSERT_EQ(insertTile(mesh, tile.data(), size, 0, 1, &ref), kNavSuccess);
    // Each erase and insert raises the salt by one; the bound on i ends the loop even if 65535
    // never came.
    for (int i = 0; i < 65535 && dtRefSalt(ref) != 65535; ++i)
    {
        ASSERT_EQ(eraseTile(mesh, ref, nullptr, nullptr), kNavSuccess);
        ASSERT_EQ(insertTile(mesh, tile.data(), size, 0, 1, &ref), kNavSuccess);
    }
    ASSERT_EQ(dtRefSalt(ref), 65535u);
    ASSERT_EQ(eraseTile(mesh, ref, nullptr, nullptr), kNavSuccess);
    ASSERT_EQ(insertTile(mesh, tile.data(), size, 0, 1, &ref), kNavSuccess);
    // The salt after 65535 is 1, not 0.
    EXPECT_EQ(dtRefSalt(ref), 1u);
}

TEST_F(NavMeshTilesTest, ByteSwappedTileIsRefusedUntilConverted)
{
    std::vector<uint8_t> swapped = WriteRoomWithPillarTile(true);
    // The magic number is the first thing that reads wrong in the other byte order, so the insert
    // names it as the cause.
    EXPECT_EQ(Insert(swapped), kNavFailure | kNavWrongMagic);

    // Reading the other byte order: the header first, then the sections.
    ASSERT_TRUE(dtNavMeshHeaderSwapEndian(swapped.data()));
    ASSERT_TRUE(dtNavMeshDataSwapEndian(swapped.data(), static_cast<int32_t>(swapped.size())));
    EXPECT_EQ(swapped, WriteRoomWithPillarTile(false));
    EXPECT_EQ(Insert(swapped), kNavSuccess);

    // Writing it: the sections while the header is native, then the header.
    std::vector<uint8_t> native = WriteRoomWithPillarTile(false);
    // The reverse order of reading, for the same reason: once the header is swapped, its counts
    // can no longer guide the sections.
    ASSERT_TRUE(dtNavMeshDataSwapEndian(native.data(), static_cast<int32_t>(native.size())));
    ASSERT_TRUE(dtNavMeshHeaderSwapEndian(native.data()));
    EXPECT_EQ(native, WriteRoomWithPillarTile(true));
    EXPECT_FALSE(dtNavMeshDataSwapEndian(native.data(), static_cast<int32_t>(native.size()))); // header not native

    // Twice restores the bytes.
    std::vector<uint8_t> header = WriteCorridorTile();
    const std::vector<uint8_t> before = header;
    ASSERT_TRUE(dtNavMeshHeaderSwapEndian(header.data()));
    ASSERT_TRUE(dtNavMeshHeaderSwapEndian(header.data()));
    EXPECT_EQ(header, before);
}

TEST_F(NavMeshTilesTest, HeaderFailures)
{
    // A null edit leaves the header alone, so that only the block size is wrong. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Case
    {
        const char* name;
        int sizeChange;
        void (*edit)(dtTileHeader&);
        dtResult expected;
    };
    const Case cases[] = {
        {"one byte longer", 1, nullptr, kNavFailure},
        {"one byte shorter", -1, nullptr, kNavFailure},
        {"wrong version", 0, [](dtTileHeader& h) { h.version = 15; }, kNavFailure | kNavWrongVersion},
        {"wrong magic", 0, [](dtTileHeader& h) { h.magic = 0x444E4157; }, kNavFailure | kNavWrongMagic},
        {"negative count", 0, [](dtTileHeader& h) { h.detailVertCount = -1; }, kNavFailure},
        {"count past the block", 0, [](dtTileHeader& h) { h.polyCount += 1; }, kNavFailure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = WriteCorridorTile();
        dtTileHeader header = HeaderOf(bytes);
        if (c.edit != nullptr)
            c.edit(header);
        std::memcpy(bytes.data(), &header, sizeof(header));
        // Resized after the header is written back. The size must match the counts exactly: one
        // byte too many is refused just like one too few.
        bytes.resize(bytes.size() + c.sizeChange);
        EXPECT_EQ(Insert(bytes), c.expected);
    }
    EXPECT_EQ(mesh->liveTileCount, 0);
    // Shorter than the header itself, so there is not even a complete set of counts to read.
    const std::vector<uint8_t> shortBlock(40, 0);
    EXPECT_TRUE(dtFailed(Insert(shortBlock)));
}

TEST_F(NavMeshTilesTest, IndicesOutsideTheirSectionsAndNonFiniteValuesFailTheInsert)
{
    // Offsets inside a corridor tile (5 quads, 36 vertices, fan detail of 2 triangles each).
    const std::vector<uint8_t> tile = WriteCorridorTile();
    const dtTileHeader h = HeaderOf(tile);
    // Sections follow the header back to back: 12 bytes per vertex, 32 per polygon, 12 per detail
    // range and 12 per detail vertex. With 36 vertices the polygons start 432 bytes after the
    // header.
    const size_t polys = sizeof(dtTileHeader) + 12 * h.vertCount;
    const size_t ranges = polys + 32 * h.polyCount;
    const size_t tris = ranges + 12 * h.detailRangeCount + 12 * h.detailVertCount;
    struct Case
    {
        const char* name;
        size_t offset;
        std::vector<uint8_t> value;
    };
    // Most values are the first one out of range, low byte first. Vertices end at 35, so 36 fails.
    // Neighbour words hold the index plus one, so 6 means polygon 5 of 0..4. A range of 2
    // triangles starting at 9 would end at 11, past the 10 there are.
    const Case cases[] = {
        {"polygon vertex beyond the vertices", polys + 2, {36, 0}},
        {"internal neighbour beyond the polygons", polys + 12 + 2 * 2, {6, 0}},
        {"vertex count above 6", polys + 28, {7}},
        {"vertex count below 3", polys + 28, {2}},
        {"area beyond the cost table", polys + 29, {32}},
        {"detail range past the triangles", ranges + 4, {9, 0, 0, 0}},
        {"detail triangle corner beyond the polygon", tris + 2, {4, 0}},
        {"a vertex coordinate that is not a number", sizeof(dtTileHeader) + 4, {0x00, 0x00, 0xC0, 0x7F}},
        {"an infinite bound", 44, {0x00, 0x00, 0x80, 0x7F}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = tile;
        // Each case starts from a fresh copy of the good tile, so a refusal comes from this one
        // edit.
        std::memcpy(&bytes[c.offset], c.value.data(), c.value.size());
        EXPECT_EQ(Insert(bytes), kNavFailure | kNavInvalidParam);
    }
    EXPECT_EQ(mesh->liveTileCount, 0);
}

TEST_F(NavMeshTilesTest, BoundingVolumeTreeIndicesAreChecked)
{
    const std::vector<uint8_t> room = WriteRoomWithPillarTile();
    const dtTileHeader h = HeaderOf(room);
    ASSERT_GT(h.bvNodeCount, 1);
    // The tree is the last section, with 16 bytes per node, so its start is found by counting back
    // from the end.
    const size_t nodes = room.size() - 16 * h.bvNodeCount;
    // A node's last four bytes hold a polygon index or, when negative, a distance to skip.
    // polyCount is one past the last polygon, -bvNodeCount - 1 skips beyond the tree, and
    // INT32_MIN has no positive counterpart in 32 bits.
    for (int32_t bad : {h.polyCount, -h.bvNodeCount - 1, INT32_MIN})
    {
        std::vector<uint8_t> bytes = room;
        std::memcpy(&bytes[nodes + 12], &bad, 4);
        EXPECT_EQ(Insert(bytes), kNavFailure | kNavInvalidParam) << bad;
    }
    // The unchanged tile goes in and keeps its tree, so the refusals above are due to the edited
    // index.
    InsertOk(room);
    EXPECT_NE(lookupTileAt(mesh, 1, 0, 0)->bvTree, nullptr);
}

TEST_F(NavMeshTilesTest, SameSurfaceTwiceAtACellFailsAndOtherSurfacesNeverLink)
{
    InsertOk(GridTile(0, 0));
    EXPECT_EQ(Insert(GridTile(0, 0)), kNavFailure);
    const dtPolyHandle other = InsertOk(GridTile(0, 0), 2);
    const dtPolyHandle neighbour = InsertOk(GridTile(1, 0), 2);
    const dtMeshTile* tiles[4];
    EXPECT_EQ(tilesInCell(mesh, 0, 0, tiles, 4), 2);
    // Side 4 of cell (1, 0) faces cell (0, 0), where both surfaces have a tile.
    EXPECT_EQ(tilesInNeighbourCell(mesh, 1, 0, 4, tiles, 4), 2);
    // Surface 1 at cell (0, 0) never links to surface 2, neither in its cell nor next to it; the
    // two tiles of surface 2 link across their border.
    const dtPolyHandle base1 = tileRefAt(mesh, 1, 0, 0);
    // Covers all 25 quads of the tile, so a link to another tile from any of them would show up.
    for (int p = 0; p < 25; ++p)
        for (const dtPolyLink* link = firstLinkOf(mesh, base1 | p); link != nullptr; link = nextLinkOf(mesh, link))
            EXPECT_EQ(dtRefTileIndex(link->target), dtRefTileIndex(base1));
    // Quad 4 ends the first row at x 10, where quad 0 of the next cell begins.
    EXPECT_NE(LinkTo(other | 4, neighbour | 0), nullptr);
}

TEST_F(NavMeshTilesTest, CellOfPointClampsTheQuotient)
{
    struct Case
    {
        float x, z;
        int32_t cellX, cellY;
    };
    // Cells are 10 units wide and the quotient is rounded down: 15 gives 1 and -0.5 gives -1, not
    // 0. The huge values stop at 2^24 either way, as converting such a float to int32_t directly
    // would be undefined.
    const Case cases[] = {
        {15.0f, -0.5f, 1, -1},
        {1e30f, -1e30f, 16777216, -16777216},
        {-3.4e38f, 3.4e38f, -16777216, 16777216},
    };
    for (const Case& c : cases)
    {
        const float p[3] = {c.x, 0.0f, c.z};
        int32_t x, y;
        cellOfPoint(mesh, p, x, y);
        EXPECT_EQ(x, c.cellX);
        EXPECT_EQ(y, c.cellY);
    }
}

TEST_F(NavMeshTilesTest, InnerLinksFollowNeighbourWords)
{
    const dtPolyHandle base = InsertOk(GridTile(0, 0));
    // Quad 6 (ix 1, iz 1) has four internal neighbours: 1, 5, 7 and 11; its list runs in
    // ascending edge order.
    std::vector<dtPolyHandle> targets;
    std::vector<int> edges;
    for (const dtPolyLink* link = firstLinkOf(mesh, base | 6); link != nullptr; link = nextLinkOf(mesh, link))
    {
        // The low 16 bits are the polygon index; the rest identifies the tile.
        targets.push_back(link->target & 0xFFFF);
        edges.push_back(link->edge);
        // 255 marks a link that stays inside the tile and crosses no border side.
        EXPECT_EQ(link->side, 255);
    }
    EXPECT_EQ(edges, (std::vector<int>{0, 1, 2, 3}));
    // Edge 0 faces smaller x, 1 larger z, 2 larger x and 3 smaller z, which gives 6 - 1, 6 + 5, 6
    // + 1 and 6 - 5.
    EXPECT_EQ(targets, (std::vector<dtPolyHandle>{5, 11, 7, 1}));
    // A corner quad has two internal links; its border edges have none without neighbours.
    EXPECT_EQ(LinkCount(base | 0), 2);
}
