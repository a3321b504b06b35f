// GameUtil's queries of the game's rules over the player's data and the tables: resource amounts
// by type, attributes of a record, the ten-step scaling and the level an experience reaches.
#include "game/data/AttributeSets.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/ui/gameutil/GameUtil.h"

#include <algorithm>

namespace
{
// Stays null until SetFeatureAmountSource is called; until then resource types 45 and 46 read as
// 0.
uint32_t (*s_FeatureAmountSource)(int32_t) = nullptr;
}

void GameUtil::SetFeatureAmountSource(uint32_t (*source)(int32_t type))
{
    s_FeatureAmountSource = source;
}

// Several types share one amount: 11 reads the same store as 3, 17 the same as 16, and 6 and 12
// both give the main experience. An unlisted type gives 0, which a caller cannot tell from an
// empty store.
uint32_t GameUtil::GetResourceAmount(int32_t type)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    switch (type)
    {
    case 1:
    case 3:
    case 4:
    case 5:
    case 16:
    case 22:
    case 26:
    case 27:
    case 28:
    case 44:
    case 49: return player->GetResourceAmount(static_cast<uint8_t>(type));
    case 11: return player->GetResourceAmount(3);
    case 17: return player->GetResourceAmount(16);
    case 6:
    case 12: return player->GetMainExp();
    case 23: return player->GetGrade();
    case 38: return player->GetBagCapacity();
    case 45:
    case 46: return s_FeatureAmountSource == nullptr ? 0 : s_FeatureAmountSource(type);
    default: return 0;
    }
}

// A set bit in the player's feature flags means the feature is on, so the result is true when the
// bit is clear. The tip appears just in that case, and just when show is true.
bool GameUtil::IsFeatureSwitchOff(int32_t feature, bool show)
{
    if (ConvertUtil::IsBitSetInBytes(PlayerDataMgr::get_Instance()->GetFeatureFlags(), feature))
        return false;
    if (show)
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kFeatureClosedText));
    return true;
}

int32_t GameUtil::GetAttributeFromRecord(int32_t type, const FinalAttributes& r)
{
    switch (type)
    {
    case 1: return r.attr1;
    case 2: return r.attr2;
    case 3: return r.attr3;
    case 4: return r.attr4;
    case 5: return r.attr5;
    case 6: return static_cast<int32_t>(r.attr6);
    case 7: return static_cast<int32_t>(r.attr7);
    case 8: return r.attr8;
    case 9: return static_cast<int32_t>(r.attr9);
    case 10: return static_cast<int32_t>(r.attr10);
    case 11: return r.attr11;
    case 12: return r.attr12;
    case 13: return r.attr13;
    case 14: return r.attr14;
    case 15: return r.attr15;
    case 16: return r.attr16;
    case 17: return r.attr17;
    case 18: return r.attr18;
    case 19: return r.attr19;
    case 20: return r.attr20;
    case 21: return r.attr21;
    case 22: return r.attr22;
    case 23: return r.attr23;
    case 24: return r.attr24;
    case 26: return r.attr26;
    // The cast through uint16_t keeps the result within 0 to 65535.
    case 28: return static_cast<uint16_t>(r.attr28);
    // Codes 25 and 27 have no case and give 0 like any unknown code.
    default: return 0;
    }
}

// Gives a tenth of the chosen value, scaled by a percentage that starts at 50 and rises by 5 for
// each full ten steps. A value of 1000 at 25 steps has 2 tens, so 60 percent, and the result is
// 60.
float GameUtil::ScaleByTenSteps(int32_t steps, const FinalAttributes& r, int32_t k)
{
    // The record's five leading values in record order (codes 1, 2, 4, 3, 5).
    const uint16_t leading[5] = {r.attr1, r.attr2, r.attr4, r.attr3, r.attr5};
    // k is a position in the array above, not an attribute code: k 2 picks attr4 and k 3 picks
    // attr3. A k outside 0 to 4 makes the whole result 0.
    const float base = k >= 0 && k < 5 ? static_cast<float>(leading[k]) : 0.0f;
    // This divides rounding down, where plain integer division would round towards zero: -1 and
    // -10 both give -1, and -11 gives -2. The 64-bit step keeps 9 - steps from overflowing at the
    // lowest int32_t.
    const int32_t tens = steps >= 0 ? steps / 10 : -((9 - static_cast<int64_t>(steps)) / 10);
    // The cap is reached at 100 steps. There is no lower bound: -100 steps give 0 percent and -110
    // give -5.
    const int32_t percent = static_cast<int32_t>(std::min<int64_t>(100, 50 + 5 * static_cast<int64_t>(tens)));
    return base / 10.0f * static_cast<float>(percent) / 100.0f;
}

// Experience is counted from the start of startLevel, and each row's value2 is the amount that
// completes its level. If level 1 needs 100 and level 2 needs 200, 250 from level 1 leaves 150 and
// ends at level 2. Without a row for startLevel, startLevel itself comes back.
int32_t GameUtil::LevelForExperience(uint32_t experience, uint16_t startLevel)
{
    const DataMgr* data = DataMgr::get_Instance();
    PlayerLevelRow row{};
    if (!data->TryGetPlayerLevelRow(startLevel, row))
        return startLevel;
    // Every step reads a higher level's row (a row whose level number does not rise ends the
    // walk), so it ends within the 65536 levels.
    for (;;)
    {
        // The comparison is strict, so experience equal to value2 completes the level and moves on
        // with 0 left.
        if (experience < row.value2)
            return row.level;
        PlayerLevelRow next{};
        // The test for UINT16_MAX comes first, because adding 1 there would wrap to level 0. At
        // the last level any surplus experience is ignored.
        if (row.level == UINT16_MAX || !data->TryGetPlayerLevelRow(static_cast<uint16_t>(row.level + 1), next) ||
            next.level <= row.level)
            return row.level;
        // This cannot wrap below zero, since experience is at least value2 once the test above has
        // failed.
        experience -= row.value2;
        row = next;
    }
}
