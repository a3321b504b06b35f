// The draw order of the elements: their keys by depth, material, texture and element.
#pragma once

#include "engine/ui/canvas/batching/BatchRecords.h"

#include <cstdint>
#include <vector>

namespace UI
{
// Record positions in draw order: depth, material (signed), texture (unsigned), record position.
void OrderRecords(const BatchKey* words, const int32_t* depths, int32_t count, std::vector<uint32_t>& order);
} // namespace UI
