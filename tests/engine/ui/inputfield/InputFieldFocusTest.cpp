// Focus and pointer selection in place: what a focus request needs, submit, the first press
// selecting everything and a later press placing the caret, and a drag past the field's edge
// extending the selection one character every 0.05 s.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::PointerEventData;

namespace
{
class InputFieldPointerTest : public InputFieldTest
{
protected:
    // A pointer at the label's local point (the label is centred, 400 wide: x from -200).
    PointerEventData* PointerAt(InputField* field, float localX, float localY = 0.0f)
    {
        auto* pointer = Runtime::New<PointerEventData>(system);
        const Vector3 world = field->get_labelText()->get_transform()->TransformPoint(Vector3{localX, localY, 0.0f});
        pointer->position = Vector2{world.x, world.y};
        return pointer;
    }
    // Shows `shown` in the label and lays it out, as the display does.
    void ShowInLabel(InputField* field, const char* shown)
    {
        field->get_labelText()->set_text(Text(shown));
        NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    }
};
} // namespace

TEST_F(InputFieldTest, AFocusRequestNeedsALabelWithAFontAndAnInteractableField)
{
    InputField* field = MakeField();
    field->set_interactable(false);
    Focus(field);
    EXPECT_FALSE(field->get_hasFocus());
    field->set_interactable(true);
    field->get_labelText()->set_font(nullptr);
    Focus(field);
    EXPECT_FALSE(field->get_hasFocus());

    InputField* other = MakeField();
    other->set_text(Text("abc"));
    other->OnSubmit(nullptr);
    EXPECT_FALSE(other->get_hasFocus()) << "focus comes with the late update";
    other->LateUpdate();
    EXPECT_TRUE(other->get_hasFocus());
    EXPECT_TRUE(Object::CompareObjects(system->get_currentSelectedGameObject(), other->get_gameObject()));
    EXPECT_EQ(other->get_anchorIndex(), 3) << "everything selected, the caret at the start";
    EXPECT_EQ(other->get_focusIndex(), 0);
    // Selecting another object ends the edit.
    system->SetSelectedGameObject(field->get_gameObject());
    EXPECT_FALSE(other->get_hasFocus());
    EXPECT_EQ(other->get_caretIndex(), 0);
}

TEST_F(InputFieldPointerTest, TheFirstPressSelectsEverythingAndAPressOnAFocusedFieldPlacesTheCaret)
{
    InputField* field = MakeField();
    field->set_text(Text("hello"));
    ShowInLabel(field, "hello");
    PointerEventData* press = PointerAt(field, -200.0f + 22.0f);
    field->OnPointerDown(press);
    EXPECT_TRUE(press->get_used());
    field->LateUpdate();
    ASSERT_TRUE(field->get_hasFocus());
    EXPECT_EQ(field->get_anchorIndex(), 5);
    EXPECT_EQ(field->get_focusIndex(), 0);

    field->OnPointerDown(PointerAt(field, -200.0f + 22.0f));
    EXPECT_EQ(field->get_anchorIndex(), 2);
    EXPECT_EQ(field->get_focusIndex(), 2);
    field->OnPointerDown(PointerAt(field, -200.0f + 27.0f));
    EXPECT_EQ(field->get_caretIndex(), 3) << "nearer the end of the third character";
    field->OnPointerDown(PointerAt(field, 150.0f));
    EXPECT_EQ(field->get_caretIndex(), 5) << "past the text: its end";

    auto* right = PointerAt(field, -200.0f + 22.0f);
    right->button = NuvraEngine::UI::InputButton::Right;
    field->OnPointerDown(right);
    EXPECT_FALSE(right->get_used()) << "the right button selects nothing";
}

TEST_F(InputFieldPointerTest, ADragPastTheEdgeExtendsTheSelectionEveryTwentiethOfASecond)
{
    InputField* field = MakeField(NuvraEngine::UI::ContentType::PlainText, 100, 30);
    field->set_text(Text("abcdefghijklmno"));
    Focus(field);
    // The label shows the first eight characters, as a window of the display would.
    ShowInLabel(field, "abcdefgh");
    field->set_caretIndex(0);
    PointerEventData* drag = PointerAt(field, 80.0f);
    field->OnBeginDrag(drag);
    field->OnDrag(drag);
    // The drag's own step put the focus at the label's end; the scrolling moved it once more.
    EXPECT_EQ(field->get_anchorIndex(), 0);
    EXPECT_EQ(field->get_focusIndex(), 9);
    Frame(0.03);
    EXPECT_EQ(field->get_focusIndex(), 9) << "not yet 0.05 s";
    Frame(0.03);
    EXPECT_EQ(field->get_focusIndex(), 10);
    Frame(0.06);
    EXPECT_EQ(field->get_focusIndex(), 11);
    field->OnEndDrag(drag);
    Frame(0.06);
    Frame(0.06);
    EXPECT_EQ(field->get_focusIndex(), 11) << "the end of the drag stops the scrolling";
}

TEST_F(InputFieldPointerTest, LinesAreFoundFromTheirFirstCharacters)
{
    InputField* field = MakeField(NuvraEngine::UI::ContentType::PlainText, 100, 90);
    ShowInLabel(field, "aaaa\nbbbb\ncccc");
    NuvraEngine::TextGenerator* lines = field->get_labelText()->get_cachedTextGenerator();
    ASSERT_EQ(lines->get_lineCount(), 3);
    EXPECT_EQ(field->LineOfIndex(12, lines), 0) << "a single-line field has one line";
    field->set_lineMode(NuvraEngine::UI::LineMode::MultiLineNewlines);
    EXPECT_EQ(field->LineOfIndex(0, lines), 0);
    EXPECT_EQ(field->LineOfIndex(4, lines), 0);
    EXPECT_EQ(field->LineOfIndex(5, lines), 1);
    EXPECT_EQ(field->LineOfIndex(12, lines), 2);
    EXPECT_EQ(field->LineOfIndex(99, lines), 2);
    EXPECT_EQ(InputField::LineStartIndex(lines, 1), 5);
    EXPECT_EQ(InputField::LineStartIndex(lines, 9), 10) << "clamped to the last line";
    EXPECT_EQ(InputField::LineEndIndex(lines, -1), 5);
    EXPECT_EQ(InputField::LineEndIndex(lines, 1), 10);
    EXPECT_EQ(InputField::LineEndIndex(lines, 2), lines->get_characterCountVisible());
}
