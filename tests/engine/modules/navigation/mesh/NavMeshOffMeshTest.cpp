/*
 * Exercises connections between two points of a mesh built from flat 10-unit grid tiles, added and
 * removed while tiles come and go. A connection is addressed by the reference that addOffMeshLink
 * returns. The tests look at it from three sides: the links hanging from polygons, the record with
 * its two ends, and the mesh's offMeshChanges counter. The last two tests leave connections aside
 * and pin the batch size of the box query and the limit on neighbours reported per edge.
 */
#include "tests/engine/modules/navigation/mesh/NavTestSupport.h"

namespace
{
std::vector<uint8_t> OffMeshTile(int cellX, int cellY)
{
    NavGridTileSpec spec;
    spec.cellX = cellX;
    spec.cellY = cellY;
    return MakeGridTile(spec).Write();
}

// Zero-initialises the parameters, then sets what the tests rely on: a cost override of -1, flags
// 1 and user id 7, which is read back through the reference.
dtOffMeshParams Connection(float x0, float y0, float z0, float x1, float y1, float z1, bool bidirectional)
{
    dtOffMeshParams params = {};
    params.startPos[0] = x0;
    params.startPos[1] = y0;
    params.startPos[2] = z0;
    params.endPos[0] = x1;
    params.endPos[1] = y1;
    params.endPos[2] = z1;
    params.radius = 0.5f;
    params.costOverride = -1.0f;
    params.direction = bidirectional ? 1 : 0;
    params.flags = 1;
    params.userId = 7;
    return params;
}
} // namespace

using NavMeshOffMeshTest = NavMeshFixture;

TEST_F(NavMeshOffMeshTest, OneWayLinksOnlyItsStartPolygon)
{
    const dtOffMeshParams params = Connection(1, 0, 1, 25, 0, 1, false);
    EXPECT_EQ(addOffMeshLink(mesh, params), 0u); // no tiles yet
    InsertOk(OffMeshTile(0, 0));
    // Cell 2 covers x 20..30 and cell 1 stays empty, so no shared border can join the two polygons
    // and each link found comes from the connection.
    InsertOk(OffMeshTile(2, 0));
    // Both passes share the mesh, so each must remove its connection before the next one adds the
    // same end points.
    for (bool bidirectional : {false, true})
    {
        SCOPED_TRACE(bidirectional);
        const dtPolyHandle ref = addOffMeshLink(mesh, Connection(1, 0, 1, 25, 0, 1, bidirectional));
        ASSERT_NE(ref, 0u);
        const dtPolyHandle start = PolyAt(1, 0, 1);
        const dtPolyHandle end = PolyAt(25, 0, 1);
        EXPECT_NE(LinkTo(start, ref), nullptr);
        // The far polygon leads into the connection only when it is bidirectional, while the
        // record itself links to both ends either way.
        EXPECT_EQ(LinkTo(end, ref) != nullptr, bidirectional);
        EXPECT_EQ(LinkCount(ref), 2); // the record links to both polygons
        float a[3], b[3];
        EXPECT_EQ(offMeshEndPoints(mesh, start, ref, a, b), kNavSuccess);
        EXPECT_FLOAT_EQ(a[0], 1.0f);
        EXPECT_FLOAT_EQ(b[0], 25.0f);
        // The points come back in travel order from the given polygon: entering at the far end
        // puts x 25 first, even for the one-way connection.
        EXPECT_EQ(offMeshEndPoints(mesh, end, ref, a, b), kNavSuccess);
        EXPECT_FLOAT_EQ(a[0], 25.0f);
        // The polygon under (5, 0, 5) is neither end, so no travel order exists and the call
        // fails.
        EXPECT_EQ(offMeshEndPoints(mesh, PolyAt(5, 0, 5), ref, a, b), kNavFailure);
        int32_t user = 0;
        EXPECT_EQ(offMeshUserIdOf(mesh, ref, &user), kNavSuccess);
        EXPECT_EQ(user, 7);

        EXPECT_EQ(removeOffMeshLink(mesh, ref), kNavSuccess);
        EXPECT_EQ(LinkTo(start, ref), nullptr);
        // The old reference is refused everywhere once the record is gone.
        EXPECT_EQ(removeOffMeshLink(mesh, ref), kNavFailure | kNavInvalidParam);
        EXPECT_EQ(offMeshUserIdOf(mesh, ref, &user), kNavFailure | kNavInvalidParam);
        EXPECT_EQ(firstLinkOf(mesh, ref), nullptr);
        EXPECT_FALSE(isRefValid(mesh, ref));
    }
}

TEST_F(NavMeshOffMeshTest, EndsAttachWithinTheClimb)
{
    InsertOk(OffMeshTile(0, 0));
    struct Case
    {
        float height;
        bool attached;
    };
    // The limit is inclusive: an end exactly 1.0 above the floor attaches, one at 1.0001 does not.
    const Case cases[] = {{1.0f, true}, {1.0001f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        const dtPolyHandle ref = addOffMeshLink(mesh, Connection(1, 0, 1, 5, c.height, 5, true));
        // One attached end is enough to get a reference; the loose end is only marked in the
        // record.
        ASSERT_NE(ref, 0u);
        const dtOffMeshRecord* record = offMeshRecordOf(mesh, ref);
        EXPECT_EQ(record->ends[0].attached, 1);
        EXPECT_EQ(record->ends[1].attached, c.attached ? 1 : 0);
        if (c.attached)
        {
            // The snapped point takes the height of the surface, 0, not the requested 1.0.
            EXPECT_FLOAT_EQ(record->ends[1].snapped[1], 0.0f);
        }
        EXPECT_EQ(removeOffMeshLink(mesh, ref), kNavSuccess);
    }
}

TEST_F(NavMeshOffMeshTest, TileEraseDetachesAndInsertReattaches)
{
    InsertOk(OffMeshTile(0, 0));
    const dtPolyHandle far = InsertOk(OffMeshTile(2, 0));
    // Read after both inserts, so the difference of one below belongs to the added connection
    // alone.
    const int changes = mesh->offMeshChanges;
    const dtPolyHandle ref = addOffMeshLink(mesh, Connection(1, 0, 1, 25, 0, 1, true));
    EXPECT_EQ(mesh->offMeshChanges, changes + 1);
    const dtOffMeshRecord* record = offMeshRecordOf(mesh, ref);
    ASSERT_EQ(record->ends[1].attached, 1);

    ASSERT_EQ(eraseTile(mesh, far, nullptr, nullptr), kNavSuccess);
    // Fetched again by reference, so the checks do not depend on the record staying at one address
    // across the erase.
    record = offMeshRecordOf(mesh, ref);
    EXPECT_EQ(record->ends[0].attached, 1);
    EXPECT_EQ(record->ends[1].attached, 0);
    EXPECT_EQ(LinkCount(ref), 1);

    // A lifted tile in the same cell: the end attaches again, snapped to the new surface.
    NavTileWriter lifted(2, 0, 10.0f);
    for (int iz = 0; iz <= 1; ++iz)
        for (int ix = 0; ix <= 1; ++ix)
            lifted.AddVertex(20.0f + ix * 10.0f, 0.5f, iz * 10.0f);
    // Vertices were added row by row, so 0, 2, 3, 1 walks round the square; 0, 1, 2, 3 would cross
    // itself.
    lifted.AddPolygon({0, 2, 3, 1});
    InsertOk(lifted.Write());
    record = offMeshRecordOf(mesh, ref);
    EXPECT_EQ(record->ends[1].attached, 1);
    EXPECT_FLOAT_EQ(record->ends[1].snapped[1], 0.5f);
    EXPECT_NE(LinkTo(PolyAt(25, 0.5f, 1), ref), nullptr);
}

TEST_F(NavMeshOffMeshTest, CostAndFlagsChangesAreCounted)
{
    InsertOk(OffMeshTile(0, 0));
    const dtPolyHandle ref = addOffMeshLink(mesh, Connection(1, 0, 1, 5, 0, 5, true));
    const int changes = mesh->offMeshChanges;
    EXPECT_EQ(setOffMeshCostOverride(mesh, ref, -5.0f), kNavSuccess);
    // A negative override is stored as -1, whatever its size: -5 reads back as -1.
    EXPECT_FLOAT_EQ(offMeshRecordOf(mesh, ref)->costOverride, -1.0f);
    EXPECT_EQ(setOffMeshCostOverride(mesh, ref, 3.0f), kNavSuccess);
    EXPECT_FLOAT_EQ(offMeshRecordOf(mesh, ref)->costOverride, 3.0f);
    EXPECT_EQ(setOffMeshFlags(mesh, ref, 4u), kNavSuccess);
    EXPECT_EQ(polyFlagsOf(mesh, ref), 4u);
    EXPECT_EQ(mesh->offMeshChanges, changes + 3);
    // Other kinds of references and bad indices are refused.
    EXPECT_EQ(setOffMeshFlags(mesh, PolyAt(1, 0, 1), 1u), kNavFailure | kNavInvalidParam);
    EXPECT_EQ(setOffMeshFlags(mesh, dtMakeOffMeshRef(1, 4000), 1u), kNavFailure | kNavInvalidParam);

    // The counter skips 0 when it comes round: from -1 the next change gives 1.
    mesh->offMeshChanges = -1;
    EXPECT_EQ(setOffMeshFlags(mesh, ref, 1u), kNavSuccess);
    EXPECT_EQ(mesh->offMeshChanges, 1);
}

TEST_F(NavMeshOffMeshTest, BoxQueryHandsOverBatchesOf32)
{
    NavGridTileSpec spec;
    spec.cellsPerSide = 10; // 100 quads
    spec.rowMax = 6;        // 70 of them
    for (bool tree : {false, true})
    {
        SCOPED_TRACE(tree);
        spec.buildTree = tree;
        // The second argument is the surface handle, so the two passes use surfaces 1 and 2.
        const dtPolyHandle base = InsertOk(MakeGridTile(spec).Write(), tree ? 2 : 1);
        struct Batches : dtQueryCallback
        {
            std::vector<int> sizes;
            void process(const dtMeshTile*, const dtPolyHandle*, const dtTilePoly* const*, int count) override
            {
                sizes.push_back(count);
            }
        } batches;
        const float center[3] = {5, 0, 5};
        // Extents reach out both ways from the centre, so the box spans -1..11 in x and z and
        // covers all 70 quads: 32 + 32 + 6.
        const float extents[3] = {6, 1, 6};
        const dtMeshTile* tile = tileForRef(mesh, base);
        // Makes sure each pass really runs with or without a tree; the batches must be the same
        // for both.
        ASSERT_EQ(tile->bvTree != nullptr, tree);
        collectPolygonsInBox(mesh, center, extents, batches);
        EXPECT_EQ(batches.sizes, (std::vector<int>{32, 32, 6}));
        // Without the erase the second pass would also collect the first tile's 70 quads.
        ASSERT_EQ(eraseTile(mesh, base, nullptr, nullptr), kNavSuccess);
    }
}

TEST_F(NavMeshOffMeshTest, NeighboursPerEdgeAreBounded)
{
    const dtPolyHandle wide = InsertOk(OffMeshTile(0, 0));
    NavGridTileSpec spec;
    spec.cellX = 1;
    spec.cellsPerSide = 20; // four quads of 0.5 along each 2-unit edge
    InsertOk(MakeGridTile(spec).Write());
    float verts[6 * 3];
    // Room for four edges of three slots each, enough for a quad; a polygon with more edges needs
    // a larger array.
    dtPolyHandle neighbours[4 * 3];
    ASSERT_EQ(polyVertsAndNeighbours(mesh, wide | 4, verts, neighbours, 3), 4);
    // Edge 2 runs along x = 10 and faces four narrow quads: only three fit.
    EXPECT_NE(neighbours[2 * 3 + 2], 0u);
    // The null reference yields a vertex count of 0.
    EXPECT_EQ(polyVertsAndNeighbours(mesh, 0, verts, neighbours, 3), 0);
}
