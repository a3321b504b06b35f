// Collection set lists, party candidates and player briefs of arbitrary bytes through the
// client's dispatch while windows 108, 127 and 130 are up: the first input byte picks the message
// (3/70 the collection's replies, 15/21 and 15/22 the party's candidates and pick, 1/5 a player
// brief for the card, 5/51 the party's list); the rest is the body. After each message window 127
// shows its slots page and set detail for every set of its slots, the party window lists its
// history and the card refreshes. There is no connection: requests end in the connection-lost
// dialog. A crash, a hang or a sanitizer report is a finding, and so is a set detail page that
// shows a set the tables do not have.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/New.h"
#include "game/data/tables/CollectionTables.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/features/triopick/views/Window130.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct Message
{
    uint8_t group;
    uint8_t subtype;
};
constexpr Message kMessages[] = {{3, 70}, {15, 21}, {15, 22}, {1, 5}, {5, 51}};

template <class T>
T* AddWindow(UIMgr* ui, int32_t id)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window"));
    T* window = holder->AddComponent<T>();
    ui->RegisterWindow(id, window);
    return window;
}

CollectionWindow* s_Collection = nullptr;
Window130* s_Party = nullptr;
PlayerCardWindow* s_Card = nullptr;

bool InitializeCollectionAndPartyFuzz()
{
    InitializeGameFuzzEngine("Collection And Party Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    // Sets 1 to 3 of entries 1 to 4 (set 3 lists more members than a page shows).
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        entries->At(i) = CollectionEntryRecord{};
        entries->At(i).id = static_cast<uint8_t>(i + 1);
        entries->At(i).ownedFlag = static_cast<uint16_t>(101 + i);
        entries->At(i).roleId = static_cast<uint16_t>(301 + i);
    }
    CollectionTables::get_Instance()->StoreEntries(entries);
    auto* sets = System::ArrayOf<CollectionSetRecord>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        sets->At(i) = CollectionSetRecord{};
        sets->At(i).id = static_cast<uint8_t>(i + 1);
        sets->At(i).members = System::ArrayOf<uint16_t>::New(i == 2 ? 12 : 2);
        for (int32_t m = 0; m < sets->At(i).members->GetLength(); ++m)
            sets->At(i).members->At(m) = static_cast<uint16_t>(1 + m % 4);
    }
    CollectionTables::get_Instance()->StoreSets(sets);
    s_Collection = AddWindow<CollectionWindow>(ui, CollectionWindow::kWindowId);
    s_Collection->OnInit();
    s_Collection->Show(System::ArrayOf<int32_t>::New(0));
    s_Party = AddWindow<Window130>(ui, Window130::kWindowId);
    s_Party->OnInit();
    s_Party->Show(System::ArrayOf<int32_t>::New(0));
    s_Card = AddWindow<PlayerCardWindow>(ui, PlayerCardWindow::kWindowId);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeCollectionAndPartyFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const Message& message = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(message.group, message.subtype, data + 1, size - 1);
    CollectionMgr* collection = CollectionMgr::get_Instance();
    s_Collection->OpenSlots();
    for (int32_t slot = 0; slot < CollectionMgr::kSlotCount; ++slot)
    {
        const uint8_t set = collection->GetSlot(slot);
        const int32_t shown = s_Collection->GetDetailPage()->GetShownSet();
        s_Collection->OpenSet(set);
        s_Collection->PlaceSet(set);
        const int32_t now = s_Collection->GetDetailPage()->GetShownSet();
        if (now != shown && CollectionTables::get_Instance()->GetSet(static_cast<uint8_t>(now)).id == 0)
            std::abort();
    }
    s_Collection->CloseSet();
    s_Party->ShowList();
    s_Party->UpdateCountdown();
    for (int32_t slot = 0; slot < Window130::kSlotCount; ++slot)
        s_Party->SelectSlot(slot);
    if (s_Card->IsShown())
        s_Card->Refresh();
    return 0;
}
