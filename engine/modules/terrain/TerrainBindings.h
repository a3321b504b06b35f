// The nine internal calls of the scripting API's `TerrainData` and `Terrain` classes over this
// module: the heightmap's resolution, scale, size and a block of normalised heights, the tree
// instances (copies) and prototypes (new objects), a terrain's data and position. A null or
// destroyed receiver raises the null-reference exception before anything else; a height block
// outside the heightmap raises the argument exception "Trying to access out-of-bounds terrain
// height information." before any array is made. Registered once at start-up; main thread.
#pragma once

void RegisterTerrainInternalCalls();
