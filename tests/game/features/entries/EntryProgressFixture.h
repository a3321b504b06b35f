// The slot board, bag and item rows window 12's progress tests share: pool rows 7 (entry 301,
// capacity 100) and 8 (entry 302, capacity 50) of kind 101, both of progress type 2 (texts 600
// and 601), whose materials are items 41 (5 a unit), 42 (4 a unit) and 43; held: item 41 x3 in
// bag slot 1, item 42 x20 in slot 2, item 43 none; the board's entries 0 and 1 of kind 101: entry
// 301 at progress 10 and entry 302 at 48, both expiring two hours after the server time. Main
// thread.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "platform/runtime/System/DateTime.h"
#include "tests/game/features/items/ItemFixtures.h"

#include <vector>

namespace EntryProgressFixture
{
// The managers and window 12's statics as a fresh game has them.
inline void Reset()
{
    DataMgr::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
    BagMgr::DestroyInstance();
    SlotBoardMgr::DestroyInstance();
    PaidActionMgr::DestroyInstance();
    DrawPoolMgr::SetPoolTable({});
    SlotBoardMgr::s_SelectedVisibleIndex = -1;
    SlotBoardMgr::s_ActionCount = 1;
    EntryProgressWindow::FeedBusy = false;
    EntryProgressWindow::SelectedMaterial = 0;
    EntryProgressWindow::CurrentProgress = ProgressRecord{};
}

// Stores the rows, the texts given (with the items' names) and the board at server time `now`.
inline void Store(System::DateTime now, ScannedRows<TextTable> texts)
{
    ItemRow a = ItemFixtures::Row(41, 120);
    a.refs->At(0).amount = 5;
    a.value8 = 99;
    ItemRow b = ItemFixtures::Row(42, 120);
    b.refs->At(0).amount = 4;
    b.value8 = 99;
    texts.push_back(TextTable{600, System::String::NewUtf8("first")});
    texts.push_back(TextTable{601, System::String::NewUtf8("second")});
    ItemFixtures::Store({a, b, ItemFixtures::Row(43, 120)}, texts);
    DataMgr::get_Instance()->SetServerTime(now.ToOADate());
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    PlayerDataMgr::get_Instance()->SetItemRow(1, ItemFixtures::Slot(41, 3));
    PlayerDataMgr::get_Instance()->SetItemRow(2, ItemFixtures::Slot(42, 20));
    BagMgr::get_Instance()->LoadFromPlayerData();

    SlotBoardMgr* board = SlotBoardMgr::get_Instance();
    DrawPoolMgr::SetPoolTable({{7, 101, 301, 100, 0}, {8, 101, 302, 50, 0}});
    auto* details = System::ArrayOf<ProgressDetail>::New(2);
    details->At(0) = ProgressDetail{7, 2, 600, 601};
    details->At(1) = ProgressDetail{8, 2, 600, 601};
    board->SetProgressDetails(details);
    auto* materials = System::ArrayOf<uint16_t>::New(3);
    materials->At(0) = 41;
    materials->At(1) = 42;
    materials->At(2) = 43;
    board->SetMaterialsOfType(2, materials);
    board->GetSlots()->At(0) = BoardSlotEntry{101, 301, now.AddHours(2), 10, 0};
    board->GetSlots()->At(1) = BoardSlotEntry{101, 302, now.AddHours(2), 48, 0};
}
// The slot view's characters: 501 (grade 1; name text 700, description 710) and 502 (grade 6,
// past the grade tables; 701, 711).
inline void StoreCharacters()
{
    auto* characters = System::ArrayOf<CharacterRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        CharacterRow& row = characters->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(501 + i);
        row.nameText = 700 + i;
        row.descriptionText = 710 + i;
        row.grade = i == 0 ? 1 : 6;
    }
    DataMgr::get_Instance()->StoreCharacterRows(characters);
}
} // namespace EntryProgressFixture
