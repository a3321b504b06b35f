// MazeGraph: writes grid graphs for the pathfinding kit from mazes drawn as text. Each line of
// the text is one row of cells along +x, the first line z = 0; '#' is a blocked cell, any other
// character a free one. Lines shorter than the longest are padded with free cells; empty lines
// at the end are dropped. The graph's origin is (0, 0, 0) and its cells are one unit square at
// height 0 unless given. Plain C++.
#pragma once

#include "platform/kits/pathfinding/GridGraph.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MazeGraph
{
Pathfinding::GridGraph FromText(const std::string& maze, float cellSize = 1.0f,
                                Pathfinding::GridPoint origin = Pathfinding::GridPoint{});
// The serialized bytes of one graph drawn as text.
std::vector<uint8_t> BytesFromText(const std::string& maze, float cellSize = 1.0f,
                                   Pathfinding::GridPoint origin = Pathfinding::GridPoint{});
// A width x depth grid with a share of blocked cells (percent, 0-100) spread by a fixed
// generator from the seed, so every run writes the same grid; cells (0, 0) and the far corner
// are kept free.
Pathfinding::GridGraph Random(int32_t width, int32_t depth, int32_t blockedPercent, uint32_t seed);
} // namespace MazeGraph
