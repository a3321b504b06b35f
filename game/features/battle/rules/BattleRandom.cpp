/*
 * Produces the battle's repeatable numbers by walking the random tables with a small state of
 * table index, position and step. Next splits a bound into base-100 digits and calls Draw once per
 * digit, and Draw moves the state on. Since the state is shared by successive calls, adding,
 * dropping or reordering a call changes the numbers that follow.
 */
#include "game/features/battle/rules/BattleRandom.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/framework/GameLog.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cmath>

uint8_t BattleRandom::Draw(uint8_t& tableIndex, uint8_t& position, uint8_t step)
{
    const DataMgr* data = DataMgr::get_Instance();
    const int32_t count = data->GetRandomPageCount();
    if (count <= 0)
        Runtime::ThrowNullReference("battle random tables not stored");
    // The carry into the next table waits for the following draw. With step 5, a draw at position
    // 98 reads there and stores 103; the next one moves to the next table at position 3.
    if (position >= digitBase)
    {
        tableIndex = static_cast<uint8_t>(tableIndex + 1);
        position = static_cast<uint8_t>(position - 100);
    }
    // Pages count from 1; an index past the last page, or one that wrapped to 0, starts again at
    // page 1.
    if (tableIndex == 0 || tableIndex > count)
        tableIndex = 1;
    const RandomSequenceRow table = data->GetRandomPage(tableIndex);
    uint8_t value = 0;
    if (table.values != nullptr && position < table.values->GetLength())
        value = table.values->Data()[position];
    else
    {
        // Logged once until the flag is cleared; later bad reads just return 0.
        if (!s_TableError)
            GameLog::LogError(System::String::NewUtf8("battle random table read past its end"));
        s_TableError = true;
    }
    position = static_cast<uint8_t>(position + step);
    return value;
}

int32_t BattleRandom::Next(int32_t bound, BattleSeedState& state)
{
    // A step of 0 would read the same byte again and again.
    if (state.step == 0)
        state.step = 1;
    // A bound of 0..100 takes one digit, its top one (the most draws of a fight ask for one).
    if (bound >= 0 && bound <= 100)
    {
        // A bound of 0 draws too, so the state moves on as for other small bounds. Bound 30 with
        // byte 50 gives 15.
        const float x = static_cast<float>(Draw(state.tableIndex, state.position, state.step));
        // 0..255: the conversion truncates as the digit loop's trunc does.
        const float product = static_cast<float>(bound) * (x / 100.0f);
        return static_cast<int32_t>(product);
    }
    int32_t digits = 0;
    // Counts the lower digits; the c - 1 keeps exact powers from counting one too many. Bound
    // 10000 has one lower digit and a top bound of 100, so bytes 37 and 50 give 37 + 50 * 100 =
    // 5037.
    for (int32_t c = bound; (c - 1) / 100 > 0; c /= 100)
        ++digits;
    int64_t sum = 0;
    int64_t scale = 1;
    for (int32_t i = 0; i <= digits; ++i)
    {
        if (bound > 100)
            bound /= 100;
        const float x = static_cast<float>(Draw(state.tableIndex, state.position, state.step));
        if (i == digits)
        {
            // Single-precision product, truncated in double precision.
            const float product = static_cast<float>(bound) * (x / 100.0f);
            sum += static_cast<int64_t>(std::trunc(static_cast<double>(product))) * scale;
        }
        else
        {
            const float product = static_cast<float>(scale) * x;
            sum += static_cast<int64_t>(std::trunc(static_cast<double>(product)));
        }
        scale *= 100;
    }
    return static_cast<int32_t>(sum);
}

int32_t BattleRandom::Next(int32_t bound)
{
    return Next(bound, PlayerDataMgr::get_Instance()->GetBattleSeed());
}

bool BattleRandom::IsCrossSlot(int32_t slot)
{
    const int32_t r = slot % 9;
    return r != 0 && r != 2 && r != 6 && r != 8;
}

bool BattleRandom::IsAllowed(int32_t a, int32_t b)
{
    return !((b == 1 || b == 3) && a != 2);
}
