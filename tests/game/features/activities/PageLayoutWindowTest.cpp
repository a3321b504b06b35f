// Window 88 laid out from the page layout table: the pools made from the prefab's templates, a
// page built from its row (shown, styled and hidden widgets, anchored positions and sizes, the
// draw order as sibling order, parent paths, the list panels by style), a rebuild of the built
// page only refilling, a page without a row changing nothing; the show of a page (availability,
// the tab list's first line, the first page for 0), hiding and showing rebuilding fully; the page
// availability rule; the page setters; elements without a widget and over-long paths.
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/IActivityHandler.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/framework/TextUtil.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/PageLayoutTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// Three logs that the page handlers append to and the tests compare as whole lists, so a missing,
// extra or misordered call shows up. Filled holds the current tab at each fill; left and acted
// hold the page the handler took as its own.
struct PageCalls
{
    std::vector<int32_t> filled;
    std::vector<int32_t> left;
    std::vector<int32_t> acted;
};

// The log is a function static because the handlers come from a factory that takes no arguments
// and so cannot be handed a fixture. It outlives each test, which is why the fixture constructor
// resets it.
PageCalls& PageFillCalls()
{
    static PageCalls calls;
    return calls;
}

// The handler of every page: its fill writes text slot 1 and records the page.
class PageTestHandler final : public IActivityHandler
{
public:
    int32_t GetState() override { return 1; }
    void SetEntry(Window88Entry*) override {}
    void Refresh() override {}
    // The page a handler serves: the one current at its first fill.
    void Show() override
    {
        const int32_t page = Window88Mgr::get_Instance()->GetCurrentTab();
        // Make is not told which page it serves, so the handler learns it here and keeps it. On a
        // change from 5 to 3 the current tab has moved on, yet Deactivate still logs 5.
        if (kind == 0)
            kind = page;
        PageFillCalls().filled.push_back(page);
        // Writing into slot 1 makes the order of layout and fill visible: page 5 gives that slot
        // text 501, so reading "filled 5" afterwards means the handler ran after the layout had
        // set its text.
        if (ActivityWindow* window = ActivityWindow::GetLoaded())
            window->SetText(1, System::String::NewUtf8(("filled " + std::to_string(page)).c_str()));
    }
    void Deactivate() override { PageFillCalls().left.push_back(kind); }
    void UpdateTime() override {}
    void TakeAction() override { PageFillCalls().acted.push_back(kind); }
    static IActivityHandler* Make() { return Runtime::New<PageTestHandler>(); }
    static void RegisterClass(Runtime::ClassBuilder<PageTestHandler>& builder) { builder.Field("kind", &PageTestHandler::kind); }

    int32_t kind = 0;
};

// A row for the lists that shows nothing. The tests look at line counts and at the first line, not
// at row contents, so Fill can stay empty.
class PageTestRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t) override {}
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<PageTestRow>& builder) { builder.Implements<IListItem>(); }
};

std::vector<int32_t>& PageClickValues()
{
    static std::vector<int32_t> values;
    return values;
}

// A free function with the signature the value callbacks need, so a delegate can be bound to it
// with a null target. Each click leaves its value in the static list.
void RecordPageClickValue(int32_t value)
{
    PageClickValues().push_back(value);
}

std::string PageTextOf(UIText* text)
{
    return text != nullptr && text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string("<none>");
}

std::string DeepPagePath()
{
    // The string already holds one part, so counting from 1 up to and including kMaxPathParts adds
    // that many more: one part above the limit in total.
    std::string path = "a";
    for (int32_t i = 1; i < ActivityWindow::kMaxPathParts + 1; ++i)
        path += "/a";
    return path;
}

// The fixture pages: 5 (style 4: texts, an image, an item slot, an image button, a labelled
// button), 3 (style 2: a text whose path exists only under the normal content root), 9 (style 0:
// an extra image, which the prefab has no template for, and a text on a path of 17 parts), 11
// (two texts placed on paths through each other), 7 unavailable, 4 conditional, 1, 2, 6, 8 and
// 10 plain pages.
std::vector<PageLayoutDesc> FixturePages()
{
    PageLayoutDesc five;
    five.id = 5;
    five.titleTextId = 505;
    five.style = 4;
    // The arguments are the pool, the index in it from 0, a text id, a name, the draw order, x, y,
    // width and height in hundredths, and an optional parent path. Index 0 is slot 1 in the
    // window's getters, and 12345 becomes 123.45. The two texts share draw order 5 on purpose, to
    // test the tie.
    five.elements = {
        PagePlaced(PagePool::Text, 0, 501, "", 5, 12345, -250, 4000, 1000),
        PagePlaced(PagePool::Text, 1, 502, "", 5, 100, 200, 300, 400, "Frame"),
        PagePlaced(PagePool::Image, 0, 0, "img_a", 2, -500, 0, 1000, 1000),
        PagePlaced(PagePool::Item, 0, 0, "icon_a", 3, 0, 0, 6000, 6000),
        PagePlaced(PagePool::Button, 0, 0, "poster", 4, 0, 0, 100, 100),
        PagePlaced(PagePool::LabelButton, 0, 503, "btn_go", 9, 0, -3000, 12000, 4000),
    };
    PageLayoutDesc three;
    three.id = 3;
    three.titleTextId = 303;
    three.style = 2;
    // This text uses slot 1 again, as page 5 does, so a change from 5 to 3 has to move and restyle
    // a widget already in use.
    three.elements = {PagePlaced(PagePool::Text, 0, 301, "", 1, 0, 0, 100, 100, "Frame"), PagePlaced(PagePool::Image, 4, 0, "img_b", 0, 0, 0, 1, 1)};
    PageLayoutDesc nine;
    nine.id = 9;
    nine.style = 0;
    // Index 2 puts the text in slot 3, which the tests read back with GetText(3). The position is
    // 0, so a marker position set by hand is easy to tell from a laid out one.
    nine.elements = {PagePlaced(PagePool::ExtraImage, 0, 0, "glow", 1, 0, 0, 1, 1), PagePlaced(PagePool::Text, 2, 902, "", 1, 0, 0, 1, 1, DeepPagePath())};
    // 11: two texts each placed on a path through the other's widget.
    PageLayoutDesc eleven;
    eleven.id = 11;
    // The paths use the names that the pool gives its widgets, Text1 and Text2. The second path
    // leads to a child of the very widget it places.
    eleven.elements = {PagePlaced(PagePool::Text, 0, 1101, "", 1, 0, 0, 1, 1, "Text2"),
                       PagePlaced(PagePool::Text, 1, 1102, "", 2, 0, 0, 1, 1, "Text2/Text1")};
    std::vector<PageLayoutDesc> pages = {five, three, nine, eleven};
    for (uint8_t id : {1, 2, 4, 6, 7, 8, 10})
    {
        PageLayoutDesc plain;
        plain.id = id;
        // Value 0 makes page 7 unavailable, 2 makes page 4 depend on the window-78 flag, and 1
        // makes the others available whatever the flag says.
        plain.availability = id == 7 ? 0 : id == 4 ? 2 : 1;
        plain.elements = {PagePlaced(PagePool::Text, 0, 1000u + id, "", 1, 0, 0, 1, 1)};
        pages.push_back(plain);
    }
    return pages;
}

// Builds a whole window 88 by hand for each test, with the children its widgets are looked up by,
// a page table loaded from memory and a test handler for every kind. The global state it replaces
// is saved first and put back or cleared in the destructor.
class PageLayoutWindowTest : public UIScriptTest
{
protected:
    // The echo source answers a text id with this prefix and the number, so text 502 reads as
    // "#502" and the tests can tell which id was asked for.
    PageLayoutWindowTest() : texts("#")
    {
        RegisterWindow88Classes();
        RegisterActivityWindowClasses();
        RegisterPageLayoutTableClasses();
        // The constructor runs once for each test but the test classes must be registered once for
        // the process, so a static flag guards the registration.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
            Runtime::RegisterClass<PageTestHandler, System::Object>(tests, "Tests", "PageTestHandler");
            Runtime::RegisterClass<PageTestRow, NuvraEngine::MonoBehaviour>(tests, "Tests", "PageTestRow");
        }
        // Managers and the table are singletons that may hold state from an earlier test. They are
        // dropped before anything below asks for an instance, so each test starts with fresh ones.
        UIMgr::ResetStatics();
        ActivityFeatureTest::DestroyManagers();
        Window88Mgr::DestroyInstance();
        PageLayoutTable::DestroyInstance();
        PageFillCalls() = PageCalls{};
        PageClickValues().clear();
        Tips().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { Tips().push_back(System::String::ToUtf8(text)); });
        // The view is read before the window is created and initialised, so what the destructor
        // restores is the one from outside the fixture.
        savedView = Window88Mgr::GetView();
        // Kinds count from 1, so the saved array has one element more than kKindCount and its
        // element 0 stays unused.
        for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
        {
            saved[kind] = Window88Mgr::GetHandlerFactory(kind);
            Window88Mgr::SetHandlerFactory(kind, &PageTestHandler::Make);
        }
        // The rows are written out as a table file in memory and read back through LoadTable, so
        // the tests depend on the real loader rather than on rows set directly. A failed load is
        // reported here, ahead of the layout checks it would upset.
        const std::vector<uint8_t> file = PageLayoutTableFile(FixturePages());
        EXPECT_TRUE(PageLayoutTable::get_Instance()->LoadTable(file.data(), file.size()));

        canvas = MakeCanvas("Canvas");
        root = MakeElement("Wi088Activity", canvas, 0, 0, 1136, 640);
        MakeElement(ActivityWindow::kPoolRootName, root, 0, 0, 10, 10);
        content = MakeElement(ActivityWindow::kContentRootName, root, 0, 0, 1000, 600);
        // Frame lies under the content root but not under the list content. Page 5 therefore finds
        // this path, while page 3, which seeks below the list content, does not.
        frame = MakeElement("Frame", content, 50, 50, 200, 200);
        GameObject* chain = content;
        // A chain of kMaxPathParts + 1 nested objects makes the over-long path of page 9 a real
        // one. If the text still stays out of the deepest object, the length limit is the reason
        // and not a missing name.
        for (int32_t i = 0; i < ActivityWindow::kMaxPathParts + 1; ++i)
            chain = MakeElement("a", chain, 0, 0, 1, 1);
        deepest = chain;
        MakeElement(ActivityWindow::kTitleName, root, 0, 280, 400, 40)->AddComponent<UIText>();
        // The templates must stand under the root before InitWidgets runs, since the pools are
        // made from them. No template is made for extra images, so that pool has no widgets and
        // page 9 can test the skipping.
        GameObject* text = MakeElement(ActivityWindow::kTextTemplateName, root, 0, 0, 100, 20);
        text->AddComponent<UIText>();
        // The shadow starts switched off, so a slot whose shadow is on can only have got that from
        // SetTextShadow.
        text->AddComponent<NuvraEngine::UI::Shadow>()->set_enabled(false);
        MakeElement(ActivityWindow::kImageTemplateName, root, 0, 0, 10, 10)->AddComponent<Image>();
        GameObject* item = MakeElement(ActivityWindow::kItemTemplateName, root, 0, 0, 60, 60);
        item->AddComponent<Image>();
        item->AddComponent<Button>();
        for (const char* part : {ActivityWindow::kSlotIconName, ActivityWindow::kSlotBadgeName, ActivityWindow::kSlotMarkName})
            MakeElement(part, item, 0, 0, 60, 60)->AddComponent<Image>();
        MakeElement(ActivityWindow::kSlotCountName, item, 0, 0, 60, 20)->AddComponent<UIText>();
        GameObject* imageButton = MakeElement(ActivityWindow::kButtonTemplateName, root, 0, 0, 50, 50);
        imageButton->AddComponent<NuvraEngine::UI::RawImage>();
        imageButton->AddComponent<Button>();
        GameObject* labelButton = MakeElement(ActivityWindow::kLabelButtonTemplateName, root, 0, 0, 120, 40);
        labelButton->AddComponent<Image>();
        labelButton->AddComponent<Button>()->set_image(labelButton->GetComponent<Image>());
        MakeElement(ActivityWindow::kLabelName, labelButton, 0, 0, 120, 40)->AddComponent<UIText>();
        // List A with its content-host row, list B, the tab list.
        listContent = MakeElement(ActivityWindow::kListContentName, root, 0, 0, 500, 300);
        // The row of list A bears the content host's name, because style 2 moves the list content
        // into that row. List B gets an ordinary row.
        panelA = MakeArea(ActivityWindow::kRewardAreaName, ActivityWindow::kContentHostName);
        panelB = MakeArea(ActivityWindow::kOptionAreaName, "Row");
        GameObject* tabs = MakeElement(ActivityWindow::kTabListName, root, 0, 0, 200, 200);
        GameObject* row = MakeElement("Row", tabs, 0, 0, 200, 20);
        row->AddComponent<PageTestRow>();
        tabs->AddComponent<LoopScrollList>()->Configure(row, ActivityWindow::kVisibleTabs);
        // The window component is added and initialised last, when the children it finds by name
        // and the table exist. InitWidgets comes before OnInit, and both are called by hand here.
        window = root->AddComponent<ActivityWindow>();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
        window->InitWidgets();
        window->OnInit();
    }

    ~PageLayoutWindowTest() override
    {
        // Factories and view go back to what was saved, so later tests in the same process see the
        // manager's settings as they were before this fixture.
        for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
            Window88Mgr::SetHandlerFactory(kind, saved[kind]);
        // One test installs a flag source. Clearing it here keeps that source from deciding page
        // availability in later tests.
        Window88Mgr::SetHideFlagSource(nullptr);
        Window88Mgr::SetView(savedView);
        Window88Mgr::DestroyInstance();
        PageLayoutTable::DestroyInstance();
        ActivityFeatureTest::DestroyManagers();
        TextUtil::SetTipHandler(nullptr);
        // TextUtil was given a pointer to the fixture's own texts member, which ends with this
        // object. The pointer has to be cleared before then or later lookups would use a dead
        // object.
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
    }

    // The tip handler is a lambda without captures and cannot reach a fixture member, so the tips
    // are kept in a static list that the constructor empties.
    static std::vector<std::string>& Tips()
    {
        static std::vector<std::string> tips;
        return tips;
    }

    // Makes an area holding a list object with one row template, two visible lines and a detail
    // text. It returns the area and not the list, because the area is what a page style shows or
    // hides.
    GameObject* MakeArea(const char* name, const char* rowName)
    {
        GameObject* area = MakeElement(name, root, 0, 0, 300, 300);
        GameObject* listObject = MakeElement(ActivityWindow::kListChildName, area, 0, 0, 300, 300);
        GameObject* row = MakeElement(rowName, listObject, 0, 0, 300, 40);
        row->AddComponent<PageTestRow>();
        listObject->AddComponent<LoopScrollList>()->Configure(row, 2);
        MakeElement(ActivityWindow::kDetailPath, listObject, 0, 0, 50, 50)->AddComponent<UIText>();
        return area;
    }

    // Copies the ids into a runtime array in the given order. The order matters: the first id is
    // the page shown for 0, and an id's index decides how far the tab list scrolls.
    void SetPages(std::vector<uint8_t> ids)
    {
        auto* pages = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            pages->At(static_cast<int32_t>(i)) = ids[i];
        Window88Mgr::get_Instance()->SetTabs(pages);
    }

    // The page change as the manager runs it: selected, then built.
    void Build(uint8_t page)
    {
        // The test handler logs the manager's current tab when it fills, so the page is selected
        // before the build that calls it.
        window->SelectPage(page);
        window->BuildPage(page);
    }

    // Opens through UIMgr with the page as the only window argument, so the window's own opening
    // path picks the page rather than a direct ShowPage call.
    void Open(int32_t page)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = page;
        ui->OpenWindow(ActivityWindow::kWindowId, args);
    }

    static RectTransform* RectOf(NuvraEngine::Component* widget) { return widget->GetComponent<RectTransform>(); }
    static Transform* ParentOf(NuvraEngine::Component* widget) { return widget->get_transform()->get_parent(); }
    // Reads the object's own flag and not the state inherited from its parents, so the answer does
    // not depend on whether the pool root or a panel above is hidden.
    static bool Active(NuvraEngine::Component* widget) { return widget->get_gameObject()->get_activeSelf(); }

    EchoTextSource texts;
    GameObject* canvas = nullptr;
    GameObject* root = nullptr;
    GameObject* content = nullptr;
    GameObject* frame = nullptr;
    GameObject* deepest = nullptr;
    GameObject* listContent = nullptr;
    GameObject* panelA = nullptr;
    GameObject* panelB = nullptr;
    ActivityWindow* window = nullptr;
    UIMgr* ui = nullptr;
    Window88View savedView{};
    Window88Mgr::HandlerFactory saved[Window88Mgr::kKindCount + 1] = {};
};
} // namespace

TEST(PageLayoutOrderTest, PlacementsSortByDrawOrderThenRegistration)
{
    struct Case
    {
        PlacementOrder a, b;
        int32_t expected;
    };
    // Each pair is the registration number followed by the draw order. The first case shows that
    // an equal number decides before the order is looked at: 9 against 1 still gives 0.
    const Case cases[] = {
        {{3, 9}, {3, 1}, 0},  // the same registration
        {{0, 5}, {1, 2}, 1},  // a text of order 5 after an image of order 2
        {{4, 2}, {1, 5}, -1},
        {{0, 7}, {6, 7}, -1}, // equal orders keep the registration order
        {{6, 7}, {0, 7}, 1},
    };
    // The result is compared as exactly -1, 0 or 1, so returning a plain difference of the orders
    // would fail: 5 against 2 must give 1 and not 3.
    for (const Case& c : cases)
        EXPECT_EQ(ActivityWindow::ComparePlacementOrder(c.a, c.b), c.expected) << c.a.number << " " << c.b.number;
}

TEST_F(PageLayoutWindowTest, ThePoolsAreMadeFromTheTemplatesUnderThePoolRoot)
{
    ASSERT_TRUE(window->HasPagePools());
    // Slots count from 1, so 20 is the last text and 21 the first number outside the pool, which
    // must give null. The checks below likewise ask for a high slot of the other pools, to see
    // that they were filled that far.
    ASSERT_NE(window->GetText(20), nullptr);
    EXPECT_EQ(window->GetText(21), nullptr);
    EXPECT_NE(window->GetImage(30), nullptr);
    EXPECT_NE(window->GetItemSlot(8).frame, nullptr);
    EXPECT_NE(window->GetItemSlot(8).firstBadge, nullptr);
    EXPECT_NE(window->GetButtonSlot(5).rawImage, nullptr);
    EXPECT_NE(window->GetLabelButton(5).label, nullptr);
    EXPECT_EQ(window->GetExtraImage(1), nullptr) << "the prefab has no extra image template";
    EXPECT_EQ(window->GetText(1)->get_gameObject()->get_name()->ToUtf8(), "Text1");
    EXPECT_EQ(window->GetText(20)->get_gameObject()->get_name()->ToUtf8(), "Text20");
    EXPECT_EQ(ParentOf(window->GetText(20)), window->GetPoolRoot()->get_transform());
    // Two slots sharing one widget would pass the null checks above, so the widgets are compared
    // as well.
    EXPECT_NE(window->GetText(1), window->GetText(2));
}

TEST_F(PageLayoutWindowTest, APageIsLaidOutFromItsRowAndTheBuiltPageOnlyRefilled)
{
    Build(5);
    EXPECT_EQ(window->GetBuiltPage(), 5);
    EXPECT_EQ(PageFillCalls().filled, (std::vector<int32_t>{5}));
    Transform* contentT = content->get_transform();
    UIText* first = window->GetText(1);
    UIText* second = window->GetText(2);
    EXPECT_EQ(PageTextOf(first), "filled 5") << "the handler fills after the layout";
    EXPECT_EQ(PageTextOf(second), "#502");
    EXPECT_EQ(first->get_fontSize(), 22);
    EXPECT_FLOAT_EQ(first->get_lineSpacing(), 0.5f);
    EXPECT_EQ(ParentOf(first), contentT);
    EXPECT_EQ(ParentOf(second), frame->get_transform()) << "a path found below the content root";
    // The row's hundredths become units: 12345 gives 123.45, -250 gives -2.5, and the size 4000 by
    // 1000 gives 40 by 10.
    EXPECT_FLOAT_EQ(RectOf(first)->get_anchoredPosition().x, 123.45f);
    EXPECT_FLOAT_EQ(RectOf(first)->get_anchoredPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(RectOf(first)->get_sizeDelta().x, 40.0f);
    EXPECT_FLOAT_EQ(RectOf(first)->get_sizeDelta().y, 10.0f);
    // Page 5 names only the first two texts. The other slots must be both inactive and back under
    // the pool root, or a text from another page could stay on the content.
    for (int32_t i = 3; i <= ActivityWindow::kTextSlots; ++i)
    {
        EXPECT_FALSE(Active(window->GetText(i))) << i;
        EXPECT_EQ(ParentOf(window->GetText(i)), window->GetPoolRoot()->get_transform()) << i;
    }
    EXPECT_TRUE(Active(window->GetImage(1)));
    EXPECT_FALSE(Active(window->GetImage(2)));
    EXPECT_TRUE(Active(window->GetItemSlot(1).frame));
    EXPECT_FALSE(window->GetItemSlot(1).firstBadge->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->GetItemSlot(1).button->get_enabled());
    EXPECT_FALSE(Active(window->GetButtonSlot(1).rawImage)) << "hidden until its picture is loaded";
    // The object is inactive but the image component stays enabled, so activating the object is
    // enough to show the picture once it is there.
    EXPECT_TRUE(window->GetButtonSlot(1).rawImage->get_enabled());
    EXPECT_EQ(PageTextOf(window->GetLabelButton(1).label), "#503");
    EXPECT_EQ(PageTextOf(window->GetTitleText()), "#505");

    // The draw order as sibling order under the content root: the image (2), the item slot (3), the
    // image button (4), the first text (5; the second text, also 5, went to its path), the button (9).
    const std::vector<NuvraEngine::Component*> drawn = {window->GetImage(1), window->GetItemSlot(1).frame,
                                                        window->GetButtonSlot(1).rawImage, first, window->GetLabelButton(1).button};
    // Only the relative order is checked, because Frame and the nested chain are children of the
    // content root too and take sibling indexes of their own.
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_LT(drawn[i - 1]->get_transform()->GetSiblingIndex(), drawn[i]->get_transform()->GetSiblingIndex()) << i;
    ASSERT_EQ(window->GetPlacementCount(), 6);
    // Sorted by draw order the six placements are 2, 3, 4, 5, 5 and 9, so positions 3 and 4 hold
    // the two texts that tie at 5, registered as 0 and 1.
    EXPECT_EQ(window->GetPlacementOrder(3).number, 0);
    EXPECT_EQ(window->GetPlacementOrder(4).number, 1) << "equal orders keep the build's order";

    // Style 4: list B shown empty from line 0, nothing selected; list A hidden.
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    EXPECT_EQ(mgr->GetLayoutStyle(), 4);
    EXPECT_EQ(mgr->GetListBSelection(), 0);
    EXPECT_TRUE(panelB->get_activeSelf());
    EXPECT_FALSE(panelA->get_activeSelf());
    EXPECT_EQ(window->GetList(1)->GetLineCount(), 0);

    // The built page again: refilled only, nothing moved or restyled.
    RectOf(first)->set_anchoredPosition(NuvraEngine::Vector2{1.0f, 1.0f});
    window->SetTextSize(2, 30);
    Build(5);
    EXPECT_EQ(PageFillCalls().filled, (std::vector<int32_t>{5, 5}));
    // The refill must not deactivate the handler, as the page has not been left.
    EXPECT_TRUE(PageFillCalls().left.empty());
    EXPECT_FLOAT_EQ(RectOf(first)->get_anchoredPosition().x, 1.0f);
    EXPECT_EQ(second->get_fontSize(), 30);

    // Style 2: the content goes inside list A's host row, and paths are sought below it only.
    Build(3);
    EXPECT_EQ(PageFillCalls().left, (std::vector<int32_t>{5})) << "the old page leaves after the new layout";
    EXPECT_EQ(window->GetBuiltPage(), 3);
    EXPECT_TRUE(window->IsListContentMode());
    EXPECT_TRUE(panelA->get_activeSelf());
    EXPECT_FALSE(panelB->get_activeSelf());
    EXPECT_EQ(listContent->get_transform()->get_parent()->get_gameObject()->get_name()->ToUtf8(), ActivityWindow::kContentHostName);
    // The single line of list A is the host row that now carries the content.
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 1);
    EXPECT_EQ(ParentOf(first), contentT) << "Frame is not below the list content";
    // The marker position 1 is gone, so this build did lay out the page. A path that is not found
    // sends the text to the content root instead of dropping it.
    EXPECT_FLOAT_EQ(RectOf(first)->get_anchoredPosition().x, 0.0f);
    EXPECT_FALSE(Active(second));
    EXPECT_EQ(ParentOf(second), window->GetPoolRoot()->get_transform());
    EXPECT_EQ(mgr->GetLayoutStyle(), 2);

    // A page without a row: nothing changes, no handler runs, and the built page's tab stays
    // current, whether the page is selected or its tab tapped (the hub's show of a tab).
    Build(12);
    EXPECT_EQ(window->GetBuiltPage(), 3);
    EXPECT_EQ(mgr->GetCurrentTab(), 3);
    EXPECT_EQ(PageFillCalls().filled.size(), 3u);
    EXPECT_EQ(PageFillCalls().left.size(), 1u);
    EXPECT_TRUE(Active(first));
    window->SelectTab(12);
    EXPECT_EQ(window->GetBuiltPage(), 3);
    EXPECT_EQ(mgr->GetCurrentTab(), 3);
    EXPECT_EQ(PageFillCalls().filled.size(), 3u);
    // The shown page's tab again: its own handler refills it.
    window->SelectTab(3);
    EXPECT_EQ(PageFillCalls().filled, (std::vector<int32_t>{5, 5, 3, 3}));
}

TEST_F(PageLayoutWindowTest, ShowingAPageChecksItAndScrollsItsTabIntoView)
{
    // The list is set before opening, since page 0 is resolved to its first entry.
    SetPages({5, 3, 9});
    Open(0);
    ASSERT_TRUE(ui->IsWindowVisible(ActivityWindow::kWindowId));
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    EXPECT_EQ(mgr->GetCurrentTab(), 5) << "page 0: the first of the list";
    EXPECT_EQ(window->GetBuiltPage(), 5);
    EXPECT_EQ(window->GetTabList()->GetLineCount(), 3);
    EXPECT_EQ(window->GetTabList()->GetFirstLine(), 0);

    SetPages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    struct Case
    {
        int32_t page;
        int32_t current;
        int32_t firstLine;
    };
    // Page 4 is conditional: shown while the window-78 flag is clear.
    const Case cases[] = {{9, 9, 4}, {2, 2, 1}, {10, 10, 4}, {4, 4, 3}};
    for (const Case& c : cases)
    {
        window->ShowPage(c.page);
        EXPECT_EQ(mgr->GetCurrentTab(), c.current) << c.page;
        EXPECT_EQ(window->GetTabList()->GetFirstLine(), c.firstLine) << c.page;
        EXPECT_EQ(window->GetBuiltPage(), c.current) << c.page;
    }
    SetPages({6, 8, 9});
    // Page 1 has a row and is available, so it passes the page check and only its absence from the
    // list leads to the fallback.
    window->ShowPage(1);
    EXPECT_EQ(mgr->GetCurrentTab(), 6) << "an available page not in the list shows the first";
    EXPECT_EQ(window->GetTabList()->GetFirstLine(), 0);

    // Hidden then shown: the page built before is laid out again.
    Build(9);
    // The cases above have filled the log already, so the fills are counted from here instead of
    // comparing the whole list.
    const size_t filled = PageFillCalls().filled.size();
    window->OnVisible(false);
    EXPECT_EQ(PageFillCalls().left.back(), 9);
    // Moved while the window is hidden, as a marker: a mere refill would leave the text at 7, a
    // full layout puts it back at 0.
    RectOf(window->GetText(3))->set_anchoredPosition(NuvraEngine::Vector2{7.0f, 7.0f});
    window->OnVisible(true);
    EXPECT_EQ(window->GetBuiltPage(), 9);
    EXPECT_EQ(PageFillCalls().filled.size(), filled + 1);
    EXPECT_FLOAT_EQ(RectOf(window->GetText(3))->get_anchoredPosition().x, 0.0f) << "a full build places it again";

    // An unavailable page: the tip and back (window 88 leaves the screen), no build.
    const size_t before = PageFillCalls().filled.size();
    window->ShowPage(7);
    // The tip is text 21331 passed through the echo source, and it appears once.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#21331"}));
    EXPECT_EQ(window->GetBuiltPage(), 9);
    EXPECT_EQ(mgr->GetCurrentTab(), 9);
    EXPECT_EQ(PageFillCalls().filled.size(), before);
    EXPECT_FALSE(ui->IsWindowVisible(ActivityWindow::kWindowId));
}

TEST_F(PageLayoutWindowTest, PageAvailabilityFollowsTheRowAndTheWindow78Flag)
{
    // The flag is static because the source is a lambda without captures. Changing it between
    // cases changes the answer without installing the source again.
    static bool s_Flag = false;
    Window88Mgr::SetHideFlagSource([] { return s_Flag; });
    struct Case
    {
        uint8_t page;
        bool flag;
        bool available;
    };
    // Pages 12 and 0 have no row and count as unavailable. Page 1 ignores the flag, while page 4
    // is available only as long as it is clear.
    const Case cases[] = {{12, false, false}, {7, false, false}, {1, false, true}, {1, true, true},
                          {4, false, true},   {4, true, false},  {0, false, false}};
    for (const Case& c : cases)
    {
        s_Flag = c.flag;
        EXPECT_EQ(Window88Mgr::IsPageAvailable(c.page), c.available) << int(c.page) << " flag " << c.flag;
    }
}

TEST_F(PageLayoutWindowTest, TheSettersWorkOnThePooledSlots)
{
    // With this row stored, the later lookup of item 4321 misses in a table that has data, not in
    // an empty one.
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).id = 77;
    items->At(0).grade = 3;
    DataMgr::get_Instance()->StoreItemRows(items);
    Build(5);
    // Two value callbacks on one button: one click calls the last once.
    auto* callback = static_cast<PageValueCallback*>(
        System::Delegate::Of<&RecordPageClickValue>(Runtime::ClassOf<PageValueCallback>(), nullptr));
    window->SetButtonClickWithValue(1, callback, 7);
    // The second call must replace the first callback. If it were added to it, the single click
    // would log 7 as well as 9.
    window->SetButtonClickWithValue(1, callback, 9);
    window->GetButtonSlot(1).button->get_onClick()->Invoke();
    EXPECT_EQ(PageClickValues(), (std::vector<int32_t>{9}));
    EXPECT_TRUE(window->GetButtonSlot(1).button->get_enabled());
    // The item slot has a click event of its own, so value 4 is appended and the 9 of the image
    // button does not come again.
    window->SetItemClickWithValue(1, callback, 4);
    window->GetItemSlot(1).button->get_onClick()->Invoke();
    EXPECT_EQ(PageClickValues(), (std::vector<int32_t>{9, 4}));

    // Slot 3 is not used by page 5, so this also shows that the setters reach slots still in the
    // pool. Setting the size resets alignment and line spacing along with it.
    window->SetTextSize(3, 28);
    EXPECT_EQ(window->GetText(3)->get_fontSize(), 28);
    EXPECT_EQ(window->GetText(3)->get_alignment(), 0);
    EXPECT_FLOAT_EQ(window->GetText(3)->get_lineSpacing(), 0.5f);
    window->GetText(3)->get_transform()->set_localEulerAngles(NuvraEngine::Vector3{10.0f, 0.0f, 5.0f});
    // Axis 2 is y and must leave the other angles alone. Axis 4 does not exist, so the second call
    // changes nothing: (10, 0, 5) ends as (10, 90, 5).
    window->SetTextAngle(3, 2, 90.0f);
    window->SetTextAngle(3, 4, 45.0f);
    const NuvraEngine::Vector3 angles = window->GetText(3)->get_transform()->get_localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 5.0f, 1e-3f);
    window->SetTextShadow(1, true);
    EXPECT_TRUE(window->GetTextSlot(1).shadow->get_enabled());
    // Slot 21 is one past the text pool. Both setters must ignore it, and the slot getter answers
    // with an empty slot instead of reading outside the pool.
    window->SetText(21, System::String::NewUtf8("nowhere"));
    window->SetTextShadow(21, true);
    EXPECT_EQ(window->GetTextSlot(21).text, nullptr);

    window->SetItemKindBadge(1, 116);
    // Set twice in a row to check that a slot already carrying a badge takes another one, with the
    // badge still shown and 32 wide.
    window->SetItemKindBadge(1, 154);
    Image* badge = window->GetItemSlot(1).secondBadge;
    EXPECT_TRUE(badge->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(RectOf(badge)->get_sizeDelta().x, 32.0f);
    window->SetItemCount(1, 12345);
    EXPECT_EQ(PageTextOf(window->GetItemSlot(1).count), GameUtil::FormatTenThousands(12345)->ToUtf8());
    // 9999 is written out in full, while 12345 above goes through the ten-thousands format, so the
    // two values stand on either side of the switch.
    window->SetItemCount(1, 9999);
    EXPECT_EQ(PageTextOf(window->GetItemSlot(1).count), "9999");
    window->SetItemText(1, System::String::NewUtf8("x3"));
    window->SetItem(1, 4321);
    EXPECT_EQ(PageTextOf(window->GetItemSlot(1).count), "x3") << "an item the table lacks changes nothing";

    window->SetLabelButtonText(1, System::String::NewUtf8("Go"));
    EXPECT_EQ(PageTextOf(window->GetLabelButton(1).label), "Go");
    window->SetLabelButtonVisible(1, false);
    EXPECT_FALSE(window->GetLabelButton(1).button->get_gameObject()->get_activeSelf());
}

TEST_F(PageLayoutWindowTest, AnElementWithoutAWidgetIsSkippedAndNoPathRecursesOrLoops)
{
    // Captures the log while the page is built, since the skipped element gives a warning.
    LogCapture log;
    Build(9);
    EXPECT_EQ(window->GetBuiltPage(), 9);
    EXPECT_EQ(window->GetSkippedWarningCount(), 1);
    EXPECT_EQ(window->GetPlacementCount(), 1) << "the extra image is skipped";
    EXPECT_EQ(ParentOf(window->GetText(3)), content->get_transform()) << "the path of 17 parts is not sought";
    EXPECT_TRUE(Active(window->GetText(3)));
    // The chain's last object exists but must have no children, which rules out that the text was
    // sent down the long path.
    EXPECT_EQ(deepest->get_transform()->get_childCount(), 0);

    // Paths through each other's widgets: the first goes under the second, the second stays
    // where it was (no parent loop), and the build ends.
    Build(11);
    EXPECT_EQ(window->GetBuiltPage(), 11);
    // Text1 goes under Text2 by its path. The path of Text2 then ends at Text1, its own child, and
    // following it would close a parent loop, so Text2 stays under the content root.
    EXPECT_EQ(ParentOf(window->GetText(1)), window->GetText(2)->get_transform());
    EXPECT_EQ(ParentOf(window->GetText(2)), content->get_transform());
    EXPECT_TRUE(Active(window->GetText(1)));
    EXPECT_TRUE(Active(window->GetText(2)));
}

// The image buttons' pictures come from the local image cache: a button that shows another
// picture is hidden until the named one loads, one that shows it stays. The action button reaches
// the shown page's handler. The first badge marks an entry whose item is a character's (kind 116,
// first element of kind 1).
TEST_F(PageLayoutWindowTest, ImageButtonsActionButtonAndEntryBadge)
{
    // Without a built page there is no handler to pass the action to, so the call must do nothing.
    window->OnPageActionButton();
    EXPECT_TRUE(PageFillCalls().acted.empty()) << "no page shown yet";
    Build(5);
    window->OnPageActionButton();
    EXPECT_EQ(PageFillCalls().acted, (std::vector<int32_t>{5}));

    NuvraEngine::UI::RawImage* picture = window->GetButtonSlot(1).rawImage;
    auto* texture = Runtime::New<NuvraEngine::Texture2D>(2, 2);
    texture->set_name(System::String::NewUtf8("poster"));
    // The button counts as showing a picture by the texture's name, so asking for "poster" leaves
    // it visible, while "banner" hides it because that picture has not been loaded.
    picture->set_sourceTexture(texture);
    window->LoadButtonImage(1, System::String::NewUtf8("poster"));
    EXPECT_TRUE(Active(picture));
    window->LoadButtonImage(1, System::String::NewUtf8("banner"));
    EXPECT_FALSE(Active(picture));
    // One past the five image buttons; the call must return without effect.
    window->LoadButtonImage(6, System::String::NewUtf8("poster"));

    auto* items = System::ArrayOf<ItemRow>::New(3);
    // Read together with the types below: item 80 has type 116 and first kind 1, item 81 has the
    // type but kind 2, and item 82 has the kind but type 15. Only item 80 meets both conditions.
    const uint8_t firstKinds[] = {1, 2, 1};
    const uint8_t types[] = {116, 116, 15};
    for (int32_t i = 0; i < 3; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(80 + i);
        items->At(i).type = types[i];
        items->At(i).refs->At(0) = ItemRefEntry{firstKinds[i], 12, 1};
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    // The same number 12 stands in each item's first reference, so item 80 leads to a character
    // that the table holds.
    characters->At(0).id = 12;
    characters->At(0).grade = 4;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    struct Case
    {
        uint16_t item;
        bool badge;
    };
    // The badge case comes first, so item 81 also checks that the badge shown for item 80 is taken
    // away again. Item 99 is not in the table.
    const Case cases[] = {{80, true}, {81, false}, {82, false}, {99, false}};
    for (const Case& c : cases)
    {
        // Each case starts with the count "x3", because showing the badge clears the count and the
        // other cases must leave it as it was.
        window->SetItemText(1, System::String::NewUtf8("x3"));
        window->SetItemEntryBadge(1, TableEntryRecord::FromRow(c.item, 1));
        EXPECT_EQ(Active(window->GetItemSlot(1).firstBadge), c.badge) << c.item;
        EXPECT_EQ(PageTextOf(window->GetItemSlot(1).count), c.badge ? "" : "x3") << c.item;
    }
    // Slot 9 lies past the eight item slots, so even an entry that earns the badge must be
    // ignored.
    window->SetItemEntryBadge(9, TableEntryRecord::FromRow(80, 1));
}
