// The icon record: the 16-bit icon id (0 in the zeroed record of an id the data lacks) and the icon
// number that portrait and icon asset names are formed with.
#pragma once

#include <cstdint>

struct IconRecord
{
    uint16_t id;
    uint16_t iconPictureNo;
};
static_assert(sizeof(IconRecord) == 4);
