// The start-up class list: the core classes kept in the build whose registration functions
// `InitializeClassRegistry` (ClassRegistry.h) runs first, in this order (79 IDs, from 1
// GameObject to 258 LightProbes), each once; the classes of the statically linked modules follow
// in ascending class-ID order.
#pragma once

#include <cstdint>

extern const int32_t kStartupClassIDs[79];
