// The index writer of dynamic batches.
#pragma once

#include <cstdint>

// Writes every source index i as i - firstVertex + base and answers the number of indices
// written. With `joinStrips` (triangle strips in one chunk): when base is not 0 two indices come
// first, the last one already written (dst[-1]) and the first new one, a degenerate join; when
// count is odd the last written index is repeated, so the next strip keeps its winding.
int AppendBatchIndices(uint16_t* dst, const uint16_t* src, int count, int firstVertex, int base, bool joinStrips);
