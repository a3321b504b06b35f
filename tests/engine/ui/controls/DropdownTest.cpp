// The dropdown built by the default control factory on a world-space canvas: options, the value's
// clamp and its event, the caption, the list opened from the template (items per option, the
// current one on and selected, the first at the top, the size fitted to the items, the flip at the
// canvas edge, the blocker below the list), choosing, cancelling and closing with the delayed
// destruction, and the template checks.
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"

#include <gmock/gmock.h>

namespace DropdownTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::DefaultControlFactory;
using NuvraEngine::UI::DefaultControlResources;
using NuvraEngine::UI::Dropdown;
using NuvraEngine::UI::DropdownListItem;
using NuvraEngine::UI::DropdownOption;
using NuvraEngine::UI::Toggle;
using testing::ElementsAre;

// Every test starts with a closed dropdown of three options, value 0, placed on the fixture's
// canvas and with its value event logged.
class DropdownTest : public ControlsTest
{
protected:
    // The base constructor has already made the canvas. The dropdown must be attached to it, since
    // without a canvas above it no list opens.
    DropdownTest()
    {
        root = Keep(DefaultControlFactory::CreateDropdown(DefaultControlResources{}));
        DefaultControlFactory::AttachToParent(root, canvas);
        dropdown = root->GetComponent<Dropdown>();
        Listen(dropdown->get_onValueChanged(), "value");
    }

    // Valid only while a list exists, as the items are cleared when it is destroyed.
    DropdownListItem* Item(int32_t index) { return dropdown->get_items()->Get(index); }
    std::string Caption() { return Utf8(dropdown->get_captionText()->get_text()); }
    // Frames until the close's delay has run.
    void RunPastClose()
    {
        // 12 frames of 0.02 make 0.24 seconds.
        for (int i = 0; i < 12; ++i)
            Frame(0.02);
    }

    GameObject* root;
    Dropdown* dropdown;
};

// With three options the valid values are 0 to 2.
TEST_F(DropdownTest, TheValueClampsIntoTheOptionsAndSendsOnlyChanges)
{
    ASSERT_EQ(dropdown->get_options()->GetCount(), 3);
    // 7 is cut to 2, and the event carries the clamped value.
    dropdown->set_value(7);
    EXPECT_EQ(dropdown->get_value(), 2);
    EXPECT_EQ(Caption(), "Option C");
    // Already the current value, so this adds no entry: three calls leave two entries in the log.
    dropdown->set_value(2);
    dropdown->set_value(-4);
    EXPECT_EQ(dropdown->get_value(), 0);
    EXPECT_EQ(Caption(), "Option A");
    EXPECT_THAT(events, ElementsAre("value 2", "value 0"));
}

TEST_F(DropdownTest, TheCaptionShowsTheOptionAndKeepsItsTextWithoutOptions)
{
    UI::Image* captionImage = Add<UI::Image>(MakeElement("CaptionImage", root, 0, 0, 10, 10));
    dropdown->set_captionImage(captionImage);
    auto* options = Runtime::New<Dropdown::OptionList>();
    options->Add(Runtime::New<DropdownOption>(Text("first")));
    // An option with neither text nor image, used for the empty caption below.
    options->Add(Runtime::New<DropdownOption>());
    dropdown->set_options(options);
    EXPECT_EQ(Caption(), "first");
    EXPECT_FALSE(captionImage->get_enabled()) << "an option without an image hides the caption image";
    dropdown->set_value(1);
    EXPECT_EQ(Caption(), "") << "an option without text shows an empty caption";

    dropdown->set_value(0);
    // With no option to show, the caption is left as it was.
    dropdown->set_options(Runtime::New<Dropdown::OptionList>());
    EXPECT_EQ(Caption(), "first");
    // Drops the entries from the value changes above, so that only the next call is judged.
    events.clear();
    // An empty list leaves nothing to clamp to: the value stays 0 and no event is sent.
    dropdown->set_value(3);
    EXPECT_EQ(dropdown->get_value(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(DropdownTest, ShowBuildsOneItemPerOptionWithTheValueOnAndTheFirstAtTheTop)
{
    // Using 1 instead of the default 0 shows that the list follows the value and doesn't just pick
    // its first item.
    dropdown->set_value(1);
    dropdown->Show();
    GameObject* list = dropdown->get_listObject();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Utf8(list->get_name()), Dropdown::kListName);
    EXPECT_TRUE(list->get_activeSelf());
    EXPECT_FALSE(dropdown->get_template()->get_gameObject()->get_activeSelf()) << "the template stays hidden";
    // Checked before the loop, which reads the items by index.
    ASSERT_EQ(dropdown->get_items()->GetCount(), 3);
    const char* names[] = {"Item 0: Option A", "Item 1: Option B", "Item 2: Option C"};
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Utf8(Item(i)->get_gameObject()->get_name()), names[i]);
        EXPECT_EQ(Item(i)->get_toggle()->get_isOn(), i == 1);
        // The prefix "Item 0: " is 8 characters long, and what follows it is the option's text.
        EXPECT_EQ(Utf8(Item(i)->get_text()->get_text()), std::string(names[i]).substr(8));
        EXPECT_TRUE(Item(i)->get_transform()->IsChildOf(list->get_transform()));
    }
    EXPECT_EQ(system->get_currentSelectedGameObject(), Item(1)->get_gameObject());

    // Items of 20 inside 4-unit margins: 68 high, the first at the top; the 150-unit list shrinks.
    EXPECT_FLOAT_EQ(Item(0)->get_rectTransform()->get_anchoredPosition().y, 54.0f);
    // Positions count from the bottom of the content to the item's middle. The height is 3 * 20 +
    // 2 * 4 = 68, so the first item lies at 68 - 4 - 10 = 54, and each next one 20 lower, down to
    // 14.
    EXPECT_FLOAT_EQ(Item(1)->get_rectTransform()->get_anchoredPosition().y, 34.0f);
    EXPECT_FLOAT_EQ(Item(2)->get_rectTransform()->get_anchoredPosition().y, 14.0f);
    EXPECT_FLOAT_EQ(Item(2)->get_rectTransform()->get_sizeDelta().y, 20.0f);
    auto* listRect = Runtime::As<RectTransform>(list->get_transform());
    EXPECT_FLOAT_EQ(listRect->get_rect().height, 68.0f);

    // Explicit navigation down the items.
    const UI::NavigationRecord middle = Item(1)->get_toggle()->get_navigation();
    // Up and left lead to the previous item, down and right to the next, so either axis walks the
    // list.
    EXPECT_EQ(middle.m_Mode, UI::NavigationMode::Explicit);
    EXPECT_EQ(middle.m_SelectOnUp, Item(0)->get_toggle());
    EXPECT_EQ(middle.m_SelectOnLeft, Item(0)->get_toggle());
    EXPECT_EQ(middle.m_SelectOnDown, Item(2)->get_toggle());
    EXPECT_EQ(middle.m_SelectOnRight, Item(2)->get_toggle());

    // The list's own canvas above everything, the blocker just below it over the host canvas.
    Canvas* listCanvas = list->GetComponent<Canvas>();
    ASSERT_NE(listCanvas, nullptr);
    EXPECT_TRUE(listCanvas->get_overrideSorting());
    EXPECT_EQ(listCanvas->get_sortingOrder(), 30000);
    GameObject* blocker = dropdown->get_blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(Utf8(blocker->get_name()), Dropdown::kBlockerName);
    EXPECT_EQ(blocker->get_transform()->get_parent(), canvas->get_transform());
    // One below the list's 30000: clicks beside the list reach the blocker, while clicks on the
    // items still reach the items.
    EXPECT_EQ(blocker->GetComponent<Canvas>()->get_sortingOrder(), 29999);
    // Fully transparent, so the blocker isn't seen although it takes clicks.
    EXPECT_EQ(blocker->GetComponent<UI::Image>()->get_color().a, 0.0f);
    EXPECT_EQ(Runtime::As<RectTransform>(blocker->get_transform())->get_anchorMax(), (Vector2{1.0f, 1.0f}));

    // The fade in runs in unscaled time.
    Time::set_timeScale(0.0f);
    // With the time scale at 0, a fade that used scaled time would never get to full opacity.
    for (int i = 0; i < 12; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(list->GetComponent<CanvasGroup>()->get_alpha(), 1.0f);
    Time::set_timeScale(1.0f);
}

TEST_F(DropdownTest, ClickingAnotherItemSetsTheValueAndClosesAfterTheFade)
{
    dropdown->set_value(1);
    events.clear();
    // Opens by a click instead of calling Show, so the whole path of a user's choice is run.
    dropdown->OnPointerClick(Pointer());
    GameObject* list = dropdown->get_listObject();
    ASSERT_NE(list, nullptr);
    Item(2)->get_toggle()->OnPointerClick(Pointer());
    EXPECT_EQ(dropdown->get_value(), 2);
    EXPECT_EQ(Caption(), "Option C");
    EXPECT_THAT(events, ElementsAre("value 2"));
    // The blocker goes at once while the list still fades, so the rest of the canvas can be used
    // again straight away.
    EXPECT_EQ(dropdown->get_blocker(), nullptr);
    EXPECT_EQ(system->get_currentSelectedGameObject(), root);

    // Closing: the list stays until its delayed destruction and blocks a new show.
    dropdown->Show();
    EXPECT_EQ(dropdown->get_listObject(), list);
    EXPECT_EQ(dropdown->get_blocker(), nullptr);
    RunPastClose();
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
    // The pointer itself is still set; the conversion reports whether the engine object behind it
    // is alive.
    EXPECT_FALSE(Object::op_Implicit(list));
    EXPECT_EQ(dropdown->get_items()->GetCount(), 0);

    dropdown->Show();
    EXPECT_NE(dropdown->get_listObject(), nullptr) << "open again once the old list is gone";
    EXPECT_TRUE(Item(2)->get_toggle()->get_isOn());
}

// A click on an item that is on must not leave the list with no item on.
TEST_F(DropdownTest, ClickingTheCurrentItemKeepsItOnSendsNothingAndCloses)
{
    dropdown->set_value(1);
    events.clear();
    dropdown->Show();
    Toggle* current = Item(1)->get_toggle();
    // The value doesn't change, so no event follows, but the click still counts as a choice and
    // closes the list.
    current->OnPointerClick(Pointer());
    EXPECT_TRUE(current->get_isOn());
    EXPECT_EQ(dropdown->get_value(), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dropdown->get_blocker(), nullptr);
    RunPastClose();
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
}

TEST_F(DropdownTest, TheBlockerAndACancelOnAnItemCloseTheList)
{
    // Any pointer button opens the list, and so does a submit.
    UI::PointerEventData* right = Pointer();
    right->button = UI::InputButton::Right;
    dropdown->OnPointerClick(right);
    GameObject* blocker = dropdown->get_blocker();
    ASSERT_NE(blocker, nullptr);
    // The blocker closes the list through an ordinary button click.
    blocker->GetComponent<UI::Button>()->OnPointerClick(Pointer());
    EXPECT_EQ(dropdown->get_blocker(), nullptr);
    RunPastClose();
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
    EXPECT_FALSE(Object::op_Implicit(blocker));

    dropdown->OnSubmit(Pointer());
    ASSERT_NE(dropdown->get_listObject(), nullptr);
    Item(2)->OnPointerEnter(Pointer());
    EXPECT_EQ(system->get_currentSelectedGameObject(), Item(2)->get_gameObject()) << "entering an item selects it";
    // Sent to an item that isn't the selected one. Cancelling closes the list from any item and
    // leaves the value at 0.
    Item(0)->OnCancel(Pointer());
    EXPECT_EQ(dropdown->get_blocker(), nullptr);
    RunPastClose();
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
    EXPECT_EQ(dropdown->get_value(), 0);
}

TEST_F(DropdownTest, ClosingWhileHiddenDestroysTheListAtOnceSoItOpensAgain)
{
    // The blocker lies on the host canvas: it can be clicked while the dropdown's own object is
    // hidden, where no delayed destruction can run.
    dropdown->Show();
    GameObject* list = dropdown->get_listObject();
    ASSERT_NE(list, nullptr);
    // From here the dropdown can't run anything delayed, but the blocker isn't its child and stays
    // clickable.
    root->SetActive(false);
    dropdown->get_blocker()->GetComponent<UI::Button>()->OnPointerClick(Pointer());
    // The reference is cleared within the click. If it stayed set, Show would take the list for
    // one still closing and refuse to open.
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
    // The object itself is only checked after a frame has passed.
    Frame(0.02);
    EXPECT_FALSE(Object::op_Implicit(list));
    root->SetActive(true);
    dropdown->Show();
    EXPECT_NE(dropdown->get_listObject(), nullptr);
}

TEST_F(DropdownTest, AListReachingPastTheCanvasOpensTheOtherWay)
{
    // Centred, the list hangs inside the canvas; at the bottom edge it would leave it.
    dropdown->Show();
    auto* list = Runtime::As<RectTransform>(dropdown->get_listObject()->get_transform());
    // Pivot at the list's top and anchor at the control's bottom edge: the list hangs downward.
    EXPECT_EQ(list->get_pivot().y, 1.0f);
    EXPECT_EQ(list->get_anchorMin().y, 0.0f);
    dropdown->Hide();
    // Show is ignored while a list is closing, so the old one has to be gone first.
    RunPastClose();

    // The canvas reaches from -200 to 200. At -180 the 30 high control ends at -195, and a list of
    // 68 starting 2 units higher would end at -261, outside the canvas.
    RectOf(root)->set_anchoredPosition(Vector2{0.0f, -180.0f});
    dropdown->Show();
    list = Runtime::As<RectTransform>(dropdown->get_listObject()->get_transform());
    // All three values are mirrored: pivot at the bottom, anchor at the control's top edge, and
    // the overlap of 2 now points down.
    EXPECT_EQ(list->get_pivot().y, 0.0f);
    EXPECT_EQ(list->get_anchorMin().y, 1.0f);
    EXPECT_EQ(list->get_anchoredPosition().y, -2.0f);
}

TEST_F(DropdownTest, NothingOpensWithoutACanvasOrWhileUnableToInteract)
{
    dropdown->set_interactable(false);
    dropdown->Show();
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
    // Switched back on so that the missing canvas is the only thing left to stop the second Show.
    dropdown->set_interactable(true);

    GameObject* loose = NewObject("Loose");
    // Moves the dropdown from the canvas to a plain object, so no canvas lies above it.
    DefaultControlFactory::AttachToParent(root, loose);
    dropdown->Show();
    EXPECT_EQ(dropdown->get_listObject(), nullptr);
    EXPECT_EQ(dropdown->get_blocker(), nullptr);
}

TEST_F(DropdownTest, ABrokenTemplateLogsItsErrorAndEveryShowTriesAgain)
{
    // `error` is a part of the expected message, and `breakIt` damages a new dropdown, using
    // `stray` as a node outside the template.
    struct Case
    {
        const char* name;
        const char* error;
        void (*breakIt)(Dropdown* dropdown, GameObject* stray);
    };
    const Case cases[] = {
        {"no template", "no template", [](Dropdown* d, GameObject*) { d->set_template(nullptr); }},
        {"no toggle", "no Toggle", [](Dropdown* d, GameObject*) {
             // Destroyed immediately, because the toggle has to be gone when Show checks the
             // template in the same frame.
             Object::DestroyImmediate(d->get_template()->Find(Text("Viewport/Content/Item"))->GetComponent<Toggle>());
         }},
        {"item text outside", "item text", [](Dropdown* d, GameObject* stray) {
             d->set_itemText(stray->GetComponent<UI::Text>());
         }},
        {"item image outside", "item image", [](Dropdown* d, GameObject* stray) {
             d->set_itemImage(stray->GetComponent<UI::Image>());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row needs its own dropdown since the damage isn't undone. It is not passed to Keep:
        // it hangs under the canvas and goes with it.
        GameObject* fresh = DefaultControlFactory::CreateDropdown(DefaultControlResources{});
        DefaultControlFactory::AttachToParent(fresh, canvas);
        Dropdown* broken = fresh->GetComponent<Dropdown>();
        GameObject* stray = MakeElement("Stray", fresh, 0, 0, 10, 10);
        Add<UI::Text>(stray);
        GameObject* strayImage = MakeElement("StrayImage", fresh, 0, 0, 10, 10);
        Add<UI::Image>(strayImage);
        // The image row needs the node that carries an image, the other rows get the one with the
        // text or ignore it.
        c.breakIt(broken, std::string(c.name) == "item image outside" ? strayImage : stray);
        // Counted first, so that messages already in the log don't matter.
        const int before = CountLogged(c.error);
        broken->Show();
        EXPECT_EQ(broken->get_listObject(), nullptr);
        EXPECT_EQ(CountLogged(c.error), before + 1);
        // The first row has removed the template, so there is nothing to check. In the others a
        // failed Show must leave it hidden.
        if (broken->get_template() != nullptr)
        {
            EXPECT_FALSE(broken->get_template()->get_gameObject()->get_activeSelf());
        }
        // A second message shows that the failure isn't remembered: the template is checked again
        // at each call.
        broken->Show();
        EXPECT_EQ(CountLogged(c.error), before + 2);
    }
}
} // namespace DropdownTestCases
