#include "game/data/tables/RandomDraw.h"

#include "game/data/DataMgr.h"
#include "game/data/records/RandomSequenceRow.h"

void RandomDraw::Normalize(const DataMgr& data, uint8_t& page, uint8_t& position)
{
    // A cursor byte can lie two pages ahead (up to 255): each hundred is one page on.
    while (position >= kPageSize)
    {
        page = static_cast<uint8_t>(page + 1);
        position = static_cast<uint8_t>(position - kPageSize);
    }
    if (page == 0 || page > data.GetRandomPageCount())
        page = 1;
}

uint8_t RandomDraw::Next(const DataMgr& data, uint8_t& page, uint8_t& position, uint8_t step)
{
    Normalize(data, page, position);
    const RandomSequenceRow row = data.GetRandomPage(page);
    // A stored page holds its 100 values; one read otherwise reads 0.
    const uint8_t value =
        row.values != nullptr && position < row.values->GetLength() ? row.values->Data()[position] : 0;
    position = static_cast<uint8_t>(position + step);
    return value;
}

int32_t RandomDraw::NextNumber(const DataMgr& data, uint8_t& page, uint8_t& position, int32_t digits)
{
    int32_t number = 0;
    for (int32_t i = 0; i < digits; ++i)
        number = number * kPageSize + Next(data, page, position, 1);
    return number;
}
