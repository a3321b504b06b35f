#include "game/features/talents/SkillTreeMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/talents/TalentTreeWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>

uint32_t SkillTreeMgr::CostUpToLevel(uint8_t level)
{
    uint32_t sum = 0;
    const int32_t levels = std::min<int32_t>(level, kLevelCount);
    for (int32_t i = 0; i < levels; ++i)
        sum += kPointCosts[i];
    return sum;
}

uint32_t SkillTreeMgr::GetSpentPoints()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    uint32_t spent = 0;
    for (int32_t table = 0; table < PlayerDataMgr::kTalentTableCount; ++table)
    {
        const System::ArrayOf<uint8_t>* levels = player->GetTalentTable(table);
        for (int32_t i = 0; levels != nullptr && i < levels->GetLength(); ++i)
            spent += CostUpToLevel(levels->At(i));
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
    RegisterLoopScrollListClasses();
    Runtime::RegisterValueType<TalentCellWidgets>(game, "", "TalentCellWidgets");
    Runtime::RegisterValueType<BonusRowWidgets>(game, "", "BonusRowWidgets");
    Runtime::RegisterValueType<AttributeRowWidgets>(game, "", "AttributeRowWidgets");
    Runtime::RegisterClass<TalentLineItem, NuvraEngine::MonoBehaviour>(game, "", "TalentLineItem");
    Runtime::RegisterClass<TalentTreeWindow::CellClick, System::Object>(game, "", "TalentTreeWindow/CellClick");
    Runtime::RegisterClass<TalentTreeWindow::ButtonClick, System::Object>(game, "", "TalentTreeWindow/ButtonClick");
    Runtime::RegisterClass<TalentTreeWindow, WindowBase>(game, "", "TalentTreeWindow");
}
