// The input field's model, settings and validation, its focus and touch-keyboard synchronisation,
// key handling, editing operations and pointer selection. The display is InputFieldDisplay.cpp.
#include "engine/ui/InputField.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PropertySetUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace NuvraEngine::UI
{
// The field's text helpers, named so that no other source of the library can collide with them.
namespace InputFieldText
{
// Characters the code treats specially. Carriage return and end-of-text are both turned into a
// newline, by HandleKey for key events and by LateUpdate for touch-keyboard text, so the later
// tests need to look for one line break.
constexpr char16_t kNewline = u'\n';
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kEndOfText = 3;
constexpr char16_t kTab = u'\t';
constexpr char16_t kApostrophe = u'\'';
// The characters besides letters, digits and one at sign that mail addresses may hold.
constexpr std::u16string_view kMailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

// The first three are event types, compared with an event's raw type or type. The four flags after
// them are single bits of the modifiers and are tested with a mask: a modifiers value of 5 holds
// both shift (1) and alt (4).
constexpr int32_t kKeyDown = 4;
constexpr int32_t kValidateCommand = 13;
constexpr int32_t kExecuteCommand = 14;
constexpr int32_t kShiftFlag = 1;
constexpr int32_t kControlFlag = 2;
constexpr int32_t kAltFlag = 4;
constexpr int32_t kCommandFlag = 8;

// Borrows the string's characters without copying them; null gives an empty view. The view is good
// while that string lives, so the editing methods finish building the new value from it before
// they replace m_Value.
std::u16string_view View(System::String* text)
{
    if (text == nullptr)
        return {};
    return {text->GetChars(), static_cast<size_t>(text->GetLength())};
}

// Makes a new managed string from the characters. Edits build a whole new string and swap it in;
// the old one is left unchanged.
System::String* NewText(std::u16string_view text)
{
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

bool Contains(std::u16string_view text, char16_t c)
{
    return text.find(c) != std::u16string_view::npos;
}

// Covers plain ASCII, so accented letters fail here, while the person-name rule asks System::Char
// and can take them.
bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// The character at the insertion index and the one after it, each clamped into the text (a
// space and a newline for an empty text).
void Neighbours(std::u16string_view text, int32_t index, char16_t& last, char16_t& next)
{
    // Because of the clamping, an insertion at the end sees the last character twice: in "ab" at
    // index 2 both results are 'b'. At index 0 they are 'a' and 'b', the first two characters.
    const int32_t length = static_cast<int32_t>(text.size());
    if (length == 0)
    {
        // The space makes an empty text look like the start of a word, so the name rule
        // capitalises the first letter and refuses a leading space or apostrophe.
        last = u' ';
        next = kNewline;
        return;
    }
    last = text[static_cast<size_t>(std::clamp(index, 0, length - 1))];
    next = text[static_cast<size_t>(std::clamp(index + 1, 0, length - 1))];
}

// The rule's answer for one character inserted at `index` of `text`.
char16_t ValidateCharacter(ValidationRule rule, std::u16string_view text, int32_t index, char16_t c)
{
    // A result of 0 means the character is refused; any other result is what gets inserted, which
    // may differ from what was typed.
    switch (rule)
    {
    case ValidationRule::IntegerRule:
    case ValidationRule::DecimalRule:
        // Nothing may go in front of a leading minus: with "-5" and index 0, a '3' is refused,
        // since "3-5" is no number. This also keeps out a second minus.
        if (index == 0 && !text.empty() && text[0] == u'-')
            return 0;
        if (c >= u'0' && c <= u'9')
            return c;
        if (c == u'-' && index == 0)
            return c;
        // One decimal point for the whole text, wherever it stands: typing '.' at the front of "5"
        // gives ".5", while "1.5" takes no further point.
        if (c == u'.' && rule == ValidationRule::DecimalRule && !Contains(text, u'.'))
            return c;
        return 0;
    case ValidationRule::LettersDigitsRule: return IsAsciiLetterOrDigit(c) ? c : 0;
    case ValidationRule::PersonNameRule:
    {
        char16_t last;
        char16_t next;
        Neighbours(text, index, last, next);
        if (System::Char::IsLetter(c))
        {
            if (System::Char::IsLower(c) && last == u' ')
                return System::Char::ToUpper(c);
            // A capital inside a word is lowered, but one after an apostrophe stays, so "O'B" can
            // be typed. A small letter after an apostrophe is left small.
            if (System::Char::IsUpper(c) && last != u' ' && last != kApostrophe)
                return System::Char::ToLower(c);
            return c;
        }
        // One apostrophe for the whole name, and it must follow something other than a space or
        // another apostrophe.
        if (c == kApostrophe)
            return last != u' ' && last != kApostrophe && next != kApostrophe && !Contains(text, kApostrophe) ? c : 0;
        // A space may not touch another space or an apostrophe, so words stay one space apart.
        if (c == u' ')
            return last != u' ' && last != kApostrophe && next != u' ' && next != kApostrophe ? c : 0;
        return 0;
    }
    case ValidationRule::MailAddressRule:
    {
        if (IsAsciiLetterOrDigit(c))
            return c;
        // A second at sign fails here, is not among the special characters either, and ends at the
        // final refusal.
        if (c == u'@' && !Contains(text, u'@'))
            return c;
        if (Contains(kMailSpecialCharacters, c))
            return c;
        if (c == u'.')
        {
            char16_t last;
            char16_t next;
            Neighbours(text, index, last, next);
            // Two dots may not stand side by side: after "a." another '.' is refused, while "a.b"
            // takes one at its end.
            return last != u'.' && next != u'.' ? c : 0;
        }
        return 0;
    }
    case ValidationRule::NoRule: return c;
    }
    // Reached by a rule value outside the enumeration, which refuses every character.
    return 0;
}

// The length of a value, 0 for null (stored data not yet woken).
int32_t TextLength(System::String* text)
{
    return text != nullptr ? text->GetLength() : 0;
}

// Characters the input method is still composing are not in m_Value yet. The position getters add
// this length so that the caret counts them, and the position setters do nothing while it is above
// 0.
int32_t CompositionLength()
{
    System::String* composition = Input::get_compositionString();
    return composition != nullptr ? composition->GetLength() : 0;
}
} // namespace InputFieldText

using namespace InputFieldText;

// A set of single characters without a terminating zero, so the word searches must pass its length
// of 3 themselves.
const char16_t InputField::s_WordSeparators[3] = {u' ', u'.', u','};

// Value and focus value start as the empty string instead of null, and one Event object is made
// here for OnUpdateSelected to refill for each event it pops.
InputField::InputField()
{
    m_OnEditEnded = Runtime::New<EditEndedEvent>();
    m_OnValueChange = Runtime::New<TextChangedEvent>();
    m_SelectionColor = Color{168.0f / 255.0f, 206.0f / 255.0f, 255.0f / 255.0f, 192.0f / 255.0f};
    m_Value = System::String::GetEmpty();
    m_ValueAtFocus = System::String::GetEmpty();
    m_EventScratch = Runtime::New<Event>();
}

// ---- Model and settings ----

System::String* InputField::get_text()
{
    // While the touch keyboard edits, its text reaches the value through the validation of the
    // late update; until then the value is the last validated text.
    return m_Value;
}

// Replaces the value from code. Null throws, and an equal text returns early without an event, so
// a listener that sets the same text again does not loop. Neither the validation rule nor the
// character limit is applied on this path.
void InputField::set_text(System::String* value)
{
    if (value == nullptr)
        Runtime::ThrowNullReference();
    if (System::String::Equals(value, get_text()))
        return;
    m_Value = value;
    // The open keyboard must get the new text too; otherwise the next LateUpdate would see a
    // difference and copy the old keyboard text back over the value.
    if (m_TouchKeyboard != nullptr)
        m_TouchKeyboard->set_text(m_Value);
    const int32_t length = m_Value->GetLength();
    // Positions past the new end are pulled in. With anchor 5 and focus 2, a change to "abc" puts
    // both at 3, dropping the selection; if the focus alone lies past the end, the anchor keeps
    // its place.
    if (m_AnchorIndex > length)
        m_AnchorIndex = m_FocusIndex = length;
    else if (m_FocusIndex > length)
        m_FocusIndex = length;
    // The event comes after the positions are valid again, so a listener can read them, and the
    // label is refreshed last, so it shows whatever the listener changed.
    RaiseValueChange();
    RefreshLabel();
}

// A changed rate restarts the blinking if the field has focus; without focus the value is just
// stored.
void InputField::set_blinkRate(float value)
{
    if (PropertySetUtility::SetValue(m_BlinkRate, value) && m_HasFocus)
        StartBlinking();
}

void InputField::set_labelText(Text* value)
{
    PropertySetUtility::SetReference(m_LabelText, value);
}

void InputField::set_emptyHint(Graphic* value)
{
    PropertySetUtility::SetReference(m_EmptyHint, value);
}

void InputField::set_selectionColor(Color value)
{
    PropertySetUtility::SetColor(m_SelectionColor, value);
}

void InputField::set_onEditEnded(EditEndedEvent* value)
{
    PropertySetUtility::SetReference(m_OnEditEnded, value);
}

void InputField::set_onValueChange(TextChangedEvent* value)
{
    PropertySetUtility::SetReference(m_OnValueChange, value);
}

void InputField::set_onValidateInput(CharFilterFunc* value)
{
    PropertySetUtility::SetReference(m_OnValidateInput, value);
}

// Stores the limit without cutting the present value. It takes effect when InsertChar or the
// keyboard part of LateUpdate next runs; 0 or less means no limit.
void InputField::set_characterLimit(int32_t value)
{
    PropertySetUtility::SetValue(m_CharacterLimit, value);
}

// A new content type overwrites input type, keyboard type and validation through ApplyContentType.
// Going the other way, the setters of those settings move the content type to UserDefined, since
// the combination no longer matches a preset.
void InputField::set_contentType(ContentType value)
{
    if (PropertySetUtility::SetValue(m_ContentType, value))
        ApplyContentType();
}

void InputField::set_lineMode(LineMode value)
{
    // Plain and auto-corrected text are the two presets that leave the line mode free, so they
    // survive this change; the other types force one line and become UserDefined.
    if (PropertySetUtility::SetValue(m_LineMode, value))
        SwitchToUserDefinedUnless({ContentType::PlainText, ContentType::AutoCorrectedText});
}

void InputField::set_inputType(InputType value)
{
    if (PropertySetUtility::SetValue(m_InputType, value))
        SwitchToUserDefined();
}

void InputField::set_keyboardType(TouchScreenKeyboardType value)
{
    if (PropertySetUtility::SetValue(m_KeyboardType, value))
        SwitchToUserDefined();
}

void InputField::set_validation(ValidationRule value)
{
    if (PropertySetUtility::SetValue(m_Validation, value))
        SwitchToUserDefined();
}

void InputField::set_asteriskChar(char16_t value)
{
    PropertySetUtility::SetValue(m_AsteriskChar, value);
}

bool InputField::get_isMultiLine() const
{
    return m_LineMode == LineMode::MultiLineSubmitting || m_LineMode == LineMode::MultiLineNewlines;
}

void InputField::set_hideMobileInput(bool value)
{
    PropertySetUtility::SetValue(m_HideMobileInput, value);
}

// The stored setting counts on the four listed platforms; elsewhere the answer is true whatever
// was set.
bool InputField::get_effectiveHideMobileInput()
{
    switch (Application::get_platform())
    {
    case 8:
    case 11:
    case 22:
    case 23: return m_HideMobileInput;
    default: return true;
    }
}

// Decides where text comes from. When true, TypeText and TypeChar do nothing and LateUpdate copies
// the keyboard's text; when false, key events do the typing.
bool InputField::TouchKeyboardSupported()
{
    return Application::get_isMobilePlatform();
}

// ---- Selection positions ----

int32_t InputField::get_anchorIndex()
{
    // Reads past the text being composed: a stored anchor of 3 with two composed characters gives
    // 5. Code that indexes m_Value must use the stored member or clamp the result.
    return m_AnchorIndex + CompositionLength();
}

// Ignored during a composition, because the getter's value includes the composed length and
// storing it back would add that length a second time.
void InputField::set_anchorIndex(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_AnchorIndex = value;
    ClampIndex(m_AnchorIndex);
}

int32_t InputField::get_focusIndex()
{
    return m_FocusIndex + CompositionLength();
}

void InputField::set_focusIndex(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_FocusIndex = value;
    ClampIndex(m_FocusIndex);
}

// Sets both ends to the same place, which leaves no selection. Each setter clamps for itself.
void InputField::set_caretIndex(int32_t value)
{
    set_anchorIndex(value);
    set_focusIndex(value);
}

// The text's length is itself a valid position: it is the caret behind the last character.
void InputField::ClampIndex(int32_t& position)
{
    System::String* text = get_text();
    const int32_t length = text != nullptr ? text->GetLength() : 0;
    position = std::clamp(position, 0, length);
}

void InputField::RaiseValueChange()
{
    if (m_OnValueChange != nullptr)
        m_OnValueChange->Invoke(get_text());
}

void InputField::RaiseEditEnded()
{
    if (m_OnEditEnded != nullptr)
        m_OnEditEnded->Invoke(m_Value);
}

// Without a rule, or while the component is disabled, the character passes unchanged. The custom
// callback is not consulted here; TypeChar prefers it and calls this method when there is none.
char16_t InputField::ApplyValidationRule(System::String* text, int32_t index, char16_t character)
{
    if (m_Validation == ValidationRule::NoRule || !get_enabled())
        return character;
    return ValidateCharacter(m_Validation, View(text), index, character);
}

void InputField::ApplyContentType()
{
    struct Preset
    {
        bool keepsLineMode;
        InputType inputType;
        TouchScreenKeyboardType keyboardType;
        ValidationRule validation;
    };
    using K = TouchScreenKeyboardType;
    using V = ValidationRule;
    // The content type's number picks the row, so the rows must stay in the order of the
    // enumeration. A row out of place would give a type the settings of another.
    static constexpr Preset kPresets[] = {
        {true, InputType::Plain, K::Default, V::NoRule},
        {true, InputType::AutoCorrecting, K::Default, V::NoRule},
        {false, InputType::Plain, K::NumberPad, V::IntegerRule},
        {false, InputType::Plain, K::NumbersAndPunctuation, V::DecimalRule},
        {false, InputType::Plain, K::ASCIICapable, V::LettersDigitsRule},
        {false, InputType::Plain, K::Default, V::PersonNameRule},
        {false, InputType::Plain, K::EmailAddress, V::MailAddressRule},
        {false, InputType::Masked, K::Default, V::NoRule},
        {false, InputType::Masked, K::NumberPad, V::IntegerRule},
    };
    const int32_t type = static_cast<int32_t>(m_ContentType);
    // A type beyond the table has no preset, and the current settings are left as they are.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kPresets)))
        return;
    const Preset& preset = kPresets[type];
    // The members are written directly and not through their setters, which would switch the
    // content type to UserDefined in the middle of applying it.
    if (!preset.keepsLineMode)
        m_LineMode = LineMode::OneLine;
    m_InputType = preset.inputType;
    m_KeyboardType = preset.keyboardType;
    m_Validation = preset.validation;
}

void InputField::SwitchToUserDefined()
{
    if (m_ContentType != ContentType::UserDefined)
        set_contentType(ContentType::UserDefined);
}

void InputField::SwitchToUserDefinedUnless(std::initializer_list<ContentType> allowed)
{
    if (m_ContentType == ContentType::UserDefined)
        return;
    if (std::find(allowed.begin(), allowed.end(), m_ContentType) != allowed.end())
        return;
    set_contentType(ContentType::UserDefined);
}

// Looks for the next separator from the character after the position and answers the place behind
// it. In "one two", position 0 finds the space at 3 and gives 4; from 4 there is none, so the
// result is the length, 7.
int32_t InputField::NextWordStart(int32_t position)
{
    const std::u16string_view text = View(get_text());
    const int32_t length = static_cast<int32_t>(text.size());
    if (position + 1 >= length)
        return length;
    const size_t found = text.find_first_of(std::u16string_view(s_WordSeparators, 3), static_cast<size_t>(position + 1));
    return found == std::u16string_view::npos ? length : static_cast<int32_t>(found) + 1;
}

// Searches backwards from two places before the position, which steps over a separator directly
// before the caret. In "one two", 7 searches from 5, finds the space at 3 and gives 4; from 4 it
// searches from 2, finds none and gives 0.
int32_t InputField::PreviousWordStart(int32_t position)
{
    if (position - 2 < 0)
        return 0;
    const std::u16string_view text = View(get_text());
    if (text.empty())
        return 0;
    // The position may count composed characters and so lie past the value; the search start is
    // held to the last character.
    const size_t from = std::min(static_cast<size_t>(position - 2), text.size() - 1);
    const size_t found = text.find_last_of(std::u16string_view(s_WordSeparators, 3), from);
    return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
}

// ---- Focus ----

void InputField::RequestFocus()
{
    // Focus needs a label with a font, an active component and an interactable field; if one is
    // missing the request is dropped without a trace.
    if (!Object::op_Implicit(m_LabelText) || !Object::op_Implicit(m_LabelText->get_font()) || !IsActive() ||
        !CanInteract())
        return;
    // The field still has focus but its keyboard went away: it is brought back with the current
    // value, without a new TakeFocus that would overwrite the value kept for cancelling.
    if (m_HasFocus && m_TouchKeyboard != nullptr && !m_TouchKeyboard->get_active())
    {
        m_TouchKeyboard->set_active(true);
        m_TouchKeyboard->set_text(m_Value);
    }
    // Just a mark. LateUpdate does the work, so several requests within a frame lead to one
    // TakeFocus.
    m_FocusRequested = true;
}

void InputField::TakeFocus()
{
    EventSystem* system = EventSystem::get_current();
    // The event system is told if another object is selected, so that the selection and the field
    // holding focus agree.
    if (Object::op_Implicit(system) && !Object::CompareObjects(system->get_currentSelectedGameObject(), get_gameObject()))
        system->SetSelectedGameObject(get_gameObject());
    if (TouchKeyboardSupported())
    {
        // Set before Open, so the keyboard comes up with the setting in place.
        TouchScreenKeyboard::set_hideInput(get_effectiveHideMobileInput());
        const bool masked = m_InputType == InputType::Masked;
        // Auto-correction is passed for the AutoCorrecting input type; a masked field asks for the
        // masked keyboard instead.
        m_TouchKeyboard = TouchScreenKeyboard::Open(m_Value, m_KeyboardType,
                                                    !masked && m_InputType == InputType::AutoCorrecting,
                                                    get_isMultiLine(), masked, false, System::String::GetEmpty());
    }
    else
    {
        // With a hardware keyboard the composition mode is switched here and put back to 0 in
        // EndEdit. The whole text starts selected, so the first typed character replaces it.
        Input::set_imeCompositionMode(1);
        SelectWholeText();
    }
    m_HasFocus = true;
    // Kept for a cancelled edit: EndEdit puts this text back when m_Cancelled was set in the
    // meantime.
    m_ValueAtFocus = get_text();
    m_Cancelled = false;
    RestartBlinkCycle();
    RefreshLabel();
}

// The single way out of an edit. A field without focus returns at once, so when a key ends the
// edit and a deselection follows, the edit-ended event is still raised once.
void InputField::EndEdit()
{
    if (!m_HasFocus)
        return;
    m_PressShownThisFocus = false;
    // Cleared before any event is raised, so a listener that deselects the field comes back into
    // EndEdit and returns at the check above.
    m_HasFocus = false;
    if (Object::op_Implicit(m_LabelText) && CanInteract())
    {
        // Done first, so the listeners of the edit-ended event below receive the restored text. If
        // the text did change, set_text also raises the value-change event.
        if (m_Cancelled)
            set_text(m_ValueAtFocus);
        m_AnchorIndex = m_FocusIndex = 0;
        if (m_TouchKeyboard != nullptr)
        {
            m_TouchKeyboard->set_active(false);
            m_TouchKeyboard = nullptr;
        }
        RaiseEditEnded();
        Input::set_imeCompositionMode(0);
    }
    // A field that can no longer interact still puts its keyboard away: a keyboard left up would
    // type into nothing and keep pointer selection off.
    if (m_TouchKeyboard != nullptr)
    {
        m_TouchKeyboard->set_active(false);
        m_TouchKeyboard = nullptr;
    }
    QueueCaretRedraw();
}

void InputField::LateUpdate()
{
    // Focus is taken here, and the keyboard is first read in a later call. The mark is cleared
    // after TakeFocus, which also drops a request made while it ran.
    if (m_FocusRequested)
    {
        if (!m_HasFocus)
        {
            TakeFocus();
            m_FocusRequested = false;
            return;
        }
        m_FocusRequested = false;
    }
    if (!TouchKeyboardSupported() || !m_HasFocus)
        return;
    SyncCaretPlacement();
    // The keyboard is gone or was closed from outside, which ends the edit. The cancelled state
    // has to be read first, because OnDeselect runs EndEdit, which acts on m_Cancelled and lets go
    // of the keyboard.
    if (m_TouchKeyboard == nullptr || !m_TouchKeyboard->get_active())
    {
        if (m_TouchKeyboard != nullptr && m_TouchKeyboard->get_wasCanceled())
            m_Cancelled = true;
        OnDeselect(nullptr);
        return;
    }
    // The keyboard changes its text as a whole, so the value is rebuilt from nothing, with each
    // character checked as if typed at the end of those accepted so far. Under the decimal rule
    // "1.2.3" loses its second point and becomes "1.23".
    System::String* keyboardText = m_TouchKeyboard->get_text();
    if (!System::String::Equals(keyboardText, m_Value))
    {
        const std::u16string_view typed = View(keyboardText);
        std::u16string value;
        value.reserve(typed.size());
        for (char16_t c : typed)
        {
            if (c == kCarriageReturn || c == kEndOfText)
                c = kNewline;
            // The custom callback takes precedence over the rule, as in TypeChar. It receives the
            // text accepted so far and that text's length as the index.
            if (m_OnValidateInput != nullptr)
                c = m_OnValidateInput->Call(NewText(value), static_cast<int32_t>(value.size()), c);
            else if (m_Validation != ValidationRule::NoRule)
                c = get_enabled() ? ValidateCharacter(m_Validation, value, static_cast<int32_t>(value.size()), c) : c;
            // In this mode a newline submits: the text before it becomes the value, anything after
            // it is dropped, and the edit ends.
            if (m_LineMode == LineMode::MultiLineSubmitting && c == kNewline)
            {
                // The text before the newline keeps to the limit as any other keyboard text.
                if (m_CharacterLimit > 0 && static_cast<int32_t>(value.size()) > m_CharacterLimit)
                    value.resize(static_cast<size_t>(m_CharacterLimit));
                m_Value = NewText(value);
                m_TouchKeyboard->set_text(m_Value);
                OnDeselect(nullptr);
                return;
            }
            if (c != 0)
                value.push_back(c);
        }
        // Cut after the checks, so refused characters do not use up the limit: with a limit of 3
        // and the integer rule, "1a234" gives "123".
        if (m_CharacterLimit > 0 && static_cast<int32_t>(value.size()) > m_CharacterLimit)
            value.resize(static_cast<size_t>(m_CharacterLimit));
        m_Value = NewText(value);
        // m_Value must be replaced first, since the setters clamp to its length.
        set_anchorIndex(m_Value->GetLength());
        set_focusIndex(m_Value->GetLength());
        // If checks or limit changed the text, the keyboard gets the result. Without this the two
        // would differ in every later frame, and the value would be rebuilt and the event raised
        // each time.
        if (!System::String::Equals(m_Value, keyboardText))
            m_TouchKeyboard->set_text(m_Value);
        RaiseValueChange();
        RefreshLabel();
    }
    // Tested for null again because a listener of the event above may have ended the edit, which
    // clears the keyboard.
    if (m_TouchKeyboard != nullptr && m_TouchKeyboard->get_done())
    {
        if (m_TouchKeyboard->get_wasCanceled())
            m_Cancelled = true;
        OnDeselect(nullptr);
    }
}

// ---- Handlers ----

void InputField::OnSelect(BaseEventData* eventData)
{
    Selectable::OnSelect(eventData);
    RequestFocus();
}

void InputField::OnDeselect(BaseEventData* eventData)
{
    // Comes before the base class: EndEdit clears m_PressShownThisFocus, and while that is set
    // ShowState would turn any state the base shows into Highlighted.
    EndEdit();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    RequestFocus();
}

// Marks the field for focus as a click does, so the edit begins in LateUpdate. A field already
// being edited ignores it.
void InputField::OnSubmit(BaseEventData*)
{
    if (IsActive() && CanInteract() && !m_HasFocus)
        m_FocusRequested = true;
}

// The pressed look appears once per focus. After that each state is shown as Highlighted until
// EndEdit clears the flag, so clicks that move the caret do not flash the field.
void InputField::ShowState(VisualState state, bool instant)
{
    if (m_PressShownThisFocus)
        state = VisualState::Highlighted;
    else if (state == VisualState::Pressed)
        m_PressShownThisFocus = true;
    Selectable::ShowState(state, instant);
}

// Empties the event queue into the one scratch event. The label is refreshed once after the loop,
// however many keys came in, which is why TypeChar and the left and right caret moves do not
// refresh it themselves.
void InputField::OnUpdateSelected(BaseEventData* eventData)
{
    if (!m_HasFocus)
        return;
    bool consumed = false;
    while (Event::PopEvent(m_EventScratch))
    {
        if (m_EventScratch->get_rawType() == kKeyDown)
        {
            consumed = true;
            if (HandleKey(m_EventScratch) == KeyResult::EndEditing)
            {
                // The edit is over, so the remaining events stay in the queue instead of being
                // typed into a field without focus.
                EndEdit();
                break;
            }
        }
        const int32_t type = m_EventScratch->get_type();
        System::String* command = m_EventScratch->get_commandName();
        // Both the validate and the execute form of the command select the text. Other commands
        // are passed over.
        if ((type == kValidateCommand || type == kExecuteCommand) && command != nullptr &&
            System::String::Equals(command, SelectAllCommand()))
        {
            SelectWholeText();
            consumed = true;
        }
    }
    if (consumed)
        RefreshLabel();
    if (eventData != nullptr)
        eventData->Use();
}

System::String* InputField::SelectAllCommand()
{
    static System::String* command = nullptr;
    if (command == nullptr)
        command = System::String::NewUtf8("SelectAll");
    return command;
}

// ---- Keys ----

void InputField::HandleEvent(Event* processEvent)
{
    // The result is dropped, so a caller of this method has to end the edit itself when a key asks
    // for it.
    HandleKey(processEvent);
}

KeyResult InputField::HandleKey(Event* processEvent)
{
    const int32_t modifiers = processEvent->get_modifiers();
    const int32_t platform = Application::get_platform();
    // These platforms use the command flag where the others use control; everything below works
    // with the combined answer.
    const bool commandIsCtrl = platform == 0 || platform == 1 || platform == 3;
    const bool ctrl = (modifiers & (commandIsCtrl ? kCommandFlag : kControlFlag)) != 0;
    const bool shift = (modifiers & kShiftFlag) != 0;
    // The letter shortcuts need the key without alt or shift. Otherwise their cases break out of
    // the switch and the event goes on as an ordinary character.
    const bool ctrlOnly = ctrl && (modifiers & (kAltFlag | kShiftFlag)) == 0;
    switch (processEvent->get_keyCode())
    {
    case 8: DeleteBackward(); return KeyResult::KeepEditing;
    case 127: DeleteForward(); return KeyResult::KeepEditing;
    case 278: CaretToStart(shift); return KeyResult::KeepEditing;
    case 279: CaretToEnd(shift); return KeyResult::KeepEditing;
    case 97:
        if (ctrlOnly)
        {
            SelectWholeText();
            return KeyResult::KeepEditing;
        }
        break;
    case 99:
        if (ctrlOnly)
        {
            // A masked field hands out the empty string in place of its selection, here and when
            // cutting.
            GUIUtility::set_systemCopyBuffer(m_InputType == InputType::Masked ? System::String::GetEmpty() : SelectedText());
            return KeyResult::KeepEditing;
        }
        break;
    case 118:
        if (ctrlOnly)
        {
            // Pasted text goes through TypeText character by character, so rules and limit hold
            // for it as for typing.
            TypeText(GUIUtility::get_systemCopyBuffer());
            return KeyResult::KeepEditing;
        }
        break;
    case 120:
        if (ctrlOnly)
        {
            // Copied before DeleteSelection, which collapses the range. That method raises no
            // event, so this case raises it and refreshes the label itself.
            GUIUtility::set_systemCopyBuffer(m_InputType == InputType::Masked ? System::String::GetEmpty() : SelectedText());
            DeleteSelection();
            RaiseValueChange();
            RefreshLabel();
            return KeyResult::KeepEditing;
        }
        break;
    case 276: CaretLeft(shift, ctrl); return KeyResult::KeepEditing;
    case 275: CaretRight(shift, ctrl); return KeyResult::KeepEditing;
    case 273: CaretUp(shift, true); return KeyResult::KeepEditing;
    case 274: CaretDown(shift, true); return KeyResult::KeepEditing;
    case 13:
    case 271:
        // In MultiLineNewlines mode the key goes on and inserts its line break as a character; in
        // the other modes it ends the edit.
        if (m_LineMode != LineMode::MultiLineNewlines)
            return KeyResult::EndEditing;
        break;
    // The flag must be set before the caller runs EndEdit, which then puts back the text from the
    // start of the focus.
    case 27: m_Cancelled = true; return KeyResult::EndEditing;
    default: break;
    }
    char16_t c = processEvent->get_character();
    // A one-line field swallows tabs and line breaks but goes on editing.
    if (!get_isMultiLine() && (c == kTab || c == kNewline || c == kCarriageReturn))
        return KeyResult::KeepEditing;
    if (c == kCarriageReturn || c == kEndOfText)
        c = kNewline;
    if (FontHasChar(c))
        TypeChar(c);
    // A key event without a character can still have changed the composed text, which the label
    // shows.
    if (c == 0 && CompositionLength() != 0)
        RefreshLabel();
    return KeyResult::KeepEditing;
}

// Keeps out characters the label's font cannot draw. Tab and newline pass without asking the font,
// 127 is refused, and without a label or font nothing else passes.
bool InputField::FontHasChar(char16_t character)
{
    if (character == 127)
        return false;
    if (character == kTab || character == kNewline)
        return true;
    if (!Object::op_Implicit(m_LabelText))
        return false;
    Font* font = m_LabelText->get_font();
    return Object::op_Implicit(font) && font->HasCharacter(character);
}

// Either end may come first: in "hello" anchor 4 and focus 1 give start 1, end 4 and "ell". The
// clamping is needed because the getters include the composed length.
System::String* InputField::SelectedText()
{
    if (!get_hasSelectedRange())
        return System::String::GetEmpty();
    const std::u16string_view text = View(get_text());
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t start = std::clamp(std::min(get_anchorIndex(), get_focusIndex()), 0, length);
    const int32_t end = std::clamp(std::max(get_anchorIndex(), get_focusIndex()), 0, length);
    return NewText(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// ---- Text entry ----

void InputField::TypeText(System::String* text)
{
    if (TouchKeyboardSupported())
        return;
    const std::u16string_view typed = View(text);
    // Control characters below 32 are skipped, line breaks and tabs among them, so pasting "a", a
    // newline and "b" types "ab". Each character is checked against the text that the one before
    // it left behind.
    for (char16_t c : typed)
        if (c >= 32)
            TypeChar(c);
}

void InputField::TypeChar(char16_t character)
{
    if (TouchKeyboardSupported())
        return;
    // With neither callback nor rule there is nothing to ask, which saves building the text
    // without the selection.
    if (m_OnValidateInput == nullptr && m_Validation == ValidationRule::NoRule)
    {
        InsertChar(character);
        return;
    }
    // A selection is replaced by the character, so the character is checked against the text
    // without the selection, at the selection's start.
    System::String* text = get_text();
    int32_t index = get_anchorIndex();
    if (get_hasSelectedRange())
    {
        // With "-5" fully selected and the integer rule, a typed '-' is checked against an empty
        // text at index 0 and accepted. Checked against "-5" it would be refused, although it is
        // about to replace that text.
        const std::u16string_view full = View(text);
        const int32_t length = static_cast<int32_t>(full.size());
        const int32_t start = std::clamp(std::min(m_AnchorIndex, m_FocusIndex), 0, length);
        const int32_t end = std::clamp(std::max(m_AnchorIndex, m_FocusIndex), 0, length);
        std::u16string rest(full.substr(0, static_cast<size_t>(start)));
        rest.append(full.substr(static_cast<size_t>(end)));
        text = NewText(rest);
        index = start;
    }
    if (m_OnValidateInput != nullptr)
        character = m_OnValidateInput->Call(text, index, character);
    else
        character = ApplyValidationRule(text, index, character);
    // Refused, and nothing has been touched yet: the selection is still there.
    if (character == 0)
        return;
    InsertChar(character);
}

void InputField::InsertChar(char16_t character)
{
    const bool hadSelection = get_hasSelectedRange();
    // The selection goes first, so its characters do not count against the limit. The view of
    // m_Value must be taken after this call, which replaces the string.
    DeleteSelection();
    const std::u16string_view text = View(m_Value);
    if (m_CharacterLimit > 0 && static_cast<int32_t>(text.size()) >= m_CharacterLimit)
    {
        // The selection is gone even though nothing fits in its place.
        if (hadSelection)
            RaiseValueChange();
        return;
    }
    const int32_t at = std::clamp(m_AnchorIndex, 0, static_cast<int32_t>(text.size()));
    std::u16string value(text.substr(0, static_cast<size_t>(at)));
    value.push_back(character);
    value.append(text.substr(static_cast<size_t>(at)));
    // The new value must be in place before the caret moves, as the setters clamp to its length:
    // after typing at the end of "ab" the caret 3 would otherwise be cut back to 2.
    m_Value = NewText(value);
    const int32_t caret = get_anchorIndex() + 1;
    set_anchorIndex(caret);
    set_focusIndex(caret);
    RaiseValueChange();
}

// Removes the range and puts both positions at its start. It raises no event and refreshes
// nothing, leaving that to its callers, so an insertion that replaces a selection raises one event
// instead of two.
void InputField::DeleteSelection()
{
    if (m_AnchorIndex == m_FocusIndex)
        return;
    const std::u16string_view text = View(m_Value);
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t start = std::clamp(std::min(m_AnchorIndex, m_FocusIndex), 0, length);
    const int32_t end = std::clamp(std::max(m_AnchorIndex, m_FocusIndex), 0, length);
    std::u16string value(text.substr(0, static_cast<size_t>(start)));
    value.append(text.substr(static_cast<size_t>(end)));
    m_Value = NewText(value);
    m_AnchorIndex = m_FocusIndex = start;
}

// Removes the selection, or else the character before the caret: "abc" with the caret at 2 becomes
// "ac" with the caret at 1. At the start of the text it returns without an event.
void InputField::DeleteBackward()
{
    if (get_hasSelectedRange())
        DeleteSelection();
    else
    {
        const std::u16string_view text = View(m_Value);
        const int32_t at = std::min(m_AnchorIndex, static_cast<int32_t>(text.size()));
        if (at <= 0)
            return;
        std::u16string value(text.substr(0, static_cast<size_t>(at - 1)));
        value.append(text.substr(static_cast<size_t>(at)));
        m_Value = NewText(value);
        m_AnchorIndex = m_FocusIndex = at - 1;
    }
    RaiseValueChange();
    RefreshLabel();
}

// Removes the selection, or else the character after the caret. The caret then needs no change, as
// the rest of the text moves up to it; at the end nothing happens and no event is raised.
void InputField::DeleteForward()
{
    if (get_hasSelectedRange())
        DeleteSelection();
    else
    {
        const std::u16string_view text = View(m_Value);
        const int32_t at = std::max(m_AnchorIndex, 0);
        if (at >= static_cast<int32_t>(text.size()))
            return;
        std::u16string value(text.substr(0, static_cast<size_t>(at)));
        value.append(text.substr(static_cast<size_t>(at + 1)));
        m_Value = NewText(value);
    }
    RaiseValueChange();
    RefreshLabel();
}

// The anchor goes to the end and the focus to 0, so the moving end of the selection is at the
// start of the text.
void InputField::SelectWholeText()
{
    set_anchorIndex(TextLength(get_text()));
    set_focusIndex(0);
}

// ---- Caret movement ----

void InputField::CaretToStart(bool shift)
{
    // With shift the anchor stays and the selection grows to the start; without it both ends move
    // and the selection is dropped. The other caret methods treat shift the same way.
    if (shift)
        set_focusIndex(0);
    else
    {
        set_anchorIndex(0);
        set_focusIndex(get_anchorIndex());
    }
    RefreshLabel();
}

void InputField::CaretToEnd(bool shift)
{
    const int32_t length = TextLength(get_text());
    if (shift)
        set_focusIndex(length);
    else
    {
        set_anchorIndex(length);
        set_focusIndex(get_anchorIndex());
    }
    RefreshLabel();
}

void InputField::CaretLeft(bool shift, bool ctrl)
{
    // Without shift a selection collapses to its left edge and the caret goes no further: a range
    // from 2 to 5 leaves it at 2.
    if (get_hasSelectedRange() && !shift)
    {
        const int32_t start = std::min(get_anchorIndex(), get_focusIndex());
        set_anchorIndex(start);
        set_focusIndex(start);
        return;
    }
    // May be -1 at the start of the text; the setters clamp it to 0.
    const int32_t target = ctrl ? PreviousWordStart(get_focusIndex()) : get_focusIndex() - 1;
    if (!shift)
        set_anchorIndex(target);
    set_focusIndex(target);
}

void InputField::CaretRight(bool shift, bool ctrl)
{
    // The mirror of CaretLeft: a range from 2 to 5 collapses to 5, and a target past the end is
    // clamped to the length.
    if (get_hasSelectedRange() && !shift)
    {
        const int32_t end = std::max(get_anchorIndex(), get_focusIndex());
        set_anchorIndex(end);
        set_focusIndex(end);
        return;
    }
    const int32_t target = ctrl ? NextWordStart(get_focusIndex()) : get_focusIndex() + 1;
    if (!shift)
        set_anchorIndex(target);
    set_focusIndex(target);
}

void InputField::CaretUp(bool shift, bool firstChar)
{
    // Unlike CaretLeft this does not return after collapsing: the move goes on from the start of
    // the old selection to the line above.
    if (get_hasSelectedRange() && !shift)
    {
        const int32_t start = std::min(get_anchorIndex(), get_focusIndex());
        set_anchorIndex(start);
        set_focusIndex(start);
    }
    // A one-line field has no line above, so the caret goes to the start of the text; CaretDown
    // goes to its end.
    const int32_t target = get_isMultiLine() ? IndexOnLineAbove(get_focusIndex(), firstChar) : 0;
    if (!shift)
        set_anchorIndex(target);
    set_focusIndex(target);
}

void InputField::CaretDown(bool shift, bool lastChar)
{
    if (get_hasSelectedRange() && !shift)
    {
        const int32_t end = std::max(get_anchorIndex(), get_focusIndex());
        set_anchorIndex(end);
        set_focusIndex(end);
    }
    const int32_t target = get_isMultiLine() ? IndexOnLineBelow(get_focusIndex(), lastChar) : TextLength(get_text());
    if (!shift)
        set_anchorIndex(target);
    set_focusIndex(target);
}

// ---- Lines ----

int32_t InputField::LineOfIndex(int32_t index, TextGenerator* generator)
{
    if (!get_isMultiLine() || generator == nullptr)
        return 0;
    auto* lines = generator->get_lines();
    const int32_t count = lines->GetCount();
    for (int32_t i = 0; i + 1 < count; ++i)
        if ((*lines)[i + 1].startCharIdx > index)
            return i;
    return std::max(count - 1, 0);
}

int32_t InputField::LineStartIndex(TextGenerator* generator, int32_t line)
{
    auto* lines = generator->get_lines();
    const int32_t count = lines->GetCount();
    if (count == 0)
        return 0;
    return (*lines)[std::clamp(line, 0, count - 1)].startCharIdx;
}

// The end is exclusive: it is the start of the next line or, for the last line, the number of
// visible characters.
int32_t InputField::LineEndIndex(TextGenerator* generator, int32_t line)
{
    auto* lines = generator->get_lines();
    line = std::max(line, 0);
    if (line + 1 < lines->GetCount())
        return (*lines)[line + 1].startCharIdx;
    return generator->get_characterCountVisible();
}

int32_t InputField::IndexOnLineAbove(int32_t index, bool firstChar)
{
    TextGenerator* generator = m_FullTextLayout;
    if (generator == nullptr || generator->get_lineCount() == 0)
        return firstChar ? 0 : index;
    auto* characters = generator->get_characters();
    const int32_t visible = std::min(generator->get_characterCountVisible(), characters->GetCount());
    if (index < 0 || index >= visible)
        return 0;
    // The column is kept by its horizontal position and not by a character count, as characters
    // differ in width.
    const float x = (*characters)[index].cursorPos.x;
    const int32_t line = LineOfIndex(index, generator);
    if (line <= 0)
        return firstChar ? 0 : index;
    const int32_t lineStart = LineStartIndex(generator, line);
    // The scan leaves out the last character of the line above, often its line break, which is the
    // answer if no character lies far enough right. With lines starting at 0 and 6 it looks at 0
    // to 4 and otherwise gives 5.
    const int32_t end = std::min(lineStart - 1, visible);
    for (int32_t i = LineStartIndex(generator, line - 1); i < end; ++i)
        if ((*characters)[i].cursorPos.x >= x)
            return i;
    return lineStart - 1;
}

int32_t InputField::IndexOnLineBelow(int32_t index, bool lastChar)
{
    const int32_t length = TextLength(get_text());
    TextGenerator* generator = m_FullTextLayout;
    if (generator == nullptr || generator->get_lineCount() == 0)
        return lastChar ? length : index;
    auto* characters = generator->get_characters();
    const int32_t visible = std::min(generator->get_characterCountVisible(), characters->GetCount());
    if (index < 0 || index >= visible)
        return length;
    const float x = (*characters)[index].cursorPos.x;
    const int32_t line = LineOfIndex(index, generator);
    // On the last line the caller chooses between jumping to the end of the text and staying put.
    if (line + 1 >= generator->get_lineCount())
        return lastChar ? length : index;
    const int32_t end = LineEndIndex(generator, line + 1);
    const int32_t scanEnd = std::min(end, visible);
    for (int32_t i = LineStartIndex(generator, line + 1); i < scanEnd; ++i)
        if ((*characters)[i].cursorPos.x >= x)
            return i;
    return end;
}

// ---- Pointer selection ----

bool InputField::CanPointerSelect(BaseEventData* eventData)
{
    // The cast also turns away null and events that do not come from a pointer. While the field
    // holds a touch keyboard, pointer selection is off.
    auto* pointer = dynamic_cast<PointerEventData*>(eventData);
    return IsActive() && CanInteract() && pointer != nullptr && pointer->button == InputButton::Left &&
           Object::op_Implicit(m_LabelText) && m_TouchKeyboard == nullptr;
}

void InputField::OnPointerDown(PointerEventData* eventData)
{
    if (!CanPointerSelect(eventData))
        return;
    if (EventSystem* system = EventSystem::get_current(); Object::op_Implicit(system))
        system->SetSelectedGameObject(get_gameObject(), eventData);
    // A press that merely brings the focus must not place the caret, since TakeFocus selects the
    // whole text afterwards. A press in a field that already has focus does place it.
    const bool wasFocused = m_HasFocus;
    Selectable::OnPointerDown(eventData);
    if (TouchKeyboardSupported() && (m_TouchKeyboard == nullptr || !m_TouchKeyboard->get_active()))
    {
        OnSelect(eventData);
        return;
    }
    if (wasFocused)
    {
        // The label shows a window of the value, so m_WindowStart turns a place in the label into
        // one in the value: character 3 of a window starting at 10 is position 13.
        const int32_t index = IndexAtLocalPoint(ScreenToTextLocal(eventData->position)) + m_WindowStart;
        set_anchorIndex(index);
        set_focusIndex(index);
    }
    RefreshLabel();
    eventData->Use();
}

void InputField::OnBeginDrag(PointerEventData* eventData)
{
    if (CanPointerSelect(eventData))
        m_DragSelecting = true;
}

void InputField::OnEndDrag(PointerEventData* eventData)
{
    if (CanPointerSelect(eventData))
        m_DragSelecting = false;
}

void InputField::OnDrag(PointerEventData* eventData)
{
    if (!CanPointerSelect(eventData))
        return;
    RectTransform* rect = m_LabelText->get_rectTransform();
    Vector2 local{0.0f, 0.0f};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData->position,
                                                             eventData->get_pressEventCamera(), local);
    // Only the focus end follows the pointer; the anchor stays where the press put it, and the
    // range between them is the selection.
    set_focusIndex(IndexAtLocalPoint(local) + m_WindowStart);
    QueueCaretRedraw();
    m_DragOutside =
        !RectTransformUtility::RectangleContainsScreenPoint(rect, eventData->position, eventData->get_pressEventCamera());
    // One scroll routine at a time, however many drag events arrive outside the label. It is
    // stored before it starts, so a first step that finishes at once can still clear the member.
    if (m_DragOutside && m_DragScrollRoutine == nullptr)
    {
        m_DragScrollRoutine = Runtime::New<InputFieldDragScrollRoutine>(this, eventData);
        StartCoroutine_Auto(m_DragScrollRoutine);
    }
    eventData->Use();
}

// One step of scrolling while the pointer is held outside the label. It reads the position from
// the event anew each time, and false ends the routine and clears the member, so OnDrag can start
// another.
bool InputField::StepDragScroll(PointerEventData* eventData)
{
    if (!m_DragSelecting || !m_DragOutside || !Object::op_Implicit(m_LabelText))
    {
        m_DragScrollRoutine = nullptr;
        return false;
    }
    RectTransform* rectTransform = m_LabelText->get_rectTransform();
    Vector2 local{0.0f, 0.0f};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform, eventData->position,
                                                             eventData->get_pressEventCamera(), local);
    const Rect rect = rectTransform->get_rect();
    if (get_isMultiLine())
    {
        // The caret moves with shift set, which extends the selection by a line towards the
        // pointer. A one-line field moves by one character to the left or right instead.
        if (local.y > rect.yMax())
            CaretUp(true, true);
        else if (local.y < rect.yMin())
            CaretDown(true, true);
    }
    else
    {
        if (local.x < rect.xMin())
            CaretLeft(true, false);
        else if (local.x > rect.xMax())
            CaretRight(true, false);
    }
    RefreshLabel();
    return true;
}

Vector2 InputField::ScreenToTextLocal(Vector2 screenPoint)
{
    Canvas* canvas = m_LabelText->get_canvas();
    // Without a canvas the screen point is returned as it is. On an overlay canvas it is taken as
    // a world position; otherwise a ray from the canvas's camera is met with the plane of the
    // text.
    if (!Object::op_Implicit(canvas))
        return screenPoint;
    Transform* transform = m_LabelText->get_transform();
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
    {
        const Vector3 local = transform->InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, 0.0f});
        return Vector2{local.x, local.y};
    }
    Camera* camera = canvas->get_worldCamera();
    if (!Object::op_Implicit(camera))
        return Vector2{0.0f, 0.0f};
    const Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
    const Plane surface = Plane::Make(transform->get_forward(), transform->get_position());
    float enter = 0.0f;
    surface.Raycast(ray, enter);
    const Vector3 local = transform->InverseTransformPoint(ray.GetPoint(enter));
    return Vector2{local.x, local.y};
}

// Finds the line by height, then the character by width. The result counts from the start of the
// label's text, so callers add m_WindowStart. A point above the text gives 0 and one below the
// last line the visible count.
int32_t InputField::IndexAtLocalPoint(Vector2 localPoint)
{
    TextGenerator* generator = m_LabelText->get_cachedTextGenerator();
    auto* lines = generator->get_lines();
    const int32_t lineCount = lines->GetCount();
    if (lineCount == 0)
        return 0;
    const float pixelsPerUnit = m_LabelText->get_pixelsPerUnit();
    const int32_t visible = generator->get_characterCountVisible();
    float top = m_LabelText->get_rectTransform()->get_rect().yMax();
    if (localPoint.y > top)
        return 0;
    int32_t line = lineCount;
    for (int32_t i = 0; i < lineCount; ++i)
    {
        const float height = static_cast<float>((*lines)[i].height) / pixelsPerUnit;
        if (localPoint.y <= top && localPoint.y > top - height)
        {
            line = i;
            break;
        }
        top -= height;
    }
    if (line >= lineCount)
        return visible;
    auto* characters = generator->get_characters();
    const int32_t end = LineEndIndex(generator, line);
    const int32_t scanEnd = std::min({end, visible, characters->GetCount()});
    for (int32_t i = (*lines)[line].startCharIdx; i < scanEnd; ++i)
    {
        const UICharInfo& info = (*characters)[i];
        const float start = info.cursorPos.x / pixelsPerUnit;
        const float toStart = localPoint.x - start;
        const float toEnd = start + info.charWidth / pixelsPerUnit - localPoint.x;
        // The nearer edge wins. For a character from 10 to 18, a point at 13 is 3 from the start
        // and 5 from the end and gives this index; a point at 15 goes on to the next character.
        if (toStart < toEnd)
            return i;
    }
    return end;
}

// ---- Registration ----

void InputField::RegisterClass(Runtime::ClassBuilder<InputField>& builder)
{
    // Settings and the value go through StoreField, while the state of a running edit, such as
    // focus, caret and routines, goes through the builder's Field. A new member belongs in the
    // group that matches its use.
    builder.Field("m_TouchKeyboard", &InputField::m_TouchKeyboard);
    internal::StoreField(builder, "m_LabelText", &InputField::m_LabelText);
    internal::StoreField(builder, "m_EmptyHint", &InputField::m_EmptyHint);
    internal::StoreField(builder, "m_ContentType", &InputField::m_ContentType);
    internal::StoreField(builder, "m_InputType", &InputField::m_InputType, {"inputType"});
    internal::StoreField(builder, "m_AsteriskChar", &InputField::m_AsteriskChar, {"asteriskChar"});
    internal::StoreField(builder, "m_KeyboardType", &InputField::m_KeyboardType, {"keyboardType"});
    internal::StoreField(builder, "m_LineMode", &InputField::m_LineMode);
    internal::StoreField(builder, "m_HideMobileInput", &InputField::m_HideMobileInput, {"hideMobileInput"});
    internal::StoreField(builder, "m_Validation", &InputField::m_Validation, {"validation"});
    internal::StoreField(builder, "m_CharacterLimit", &InputField::m_CharacterLimit, {"characterLimit"});
    internal::StoreField(builder, "m_OnEditEnded", &InputField::m_OnEditEnded, {"m_OnSubmit", "onSubmit"});
    internal::StoreField(builder, "m_OnValueChange", &InputField::m_OnValueChange, {"onValueChange"});
    internal::StoreField(builder, "m_OnValidateInput", &InputField::m_OnValidateInput, {"onValidateInput"});
    internal::StoreField(builder, "m_SelectionColor", &InputField::m_SelectionColor, {"selectionColor"});
    internal::StoreField(builder, "m_Value", &InputField::m_Value, {"mValue"});
    internal::StoreField(builder, "m_BlinkRate", &InputField::m_BlinkRate);
    builder.Field("m_AnchorIndex", &InputField::m_AnchorIndex);
    builder.Field("m_FocusIndex", &InputField::m_FocusIndex);
    builder.Field("m_CaretObjectTransform", &InputField::m_CaretObjectTransform);
    builder.Field("m_CaretQuad", &InputField::m_CaretQuad);
    builder.Field("m_FullTextLayout", &InputField::m_FullTextLayout);
    builder.Field("m_CaretRenderer", &InputField::m_CaretRenderer);
    builder.Field("m_LabelUpdateInProgress", &InputField::m_LabelUpdateInProgress);
    builder.Field("m_CaretMesh", &InputField::m_CaretMesh);
    builder.Field("m_HasFocus", &InputField::m_HasFocus);
    builder.Field("m_FocusRequested", &InputField::m_FocusRequested);
    builder.Field("m_DragSelecting", &InputField::m_DragSelecting);
    builder.Field("m_DragOutside", &InputField::m_DragOutside);
    builder.Field("m_CaretShown", &InputField::m_CaretShown);
    builder.Field("m_BlinkRoutine", &InputField::m_BlinkRoutine);
    builder.Field("m_BlinkCycleStart", &InputField::m_BlinkCycleStart);
    builder.Field("m_WindowStart", &InputField::m_WindowStart);
    builder.Field("m_WindowEnd", &InputField::m_WindowEnd);
    builder.Field("m_DragScrollRoutine", &InputField::m_DragScrollRoutine);
    builder.Field("m_ValueAtFocus", &InputField::m_ValueAtFocus);
    builder.Field("m_Cancelled", &InputField::m_Cancelled);
    builder.Field("m_PressShownThisFocus", &InputField::m_PressShownThisFocus);
    builder.Field("m_EventScratch", &InputField::m_EventScratch);
    builder.Method<&InputField::LateUpdate>("LateUpdate", Runtime::kMethodFamily);
    builder.Implements<IUpdateSelectedHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IPointerClickHandler>();
    builder.Implements<ISubmitHandler>();
    builder.Implements<ICanvasRebuildTarget>();
}

// Does a step first and waits afterwards, so scrolling begins without a delay. The interval is
// asked for again after each step, and the routine ends when StepDragScroll answers false.
bool InputFieldDragScrollRoutine::MoveNext()
{
    if (!m_Field->StepDragScroll(m_EventData))
        return false;
    m_Current = Runtime::New<WaitForSeconds>(m_Field->DragScrollInterval());
    return true;
}

// A routine serves one stay outside the label; OnDrag makes a new object for the next one instead
// of rewinding this one.
void InputFieldDragScrollRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void InputFieldDragScrollRoutine::RegisterClass(Runtime::ClassBuilder<InputFieldDragScrollRoutine>& builder)
{
    builder.Field("m_Field", &InputFieldDragScrollRoutine::m_Field);
    builder.Field("m_EventData", &InputFieldDragScrollRoutine::m_EventData);
    builder.Field("m_Current", &InputFieldDragScrollRoutine::m_Current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&InputFieldDragScrollRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&InputFieldDragScrollRoutine::get_Current>("get_Current",
                                                              Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&InputFieldDragScrollRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace NuvraEngine::UI
