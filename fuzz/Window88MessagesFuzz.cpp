// Window 88's replies and tables of arbitrary bytes: the remote values of 15/101, the claim and
// use results (15/4, 15/3) the tier and exchange rows send for, the group-4 counter replies the
// condition holders wait for (4/106, 4/114, 4/119), the task manager's server tasks (4/17) and
// the scene upgrade choice's result (3/60) through the client's dispatch, and the recipe, price,
// excluded-kind and scene upgrade entry table files through their loaders (the entries of scene
// 1 then listed in their order); after each, the exchange activity (kind 18) over
// a tier table of four tiers is refreshed and its rows checked. The first input byte picks the
// message (mod the count), the rest is the body or the file. No connection: requests end in the
// connection-lost dialog. A crash, a hang, a sanitizer report, a row for a tier without recipe
// id, a row order outside the tier table or out of its order, or a handler state outside 1-3 is
// a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/TaskTables.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/net/NetClient.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ExchangeActivityHandler.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct MessageId
{
    uint8_t group;
    uint8_t subtype;
};

// Selectors 0-5 are messages; 6 and 7 the recipe and price table files; 8 the server's tasks;
// 9 the scene upgrade result; 10 the excluded-kind table file; 11 the scene upgrade entry table
// file.
constexpr MessageId kMessages[] = {{15, 101}, {15, 4}, {15, 3}, {4, 106}, {4, 114}, {4, 119}};
constexpr MessageId kTaskData = {4, 17};
constexpr MessageId kUpgradeResult = {3, 60};
constexpr size_t kRecipeSelector = std::size(kMessages);
constexpr size_t kPriceSelector = kRecipeSelector + 1;
constexpr size_t kTaskSelector = kRecipeSelector + 2;
constexpr size_t kUpgradeResultSelector = kRecipeSelector + 3;
constexpr size_t kKindRuleSelector = kRecipeSelector + 4;
constexpr size_t kUpgradeTableSelector = kRecipeSelector + 5;
constexpr size_t kSelectorCount = kUpgradeTableSelector + 1;
constexpr uint32_t kTierRecipes[] = {5, 0, 6, 7};

ExchangeActivityHandler* s_Handler = nullptr;

bool InitializeWindow88Fuzz()
{
    InitializeGameFuzzEngine("Window88 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 1;
    defs->At(0).id = 64;
    defs->At(0).linkId = 80;
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).key = 80;
    links->At(0).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(std::size(kTierRecipes)));
    for (int32_t i = 0; i < links->At(0).items->GetLength(); ++i)
        links->At(0).items->At(i) = LinkItem{kTierRecipes[i], 0, static_cast<uint16_t>(i == 3 ? 700 : 0), 2};
    ActivityTables::get_Instance()->StoreLinkRows(links);
    DataMgr::get_Instance()->SetServerTime(46000.5);
    // Two daily tasks the server's task list may name (ids 1 and 2; a counter task and a flag task).
    auto* tasks = System::ArrayOf<TaskTableRow>::New(2);
    tasks->At(0) = TaskTableRow{};
    tasks->At(0).taskId = 1;
    tasks->At(0).scheduleKind = 1;
    tasks->At(0).conditionType = 16;
    tasks->At(0).params[0] = 2;
    tasks->At(0).params[1] = 3;
    tasks->At(1) = TaskTableRow{};
    tasks->At(1).taskId = 2;
    tasks->At(1).scheduleKind = 2;
    tasks->At(1).conditionType = 1;
    TaskTables::get_Instance()->StoreTasks(tasks);
    ActivityData data{};
    data.Init(0);
    data.kind = 1;
    data.endTime = System::DateTime::Create(2030, 1, 1);
    Window88Entry* entry = Window88Entry::New(ExchangeActivityHandler::kKind, 1);
    entry->SetActivity(ActivityEntry::New(64, data));
    s_Handler = Runtime::New<ExchangeActivityHandler>();
    Runtime::GCHandle::New(entry);
    Runtime::GCHandle::New(s_Handler);
    s_Handler->SetEntry(entry);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeWindow88Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const size_t selector = data[0] % kSelectorCount;
    if (selector < std::size(kMessages))
        DispatchGameFuzzFrame(kMessages[selector].group, kMessages[selector].subtype, data + 1, size - 1);
    else if (selector == kTaskSelector)
        DispatchGameFuzzFrame(kTaskData.group, kTaskData.subtype, data + 1, size - 1);
    else if (selector == kUpgradeResultSelector)
        DispatchGameFuzzFrame(kUpgradeResult.group, kUpgradeResult.subtype, data + 1, size - 1);
    else if (selector == kUpgradeTableSelector)
    {
        if (UpgradeEntryTable::get_Instance()->LoadTable(data + 1, size - 1))
        {
            SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
            upgrades->Clear();
            upgrades->Load(1, nullptr);
            for (int32_t i = 0; i < upgrades->GetCount(); ++i)
                if (upgrades->GetAt(i).sceneKey != 1)
                    std::abort();
        }
    }
    else
        CraftTables::get_Instance()->LoadTable(selector == kKindRuleSelector ? CraftTable::KindRules
                                               : selector == kPriceSelector  ? CraftTable::Prices
                                                                             : CraftTable::Recipes,
                                               data + 1, size - 1);
    // The recipes of the tables as they now stand.
    s_Handler->SetEntry(s_Handler->GetEntry());
    s_Handler->Refresh();
    const int32_t rows = s_Handler->GetRowCount();
    if (rows != 3)
        std::abort();
    int32_t previous = -1;
    for (int32_t i = 0; i < rows; ++i)
    {
        const int32_t order = s_Handler->GetRow(i).order;
        if (order <= previous || order >= static_cast<int32_t>(std::size(kTierRecipes)) || kTierRecipes[order] == 0)
            std::abort();
        previous = order;
    }
    if (s_Handler->GetState() < 1 || s_Handler->GetState() > 3)
        std::abort();
    return 0;
}
