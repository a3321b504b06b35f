// Window 88's class: its numbered widgets and their setters (texts, images, slots, buttons; an
// index without a widget does nothing), the two list slots bound from their roots (an inactive
// root activated first, a missing part raising after the fields written so far), the marker on
// the first active item of the fixed name, and the manager's hooks reaching the loaded window.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IListItem.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/activities/ActivitySlotView.h"
#include "game/windows/activities/ActivityWindow.h"
#include "game/windows/activities/Window88Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// Builds a window 88 from plain elements and checks ActivityWindow's numbered setters, its list
// binding, its marker and the hooks it installs in Window88Mgr. The fixture registers the classes,
// makes the widgets and calls InitWidgets; tests that need lists add them with MakeArea and bind
// them. Row fills and clicks are recorded in shared statics, which the constructor resets. The
// manager's view is static as well, so it is saved before each test and put back after it.
std::vector<int32_t>& RowFills()
{
    static std::vector<int32_t> fills;
    return fills;
}

// The smallest row a list can drive: it records the line index it was filled with, so a test can
// see which lines were filled and in what order.
class Window88TestRow : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override { RowFills().push_back(index); }
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<Window88TestRow>& builder) { builder.Implements<IListItem>(); }
};

// Shared by all counters, because each call of Counter makes a new target object. A count kept per
// object would not show whether a replaced listener still fires.
int s_Clicks = 0;

class ClickCounter : public System::Object
{
public:
    void Click() { ++s_Clicks; }
    static void RegisterClass(Runtime::ClassBuilder<ClickCounter>&) {}
};

std::string TextOf(UIText* text)
{
    // A text that was never set reads as empty, so comparisons need no null check of their own.
    return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
}

class ActivityWindowTest : public UIScriptTest
{
protected:
    ActivityWindowTest()
    {
        RegisterWindow88Classes();
        static bool s_Registered = false;
        // The fixture is constructed anew for each test, while the registered classes last for the
        // whole process, so the image and its two classes are made only the first time.
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
            Runtime::RegisterClass<Window88TestRow, NuvraEngine::MonoBehaviour>(tests, "Tests", "Window88TestRow");
            Runtime::RegisterClass<ClickCounter, System::Object>(tests, "Tests", "ClickCounter");
        }
        // The row's script, so that its component survives the pool's cloning.
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<Window88TestRow>())->GetInstanceID();
        savedView = Window88Mgr::GetView();
        RowFills().clear();
        s_Clicks = 0;
        canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Wi088Activity", canvas, 0, 0, 400, 400);
        // Widget names count from one, as the window's indexes do: Text1 to Text6 here and Image1
        // to Image7 below.
        for (int32_t i = 1; i <= 6; ++i)
            MakeElement(("Text" + std::to_string(i)).c_str(), root, 0, 0, 100, 20)->AddComponent<UIText>();
        // The images sit one level deeper than the texts, so finding them takes more than a look
        // at the root's direct children.
        GameObject* group = MakeElement("Images", root, 0, 0, 100, 100);
        for (int32_t i = 1; i <= 7; ++i)
            MakeElement(("Image" + std::to_string(i)).c_str(), group, 0, 0, 10, 10)->AddComponent<Image>();
        GameObject* button = MakeElement("Button1", root, 0, 0, 80, 30);
        button->AddComponent<Image>();
        // Links the button to its image explicitly. The sprite test reads the result through this
        // link.
        button->AddComponent<Button>()->set_image(button->GetComponent<Image>());
        MakeElement("Label", button, 0, 0, 80, 30)->AddComponent<UIText>();
        GameObject* slot = MakeElement("Slot1", root, 0, 0, 60, 60);
        // Starts disabled so that a test can see SetSlotClick enable it.
        slot->AddComponent<Button>()->set_enabled(false);
        for (const char* part : {"Icon", "Frame", "Mark"})
            MakeElement(part, slot, 0, 0, 60, 60)->AddComponent<Image>();
        MakeElement("Count", slot, 0, 0, 60, 20)->AddComponent<UIText>();
        window = root->AddComponent<ActivityWindow>();
        // Comes last, when all the numbered children exist for the window to find.
        window->InitWidgets();
    }

    ~ActivityWindowTest() override
    {
        Window88Mgr::SetView(savedView);
        UIMgr::ResetStatics();
        // The script is looked up by its id and not through a kept pointer, so one that has
        // already gone is simply skipped.
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
    }

    // An area: root, its list child with a pool of `rows` rows, and the detail object.
    GameObject* MakeArea(const char* name, int32_t rows, bool withDetail = true)
    {
        GameObject* area = MakeElement(name, canvas, 0, 0, 300, 300);
        GameObject* listObject = MakeElement(ActivityWindow::kListChildName, area, 0, 0, 300, 300);
        GameObject* row = MakeElement("Row", listObject, 0, 0, 300, 40);
        row->AddComponent<Window88TestRow>();
        // The row becomes the template of the list's pool, and rows is the pool size. That size
        // limits how many lines are shown at once, whatever the line count.
        listObject->AddComponent<LoopScrollList>()->Configure(row, rows);
        if (withDetail)
            MakeElement(ActivityWindow::kDetailPath, listObject, 0, 0, 50, 50)->AddComponent<UIText>();
        return area;
    }

    NuvraEngine::Events::EngineAction* Counter()
    {
        // Each call binds a new ClickCounter as the target, so two results are different listeners
        // and setting the second really has to replace the first.
        return static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&ClickCounter::Click>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), Runtime::New<ClickCounter>()));
    }

    GameObject* canvas = nullptr;
    ActivityWindow* window = nullptr;
    Window88View savedView{};
    int32_t script = 0;
};
} // namespace

TEST_F(ActivityWindowTest, TextsAndImagesAreAddressedFromOne)
{
    ASSERT_NE(window->GetText(6), nullptr);
    // Seven is one past the last text and zero lies before the first; both give null. The images
    // go up to seven, so the same index is valid there.
    EXPECT_EQ(window->GetText(7), nullptr);
    EXPECT_EQ(window->GetText(0), nullptr);
    EXPECT_NE(window->GetImage(7), nullptr);
    window->SetText(3, System::String::NewUtf8("Goods"));
    window->SetText(9, System::String::NewUtf8("nowhere"));
    EXPECT_EQ(TextOf(window->GetText(3)), "Goods");
    window->SetTextColor(1, Color{247 / 255.0f, 242 / 255.0f, 83 / 255.0f, 1.0f});
    EXPECT_FLOAT_EQ(window->GetText(1)->get_color().g, 242 / 255.0f);

    struct Style
    {
        int32_t arguments;
        int32_t size, alignment;
        float spacing;
    };
    // The shorter calls show the defaults: spacing 0.5 and alignment 0. The order matters, since
    // the first row leaves spacing 1.0 and alignment 4 behind, so later rows pass only if the
    // defaults are written and not just left alone.
    const Style styles[] = {{4, 22, 4, 1.0f}, {3, 36, 4, 0.5f}, {2, 20, 0, 0.5f}};
    for (const Style& s : styles)
    {
        if (s.arguments == 4)
            window->SetTextStyle(5, s.size, s.alignment, s.spacing);
        else if (s.arguments == 3)
            window->SetTextStyle(5, s.size, s.alignment);
        else
            window->SetTextStyle(5, s.size);
        EXPECT_EQ(window->GetText(5)->get_fontSize(), s.size) << s.arguments;
        EXPECT_EQ(static_cast<int32_t>(window->GetText(5)->get_alignment()), s.alignment) << s.arguments;
        EXPECT_FLOAT_EQ(window->GetText(5)->get_lineSpacing(), s.spacing) << s.arguments;
    }

    window->SetImageColor(6, Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(window->GetImage(6)->get_color().g, 0.0f);
    NuvraEngine::Transform* rotated = window->GetImage(3)->get_transform();
    // Axis 1 is x and axis 3 is z; 4 is no axis, so its 90 degrees must not show up anywhere.
    // Reading x as 30 after z was set shows that each call keeps the other angles.
    window->SetImageRotation(3, 1, 30.0f);
    window->SetImageRotation(3, 3, 180.0f);
    window->SetImageRotation(3, 4, 90.0f);
    EXPECT_NEAR(rotated->get_localEulerAngles().x, 30.0f, 0.01f);
    EXPECT_NEAR(rotated->get_localEulerAngles().z, 180.0f, 0.01f);
    EXPECT_NEAR(rotated->get_localEulerAngles().y, 0.0f, 0.01f);
    window->SetImageActive(6, false);
    EXPECT_FALSE(window->GetImage(6)->get_gameObject()->get_activeSelf());
}

TEST_F(ActivityWindowTest, SlotsAndButtonsKeepOneClickListener)
{
    ActivitySlotView* slot = window->GetSlot(1);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->count, nullptr);
    window->SetSlotCount(1, 123456);
    // Compared with the formatter's own result, so the test fixes which format the slot uses and
    // not what that format looks like.
    EXPECT_EQ(TextOf(slot->count), GameUtil::FormatTenThousands(123456)->ToUtf8());
    window->SetSlotCountText(1, System::String::NewUtf8(""));
    EXPECT_EQ(TextOf(slot->count), "");

    struct Mark
    {
        int32_t kind;
        bool shown;
        float side;
    };
    // Kind 116 shows the mark at 35 units wide and kind 154 at 32. Kind 15 hides it, and its width
    // still reads 32.
    const Mark marks[] = {{116, true, 35.0f}, {154, true, 32.0f}, {15, false, 32.0f}};
    for (const Mark& m : marks)
    {
        window->SetSlotKindMark(1, m.kind);
        EXPECT_EQ(slot->mark->get_gameObject()->get_activeSelf(), m.shown) << m.kind;
        EXPECT_FLOAT_EQ(RectOf(slot->mark->get_gameObject())->get_sizeDelta().x, m.side) << m.kind;
    }

    window->SetSlotClick(1, Counter());
    // The second call must replace the first listener. With one invocation each, slot and button
    // add up to 2; listeners that piled up would make it 4.
    window->SetSlotClick(1, Counter());
    EXPECT_TRUE(slot->click->get_enabled());
    slot->click->get_onClick()->Invoke();
    window->SetButtonClick(1, Counter());
    window->SetButtonClick(1, Counter());
    window->GetButton(1)->get_onClick()->Invoke();
    EXPECT_EQ(s_Clicks, 2);

    window->SetButtonText(1, System::String::NewUtf8("Buy"));
    EXPECT_EQ(TextOf(window->GetButton(1)->get_gameObject()->GetComponentInChildren<UIText>()), "Buy");
    // A name that matches no asset leaves the button without a sprite and raises nothing.
    window->SetButtonSprite(1, System::String::NewUtf8("no such asset"));
    EXPECT_EQ(window->GetButton(1)->get_image()->get_sprite(), nullptr);
    // Indexes without a widget do nothing.
    window->SetSlotCount(2, 1);
    window->SetButtonClick(2, Counter());
    window->SetSlotKindMark(0, 116);
}

TEST_F(ActivityWindowTest, BindingActivatesTheRootAndRaisesOnAMissingPart)
{
    GameObject* area = MakeArea("Rewards", 3);
    // An inactive root is the case in question: binding has to switch it on itself before it
    // prepares the list.
    area->SetActive(false);
    ListSlot<UIText> slot;
    window->BindListSlot(area, slot);
    EXPECT_TRUE(area->get_activeSelf());
    EXPECT_EQ(slot.root, area);
    ASSERT_NE(slot.list, nullptr);
    EXPECT_TRUE(slot.list->IsInitialised());
    ASSERT_NE(slot.item, nullptr);
    EXPECT_EQ(slot.item->get_gameObject()->get_name()->ToUtf8(), ActivityWindow::kDetailPath);

    ListSlot<UIText> noChild;
    GameObject* bare = MakeElement("Bare", canvas, 0, 0, 10, 10);
    bare->SetActive(false);
    // There is no list child here, so binding raises, but only after the root was activated and
    // stored. The list field is still null.
    EXPECT_THROW(window->BindListSlot(bare, noChild), System::NullReferenceException*);
    EXPECT_TRUE(bare->get_activeSelf());
    EXPECT_EQ(noChild.root, bare);
    EXPECT_EQ(noChild.list, nullptr);

    ListSlot<UIText> noDetail;
    GameObject* partial = MakeArea("Partial", 2, false);
    // With the list present and the detail object absent, binding gets one step further: the list
    // is stored and only the item stays null. The two failures together show the order root, list,
    // item.
    EXPECT_THROW(window->BindListSlot(partial, noDetail), System::NullReferenceException*);
    EXPECT_NE(noDetail.list, nullptr);
    EXPECT_EQ(noDetail.item, nullptr);
}

TEST_F(ActivityWindowTest, TheMarkerGoesToTheFirstActiveItemOfTheName)
{
    // Starts away from the origin, at 50 and 20, so the zero position read after attaching shows
    // that the marker was moved and not only given a new parent.
    GameObject* marker = MakeElement("Marker", canvas, 50, 20, 10, 10);
    window->BindAreas(MakeArea("Rewards", 3), MakeArea("Options", 5), marker);
    LoopScrollList* list = window->GetList(0);
    ASSERT_NE(list, nullptr);
    // Three lines fill the pool of three, so all the rows are in use before they are renamed.
    ASSERT_TRUE(list->SetLineCount(3));
    list->GetRow(0)->set_name(System::String::NewUtf8("Other"));
    list->GetRow(1)->set_name(System::String::NewUtf8(ActivityWindow::kMarkedItemName));
    list->GetRow(2)->set_name(System::String::NewUtf8(ActivityWindow::kMarkedItemName));
    // Row 1 has the right name but is inactive, so the marker has to pass over it and go to row 2.
    list->GetRow(1)->SetActive(false);

    window->AttachMarkerToNamedItem(window->GetFirstSlot());
    EXPECT_EQ(marker->get_transform()->get_parent(), list->GetRow(2)->get_transform());
    EXPECT_FLOAT_EQ(RectOf(marker)->get_anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(RectOf(marker)->get_anchoredPosition().y, 0.0f);

    // Active again, row 1 comes before row 2 and takes the marker back. The search therefore
    // starts from the first row each time and does not stay with the earlier match.
    list->GetRow(1)->SetActive(true);
    window->AttachMarkerToNamedItem(window->GetFirstSlot());
    EXPECT_EQ(marker->get_transform()->get_parent(), list->GetRow(1)->get_transform());

    // No item of the name: the marker stays.
    for (int32_t i = 0; i < 3; ++i)
        list->GetRow(i)->set_name(System::String::NewUtf8("Other"));
    window->AttachMarkerToNamedItem(window->GetFirstSlot());
    EXPECT_EQ(marker->get_transform()->get_parent(), list->GetRow(1)->get_transform());
}

TEST_F(ActivityWindowTest, TheManagersHooksReachTheLoadedWindowsLists)
{
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    window->BindAreas(MakeArea("Rewards", 4), MakeArea("Options", 5), MakeElement("Marker", canvas, 0, 0, 5, 5));
    // The window is registered under its id before the view is installed, so that GetLoaded, and
    // through it the hooks, can find it.
    ASSERT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
    ActivityWindow::InstallView();
    ASSERT_EQ(ActivityWindow::GetLoaded(), window);
    const Window88View& view = Window88Mgr::GetView();
    ASSERT_NE(view.setListCount, nullptr);

    // The options: 8 lines from line 3 (five shown), then a refresh.
    view.setListCount(1, 3, 8);
    EXPECT_EQ(window->GetList(1)->GetLineCount(), 8);
    EXPECT_EQ(window->GetList(1)->GetFirstLine(), 3);
    // Setting the count may have filled rows already. Clearing here leaves only the fills that the
    // refresh causes.
    RowFills().clear();
    view.refreshList(1);
    EXPECT_EQ(RowFills(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    // The rewards: the heading line and two rows.
    view.setListCount(0, 0, 3);
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 3);
    // The pool has four rows for three lines, so the row at index 3 is left over and must be
    // hidden.
    EXPECT_FALSE(window->GetList(0)->GetRow(3)->get_activeSelf());
    // A list the window does not have, and a negative count, change nothing.
    view.setListCount(2, 0, 4);
    view.setListCount(0, 0, -1);
    // Still the 3 from the earlier call: the negative count was refused and not taken as zero.
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 3);
}
