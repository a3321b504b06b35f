// `PerlinNoise2D`: improved gradient noise at z = 0 on the absolute values of its arguments (so
// symmetric about both axes), about -1 to 1 and 0 at every lattice point. Grass colour variation
// and legacy tree bending read it. Pure; any thread.
#pragma once

float PerlinNoise2D(float x, float y);
