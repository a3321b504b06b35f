// AppearanceModel: one row of the model record table: a model's id, its two model ids (the
// secondary model first, the main model second), a 16-bit and a 32-bit display parameter (an
// actor shows them x 0.01 and x 0.001). A plain fixed-size value whose bytes as they lie here are
// the row on file (12 bytes); a zeroed row (id 0) stands for a missing one.
#pragma once

#include <cstdint>

struct AppearanceModel
{
    uint16_t id = 0;
    uint16_t firstModelId = 0;
    uint16_t secondModelId = 0;
    uint16_t parameter16 = 0;
    uint32_t parameter32 = 0;

    bool operator==(const AppearanceModel&) const = default;
    bool Equals(const AppearanceModel& other) const { return *this == other; }
};
static_assert(sizeof(AppearanceModel) == 12);
