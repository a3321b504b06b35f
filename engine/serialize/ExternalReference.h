// One entry of a serialized file's externals: another file that this file's references point
// into (external n is file ID n). Holds the path name as stored, the stored type and the GUID
// words in storage order. A plain value owned by its file; copied when handed out.
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/GUID.h"

#include <cstdint>

struct ExternalReference
{
    EngineString pathName;
    int32_t type = 0;
    GUID guid = {{0, 0, 0, 0}};
};
