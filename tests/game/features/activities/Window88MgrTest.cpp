// The activity manager of window 88: which table rows get an entry, the detail ids, the build
// over the group-15 entry cache (a later row of a kind wins, inactive details are counted but
// add no tab, tabs sorted when the window opens), the handlers' states and the main screen
// notice, the two row lists with their line counts and click callbacks, and the refresh rules.
#include "game/data/DataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/IActivityHandler.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/net/Packet.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A handler whose state the test sets; counts its calls.
class ScriptedHandler final : public IActivityHandler
{
public:
    ScriptedHandler() {}
    // Every handler reports the same static state, so a test can set it before the build creates
    // any handler and change it for all of them at once.
    int32_t GetState() override { return s_State; }
    void SetEntry(Window88Entry* value) override { entry = value; }
    void Refresh() override { ++s_Refreshes; }
    void Show() override { ++s_Shows; }
    void Deactivate() override {}
    void UpdateTime() override {}

    // Matches the factory signature of the manager. The tests never hold the handlers made here,
    // hence the static counters, which add up the calls of all of them.
    static IActivityHandler* Make() { return Runtime::New<ScriptedHandler>(); }

    Window88Entry* entry = nullptr;
    static inline int32_t s_State = 1;
    static inline int32_t s_Refreshes = 0;
    static inline int32_t s_Shows = 0;
};

// Stands in for the window: visible is what the manager is told, the other fields record what it
// asks the view to do, in call order.
struct ViewLog
{
    bool visible = false;
    // One {list, first, count} triple per call; list 0 holds the rows and list 1 the options.
    std::vector<std::vector<int32_t>> listCounts;
    std::vector<int32_t> opened;
    std::vector<int32_t> shownTabs;
    std::vector<bool> notices;
};

// A function-local static lets the view's lambdas reach the log without captures. The fixture
// assigns a fresh one before each test.
ViewLog& Log()
{
    static ViewLog log;
    return log;
}

// Read through a lambda at the moment the manager asks, so a test may change it between two
// builds.
bool s_Hidden = false;

struct KindRow
{
    uint32_t id;
    uint8_t kind;
    uint8_t category;
};

void StoreKindRows(const std::vector<KindRow>& rows)
{
    auto* array = System::ArrayOf<ActivityRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        ActivityRow& row = array->At(static_cast<int32_t>(i));
        row.Init(0);
        row.id = rows[i].id;
        row.kind = rows[i].kind;
        row.category = rows[i].category;
        // The name text is derived from the row id, so the name tells which of two rows of one
        // kind was kept: row 3 reads "#5003".
        row.nameText = 5000 + rows[i].id;
    }
    DataMgr::get_Instance()->StoreActivityRows(array);
}

// Definitions (not server-timed) for the detail ids: the cache answers them at once.
void StoreDetails(const std::vector<uint16_t>& ids)
{
    auto* defs = System::ArrayOf<ActivityDef>::New(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        defs->At(static_cast<int32_t>(i)).Init(0);
        // Gives each definition its own key. The key is one byte, so the numbering holds for up to
        // 156 ids (100 to 255) before it wraps.
        defs->At(static_cast<int32_t>(i)).key = static_cast<uint8_t>(100 + i);
        defs->At(static_cast<int32_t>(i)).id = ids[i];
    }
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
}

// Texts stay null and rewards empty; sorting and line counts need only the order and the state.
ActivityWindowRow Row(uint8_t order, uint8_t state)
{
    ActivityWindowRow row{};
    row.order = order;
    row.state = state;
    return row;
}

class Window88MgrTest : public ActivityFeatureTest
{
protected:
    Window88MgrTest()
    {
        RegisterWindow88Classes();
        // The fixture is constructed for every test, but the class is registered only once per
        // process.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<ScriptedHandler, System::Object>(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"),
                                                                    "", "ScriptedHandler");
        }
        Log() = ViewLog{};
        s_Hidden = false;
        ScriptedHandler::s_State = 1;
        ScriptedHandler::s_Refreshes = 0;
        ScriptedHandler::s_Shows = 0;
        // Kinds start at 1, so the loop runs up to and including the count. Kind 0 marks a row
        // without a handler.
        for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
            Window88Mgr::SetHandlerFactory(kind, &ScriptedHandler::Make);
        Window88View view;
        view.isVisible = [] { return Log().visible; };
        view.setListCount = [](int32_t list, int32_t first, int32_t count) { Log().listCounts.push_back({list, first, count}); };
        view.showTab = [](uint8_t kind) { Log().shownTabs.push_back(kind); };
        view.open = [](uint8_t tab) { Log().opened.push_back(tab); };
        view.setNotice = [](bool on) { Log().notices.push_back(on); };
        Window88Mgr::SetView(view);
        Window88Mgr::SetHideFlagSource([] { return s_Hidden; });
        // Done last, so the manager the test obtains next is a new one that meets the factories,
        // view and hide flag already in place.
        Window88Mgr::DestroyInstance();
    }
    ~Window88MgrTest() override
    {
        // The manager goes before the hooks it uses. The hooks are static and outlive it, so they
        // are cleared one by one for later tests.
        Window88Mgr::DestroyInstance();
        Window88Mgr::SetView(Window88View{});
        Window88Mgr::SetHideFlagSource(nullptr);
        for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
            Window88Mgr::SetHandlerFactory(kind, nullptr);
    }

    static Window88Mgr* Mgr() { return Window88Mgr::get_Instance(); }

    // Runs a build to its end (at most a few steps); returns the steps taken.
    static int32_t RunBuild()
    {
        System::Collections::IEnumerator* routine = Mgr()->NewBuildRoutine();
        // Counts the calls of MoveNext, including the last one that returns false: true, true,
        // false gives 3. The limit of 10 ends the loop even if the routine never finishes.
        int32_t steps = 1;
        while (routine->MoveNext() && steps < 10)
            ++steps;
        return steps;
    }
};

TEST_F(Window88MgrTest, RowsAreEnabledByKindCategoryAndHideFlag)
{
    struct Case
    {
        uint8_t kind;
        uint8_t category;
        bool hidden;
        bool enabled;
    };
    // Only category 2 depends on the hide flag; categories 1 and 7 stay enabled with it on.
    // Category 0 or kind 0 turns a row off whatever the flag says.
    for (const Case& c : {Case{3, 1, false, true}, Case{3, 1, true, true}, Case{3, 2, false, true}, Case{3, 2, true, false},
                          Case{3, 0, false, false}, Case{0, 1, false, false}, Case{3, 7, true, true}})
    {
        s_Hidden = c.hidden;
        ActivityRow row{};
        row.kind = c.kind;
        row.category = c.category;
        EXPECT_EQ(Window88Mgr::IsRowEnabled(row), c.enabled) << int(c.kind) << "/" << int(c.category) << "/" << c.hidden;
    }
}

TEST_F(Window88MgrTest, DetailIdsOfEveryKind)
{
    // Indexed by kind. Kinds 1 to 7 follow no formula, while from kind 8 to 18 the id is the kind
    // plus 46 (8 gives 54, 18 gives 64). The zeros at both ends are kinds outside the range.
    const int32_t expected[] = {0, 11, 12, 10, 15, 9, 14, 13, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 0};
    for (int32_t kind = 0; kind <= 19; ++kind)
        EXPECT_EQ(Window88Mgr::GetDetailId(kind), expected[kind]) << kind;
    EXPECT_EQ(Window88Mgr::GetDetailId(-1), 0);
}

TEST_F(Window88MgrTest, BuildKeepsTheLaterRowOfAKindAndSortsTheTabs)
{
    // Kind 9 twice (the later row, category 2, wins), kind 2, kind 12 without a detail row,
    // kind 11 of category 2 only.
    StoreKindRows({{1, 9, 1}, {2, 2, 1}, {3, 9, 2}, {4, 12, 1}, {5, 0, 1}, {6, 11, 2}});
    StoreDetails({55, 12, 57});
    // Asked for before the build: the request is kept, makes the build add tabs, and is carried
    // out when the build ends.
    Mgr()->OpenAt(9);
    EXPECT_TRUE(Mgr()->IsRemoteValueStale());
    EXPECT_GE(RunBuild(), 3);

    // Six rows become four entries: the row of kind 0 is left out and the two of kind 9 share one.
    EXPECT_EQ(Mgr()->GetEntryCount(), 4);
    EXPECT_EQ(Mgr()->GetAnswersExpected(), 4u);
    // Kind 12 has no definition, yet its lookup counts as answered, so the received number still
    // reaches the expected one.
    EXPECT_EQ(Mgr()->GetAnswersReceived(), 4);
    ASSERT_NE(Mgr()->GetEntry(9), nullptr);
    EXPECT_EQ(Mgr()->GetEntry(9)->activityId, 55);
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetEntry(9)->name), "#5003");
    EXPECT_NE(Mgr()->GetEntry(9)->activity, nullptr);
    EXPECT_EQ(Mgr()->GetEntry(12)->activity, nullptr);
    // State 0 is what keeps kind 12 out of the tabs, although its entry exists.
    EXPECT_EQ(Mgr()->GetEntry(12)->state, 0);
    ASSERT_EQ(Mgr()->GetTabCount(), 3);
    EXPECT_EQ(Mgr()->GetTabKind(0), 2);
    EXPECT_EQ(Mgr()->GetTabKind(1), 9);
    EXPECT_EQ(Mgr()->GetTabKind(2), 11);
    // A position past the last tab yields kind 0, not an error.
    EXPECT_EQ(Mgr()->GetTabKind(3), 0);
    EXPECT_EQ(Log().opened, std::vector<int32_t>{9});
    EXPECT_FALSE(Mgr()->IsOpenWhenBuilt());

    // The hide flag on: the category-2 rows are left out by the next build (kind 9 keeps its
    // first row).
    s_Hidden = true;
    RunBuild();
    EXPECT_EQ(Mgr()->GetEntry(11), nullptr);
    EXPECT_NE(Mgr()->GetEntry(9), nullptr);
    // Kinds 2, 9 and 12 remain. Kind 11 had only its category 2 row and is gone, so entries of the
    // earlier build do not survive.
    EXPECT_EQ(Mgr()->GetEntryCount(), 3);
    // The open request was used up by the first build, so building again does not open the window
    // a second time.
    EXPECT_EQ(Log().opened.size(), 1u);
}

TEST_F(Window88MgrTest, BuildWithoutOpenAtAddsNoTabsAndOpensNothing)
{
    StoreKindRows({{1, 8, 1}});
    StoreDetails({54});
    RunBuild();
    EXPECT_EQ(Mgr()->GetTabCount(), 0);
    EXPECT_TRUE(Log().opened.empty());
    // The entry and its handler state are there even though no tab was added; tabs depend on the
    // request to open, entries do not.
    EXPECT_EQ(Mgr()->GetEntry(8)->state, 1);
    EXPECT_EQ(Log().notices.back(), false);
}

TEST_F(Window88MgrTest, HandlerStatesDriveTheNoticeAndRefreshes)
{
    StoreKindRows({{1, 8, 1}, {2, 10, 1}});
    StoreDetails({54, 56});
    // Of the states used in this test and the one before, only 2 raises the notice; 1 and 3 leave
    // it off.
    ScriptedHandler::s_State = 2;
    RunBuild();
    ASSERT_FALSE(Log().notices.empty());
    EXPECT_TRUE(Log().notices.back());
    EXPECT_EQ(Mgr()->GetEntry(10)->state, 2);

    ScriptedHandler::s_State = 3;
    // States are copied into the entries, so a change in a handler shows only after a refresh like
    // this one.
    Mgr()->RefreshAllEntries();
    EXPECT_FALSE(Log().notices.back());
    EXPECT_EQ(Mgr()->GetEntry(8)->state, 3);

    // Visible on tab 3: Refresh leaves everything; on tab 10 it refreshes and shows the tab.
    Log().visible = true;
    // Earlier calls may already have refreshed the handlers, so the checks compare against this
    // count: plus 0 on tab 3, plus 2 on tab 10, one for each of the two entries.
    const int32_t before = ScriptedHandler::s_Refreshes;
    Mgr()->SetCurrentTab(3);
    Mgr()->Refresh();
    EXPECT_EQ(ScriptedHandler::s_Refreshes, before);
    EXPECT_TRUE(Log().shownTabs.empty());
    Mgr()->SetCurrentTab(10);
    Mgr()->Refresh();
    EXPECT_EQ(ScriptedHandler::s_Refreshes, before + 2);
    EXPECT_EQ(Log().shownTabs, std::vector<int32_t>{10});

    Mgr()->RefreshHandler(8);
    EXPECT_EQ(ScriptedHandler::s_Shows, 1);
    EXPECT_TRUE(Mgr()->DeactivateHandler(8));
    // Kind 19 lies past the last kind and has no handler, which is reported as false.
    EXPECT_FALSE(Mgr()->DeactivateHandler(19));
}

TEST_F(Window88MgrTest, IndexOfTabGivesTheLastPositionAndZeroWhenAbsent)
{
    StoreKindRows({{1, 8, 1}, {2, 9, 1}});
    StoreDetails({54, 55});
    // Tab 0 names no kind, but the request is still needed: without it the build would add no tabs
    // to look up.
    Mgr()->OpenAt(0);
    RunBuild();
    EXPECT_EQ(Log().opened, std::vector<int32_t>{0});
    EXPECT_EQ(Mgr()->IndexOfTab(9), 1);
    EXPECT_EQ(Mgr()->IndexOfTab(8), 0);
    // An absent kind gives the same 0 as the first tab, so the result alone does not tell a caller
    // whether the tab exists.
    EXPECT_EQ(Mgr()->IndexOfTab(17), 0);
}

TEST_F(Window88MgrTest, PublishedRowsSortDoneLastAndGetAHeadingLine)
{
    auto* rows = System::ArrayOf<ActivityWindowRow>::New(3);
    rows->At(0) = Row(1, 2);
    rows->At(1) = Row(3, 0);
    rows->At(2) = Row(2, 1);
    Mgr()->PublishItems(rows, nullptr, nullptr);
    ASSERT_EQ(Mgr()->GetRowCount(), 3);
    // The row with state 2 goes last although its order 1 is the lowest; the other two follow as 2
    // and 3.
    EXPECT_EQ(Mgr()->GetRow(0).order, 2);
    EXPECT_EQ(Mgr()->GetRow(1).order, 3);
    EXPECT_EQ(Mgr()->GetRow(2).order, 1);
    // Positions outside the rows, past the end or negative, give an empty row, so order is 0 and
    // title null.
    EXPECT_EQ(Mgr()->GetRow(3).order, 0);
    EXPECT_EQ(Mgr()->GetRow(-1).title, nullptr);
    ASSERT_EQ(Log().listCounts.size(), 1u);
    // List 0 from its first line, with 4 lines for 3 rows: the heading takes one of its own.
    EXPECT_EQ(Log().listCounts[0], (std::vector<int32_t>{0, 0, 4}));

    // No callback given: a click shows the not-open tip.
    Mgr()->OnRowClicked(1);
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips()[0], "#20541");

    // Static so that the callback can write it without a capture. Starting at -1 keeps "not
    // called" apart from index 0.
    static int32_t s_Clicked = -1;
    Mgr()->PublishItems(rows, [](System::Object*, int32_t index) { s_Clicked = index; }, nullptr);
    Mgr()->OnRowClicked(2);
    EXPECT_EQ(s_Clicked, 2);
    EXPECT_EQ(Tips().size(), 1u);
}

TEST_F(Window88MgrTest, PublishedOptionsScrollTheSelectedOneIntoView)
{
    struct Case
    {
        int32_t count;
        int32_t selected;
        int32_t first;
    };
    // The first option shown is the selected one, but no later than count minus 5 and never below
    // 0: of 8 options with 7 selected it is 3, with 1 selected it stays 1, and 5 or fewer start at
    // 0.
    for (const Case& c : {Case{8, 7, 3}, Case{5, 4, 0}, Case{8, 1, 1}, Case{0, 0, 0}, Case{6, 5, 1}})
    {
        Log().listCounts.clear();
        auto* options = System::ArrayOf<ActivityOption>::New(c.count);
        // Set before publishing, because the publish works out the scroll position from it.
        Mgr()->SetSelectedOption(c.selected);
        Mgr()->PublishOptions(options, nullptr, nullptr);
        ASSERT_EQ(Log().listCounts.size(), 1u);
        EXPECT_EQ(Log().listCounts[0], (std::vector<int32_t>{1, c.first, c.count})) << c.count << "/" << c.selected;
        EXPECT_EQ(Mgr()->GetOptionCount(), c.count);
    }
    EXPECT_EQ(Mgr()->GetOption(9).label, nullptr);
}

TEST_F(Window88MgrTest, RemoteValueAndReset)
{
    EXPECT_TRUE(Mgr()->IsRemoteValueStale());
    // 15/101 of another value leaves it stale; {2, 18, value} stores it.
    Packet other = HandlerPacket(15, 101, {3, 18, 0, 0x41, 0x01, 0, 0, 0, 0});
    ProgressHandlers::OnProgress(other);
    EXPECT_TRUE(Mgr()->IsRemoteValueStale());
    // Differs from the packet above only in its first byte, 2 instead of 3. The value is
    // little-endian: 0x41 + 0x01 x 256 = 65 + 256 = 321.
    Packet remote = HandlerPacket(15, 101, {2, 18, 0, 0x41, 0x01, 0, 0, 0, 0});
    ProgressHandlers::OnProgress(remote);
    EXPECT_FALSE(Mgr()->IsRemoteValueStale());
    EXPECT_EQ(Mgr()->GetRemoteValue(), 321);
    // The task grid's condition cache holds it too.
    ConditionValue stored{};
    ASSERT_TRUE(TaskGridMgr::get_Instance()->GetConditionCache()->TryGet(ConditionValueCache::kRemoteKey, stored));
    EXPECT_EQ(stored.value, 321);
    // Dropped here so the stored condition does not reach a later test.
    TaskGridMgr::DestroyInstance();
    StoreKindRows({{1, 8, 1}});
    StoreDetails({54});
    RunBuild();
    Mgr()->Reset();
    // A reset forgets that the remote value arrived, so it has to be obtained again, besides
    // dropping the entries.
    EXPECT_TRUE(Mgr()->IsRemoteValueStale());
    EXPECT_EQ(Mgr()->GetEntryCount(), 0);
    EXPECT_EQ(Mgr()->GetTabCount(), 0);
}
} // namespace
