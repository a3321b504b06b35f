// The window registry and the navigation stack with the hub's reports; showing windows that are
// not loaded yet (one load per id, the wait window up meanwhile, no retry of a failed load).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/FeatureEntry.h"
#include "game/data/tables/FeatureEntryTable.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/FeatureGate.h"
#include "game/ui/LinkInfo.h"
#include "game/ui/UIMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
// The second number of a hub report, as in {10, kShown}: the tests compare whole report lists, so
// the order of shows and hides counts as much as their number.
constexpr int32_t kShown = 1;
constexpr int32_t kHidden = 2;

// Each test starts with windows 10, 11, 12 and 3 registered and hidden. Registering sends no
// report, so a test that has not cleared Reports() can compare the list from its first open on.
class WindowNavigationTest : public UIFrameworkTest
{
protected:
    WindowNavigationTest()
    {
        ui = StartManager();
        a = RegisterTestWindow(ui, 10);
        b = RegisterTestWindow(ui, 11);
        c = RegisterTestWindow(ui, 12);
        // Window 3 is the wait window that a pending load puts up; the load tests watch it through
        // this pointer.
        wait = RegisterTestWindow(ui, 3);
    }

    // The ids from the bottom of the stack to the top, so {10, 11} means 11 was opened last. They
    // are copied out, so a later navigation step does not change a list already taken.
    std::vector<int32_t> StackIds()
    {
        std::vector<int32_t> ids;
        System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
        for (int32_t i = 0; i < stack->GetLength(); ++i)
            ids.push_back(stack->At(i).id);
        return ids;
    }

    UIMgr* ui = nullptr;
    RecordingWindow* a = nullptr;
    RecordingWindow* b = nullptr;
    RecordingWindow* c = nullptr;
    RecordingWindow* wait = nullptr;
};
} // namespace

TEST_F(WindowNavigationTest, OpeningTheWindowBelowTheTopGoesBack)
{
    ui->OpenWindow(10, nullptr);
    ui->OpenWindow(11, Args({4}));
    ui->OpenWindow(10, Args({9}));
    // The third open uncovers A (its first arguments kept) and closes B: A's show first.
    EXPECT_EQ(Reports(), WindowReports({{10, kShown}, {10, kHidden}, {11, kShown}, {10, kShown}, {11, kHidden}}));
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10}));
    EXPECT_TRUE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    // An open with arguments reaches the window as "show" with its values, while a hide arrives as
    // "visible 0".
    EXPECT_EQ(b->Hooks(), std::vector<std::string>({"show 4", "visible 0"}));
    EXPECT_EQ(ui->GetLastClosedWindowId(), 11);
    // 10 is now the sole entry, so it is the top and not the one below it.
    EXPECT_FALSE(UIMgr::IsPreviousWindow(10));
}

TEST_F(WindowNavigationTest, GoBackHidesTheTopAndShowsNothingWhenNothingIsBelow)
{
    ui->OpenWindow(10, nullptr);
    Reports().clear();
    ui->GoBack();
    EXPECT_EQ(Reports(), WindowReports({{10, kHidden}}));
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(StackIds().empty());
    // Popping the last entry empties the stack but leaves the current entry on the closed window;
    // it takes a further back to reset it.
    EXPECT_EQ(ui->GetCurrentEntry().id, 10);
    // The next back finds the stack empty and resets the current entry.
    ui->GoBack();
    EXPECT_EQ(ui->GetCurrentEntry().id, 0);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(WindowNavigationTest, BackToPopsTheEntriesAboveWithoutShowingThem)
{
    ui->OpenWindow(10, nullptr);
    ui->OpenWindow(11, nullptr);
    ui->OpenWindow(12, nullptr);
    Reports().clear();
    // Cleared after 12 has covered 11, so what is recorded from here on comes from BackTo alone.
    b->Hooks().clear();
    ui->BackTo(10);
    // The pops run from the top down: 12, then 11, then the target is shown. 11 is reported hidden
    // although 12 had already covered it, and it gets no show in between.
    EXPECT_EQ(Reports(), WindowReports({{12, kHidden}, {11, kHidden}, {10, kShown}}));
    EXPECT_EQ(b->Hooks(), std::vector<std::string>({"visible 0"}));
    EXPECT_TRUE(a->IsShown());
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10}));
    EXPECT_FALSE(ui->IsUnwinding());
    // The top's own id pops nothing and shows the top again.
    Reports().clear();
    ui->BackTo(10);
    EXPECT_EQ(Reports(), WindowReports({{10, kShown}}));
}

TEST_F(WindowNavigationTest, BackToAnIdNotOnTheStackLeavesNoUnwindingMark)
{
    ui->OpenWindow(10, nullptr);
    ui->OpenWindow(11, nullptr);
    // No entry matches 77, so the search pops 11 and 10 and runs out of stack. The unwinding mark
    // has to be cleared on this path too, since no target is reached that could end it.
    ui->BackTo(77);
    EXPECT_TRUE(StackIds().empty());
    EXPECT_FALSE(ui->IsUnwinding());
    // Later back steps uncover and show again.
    ui->OpenWindow(10, nullptr);
    ui->OpenWindow(12, nullptr);
    Reports().clear();
    ui->Back();
    // A back step shows the uncovered window before it hides the closed one, the same order as
    // opening the window below the top.
    EXPECT_EQ(Reports(), WindowReports({{10, kShown}, {12, kHidden}}));
    EXPECT_TRUE(a->IsShown());
}

TEST_F(WindowNavigationTest, ABadNumberInAWindowHookEndsTheNavigationStepQuietly)
{
    ui->OpenWindow(10, nullptr);
    // The window's show hook parses this text as a number. "eleven" fails by its format, and the
    // text given to window 12 further down fails by its size, being beyond int32.
    b->numberToParse = Text("eleven");
    ui->OpenWindow(11, Args({1}));
    // Pushed and hidden below as far as the step got; B's show raised inside it.
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10, 11}));
    EXPECT_FALSE(a->IsShown());
    c->numberToParse = Text("99999999999");
    ui->ReplaceTopWindow(12, Args({2}));
    // The replacement takes 11's place on the stack although its show failed, so the next back
    // still finds 10 below it.
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10, 12}));
    EXPECT_FALSE(b->IsShown());
    ui->Back();
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10}));
    EXPECT_TRUE(a->IsShown());
    // Other failures pass through.
    EXPECT_THROW(ui->AttachToLayer(a->get_gameObject(), UILayer::World), System::Exception*);
}

TEST_F(WindowNavigationTest, ShowAndHideOutsideTheStack)
{
    // An empty array counts as none: SetVisible, not Show.
    ui->ShowWindow(10, Args({}));
    ui->ShowWindow(11, Args({7, 8}));
    EXPECT_EQ(a->Hooks(), std::vector<std::string>({"visible 1"}));
    EXPECT_EQ(b->Hooks(), std::vector<std::string>({"show 7,8"}));
    // The second argument decides whether the hub is told: 10 is hidden without a report, 11 with
    // one.
    ui->HideWindow(10, false);
    ui->HideWindow(11, true);
    // No window has the id 55; hiding it does nothing and sends no report even with the flag set.
    ui->HideWindow(55, true);
    EXPECT_EQ(Reports(), WindowReports({{10, kShown}, {11, kShown}, {11, kHidden}}));
    EXPECT_TRUE(StackIds().empty());
    // A hidden window is not moved to another layer.
    ui->SetWindowLayer(10, UILayer::Top);
    EXPECT_EQ(a->GetLayer(), UILayer::Base);
    ui->ShowWindow(10, nullptr);
    ui->SetWindowLayer(10, UILayer::Top);
    EXPECT_EQ(a->GetLayer(), UILayer::Top);
    // The layer root is looked up by the layer's number, which is 9 for Top. The move changes the
    // window's parent as well as its stored layer.
    EXPECT_EQ(a->get_transform()->get_parent(), ui->GetLayerRoot(9)->get_transform());
}

TEST_F(WindowNavigationTest, TheHudAndTheReturnToTheMainScreen)
{
    RecordingWindow* hud = RegisterTestWindow(ui, 8);
    RecordingWindow* bar = RegisterTestWindow(ui, 49);
    RecordingWindow* menu = RegisterTestWindow(ui, 51);
    RecordingWindow* extra = RegisterTestWindow(ui, 103);
    RecordingWindow* mainScreen = RegisterTestWindow(ui, 101);
    // With false, window 103 is left out of the group: 8, 49 and 51 come up and 103 stays hidden.
    ui->ShowHudWindows(false);
    EXPECT_TRUE(hud->IsShown() && bar->IsShown() && menu->IsShown());
    EXPECT_FALSE(extra->IsShown());
    ui->HideHudWindows(true);
    EXPECT_FALSE(hud->IsShown() || bar->IsShown() || menu->IsShown());
    // The hide with true includes 103 and reports it although it was not shown, so a hidden report
    // does not prove that the window was up before.
    EXPECT_EQ(Reports(), WindowReports({{8, kShown}, {49, kShown}, {51, kShown}, {8, kHidden}, {49, kHidden},
                                        {51, kHidden}, {103, kHidden}}));
    // Back to the main screen: the stack emptied, every shown window hidden and reported, 101 shown.
    ui->ShowHudWindows(true);
    ui->OpenWindow(10, nullptr);
    ui->OpenWindow(11, nullptr);
    Reports().clear();
    ui->ReturnToMainScreen();
    EXPECT_TRUE(StackIds().empty());
    EXPECT_FALSE(ui->IsUnwinding());
    EXPECT_FALSE(hud->IsShown() || extra->IsShown() || a->IsShown() || b->IsShown());
    EXPECT_TRUE(mainScreen->IsShown());
    // Stack entries go first, from the top down, then the remaining shown windows, and 101 is
    // shown last. 10 is reported although 11 covered it; 12 and 3 were not opened and do not
    // appear.
    EXPECT_EQ(Reports(), WindowReports({{11, kHidden}, {10, kHidden}, {8, kHidden}, {49, kHidden}, {51, kHidden},
                                        {103, kHidden}, {101, kShown}}));
}

TEST_F(WindowNavigationTest, TwoShowsOfAnUnloadedIdLoadItOnceWithTheWaitWindowUp)
{
    // Window 20 has no object yet that could tell its layer, so the layers are registered by id
    // before the show. The loaded window is expected on Main, root 2.
    ui->RegisterWindowLayers();
    AddPrefab("UI020Twenty");
    ui->ShowWindow(20, Args({1}));
    // This show finds the load of 20 pending. It starts no second load and its arguments are
    // dropped: the window later gets "show 1", not "show 2".
    ui->ShowWindow(20, Args({2}));
    // The pending load shows window 3.
    EXPECT_TRUE(wait->IsShown());
    EXPECT_TRUE(ui->IsLoadingWindow(20));
    Frames(20);
    EXPECT_EQ(LoadCount("UI020"), 1);
    RecordingWindow* window = nullptr;
    ASSERT_TRUE(ui->TryGetWindow(20, window));
    EXPECT_TRUE(window->IsShown());
    // The order a loaded window can rely on: its widgets come first, then the init with its id,
    // and the show with the arguments of the first request last.
    EXPECT_EQ(window->Hooks(), std::vector<std::string>({"widgets 0", "init 20", "show 1"}));
    EXPECT_EQ(window->get_transform()->get_parent(), ui->GetLayerRoot(2)->get_transform());
    EXPECT_EQ(window->GetLayer(), UILayer::Main);
    // Then hides it.
    EXPECT_FALSE(wait->IsShown());
    EXPECT_FALSE(ui->IsLoadingWindow(20));
    // The load must give back its hold on the wait; a hold left over would keep the manager busy
    // after the window is up.
    EXPECT_FALSE(RequestWaitMgr::get_Instance()->IsBusy());
}

TEST_F(WindowNavigationTest, ALoadThatRegistersNothingIsNotTriedAgain)
{
    // A prefab without a window, a window whose name has no id, and no prefab at all.
    AddPrefab("UI030Plain", false);
    NuvraEngine::GameObject* badName = AddPrefab("UI031");
    // The id is read from the digits after "UI". "x31" is no number, so the prefab loads but its
    // window cannot be registered under 31.
    badName->GetComponent<RecordingWindow>()->windowName = Text("UIx31");
    ui->ShowWindow(30, nullptr);
    ui->ShowWindow(31, nullptr);
    ui->ShowWindow(32, nullptr);
    // Enough frames for the three loads to end and for a repeated load to show up in the counts.
    Frames(30);
    EXPECT_EQ(LoadCount("UI030"), 1);
    EXPECT_EQ(LoadCount("UI031"), 1);
    // The count is of load requests, not of successes: the id without a prefab was asked for once
    // as well.
    EXPECT_EQ(LoadCount("UI032"), 1);
    EXPECT_EQ(ui->GetWindow(30), nullptr);
    EXPECT_EQ(ui->GetWindow(31), nullptr);
    EXPECT_FALSE(ui->IsLoadingWindow(30));
    EXPECT_FALSE(ui->IsLoadingWindow(32));
    EXPECT_FALSE(wait->IsShown());
    // Each of the three shows reports window 3 shown, though it was already up for the second and
    // third. Its hide at the end sends no report.
    EXPECT_EQ(Reports(), WindowReports({{3, kShown}, {3, kShown}, {3, kShown}}));
}

namespace
{
// Filled by a free function that has no access to the fixture. The list outlives a test, so a test
// that reads it clears it first.
std::vector<std::pair<int32_t, std::string>> g_Tips;

void RecordTip(int32_t style, System::String* text)
{
    g_Tips.emplace_back(style, System::String::ToUtf8(text));
}

// Overwrites the leading arguments of a fresh link and leaves the rest at their int32 max default.
// More values than the array holds would raise an index failure in At.
LinkInfo Link(LinkKind kind, std::initializer_list<int32_t> values)
{
    LinkInfo link = LinkInfo::Fresh();
    link.kind = kind;
    int32_t i = 0;
    for (int32_t value : values)
        link.args->At(i++) = value;
    return link;
}
} // namespace

TEST_F(WindowNavigationTest, LinksOpenTheirWindowsAndAClosedFeatureShowsItsTip)
{
    RecordingWindow* feature = RegisterTestWindow(ui, UIMgr::kFeatureWindowId);
    auto* rows = System::ArrayOf<TextTable>::New(1);
    rows->At(0) = TextTable{static_cast<uint32_t>(UIMgr::kClosedFeatureTextId), System::String::NewUtf8("Not open yet")};
    DataMgr::get_Instance()->StoreTextTable(rows);
    g_Tips.clear();
    TextUtil::SetTipHandler(&RecordTip);

    ui->OpenLinkedWindow(Link(LinkKind::Kind2, {10, 7}));
    // The first value of the link is the window to open and the second its argument: {10, 7} opens
    // 10 with "show 7".
    EXPECT_EQ(a->Hooks().back(), "show 7");
    // Kind 3 carries six values; those the markup did not give stay int32 max.
    ui->OpenLinkedWindow(Link(LinkKind::Kind3, {11, 1, 2, 3, 4}));
    // 11 is the window, 1 to 4 are the values given, and the last two of the six were left unset.
    EXPECT_EQ(b->Hooks().back(), "show 1,2,3,4,2147483647,2147483647");
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10, 11}));

    // Kind 4: a closed feature shows the tip and opens nothing; an open one opens window 45. The
    // gate answers from the feature entry rows: 321 has none, 322 asks nothing, 323 level 10 and
    // flag 300.
    auto* entries = System::ArrayOf<FeatureEntry>::New(2);
    entries->At(0) = FeatureEntry{322, 0, 0, 1, 0x07, 0, 0};
    entries->At(1) = FeatureEntry{323, 10, 300, 1, 0x07, 0, 0};
    FeatureEntryTable::get_Instance()->StoreRows(entries);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // One level below the 10 that row 323 asks for, so the gate checks further down start from a
    // feature that fails on both its level and its flag.
    player->SetMainLevel(9);
    // In kind 4 the feature id is the second value; the first is 0 here and opens nothing.
    ui->OpenLinkedWindow(Link(LinkKind::Kind4, {0, 321}));
    EXPECT_EQ(g_Tips, (std::vector<std::pair<int32_t, std::string>>{{7, "Not open yet"}}));
    EXPECT_TRUE(feature->Hooks().empty());
    ui->OpenLinkedWindow(Link(LinkKind::Kind4, {0, 322}));
    EXPECT_EQ(feature->Hooks().back(), "show 322");
    EXPECT_EQ(StackIds(), std::vector<int32_t>({10, 11, UIMgr::kFeatureWindowId}));
    const FeatureGate* gate = FeatureGate::get_Instance();
    EXPECT_FALSE(gate->IsOpen(323)) << "level 9 of 10, flag 300 unset";
    player->SetMainLevel(10);
    EXPECT_FALSE(gate->IsOpen(323)) << "flag 300 unset";
    player->SetFlag(300, true);
    EXPECT_TRUE(gate->IsOpen(323));
    player->SetMainLevel(9);
    EXPECT_FALSE(gate->IsOpen(323)) << "the flag without the level";
    EXPECT_FALSE(gate->IsOpen(0));
    // 322 + 65536 is 65858, whose low 16 bits are 322 again. A gate that cut the id to 16 bits
    // would find the open row 322 and answer true.
    EXPECT_FALSE(gate->IsOpen(322 + 65536)) << "beyond the 16-bit ids";
    // The entry rows, the player's level and flag 300 live in singletons, so they are dropped here
    // to keep them out of later tests.
    FeatureEntryTable::DestroyInstance();
    PlayerDataMgr::DestroyInstance();

    // Other kinds do nothing; too few values is an index failure before anything opens.
    const size_t reports = Reports().size();
    ui->OpenLinkedWindow(Link(LinkKind::Kind5, {10, 1}));
    ui->OpenLinkedWindow(Link(LinkKind::None, {10, 1}));
    EXPECT_EQ(Reports().size(), reports);
    for (LinkKind kind : {LinkKind::Kind2, LinkKind::Kind3, LinkKind::Kind4})
    {
        LinkInfo shortLink = Link(kind, {});
        // One value short for each kind: kinds 2 and 4 read two values, kind 3 reads seven, the
        // window and its six arguments. Hence lengths 1 and 6.
        shortLink.args = System::ArrayOf<int32_t>::New(kind == LinkKind::Kind3 ? 6 : 1);
        // 12 is a registered window, so opening it before reading the missing value would add a
        // report and fail the count below.
        shortLink.args->At(0) = 12;
        EXPECT_THROW(ui->OpenLinkedWindow(shortLink), System::IndexOutOfRangeException*);
    }
    EXPECT_EQ(Reports().size(), reports);
    EXPECT_EQ(g_Tips.size(), 1u);
    // The handler is global state; without this reset, tips of later tests would still land in
    // g_Tips.
    TextUtil::SetTipHandler(nullptr);
}
