// Window 114: the category buttons closed up over the non-empty categories from x -276 in steps of
// 144 with their notice marks, the selected category's highlight, and the entry list of at least
// six places in lines of two, each line two places of the selected category's entries.
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/categories/views/CategoryListWindow.h"
#include "game/features/categories/TabbedListMgr.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;

namespace
{
// Row template for the window's list. Fill ignores its line on purpose: the list tests here read
// line counts and never row contents, and the two-place line has its own test below. RegisterClass
// names IListItem to the runtime as well, next to the C++ base.
class CategoryTestRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t) override {}
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<CategoryTestRow>& builder) { builder.Implements<IListItem>(); }
};

// Ids count up from 100, so an id also tells the entry's place: CategoryEntries(3, 2) gives 100,
// 101 and 102 with the notice on 102. A noticeAt of -1 matches no index and leaves every entry
// unmarked.
System::ArrayOf<TabbedListEntry>* CategoryEntries(int32_t count, int32_t noticeAt)
{
    auto* entries = System::ArrayOf<TabbedListEntry>::New(count);
    for (int32_t i = 0; i < count; ++i)
        entries->At(i) = TabbedListEntry{static_cast<uint16_t>(100 + i), i == noticeAt};
    return entries;
}

// Builds the window's whole object tree by name for each test and runs its set-up, but does not
// show it. A test stores entries first and then calls OnVisible, or works on a line of its own.
class CategoryListWindowTest : public UIScriptTest
{
protected:
    CategoryListWindowTest()
    {
        RegisterCategoryListClasses();
        // The constructor runs once per test but the class may be registered once per process,
        // hence the static guard.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<CategoryTestRow, NuvraEngine::MonoBehaviour>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                                 "Tests", "CategoryTestRow");
        }
        // The manager outlives a window, so entries and the selection from an earlier test would
        // otherwise still be there.
        TabbedListMgr::DestroyInstance();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Wi114CategoryList", canvas, 0, 0, 800, 600);
        GameObject* tabs = MakeElement(CategoryListWindow::kTabsName, root, 0, 0, 600, 40);
        // Names count from 1 like the manager's categories, while the window's getters and
        // SelectCategory count from 0.
        for (int32_t i = 1; i <= TabbedListMgr::kCategoryCount; ++i)
        {
            const std::string n = std::to_string(i);
            // Placed at 500, 500, far from any expected position, so the checks on x and y pass
            // only if the window has moved the button.
            GameObject* button = MakeElement(("Category" + n).c_str(), tabs, 500, 500, 140, 40);
            MakeElement(("Notice" + n).c_str(), button, 60, 15, 10, 10);
            MakeElement(("Highlight" + n).c_str(), button, 0, 0, 140, 40)->AddComponent<NuvraEngine::UI::Image>();
        }
        tabs->AddComponent<TabGroup>();
        GameObject* listObject = MakeElement(CategoryListWindow::kListName, root, 0, 0, 600, 400);
        GameObject* row = MakeElement("Row", listObject, 0, 0, 600, 100);
        row->AddComponent<CategoryTestRow>();
        // Four pooled rows, fewer than the five lines expected later: GetLineCount counts lines of
        // data, not row objects.
        listObject->AddComponent<LoopScrollList>()->Configure(row, 4);
        window = root->AddComponent<CategoryListWindow>();
        window->InitWidgets();
        window->OnInit();
    }
    ~CategoryListWindowTest() override { TabbedListMgr::DestroyInstance(); }

    CategoryListWindow* window = nullptr;
};
} // namespace

TEST_F(CategoryListWindowTest, EmptyCategoriesHaveNoButtonAndTheOthersCloseUp)
{
    TabbedListMgr* mgr = TabbedListMgr::get_Instance();
    mgr->SetEntries(1, CategoryEntries(3, -1));
    mgr->SetEntries(3, CategoryEntries(9, 4));
    // Category 4 is past kCategoryCount, so these two entries must be dropped.
    mgr->SetEntries(4, CategoryEntries(2, 0));
    EXPECT_EQ(mgr->CountOf(4), 0) << "three categories only";
    EXPECT_EQ(mgr->GetSelectedCategory(), 1);
    window->OnVisible(true);

    struct Case
    {
        int32_t index;
        bool shown;
        float x;
        bool notice;
    };
    // The second shown button takes the second position, not its own index: -276 + 144 = -132 for
    // index 2. The x of a hidden button is not compared.
    const Case cases[] = {{0, true, -276.0f, false}, {1, false, 0.0f, false}, {2, true, -132.0f, true}};
    for (const Case& c : cases)
    {
        GameObject* button = window->GetCategoryButton(c.index);
        EXPECT_EQ(button->get_activeSelf(), c.shown) << c.index;
        // Checked before the skip below, so a hidden button must have its mark off too.
        EXPECT_EQ(window->GetNoticeMark(c.index)->get_activeSelf(), c.notice) << c.index;
        if (!c.shown)
            continue;
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().x, c.x) << c.index;
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().y, 2.0f) << c.index;
    }
    EXPECT_TRUE(window->GetHighlight(0)->get_enabled());
    EXPECT_FALSE(window->GetHighlight(2)->get_enabled());
    // 3 entries are raised to 6 places, and 6 / 2 = 3 lines.
    EXPECT_EQ(window->GetList()->GetLineCount(), 3) << "3 entries still show 6 places";

    // Index 2 is category 3. Its 9 entries need 10 places, which makes 5 lines.
    window->SelectCategory(2);
    EXPECT_EQ(mgr->GetSelectedCategory(), 3);
    EXPECT_TRUE(window->GetHighlight(2)->get_enabled());
    EXPECT_FALSE(window->GetHighlight(0)->get_enabled());
    EXPECT_EQ(window->GetList()->GetLineCount(), 5) << "9 entries in lines of two";
}

// A line's two places show the selected category's entries (line * 2 + place): the entry's id and
// its notice mark; places past the entries show empty.
TEST_F(CategoryListWindowTest, AnEntryLineShowsItsTwoPlacesOfTheSelectedCategory)
{
    TabbedListMgr* mgr = TabbedListMgr::get_Instance();
    mgr->SetEntries(1, CategoryEntries(4, 1));
    mgr->SetEntries(2, CategoryEntries(3, 2));
    mgr->SetSelectedCategory(2);
    GameObject* lineObject = MakeElement("EntryLine", MakeCanvas("LineCanvas"), 0, 0, 600, 100);
    auto* line = lineObject->AddComponent<CategoryEntryLine>();
    line->labels = System::ArrayOf<NuvraEngine::UI::Text*>::New(CategoryListWindow::kItemsPerLine);
    line->marks = System::ArrayOf<GameObject*>::New(CategoryListWindow::kItemsPerLine);
    for (int32_t place = 0; place < CategoryListWindow::kItemsPerLine; ++place)
    {
        line->labels->At(place) = MakeElement("Label", lineObject, 0, 0, 100, 40)->AddComponent<NuvraEngine::UI::Text>();
        line->marks->At(place) = MakeElement("Notice", lineObject, 0, 0, 10, 10);
    }
    struct Case
    {
        int32_t line;
        const char* labels[2];
        bool marks[2];
    };
    for (const Case& c : {Case{0, {"100", "101"}, {false, false}}, Case{1, {"102", ""}, {true, false}}, Case{2, {"", ""}, {false, false}}})
    {
        line->Fill(c.line);
        for (int32_t place = 0; place < CategoryListWindow::kItemsPerLine; ++place)
        {
            EXPECT_EQ(System::String::ToUtf8(line->labels->At(place)->get_text()), c.labels[place]) << c.line << " " << place;
            EXPECT_EQ(line->marks->At(place)->get_activeSelf(), c.marks[place]) << c.line << " " << place;
        }
    }
}
