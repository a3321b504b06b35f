// NuvraEngine.Input internal calls, over the input manager and the host's touch table.
#include "engine/core/Objects/InputManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

#include <cstring>

namespace Scripting::Bindings
{
namespace
{
using NuvraEngine::Touch;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

// Highest key code a script may ask about; KeyIsReadable accepts it and refuses 570.
constexpr int32_t kLastKeyCode = 569;
// Mouse buttons live in the same key state as the keyboard, so buttons 0..6 are read as keys
// 323..329, all within the readable range.
constexpr int32_t kFirstMouseButtonKey = 323;
// Unsigned to match the comparison in MouseButtonKey, where a negative button has to fail as well.
constexpr uint32_t kLastMouseButton = 6;

// Code 0 is no key; anything outside 0..569 is refused before the state is read.
bool KeyIsReadable(int32_t code)
{
    // Both bounds are checked here because the key getters pass the code on to the input manager
    // as it is.
    if (code < 0 || code > kLastKeyCode)
        RaiseArgumentException("Invalid KeyCode enum.");
    return code != 0;
}

int32_t MouseButtonKey(int32_t button)
{
    // The cast folds two checks into one: button -1 becomes 4294967295, which is above 6 and is
    // refused like button 7.
    if (static_cast<uint32_t>(button) > kLastMouseButton)
        RaiseArgumentException("Invalid mouse button index.");
    // Button 2, for example, gives key 325.
    return kFirstMouseButtonKey + button;
}

int32_t InputGetKeyInt(int32_t code)
{
    // The order matters: KeyIsReadable runs first, so a bad code raises and code 0 answers false
    // without the input manager being asked.
    return AsBoolean(KeyIsReadable(code) && Nuvra::GetInputManager().GetKey(code));
}
int32_t InputGetKeyDownInt(int32_t code)
{
    return AsBoolean(KeyIsReadable(code) && Nuvra::GetInputManager().GetKeyDown(code));
}
float InputGetAxis(ScriptingStringPtr name)
{
    return Nuvra::GetInputManager().GetAxis(ScriptingStringToCpp(name));
}
float InputGetAxisRaw(ScriptingStringPtr name)
{
    return Nuvra::GetInputManager().GetAxisRaw(ScriptingStringToCpp(name));
}
int32_t InputGetButtonDown(ScriptingStringPtr name)
{
    return AsBoolean(Nuvra::GetInputManager().GetButtonDown(ScriptingStringToCpp(name)));
}
int32_t InputGetMouseButton(int32_t button)
{
    // MouseButtonKey raises on a bad index before the key state is queried; the down and up
    // variants work the same way.
    return AsBoolean(Nuvra::GetInputManager().GetKey(MouseButtonKey(button)));
}
int32_t InputGetMouseButtonDown(int32_t button)
{
    return AsBoolean(Nuvra::GetInputManager().GetKeyDown(MouseButtonKey(button)));
}
int32_t InputGetMouseButtonUp(int32_t button)
{
    return AsBoolean(Nuvra::GetInputManager().GetKeyUp(MouseButtonKey(button)));
}
void InputMousePosition(Vector3* out)
{
    // These zeros are the answer when the host installs no position callback, so the script gets
    // the origin instead of an error.
    float x = 0.0f, y = 0.0f;
    // The table itself is always there, but each callback in it may be null and is tested on its
    // own.
    if (GetScriptHostServices().mousePosition != nullptr)
        GetScriptHostServices().mousePosition(x, y);
    *out = Vector3{x, y, 0.0f};
}
void InputMouseScrollDelta(Vector2* out)
{
    float x = 0.0f, y = 0.0f;
    // Without a host callback the script sees no scrolling.
    if (GetScriptHostServices().mouseScrollDelta != nullptr)
        GetScriptHostServices().mouseScrollDelta(x, y);
    *out = Vector2{x, y};
}
int32_t InputMousePresent()
{
    return 0;
}
int32_t InputTouchCount()
{
    const ScriptHostServices& host = GetScriptHostServices();
    // No callback means no touches, which also makes InputGetTouch refuse every index.
    return host.touchCount != nullptr ? host.touchCount() : 0;
}
Touch InputGetTouch(int32_t index)
{
    // With two touches, indexes 0 and 1 pass and 2 raises. The count is asked again on each call,
    // so an index accepted earlier can be refused later.
    if (index < 0 || index >= InputTouchCount())
        RaiseArgumentException("Index out of bounds.");
    // Zeroed so that bytes the host leaves unwritten reach the script as zero and not as stack
    // contents.
    unsigned char record[kHostTouchRecordSize] = {};
    const ScriptHostServices& host = GetScriptHostServices();
    // The host can still turn down an index that passed the count check; that is reported as an
    // internal error, not as a bad argument.
    if (host.getTouch == nullptr || !host.getTouch(index, record))
        RaiseScriptingException("Internal error.");
    Touch touch;
    // Only the leading kScriptTouchSize bytes of the host's record go to the script. Copying bytes
    // avoids reading the char buffer through a Touch pointer, which alignment and aliasing rules
    // forbid.
    std::memcpy(&touch, record, kScriptTouchSize);
    return touch;
}
void InputSetIMECompositionMode(int32_t mode)
{
    Nuvra::GetInputManager().SetIMECompositionMode(mode);
}
ScriptingStringPtr InputCompositionString()
{
    const EngineString& text = Nuvra::GetInputManager().compositionString;
    // The length is passed explicitly, so it comes from the stored size and not from a search for
    // a terminator.
    return CreateScriptingString(text.c_str(), static_cast<int32_t>(text.size()));
}
void InputSetCompositionCursor(Vector2* position)
{
    Nuvra::InputManager& input = Nuvra::GetInputManager();
    input.compositionCursor[0] = position->x;
    input.compositionCursor[1] = position->y;
}
} // namespace

void RegisterInputInternalCalls()
{
    // Each name is paired with a function whose type is erased by the cast, so the compiler cannot
    // notice a mismatch. When a signature here changes, the script-side declaration has to change
    // with it. The table is static, so it stays valid after this function returns.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Input::GetKeyInt", reinterpret_cast<const void*>(&InputGetKeyInt)},
        {"NuvraEngine.Input::GetKeyDownInt", reinterpret_cast<const void*>(&InputGetKeyDownInt)},
        {"NuvraEngine.Input::GetAxis", reinterpret_cast<const void*>(&InputGetAxis)},
        {"NuvraEngine.Input::GetAxisRaw", reinterpret_cast<const void*>(&InputGetAxisRaw)},
        {"NuvraEngine.Input::GetButtonDown", reinterpret_cast<const void*>(&InputGetButtonDown)},
        {"NuvraEngine.Input::GetMouseButton", reinterpret_cast<const void*>(&InputGetMouseButton)},
        {"NuvraEngine.Input::GetMouseButtonDown", reinterpret_cast<const void*>(&InputGetMouseButtonDown)},
        {"NuvraEngine.Input::GetMouseButtonUp", reinterpret_cast<const void*>(&InputGetMouseButtonUp)},
        {"NuvraEngine.Input::INTERNAL_get_mousePosition", reinterpret_cast<const void*>(&InputMousePosition)},
        {"NuvraEngine.Input::INTERNAL_get_mouseScrollDelta", reinterpret_cast<const void*>(&InputMouseScrollDelta)},
        {"NuvraEngine.Input::get_mousePresent", reinterpret_cast<const void*>(&InputMousePresent)},
        {"NuvraEngine.Input::GetTouch", reinterpret_cast<const void*>(&InputGetTouch)},
        {"NuvraEngine.Input::get_touchCount", reinterpret_cast<const void*>(&InputTouchCount)},
        {"NuvraEngine.Input::set_imeCompositionMode", reinterpret_cast<const void*>(&InputSetIMECompositionMode)},
        {"NuvraEngine.Input::get_compositionString", reinterpret_cast<const void*>(&InputCompositionString)},
        {"NuvraEngine.Input::INTERNAL_set_compositionCursorPos",
         reinterpret_cast<const void*>(&InputSetCompositionCursor)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
