// The hand-offs between the entry windows: the selected row, window 15 and window 17 with their
// arguments and the navigation stack, the detail callback, the foreign row, the free count of
// priced action 29 from a 4/106 reply, and the entry table's messages marking the lists changed.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Log shared by the recorder windows: each OnShow appends "id:arg,arg", so a test can check which
// window opened, with which arguments and in what order. It is static and outlives a test, so the
// fixture constructor clears it.
std::vector<std::string> s_Shown;
int s_Calls = 0;

class EntryWindowRecorder final : public WindowBase
{
public:
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string text = std::to_string(GetWindowId()) + ":";
        // Null args and an empty array both give just the id and a colon; arguments 1, 2, 3 on
        // window 39 give "39:1,2,3".
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            text += (i == 0 ? "" : ",") + std::to_string(args->At(i));
        s_Shown.push_back(text);
    }
    static void RegisterClass(Runtime::ClassBuilder<EntryWindowRecorder>&) {}
};

// Counts the detail callback's calls through s_Calls, and also serves as the object whose identity
// the foreign row must hand back.
class CallbackTarget final : public System::Object
{
public:
    void Called() { ++s_Calls; }
    static void RegisterClass(Runtime::ClassBuilder<CallbackTarget>&) {}
};

class EntryHandOffTest : public ApiTest
{
protected:
    EntryHandOffTest()
    {
        // The constructor runs for each test, but class registration lasts across tests. Only the
        // recorder is checked, so both classes have to be registered together in this block.
        if (!Runtime::ClassOf<EntryWindowRecorder>()->IsRegistered())
        {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("EntryTests.dll");
            Runtime::RegisterClass<EntryWindowRecorder, WindowBase>(image, "Tests", "EntryWindowRecorder");
            Runtime::RegisterClass<CallbackTarget, System::Object>(image, "Tests", "CallbackTarget");
        }
        Reset();
        // A UI manager another test made or left is not this test's: its windows are
        // registered afresh on a new one.
        UIMgr::DestroyInstance();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        UIMgr::ClearNavigationStack();
        // A window has to be registered under its id before the hand-offs can show it; the
        // recorders stand in for the three real windows.
        for (int32_t id : {EntryListMgr::kEntryWindowId, EntryListMgr::kDetailWindowId, EntryListMgr::kChoiceWindowId})
            EXPECT_TRUE(ui->RegisterWindow(id, NewObject("EntryWindow")->AddComponent<EntryWindowRecorder>()));
        s_Shown.clear();
        s_Calls = 0;
        PlayerRow row{};
        row.dataId = 4;
        PlayerDataMgr::get_Instance()->StoreUnit(2, row);
        // Only slot 2 is stored, so with a count of 6 the other counted slots are empty. Row 5 is
        // therefore in range but holds no entry, which the window 15 test relies on.
        PlayerDataMgr::get_Instance()->SetUnitCount(6);
    }
    ~EntryHandOffTest() override
    {
        UIMgr::ClearNavigationStack();
        UIMgr::DestroyInstance();
        Reset();
    }
    // Runs before and after each test, so that selection, detail state and stored rows do not leak
    // from one test into the next.
    static void Reset()
    {
        PlayerDataMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
    }
    static int32_t StackDepth() { return UIMgr::GetNavigationStack()->GetLength(); }
    // Binds Called to the given target. The cast holds because the delegate is created with
    // EntryWindowCallback's own runtime class.
    static EntryWindowCallback* Callback(CallbackTarget* target)
    {
        return static_cast<EntryWindowCallback*>(
            System::Delegate::Of<&CallbackTarget::Called>(Runtime::ClassOf<EntryWindowCallback>(), target));
    }
};

TEST_F(EntryHandOffTest, Window15OpensOnlyForAnEntry)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    // Row 3 is neither of the rows shown below, so a refused call that still changed the selection
    // would be noticed.
    lists->SetSelectedRow(3);
    lists->ShowEntryInWindow15(5);
    EXPECT_EQ(lists->GetSelectedRow(), 3);
    EXPECT_TRUE(s_Shown.empty());
    EXPECT_EQ(StackDepth(), 0);

    lists->ShowEntryInWindow15(2);
    EXPECT_EQ(lists->GetSelectedRow(), 2);
    EXPECT_EQ(StackDepth(), 1);
    EXPECT_EQ(UIMgr::GetTopWindowId(), EntryListMgr::kEntryWindowId);

    // Window 15 is on top after the previous call, and opening the window already on top goes back
    // instead, so the stack is emptied first.
    UIMgr::ClearNavigationStack();
    lists->ShowEntryInWindow15Rebuilt(2);
    // Of the six counted rows only row 2 holds an id, so the rebuilt list is that row alone.
    EXPECT_EQ(lists->GetEntryCount(), 1);
    EXPECT_EQ(lists->GetEntryAt(0), 2);
}

TEST_F(EntryHandOffTest, DetailWindowTakesTheStackOnlyWithAMode)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->OpenDetailWindow(7, 0, nullptr);
    EXPECT_EQ(StackDepth(), 0);
    // Comparing the whole log also proves that window 17 was shown exactly once, although mode 0
    // put nothing on the stack.
    EXPECT_EQ(s_Shown, (std::vector<std::string>{"17:0"}));
    EXPECT_EQ(lists->GetDetailValue(), 7);
    lists->OpenDetailWindow(8, 1, nullptr);
    EXPECT_EQ(StackDepth(), 1);
    EXPECT_EQ(lists->GetDetailMode(), 1);

    lists->OpenWindow17WithTargetFlagged(9, nullptr);
    EXPECT_TRUE(lists->GetDetailFlag());
    // The previous call left mode 1, so reading 0 here shows that this way of opening resets the
    // mode.
    EXPECT_EQ(lists->GetDetailMode(), 0);
    // Runs after the flagged variant on purpose: the flag is still set and must be cleared by the
    // plain one.
    lists->OpenWindow17WithTarget(9, nullptr);
    EXPECT_FALSE(lists->GetDetailFlag());

    EntryListMgr::ShowWindow39(1, 2, 3);
    EXPECT_EQ(s_Shown.back(), "39:1,2,3");
}

TEST_F(EntryHandOffTest, DetailCallbackAndForeignRow)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    auto* target = Runtime::New<CallbackTarget>();
    lists->OpenWindow17WithTarget(1, Callback(target));
    lists->InvokeDetailCallback();
    EXPECT_EQ(s_Calls, 1);

    PlayerRow foreign{};
    // Id 77 differs from the stored row's id 4, so reading it back shows that the record came from
    // the caller and not from the player data.
    foreign.dataId = 77;
    UnitStats extra{};
    extra.power = 1234;
    lists->ShowForeignEntryRecord(foreign, extra, target, nullptr);
    // The foreign record sends two arguments, where OpenDetailWindow in mode 0 sent one.
    EXPECT_EQ(s_Shown.back(), "17:1,0");
    // A null callback replaces the earlier one: nothing is called.
    lists->InvokeDetailCallback();
    EXPECT_EQ(s_Calls, 1);
    PlayerRow row{};
    UnitStats stats{};
    System::Object* object = nullptr;
    lists->GetForeignEntry(row, stats, object);
    EXPECT_EQ(row.dataId, 77);
    EXPECT_EQ(stats.power, 1234);
    EXPECT_EQ(object, target);
}

TEST_F(EntryHandOffTest, FreeCountIsTheDifferenceOfThePair)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    struct Case
    {
        uint8_t first, second, expected;
    };
    // The count is second minus first in eight bits: 5 - 3 = 2, while 3 - 5 = -2 wraps to 254.
    for (const Case c : {Case{3, 5, 2}, Case{5, 3, 254}, Case{0, 0, 0}})
    {
        lists->OnFreeCountPair(c.first, c.second);
        EXPECT_EQ(lists->GetFreeCount(), c.expected) << int(c.first) << " " << int(c.second);
    }
}

TEST_F(EntryHandOffTest, EntryTableMessagesMarkTheLists)
{
    // The handlers are called directly below, without a connection; this listener is what carries
    // each message on to the entry lists.
    PlayerDataHandlers::SetUnitTableListener(&EntryListMgr::OnUnitTableMessage);
    EntryListMgr* lists = EntryListMgr::get_Instance();
    // 4/2 op 2 empties slot 2; 4/3 kind 6 a level block; 4/3 kind 7 an id and a level block.
    Packet removed = HandlerPacket(4, 2, {2, 2, 0});
    PlayerDataHandlers::OnUnitRow(removed);
    EXPECT_EQ(lists->GetRowsChanged(), 1);
    EXPECT_EQ(lists->GetNoticeFlag(), 0);
    // After the kind and slot 1 come the eight bytes of the level block. A level change alone
    // leaves the notice flag at 0.
    Packet level = HandlerPacket(4, 3, {6, 1, 5, 0, 0, 0, 0, 0, 0, 0});
    PlayerDataHandlers::OnUnitRowChange(level);
    EXPECT_EQ(lists->GetNoticeFlag(), 0);
    // Kind 7 puts a two-byte id before the same block: 9, 0 reads as id 9, low byte first. The new
    // id is what raises the notice flag.
    Packet changed = HandlerPacket(4, 3, {7, 1, 9, 0, 5, 0, 0, 0, 0, 0, 0, 0});
    PlayerDataHandlers::OnUnitRowChange(changed);
    EXPECT_EQ(lists->GetNoticeFlag(), 1);
    // The mark is still 1 from the removal, so without this reset the check after the 4/1 table
    // would pass whatever that message did.
    lists->SetRowsChanged(0);
    Packet table = HandlerPacket(4, 1, {1, 0, 0, 0});
    PlayerDataHandlers::OnUnitRows(table);
    EXPECT_EQ(lists->GetRowsChanged(), 1);
    // Reset does not touch the listener, so it has to be removed here or later tests would keep
    // calling into the entry lists.
    PlayerDataHandlers::SetUnitTableListener(nullptr);
}
} // namespace
