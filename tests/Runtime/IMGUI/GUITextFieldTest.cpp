// Text fields through the GUI pass on this platform's on-screen keyboard: the maximum length (0
// empties, negative never cuts, never inside a surrogate pair), the password mask on repaints and
// presses with the real text for the keyboard, and the keyboard moving from one field to the next.
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/TextFieldEditor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/Runtime/IMGUI/GUIPassTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GUI;

// Two fields: a password field at (0, 0, 100, 20) and a plain one at (0, 30, 100, 20).
class GUITextFieldScript : public NuvraEngine::MonoBehaviour
{
public:
    void OnGUI()
    {
        if (m_Style == nullptr)
        {
            m_Style = Runtime::New<NuvraEngine::GUIStyle>();
            m_Password = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("hello"));
            m_Plain = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("plain"));
        }
        m_PasswordID = NuvraEngine::GUIUtility::GetControlID(91, 1);
        GUI::TextFieldCore(NuvraEngine::Rect{0, 0, 100, 20}, m_PasswordID, m_Password, false, -1, m_Style,
                           m_Password->get_text(), u'*');
        m_PlainID = NuvraEngine::GUIUtility::GetControlID(92, 1);
        GUI::TextFieldCore(NuvraEngine::Rect{0, 30, 100, 20}, m_PlainID, m_Plain, false, m_MaxLength, m_Style);
        m_Masked = System::String::ToUtf8(GUI::MaskedText(m_Password->get_text(), u'*'));
    }
    static void RegisterClass(Runtime::ClassBuilder<GUITextFieldScript>& builder)
    {
        builder.Method<&GUITextFieldScript::OnGUI>("OnGUI");
    }

    NuvraEngine::GUIStyle* m_Style = nullptr;
    NuvraEngine::GUIContent* m_Password = nullptr;
    NuvraEngine::GUIContent* m_Plain = nullptr;
    int32_t m_PasswordID = 0, m_PlainID = 0;
    int32_t m_MaxLength = -1;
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
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUITextFieldScript") == nullptr)
            Runtime::RegisterClass<GUITextFieldScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUITextFieldScript");
        script = Add<GUITextFieldScript>(NewObject("fields"));
        script->set_useGUILayout(false);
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
    Repaint();
    EXPECT_EQ(script->m_Masked, "*****") << "five asterisks on the repaint";
    EXPECT_EQ(Text(script->m_Password), "hello") << "the content holds the real text after the repaint";
    SendInput(kGUILayout, 0, 0);
    EXPECT_EQ(script->m_Masked, "hello") << "on the layout event the text itself";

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
    const char16_t pair[] = u"ab\U0001F600c";
    script->m_Plain->set_text(System::String::NewUtf16(pair, 5));
    script->m_MaxLength = 3;
    Repaint();
    EXPECT_EQ(script->m_Plain->get_text()->GetLength(), 2) << "not inside the pair";
}
