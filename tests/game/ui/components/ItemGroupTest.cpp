// Item state groups: a highlighted button row with its cursor, button states greyed and restored,
// exclusive toggle rows with and without all-off, plain items found by name, and the texts left
// out when inactive.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ItemGroup.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gmock/gmock.h>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Sprite;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;
using NuvraEngine::UI::Toggle;

// The colour's channels as bytes (0 to 255, rounded).
std::vector<int> Bytes(Color c)
{
    // Adding 0.5 before the cut to int rounds to the nearest byte: a channel of 0.6 becomes 153.5
    // and then 153. The tests compare these ints, so small float differences in a colour do not
    // fail them.
    auto byte = [](float v) { return int(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
// The two fixed looks the tests expect. Grey applies to an item's label and images alike when the
// normal look is off; the tint applies to images in the normal look, while a label goes back to
// its own colour from kLabels.
const std::vector<int> kGrey{153, 153, 153, 255};
const std::vector<int> kTint{245, 245, 245, 255};

class ItemGroupTest : public UIComponentTest
{
protected:
    // An item: its own image, a label text in a colour of its own and an icon image below it.
    GameObject* MakeItem(const char* name, GameObject* parent, float x, Color label)
    {
        Image* background = MakeGraphic<Image>(name, parent, x, 0, 80, 40);
        // The label must be made before the icon. That order makes the icon child 1, which
        // IconColour and the toggle sprite check below rely on.
        UIText* text = MakeGraphic<UIText>((std::string(name) + "Label").c_str(), background->get_gameObject());
        text->set_color(label);
        MakeGraphic<Image>((std::string(name) + "Icon").c_str(), background->get_gameObject());
        return background->get_gameObject();
    }
    // Takes the first text found below the item, so a test that adds another text to an item has
    // to add it after the label.
    static UIText* LabelOf(GameObject* item) { return item->GetComponentInChildren<UIText>(); }
    static std::vector<int> IconColour(GameObject* item)
    {
        return Bytes(item->get_transform()->GetChild(1)->GetComponent<Image>()->get_color());
    }

    GameObject* MakeGroupObject() { return MakeElement("Group", canvas, 0, 0, 400, 100); }
};

// The colours differ from one another and from the grey and the tint, so a label restored from the
// wrong item, or left tinted, would fail the comparison.
const Color kLabels[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

TEST_F(ItemGroupTest, AHighlightedButtonRowShowsOnlyTheSelectedButtonInItsOwnColoursWithTheCursorOverIt)
{
    GameObject* owner = MakeGroupObject();
    GameObject* items[3];
    for (int i = 0; i < 3; ++i)
    {
        // The items stand at x -100, 0 and 100; the cursor check below depends on the last of
        // these.
        items[i] = MakeItem(("Button" + std::to_string(i)).c_str(), owner, -100.0f + 100.0f * float(i), kLabels[i]);
        items[i]->AddComponent<Button>();
    }
    // The test does not hand the cursor to the group, which has to find it among its children. It
    // carries no Button, so the item count stays at 3.
    Image* cursor = MakeGraphic<Image>("Cursor", owner, 0, 30, 80, 4);
    ItemGroup* group = owner->AddComponent<ItemGroup>();
    group->set_mode(ItemGroupMode::Buttons);
    group->get_buttons().highlightSelected = true;
    // Mode and highlighting are set before Start, which collects the items: the array is read
    // straight after it.
    group->Start();
    ASSERT_EQ(group->get_buttons().items->GetLength(), 3);

    group->SelectButton(2);
    // One pass marks a changed look and the next one shows it, so a single Update would be too
    // early for the colours below.
    group->Update();
    group->Update();
    EXPECT_EQ(group->SelectedButtonIndex(), 2);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bytes(LabelOf(items[i])->get_color()), i == 2 ? Bytes(kLabels[2]) : kGrey);
        EXPECT_EQ(Bytes(items[i]->GetComponent<Image>()->get_color()), i == 2 ? kTint : kGrey);
        EXPECT_EQ(IconColour(items[i]), i == 2 ? kTint : kGrey);
    }
    // The cursor moves from x 0 to the x of button 2 and keeps the height of 30 it was made with.
    EXPECT_FLOAT_EQ(cursor->get_transform()->get_localPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(cursor->get_transform()->get_localPosition().y, 30.0f);

    // The selected button's state cannot be changed by index; another's flag changes, its look not.
    group->SetButtonState(2, false);
    group->SetButtonState(0, false);
    // With three buttons, 3 is the first index past the end and -1 the first before the start;
    // both calls must be ignored.
    group->SetButtonState(3, false);
    group->SetButtonState(-1, false);
    group->Update();
    group->Update();
    EXPECT_TRUE(items[2]->GetComponent<Button>()->get_interactable());
    EXPECT_FALSE(items[0]->GetComponent<Button>()->get_interactable());
    EXPECT_EQ(Bytes(LabelOf(items[2])->get_color()), Bytes(kLabels[2]));
    EXPECT_EQ(Bytes(LabelOf(items[0])->get_color()), kGrey);

    // Content by index; out of range is ignored.
    group->SetButtonText(1, Text("Second"));
    group->SetButtonText(7, Text("None"));
    EXPECT_EQ(Utf8(LabelOf(items[1])->get_text()), "Second");
}

TEST_F(ItemGroupTest, AButtonTurnsGreyTwoAppliesAfterItIsDisabledAndBackWhenEnabled)
{
    GameObject* owner = MakeGroupObject();
    GameObject* items[2] = {MakeItem("A", owner, -50, kLabels[0]), MakeItem("B", owner, 50, kLabels[1])};
    items[0]->AddComponent<Button>();
    items[1]->AddComponent<Button>();
    ItemGroup* group = owner->AddComponent<ItemGroup>();
    group->set_mode(ItemGroupMode::Buttons);
    group->Start();
    // Highlighting is not switched on here, so both buttons take the normal look. These passes let
    // the start-up looks settle, so that the passes counted below belong to the state change
    // alone.
    group->Update();
    group->Update();
    group->Update();
    EXPECT_EQ(Bytes(LabelOf(items[1])->get_color()), Bytes(kLabels[1]));
    EXPECT_EQ(Bytes(items[1]->GetComponent<Image>()->get_color()), kTint);

    group->SetButtonState(1, false);
    // The flag at once, the look marked by the next pass and shown by the one after.
    EXPECT_FALSE(items[1]->GetComponent<Button>()->get_interactable());
    group->Update();
    // Pins the delay: after one pass the label still has its own colour, although the button is
    // already not interactable.
    EXPECT_EQ(Bytes(LabelOf(items[1])->get_color()), Bytes(kLabels[1]));
    group->Update();
    EXPECT_EQ(Bytes(LabelOf(items[1])->get_color()), kGrey);
    EXPECT_EQ(IconColour(items[1]), kGrey);
    EXPECT_EQ(Bytes(LabelOf(items[0])->get_color()), Bytes(kLabels[0]));

    group->SetButtonState(1, true);
    group->Update();
    group->Update();
    EXPECT_EQ(Bytes(LabelOf(items[1])->get_color()), Bytes(kLabels[1]));
    EXPECT_EQ(IconColour(items[1]), kTint);
}

class ToggleItemGroupTest : public ItemGroupTest
{
protected:
    // Builds the row and starts it; a test calls this before using group or toggles, which are
    // null until then. The group is added before the items because the listeners need it as their
    // target, and Start comes last, when the toggles and both flags are in place.
    ItemGroup* MakeToggleRow(bool allowAllOff)
    {
        GameObject* owner = MakeGroupObject();
        group = owner->AddComponent<ItemGroup>();
        for (int i = 0; i < 3; ++i)
        {
            GameObject* item = MakeItem(("Toggle" + std::to_string(i)).c_str(), owner, 100.0f * float(i), kLabels[i]);
            toggles[i] = item->AddComponent<Toggle>();
            // As a toggle row's prefab binds them: each toggle's value change calls the group's
            // OnToggleChanged by name with the toggle's own index.
            auto* listener = Runtime::New<NuvraEngine::Events::PersistentListener>();
            // The method is named by a string, so the compiler will not notice if OnToggleChanged
            // is renamed.
            listener->Set(group, System::String::NewUtf8("OnToggleChanged"),
                          NuvraEngine::Events::ListenerArgumentMode::IntArgument);
            listener->get_arguments()->set_intArgument(i);
            toggles[i]->get_onValueChanged()->GetPersistentListeners()->AddListener(listener);
            // The listener was put straight into the persistent list, as loading a prefab would
            // do. This is the step that follows loading, after which the event takes the new
            // listener into account.
            toggles[i]->get_onValueChanged()->OnAfterDeserialize();
        }
        group->set_mode(ItemGroupMode::Toggles);
        group->get_toggles().exclusive = true;
        group->get_toggles().allowAllOff = allowAllOff;
        group->Start();
        return group;
    }
    std::vector<bool> States() const
    {
        return {toggles[0]->get_isOn(), toggles[1]->get_isOn(), toggles[2]->get_isOn()};
    }
    ItemGroup* group = nullptr;
    Toggle* toggles[3] = {};
};

TEST_F(ToggleItemGroupTest, SwitchingOneOnSwitchesTheSelectedOffAndTheSelectedStaysOn)
{
    MakeToggleRow(false);
    // The test has switched nothing on yet. As all-off is not allowed, the first pass turns toggle
    // 0 on.
    group->Update();
    EXPECT_THAT(States(), testing::ElementsAre(true, false, false));

    // The setter raises the value change, which reaches the group through the listener, so toggle
    // 0 is off and the index is 1 without an Update in between.
    toggles[1]->set_isOn(true);
    EXPECT_EQ(group->get_toggles().get_selectedIndex(), 1);
    EXPECT_THAT(States(), testing::ElementsAre(false, true, false));
    // Switching the selected toggle off is undone within the same call, because it would leave the
    // row all off.
    toggles[1]->set_isOn(false);
    EXPECT_THAT(States(), testing::ElementsAre(false, true, false));
    EXPECT_EQ(group->get_toggles().get_selectedIndex(), 1);

    // The selected toggle's state cannot change by index; another's can.
    group->SetToggleState(1, false);
    group->SetToggleState(2, false);
    EXPECT_TRUE(toggles[1]->get_interactable());
    EXPECT_FALSE(toggles[2]->get_interactable());
}

TEST_F(ToggleItemGroupTest, WithAllOffTheSelectedSwitchesOffAndTheFirstApplyLeavesTheToggles)
{
    MakeToggleRow(true);
    toggles[2]->set_isOn(true);
    toggles[2]->set_isOn(false);
    // The index still names the toggle selected last, even though it is now off; an index of 2
    // does not mean that toggle 2 is on.
    EXPECT_EQ(group->get_toggles().get_selectedIndex(), 2);
    group->Update();
    EXPECT_THAT(States(), testing::ElementsAre(false, false, false));

    // The second image's sprite and the first image's flag by index.
    Sprite* mark = MakeSprite("mark");
    // The item's own image counts as the first and the icon as the second, so the sprite is looked
    // for on child 1 and the enabled flag on the item itself.
    group->SetToggleSprite(0, mark);
    group->SetToggleImageEnabled(0, false);
    group->SetToggleSprite(-1, mark);
    EXPECT_EQ(toggles[0]->get_transform()->GetChild(1)->GetComponent<Image>()->get_sprite(), mark);
    EXPECT_FALSE(toggles[0]->GetComponent<Image>()->get_enabled());
}

TEST_F(ItemGroupTest, PlainItemsAreFoundByNameOrAreTheGroupsOwnObject)
{
    GameObject* owner = MakeGroupObject();
    GameObject* tab0 = MakeItem("Tab0", owner, 0, kLabels[0]);
    // Puts Tab1 one level further down, so the search has to go beyond the group's direct
    // children.
    GameObject* holder = MakeElement("Holder", owner, 0, 0, 10, 10);
    GameObject* tab1 = MakeItem("Tab1", holder, 0, kLabels[1]);
    // A deeper object named like a direct child: the direct child is taken.
    MakeItem("Tab2", tab0, 0, kLabels[0]);
    // Made after the deeper Tab2, which sits under the group's first child. A plain depth-first
    // search would meet the deeper one first, so this order is what gives the check its force.
    GameObject* tab2 = MakeItem("Tab2", owner, 0, kLabels[2]);
    ItemGroup* group = owner->AddComponent<ItemGroup>();
    group->set_mode(ItemGroupMode::Children);
    group->set_itemNamePrefix(Text("Tab"));
    // The names looked for are the prefix plus the index, Tab0 to Tab3. The array's length follows
    // this count and not the number of objects found.
    group->set_itemCount(4);
    group->Start();
    ASSERT_EQ(group->get_items()->GetLength(), 4);
    EXPECT_EQ(group->get_items()->At(0).root, tab0);
    EXPECT_EQ(group->get_items()->At(1).root, tab1);
    EXPECT_EQ(group->get_items()->At(2).root, tab2);
    // Tab3 is missing: an item without a root, which shows nothing.
    EXPECT_EQ(group->get_items()->At(3).root, nullptr);

    group->SetItemLook(1, false);
    group->SetItemLook(9, false);
    // One pass is enough here, unlike in Buttons mode, where a state change is first marked and
    // then shown.
    group->Update();
    EXPECT_EQ(Bytes(LabelOf(tab1)->get_color()), kGrey);
    EXPECT_EQ(Bytes(LabelOf(tab2)->get_color()), Bytes(kLabels[2]));
    // Also runs over the entry without a root, which must be tolerated.
    group->SetAllItemsLook(false);
    group->Update();
    EXPECT_EQ(Bytes(LabelOf(tab2)->get_color()), kGrey);
    // Tab1 was set to grey twice in a row. Its own colour must survive that, so the grey may not
    // be recorded as the colour to restore.
    group->SetAllItemsLook(true);
    group->Update();
    EXPECT_EQ(Bytes(LabelOf(tab1)->get_color()), Bytes(kLabels[1]));

    // With neither a prefix nor a count set, the group has one item, the object it sits on.
    GameObject* single = MakeItem("Single", canvas, 0, kLabels[0]);
    ItemGroup* own = single->AddComponent<ItemGroup>();
    own->set_mode(ItemGroupMode::Children);
    own->Start();
    ASSERT_EQ(own->get_items()->GetLength(), 1);
    EXPECT_EQ(own->get_items()->At(0).root, single);
}

TEST_F(ItemGroupTest, TextsInactiveAtInitKeepTheirColours)
{
    GameObject* owner = MakeGroupObject();
    GameObject* item = MakeItem("Item", owner, 0, kLabels[0]);
    UIText* hidden = MakeGraphic<UIText>("Hidden", item);
    hidden->set_color(kLabels[1]);
    // Must happen before Init, which collects the texts: of the item's two texts it then takes the
    // label alone.
    hidden->get_gameObject()->SetActive(false);
    // Used here without a group, so the test does the steps itself: the root, then Init, then a
    // look followed by Apply.
    ItemVisuals visuals;
    visuals.root = item;
    visuals.Init();
    EXPECT_EQ(visuals.texts->GetLength(), 1);
    visuals.set_normalLook(false);
    visuals.Apply();
    EXPECT_EQ(Bytes(LabelOf(item)->get_color()), kGrey);
    EXPECT_EQ(Bytes(hidden->get_color()), Bytes(kLabels[1]));
    visuals.set_normalLook(true);
    visuals.Apply();
    EXPECT_EQ(Bytes(LabelOf(item)->get_color()), Bytes(kLabels[0]));
}
} // namespace
