// The drag scripts (an object following the pointer, a named object turned by it) and the label
// composed from word lists.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/ComposedLabel.h"
#include "game/ui/DragFollowPointer.h"
#include "game/ui/DragRotateTarget.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

using NuvraEngine::Vector3;

using DragScriptsTest = UIComponentTest;

// The offset is the object's position minus the pointer's at the press, and each drag places the
// object at the pointer plus that offset.
TEST_F(DragScriptsTest, AFollowerKeepsItsGrabOffset)
{
    NuvraEngine::GameObject* object = NewObject("Follower");
    object->get_transform()->set_position(Vector3{100, 50, 0});
    auto* follow = Add<DragFollowPointer>(object);
    follow->OnPressAt(Vector3{100, 50, 0});
    follow->OnDragAt(Vector3{110, 55, 0});
    EXPECT_EQ(object->get_transform()->get_position(), (Vector3{110, 55, 0}));
    // Grabbed off centre, the offset stays.
    follow->OnPressAt(Vector3{120, 60, 0});
    // The object is at (110, 55) when pressed at (120, 60), so the offset is (-10, -5) and the
    // pointer at (130, 40) puts it at (120, 35).
    follow->OnDragAt(Vector3{130, 40, 0});
    EXPECT_EQ(object->get_transform()->get_position(), (Vector3{120, 35, 0}));
}

TEST_F(DragScriptsTest, PointerMovesTurnTheNamedTarget)
{
    auto* rotate = Add<DragRotateTarget>(NewObject("Rotator"));
    // No object bears the target's name yet, so a drag throws. Runtime exceptions are thrown as
    // pointers, hence the pointer type in the check.
    EXPECT_THROW(rotate->OnDragAt(Vector3{0, 0, 0}), System::NullReferenceException*);
    rotate->OnPressAt(Vector3{5, 5, 0});
    // A press that finds no target returns quietly and does not store the pointer.
    EXPECT_EQ(rotate->PressPointer, (Vector3{0, 0, 0}));

    NuvraEngine::GameObject* target = NewObject(DragRotateTarget::kTargetName);
    target->get_transform()->set_eulerAngles(Vector3{40, 30, 0});
    rotate->OnPressAt(Vector3{200, 100, 0});
    // Moving up by 20 takes 20 from the x angle: 40 - 20 = 20. The y angle keeps its 30, as the
    // pointer's x did not change.
    rotate->OnDragAt(Vector3{200, 120, 0});
    const Vector3 up = target->get_transform()->get_eulerAngles();
    EXPECT_NEAR(up.x, 20.0f, 1e-3f);
    EXPECT_NEAR(up.y, 30.0f, 1e-3f);
    // Moving right by 10 takes 10 from the y angle: 30 - 10 = 20.
    rotate->OnDragAt(Vector3{210, 100, 0});
    EXPECT_NEAR(target->get_transform()->get_eulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(DragScriptsTest, TheLabelComposesItsWordsAndAmount)
{
    auto* label = Add<ComposedLabel>(NewObject("Label"));
    label->Target = Add<NuvraEngine::UI::Text>(MakeElement("Text", canvas, 0, 0, 100, 20));
    ComposedLabelSettings settings;
    settings.Amount = 12.5f;
    settings.IndexA1 = 1;
    settings.IndexA2 = 4;
    settings.IndexB = 2;
    settings.IndexC = 8;
    label->SetSettings(settings);
    label->Apply();
    EXPECT_EQ(Utf8(label->Target->get_text()), "Swift Golden Hawk of Storms 12.5");
    // With default settings the words are empty but two separating spaces and the amount remain.
    // BuildText works without a Target, which this label does not have.
    EXPECT_EQ(Utf8(Add<ComposedLabel>(NewObject("Empty"))->BuildText()), "  0");
    // The count is one past the last valid index. SetSettings accepts it, and the failure comes
    // when the text is built.
    settings.IndexB = ComposedLabel::kCountB;
    label->SetSettings(settings);
    EXPECT_THROW(label->BuildText(), System::IndexOutOfRangeException*);
}
