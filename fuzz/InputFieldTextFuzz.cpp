// Typed and pasted texts into an input field of every content type and character limit: the first
// bytes choose the content type, the limit, the line mode and the platform (in place, or through
// the on-screen keyboard of a host stand-in), the rest is a list of edits: keys typed one by one
// (return and escape among them), pastes through the clipboard, pastes handed to the field,
// select-all, backspace, and keyboard texts (appended or replacing). The caret sits at the end of
// the text for every edit, as a user types. After every edit the value must pass its rule, keep
// to the limit and hold the caret inside it; the keyboard must hold the value it was given back.
// A broken check aborts, as does any sanitizer finding.
#include "UIFuzzSetup.h"

#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Utilities/SystemCopyBuffer.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/System/Char.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
using namespace NuvraEngine;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::LineMode;
using NuvraEngine::UI::ValidationRule;

int32_t g_Platform = 2;
int32_t FuzzPlatform()
{
    return g_Platform;
}

// The host's keyboard, as the field sees it: shown with the record's text, active until done.
struct FakeKeyboard
{
    std::string text;
    bool active = false;
    bool done = false;
};
FakeKeyboard g_Keyboard;

void KeyboardShow(const Scripting::Bindings::ScriptKeyboardRecord& record, const char*)
{
    g_Keyboard.text = record.text;
    g_Keyboard.active = true;
    g_Keyboard.done = false;
}
std::string KeyboardText()
{
    return g_Keyboard.text;
}
void KeyboardSetText(const char* text)
{
    g_Keyboard.text = text != nullptr ? text : "";
}
void KeyboardSetHideInput(bool) {}
bool KeyboardActive()
{
    return g_Keyboard.active;
}
void KeyboardSetActive(bool active)
{
    g_Keyboard.active = active;
}
bool KeyboardDone()
{
    return g_Keyboard.done;
}
bool KeyboardCanceled()
{
    return false;
}

// Characters the rules care about, then some the static font lacks.
constexpr char16_t kAlphabet[] = {
    u'0', u'5', u'9', u'a', u'j', u'z', u'A', u'M', u'Z', u' ', u'\'', u'.', u',', u'-', u'@', u'+', u'_', u'!',
    u'\t', u'\n', u'\r', 3, 1, 31, 127, u'\u00e9', u'\u00c9', u'\u00df', u'\u0131', u'\u0130', u'\u01c5', u'\u4e2d',
    u'\u0660', 0xD800, 0xDC00, 0xFFFF};

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool More() const { return m_Offset < m_Size; }
    uint8_t Byte() { return m_Offset < m_Size ? m_Data[m_Offset++] : 0; }
    // A character of the alphabet, or (high bit set) any 16-bit unit.
    char16_t Char()
    {
        const uint8_t b = Byte();
        if ((b & 0x80) != 0)
            return static_cast<char16_t>((Byte() << 8) | Byte());
        return kAlphabet[b % std::size(kAlphabet)];
    }
    std::u16string Text()
    {
        const int length = Byte() % 12;
        std::u16string text;
        for (int i = 0; i < length; ++i)
            text.push_back(Char());
        return text;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

[[noreturn]] void Fail()
{
    std::abort();
}

bool AsciiLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The whole text under the rule, as characters typed one after another make it.
bool PassesRule(ValidationRule rule, const std::u16string& text)
{
    switch (rule)
    {
    case ValidationRule::NoRule: return true;
    case ValidationRule::IntegerRule:
    case ValidationRule::DecimalRule:
    {
        bool point = false;
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char16_t c = text[i];
            if (c >= u'0' && c <= u'9')
                continue;
            if (c == u'-' && i == 0)
                continue;
            if (c == u'.' && rule == ValidationRule::DecimalRule && !point)
            {
                point = true;
                continue;
            }
            return false;
        }
        return true;
    }
    case ValidationRule::LettersDigitsRule:
        for (char16_t c : text)
            if (!AsciiLetterOrDigit(c))
                return false;
        return true;
    case ValidationRule::PersonNameRule:
    {
        char16_t previous = u' ';
        int apostrophes = 0;
        for (char16_t c : text)
        {
            if (System::Char::IsLetter(c))
            {
                if (System::Char::IsLower(c) && previous == u' ' && System::Char::ToUpper(c) != c)
                    return false;
                if (System::Char::IsUpper(c) && previous != u' ' && previous != u'\'' && System::Char::ToLower(c) != c)
                    return false;
            }
            else if (c == u'\'' || c == u' ')
            {
                if (previous == u' ' || previous == u'\'')
                    return false;
                if (c == u'\'' && ++apostrophes > 1)
                    return false;
            }
            else
                return false;
            previous = c;
        }
        return true;
    }
    case ValidationRule::MailAddressRule:
    {
        const std::u16string special = u"!#$%&'*+-/=?^_`{|}~";
        char16_t previous = u' ';
        int ats = 0;
        for (char16_t c : text)
        {
            if (c == u'@')
            {
                if (++ats > 1)
                    return false;
            }
            else if (c == u'.')
            {
                if (previous == u'.')
                    return false;
            }
            else if (!AsciiLetterOrDigit(c) && special.find(c) == std::u16string::npos)
                return false;
            previous = c;
        }
        return true;
    }
    }
    return false;
}

std::u16string ValueOf(InputField* field)
{
    System::String* text = field->get_text();
    if (text == nullptr)
        Fail();
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

void Check(InputField* field, bool inPlace)
{
    const std::u16string value = ValueOf(field);
    if (!PassesRule(field->get_validation(), value))
        Fail();
    if (field->get_characterLimit() > 0 && static_cast<int32_t>(value.size()) > field->get_characterLimit())
        Fail();
    const int32_t length = static_cast<int32_t>(value.size());
    if (field->get_anchorIndex() < 0 || field->get_anchorIndex() > length || field->get_focusIndex() < 0 ||
        field->get_focusIndex() > length)
        Fail();
    // Pastes and typing in place leave no control characters but tab and newline.
    if (inPlace && field->get_validation() == ValidationRule::NoRule)
        for (char16_t c : value)
            if (c < 32 && c != u'\t' && c != u'\n')
                Fail();
}

void QueueKey(int32_t keyCode, char16_t character, int32_t modifiers)
{
    GUIEventRecord key;
    key.type = static_cast<GUIEventRecord::Type>(4);
    key.keyCode = keyCode;
    key.character = character;
    key.modifiers = modifiers;
    GetGUIEventManager().QueueEvent(key);
}

// A static font with 10-unit glyphs for printable ASCII and Latin-1.
Font* MakeFont()
{
    TextRenderingPrivate::Font::InitializeClass();
    auto* font = static_cast<TextRenderingPrivate::Font*>(
        Nuvra::Object::Produce(TextRenderingPrivate::Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    font->Reset();
    font->m_FontSize = 10;
    font->m_LineSpacing = 20.0f;
    std::vector<TextRenderingPrivate::CharacterInfo> glyphs;
    for (uint32_t c = 32; c < 0x180; ++c)
    {
        TextRenderingPrivate::CharacterInfo info;
        info.index = c;
        info.width = 10.0f;
        info.vert = Rectf(0.0f, 0.0f, 10.0f, -10.0f);
        glyphs.push_back(info);
    }
    font->SetCharacterInfo(glyphs);
    auto* wrapper = Runtime::New<Font>();
    Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(wrapper), font);
    return wrapper;
}

struct Scene
{
    GameObject* canvas;
    Font* font;
};

Scene Initialize()
{
    Scene scene;
    scene.canvas = InitializeUIFuzz();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterInternalCall("NuvraEngine.Application::get_platform", reinterpret_cast<const void*>(&FuzzPlatform));
    static Nuvra::InputManager input(kMemBaseObject, kCreateObjectDefault);
    input.Reset();
    SetManagerInContext(ManagerContext::kInputManager, &input);
    static Scripting::Bindings::ScriptHostServices services;
    services.showKeyboard = &KeyboardShow;
    services.keyboardText = &KeyboardText;
    services.setKeyboardText = &KeyboardSetText;
    services.setKeyboardHideInput = &KeyboardSetHideInput;
    services.keyboardActive = &KeyboardActive;
    services.setKeyboardActive = &KeyboardSetActive;
    services.keyboardDone = &KeyboardDone;
    services.keyboardCanceled = &KeyboardCanceled;
    Scripting::Bindings::SetScriptHostServices(&services);
    scene.canvas->SetActive(true);
    scene.font = MakeFont();
    return scene;
}

void EditInPlace(InputField* field, Reader& in)
{
    field->TakeFocus();
    bool selectedAll = false;
    while (in.More())
    {
        if (!field->get_hasFocus())
        {
            field->TakeFocus();
            selectedAll = true;
        }
        if (!selectedAll)
            field->CaretToEnd(false);
        selectedAll = false;
        const uint8_t op = in.Byte();
        switch (op % 7)
        {
        case 0:
            for (char16_t c : in.Text())
                QueueKey(c == u'\n' || c == u'\r' ? 13 : 0, c, 0);
            break;
        case 1:
        {
            const std::u16string text = in.Text();
            SetSystemCopyBuffer(System::String::ToUtf8(System::String::NewUtf16(text.data(), int32_t(text.size()))));
            QueueKey('v', u'v', 2);
            break;
        }
        case 2:
        {
            const std::u16string text = in.Text();
            field->TypeText(System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size())));
            break;
        }
        case 3:
            QueueKey('a', u'a', 2);
            selectedAll = true;
            break;
        case 4: QueueKey(8, 0, 0); break;
        case 5: QueueKey(13, u'\n', 0); break;
        default: QueueKey(27, 0, 0); break;
        }
        field->OnUpdateSelected(nullptr);
        GetGUIEventManager().Clear();
        Check(field, true);
    }
    field->EndEdit();
    Check(field, true);
}

void EditOnKeyboard(InputField* field, Reader& in)
{
    field->TakeFocus();
    while (in.More())
    {
        if (!field->get_hasFocus())
            field->TakeFocus();
        const uint8_t op = in.Byte();
        const std::u16string text = in.Text();
        const std::string typed = System::String::ToUtf8(System::String::NewUtf16(text.data(), int32_t(text.size())));
        if ((op & 1) != 0)
            g_Keyboard.text += typed;
        else
            g_Keyboard.text = typed;
        g_Keyboard.done = (op & 6) == 6;
        field->LateUpdate();
        Check(field, false);
        // The keyboard holds what the field took from it, as the field reads it back: the host's
        // bytes may differ (two lone surrogates appended one after the other read as a pair).
        System::String* held = System::String::NewUtf8(g_Keyboard.text.data(), int32_t(g_Keyboard.text.size()));
        if (!System::String::Equals(held, field->get_text()))
            Fail();
    }
    field->EndEdit();
    Check(field, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Scene scene = Initialize();
    Reader in(data, size);
    const uint8_t type = in.Byte();
    const uint8_t limit = in.Byte();
    const uint8_t flags = in.Byte();
    g_Platform = (flags & 1) != 0 ? 8 : 2;
    g_Keyboard = FakeKeyboard{};

    GameObject* element = MakeUIFuzzElement(scene.canvas);
    auto* field = element->AddComponent<InputField>();
    GameObject* labelObject = MakeUIFuzzElement(element);
    auto* label = labelObject->AddComponent<NuvraEngine::UI::Text>();
    label->set_font(scene.font);
    field->set_labelText(label);
    element->SetActive(true);
    labelObject->SetActive(true);
    field->set_lineMode(static_cast<LineMode>((flags >> 1) % 3));
    field->set_contentType(static_cast<ContentType>(type % 9));
    field->set_characterLimit(limit % 24);
    GetGUIEventManager().Clear();

    if (g_Platform == 8)
        EditOnKeyboard(field, in);
    else
        EditInPlace(field, in);
    // The frame's rebuild, as the player runs it after the scripts.
    NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    Object::DestroyImmediate(element);
    NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    // The frame's finalizer pump: text generators the collector found unreachable free their
    // native buffers.
    Runtime::GarbageCollector::RunPendingFinalizers();
    return 0;
}
