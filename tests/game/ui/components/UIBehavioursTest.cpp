// The small layout behaviours: the input label correction that gives up after its second frame,
// the panel dragged inside its area, and the stripped number parse.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/DragPanel.h"
#include "game/ui/InputFieldTextOffset.h"
#include "platform/runtime/System/FormatException.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

using UIBehavioursTest = UIComponentTest;

TEST_F(UIBehavioursTest, TheInputLabelCorrectionGivesUpAfterItsSecondFrame)
{
    // No input on the object (the companion is not moved without its text component).
    GameObject* object = MakeElement("Name", canvas, 0, 0, 100, 20);
    GameObject* companion = MakeElement("NameLabel", object, 0, 0, 100, 20);
    companion->get_transform()->set_localPosition(Vector3{4, 10, 2});
    auto* offset = Add<InputFieldTextOffset>(object);
    offset->baseFontSize = 20;
    offset->factor = 0.5f;
    offset->Update();
    EXPECT_FALSE(offset->IsDone());
    offset->Update();
    EXPECT_TRUE(offset->IsDone());
    offset->Update();
    EXPECT_EQ(companion->get_transform()->get_localPosition(), (Vector3{4, 10, 2}));
}

TEST_F(UIBehavioursTest, ADraggedPanelStaysInsideItsArea)
{
    GameObject* areaObject = MakeElement("Area", canvas, 0, 0, 200, 200);
    GameObject* panelObject = MakeElement("Panel", areaObject, 0, 0, 50, 50);
    auto* drag = Add<DragPanel>(MakeElement("Handle", panelObject, 0, 0, 50, 10));
    drag->Awake();
    ASSERT_NE(drag->GetPanel(), nullptr);
    ASSERT_NE(drag->GetArea(), nullptr);
    NuvraEngine::UI::PointerEventData* pointer = Pointer();
    pointer->position = NuvraEngine::Vector2{400, 300};
    drag->OnPointerDown(pointer);
    pointer->position = NuvraEngine::Vector2{410, 305};
    drag->OnDrag(pointer);
    Vector3 at = panelObject->get_transform()->get_localPosition();
    EXPECT_NEAR(at.x, 10.0f, 1e-3f);
    EXPECT_NEAR(at.y, 5.0f, 1e-3f);
    pointer->position = NuvraEngine::Vector2{5000, -5000};
    drag->OnDrag(pointer);
    at = panelObject->get_transform()->get_localPosition();
    EXPECT_NEAR(at.x, 75.0f, 1e-3f);
    EXPECT_NEAR(at.y, -75.0f, 1e-3f);

    // Larger than its area: below min gives min, anything else max.
    panelObject->GetComponent<NuvraEngine::RectTransform>()->set_sizeDelta(NuvraEngine::Vector2{300, 300});
    panelObject->get_transform()->set_localPosition(Vector3{-80, 60, 0});
    drag->ClampToArea();
    EXPECT_NEAR(panelObject->get_transform()->get_localPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(panelObject->get_transform()->get_localPosition().y, -50.0f, 1e-3f);
}

TEST_F(UIBehavioursTest, StrippedNumbers)
{
    EXPECT_EQ(ParseStrippedInt(nullptr), 0);
    EXPECT_EQ(ParseStrippedInt(Text("Lv. 42")), 42);
    EXPECT_EQ(ParseStrippedInt(Text("x-7 pcs")), -7);
    EXPECT_THROW(ParseStrippedInt(Text("none")), System::FormatException*);
}
