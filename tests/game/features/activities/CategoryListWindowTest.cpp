// Window 114 over the activity tabs: the tab buttons closed up over the non-empty tabs from x -276
// in steps of 144 with their notice marks (the tab's badge), the selected tab's highlight, and
// the list of at least six places in lines of two tiles over the current tab's activities.
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/activities/views/CategoryListWindow.h"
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
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// The row template for the list. Fill does nothing because the tests check only the number of
// lines. The interface is named twice, as a C++ base and in RegisterClass, so that the runtime's
// class data knows it as well.
class CategoryTestRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t) override {}
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<CategoryTestRow>& builder) { builder.Implements<IListItem>(); }
};

// The activity definitions of category 2: `counts[t]` of tab t + 1 (ids 100 + 10 t on), the
// first of tab `badgeTab` naming feature 7 (the only one whose badge shows); then the tabs sorted
// as the game's start-up sorts them once the tables are in.
void StoreTabs(const std::vector<int32_t>& counts, int32_t badgeTab)
{
    std::vector<ActivityDef> rows;
    for (size_t t = 0; t < counts.size(); ++t)
        for (int32_t i = 0; i < counts[t]; ++i)
        {
            ActivityDef def{};
            def.Init(0);
            // Tab 3's third activity gets 100 + 20 + 2 = 122. A tab can hold ten at most: an
            // eleventh in tab 1 would take 110, the first id of tab 2.
            def.id = static_cast<uint16_t>(100 + 10 * t + static_cast<size_t>(i));
            def.category = ActivityTabsMgr::kCategory;
            def.tab = static_cast<uint8_t>(t + 1);
            // Tabs count from 1 here while `t` counts from 0. Only the first activity of the badge
            // tab gets the 7, so one marked activity has to be enough to mark its tab.
            def.values->At(0) = static_cast<uint16_t>(static_cast<int32_t>(t + 1) == badgeTab && i == 0 ? 7 : 0);
            rows.push_back(def);
        }
    auto* defs = System::ArrayOf<ActivityDef>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        defs->At(static_cast<int32_t>(i)) = rows[i];
    // The definitions are stored before the tabs are rebuilt from them. The manager is made anew,
    // so no tab chosen earlier carries over.
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    ActivityTabsMgr::DestroyInstance();
    ActivityTabsMgr::get_Instance()->Rebuild();
}

class CategoryListWindowTest : public UIScriptTest
{
protected:
    CategoryListWindowTest()
    {
        RegisterCategoryListClasses();
        // The fixture is constructed for each test, but the class must be registered only once per
        // process, hence the static flag.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<CategoryTestRow, NuvraEngine::MonoBehaviour>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                                 "Tests", "CategoryTestRow");
        }
        ActivityTabsMgr::DestroyInstance();
        ActivityTabsMgr::SetBadgeSource([](uint16_t a, uint16_t) { return a == 7; });
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Wi114CategoryList", canvas, 0, 0, 800, 600);
        GameObject* tabs = MakeElement(CategoryListWindow::kTabsName, root, 0, 0, 600, 40);
        for (int32_t i = 1; i <= CategoryListWindow::kCategoryCount; ++i)
        {
            const std::string n = std::to_string(i);
            // The buttons start at 500, 500, away from any expected place, so a position of -276
            // or -132 can only come from the window's own layout.
            GameObject* button = MakeElement(("Category" + n).c_str(), tabs, 500, 500, 140, 40);
            MakeElement(("Notice" + n).c_str(), button, 60, 15, 10, 10);
            MakeElement(("Highlight" + n).c_str(), button, 0, 0, 140, 40)->AddComponent<NuvraEngine::UI::Image>();
        }
        tabs->AddComponent<TabGroup>();
        GameObject* listObject = MakeElement(CategoryListWindow::kListName, root, 0, 0, 600, 400);
        GameObject* row = MakeElement("Row", listObject, 0, 0, 600, 100);
        row->AddComponent<CategoryTestRow>();
        listObject->AddComponent<LoopScrollList>()->Configure(row, 4);
        // The window is added once its children exist, because InitWidgets needs the named
        // elements in place, and OnInit follows it.
        window = root->AddComponent<CategoryListWindow>();
        window->InitWidgets();
        window->OnInit();
    }
    ~CategoryListWindowTest() override
    {
        ActivityTabsMgr::SetBadgeSource(nullptr);
        ActivityTabsMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
    }

    CategoryListWindow* window = nullptr;
};
} // namespace

TEST_F(CategoryListWindowTest, EmptyCategoriesHaveNoButtonAndTheOthersCloseUp)
{
    // Four tabs are stored with the second empty, and the badge goes to tab 3. The fourth tab's
    // two activities are there to show that they are not counted.
    StoreTabs({3, 0, 9, 2}, 3);
    ActivityTabsMgr* mgr = ActivityTabsMgr::get_Instance();
    EXPECT_EQ(mgr->CountOf(4), 0) << "three tabs only";
    EXPECT_EQ(mgr->GetTab(), 1);
    window->OnVisible(true);

    struct Case
    {
        int32_t index;
        bool shown;
        float x;
        bool notice;
    };
    // The index counts from 0, so index 2 is tab 3. With tab 2 hidden it takes the second place:
    // -276 + 144 = -132. The x of a hidden button is not checked.
    const Case cases[] = {{0, true, -276.0f, false}, {1, false, 0.0f, false}, {2, true, -132.0f, true}};
    for (const Case& c : cases)
    {
        GameObject* button = window->GetCategoryButton(c.index);
        EXPECT_EQ(button->get_activeSelf(), c.shown) << c.index;
        EXPECT_EQ(window->GetNoticeMark(c.index)->get_activeSelf(), c.notice) << c.index;
        if (!c.shown)
            continue;
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().x, c.x) << c.index;
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().y, 2.0f) << c.index;
    }
    EXPECT_TRUE(window->GetHighlight(0)->get_enabled());
    EXPECT_FALSE(window->GetHighlight(2)->get_enabled());
    // Three activities alone would need two lines of two; the minimum of six places makes it
    // three.
    EXPECT_EQ(window->GetList()->GetLineCount(), 3) << "3 activities still show 6 places";

    // The window takes the button's index and the manager keeps the tab's number, so 2 here
    // becomes tab 3 below.
    window->SelectCategory(2);
    EXPECT_EQ(mgr->GetTab(), 3);
    EXPECT_TRUE(window->GetHighlight(2)->get_enabled());
    EXPECT_FALSE(window->GetHighlight(0)->get_enabled());
    // Nine activities exceed the minimum, and the odd one takes a line of its own: four full lines
    // and a fifth with one.
    EXPECT_EQ(window->GetList()->GetLineCount(), 5) << "9 activities in lines of two";
}
