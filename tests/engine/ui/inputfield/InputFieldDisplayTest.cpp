// The input field's display over a static font whose glyphs are 10 units wide and whose lines
// are 20 high (the label's size equals the font's, so one unit is one generator pixel): the
// visible window of a long single-line value, masking, the placeholder, the caret and selection
// mesh on the caret object, the caret's blinking, and the text index under a point.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"

using namespace NuvraEngine;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::LineMode;

class InputFieldDisplayTest : public InputFieldTest
{
protected:
    // A field whose label is w x h, centred, upper-left aligned, at the font's own size.
    InputField* MakeSizedField(float w, float h, ContentType type = ContentType::PlainText)
    {
        InputField* field = MakeField(type, w, h);
        field->get_labelText()->set_fontSize(10);
        return field;
    }
    static std::string Label(InputField* field) { return Utf8(field->get_labelText()->get_text()); }
    // The frame's rebuild: the label's mesh (and generator), then the caret mesh.
    static void Rebuild() { UI::CanvasUpdateRegistry::GetInstance().PerformUpdate(); }
    // The caret object the field made under the label's parent, or null.
    static GameObject* CaretObject(InputField* field)
    {
        Transform* caret = field->get_transform()->Find(Text("Field Input Caret"));
        return Object::op_Implicit(caret) ? caret->get_gameObject() : nullptr;
    }
};

TEST_F(InputFieldDisplayTest, ASingleLineValueLongerThanTheFieldKeepsTheCaretEndInView)
{
    // Ten of the twenty characters fit in the 100-unit label.
    InputField* field = MakeSizedField(100, 30);
    field->set_text(Text("abcdefghijklmnopqrst"));
    EXPECT_EQ(Label(field), "abcdefghij");
    Focus(field);
    ASSERT_TRUE(field->get_hasFocus());
    EXPECT_EQ(Label(field), "abcdefghij"); // everything selected, the caret at the start

    field->CaretToEnd(false);
    EXPECT_EQ(Label(field), "klmnopqrst");
    Rebuild();
    Mesh* mesh = field->get_caretMesh();
    ASSERT_EQ(mesh->get_vertexCount(), 4);
    // A caret one unit wide at the right edge of the last visible character, inside the label.
    auto* corners = mesh->get_vertices();
    EXPECT_NEAR(corners->Data()[0].x, 50.0f, 1e-3f);
    EXPECT_NEAR(corners->Data()[1].x, 51.0f, 1e-3f);
    EXPECT_NEAR(corners->Data()[2].y, 15.0f, 1e-3f);
    EXPECT_NEAR(corners->Data()[0].y, 5.0f, 1e-3f); // the font size below the top

    // One step left keeps the window; moving to the start scrolls back to begin at the caret.
    field->CaretLeft(false, false);
    field->RefreshLabel();
    EXPECT_EQ(Label(field), "klmnopqrst");
    field->CaretToStart(false);
    EXPECT_EQ(Label(field), "abcdefghij");
    Rebuild();
    EXPECT_NEAR(field->get_caretMesh()->get_vertices()->Data()[0].x, -50.0f, 1e-3f);

    // Typing at the end keeps the last characters visible.
    field->CaretToEnd(false);
    QueueTyping(u"uv");
    Pump(field);
    EXPECT_EQ(TextOf(field), "abcdefghijklmnopqrstuv");
    EXPECT_EQ(Label(field), "mnopqrstuv");
}

TEST_F(InputFieldDisplayTest, AMultiLineWindowHoldsTheWholeLinesThatFitAroundTheCaret)
{
    // Two 20-unit lines fit in the 50-unit label.
    InputField* field = MakeSizedField(100, 50);
    field->set_lineMode(LineMode::MultiLineNewlines);
    field->set_text(Text("a\nb\nc\nd\ne"));
    Focus(field);
    EXPECT_EQ(Label(field), "a\nb\n");
    // At the end: the window ends with the caret's line and the line above it.
    field->CaretToEnd(false);
    EXPECT_EQ(Label(field), "d\ne");
    // Back at the start: the window starts at the caret's line and grows downwards.
    field->CaretToStart(false);
    EXPECT_EQ(Label(field), "a\nb\n");
    // Down to the third line: the window follows it.
    field->CaretDown(false, false);
    field->CaretDown(false, false);
    field->RefreshLabel();
    EXPECT_EQ(field->get_focusIndex(), 4);
    EXPECT_EQ(Label(field), "b\nc\n");
}

TEST_F(InputFieldDisplayTest, ASelectionOverThreeLinesDrawsOneRectanglePerLine)
{
    InputField* field = MakeSizedField(100, 70);
    field->set_lineMode(LineMode::MultiLineNewlines);
    field->set_text(Text("abcde\nfghij\nklmno"));
    Focus(field);
    field->set_anchorIndex(2);
    field->set_focusIndex(14);
    field->RefreshLabel();
    EXPECT_EQ(Label(field), "abcde\nfghij\nklmno");
    Rebuild();

    Mesh* mesh = field->get_caretMesh();
    ASSERT_EQ(mesh->get_vertexCount(), 12);
    EXPECT_EQ(mesh->GetIndices(0)->GetLength(), 18);
    auto* corners = mesh->get_vertices()->Data();
    // (left, bottom), (right, bottom), (right, top), (left, top) per line; the label spans
    // x -50 .. 50 and y -35 .. 35.
    struct Expected
    {
        float left, right, top;
    };
    const Expected lines[3] = {
        {-30.0f, 0.0f, 35.0f},   // "cde" and the newline (no width)
        {-50.0f, 0.0f, 15.0f},   // "fghij" and the newline
        {-50.0f, -30.0f, -5.0f}, // "kl": ends after the last selected character
    };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const Vector3* quad = corners + 4 * i;
        EXPECT_NEAR(quad[0].x, lines[i].left, 1e-3f);
        EXPECT_NEAR(quad[1].x, lines[i].right, 1e-3f);
        EXPECT_NEAR(quad[2].y, lines[i].top, 1e-3f);
        EXPECT_NEAR(quad[0].y, lines[i].top - 20.0f, 1e-3f);
    }
    // The selection colour, as 8-bit channels.
    const Color32 colour = mesh->get_colors32()->Data()[0];
    EXPECT_EQ(colour.r, 168);
    EXPECT_EQ(colour.g, 206);
    EXPECT_EQ(colour.b, 255);
    EXPECT_EQ(colour.a, 192);
}

TEST_F(InputFieldDisplayTest, MaskedTextShowsOneMaskCharacterPerCharacter)
{
    struct Case
    {
        ContentType type;
        char16_t mask;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {ContentType::HiddenText, u'*', "secret", "******"},
        {ContentType::HiddenDigits, u'#', "1234", "####"},
        {ContentType::PlainText, u'*', "plain", "plain"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        InputField* field = MakeSizedField(200, 30, c.type);
        field->set_asteriskChar(c.mask);
        field->set_text(Text(c.value));
        EXPECT_EQ(Label(field), c.shown);
        EXPECT_EQ(TextOf(field), c.value); // the value itself is not masked
    }
}

TEST_F(InputFieldDisplayTest, TheCompositionStringShowsAtTheCaretAndIsMaskedToo)
{
    InputField* plain = MakeSizedField(200, 30);
    InputField* hidden = MakeSizedField(200, 30, ContentType::HiddenText);
    for (InputField* field : {plain, hidden})
    {
        field->set_text(Text("abc"));
        field->set_caretIndex(1);
    }
    Input().compositionString = "XY";
    plain->RefreshLabel();
    hidden->RefreshLabel();
    EXPECT_EQ(Label(plain), "aXYbc");
    EXPECT_EQ(Label(hidden), "*****");
    EXPECT_EQ(TextOf(plain), "abc");
    Input().compositionString = "";
}

TEST_F(InputFieldDisplayTest, AnEmptyValueEnablesThePlaceholderAndEmptiesTheLabel)
{
    InputField* field = MakeSizedField(100, 30);
    auto* hint = Add<UI::Text>(MakeElement("Hint", field->get_gameObject(), 0, 0, 100, 30));
    field->set_emptyHint(hint);
    field->set_text(Text("abc"));
    EXPECT_FALSE(hint->get_enabled());
    EXPECT_EQ(Label(field), "abc");
    field->set_text(Text(""));
    EXPECT_TRUE(hint->get_enabled());
    EXPECT_EQ(Label(field), "");
}

TEST_F(InputFieldDisplayTest, TheCaretObjectDrawsBeneathTheTextAndLosesItsMeshWhenTheEditEnds)
{
    InputField* field = MakeSizedField(100, 30);
    field->set_text(Text("abc"));
    Focus(field);
    field->CaretToEnd(false);
    Rebuild();
    GameObject* caret = CaretObject(field);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(field->get_transform()->GetChild(0)->get_gameObject(), caret); // the first child
    EXPECT_EQ(Object::op_Implicit(caret->GetComponent<CanvasRenderer>()), true);
    // Placed as the label is.
    auto* caretRect = caret->GetComponent<RectTransform>();
    ASSERT_TRUE(Object::op_Implicit(caretRect));
    EXPECT_NEAR(caretRect->get_sizeDelta().x, 100.0f, 1e-3f);
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4);

    // The caret keeps the label's colour of its first draw.
    const Color32 first = field->get_caretMesh()->get_colors32()->Data()[0];
    field->get_labelText()->set_color(Color{1.0f, 0.0f, 0.0f, 1.0f});
    field->CaretLeft(false, false);
    field->RefreshLabel();
    Rebuild();
    const Color32 later = field->get_caretMesh()->get_colors32()->Data()[0];
    EXPECT_EQ(later.r, first.r);
    EXPECT_EQ(later.g, first.g);

    field->EndEdit();
    Rebuild();
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 0);
}

TEST_F(InputFieldDisplayTest, AnEnabledFieldKeepsItsLabelAndADisabledOneFreesTheCaretMesh)
{
    InputField* field = MakeSizedField(100, 30);
    field->set_text(Text("abc"));
    // Enabling hooks the field to its label: a label changed from outside shows the value again.
    field->set_enabled(false);
    field->set_enabled(true);
    field->get_labelText()->set_text(Text("xyz"));
    EXPECT_EQ(Label(field), "abc");

    Focus(field);
    Rebuild();
    Mesh* mesh = field->get_caretMesh();
    ASSERT_NE(CaretObject(field), nullptr);
    field->set_enabled(false);
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_FALSE(Object::op_Implicit(mesh));
    EXPECT_NE(CaretObject(field), nullptr); // the caret object stays
    field->get_labelText()->set_text(Text("xyz"));
    EXPECT_EQ(Label(field), "xyz");
}

TEST_F(InputFieldDisplayTest, TheHandheldPlayerWithItsOwnInputLineDrawsNoCaret)
{
    SetTestPlatform(kHandheldPlatform);
    InputField* field = MakeSizedField(100, 30);
    field->set_text(Text("abc"));
    field->RebuildCaretMesh();
    EXPECT_EQ(CaretObject(field), nullptr);
    field->set_hideMobileInput(true);
    field->RebuildCaretMesh();
    EXPECT_NE(CaretObject(field), nullptr);
}

TEST_F(InputFieldDisplayTest, TheCaretBlinksInHalfPeriodsAndStaysAtRateZero)
{
    InputField* field = MakeSizedField(100, 30);
    field->set_blinkRate(1.0f);
    field->set_text(Text("abc"));
    Focus(field);
    field->CaretToEnd(false);
    Rebuild();
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4);
    // Visible for the first half-second of each second after the last label update.
    Frame(0.3);
    Frame(0.3);
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 0);
    Frame(0.5);
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4);
    Frame(0.5);
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 0);
    // A label update restarts the cycle in its visible half.
    field->RefreshLabel();
    Rebuild();
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4);

    field->set_blinkRate(0.0f);
    for (int i = 0; i < 4; ++i)
        Frame(0.3);
    Rebuild();
    EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4);
}

TEST_F(InputFieldDisplayTest, APointMapsToTheNearerSideOfTheCharacterUnderIt)
{
    InputField* field = MakeSizedField(100, 30);
    field->set_text(Text("abcdefghij"));
    Rebuild();
    // Character 3 spans x -20 .. -10 on the line from y 15 down to -5.
    struct Case
    {
        float x, y;
        int32_t index;
    };
    const Case cases[] = {
        {-17.0f, 10.0f, 3}, // left half: before it
        {-13.0f, 10.0f, 4}, // right half: after it
        {-15.0f, 10.0f, 4}, // the middle goes after it
        {-60.0f, 10.0f, 0}, // left of the line: its start
        {70.0f, 10.0f, 10}, // right of the line: its end
        {0.0f, 20.0f, 0},   // above the text
        {0.0f, -10.0f, 10}, // below the last line: the visible count
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.y);
        EXPECT_EQ(field->IndexAtLocalPoint(Vector2{c.x, c.y}), c.index);
    }
}
