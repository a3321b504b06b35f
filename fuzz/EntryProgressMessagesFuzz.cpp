// Window 12's board messages of arbitrary bytes: the board (3/21), the feed result (3/22), a new
// board (3/23), the notice (3/24), the progress counts (4/113), the character slots (3/50, which
// window 12's slot view takes) and window 13's upgrade quote (4/68) through the client's dispatch,
// with window 12 shown in its progress view; then a feed driven by the input: the second byte
// picks the entry, the third the material slot, the fourth the frames it is held (a tap for 0).
// No connection: the requests end in the connection-lost dialog. A crash, a hang, a sanitizer
// report, a gauge outside 0..1, more than four entries listed, or a held amount above the units
// of the slot, or a selected character slot outside the ten is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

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

constexpr MessageId kMessages[] = {{3, 21}, {3, 22}, {3, 23}, {3, 24}, {4, 113}, {3, 50}, {4, 68}};

EntryProgressWindow* g_Window = nullptr;

// Pool rows 1-3 of kind 101 (entries 11-13, capacities 100, 5, 0), progress type 1 with the
// materials 41 (3 units held, 7 a unit) and 42 (200 held, 0 a unit), and window 12 shown.
bool InitializeEntryProgressFuzz()
{
    InitializeGameFuzzEngine("Entry Progress Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    AddGameFuzzWindow<EntryProgressWindow>(ui, EntryProgressWindow::kWindowId);
    g_Window = EntryProgressWindow::Find();
    DataMgr::get_Instance()->SetServerTime(46000.5);
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(41 + i);
        items->At(i).type = 120;
        items->At(i).value8 = 255;
        items->At(i).refs->At(0).amount = i == 0 ? 7 : 0;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(20);
    PlayerRowRecord a = PlayerRowRecord::NewRow();
    a.id = 41;
    a.byteA = 3;
    player->SetItemRow(1, a);
    PlayerRowRecord b = PlayerRowRecord::NewRow();
    b.id = 42;
    b.byteA = 200;
    player->SetItemRow(2, b);
    BagMgr::get_Instance()->LoadFromPlayerData();
    DrawPoolMgr::SetPoolTable({{1, 101, 11, 100, 0}, {2, 101, 12, 5, 0}, {3, 101, 13, 0, 0}});
    SlotBoardMgr* board = SlotBoardMgr::get_Instance();
    auto* details = System::ArrayOf<ProgressDetail>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        details->At(i) = ProgressDetail{static_cast<uint16_t>(i + 1), 1, 0, 0};
    board->SetProgressDetails(details);
    auto* materials = System::ArrayOf<uint16_t>::New(2);
    materials->At(0) = 41;
    materials->At(1) = 42;
    board->SetMaterialsOfType(1, materials);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 101;
    g_Window->Show(args);
    return true;
}

void CheckWindow()
{
    const float fill = g_Window->GetGaugeFill();
    if (!(fill >= 0.0f && fill <= 1.0f))
        std::abort();
    if (SlotBoardMgr::get_Instance()->GetVisibleSlots()->GetCount() > SlotBoardMgr::kVisibleMax)
        std::abort();
    const int32_t selected = CharacterSlotMgr::GetSelectedIndex();
    if (selected < -1 || selected >= CharacterSlotMgr::kSlotCount)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeEntryProgressFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const MessageId& id = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    g_Window->RefreshProgressList();
    CheckWindow();
    if (size < 4)
        return 0;
    SlotBoardMgr* board = SlotBoardMgr::get_Instance();
    BoardSlotList* list = board->GetVisibleSlots();
    if (list->GetCount() > 0)
    {
        const int32_t index = data[1] % list->GetCount();
        g_Window->SelectProgressEntry(index, list->Get(index));
    }
    const int32_t slot = data[2] % EntryProgressWindow::kMaterialSlots;
    const int32_t frames = data[3] % 40;
    if (frames == 0)
        g_Window->OnMaterialClick(slot);
    else
    {
        g_Window->OnMaterialPress(slot);
        for (int32_t i = 0; i < frames; ++i)
        {
            g_Window->Update();
            if (EntryProgressWindow::FeedBusy && SlotBoardMgr::s_ActionCount > board->GetMaterialCount(slot))
                std::abort();
        }
        g_Window->OnMaterialRelease();
    }
    CheckWindow();
    if (EntryProgressWindow::FeedBusy)
        std::abort();
    return 0;
}
