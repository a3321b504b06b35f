// Window 134 over real UI elements: the entry list's one line more than the category's unlocked
// count, the panels moving 150 to the right on every category or entry change (and not without an
// entry), the details of an entry (texts of its row, its rewards in the sub-list), the highlight
// move restarted from where it is when another tab is chosen mid-move, and the show: badges
// following the categories, the preview started in its slot, closing only once the preview is
// there, its animation state played from then on, and apply using the entry whether or not the
// window closed.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featuremenu/views/SelectableEntryCell.h"
#include "game/framework/ColorTable.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// The fixture builds a canvas with three tabs, a highlight, two panels with lists, details and
// buttons, and loads six entries in three categories. The tests then change the selection through
// the manager, a tab press or a row's button, and read the result from the widgets. Widgets have
// to exist before InitWidgets and OnInit, and the window has to be registered with the UI manager
// before it is pushed. The preview hooks only record their calls, so no model is loaded and a test
// reports one itself. This row class serves the sub-list, where only the number of lines matters.
class CatalogTestRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t) override {}
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<CatalogTestRow>& builder) { builder.Implements<IListItem>(); }
};

// Texts, icon and animation all derive from the id, so an expected value can be read off it: entry
// 2 has name text 7002 and description text 8002, which the echoing text source shows as #7002 and
// #8002. Fields not set here stay zero, so an entry has no reward row unless the fixture gives it
// one.
FeatureMenuRow EntryCatalogTestRow(uint8_t id, uint8_t sortKey, uint8_t category, uint16_t minLevel, uint16_t featureId)
{
    FeatureMenuRow row{};
    row.id = id;
    row.sortKey = sortKey;
    row.category = category;
    row.minLevel = minLevel;
    row.featureId = featureId;
    row.nameText = 7000u + id;
    row.descriptionText = 8000u + id;
    row.animation = id;
    row.iconGroup = 1;
    row.iconId = id;
    return row;
}

struct PlayedState
{
    int32_t slot;
    int32_t kind;
};
// The hooks installed by the fixture capture nothing, so what they record goes into these globals.
// The constructor clears them for each test.
std::vector<PlayedState> g_Played;
std::vector<int32_t> g_PreviewSlots;
int32_t g_Uses = 0;

class EntryCatalogWindowTest : public UIScriptTest
{
protected:
    // Positions of the tabs within the tab bar. The highlight lies directly under the window's
    // root, yet its own anchored x is expected to end on these same numbers.
    static constexpr float kTabX[3] = {0.0f, 200.0f, 400.0f};

    EntryCatalogWindowTest() : texts("#")
    {
        RegisterFeatureMenuClasses();
        RegisterFeatureMenuWindowClasses();
        // The fixture is constructed for each test, but the row class may be registered only once
        // in the process.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<CatalogTestRow, NuvraEngine::MonoBehaviour>(
                Runtime::MetadataRegistry::CreateImage("ApiTests.dll"), "Tests", "CatalogTestRow");
        }
        FeatureMenuMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
        UIMgr::ClearNavigationStack();
        // Level 10 opens the entries with minimum level 0 and keeps those with 50 and 60 locked.
        // It is set before the categories are sorted, since the open count depends on it.
        PlayerDataMgr::get_Instance()->SetMainLevel(10);
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        g_Played.clear();
        g_PreviewSlots.clear();
        g_Uses = 0;
        savedHooks = EntryCatalogWindow::GetPreviewHooks();
        // The first hook notes the slot and returns no coroutine, so the model stays missing until
        // a test calls OnModelLoaded. That lets a test decide exactly when the preview becomes
        // ready.
        EntryCatalogWindow::SetPreviewHooks({[](int32_t slot, NuvraEngine::Transform*, uint16_t, EntryCatalogWindow*) {
                                                 g_PreviewSlots.push_back(slot);
                                                 return static_cast<System::Collections::IEnumerator*>(nullptr);
                                             },
                                             [](int32_t slot, int32_t kind) { g_Played.push_back({slot, kind}); }});
        // Counts each request for a target, which is how the tests see that an entry was used, and
        // supplies no target.
        FeatureMenuMgr::SetUseTargetSource([] {
            ++g_Uses;
            return static_cast<System::Object*>(nullptr);
        });

        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement(EntryCatalogWindow::kName, canvas, 0, 0, 1000, 600);
        GameObject* tabBar = MakeElement(EntryCatalogWindow::kTabsName, root, -300, 250, 600, 60);
        for (float x : kTabX)
        {
            GameObject* tab = MakeElement("Tab", tabBar, x, 0, 180, 50);
            tab->AddComponent<NuvraEngine::UI::Image>();
            tab->AddComponent<NuvraEngine::UI::Button>();
            MakeElement(EntryCatalogWindow::kBadgeName, tab, 80, 20, 16, 16);
        }
        tabBar->AddComponent<TabGroup>();
        // The start at x -100 and y 210 enters the expected values of the highlight test: the move
        // is computed from -100, and y has to stay 210.
        GameObject* highlight = MakeElement(EntryCatalogWindow::kHighlightName, root, -100, 210, 180, 8);
        highlight->AddComponent<NuvraEngine::UI::Image>();
        GameObject* entryPanel = MakeElement(EntryCatalogWindow::kEntryPanelName, root, -200, 10, 300, 400);
        // Four rows are enough for the longest case, category 0 with three open entries and one
        // line more.
        MakeList(EntryCatalogWindow::kEntryListName, entryPanel, 4, true);
        GameObject* subPanel = MakeElement(EntryCatalogWindow::kSubPanelName, root, 100, -40, 300, 200);
        MakeList(EntryCatalogWindow::kSubListName, subPanel, 3);
        GameObject* details = MakeElement(EntryCatalogWindow::kDetailsName, root, 300, 0, 300, 300);
        MakeElement(EntryCatalogWindow::kEntryNameName, details, 0, 100, 300, 40)->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(EntryCatalogWindow::kDescriptionName, details, 0, 50, 300, 40)->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(EntryCatalogWindow::kModelParentName, root, 300, -200, 10, 10);
        for (const char* name : {EntryCatalogWindow::kCloseName, EntryCatalogWindow::kApplyName})
        {
            GameObject* button = MakeElement(name, root, 400, -250, 80, 40);
            button->AddComponent<NuvraEngine::UI::Image>();
            button->AddComponent<NuvraEngine::UI::Button>();
        }
        window = root->AddComponent<EntryCatalogWindow>();
        // The window looks at its widgets from here on, so the whole tree above has to be complete
        // by now.
        window->SetWindowId(EntryCatalogWindow::kWindowId);
        window->InitWidgets();
        window->OnInit();
        // A UI manager of this test's own: one an earlier test left alive would still hold the
        // window id of that test's dead window, and this window would not register.
        UIMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        ui->RegisterWindow(EntryCatalogWindow::kWindowId, window);

        // Items 3 and 4 for entry 2's reward row 40.
        auto* items = System::ArrayOf<ItemRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = static_cast<uint16_t>(3 + i);
            items->At(i).type = 2;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        // Reward row 40 has two rewards, so entry 2 fills two lines of the sub-list; the other
        // entries fill none.
        StoreRewardRows({{40, {{3, 2}, {4, 6}}}});
        // Category 0: three open entries and a locked one; category 1: one open entry; category
        // 2: a locked entry only.
        std::vector<FeatureMenuRow> rows = {EntryCatalogTestRow(1, 1, 0, 0, 1000),  EntryCatalogTestRow(2, 2, 0, 0, 2000),
                                            EntryCatalogTestRow(3, 3, 0, 0, 3000),  EntryCatalogTestRow(4, 4, 0, 50, 4000),
                                            EntryCatalogTestRow(5, 1, 1, 0, 13073), EntryCatalogTestRow(6, 1, 2, 60, 5000)};
        // Index 1 is the entry with id 2.
        rows[1].rewardRowId = 40;
        auto* array = System::ArrayOf<FeatureMenuRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            array->At(static_cast<int32_t>(i)) = rows[i];
        menu = EntryCatalogMgr::get_Instance();
        menu->LoadEntries(array);
        menu->SortCategories();
    }
    ~EntryCatalogWindowTest() override
    {
        // A test may end with the highlight still moving. Its tween is killed first, before the
        // rest of the state is taken down.
        DG::Tweening::DOTween::KillAll();
        EntryCatalogWindow::SetPreviewHooks(savedHooks);
        FeatureMenuMgr::SetUseTargetSource(nullptr);
        UIMgr::ClearNavigationStack();
        // The text source in use is a member of this fixture, so the saved one has to be back
        // before that member is destroyed.
        TextUtil::SetTextSource(savedTexts);
        FeatureMenuMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
        DataMgr::DestroyInstance();
    }

    // A page of rows: the entry list's are selectable entry cells with their widgets.
    void MakeList(const char* name, GameObject* panel, int32_t rows, bool entryCells = false)
    {
        GameObject* listObject = MakeElement(name, panel, 0, 0, 300, 200);
        for (int32_t i = 0; i < rows; ++i)
        {
            // Rows lie 50 apart downwards: 0, -50, -100, -150.
            GameObject* row = MakeElement(("Item" + std::to_string(i)).c_str(), listObject, 0, -50.0f * static_cast<float>(i), 300, 50);
            if (!entryCells)
            {
                row->AddComponent<CatalogTestRow>();
                continue;
            }
            row->AddComponent<NuvraEngine::UI::Image>();
            row->AddComponent<NuvraEngine::UI::Button>();
            MakeElement(SelectableEntryCell::kIconName, row, -120, 0, 40, 40)->AddComponent<NuvraEngine::UI::Image>();
            MakeElement(SelectableEntryCell::kNameName, row, 0, 0, 160, 40)->AddComponent<NuvraEngine::UI::Text>();
            MakeElement(SelectableEntryCell::kBadgeName, row, 120, 0, 16, 16)->AddComponent<NuvraEngine::UI::Image>();
            row->AddComponent<SelectableEntryCell>();
        }
        // Item0 is the list object's first child and serves as the row handed to Configure. The
        // component is added last, when all the rows and their widgets are there.
        listObject->AddComponent<LoopScrollList>()->Configure(listObject->get_transform()->GetChild(0)->get_gameObject(), rows);
    }

    static float X(NuvraEngine::RectTransform* rect) { return rect->get_anchoredPosition().x; }
    static float Y(NuvraEngine::RectTransform* rect) { return rect->get_anchoredPosition().y; }
    float HighlightX() const { return window->GetHighlight()->get_rectTransform()->get_anchoredPosition().x; }
    static std::string Shown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

    EchoTextSource texts;
    TextSource* savedTexts = nullptr;
    EntryCatalogWindow::PreviewHooks savedHooks;
    EntryCatalogWindow* window = nullptr;
    UIMgr* ui = nullptr;
    EntryCatalogMgr* menu = nullptr;
};
} // namespace

TEST_F(EntryCatalogWindowTest, ListsAndPanelsFollowEachCategoryAndEntryChange)
{
    ASSERT_EQ(window->GetTabCount(), 3);
    ASSERT_NE(window->GetEntryList(), nullptr);
    ASSERT_NE(window->GetSubList(), nullptr);
    EXPECT_EQ(window->GetOffset(), 150);
    NuvraEngine::RectTransform* entryPanel = window->GetEntryPanel();
    NuvraEngine::RectTransform* subPanel = window->GetSubPanel();
    struct Step
    {
        const char* what;
        // Chooses whether the index goes to SelectCategory or to SelectEntry.
        bool category;
        int32_t index;
        int32_t entryLines;
        int32_t firstLine;
        int32_t subLines;
        float entryX, subX;
        const char* name;
        const char* description;
    };
    // Panels start at x -200 (y 10) and 100 (y -40); the sub panel takes the entry panel's y.
    const Step steps[] = {
        {"category 0: its first entry, three open plus one line", true, 0, 4, 0, 0, -50.0f, 250.0f, "#7001", "#8001"},
        {"entry 1 of category 0: its two rewards, the entry panel stays", false, 1, 4, 0, 2, -50.0f, 400.0f, "#7002", "#8002"},
        {"entry 3, the locked one: shown all the same", false, 3, 4, 0, 0, -50.0f, 550.0f, "#7004", "#8004"},
        {"category 2, nothing open: emptied, no move", true, 2, 0, 0, 0, -50.0f, 550.0f, "", ""},
        {"category 1: one open entry plus one line", true, 1, 2, 0, 0, 100.0f, 700.0f, "#7005", "#8005"},
        {"an entry outside the category: nothing", false, 5, 2, 0, 0, 100.0f, 700.0f, "#7005", "#8005"},
    };
    // The steps act on one window and build on each other, so their order matters. The sub panel
    // goes 100, 250, 400, 550, stays there for the empty category and reaches 700 with category 1.
    // The entry panel moves only on a category change that finds an entry: -200, -50, 100.
    for (const Step& s : steps)
    {
        if (s.category)
            menu->SelectCategory(s.index);
        else
            menu->SelectEntry(s.index);
        // Three open entries give 4 lines and one gives 2, but a category with nothing open gives
        // 0 and not 1.
        EXPECT_EQ(window->GetEntryList()->GetLineCount(), s.entryLines) << s.what;
        EXPECT_EQ(window->GetEntryList()->GetFirstLine(), s.firstLine) << s.what;
        EXPECT_EQ(window->GetSubList()->GetLineCount(), s.subLines) << s.what;
        EXPECT_FLOAT_EQ(X(entryPanel), s.entryX) << s.what;
        EXPECT_FLOAT_EQ(Y(entryPanel), 10.0f) << s.what;
        EXPECT_FLOAT_EQ(X(subPanel), s.subX) << s.what;
        EXPECT_FLOAT_EQ(Y(subPanel), 10.0f) << s.what;
        EXPECT_EQ(Shown(window->GetNameText()), s.name) << s.what;
        // An empty expected name stands for no current entry, and then the details are hidden as a
        // whole.
        EXPECT_EQ(window->GetDetailsRoot()->get_activeSelf(), s.name[0] != '\0') << s.what;
        EXPECT_EQ(Shown(window->GetDescriptionText()), s.description) << s.what;
    }
    EXPECT_EQ(window->GetShownCategory(), 1);
    EXPECT_EQ(window->GetShownEntry(), menu->GetSelectedEntry());

    // Once the level opens category 2's entry, it lists that entry and one line more.
    PlayerDataMgr::get_Instance()->SetMainLevel(60);
    // The entry's minimum level is 60 and the player is now exactly at 60, so reaching the minimum
    // is enough. Sorting again takes the new level into account.
    menu->SortCategories();
    menu->SelectCategory(2);
    EXPECT_EQ(window->GetEntryList()->GetLineCount(), 2) << "the once-locked entry opens";
    EXPECT_EQ(menu->GetSelectedEntry()->GetPosition(), 0);
}

TEST_F(EntryCatalogWindowTest, ATabChosenDuringTheHighlightMoveRestartsFromWhereItIs)
{
    using DG::Tweening::DOTween;
    // The default ease (out-quad: 0.75 of the way at half time), from x -100.
    menu->SelectCategory(2);
    // Category 2 has no open entry, so the panels stay, but the highlight moves to its tab all the
    // same. The tween is kept to check later that it was replaced.
    DG::Tweening::Tweener* first = window->GetHighlightTween();
    ASSERT_NE(first, nullptr);
    DOTween::ManualUpdate(0.5f);
    // From -100 to 400 is 500, and three quarters of that puts the highlight at 275.
    const float midway = -100.0f + (kTabX[2] + 100.0f) * 0.75f;
    EXPECT_NEAR(HighlightX(), midway, 0.5f);

    window->OnTabPressed(1);
    EXPECT_EQ(menu->GetSelectedCategoryIndex(), 1) << "the tab source's tab is the category";
    EXPECT_FALSE(first->IsActive()) << "the running move is killed";
    ASSERT_NE(window->GetHighlightTween(), first);
    DOTween::ManualUpdate(0.5f);
    // From 275 towards 200 the highlight is at 218.75 at half time. A move begun again at -100
    // would be at 125, far outside the tolerance.
    EXPECT_NEAR(HighlightX(), midway + (kTabX[1] - midway) * 0.75f, 0.5f) << "from where it was, not from the start";
    // Together with the half second before, this passes the end of the one-second move, so the
    // final position can be compared exactly.
    DOTween::ManualUpdate(0.6f);
    EXPECT_FLOAT_EQ(HighlightX(), kTabX[1]) << "placed exactly on the tab at the end";
    EXPECT_FLOAT_EQ(window->GetHighlight()->get_rectTransform()->get_anchoredPosition().y, 210.0f);
    // The window still returns the finished tween, so a tween that is not null does not mean that
    // a move is running; IsActive tells.
    EXPECT_FALSE(window->GetHighlightTween()->IsActive());

    // A tab outside the bar leaves the selected tab, so its category stays.
    window->OnTabPressed(7);
    EXPECT_EQ(menu->GetSelectedCategoryIndex(), 1);
}

TEST_F(EntryCatalogWindowTest, TheShowStartsThePreviewAndClosingWaitsForIt)
{
    // Category 1's entry carries a badge (variable 73 set), the others none.
    PlayerVarMgr::get_Instance()->SetShortVar(73, 5);
    // The variable alone does not change the badges; the refresh evaluates the checks again before
    // the window is shown.
    menu->RefreshAll();
    menu->SetSelectedCategoryIndex(1);
    // All badges are switched on beforehand, so the show has to switch off those of tabs 0 and 2
    // and not merely switch on that of tab 1.
    for (int32_t tab = 0; tab < 3; ++tab)
        window->GetBadge(tab)->SetActive(true);
    ui->PushWindow(EntryCatalogWindow::kWindowId, nullptr);
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(g_PreviewSlots, std::vector<int32_t>{EntryCatalogWindow::kPreviewSlot});
    const bool badges[] = {false, true, false};
    for (int32_t tab = 0; tab < 3; ++tab)
        EXPECT_EQ(window->GetBadge(tab)->get_activeSelf(), badges[tab]) << tab;
    EXPECT_EQ(window->GetShownCategory(), 1) << "the manager's current category";
    EXPECT_EQ(Shown(window->GetNameText()), "#7005");
    EXPECT_TRUE(g_Played.empty()) << "no model yet";

    // Before the model is there neither close handler nor apply closes; apply still uses the entry.
    window->Close();
    window->OnApplyButton();
    EXPECT_EQ(UIMgr::GetTopWindowId(), EntryCatalogWindow::kWindowId);
    // Apply was refused the close but used the entry; Close itself uses nothing, so the count is
    // 1.
    EXPECT_EQ(g_Uses, 1);

    GameObject* model = NewObject("Preview");
    // Takes the part of the loader, since the recording hook started no load.
    window->OnModelLoaded(EntryCatalogWindow::kPreviewSlot, model);
    EXPECT_TRUE(window->IsModelReady());
    EXPECT_EQ(window->GetModelObject(), model);
    menu->SelectCategory(0);
    // Exactly one state was played, so neither the show nor the model's arrival played one. The
    // selection did, with entry 1, the first of category 0.
    ASSERT_EQ(g_Played.size(), 1u);
    EXPECT_EQ(g_Played[0].slot, EntryCatalogWindow::kPreviewSlot);
    EXPECT_EQ(g_Played[0].kind, EntryCatalogWindow::AnimationStateOf(1));

    // Apply closes now, then uses the entry.
    window->OnApplyButton();
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->IsModelReady()) << "hidden clears it";
    EXPECT_EQ(g_Uses, 2);

    // Without a current entry apply does nothing.
    menu->SelectCategory(2);
    window->OnApplyButton();
    EXPECT_EQ(g_Uses, 2);

    // The animation values outside the table stand idle.
    for (int32_t value : {-1, 17, 200})
        EXPECT_EQ(EntryCatalogWindow::AnimationStateOf(value), 0) << value;
    // State 0 is the answer for values outside the table; a value inside it has to give something
    // else, or the loop above would prove nothing.
    EXPECT_NE(EntryCatalogWindow::AnimationStateOf(1), 0);
}

TEST_F(EntryCatalogWindowTest, EntryLinesShowTheirEntryMarkTheCurrentOneAndSelectOnPress)
{
    // Rows 1 and 2 have their icons (group 1) in the cache; 3 to 5 have none.
    UIAssetCache::Reset();
    // Indexed by entry id, with position 0 left empty because ids start at 1.
    NuvraEngine::Sprite* icons[3] = {nullptr, CacheUISprite("feature_1"), CacheUISprite("feature_2")};
    const auto iconOf = [&icons](const std::string& name) {
        // The last digit of the shown name is the entry id: #7002 gives 2 and its sprite, #7003
        // gives 3 and no sprite. This holds only while ids have one digit.
        const int32_t id = name.back() - '0';
        return id < 3 ? icons[id] : nullptr;
    };
    // Category 0 gets a badge on its second entry (variable 73 is its check).
    const auto colour = [](int32_t entry) { return NuvraEngine::Color32::FromColor(ColorTable::Entry(entry)).ToColor(); };
    const auto cell = [this](int32_t line) {
        return window->GetEntryList()->GetRow(line)->GetComponent<SelectableEntryCell>();
    };
    struct Case
    {
        const char* what;
        int32_t category;
        // A negative value means that the case selects its category; otherwise it is the line
        // whose button is clicked.
        int32_t press;
        int32_t selectedLine;
        // One name per expected line, where an empty one stands for a line whose row is
        // deactivated.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"category 0: the first entry current, the locked one last", 0, -1, 0, {"#7001", "#7002", "#7003", "#7004"}},
        {"a press on line 2 makes it current", 0, 2, 2, {"#7001", "#7002", "#7003", "#7004"}},
        {"category 1: one entry, the line past it deactivated", 1, -1, 0, {"#7005", ""}},
    };
    for (const Case& c : cases)
    {
        if (c.press < 0)
            menu->SelectCategory(c.category);
        else
            cell(c.press)->GetGameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
        // Stops here on a wrong count, because the loop below fetches one row for each expected
        // name.
        ASSERT_EQ(window->GetEntryList()->GetLineCount(), static_cast<int32_t>(c.names.size())) << c.what;
        EXPECT_EQ(menu->GetSelectedEntry()->GetPosition(), c.selectedLine) << c.what;
        for (int32_t line = 0; line < static_cast<int32_t>(c.names.size()); ++line)
        {
            SelectableEntryCell* row = cell(line);
            const bool shown = !c.names[line].empty();
            EXPECT_EQ(row->GetGameObject()->get_activeSelf(), shown) << c.what << " line " << line;
            // Checked before the skip, so a deactivated row has to carry its line number too.
            EXPECT_EQ(row->GetIndex(), line) << c.what;
            if (!shown)
                continue;
            EXPECT_EQ(Shown(row->GetNameText()), c.names[line]) << c.what << " line " << line;
            // A line that showed an icon before loses it for an entry without one.
            EXPECT_EQ(row->GetIcon()->get_sprite(), iconOf(c.names[line])) << c.what << " line " << line;
            const bool current = line == c.selectedLine;
            EXPECT_EQ(row->GetNameText()->get_color(), colour(current ? 23 : 45)) << c.what << " line " << line;
            EXPECT_EQ(row->GetIcon()->get_color(), colour(current ? 0 : 45)) << c.what << " line " << line;
            // The badge is coloured along with the icon even while its object is inactive, so the
            // colour is already right when the badge appears.
            EXPECT_EQ(row->GetBadge()->get_color(), colour(current ? 0 : 45)) << c.what << " line " << line;
            EXPECT_FALSE(row->GetBadge()->get_gameObject()->get_activeSelf()) << "no entry of these has a badge";
        }
    }
    EXPECT_EQ(Shown(window->GetNameText()), "#7005");

    // Category 1's entry carries its badge once its check holds.
    PlayerVarMgr::get_Instance()->SetShortVar(73, 5);
    menu->RefreshAll();
    // Category 1 is already the current one; selecting it again fills its lines anew, and the cell
    // shows the refreshed badge.
    menu->SelectCategory(1);
    EXPECT_TRUE(cell(0)->GetBadge()->get_gameObject()->get_activeSelf());
    // The asset cache is shared by the process, so the two sprites are dropped before another test
    // looks for icons.
    UIAssetCache::Reset();
}
