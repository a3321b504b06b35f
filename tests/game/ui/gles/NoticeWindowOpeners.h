// How the game opens the notices and dialogs of the window table, for its rows: each opener
// gives the window's manager the records it shows (our own: a place's name, a drawn notice
// picture, marked entries) and opens the window through it, as the feature that owns it does.
// Main thread; the windows' classes must be registered.
#pragma once

#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/data/DataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/ServerRow.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/framework/TextUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/GameEventPayloads.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/noticepages/NoticePageMgr.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/FixedRowTableFiles.h"

#include <string>
#include <vector>

namespace noticeopeners
{
// The game's placeholder values, which it installs at start (the texts' "%code&n%" filled).
inline void FillPlaceholders() { PlaceholderValues::Install(); }
// The player arrives in a scene: the banner names it.
inline void ArriveInAScene()
{
    FillPlaceholders();
    LocationTitleSources sources;
    sources.locationName = [] { return System::String::NewUtf8("Old Harbour"); };
    LocationTitleWindow::SetSources(sources);
    LocationTitleWindow::ShowOnArrival();
}
// A scene change fades the screen to a dark veil (window 65 shown, then the fade handed over).
inline void FadeTheScreen()
{
    UIMgr::get_Instance()->ShowWindow(65, System::ArrayOf<int32_t>::New(0));
    Window65Event fade;
    fade.to[3] = 160;
    GameEventHub::get_Instance()->Fire(fade);
}
// A value preview of row 1 (window 77's preview button): the preview table's row 1 gives two
// values (a reward and a bonus).
inline void PreviewAValue()
{
    FillPlaceholders();
    auto* rows = System::ArrayOf<PreviewRow>::New(1);
    rows->At(0) = PreviewRow{1, 1, 0, {120, 40, 0}, System::String::NewUtf8("Harvest"), 0};
    PreviewRowTable::get_Instance()->StoreRows(rows);
    ValuePreviewMgr::get_Instance()->Show(1);
}
// The text report of kind 2 (window 92's first action).
inline void AskForAReport() { TextSubmitMgr::ShowWindow93(2); }
// The notice walk with a page's picture downloaded: a drawn notice (a sky band over a field).
template <int32_t Page = 0>
inline void ShowANoticePage()
{
    // Each page its own picture: the horizon lower a page further.
    const int horizon = 12 + 6 * Page;
    auto* picture = Runtime::New<NuvraEngine::Texture2D>(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            picture->SetPixel(x, y, y > horizon ? NuvraEngine::Color{0.35f, 0.55f, 0.85f, 1.0f} : NuvraEngine::Color{0.3f, 0.6f, 0.25f, 1.0f});
    picture->Apply();
    NoticePageMgr::get_Instance()->SetTexture(Page, picture);
    NoticePageMgr::get_Instance()->OnPageLoaded(Page);
}
// The option menu in its plain mode.
inline void OpenTheOptionMenu()
{
    FillPlaceholders();
    OptionMenuMgr::Show(OptionMenuMode::Plain);
}
// The counted attempts as the shop opens them: the prices of actions 5 and 61 asked of the
// loopback world (3/30), then the two counters (4/106); their replies open window 85. The price
// requests earlier rows sent before the price handlers were registered went unanswered: dropped.
inline void AskForTheCountedAttempts()
{
    FillPlaceholders();
    PaidActionMgr::get_Instance()->Reset();
    PaidActionMgr::RegisterHandlers();
    PlayerVarMgr::RegisterHandlers();
    CountedPurchaseMgr::get_Instance()->RequestActionEntries();
}
// A tier reward's steps: the demo's reward rows in the reward table as the game's start-up loads
// them, and its step ladder (items 301, 302 and 310 at 10, 25 and 50) against a count of 12: three
// step lines, the second marked as the one the count reaches.
inline void ShowRewardSteps()
{
    FillPlaceholders();
    const std::vector<FixedRowTableFiles::RewardDemoRow> demo = FixedRowTableFiles::RewardDemoRows();
    auto* rows = System::ArrayOf<RewardRecord>::New(static_cast<int32_t>(demo.size()));
    for (int32_t r = 0; r < rows->GetLength(); ++r)
    {
        const FixedRowTableFiles::RewardDemoRow& row = demo[static_cast<size_t>(r)];
        rows->At(r).id = row.id;
        rows->At(r).entries = System::ArrayOf<QuestRewardEntry>::New(static_cast<int32_t>(row.entries.size()));
        for (size_t e = 0; e < row.entries.size(); ++e)
            rows->At(r).entries->At(static_cast<int32_t>(e)) = row.entries[e];
    }
    DataMgr::get_Instance()->StoreRewardRecords(rows);
    RewardListMgr::get_Instance()->Show(FixedRowTableFiles::kStepLadderReward, 12, true);
}
// Window 101's world button: the pick list in server mode, over the server list the game holds
// from its start-up download (the demo's three worlds on the loopback address: the first and third
// busy, the second open).
inline void PickAWorld()
{
    FillPlaceholders();
    auto* servers = System::ArrayOf<ServerRow>::New(3);
    for (int32_t i = 0; i < servers->GetLength(); ++i)
    {
        const std::string name = "Server " + std::to_string(i + 1);
        servers->At(i) = ServerRow{static_cast<uint16_t>(i + 1), static_cast<uint8_t>((i + 1) % 2), System::String::NewUtf8(name.c_str()),
                                   System::String::NewUtf8("127.0.0.1")};
    }
    DataMgr::get_Instance()->StoreServerRows(servers);
    auto* mode = System::ArrayOf<int32_t>::New(1);
    mode->At(0) = 0;
    UIMgr::get_Instance()->ShowWindow(116, mode);
}
// An item dialog: two of the demo's items (the iron blade twice, a healing draught) with a note.
inline void AskAboutItems()
{
    auto* items = Runtime::New<ItemDialogMgr::Items>();
    items->Add(ItemAmount{301, 2});
    items->Add(ItemAmount{302, 1});
    ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
    dialog->SetItems(items);
    dialog->ShowWindow89(System::String::NewUtf8("Chest opened"), System::String::NewUtf8("You found:"),
                         System::String::NewUtf8("The items are in your bag."), nullptr, nullptr);
}
// An item reveal of the queue: the demo's unit 12 (its model would load in the world's slot).
inline void RevealAnItem()
{
    Window86QueueMgr* queue = Window86QueueMgr::get_Instance();
    queue->Enqueue(12, 3);
    queue->ShowNext();
}
} // namespace noticeopeners
