// The GUI's text editing over arbitrary input: a text of any UTF-16 units (lone and paired
// surrogates included) edited by a sequence of key events of the editor's table, operations by
// number, typed characters, pastes of arbitrary text and indices set from scripts, then run
// through GUI.TextFieldCore with an arbitrary maximum length and mask character over a press and a
// repaint, then through both text field handlers (the on-screen keyboard's and the one of fields
// with a keyboard) over arbitrary presses, drags, releases, key presses (any character and key
// code, with an input-method composition) and repaints. After every step the caret and the anchor
// lie on the text and never between the halves of a surrogate pair, and a non-negative maximum
// length holds.
#include "fuzz/IMGUIFuzzSetup.h"

#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/ScriptableObject.h"
#include "platform/runtime/ClassOf.h"

#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/TextFieldEditor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
const char* const kKeys[] = {"left", "right", "up", "down", "#left", "#right", "#up", "#down", "delete", "backspace",
                             "home", "end", "^left", "^right", "^up", "^down", "%left", "%right", "#^left", "#^right",
                             "#^up", "#^down", "#home", "#end", "^delete", "^backspace", "%backspace", "^a", "^x",
                             "^c", "^v", "#delete", "#insert", "tab", "a", "^z"};

struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint16_t Unit() { return uint16_t(Byte() | (Byte() << 8)); }
    int32_t Int() { return int32_t(uint32_t(Unit()) | (uint32_t(Unit()) << 16)); }
};

void CheckIndices(NuvraEngine::TextFieldEditor& editor)
{
    System::String* text = editor.get_text();
    const int32_t length = text->GetLength();
    const char16_t* units = text->GetChars();
    for (int32_t index : {editor.get_caretIndex(), editor.get_anchorIndex()})
    {
        if (index < 0 || index > length)
            std::abort();
        if (index > 0 && index < length && units[index - 1] >= 0xD800 && units[index - 1] <= 0xDBFF &&
            units[index] >= 0xDC00 && units[index] <= 0xDFFF)
            std::abort();
    }
}

NuvraEngine::GUISkin* FuzzSkin()
{
    static NuvraEngine::GUISkin* skin =
        static_cast<NuvraEngine::GUISkin*>(Scripting::CreateScriptableObjectByName("GUISkin"));
    return skin;
}

System::String* ReadText(Reader& in)
{
    const int32_t count = in.Byte();
    std::u16string units;
    for (int32_t i = 0; i < count && in.More(); ++i)
        units += char16_t(in.Unit());
    return System::String::NewUtf16(units.data(), int32_t(units.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeIMGUIFuzz();
    (void)initialized;
    Reader in{data, size};
    const int32_t maxLength = int32_t(int8_t(in.Byte()));
    const char16_t mask = char16_t(in.Unit());
    auto* editor = Runtime::New<NuvraEngine::TextFieldEditor>();
    editor->multiline = (in.Byte() & 1) != 0;
    editor->controlID = 7;
    editor->set_text(ReadText(in));
    for (int step = 0; step < 256 && in.More(); ++step)
    {
        const uint8_t op = in.Byte();
        switch (op % 6)
        {
        case 0:
            editor->HandleKey(NuvraEngine::Event::KeyEventFromDescription(
                System::String::NewUtf8(kKeys[in.Byte() % (sizeof(kKeys) / sizeof(kKeys[0]))])));
            break;
        case 1: editor->Perform(int32_t(in.Byte()) - 8); break;
        case 2: editor->InsertChar(char16_t(in.Unit())); break;
        case 3:
            NuvraEngine::GUIUtility::set_systemCopyBuffer(ReadText(in));
            editor->Paste();
            break;
        case 4:
            editor->set_caretIndex(in.Int());
            editor->set_anchorIndex(in.Int());
            break;
        default:
            editor->SelectToPoint(NuvraEngine::Vector2{float(in.Int() % 4096), float(in.Int() % 4096)});
            break;
        }
        CheckIndices(*editor);
    }
    NuvraEngine::GUIUtility::set_systemCopyBuffer(nullptr);

    // The field over the edited text, with the maximum length and the mask of the input.
    GUIRuntimeState& state = GetGUIRuntimeState();
    static GUIControlIDList list;
    NuvraEngine::Event::Internal_MakeMasterEventCurrent();
    auto* style = NuvraEngine::GUIStyle::noStyle();
    auto* content = Runtime::New<NuvraEngine::GUIContent>(editor->get_text());
    for (int64_t type : {kGUIMouseDown, kGUIRepaint})
    {
        GUIEventRecord& event = state.GetCurrentEvent();
        event.type = type;
        event.position[0] = 5;
        event.position[1] = 5;
        state.BeginOnGUI(&list);
        state.GetClipStack().Begin(event);
        NuvraEngine::GUI::TextFieldCore(NuvraEngine::Rect{0, 0, 100, 20}, 7, content, editor->multiline, maxLength,
                                        style, (mask & 1) != 0 ? content->get_text() : nullptr, mask);
        state.GetClipStack().End(state.GetCurrentEvent());
        state.EndOnGUI();
        if (maxLength >= 0 && content->get_text()->GetLength() > maxLength)
            std::abort();
    }
    // Both handlers over arbitrary events, in a skin (whose settings the handler of fields with a
    // keyboard reads).
    NuvraEngine::GUI::SetSkinCore(FuzzSkin());
    static Nuvra::InputManager input(kMemBaseObject, kCreateObjectDefault);
    static const bool inputReset = (input.Reset(), true);
    (void)inputReset;
    SetManagerInContext(ManagerContext::kInputManager, &input);
    input.compositionString = (in.Byte() & 1) != 0 ? "ka" : "";
    NuvraEngine::GUI::handheldTextInput = (in.Byte() & 1) != 0;
    static const int64_t kTypes[] = {kGUIMouseDown, kGUIMouseDrag, kGUIMouseUp, kGUIKeyDown, kGUIRepaint, kGUILayout};
    for (int step = 0; step < 64 && in.More(); ++step)
    {
        GUIEventRecord& event = state.GetCurrentEvent();
        event.type = kTypes[in.Byte() % (sizeof(kTypes) / sizeof(kTypes[0]))];
        event.position[0] = float(int8_t(in.Byte()));
        event.position[1] = float(int8_t(in.Byte()));
        event.character = in.Unit();
        event.keyCode = uint16_t(in.Byte());
        event.modifiers = in.Byte();
        event.clickCount = in.Byte() % 4;
        state.BeginOnGUI(&list);
        state.GetClipStack().Begin(event);
        NuvraEngine::GUI::TextFieldCore(NuvraEngine::Rect{0, 0, 100, 20}, 7, content, editor->multiline, maxLength,
                                        style, (mask & 1) != 0 ? content->get_text() : nullptr, mask);
        state.GetClipStack().End(state.GetCurrentEvent());
        state.EndOnGUI();
        if (maxLength >= 0 && content->get_text()->GetLength() > maxLength)
            std::abort();
        CheckIndices(*static_cast<NuvraEngine::TextFieldEditor*>(NuvraEngine::GUIUtility::GetControlState(
            Runtime::ClassOf<NuvraEngine::TextFieldEditor>()->GetTypeObject(), 7)));
    }
    NuvraEngine::GUI::handheldTextInput = true;
    NuvraEngine::GUIUtility::set_keyboardControl(0);
    NuvraEngine::GUIUtility::set_hotControl(0);
    NuvraEngine::GUI::touchTextFieldId = -1;
    return 0;
}
