// Text fields through the GUI pass on this platform's on-screen keyboard: the maximum length (0
// empties, negative never cuts, never inside a surrogate pair), the password mask on repaints and
// presses with the real text for the keyboard, and the keyboard moving from one field to the next;
// the handler of fields with a keyboard: focus by a press, the editor's keys, typed characters the
// font has (no tab, a newline only where it belongs), the input method's composition, and drawing
// with the caret.
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/TextFieldEditor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"
#include "tests/engine/ui/imgui/StaticTestFont.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GUI;

// Two fields: a password field at (0, 0, 100, 20) and a plain one at (0, 30, 100, 20).
class GUITextFieldScript : public NuvraEngine::MonoBehaviour
{
public:
    // Runs once for each event sent through the pass, so what it stores describes the latest
    // event. The IDs are requested in the same order with the same hints each time, which lets a
    // field keep its ID, and with it its editor, from one event to the next.
    void OnGUI()
    {
        // Only the style is tested, so whoever supplies a style beforehand must supply both
        // contents too; otherwise they would stay null and be dereferenced below.
        if (m_Style == nullptr)
        {
            m_Style = Runtime::New<NuvraEngine::GUIStyle>();
            m_Password = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("hello"));
            m_Plain = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("plain"));
        }
        if (m_Skin != nullptr)
            GUI::set_skin(m_Skin);
        m_PasswordID = NuvraEngine::GUIUtility::GetControlID(91, 1);
        // The maximum of -1 means no limit, and the last two arguments carry the real text and the
        // mask character.
        GUI::TextFieldCore(NuvraEngine::Rect{0, 0, 100, 20}, m_PasswordID, m_Password, false, -1, m_Style,
                           m_Password->get_text(), u'*');
        m_PlainID = NuvraEngine::GUIUtility::GetControlID(92, 1);
        GUI::TextFieldCore(NuvraEngine::Rect{0, 30, 100, 20}, m_PlainID, m_Plain, m_Multiline, m_MaxLength, m_Style);
        // Read after both fields have run: a field that consumed the event has turned its type
        // into kTypeUsed, which is how tests see whether a key was taken.
        m_TypeAfter = NuvraEngine::Event::get_current()->get_type();
        // MaskedText depends on the current event, so it has to be called inside the pass:
        // asterisks on a repaint, the plain text on a layout event.
        m_Masked = System::String::ToUtf8(GUI::MaskedText(m_Password->get_text(), u'*'));
    }
    static void RegisterClass(Runtime::ClassBuilder<GUITextFieldScript>& builder)
    {
        builder.Method<&GUITextFieldScript::OnGUI>("OnGUI");
    }

    NuvraEngine::GUIStyle* m_Style = nullptr;
    NuvraEngine::GUISkin* m_Skin = nullptr;
    NuvraEngine::GUIContent* m_Password = nullptr;
    NuvraEngine::GUIContent* m_Plain = nullptr;
    // Both stay 0 until the first pass, and the fixture's destructor relies on that to skip fields
    // that never ran.
    int32_t m_PasswordID = 0, m_PlainID = 0;
    // A negative value never cuts and 0 empties the field.
    int32_t m_MaxLength = -1;
    bool m_Multiline = false;
    int32_t m_TypeAfter = -1;
    std::string m_Masked;
};

namespace
{
class GUITextFieldTest : public GUIPassTest
{
protected:
    GUITextFieldTest()
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        // The constructor runs for every test while the registered class outlives it, so the
        // lookup keeps the class from being registered again.
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUITextFieldScript") == nullptr)
            Runtime::RegisterClass<GUITextFieldScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUITextFieldScript");
        script = Add<GUITextFieldScript>(NewObject("fields"));
        script->set_useGUILayout(false);
        // The ID is static and would carry over from an earlier test; -1 means that no field has
        // the keyboard.
        GUI::touchTextFieldId = -1;
    }
    // The editors are kept by control ID for the process: their keyboards go with the test.
    ~GUITextFieldTest() override
    {
        for (int32_t id : {script->m_PasswordID, script->m_PlainID})
            if (id > 0)
                EditorOf(id)->keyboard = nullptr;
        GUI::touchTextFieldId = -1;
    }
    // The control state is looked up by type and ID, so this returns the very editor the field
    // works with. The cast holds because the same type is requested.
    static NuvraEngine::TextFieldEditor* EditorOf(int32_t id)
    {
        return static_cast<NuvraEngine::TextFieldEditor*>(NuvraEngine::GUIUtility::GetControlState(
            Runtime::ClassOf<NuvraEngine::TextFieldEditor>()->GetTypeObject(), id));
    }
    static std::string Text(NuvraEngine::GUIContent* content) { return System::String::ToUtf8(content->get_text()); }

    GUITextFieldScript* script = nullptr;
};
} // namespace

TEST_F(GUITextFieldTest, APasswordIsMaskedOnRepaintAndGoesUnmaskedToTheKeyboard)
{
    // The first repaint also creates the contents and assigns the control IDs that the rest of the
    // test looks up.
    Repaint();
    EXPECT_EQ(script->m_Masked, "*****") << "five asterisks on the repaint";
    EXPECT_EQ(Text(script->m_Password), "hello") << "the content holds the real text after the repaint";
    SendInput(kGUILayout, 0, 0);
    EXPECT_EQ(script->m_Masked, "hello") << "on the layout event the text itself";

    // At (10, 10) the press lands in the password field, which covers y from 0 to 20; the later
    // one at y 40 lands in the plain field, covering 30 to 50.
    SendInput(kGUIMouseDown, 10, 10);
    NuvraEngine::TextFieldEditor* password = EditorOf(script->m_PasswordID);
    ASSERT_NE(password->keyboard, nullptr);
    EXPECT_EQ(System::String::ToUtf8(password->keyboard->get_text()), "hello");
    EXPECT_EQ(GUI::touchTextFieldId, script->m_PasswordID);
    EXPECT_EQ(NuvraEngine::GUIUtility::get_keyboardControl(), script->m_PasswordID);

    SendInput(kGUIMouseDown, 10, 40);
    EXPECT_EQ(password->keyboard, nullptr) << "the first field forgets its keyboard";
    EXPECT_NE(EditorOf(script->m_PlainID)->keyboard, nullptr);
    EXPECT_EQ(GUI::touchTextFieldId, script->m_PlainID);
    // Setting the keyboard's text stands in for the user typing. The content takes it over on the
    // following repaint.
    EditorOf(script->m_PlainID)->keyboard->set_text(System::String::NewUtf8("typed"));
    Repaint();
    EXPECT_EQ(Text(script->m_Plain), "typed") << "each repaint copies the keyboard's text";
}

TEST_F(GUITextFieldTest, TheMaximumLengthCutsAtWholeCharacters)
{
    script->m_MaxLength = 0;
    Repaint();
    EXPECT_EQ(Text(script->m_Plain), "");
    script->m_Plain->set_text(System::String::NewUtf8("a long text"));
    script->m_MaxLength = -1;
    Repaint();
    EXPECT_EQ(Text(script->m_Plain), "a long text") << "a negative maximum never cuts";
    // These are five UTF-16 units: a, b, the two halves of the surrogate pair, and c. A limit of 3
    // would end between the halves, so the cut moves back to 2.
    const char16_t pair[] = u"ab\U0001F600c";
    script->m_Plain->set_text(System::String::NewUtf16(pair, 5));
    script->m_MaxLength = 3;
    Repaint();
    EXPECT_EQ(script->m_Plain->get_text()->GetLength(), 2) << "not inside the pair";
}

// One laid-out text field; the item it recorded on the last layout event.
class GUILaidOutFieldScript : public NuvraEngine::MonoBehaviour
{
public:
    // The field is given a fresh "ab" on every event, so m_Result shows what that one call
    // returned and nothing accumulates.
    void OnGUI()
    {
        GUI::set_skin(m_Skin);
        m_Result = System::String::ToUtf8(
            NuvraEngine::GUIAutoLayout::TextField(System::String::NewUtf8("ab"), m_Style, nullptr));
        // The item is taken on the layout event, when the field is entered in the top-level group
        // as its first item. The pointer stays in use afterwards, so its rect can be read once the
        // layout is finished.
        if (NuvraEngine::Event::get_current()->get_type() == NuvraEngine::Event::kTypeLayout)
            m_Item = NuvraEngine::GUILayoutUtility::current()->topLevel->GetItem(0);
    }
    static void RegisterClass(Runtime::ClassBuilder<GUILaidOutFieldScript>& builder)
    {
        builder.Method<&GUILaidOutFieldScript::OnGUI>("OnGUI");
    }

    NuvraEngine::GUISkin* m_Skin = nullptr;
    NuvraEngine::GUIStyle* m_Style = nullptr;
    NuvraEngine::GUILayoutItem* m_Item = nullptr;
    std::string m_Result;
};

namespace
{
// Every event through the handler of fields with a keyboard; the static font knows printable
// ASCII only.
class GUIKeyboardTextFieldTest : public GUITextFieldTest
{
protected:
    // The base constructor has already created the script, but no pass has run yet. Filling in the
    // style and both contents here keeps OnGUI from making its own, which would lack the test
    // font.
    GUIKeyboardTextFieldTest()
    {
        // This static switch sends the fields to the handler for real keyboards; the destructor
        // sets it back to true for the tests that follow.
        GUI::handheldTextInput = false;
        input.Reset();
        SetManagerInContext(ManagerContext::kInputManager, &input);
        font = CreateStaticTestFont();
        script->m_Style = Runtime::New<NuvraEngine::GUIStyle>();
        static_cast<GUIStyleRecord*>(script->m_Style->m_Ptr)->font = font->GetInstanceID();
        script->m_Password = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("hello"));
        script->m_Plain = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("ab"));
        script->m_Skin = NewSkin();
    }
    // This body runs before the base destructor and before the members are destroyed, so the
    // manager slot is cleared while the input member still exists, and the script is still there
    // for the base to use.
    ~GUIKeyboardTextFieldTest() override
    {
        GUI::handheldTextInput = true;
        NuvraEngine::GUIUtility::set_keyboardControl(0);
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
        DestroyObjectHighLevel(font, true);
    }
    // Clearing the queue first makes this key the only event, and calling the hook dispatches it
    // at once, so the caller can check the outcome right after. Modifier value 4 is Alt in the
    // cases below.
    static void SendKey(char16_t character, int32_t keyCode = 0, int32_t modifiers = 0)
    {
        GUIEventRecord event;
        event.type = kGUIKeyDown;
        event.character = character;
        event.keyCode = uint16_t(keyCode);
        event.modifiers = modifiers;
        GetGUIEventManager().Clear();
        GetGUIEventManager().QueueEvent(event);
        GetPlayerLoopHooks().imguiAfterFixedSteps();
    }
    // The press at x 95 is inside the 100-wide field but right of the 20 points that "ab" takes,
    // so the caret lands at the end. The release is needed to give up the hot control.
    void Focus()
    {
        SendInput(kGUIMouseDown, 95, 40);
        SendInput(kGUIMouseUp, 95, 40);
    }

    TextRenderingPrivate::Font* font = nullptr;
    Nuvra::InputManager input{kMemBaseObject, kCreateObjectDefault};
};
} // namespace

TEST_F(GUIKeyboardTextFieldTest, APressFocusesAndTypedCharactersTheFontHasAreInserted)
{
    Repaint();
    // With no keyboard control set, the key must leave the content alone.
    SendKey(u'x');
    EXPECT_EQ(Text(script->m_Plain), "ab") << "no keyboard focus yet";
    Focus();
    EXPECT_EQ(NuvraEngine::GUIUtility::get_keyboardControl(), script->m_PlainID);
    EXPECT_EQ(NuvraEngine::GUIUtility::get_hotControl(), 0) << "the release lets go";
    EXPECT_EQ(EditorOf(script->m_PlainID)->get_caretIndex(), 2) << "pressed right of the text";

    struct Case
    {
        const char* what;
        char16_t character;
        int32_t keyCode;
        int32_t modifiers;
        bool multiline;
        const char* text;
        bool used;
    };
    // The rows build on one another and their order matters: the text grows from "ab" to "abc",
    // "abc\n" and "abc\n\n". The used flag is checked separately because the last row consumes its
    // event without changing the text.
    const Case cases[] = {
        {"a printable character", u'c', 0, 0, false, "abc", true},
        {"the tab character", u'\t', 0, 0, false, "abc", false},
        {"the tab key", 0, 9, 0, false, "abc", false},
        {"a newline in a single line", u'\n', 0, 0, false, "abc", false},
        {"a newline with Alt", u'\n', 0, 4, false, "abc\n", true},
        {"a newline in a text area", u'\n', 0, 0, true, "abc\n\n", true},
        {"a character the font lacks", u'\u00e9', 0, 0, false, "abc\n\n", false},
        {"character 0 without composition", 0, 0, 0, false, "abc\n\n", true},
    };
    for (const Case& c : cases)
    {
        // Set before the key is sent, because OnGUI passes it to the field while handling that
        // key.
        script->m_Multiline = c.multiline;
        SendKey(c.character, c.keyCode, c.modifiers);
        EXPECT_EQ(Text(script->m_Plain), c.text) << c.what;
        EXPECT_EQ(script->m_TypeAfter == NuvraEngine::Event::kTypeUsed, c.used) << c.what;
    }
    script->m_Multiline = false;
    // Building the event from its description fills in character, key code and modifiers together,
    // as the editor's key table expects them. It removes the second newline.
    NuvraEngine::Event* backspace = NuvraEngine::Event::KeyEventFromDescription(System::String::NewUtf8("backspace"));
    SendKey(backspace->get_character(), backspace->get_keyCode(), backspace->get_modifiers());
    EXPECT_EQ(Text(script->m_Plain), "abc\n") << "the editor's key table";
    EXPECT_EQ(script->m_TypeAfter, NuvraEngine::Event::kTypeUsed);
    // The limit applies to the whole text, not just to the new character: "abc\nz" is cut to its
    // first two characters.
    script->m_MaxLength = 2;
    SendKey(u'z');
    EXPECT_EQ(Text(script->m_Plain), "ab") << "the typed text is cut to the maximum length";
}

TEST_F(GUIKeyboardTextFieldTest, CompositionReplacesTheSelectionAndTheCaretDrawLeavesTheContentAsItWas)
{
    Repaint();
    Focus();
    NuvraEngine::TextFieldEditor* editor = EditorOf(script->m_PlainID);
    // The selection has to be made after focusing, since the press places the caret. Character 0
    // with a composition in progress then deletes the selected "ab", and "ka" itself does not
    // enter the content.
    editor->SelectAll();
    input.compositionString = "ka";
    SendKey(0);
    EXPECT_EQ(Text(script->m_Plain), "") << "the composition replaced the selection";
    EXPECT_EQ(script->m_TypeAfter, NuvraEngine::Event::kTypeUsed);

    // The content is refilled so that the repaint has both a text and a composition to draw, and
    // any leftover of the composition would show.
    script->m_Plain->set_text(System::String::NewUtf8("ab"));
    Repaint();
    EXPECT_EQ(Text(script->m_Plain), "ab") << "drawn with the composition, kept without it";
    EXPECT_GT(input.compositionCursor[0], 0.0f) << "the input method's cursor follows the caret";
    // Both fields draw with this one style object, so an offset left on it would shift the next
    // field as well.
    const NuvraEngine::Vector2 offset = script->m_Style->get_contentOffset();
    EXPECT_FLOAT_EQ(offset.x, 0.0f) << "the scroll is taken off the style again";
}

TEST_F(GUIKeyboardTextFieldTest, ALaidOutFieldIsMeasuredWithTheCompositionButReturnsItsText)
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUILaidOutFieldScript") == nullptr)
        Runtime::RegisterClass<GUILaidOutFieldScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUILaidOutFieldScript");
    // The script with the two fixed fields is switched off so that only the laid-out field
    // receives the events; its skin and style are reused because they carry the test font.
    script->set_enabled(false);
    auto* laidOut = Add<GUILaidOutFieldScript>(NewObject("laid out"));
    laidOut->m_Skin = script->m_Skin;
    laidOut->m_Style = script->m_Style;
    // Stretching in width is on by default; without it the item's width comes from the measured
    // text.
    static_cast<GUIStyleRecord*>(laidOut->m_Style->m_Ptr)->stretchWidth = 0;
    // The composition is already set for the first repaint, so the width taken there shows that an
    // unfocused field ignores it.
    input.compositionString = "kaka";
    Repaint();
    ASSERT_NE(laidOut->m_Item, nullptr);
    // Copied out as plain values, because later layout events replace m_Item.
    const float unfocused = laidOut->m_Item->minWidth;
    const NuvraEngine::Rect at = laidOut->m_Item->rect;
    SendInput(kGUIMouseDown, at.x + 1, at.y + 1);
    SendInput(kGUIMouseUp, at.x + 1, at.y + 1);
    // With focus the field measures "ab" plus "kaka", six characters or 60 points against 20
    // before.
    Repaint();
    EXPECT_FLOAT_EQ(laidOut->m_Item->minWidth, unfocused + 40.0f) << "four more characters of 10 points";
    EXPECT_EQ(laidOut->m_Result, "ab") << "shown and returned without the composition";
}
