// The small layout behaviours: the input label correction (once, on a real text input; given up
// after its second frame without one),
// the panel dragged inside its area, and the stripped number parse.
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/DragPanel.h"
#include "game/ui/InputFieldTextOffset.h"
#include "platform/runtime/ClassOf.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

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

// With a real text input: the first frame primes its text (set, then emptied), the second raises
// the companion by
// (32 - 20) x 0.5 = 6 and the correction never runs again.
TEST_F(UIBehavioursTest, TheInputLabelCorrectionRaisesTheCompanionOnceByTheTextsFontSize)
{
    std::vector<int32_t> scripts;
    for (Runtime::Class* klass : {Runtime::ClassOf<NuvraEngine::UI::InputField>(), Runtime::ClassOf<NuvraEngine::UI::Text>()})
        scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
    GameObject* object = MakeElement("Name", canvas, 0, 0, 100, 20);
    auto* input = Add<NuvraEngine::UI::InputField>(object);
    auto* text = Add<NuvraEngine::UI::Text>(MakeElement("Text", object, 0, 0, 100, 20));
    text->set_fontSize(32);
    input->set_labelText(text);
    input->set_text(System::String::NewUtf8("typed"));
    GameObject* companion = MakeElement("NameLabel", object, 0, 0, 100, 20);
    companion->get_transform()->set_localPosition(Vector3{4, 10, 2});
    auto* offset = Add<InputFieldTextOffset>(object);
    offset->baseFontSize = 20;
    offset->factor = 0.5f;
    offset->Update();
    EXPECT_FALSE(offset->IsDone());
    EXPECT_EQ(System::String::ToUtf8(input->get_text()), "") << "primed: set, then emptied";
    EXPECT_EQ(companion->get_transform()->get_localPosition(), (Vector3{4, 10, 2})) << "not moved while priming";
    offset->Update();
    EXPECT_TRUE(offset->IsDone());
    EXPECT_EQ(companion->get_transform()->get_localPosition(), (Vector3{4, 16, 2}));
    text->set_fontSize(40);
    offset->Update();
    EXPECT_EQ(companion->get_transform()->get_localPosition(), (Vector3{4, 16, 2})) << "once only";
    for (int32_t script : scripts)
        if (Nuvra::Object* scriptObject = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(scriptObject);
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
