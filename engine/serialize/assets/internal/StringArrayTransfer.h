// Transfer of a "vector" field of "string" elements, shared by the asset classes of this folder.
// Readers resize to the stored count (bounded by the data left); the type-tree build visits one
// prototype element. Same threading as the transfer that runs it.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <vector>

class Transfer;

void TransferStringArray(Transfer& transfer, const char* name, std::vector<EngineString>& values,
                         uint32_t metaFlags = 0);
