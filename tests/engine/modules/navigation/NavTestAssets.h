// Navigation assets for the component tests: `NavMeshData` grown from the tile writer, and a
// count of the errors a block of code reports.
#pragma once

#include "engine/modules/navigation/NavMeshData.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tools/navigation/NavTileWriter.h"

#include <string>

// An asset outside the object table (no instance ID), for tests that hand it over directly.
struct TestNavMeshData : Nuvra::NavMeshData
{
    TestNavMeshData() : Nuvra::NavMeshData(kMemBaseObject, kCreateObjectDefault) {}
};

inline NavMeshParams StandardBakeParams()
{
    return NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f};
}

// One grid tile per cell (x, y) of 10 units, 5x5 quads, the given bake parameters.
inline void FillGridAsset(Nuvra::NavMeshData& asset, std::initializer_list<std::pair<int, int>> cells,
                          NavMeshParams params = StandardBakeParams())
{
    asset.m_NavMeshParams = params;
    for (const auto& [x, y] : cells)
    {
        NavGridTileSpec spec;
        spec.cellX = x;
        spec.cellY = y;
        asset.m_NavMeshTiles.push_back({MakeGridTile(spec).Write()});
    }
}

inline int CountMessages(const ConsoleCapture& capture, const std::string& message)
{
    int count = 0;
    for (const CapturedScriptLog& log : capture.scriptLogs)
        count += log.message == message;
    return count;
}
