// Editing in place from the GUI's key events: typing through the content type's rule and the
// character limit, pastes without control characters, the clipboard (nothing leaves a masked
// field), escape restoring the text, return and the caret keys.
#include "engine/core/Utilities/SystemCopyBuffer.h"
#include "engine/ui/InputField.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using NuvraEngine::UI::CharFilterFunc;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::InputType;
using NuvraEngine::UI::LineMode;
using testing::ElementsAre;

namespace
{
constexpr int32_t kCtrl = 2;
constexpr int32_t kShift = 1;

// Typed key by key, from an empty focused field of the content type.
struct TypingCase
{
    ContentType type;
    std::u16string typed;
    const char* expected;
};

char16_t SwapAForBDropX(System::String*, int32_t, char16_t c)
{
    return c == u'x' ? 0 : (c == u'a' ? u'b' : c);
}
} // namespace

TEST_F(InputFieldTest, TypedKeysFollowTheContentTypesRule)
{
    const TypingCase cases[] = {
        {ContentType::PlainText, u"a b\tc", "a bc"},
        {ContentType::WholeNumber, u"-12-3a.4", "-1234"},
        {ContentType::FractionalNumber, u"1.2.3", "1.23"},
        {ContentType::LettersAndDigits, u"ab c-9", "abc9"},
        {ContentType::PersonName, u"john smith", "John Smith"},
        {ContentType::PersonName, u"john  mcDonald", "John Mcdonald"},
        {ContentType::MailAddress, u"a@b@c..d", "a@bc.d"},
        {ContentType::HiddenDigits, u"12ab34", "1234"},
    };
    for (const TypingCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        InputField* field = MakeField(c.type);
        Focus(field);
        QueueTyping(c.typed);
        Pump(field);
        EXPECT_EQ(TextOf(field), c.expected);
        EXPECT_EQ(field->get_caretIndex(), field->get_text()->GetLength());
    }
}

TEST_F(InputFieldTest, TheLimitCutsTypingAndPastesAndPastesDropControlCharacters)
{
    InputField* field = MakeField();
    field->set_characterLimit(5);
    Focus(field);
    SetSystemCopyBuffer("ab\tc\nd\re");
    QueueKey('v', u'v', kCtrl);
    Pump(field);
    EXPECT_EQ(TextOf(field), "abcde");
    QueueTyping(u"fg");
    Pump(field);
    EXPECT_EQ(TextOf(field), "abcde") << "nothing past the limit";

    // A selection at the limit is replaced; the paste keeps to the limit.
    field->set_anchorIndex(1);
    field->set_focusIndex(3);
    SetSystemCopyBuffer("XYZ");
    TakeLog();
    QueueKey('v', u'v', kCtrl);
    Pump(field);
    EXPECT_EQ(TextOf(field), "aXYde");
    EXPECT_THAT(TakeLog(), ElementsAre("value aXde", "value aXYde"));

    // A text stored over the limit: typing over a selection still removes it, and says so.
    field->set_text(Text("abcdefg"));
    field->set_anchorIndex(0);
    field->set_focusIndex(1);
    TakeLog();
    QueueTyping(u"z");
    Pump(field);
    EXPECT_EQ(TextOf(field), "bcdefg");
    EXPECT_THAT(TakeLog(), ElementsAre("value bcdefg"));
}

TEST_F(InputFieldTest, ASelectionIsValidatedAsTheTextItLeavesBehind)
{
    InputField* field = MakeField(ContentType::MailAddress);
    field->set_text(Text("a.b"));
    Focus(field);
    // Replacing the "b" with a point would put two points side by side.
    field->set_anchorIndex(3);
    field->set_focusIndex(2);
    QueueTyping(u".");
    Pump(field);
    EXPECT_EQ(TextOf(field), "a.b");
    // Replacing everything starts a name afresh: the rule sees an empty text.
    InputField* name = MakeField(ContentType::PersonName);
    name->set_text(Text("Ab"));
    Focus(name);
    QueueTyping(u" x");
    Pump(name);
    EXPECT_EQ(TextOf(name), "X");
}

TEST_F(InputFieldTest, CopyCutAndPasteGoThroughTheClipboardButAMaskedFieldGivesNothing)
{
    InputField* field = MakeField();
    field->set_text(Text("secret"));
    Focus(field);
    QueueKey('c', u'c', kCtrl);
    Pump(field);
    EXPECT_EQ(GetSystemCopyBuffer(), "secret") << "focus selected everything";
    field->set_anchorIndex(0);
    field->set_focusIndex(3);
    QueueKey('x', u'x', kCtrl);
    Pump(field);
    EXPECT_EQ(GetSystemCopyBuffer(), "sec");
    EXPECT_EQ(TextOf(field), "ret");
    QueueKey(278);
    QueueKey('v', u'v', kCtrl);
    Pump(field);
    EXPECT_EQ(TextOf(field), "secret");

    InputField* hidden = MakeField(ContentType::HiddenText);
    hidden->set_text(Text("pin1234"));
    Focus(hidden);
    QueueKey('c', u'c', kCtrl);
    Pump(hidden);
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    SetSystemCopyBuffer("kept");
    QueueKey('x', u'x', kCtrl);
    Pump(hidden);
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    EXPECT_EQ(TextOf(hidden), "") << "the cut still removes the selection";

    // With ctrl and shift the letter keys type their characters.
    QueueKey('a', u'A', kCtrl | kShift);
    QueueKey('c', u'C', kCtrl | kShift);
    Pump(hidden);
    EXPECT_EQ(TextOf(hidden), "AC");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextSendingTheValueThenTheEndOfEdit)
{
    InputField* field = MakeField();
    field->set_text(Text("before"));
    Focus(field);
    TakeLog();
    QueueTyping(u"x");
    QueueKey(27);
    QueueTyping(u"y");
    Pump(field);
    EXPECT_THAT(TakeLog(), ElementsAre("value x", "value before", "end before"));
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_TRUE(field->get_wasCancelled());
    EXPECT_EQ(TextOf(field), "before");
    // The unfocused field leaves the rest of the queue alone.
    Pump(field);
    EXPECT_EQ(TextOf(field), "before");
}

TEST_F(InputFieldTest, ReturnEndsTheEditExceptInANewlineField)
{
    InputField* single = MakeField();
    Focus(single);
    QueueTyping(u"ab");
    QueueKey(13, u'\n');
    Pump(single);
    EXPECT_FALSE(single->get_hasFocus());
    EXPECT_THAT(TakeLog(), ElementsAre("value a", "value ab", "end ab"));

    InputField* multi = MakeField();
    multi->set_lineMode(LineMode::MultiLineNewlines);
    Focus(multi);
    QueueTyping(u"ab");
    QueueKey(13, u'\r');
    QueueKey(271, u'\n');
    QueueTyping(u"c");
    Pump(multi);
    EXPECT_TRUE(multi->get_hasFocus());
    EXPECT_EQ(TextOf(multi), "ab\n\nc");
}

TEST_F(InputFieldTest, CaretKeysMoveByCharacterWordAndEndAndDeleteAroundTheCaret)
{
    InputField* field = MakeField();
    field->set_text(Text("one two.three"));
    Focus(field);
    struct Step
    {
        int32_t key;
        int32_t modifiers;
        int32_t anchor;
        int32_t focus;
    };
    const Step steps[] = {
        {276, 0, 0, 0},         // left collapses the select-all to its start
        {275, kCtrl, 4, 4},     // ctrl-right: the next word start
        {275, kCtrl, 8, 8},
        {275, kCtrl, 13, 13},
        {276, kCtrl, 8, 8},     // ctrl-left: the previous word start
        {276, kCtrl | kShift, 8, 4},
        {275, 0, 8, 8},         // right collapses to the larger end
        {278, kShift, 8, 0},
        {279, 0, 13, 13},
        {273, 0, 0, 0},         // up in one line: the start
        {274, kShift, 0, 13},   // down: the end
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        QueueKey(step.key, 0, step.modifiers);
        Pump(field);
        EXPECT_EQ(field->get_anchorIndex(), step.anchor);
        EXPECT_EQ(field->get_focusIndex(), step.focus);
    }
    field->set_caretIndex(3);
    QueueKey(8);
    QueueKey(127);
    Pump(field);
    EXPECT_EQ(TextOf(field), "ontwo.three");
    EXPECT_EQ(field->get_caretIndex(), 2);
    QueueKey(279);
    QueueKey(127);
    QueueKey(278);
    QueueKey(8);
    Pump(field);
    EXPECT_EQ(TextOf(field), "ontwo.three") << "nothing past either end";
}

TEST_F(InputFieldTest, TheValidationDelegateReplacesTheRule)
{
    InputField* field = MakeField(ContentType::WholeNumber);
    field->set_onValidateInput(static_cast<CharFilterFunc*>(
        System::Delegate::Of<&SwapAForBDropX>(Runtime::ClassOf<CharFilterFunc>(), nullptr)));
    Focus(field);
    QueueTyping(u"ax1");
    Pump(field);
    EXPECT_EQ(TextOf(field), "b1");
}
