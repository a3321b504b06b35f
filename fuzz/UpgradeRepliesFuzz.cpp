// The upgrade windows' replies of arbitrary bytes: the whole-level upgrade (4/5), the title-up
// result (4/26), the refine options (4/31) and the timers (4/130) through the client's dispatch
// into open windows 18, 22 (its title and star tabs) and 25, then a refresh of window 22's tab
// the second byte picks. No connection: requests end in the connection-lost dialog. A crash, a
// hang, a sanitizer report, a star page with more than four satisfied slots or a chosen unit
// that is not one of the placed material units, or window 25 with more than two free uses is a
// finding.
#include "GameFuzzSetup.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct UpgradeMessage
{
    uint8_t group;
    uint8_t subtype;
};

constexpr UpgradeMessage kUpgradeMessages[] = {{4, 5}, {4, 26}, {4, 31}, {4, 130}};

UnitUpgradeWindow* g_Upgrade = nullptr;
UnitRefineWindow* g_Refine = nullptr;
StarUpTab* g_StarTab = nullptr;
TitleUpTab* g_TitleTab = nullptr;

bool InitializeUpgradeFuzz()
{
    InitializeGameFuzzEngine("Upgrade Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    AddGameFuzzWindow<RecycleWindow>(ui, RecycleWindow::kWindowId);
    AddGameFuzzWindow<UnitUpgradeWindow>(ui, UnitUpgradeWindow::kWindowId);
    AddGameFuzzWindow<UnitRefineWindow>(ui, UnitRefineWindow::kWindowId);
    ui->TryGetWindow<UnitUpgradeWindow>(UnitUpgradeWindow::kWindowId, g_Upgrade);
    ui->TryGetWindow<UnitRefineWindow>(UnitRefineWindow::kWindowId, g_Refine);
    g_TitleTab = Runtime::New<TitleUpTab>();
    g_StarTab = Runtime::New<StarUpTab>();
    g_Upgrade->tab1 = g_TitleTab;
    g_Upgrade->tab2 = g_StarTab;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (uint8_t slot = 0; slot < 5; ++slot)
    {
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(slot == 0 ? 3 : 21);
        unit.valueA = 30;
        unit.status = static_cast<uint8_t>(1 + slot);
        player->StoreUnit(slot, unit);
    }
    player->SetUnitCount(5);
    // Each star's next step asks for a unit of the same type and two of an item.
    GradeRequirementRecord steps[7] = {};
    for (uint8_t star = 0; star < 7; ++star)
    {
        steps[star].key = static_cast<uint8_t>(star + 1);
        steps[star].requirements[0] = EntryRequirement{StarUpTab::kSameTypeUnit, 1, 0};
        steps[star].requirements[1] = EntryRequirement{302, 2, 0};
    }
    EntryRuleTables::get_Instance()->StoreGradeRequirements(steps, 7);
    EntryListMgr::get_Instance()->SetSelectedRow(1);
    for (WindowBase* window : {static_cast<WindowBase*>(g_Upgrade), static_cast<WindowBase*>(g_Refine)})
        window->Show(nullptr);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeUpgradeFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const UpgradeMessage& id = kUpgradeMessages[data[0] % std::size(kUpgradeMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    if (g_Refine->GetFreeUses() > UnitRefineWindow::kMaxFreeUses)
        std::abort();
    if (size >= 3)
    {
        EntryListMgr* entries = EntryListMgr::get_Instance();
        // The third byte places a unit (or none) in a material slot.
        entries->SetReservedRow(static_cast<uint8_t>(data[2] % 6 == 5 ? 255 : data[2] % 6), data[2] / 6 % 4);
        g_Upgrade->selectedUnit = static_cast<uint8_t>(data[1] % 6);
        if (data[1] & 0x80)
        {
            g_TitleTab->Refresh();
            return 0;
        }
        // The star tab's slots as its refresh has just chosen them: a slot placed before the
        // reserved rows changed is not re-chosen until it refreshes.
        g_StarTab->Refresh();
        if (g_StarTab->satisfiedSlots > StarUpTab::kSlots)
            std::abort();
        for (int32_t i = 0; i < StarUpTab::kSlots; ++i)
            if (g_StarTab->slotChoice[i] != StarUpTab::kNoUnit && g_StarTab->slotChoice[i] != entries->GetReservedRow(i))
                std::abort();
    }
    return 0;
}
