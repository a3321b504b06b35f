// The input field's settings and character rules: content-type presets and the switch to
// UserDefined, the validation table of each rule, the null text and the caret kept in the text.
#include "engine/ui/InputField.h"

#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::InputType;
using NuvraEngine::UI::LineMode;
using NuvraEngine::UI::ValidationRule;
using testing::ElementsAre;

// One field runs through the whole test, so each part starts from the state the part before it
// left. The presets come first, then each setter is called by hand after a fresh preset, which
// shows whether that setter keeps the content type or turns it into UserDefined.
TEST_F(InputFieldTest, ContentTypesPresetTheirSettingsAndHandSettingsSwitchToUserDefined)
{
    InputField* field = MakeField();
    // A multi-line mode is set before the table runs, so the AutoCorrectedText row can prove that
    // its preset leaves the line mode alone. The WholeNumber row after it then has to bring the
    // same field back to OneLine.
    field->set_lineMode(LineMode::MultiLineNewlines);
    struct Case
    {
        ContentType type;
        LineMode line;
        InputType input;
        TouchScreenKeyboardType keyboard;
        ValidationRule rule;
    };
    using K = TouchScreenKeyboardType;
    // The order of the rows matters because the settings carry over from one to the next.
    // UserDefined has to follow HiddenDigits: its expected OneLine, Masked, NumberPad and
    // IntegerRule are what HiddenDigits left behind, and moving either row would change them.
    const Case cases[] = {
        {ContentType::AutoCorrectedText, LineMode::MultiLineNewlines, InputType::AutoCorrecting, K::Default,
         ValidationRule::NoRule},
        {ContentType::WholeNumber, LineMode::OneLine, InputType::Plain, K::NumberPad, ValidationRule::IntegerRule},
        {ContentType::FractionalNumber, LineMode::OneLine, InputType::Plain, K::NumbersAndPunctuation,
         ValidationRule::DecimalRule},
        {ContentType::LettersAndDigits, LineMode::OneLine, InputType::Plain, K::ASCIICapable,
         ValidationRule::LettersDigitsRule},
        {ContentType::PersonName, LineMode::OneLine, InputType::Plain, K::Default, ValidationRule::PersonNameRule},
        {ContentType::MailAddress, LineMode::OneLine, InputType::Plain, K::EmailAddress, ValidationRule::MailAddressRule},
        {ContentType::HiddenText, LineMode::OneLine, InputType::Masked, K::Default, ValidationRule::NoRule},
        {ContentType::HiddenDigits, LineMode::OneLine, InputType::Masked, K::NumberPad, ValidationRule::IntegerRule},
        // UserDefined keeps what the last preset set.
        {ContentType::UserDefined, LineMode::OneLine, InputType::Masked, K::NumberPad, ValidationRule::IntegerRule},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        field->set_contentType(c.type);
        EXPECT_EQ(field->get_lineMode(), c.line);
        EXPECT_EQ(field->get_inputType(), c.input);
        EXPECT_EQ(field->get_keyboardType(), c.keyboard);
        EXPECT_EQ(field->get_validation(), c.rule);
    }

    field->set_contentType(ContentType::WholeNumber);
    // PhonePad differs from the NumberPad that WholeNumber has just set, so this is a real change
    // by hand. Only the content type gives way; the rule and the line mode stay as WholeNumber
    // derived them.
    field->set_keyboardType(K::PhonePad);
    EXPECT_EQ(field->get_contentType(), ContentType::UserDefined);
    EXPECT_EQ(field->get_validation(), ValidationRule::IntegerRule) << "the others keep their derived values";
    EXPECT_EQ(field->get_lineMode(), LineMode::OneLine);

    field->set_contentType(ContentType::PlainText);
    // PlainText allows any line mode tried here and stays PlainText, while the same call on
    // MailAddress, whose preset is OneLine, ends in UserDefined. The mode itself is still taken,
    // as the multi-line check below shows.
    field->set_lineMode(LineMode::MultiLineSubmitting);
    EXPECT_EQ(field->get_contentType(), ContentType::PlainText);
    field->set_contentType(ContentType::MailAddress);
    field->set_lineMode(LineMode::MultiLineSubmitting);
    EXPECT_EQ(field->get_contentType(), ContentType::UserDefined);
    EXPECT_TRUE(field->get_isMultiLine());

    // Going back to PlainText before each setter matters: the field is already UserDefined here,
    // so without it the next check would pass even if the setter switched nothing.
    field->set_contentType(ContentType::PlainText);
    field->set_inputType(InputType::Masked);
    EXPECT_EQ(field->get_contentType(), ContentType::UserDefined);
    field->set_contentType(ContentType::PlainText);
    field->set_validation(ValidationRule::DecimalRule);
    EXPECT_EQ(field->get_contentType(), ContentType::UserDefined);
}

// Each rule over (text, index, character) -> the inserted character or 0.
TEST_F(InputFieldTest, EachRuleAcceptsRejectsOrRecasesTheCharacter)
{
    InputField* field = MakeField();
    struct Case
    {
        ValidationRule rule;
        const char* text;
        int32_t index;
        char16_t c;
        char16_t expected;
    };
    using V = ValidationRule;
    // The index is where the character would go in. For integers a minus fits only at 0, and
    // nothing may go before an existing one: '5' at 0 of "-12" gives 0, at 1 it is kept. In names
    // the character before decides the case: 'D' after "John Mc" becomes 'd', but 'B' after "O'"
    // stays a capital. In addresses a second '@' or a dot next to a dot is refused. The last row
    // casts a number to the rule type and expects a refusal.
    const Case cases[] = {
        {V::NoRule, "", 0, u'\t', u'\t'},
        {V::IntegerRule, "", 0, u'-', u'-'},
        {V::IntegerRule, "12", 0, u'-', u'-'},
        {V::IntegerRule, "12", 1, u'-', 0},
        {V::IntegerRule, "12", 2, u'-', 0},
        {V::IntegerRule, "-12", 0, u'5', 0},
        {V::IntegerRule, "-12", 0, u'-', 0},
        {V::IntegerRule, "-12", 1, u'5', u'5'},
        {V::IntegerRule, "12", 2, u'.', 0},
        {V::IntegerRule, "12", 2, u'a', 0},
        {V::DecimalRule, "12", 2, u'.', u'.'},
        {V::DecimalRule, "1.2", 3, u'.', 0},
        {V::DecimalRule, "", 0, u'-', u'-'},
        {V::DecimalRule, "1", 1, u',', 0},
        {V::LettersDigitsRule, "", 0, u'Z', u'Z'},
        {V::LettersDigitsRule, "", 0, u'7', u'7'},
        {V::LettersDigitsRule, "", 0, u' ', 0},
        {V::LettersDigitsRule, "", 0, u'\u00e9', 0},
        {V::PersonNameRule, "", 0, u'j', u'J'},
        {V::PersonNameRule, "J", 1, u'O', u'o'},
        {V::PersonNameRule, "John ", 5, u'M', u'M'},
        {V::PersonNameRule, "John M", 6, u'c', u'c'},
        {V::PersonNameRule, "John Mc", 7, u'D', u'd'},
        {V::PersonNameRule, "O'", 2, u'B', u'B'},
        {V::PersonNameRule, "John ", 5, u' ', 0},
        {V::PersonNameRule, "", 0, u' ', 0},
        {V::PersonNameRule, "O", 1, u'\'', u'\''},
        {V::PersonNameRule, "O'b", 3, u'\'', 0},
        {V::PersonNameRule, "John ", 5, u'\'', 0},
        {V::PersonNameRule, "Jo", 2, u'1', 0},
        {V::PersonNameRule, "Jo", 2, u'\u00e9', u'\u00e9'},
        {V::MailAddressRule, "a", 1, u'@', u'@'},
        {V::MailAddressRule, "a@b", 3, u'@', 0},
        {V::MailAddressRule, "a@b", 3, u'.', u'.'},
        {V::MailAddressRule, "a@b.", 4, u'.', 0},
        {V::MailAddressRule, "", 0, u'.', u'.'},
        {V::MailAddressRule, "a", 1, u'+', u'+'},
        {V::MailAddressRule, "a", 1, u'_', u'_'},
        {V::MailAddressRule, "a", 1, u' ', 0},
        {V::MailAddressRule, "a", 1, u'(', 0},
        {static_cast<V>(6), "", 0, u'a', 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.index) + " " + std::to_string(int(c.c)));
        field->set_validation(c.rule);
        EXPECT_EQ(field->ApplyValidationRule(Text(c.text), c.index, c.c), c.expected);
    }
    // A disabled field accepts everything.
    field->set_validation(V::IntegerRule);
    // The integer rule is set first because it would refuse 'x' on an enabled field, so getting
    // 'x' back can only come from the disabled state.
    field->set_enabled(false);
    EXPECT_EQ(field->ApplyValidationRule(Text("1"), 1, u'x'), u'x');
}

// Covers both ways the caret is kept inside the text: a new text pulls the two selection ends in,
// and the index setters clamp what they are given.
TEST_F(InputFieldTest, ANullTextIsANullReferenceAndAShorterTextPullsTheCaretIn)
{
    InputField* field = MakeField();
    field->set_text(Text("hello"));
    // Reading the log also empties it, so the check after the second, equal text sees only what
    // that call sent.
    EXPECT_THAT(TakeLog(), ElementsAre("value hello"));
    field->set_text(Text("hello"));
    EXPECT_TRUE(TakeLog().empty()) << "the same text sends nothing";
    // The runtime's exceptions are thrown as pointers, so the expected type is a pointer too. The
    // text must survive the failed call.
    EXPECT_THROW(field->set_text(nullptr), System::NullReferenceException*);
    EXPECT_EQ(TextOf(field), "hello");

    // This puts both ends at 5. With "hi" the length is 2, so anchor and focus both come down to
    // 2.
    field->set_caretIndex(5);
    field->set_text(Text("hi"));
    EXPECT_EQ(field->get_anchorIndex(), 2);
    EXPECT_EQ(field->get_focusIndex(), 2);
    // A selection whose focus lies past the new end (anchor before it) is pulled in too.
    field->set_text(Text("hello"));
    // The ends are set after the longer text is in place, since the setters clamp to the current
    // text: with "hi" still there, a focus of 5 would become 2 at once. After the cut only the
    // focus moves, from 5 to 2, and the anchor at 0 stays.
    field->set_anchorIndex(0);
    field->set_focusIndex(5);
    field->set_text(Text("hi"));
    EXPECT_EQ(field->get_anchorIndex(), 0);
    EXPECT_EQ(field->get_focusIndex(), 2);
    // The setters clamp to the range from 0 to the text's length: 9 becomes 2 in "hi", and -3
    // becomes 0.
    field->set_focusIndex(9);
    EXPECT_EQ(field->get_focusIndex(), 2);
    field->set_anchorIndex(-3);
    EXPECT_EQ(field->get_anchorIndex(), 0);
}
