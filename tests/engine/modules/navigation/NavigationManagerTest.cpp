/*
 * Drives NavigationManager through loading, refusing, unloading and carving surfaces, with small
 * grid assets built in memory. Handles are the thread through the tests: LoadSurface returns a
 * handle counted from 1, or 0 for an asset it adds nothing from, and that handle then selects
 * tiles, connections and bounds. The mesh exists just as long as a surface is loaded, so a null
 * GetMesh() is how the tests see an empty manager. Console messages are captured around the loads,
 * because a refusal must report its reason while an asset without tiles stays silent.
 */
#include "engine/modules/navigation/NavigationManager.h"

#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/mesh/HeightMeshQuery.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"

#include <gtest/gtest.h>

#include <cstring>

using Nuvra::NavigationManager;
using Nuvra::NavMeshData;

namespace
{
// Compared as a whole string by CountMessages, so a change of wording in the manager has to be
// repeated here.
constexpr const char* kBakeError =
    "Loading additional NavMesh failed. NavMeshes must be baked using identical bake settings.";
// Named with the refused asset (these are of no data file).
constexpr const char* kFormatError =
    "Loading NavMesh failed - wrong format. Please rebake the NavMesh. (NavMeshData '', not from a data file)";


// The manager has no mesh while nothing is loaded, which counts as zero tiles here rather than as
// a null access.
int LiveTiles(const NavigationManager& manager)
{
    return manager.GetMesh() != nullptr ? manager.GetMesh()->liveTileCount : 0;
}
} // namespace

// Each case loads a good asset at cell (0, 0), then a varied one at (1, 0). A refused second asset
// must return 0 and leave the first one's tile and surface as they were.
TEST(NavigationManagerTest, LoadCasesAndHandles)
{
    struct Case
    {
        const char* name;
        float radiusDelta;
        float cellSizeDelta;
        bool corruptVersion;
        bool accepted;
        const char* error;
    };
    // The tolerance lies between the two radius rows: a difference of 0.5e-5 passes and 2e-5 does
    // not. NaN needs its own row because every ordered comparison with it is false, so a check
    // written as "difference greater than tolerance" would accept it. Cell size may differ freely.
    const Case cases[] = {
        {"same settings", 0.0f, 0.0f, false, true, nullptr},
        {"cell size only", 0.0f, 0.1f, false, true, nullptr},
        {"radius within 1e-5", 0.5e-5f, 0.0f, false, true, nullptr},
        {"radius off by 2e-5", 2e-5f, 0.0f, false, false, kBakeError},
        {"radius NaN", NAN, 0.0f, false, false, kBakeError},
        {"wrong tile version", 0.0f, 0.0f, true, false, kFormatError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NavigationManager manager;
        TestNavMeshData first, second;
        FillGridAsset(first, {{0, 0}});
        NavMeshParams params = StandardBakeParams();
        params.walkableRadius += c.radiusDelta;
        params.cellSize += c.cellSizeDelta;
        FillGridAsset(second, {{1, 0}}, params);
        // Damaged after the asset is filled and with unchanged settings, so the refusal can come
        // from the tile's bytes alone.
        if (c.corruptVersion)
            second.m_NavMeshTiles[0].m_MeshData[4] = 15;

        ConsoleCapture capture;
        ASSERT_EQ(manager.LoadSurface(first), 1);
        EXPECT_EQ(manager.LoadSurface(second), c.accepted ? 2 : 0);
        EXPECT_EQ(LiveTiles(manager), c.accepted ? 2 : 1);
        EXPECT_EQ(manager.GetSurfaceCount(), c.accepted ? 2u : 1u);
        if (c.error != nullptr)
            EXPECT_EQ(CountMessages(capture, c.error), 1);
        else
            EXPECT_TRUE(capture.scriptLogs.empty());
    }
}

// A load is all or nothing. An asset refused at any tile takes its earlier tiles out again, and if
// it was to be the first surface, the mesh and the query go too.
TEST(NavigationManagerTest, RefusedOrEmptyFirstAssetsLeaveTheManagerEmpty)
{
    NavigationManager manager;
    TestNavMeshData empty, wrong, partly;
    // Valid settings but no tiles: the load gives 0 without a message, since nothing was wrong
    // with the data.
    empty.m_NavMeshParams = StandardBakeParams();
    FillGridAsset(wrong, {{0, 0}});
    wrong.m_NavMeshTiles[0].m_MeshData[0] ^= 0xFF; // magic
    // The second tile is refused after the first went in: nothing of the asset stays.
    FillGridAsset(partly, {{0, 0}, {1, 0}});
    partly.m_NavMeshTiles[1].m_MeshData[4] = 99;

    ConsoleCapture capture;
    EXPECT_EQ(manager.LoadSurface(empty), 0);
    EXPECT_TRUE(capture.scriptLogs.empty());
    EXPECT_EQ(manager.GetMesh(), nullptr);
    for (TestNavMeshData* asset : {&wrong, &partly})
    {
        EXPECT_EQ(manager.LoadSurface(*asset), 0);
        EXPECT_EQ(manager.GetMesh(), nullptr);
        EXPECT_EQ(manager.GetQuery(), nullptr);
        EXPECT_EQ(manager.GetSurfaceCount(), 0u);
    }
    // One message for each refused asset, although one failed at its first tile and the other at
    // its second.
    EXPECT_EQ(CountMessages(capture, kFormatError), 2);

    // A mesh of two surfaces keeps the first when the second fails half-way.
    TestNavMeshData good;
    FillGridAsset(good, {{2, 0}});
    ASSERT_EQ(manager.LoadSurface(good), 1);
    EXPECT_EQ(manager.LoadSurface(partly), 0);
    EXPECT_EQ(LiveTiles(manager), 1);
    // The address is compared, not the contents: the result points into the asset's own tile
    // vector, so it must not be held across a change to that vector.
    EXPECT_EQ(manager.FindBakedTileData(1, 2, 0), &good.m_NavMeshTiles[0]);
}

TEST(NavigationManagerTest, EmptyTilesAreSkippedAndHandlesRestartAfterEmpty)
{
    NavigationManager manager;
    TestNavMeshData a, b;
    FillGridAsset(a, {{0, 0}});
    // The empty entry goes in front, so the tile with data has index 1. Skipping must not end the
    // load or count as a failure.
    a.m_NavMeshTiles.insert(a.m_NavMeshTiles.begin(), Nuvra::NavMeshTileData{});
    FillGridAsset(b, {{0, 0}});
    EXPECT_EQ(manager.LoadSurface(a), 1);
    EXPECT_EQ(manager.LoadSurface(b), 2);
    // Two surfaces share one cell without linking.
    EXPECT_EQ(LiveTiles(manager), 2);
    // Surface 2 occupies the same cell (0, 0), so its tile must still be found there once surface
    // 1 is gone.
    manager.UnloadSurface(1);
    EXPECT_EQ(LiveTiles(manager), 1);
    EXPECT_NE(tileRefAt(manager.GetMesh(), 2, 0, 0), 0u);
    manager.UnloadSurface(7); // not loaded
    manager.UnloadSurface(2);
    EXPECT_EQ(manager.GetMesh(), nullptr);
    // Unloading the last surface dropped the mesh and with it the handle count: b, which was 2
    // before, is now 1.
    EXPECT_EQ(manager.LoadSurface(b), 1);
    EXPECT_EQ(manager.LoadSurface(a), 2);
    // Unloads by asset instead of by handle. Asset a holds handle 2 at this point, so handle 1,
    // which is b, stays.
    manager.UnloadSurfacesOf(&a);
    EXPECT_EQ(manager.GetSurfaceCount(), 1u);
    EXPECT_TRUE(manager.IsSurfaceLoaded(1));
}

// Contrasts two kinds of connection: those baked into an asset, which disappear with its surface,
// and those added by hand, which last until removed and need a mesh to be added to.
TEST(NavigationManagerTest, AutomaticLinksAndConnectionsFollowTheirSurface)
{
    NavigationManager manager;
    TestNavMeshData a, b;
    FillGridAsset(a, {{0, 0}});
    FillGridAsset(b, {{1, 0}});
    Nuvra::AutoOffMeshLinkData link;
    // Both ends lie inside b's cell, x 10 to 20, so the link needs nothing from surface a.
    link.m_Start = Vector3f(13.0f, 0.0f, 3.0f);
    link.m_End = Vector3f(17.0f, 0.0f, 3.0f);
    link.m_Radius = 0.5f;
    link.m_Area = 31;
    link.m_LinkDirection = 1;
    b.m_OffMeshLinks.push_back(link);
    ASSERT_EQ(manager.LoadSurface(a), 1);
    ASSERT_EQ(manager.LoadSurface(b), 2);
    ASSERT_EQ(manager.GetSurfaceConnections(2).size(), 1u);
    const dtPolyHandle autoRef = manager.GetSurfaceConnections(2)[0];
    uint32_t flags = 0;
    uint8_t area = 0;
    polyFlagsAndAreaOf(manager.GetMesh(), autoRef, &flags, &area);
    // A connection's flags are one bit chosen by its area: area 31 gives the top bit, and area 3
    // below gives 1 << 3 = 8.
    EXPECT_EQ(flags, 1u << 31);
    EXPECT_EQ(area, 31);

    const dtPolyHandle ref = manager.AddOffMeshConnection(Vector3f(3, 0, 3), Vector3f(7, 0, 3), 5, 1, 3);
    ASSERT_NE(ref, 0u);
    Vector3f start, end;
    float radius = 0.0f;
    ASSERT_TRUE(manager.GetOffMeshConnection(ref, start, end, radius));
    EXPECT_EQ(start.x, 3.0f);
    EXPECT_EQ(end.x, 7.0f);
    EXPECT_EQ(radius, 0.5f);
    manager.SetOffMeshConnectionActivated(ref, true); // already on
    EXPECT_EQ(polyFlagsOf(manager.GetMesh(), ref), 1u << 3);
    // Switching off clears the flags but keeps the record, and switching on brings the same area
    // bit back.
    manager.SetOffMeshConnectionActivated(ref, false);
    EXPECT_EQ(polyFlagsOf(manager.GetMesh(), ref), 0u);
    manager.SetOffMeshConnectionActivated(ref, true);
    EXPECT_EQ(polyFlagsOf(manager.GetMesh(), ref), 1u << 3);

    manager.UnloadSurface(2);
    EXPECT_EQ(offMeshRecordOf(manager.GetMesh(), autoRef), nullptr);
    EXPECT_TRUE(manager.GetOffMeshConnection(ref, start, end, radius));
    manager.RemoveOffMeshConnection(ref);
    EXPECT_FALSE(manager.GetOffMeshConnection(ref, start, end, radius));
    manager.UnloadSurface(1);
    // With surface 1 unloaded too there is no mesh, so the call that worked earlier returns 0.
    EXPECT_EQ(manager.AddOffMeshConnection(Vector3f(3, 0, 3), Vector3f(7, 0, 3), 5, 1, 3), 0u);
}

TEST(NavigationManagerTest, BakedTilesComeBackInPlaceOfCarvedOnes)
{
    NavigationManager manager;
    TestNavMeshData a;
    FillGridAsset(a, {{0, 0}, {1, 0}});
    ASSERT_EQ(manager.LoadSurface(a), 1);
    std::vector<Nuvra::NavTileBounds> bounds;
    manager.CollectTileBounds(bounds);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[1].cellX, 1);
    // Cell 1 times the tile size of 10 units.
    EXPECT_EQ(bounds[1].minX, 10.0f);
    EXPECT_EQ(bounds[1].surfaceHandle, 1);

    // Baked tiles are used in place, without a copy, so comparing data pointers tells a baked tile
    // from a carved one.
    const uint8_t* baked = a.m_NavMeshTiles[0].m_MeshData.data();
    manager.RestoreBakedTile(1, 0, 0); // in place: unchanged
    EXPECT_EQ(tileForRef(manager.GetMesh(), tileRefAt(manager.GetMesh(), 1, 0, 0))->data, baked);

    // A carved tile (owned by the mesh) replaces the baked one, then the baked one comes back and
    // the carved data is freed.
    NavGridTileSpec spec;
    spec.holes = {12};
    const std::vector<uint8_t> carvedBytes = MakeGridTile(spec).Write();
    manager.RemoveTileAt(1, 0, 0);
    // The mesh takes over this buffer and frees it, so it must come from NavAlloc; the vector's
    // own storage could not be handed over.
    uint8_t* carved = static_cast<uint8_t*>(NavAlloc(carvedBytes.size()));
    std::memcpy(carved, carvedBytes.data(), carvedBytes.size());
    manager.AddCarvedTile(carved, static_cast<int32_t>(carvedBytes.size()), 1);
    EXPECT_EQ(tileForRef(manager.GetMesh(), tileRefAt(manager.GetMesh(), 1, 0, 0))->data, carved);
    // Restoring removes the carved tile by itself, without a RemoveTileAt first. From here on
    // `carved` points to freed memory and must not be read.
    manager.RestoreBakedTile(1, 0, 0);
    EXPECT_EQ(tileForRef(manager.GetMesh(), tileRefAt(manager.GetMesh(), 1, 0, 0))->data, baked);
    EXPECT_EQ(LiveTiles(manager), 2);
    // An unknown cell and an unknown surface handle both give null.
    EXPECT_EQ(manager.FindBakedTileData(1, 5, 5), nullptr);
    EXPECT_EQ(manager.FindBakedTileData(2, 0, 0), nullptr);

    // A refused carved tile is freed at once (the leak checker sees it otherwise).
    uint8_t* broken = static_cast<uint8_t*>(NavAlloc(8));
    std::memset(broken, 0, 8);
    manager.AddCarvedTile(broken, 8, 1);
}

TEST(NavigationManagerTest, SameBakeSettingsComparesFourFields)
{
    const NavMeshParams base = StandardBakeParams();
    for (int field = 0; field < 5; ++field)
    {
        NavMeshParams other = base;
        // Walks the struct as five consecutive floats, so adding or moving a field changes which
        // index is the ignored one, now 4. The step of 2e-5 is above the tolerance, yet not lost
        // in rounding at the largest value, 10, where floats are about 1e-6 apart.
        reinterpret_cast<float*>(&other)[field] += 2e-5f;
        EXPECT_EQ(Nuvra::SameBakeSettings(base, other), field == 4) << field;
    }
}
