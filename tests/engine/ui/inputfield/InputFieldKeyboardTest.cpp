// Editing through the host's on-screen keyboard on the handheld player: the keyboard's options
// from the content type, scripted typing copied back through the rule and the limit (and the cut
// text written back to the keyboard), done, cancel, and the newline that submits.
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/TouchInput.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/events/EventData.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextInput.h"
#include "platform/runtime/New.h"
#include "tests/host/HostKeyboardTestSupport.h"
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::LineMode;
using testing::ElementsAre;

namespace
{
class InputFieldKeyboardTest : public InputFieldTest
{
protected:
    InputFieldKeyboardTest()
    {
        SetTestPlatform(kHandheldPlatform);
        m_Controller = InstallKeyboardHost();
    }
    ~InputFieldKeyboardTest() override { RemoveKeyboardHost(); }

    // Focuses the field: the late update opens the keyboard, the next repaint shows it.
    void Open(InputField* field)
    {
        Focus(field);
        DeliverPendingKeyboardShow();
        ASSERT_TRUE(KeyboardIsActive());
    }
    // The scenario's input lines, then the field's late update.
    void Play(InputField* field, const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(DeliverEventScript(script, error)) << error;
        field->LateUpdate();
    }

    NuvraAppController* m_Controller = nullptr;
};
} // namespace

TEST_F(InputFieldKeyboardTest, HiddenDigitsOpenASecureNumberPadOnOneLine)
{
    InputField* field = MakeField(ContentType::HiddenDigits);
    Open(field);
    const UITextField& input = *KeyboardDelegate::Instance().textField();
    EXPECT_EQ(input.keyboardType, 4);
    EXPECT_TRUE(input.secureTextEntry);
    EXPECT_EQ(input.autocorrectionType, 1) << "auto-correction off";
    EXPECT_TRUE(UITextInputView::firstResponder() == &input) << "the single-line input";
    // The field's own character entry does nothing while the keyboard edits.
    field->TypeText(Text("99"));
    EXPECT_EQ(TextOf(field), "");
}

TEST_F(InputFieldKeyboardTest, TypingOverTheLimitIsCutAndWrittenBackThenDoneEndsTheEdit)
{
    InputField* field = MakeField(ContentType::WholeNumber);
    field->set_characterLimit(4);
    Open(field);
    Play(field, "1 type 12a-345\n");
    EXPECT_EQ(TextOf(field), "1234");
    EXPECT_EQ(KeyboardGetText(), "1234") << "written back";
    EXPECT_EQ(field->get_caretIndex(), 4);
    // Until the late update takes the keyboard's text through the rule, the field's text is
    // the last one that passed it.
    ASSERT_TRUE(KeyboardTypeText("x9"));
    EXPECT_EQ(TextOf(field), "1234");
    field->LateUpdate();
    Play(field, "2 type 6\n");
    EXPECT_EQ(TextOf(field), "1234");
    EXPECT_EQ(KeyboardGetText(), "1234");
    EXPECT_THAT(TakeLog(), ElementsAre("value 1234", "value 1234", "value 1234"));

    Play(field, "3 keyboard done\n");
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_FALSE(field->get_wasCancelled());
    EXPECT_THAT(TakeLog(), ElementsAre("end 1234"));
}

TEST_F(InputFieldKeyboardTest, CancelRestoresTheTextFromBeforeTheFocus)
{
    InputField* field = MakeField(ContentType::PersonName);
    field->set_text(Text("Ann"));
    TakeLog();
    Open(field);
    ASSERT_TRUE(KeyboardTypeText(" lee"));
    field->LateUpdate();
    EXPECT_EQ(TextOf(field), "Ann Lee");
    Play(field, "2 keyboard cancel\n");
    EXPECT_TRUE(field->get_wasCancelled());
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_EQ(TextOf(field), "Ann");
    EXPECT_THAT(TakeLog(), ElementsAre("value Ann Lee", "value Ann", "end Ann"));
}

TEST_F(InputFieldKeyboardTest, ANewlineEndsASubmittingFieldAndTheKeyboardKeepsTheTextBeforeIt)
{
    InputField* field = MakeField();
    field->set_lineMode(LineMode::MultiLineSubmitting);
    Open(field);
    ASSERT_TRUE(KeyboardTypeText("ab\ncd"));
    field->LateUpdate();
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_EQ(TextOf(field), "ab");
    EXPECT_EQ(KeyboardGetText(), "ab");
    EXPECT_THAT(TakeLog(), ElementsAre("end ab"));

    // The text before the newline keeps to the limit.
    field->set_characterLimit(3);
    Open(field);
    ASSERT_TRUE(KeyboardTypeText("cdefg\nh"));
    field->LateUpdate();
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_EQ(TextOf(field), "abc");
    EXPECT_EQ(KeyboardGetText(), "abc");
}

TEST_F(InputFieldKeyboardTest, AFieldThatCanNoLongerInteractStillPutsItsKeyboardAway)
{
    InputField* field = MakeField();
    Open(field);
    field->set_interactable(false);
    field->OnDeselect(nullptr);
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_TRUE(TakeLog().empty()) << "no end of edit for a field that cannot interact";
    // Pointer selection works again once the field can interact.
    field->set_interactable(true);
    auto* press = Runtime::New<NuvraEngine::UI::PointerEventData>(system);
    EXPECT_TRUE(field->CanPointerSelect(press));
}
