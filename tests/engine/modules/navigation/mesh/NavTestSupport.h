// Shared fixtures of the navigation mesh tests: the engine's allocation hooks, a mesh with its
// tiles' data kept alive by the fixture, and small helpers.
#pragma once

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <vector>

// Gives each test an empty mesh and keeps the bytes of inserted tiles alive beside it. Insert
// stores a copy in m_Blocks and hands the mesh a pointer into that copy, so the list has to
// outlive the mesh: TearDown destroys the mesh first, and the list goes with the fixture object
// afterwards. LinkCount, LinkTo and PolyAt read back what the inserts produced.
class NavMeshFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallEngineNavAllocHooks();
        mesh = createNavMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(initMesh(mesh, params), kNavSuccess);
    }
    void TearDown() override { destroyNavMesh(mesh); }

    // Inserts a copy of the bytes that the fixture keeps; returns the status.
    dtResult Insert(const std::vector<uint8_t>& bytes, int32_t surface = 1, dtPolyHandle* outRef = nullptr)
    {
        // A std::list does not move its elements when it grows, so the pointers given to
        // insertTile for earlier blocks stay valid.
        m_Blocks.push_back(bytes);
        std::vector<uint8_t>& block = m_Blocks.back();
        return insertTile(mesh, block.data(), static_cast<int32_t>(block.size()), 0, surface, outRef);
    }
    dtPolyHandle InsertOk(const std::vector<uint8_t>& bytes, int32_t surface = 1)
    {
        dtPolyHandle ref = 0;
        // EXPECT rather than ASSERT, because gtest's fatal macros cannot be used in a function
        // that returns a value.
        EXPECT_EQ(Insert(bytes, surface, &ref), kNavSuccess);
        return ref;
    }
    int LinkCount(dtPolyHandle ref) const
    {
        int count = 0;
        for (const dtPolyLink* link = firstLinkOf(mesh, ref); link != nullptr; link = nextLinkOf(mesh, link))
            ++count;
        return count;
    }
    const dtPolyLink* LinkTo(dtPolyHandle from, dtPolyHandle to) const
    {
        for (const dtPolyLink* link = firstLinkOf(mesh, from); link != nullptr; link = nextLinkOf(mesh, link))
            if (link->target == to)
                return link;
        return nullptr;
    }
    dtPolyHandle PolyAt(float x, float y, float z) const
    {
        const float center[3] = {x, y, z};
        // Narrow in x and z but tall in y, so a hit means a polygon at this very spot; 0 means
        // there is none.
        const float extents[3] = {0.1f, 1.0f, 0.1f};
        return findNearestPoly(mesh, center, extents, nullptr);
    }

    NavMeshParams params = {10.0f, 2.0f, 0.5f, 1.0f, 0.2f};
    dtNavMesh* mesh = nullptr;

private:
    std::list<std::vector<uint8_t>> m_Blocks;
};
