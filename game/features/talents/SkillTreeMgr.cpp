/*
 * Answers what the learned talent levels have cost and passes the point total and its request on
 * to the player data and the network client. Costs come from a table of running sums built at
 * compile time, so counting the spent points takes one lookup per stored level byte.
 */
#include "game/features/talents/SkillTreeMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <array>

namespace
{
// The points of levels 0 to v - 1 for every stored level byte v.
constexpr std::array<uint8_t, 256> kCostsUpTo = [] {
    std::array<uint8_t, 256> costs{};
    uint8_t sum = 0;
    for (int32_t level = 0; level < 256; ++level)
    {
        // Stored before this level's own cost is added, so entry 0 is 0, entry 3 is 1 + 1 + 1 = 3
        // and entry 4 is 5. From entry 10 on the sum stays at 24, which lets a stored byte index
        // the table without a range test.
        costs[static_cast<size_t>(level)] = sum;
        if (level < SkillTreeMgr::kLevelCount)
            sum = static_cast<uint8_t>(sum + SkillTreeMgr::kPointCosts[level]);
    }
    return costs;
}();
} // namespace

uint32_t SkillTreeMgr::CostUpToLevel(uint8_t level)
{
    return kCostsUpTo[level];
}

uint32_t SkillTreeMgr::GetSpentPoints()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    uint32_t spent = 0;
    for (int32_t table = 0; table < PlayerDataMgr::kTalentTableCount; ++table)
    {
        const System::ArrayOf<uint8_t>* levels = player->GetTalentTable(table);
        const int32_t count = levels != nullptr ? levels->GetLength() : 0;
        for (int32_t i = 0; i < count; ++i)
            spent += kCostsUpTo[levels->Data()[i]];
    }
    return spent;
}

void SkillTreeMgr::RequestPoints()
{
    NetClient::Send(kGroup, kPointsSubtype, true);
}

uint16_t SkillTreeMgr::GetPointTotal()
{
    return static_cast<uint16_t>(PlayerDataMgr::get_Instance()->GetCounter(kPointCounter));
}

void SkillTreeMgr::RegisterClass(Runtime::ClassBuilder<SkillTreeMgr>&) {}

void RegisterSkillTreeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SkillTreeMgr, System::Object>(game, "", "SkillTreeMgr");
}
