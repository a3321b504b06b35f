// The expandable list panel, built from the window-prefab writer's panel prefab: its growth frame
// by frame, closing, selection events, one open panel at a time, Escape, and items added by
// copying the last.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/ExpandableListHeader.h"
#include "game/ui/ExpandableListItem.h"
#include "game/ui/ExpandableListPanel.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ListPiecePrefabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using State = ExpandableListPanel::State;

// The listener is a plain function with no target object, so its count lives outside the fixture.
// The fixture's constructor sets it back to zero for each test.
int g_Changes = 0;

void CountChange()
{
    ++g_Changes;
}

// Runs panels by hand: MakePanel makes the start-up calls, Frame stands for one update, and the
// tests read state, size and events in between.
class ExpandableListPanelTest : public UIComponentTest
{
protected:
    ExpandableListPanelTest()
    {
        g_Changes = 0;
        // The current open panel is static and outlives a test. It is cleared before and after
        // each one, so that no panel meets a pointer left by an earlier test.
        ExpandableListPanel::ResetCurrentOpen();
        // AddItem copies an existing item, and the copy keeps its button, label and id fields
        // through this serialization and the scripts created below.
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<ExpandableListItem>(), Runtime::ClassOf<NuvraEngine::UI::Button>(),
                                      Runtime::ClassOf<NuvraEngine::UI::Text>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
    }
    ~ExpandableListPanelTest() override
    {
        ExpandableListPanel::ResetCurrentOpen();
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }

    // A panel from its prefab: a header 40 high and items of 30 with the given labels.
    ExpandableListPanel* MakePanel(const char* name, std::vector<std::string> labels)
    {
        std::string error;
        std::vector<GameObject*> nodes;
        UISpriteSet sprites;
        GameObject* root = BuildUIPrefab(ExpandablePanelPrefab(name, labels), sprites, canvas, error, &nodes);
        // This check records the failure but does not stop the test, since a fatal assertion
        // cannot be used in a function that returns a value. The null return below keeps the rest
        // from using a missing root.
        EXPECT_NE(root, nullptr) << error;
        if (root == nullptr)
            return nullptr;
        auto* panel = root->GetComponent<ExpandableListPanel>();
        // The start-up order is kept by hand: the panel's Awake, then Start on the header and on
        // each item, and the panel's own Start last.
        panel->Awake();
        panel->header->Start();
        // Each item takes two entries in the node list, so item i is at kFirstItem + 2 * i; the
        // third is at kFirstItem + 4.
        for (size_t i = 0; i < labels.size(); ++i)
            nodes[ExpandablePanelNodes::kFirstItem + 2 * i]->GetComponent<ExpandableListItem>()->Start();
        panel->Start();
        // Added after the panel's Start, so the listener counts what is raised from here on.
        panel->selectionChanged->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&CountChange>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr)));
        return panel;
    }
    static float Height(ExpandableListPanel* panel)
    {
        return panel->get_gameObject()->GetComponent<RectTransform>()->get_sizeDelta().y;
    }
    static float Y(ExpandableListPanel* panel)
    {
        return panel->get_gameObject()->GetComponent<RectTransform>()->get_anchoredPosition().y;
    }
    // One update of a fiftieth of a second, with the Escape key passed in as a flag instead of
    // read from input.
    static void Frame(ExpandableListPanel* panel, bool escape = false) { panel->UpdateFor(0.02f, escape); }

    std::vector<int32_t> scripts;
};
} // namespace

TEST_F(ExpandableListPanelTest, AtSpeedFiveAndFiftyFramesASecondItOpensTenUnitsAFrame)
{
    ExpandableListPanel* panel = MakePanel("Panel", {"a", "b", "c"});
    panel->SetVisibleItemCount(3);
    // Three items of 30 make 90, and all three are visible, so both heights agree.
    EXPECT_EQ(panel->GetContentHeight(), 90.0f);
    EXPECT_EQ(panel->GetVisibleHeight(), 90.0f);
    Frame(panel);
    // An update alone does not open the panel; it takes the header's click.
    EXPECT_EQ(panel->GetState(), State::Closed);
    panel->header->button->get_onClick()->Invoke();
    std::vector<float> heights;
    // The limit of 12 ends the loop if the panel does not reach Open. Nine frames are expected.
    for (int i = 0; i < 12 && panel->GetState() != State::Open; ++i)
    {
        Frame(panel);
        heights.push_back(Height(panel));
    }
    // The height starts from the header's 40 and ends at 40 + 90 = 130, so steps of 10 take nine
    // frames. The panel turns Open in the same frame that reaches 130.
    EXPECT_EQ(heights, (std::vector<float>{50, 60, 70, 80, 90, 100, 110, 120, 130}));
    EXPECT_EQ(panel->GetState(), State::Open);
    EXPECT_EQ(Y(panel), -130.0f);
    EXPECT_EQ(ExpandableListPanel::GetCurrentOpen(), panel);

    // Without the close animation it is closed in the frame the closing starts.
    panel->animateClose = false;
    panel->Toggle();
    Frame(panel);
    EXPECT_EQ(panel->GetState(), State::Closed);
    EXPECT_EQ(Height(panel), 40.0f);
    EXPECT_EQ(ExpandableListPanel::GetCurrentOpen(), nullptr);
}

TEST_F(ExpandableListPanelTest, SelectionsRaiseOneEventForEachChange)
{
    ExpandableListPanel* panel = MakePanel("Panel", {"a", "same", "same"});
    EXPECT_TRUE(panel->SelectByLabel(Text("same")));
    // Two items share the label, and the first match wins: index 1, not 2.
    EXPECT_EQ(panel->GetSelected(), panel->GetItems()->Get(1));
    Frame(panel);
    EXPECT_EQ(g_Changes, 1);
    EXPECT_EQ(Utf8(panel->header->label->get_text()), "same");
    // The selected item's button is switched off so that it cannot be chosen again, while the
    // others stay clickable.
    EXPECT_FALSE(panel->GetItems()->Get(1)->button->get_interactable());
    EXPECT_TRUE(panel->GetItems()->Get(0)->button->get_interactable());
    // Selecting the item that is already selected is not a change, so the count stays at 1.
    panel->SelectByIndex(1);
    Frame(panel);
    EXPECT_EQ(g_Changes, 1);
    panel->GetItems()->Get(0)->button->get_onClick()->Invoke();
    Frame(panel);
    EXPECT_EQ(g_Changes, 2);
    int32_t index = 0;
    // The prefab numbers its items from 10, so the ids are 10, 11 and 12, and id 12 is found at
    // index 2.
    EXPECT_TRUE(panel->TryGetIndexOfId(12, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(panel->SelectById(99));
    // Both parts must match the same item: id 10 exists, but its label is "a". Id 12 tells the
    // second "same" from the first.
    EXPECT_FALSE(panel->SelectByLabelAndId(Text("same"), 10));
    EXPECT_TRUE(panel->SelectByLabelAndId(Text("same"), 12));

    // A quiet default selection raises nothing; the next change raises one again.
    ExpandableListPanel* quiet = MakePanel("Quiet", {"x", "y"});
    quiet->selectLastByDefault = true;
    quiet->quietDefaultSelection = true;
    // MakePanel has already called Start once. It is called again because the default-selection
    // flags were set afterwards.
    quiet->Start();
    g_Changes = 0;
    Frame(quiet);
    EXPECT_EQ(quiet->GetSelected(), quiet->GetItems()->Get(1));
    EXPECT_EQ(g_Changes, 0);
    quiet->SelectByIndex(0);
    Frame(quiet);
    EXPECT_EQ(g_Changes, 1);
}

TEST_F(ExpandableListPanelTest, OneOpenPanelAtATimeAndEscapeClosesOnlyAFullyOpenCurrentOne)
{
    ExpandableListPanel* a = MakePanel("A", {"a"});
    ExpandableListPanel* b = MakePanel("B", {"b"});
    // With both opening animations off, a panel that was told to open is fully open after one
    // frame.
    a->animateOpen = b->animateOpen = false;
    Frame(a);
    Frame(b);
    a->Open();
    Frame(a);
    EXPECT_EQ(a->GetState(), State::Open);
    // Opening b makes it the current panel and sends a into closing. The closing animation of a is
    // still on, so a is still Closing a frame later.
    b->Open();
    Frame(b);
    EXPECT_EQ(b->GetState(), State::Open);
    // Escape is for the current panel only.
    Frame(a, true);
    EXPECT_EQ(a->GetState(), State::Closing);
    Frame(a);
    EXPECT_EQ(a->GetState(), State::Closing);

    // Escape while opening does nothing; when fully open it closes the current panel.
    b->animateClose = false;
    b->animateOpen = true;
    // Brings b back to closed in one frame, so that it can be opened again, this time with the
    // animation.
    b->Close();
    Frame(b);
    b->Open();
    Frame(b, true);
    EXPECT_EQ(b->GetState(), State::Opening);
    // Ten frames are more than the opening needs; the surplus ones must leave the panel open.
    for (int i = 0; i < 10; ++i)
        Frame(b);
    EXPECT_EQ(b->GetState(), State::Open);
    Frame(b, true);
    // Escape starts the closing within this frame, so the state is Closing even with the animation
    // off. A closing asked for before the frame, as with Toggle in the first test, ends within it.
    EXPECT_EQ(b->GetState(), State::Closing);
}

TEST_F(ExpandableListPanelTest, AnAddedItemSitsTwentyEightUnitsBelowTheLast)
{
    ExpandableListPanel* empty = MakePanel("Empty", {});
    // A new item is a copy of the last one, so a panel without items has nothing to copy and the
    // call leaves it empty.
    empty->AddItem(Text("none"), 1);
    EXPECT_EQ(empty->GetItems()->GetCount(), 0);

    ExpandableListPanel* panel = MakePanel("Panel", {"first"});
    auto* first = panel->GetItems()->Get(0)->get_gameObject()->GetComponent<RectTransform>();
    // Moved off its prefab place to show that the new item is placed from the last one's position:
    // -10 - 28 = -38. The step is 28 although the items are 30 high.
    first->set_anchoredPosition(NuvraEngine::Vector2{0, -10});
    panel->AddItem(Text("second"), 7);
    NuvraEngine::Transform* parent = first->get_parent();
    // GetChild(1) below needs the second child, so a missing copy ends the test here.
    ASSERT_EQ(parent->get_childCount(), 2);
    GameObject* added = parent->GetChild(1)->get_gameObject();
    EXPECT_EQ(Utf8(added->get_name()), "second");
    EXPECT_EQ(added->GetComponent<RectTransform>()->get_anchoredPosition().y, -38.0f);
    auto* item = added->GetComponent<ExpandableListItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, 7);
    EXPECT_EQ(Utf8(item->label->get_text()), "second");
    // The label of the copy is its own: renaming it must not change the item it was copied from.
    EXPECT_EQ(Utf8(panel->GetItems()->Get(0)->label->get_text()), "first");
    // The copy's Start is called by hand, as for the prefab's items, before the panel's count is
    // checked.
    item->Start();
    EXPECT_EQ(panel->GetItems()->GetCount(), 2);
}
