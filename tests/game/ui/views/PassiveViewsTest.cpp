// The passive views windows fill directly: widgets found by child name only while unset, the
// member row's press, the card's click binding and index, the slot panel's slot names, its
// page-qualified clicks and its modes, and the icon slot record's binding.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/views/CardViews.h"
#include "game/ui/views/MemberRowViews.h"
#include "game/ui/views/SlotViews.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

// (object name, number) of every view click, in order.
std::vector<std::pair<std::string, int32_t>>& Clicks()
{
    // A function-local static, so that the free function RecordClick can reach it without a target
    // object. It outlives each fixture, which is why the constructor empties it.
    static std::vector<std::pair<std::string, int32_t>> clicks;
    return clicks;
}

// Serves both callback types of the views, as each passes an object and a number. The name is
// stored instead of the pointer, so expected clicks can be written as plain literals.
void RecordClick(GameObject* view, int32_t number)
{
    Clicks().emplace_back(Utf8(view->get_name()), number);
}

std::vector<int32_t>& ShownMembers()
{
    // Filled by the handler that the member row test installs. It is static for the same reason as
    // the click list, and the handler's lambda needs no capture to reach it.
    static std::vector<int32_t> shown;
    return shown;
}

class PassiveViewsTest : public UIComponentTest
{
protected:
    PassiveViewsTest()
    {
        Clicks().clear();
        ShownMembers().clear();
    }
    // The show handler belongs to the class, not to one row, so it would stay installed after the
    // test. The member button test counts on starting with none.
    ~PassiveViewsTest() override { MemberRow::SetShowHandler(nullptr); }

    UIText* AddText(const char* name, GameObject* parent) { return MakeGraphic<UIText>(name, parent); }
    Image* AddImage(const char* name, GameObject* parent) { return MakeGraphic<Image>(name, parent); }
    Button* AddButton(const char* name, GameObject* parent)
    {
        GameObject* object = MakeElement(name, parent, 0, 0, 40, 40);
        // The image shares the button's object. The slot test later expects a slot's picture to be
        // exactly this component.
        Add<Image>(object);
        return Add<Button>(object);
    }
    static void Press(Button* button) { button->get_onClick()->Invoke(); }

    static ViewClickCallback* ViewCallback()
    {
        // The null argument is the delegate's target: RecordClick is a free function and has none.
        return static_cast<ViewClickCallback*>(
            System::Delegate::Of<&RecordClick>(Runtime::ClassOf<ViewClickCallback>(), nullptr));
    }
    static SlotClickCallback* SlotCallback()
    {
        return static_cast<SlotClickCallback*>(
            System::Delegate::Of<&RecordClick>(Runtime::ClassOf<SlotClickCallback>(), nullptr));
    }

    // A panel of `count` slots: slot i is a button child named by its two-digit number with a
    // label and three images under it; the titles and the six mode widgets as children.
    NumberedSlotPanel* MakePanel(int32_t count)
    {
        GameObject* object = MakeElement("Panel", canvas, 0, 0, 300, 300);
        // The panel stays inactive while it is built. Tests activate it once its children, its
        // slot array and any preset widget are in place, so the search for widgets meets a
        // complete tree.
        object->SetActive(false);
        AddText(SlotWidgetNames::kFirstTitle, object);
        AddText(SlotWidgetNames::kSecondTitle, object);
        for (int32_t i = 0; i < count; ++i)
        {
            Button* button = AddButton(SlotWidgetNames::SlotName(i).c_str(), object);
            AddText(SlotWidgetNames::kLabel, button->get_gameObject());
            AddImage(SlotWidgetNames::kIcon, button->get_gameObject());
            AddImage(SlotWidgetNames::kSecondImage, button->get_gameObject());
            AddImage(SlotWidgetNames::kThirdImage, button->get_gameObject());
        }
        // The kind of widget made for each name must fit the panel's field for it: in index order
        // button, text, button, text, image, text.
        AddButton(SlotWidgetNames::kModeWidgets[0], object);
        AddText(SlotWidgetNames::kModeWidgets[1], object);
        AddButton(SlotWidgetNames::kModeWidgets[2], object);
        AddText(SlotWidgetNames::kModeWidgets[3], object);
        AddImage(SlotWidgetNames::kModeWidgets[4], object);
        AddText(SlotWidgetNames::kModeWidgets[5], object);
        auto* panel = Add<NumberedSlotPanel>(object);
        // The array's length sets how many slots there are to fill. Its entries start without
        // widgets, so whatever a test finds in them was either preset by that test or found by the
        // panel.
        panel->slots = System::ArrayOf<NumberedSlot>::New(count);
        return panel;
    }
};

TEST_F(PassiveViewsTest, RowWidgetsSetInThePrefabStayAndOnlyMissingOnesAreFound)
{
    GameObject* object = MakeElement("Row", canvas, 0, 0, 300, 40);
    // Inactive until the level text and the member id are set, so that waking happens with those
    // values already in place.
    object->SetActive(false);
    Button* button = AddButton(MemberRowWidgets::kButtonName, object);
    UIText* found[4];
    for (int k = 0; k < 4; ++k)
        found[k] = AddText(MemberRowWidgets::kTextNames[k], object);
    UIText* own = AddText("OwnLevel", object);
    auto* row = Add<MemberRow>(object);
    // The row also has a child with the standard level name, found[1]. Keeping OwnLevel shows that
    // a widget already set is not replaced by the search.
    row->widgets.level = own;
    row->memberId = 77;
    object->SetActive(true);

    EXPECT_EQ(row->widgets.button, button);
    EXPECT_EQ(row->widgets.name, found[0]);
    EXPECT_EQ(row->widgets.level, own);
    EXPECT_EQ(row->widgets.job, found[2]);
    EXPECT_EQ(row->widgets.post, found[3]);
    // Waking clears the id: the 77 set before activation is gone. An id therefore has to be given
    // after the row has woken.
    EXPECT_EQ(row->GetMemberId(), 0);
    row->widgets.SetLevelText(Text("12"));
    EXPECT_EQ(Utf8(own->get_text()), "12");
    EXPECT_EQ(Utf8(row->GetName()), "Row");

    // A row without its texts finds them when they exist and it wakes again.
    GameObject* two = MakeElement("Log", canvas, 0, 0, 300, 40);
    // This object is active, so the component wakes as soon as it is added, before any text
    // exists, and finds nothing.
    auto* log = Add<TwoTextRow>(two);
    EXPECT_EQ(log->widgets.first, nullptr);
    UIText* second = AddText(TwoTextWidgets::kSecondName, two);
    // Called by hand, because the component is already awake and adding a child does not repeat
    // the search. Only the second text exists by now, so the first stays null and its setter and
    // getter must cope with that.
    log->Awake();
    EXPECT_EQ(log->widgets.second, second);
    log->widgets.SetFirstText(Text("ignored"));
    EXPECT_EQ(log->widgets.GetFirstText(), nullptr);
}

TEST_F(PassiveViewsTest, TheMemberButtonShowsTheRowsMemberThroughTheInstalledHandler)
{
    GameObject* object = MakeElement("Member", canvas, 0, 0, 300, 40);
    Button* button = AddButton(MemberRowWidgets::kButtonName, object);
    auto* row = Add<MemberRow>(object);
    // Set after the row has been added and has woken, since waking resets the id to 0.
    row->SetMemberId(5);
    Press(button);  // no handler installed yet: nothing
    MemberRow::SetShowHandler([](int32_t id) { ShownMembers().push_back(id); });
    Press(button);
    row->Awake();  // waking again binds the button once, not twice
    row->SetMemberId(9);
    Press(button);
    // The exact list shows both rules at once. The press without a handler left no entry, and a
    // button bound twice by the second waking would give 5, 9, 9.
    EXPECT_EQ(ShownMembers(), (std::vector<int32_t>{5, 9}));
}

TEST_F(PassiveViewsTest, ACardReportsItsObjectAndIndexAndWithoutItsButtonKeepsMinusOne)
{
    GameObject* object = MakeElement("Card", canvas, 0, 0, 300, 100);
    Add<Image>(object);
    // The button goes on before the card, so the card finds it on waking. The marker made next is
    // visible at first and is hidden by the card.
    auto* ownButton = Add<Button>(object);
    Image* marker = AddImage(SideBySideCard::kMarkerName, object);
    auto* card = Add<SideBySideCard>(object);
    EXPECT_EQ(card->ownButton, ownButton);
    EXPECT_FALSE(card->IsMarkerShown());
    EXPECT_FALSE(marker->get_gameObject()->get_activeSelf());

    Press(ownButton);  // no callback: nothing
    card->SetIndex(4);
    card->SetCallback(ViewCallback());
    Press(ownButton);
    // Locking is the inverse of the button's interactable state: locked true reads back as
    // interactable false.
    card->SetLocked(true);
    EXPECT_FALSE(ownButton->get_interactable());
    card->SetLocked(false);
    EXPECT_TRUE(ownButton->get_interactable());

    GameObject* bare = MakeElement("Bare", canvas, 0, 0, 300, 100);
    auto* buttonless = Add<SideBySideCard>(bare);
    buttonless->SetCallback(ViewCallback());
    // Without a button of its own the card does not take the index: 6 is dropped and -1 stays.
    // OnClick, called directly because there is nothing to press, still reports to the callback
    // with that -1.
    buttonless->SetIndex(6);
    EXPECT_EQ(buttonless->GetIndex(), -1);
    buttonless->OnClick();
    EXPECT_EQ(Clicks(), (std::vector<std::pair<std::string, int32_t>>{{"Card", 4}, {"Bare", -1}}));

    // A label card ignores a missing callback and keeps the earlier one.
    GameObject* labelObject = MakeElement("Label", canvas, 0, 0, 300, 100);
    Button* labelButton = AddButton(LabelCardAWidgets::kButtonName, labelObject);
    auto* label = Add<LabelCardA>(labelObject);
    Press(labelButton);
    label->SetCallback(ViewCallback(), 2);
    // The whole call is ignored, index included. If only the callback were kept, the next press
    // would report 8 instead of 2.
    label->SetCallback(nullptr, 8);
    Press(labelButton);
    EXPECT_EQ(Clicks().back(), (std::pair<std::string, int32_t>{"Label", 2}));
    // The three are Card 4, Bare -1 and Label 2. Neither press made before a callback was set adds
    // an entry.
    EXPECT_EQ(Clicks().size(), 3u);
}

TEST_F(PassiveViewsTest, ACardSideFindsItsWidgetsUnderItsRootAndShowsMarksByItsFirstText)
{
    GameObject* object = MakeElement("Card", canvas, 0, 0, 300, 100);
    object->SetActive(false);
    GameObject* root = MakeElement(SideBySideCard::kSideAName, object, 0, 0, 100, 100);
    Image* fourth = AddImage(CardSide::kImageNames[3], root);
    // The first text hangs under the fourth image and not under the side's root, so the search has
    // to go deeper than direct children.
    UIText* first = AddText(CardSide::kTextNames[0], fourth->get_gameObject());
    GameObject* extra = MakeElement(CardSide::kExtraName, root, 0, 0, 10, 10);
    // The mark names count from one and the array from zero: Mark02 lands at index 1. There is no
    // child for the first mark, so index 0 stays null and must not shift the others down.
    Image* mark2 = AddImage("Mark02", root);
    Image* last = AddImage(CardSide::kLastName, root);
    // Side B's children of the same names are side B's own.
    GameObject* rootB = MakeElement(SideBySideCard::kSideBName, object, 0, 0, 100, 100);
    // Both sides use the same child names, so a search from the card's object instead of from each
    // side's root would give side B the widget of side A.
    Image* extraB = AddImage(CardSide::kExtraName, rootB);
    auto* card = Add<SideBySideCard>(object);
    object->SetActive(true);

    EXPECT_EQ(card->sideA.GetRootObject(), root);
    EXPECT_EQ(card->sideA.image4, fourth);
    EXPECT_EQ(card->sideA.text1, first);
    EXPECT_EQ(card->sideA.marks->At(1), mark2);
    EXPECT_EQ(card->sideA.marks->At(0), nullptr);
    EXPECT_EQ(card->sideA.last, last);
    EXPECT_EQ(card->sideA.extra->get_gameObject(), extra);
    EXPECT_EQ(card->sideB.extra->get_gameObject(), extraB->get_gameObject());

    // Without a first text the side is left alone; with one, marks on show the extra rectangle.
    card->ShowMarks(true);
    EXPECT_TRUE(extra->get_activeSelf());
    EXPECT_TRUE(last->get_gameObject()->get_activeSelf());
    // Index 0 is the first text, held in text1. The widget existed during the call above as well;
    // its content is what makes ShowMarks act on the side.
    card->sideA.SetText(0, Text("A"));
    card->ShowMarks(false);
    EXPECT_FALSE(extra->get_activeSelf());
    EXPECT_TRUE(last->get_gameObject()->get_activeSelf());
    // The extra rectangle and the last image are opposites once the text is set: marks on shows
    // the rectangle and hides the image, marks off does the reverse.
    card->ShowMarks(true);
    EXPECT_TRUE(extra->get_activeSelf());
    EXPECT_FALSE(last->get_gameObject()->get_activeSelf());
}

TEST_F(PassiveViewsTest, SlotsAreFoundByTheirTwoDigitNumber)
{
    // Thirteen slots cover numbers on both sides of ten: 7 needs a leading zero to become 07,
    // while 12 is used as it is.
    NumberedSlotPanel* panel = MakePanel(13);
    GameObject* object = panel->get_gameObject();
    // Slot 3 also has a label child of its own, so keeping Preset shows that the search fills only
    // empty fields.
    UIText* preset = AddText("Preset", object);
    panel->slots->At(3).label = preset;
    object->SetActive(true);

    EXPECT_EQ(SlotWidgetNames::SlotName(7), "07");
    EXPECT_EQ(SlotWidgetNames::SlotName(12), "12");
    for (int32_t slot : {0, 7, 12})
    {
        const NumberedSlot& found = panel->slots->At(slot);
        // An assertion that ends the test, because the next lines read through the button. The
        // same holds for the label further down.
        ASSERT_NE(found.button, nullptr) << slot;
        EXPECT_EQ(Utf8(found.button->get_gameObject()->get_name()), SlotWidgetNames::SlotName(slot));
        EXPECT_EQ(found.slotObject, found.button->get_gameObject()) << slot;
        EXPECT_EQ(found.picture, found.slotObject->GetComponent<Image>()) << slot;
        ASSERT_NE(found.label, nullptr) << slot;
        // Every slot has a label of the same name, so finding one is not enough. The parent check
        // shows that it comes from this slot and not from the first one in the panel.
        EXPECT_EQ(found.label->get_transform()->get_parent()->get_gameObject(), found.slotObject) << slot;
        EXPECT_NE(found.thirdImage, nullptr) << slot;
    }
    EXPECT_EQ(panel->slots->At(3).label, preset);
    EXPECT_NE(panel->firstTitle, nullptr);
    EXPECT_NE(panel->thirdCaption, nullptr);
}

TEST_F(PassiveViewsTest, ASlotClickReportsThePageQualifiedNumberWithThePanel)
{
    NumberedSlotPanel* panel = MakePanel(5);
    panel->get_gameObject()->SetActive(true);
    panel->OnSlotClick(4);  // no callback: nothing
    panel->SetCallback(SlotCallback(), 3);
    panel->SetCallback(nullptr, 9);  // ignored
    panel->OnSlotClick(4);
    panel->OnSlotClick(0);
    // The number is the page times ten plus the slot: page 3 with slot 4 gives 34, and with slot 0
    // gives 30. Had the call with the null callback changed the page, the results would be 94 and
    // 90.
    EXPECT_EQ(Clicks(), (std::vector<std::pair<std::string, int32_t>>{{"Panel", 34}, {"Panel", 30}}));
}

TEST_F(PassiveViewsTest, TheModeShowsTheSecondButtonTheModeImageAndTheSecondTitle)
{
    struct Case
    {
        int32_t mode;
        bool secondButton, modeImage, secondTitle;
    };
    // Mode 0 shows only the second title, mode 1 adds the second button, mode 2 shows only the
    // image, and mode 3 shows none of the three. The first button is hidden in all four.
    const Case cases[] = {{0, false, false, true}, {1, true, false, true}, {2, false, true, false}, {3, false, false, false}};
    NumberedSlotPanel* panel = MakePanel(1);
    panel->get_gameObject()->SetActive(true);
    for (const Case& c : cases)
    {
        // One panel goes through the modes in turn, so each call also has to hide what the mode
        // before it showed, such as the second button on the way from 1 to 2.
        panel->SetMode(c.mode);
        EXPECT_FALSE(panel->firstModeButton->get_gameObject()->get_activeSelf()) << c.mode;
        EXPECT_EQ(panel->secondModeButton->get_gameObject()->get_activeSelf(), c.secondButton) << c.mode;
        EXPECT_EQ(panel->modeImage->get_gameObject()->get_activeSelf(), c.modeImage) << c.mode;
        EXPECT_EQ(panel->secondTitle->get_gameObject()->get_activeSelf(), c.secondTitle) << c.mode;
    }
}

TEST_F(PassiveViewsTest, AnIconSlotBindsUnderItsRootOrTheParentOfThatName)
{
    GameObject* parent = MakeElement("Slots", canvas, 0, 0, 300, 300);
    GameObject* root = MakeElement("Slot2", parent, 0, 0, 60, 60);
    Image* background = Add<Image>(root);
    Image* icon = AddImage(SlotWidgetNames::kIcon, root);
    UIText* label = AddText(SlotWidgetNames::kLabel, root);
    IconSlotView view;
    view.Bind(parent, Text("Slot2"));
    EXPECT_EQ(view.GetRootObject(), root);
    EXPECT_EQ(view.background, background);
    EXPECT_EQ(view.icon, icon);
    EXPECT_EQ(view.label, label);
    // No child was made for the second image, so the field stays null. Setting its sprite below
    // must then do nothing instead of failing.
    EXPECT_EQ(view.second, nullptr);
    NuvraEngine::Sprite* sprite = MakeSprite("slot-icon");
    view.SetIconSprite(sprite);
    EXPECT_EQ(icon->get_sprite(), sprite);
    view.SetSecondSprite(sprite);  // missing: nothing

    IconSlotView self;
    // Here the object passed in bears the name itself and has no child of that name, so it becomes
    // the root.
    self.Bind(root, Text("Slot2"));
    EXPECT_EQ(self.GetRootObject(), root);
}
} // namespace
