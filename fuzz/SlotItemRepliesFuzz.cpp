// The slot item and talent windows' replies of arbitrary bytes: the item attached (4/8), the
// item slots (4/52), the timers (4/130) and the talent points (4/60) through the client's
// dispatch into the open windows 28 (slot item training), 29 (the picker), 31 (the stage-up,
// its material query asked again when the second byte's low bit is set) and 33 (the talent
// tree), over slot items of one group with attributes. No connection: requests end in the
// connection-lost dialog. A crash, a hang, a sanitizer report, a stage-up window counting more
// slot replies than there are slots (or still waiting after as many), a training slot state
// other than idle, training or finished, or a picker selection the window did not ask for is a
// finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct SlotItemMessage
{
    uint8_t group;
    uint8_t subtype;
};

constexpr SlotItemMessage kSlotItemMessages[] = {{4, 8}, {4, 52}, {4, 130}, {4, 60}};

SlotItemTrainingWindow* g_Training = nullptr;
SlotItemPickWindow* g_Picker = nullptr;
SlotItemStageUpWindow* g_StageUp = nullptr;

System::ArrayOf<int32_t>* SlotItemArgs(int32_t a, int32_t b)
{
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = a;
    args->At(1) = b;
    return args;
}

void StoreSlotItems()
{
    auto* items = System::ArrayOf<ItemRow>::New(1);
    ItemRow item{};
    item.Init(0);
    item.id = 1;
    item.type = LineupMgr::kAttachableKind;
    item.grade = 2;
    items->At(0) = item;
    DataMgr::get_Instance()->StoreItemRows(items);
    const ItemGroupKeyRow key{1, 5};
    AffinityTables::get_Instance()->StoreItemGroupKeys(&key, 1);
    ItemGroupRecord group{};
    group.key = 5;
    group.nameTextId = 5005;
    group.attributes[0] = ItemAttribute{1, 5, 10, 3};
    group.attributes[1] = ItemAttribute{2, 40, 15, 3};
    ItemGroupTable::get_Instance()->StoreGroups(&group, 1);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < 4; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = 1;
        row.byteD = static_cast<uint8_t>(i);
        row.pair[0] = static_cast<uint16_t>(i % 3);
        player->SetItemRow(i, row);
    }
}

bool InitializeSlotItemFuzz()
{
    InitializeGameFuzzEngine("Slot Item Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    AddGameFuzzWindow<SlotItemTrainingWindow>(ui, SlotItemTrainingWindow::kWindowId);
    AddGameFuzzWindow<SlotItemPickWindow>(ui, SlotItemPickWindow::kWindowId);
    AddGameFuzzWindow<SlotItemStageUpWindow>(ui, SlotItemStageUpWindow::kWindowId);
    AddGameFuzzWindow<TalentTreeWindow>(ui, TalentTreeWindow::kWindowId);
    ui->TryGetWindow<SlotItemTrainingWindow>(SlotItemTrainingWindow::kWindowId, g_Training);
    ui->TryGetWindow<SlotItemPickWindow>(SlotItemPickWindow::kWindowId, g_Picker);
    ui->TryGetWindow<SlotItemStageUpWindow>(SlotItemStageUpWindow::kWindowId, g_StageUp);
    TalentTreeWindow* talents = nullptr;
    ui->TryGetWindow<TalentTreeWindow>(TalentTreeWindow::kWindowId, talents);
    StoreSlotItems();
    LineupMgr::get_Instance()->LoadLineups();
    LineupMgr::get_Instance()->SetCurrentLineup(0);
    auto* one = System::ArrayOf<int32_t>::New(1);
    one->At(0) = 0;
    g_Training->Show(one);
    g_StageUp->Show(nullptr);
    LineupMgr::get_Instance()->BuildCandidates();
    g_Picker->Show(SlotItemArgs(1, SlotItemPickWindow::kModeEquip));
    talents->Show(one);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeSlotItemFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const SlotItemMessage& id = kSlotItemMessages[data[0] % std::size(kSlotItemMessages)];
    if (size >= 2 && (data[1] & 1) != 0)
        g_StageUp->RequestMaterialCandidates();
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    if (g_StageUp->GetReplyCount() > SlotItemStageUpWindow::kSlotCount)
        std::abort();
    if (g_StageUp->GetReplyCount() == SlotItemStageUpWindow::kSlotCount && g_StageUp->IsAwaitingReplies())
        std::abort();
    for (int32_t slot = 0; slot < SlotItemTrainingWindow::kSlotCount; ++slot)
        if (g_Training->GetSlotView(slot).state > 2)
            std::abort();
    if (g_Picker->GetSelectedIndex() != 1)
        std::abort();
    return 0;
}
