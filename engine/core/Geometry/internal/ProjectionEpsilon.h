// The bound below which a projected point's w counts as zero: the frustum corners and the
// projected polygons then answer the zero vector instead of dividing by it.
#pragma once

constexpr float kProjectionEpsilon = 1e-7f;
