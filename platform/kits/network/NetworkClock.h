// The networking kit's clock: milliseconds since its first use (monotonic, 64-bit), and a yield of
// the calling thread. Any thread.
#pragma once

#include <cstdint>

uint64_t GetNetworkTimeMS();
void YieldNetworkThread();
