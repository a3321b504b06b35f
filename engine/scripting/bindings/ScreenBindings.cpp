// NuvraEngine.Screen internal calls over the screen manager, NuvraEngine.Handheld's movie and
// NuvraEngine.TouchScreenKeyboard over the host's keyboard.
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/GarbageCollector.h"

#include <cmath>

namespace Scripting::Bindings
{
namespace
{
// The screen getters ask for the manager on each call and answer zero while there is none, so a
// script may call them before the screen is set up.
int32_t ScreenWidth()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}
int32_t ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}
// A result of 0 also means that there is no screen manager, so a script that divides by the
// density has to test for it first.
float ScreenDpi()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}
// Reports the state the screen is in now. A change requested through the setter shows here only
// once the screen itself reports it.
int32_t ScreenGetFullScreen()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return AsBoolean(screen != nullptr && screen->IsFullscreen());
}
// The state to compare with is the request made before, else the screen's own; only a change is
// asked for.
void ScreenSetFullScreen(int32_t value)
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    // -1 means that no request is waiting. Example: the screen is windowed and a request for 1 is
    // waiting. Setting true then matches the request and does nothing, while setting false differs
    // from it and replaces it with 0. Comparing with the screen's state alone would treat that
    // false as no change and leave the old request in force.
    const int requested = screen->GetRequestedFullScreenState();
    const bool current = requested != -1 ? requested == 1 : screen->IsFullscreen();
    const bool wanted = value != 0;
    if (wanted != current)
        screen->SetRequestedFullScreenState(wanted ? 1 : 0);
}
int32_t ScreenGetOrientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetScreenOrientation() : 0;
}
// The timeout is passed on unchanged, and dropped when there is no screen manager.
void ScreenSetSleepTimeout(int32_t timeout)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenTimeout(timeout);
}

// Turns a colour channel into a byte, rounding to the nearest: 0.25 gives 63.75 + 0.5 = 64.25 and
// so 64, while 1.0 gives 255.5 and so 255.
uint8_t ColorByte(float channel)
{
    // The clamp has to come before the conversion: a float outside the byte's range has no defined
    // result when cast. With it, -0.2 becomes 0 and 1.7 becomes 255.
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<uint8_t>(std::trunc(clamped * 255.0f + 0.5f));
}

int32_t HandheldPlayFullScreenMovie(ScriptingStringPtr path, NuvraEngine::Color* background, int32_t controlMode,
                                    int32_t scalingMode)
{
    const uint8_t color[4] = {ColorByte(background->r), ColorByte(background->g), ColorByte(background->b),
                              ColorByte(background->a)};
    // The UTF-8 copy lives in this local for the length of the host call. The path and colour
    // pointers end with this function, so a host that plays the movie later must copy both.
    const std::string file = Utf8Of(path);
    if (GetScriptHostServices().playFullScreenMovie != nullptr)
        GetScriptHostServices().playFullScreenMovie(file.c_str(), color, controlMode, scalingMode);
    // The script gets 1 whether or not the host has a movie player.
    return 1;
}

// Gives null both for a null wrapper and for one whose record is gone, so the callers need a
// single test. Unlike the renderer calls, these raise no error for such a keyboard.
ScriptKeyboardRecord* KeyboardOf(NuvraEngine::TouchScreenKeyboard* self)
{
    return self != nullptr ? static_cast<ScriptKeyboardRecord*>(self->m_Keyboard) : nullptr;
}

void KeyboardCreate(NuvraEngine::TouchScreenKeyboard* self,
                    NuvraEngine::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
                    ScriptingStringPtr text, ScriptingStringPtr placeholder)
{
    // The wrapper holds this record as a plain pointer, and KeyboardDestroy is what deletes it.
    auto* record = new ScriptKeyboardRecord();
    record->keyboardType = static_cast<int32_t>(arguments->keyboardType);
    record->text = Utf8Of(text);
    // The flags are reduced to exactly 0 or 1, whatever non-zero integer the script passed.
    record->autocorrection = arguments->autocorrection != 0 ? 1 : 0;
    record->multiline = arguments->multiline != 0 ? 1 : 0;
    record->secure = arguments->secure != 0 ? 1 : 0;
    record->alert = arguments->alert != 0 ? 1 : 0;
    // Freed by the keyboard's finalizer: a run that ends while the keyboard is up leaves it there.
    Runtime::GarbageCollector::MarkHeldByCollectedObject(record);
    // Stored before the host is called, so the wrapper already owns the record when the keyboard
    // appears. The host gets a reference that is good only until KeyboardDestroy.
    self->m_Keyboard = record;
    // The placeholder isn't kept in the record. Its text is a temporary that ends with this
    // statement, so the host must copy it if it needs it afterwards.
    if (GetScriptHostServices().showKeyboard != nullptr)
        GetScriptHostServices().showKeyboard(*record, Utf8Of(placeholder).c_str());
}
void KeyboardDestroy(NuvraEngine::TouchScreenKeyboard* self)
{
    ScriptKeyboardRecord* record = KeyboardOf(self);
    if (record == nullptr)
        return;
    // Clearing the field makes a second Destroy find no record and return, and the other keyboard
    // calls then see a keyboard without one.
    self->m_Keyboard = nullptr;
    delete record;
}
ScriptingStringPtr KeyboardText(NuvraEngine::TouchScreenKeyboard* self)
{
    const ScriptKeyboardRecord* record = KeyboardOf(self);
    // Without a record the script gets an empty string, not null.
    if (record == nullptr)
        return CreateScriptingString("");
    // The host's live text comes first, because what the user types isn't written back to the
    // record. Without a host keyboard the record answers: created with "abc" and then set to
    // "xyz", it returns "xyz".
    const std::string text = GetScriptHostServices().keyboardText != nullptr ? GetScriptHostServices().keyboardText()
                                                                              : record->text;
    return CreateScriptingString(text.data(), static_cast<int32_t>(text.size()));
}
void KeyboardSetText(NuvraEngine::TouchScreenKeyboard* self, ScriptingStringPtr text)
{
    ScriptKeyboardRecord* record = KeyboardOf(self);
    if (record == nullptr)
        return;
    // The record is updated first, since the host is handed a pointer into its text. That pointer
    // lasts until the next assignment or the record's deletion.
    record->text = Utf8Of(text);
    if (GetScriptHostServices().setKeyboardText != nullptr)
        GetScriptHostServices().setKeyboardText(record->text.c_str());
}
// Takes no keyboard: the setting belongs to the host's one keyboard and applies even when no
// record exists.
void KeyboardSetHideInput(int32_t hide)
{
    if (GetScriptHostServices().setKeyboardHideInput != nullptr)
        GetScriptHostServices().setKeyboardHideInput(hide != 0);
}
// A state of the host's keyboard; false without a record or a host keyboard.
int32_t KeyboardState(NuvraEngine::TouchScreenKeyboard* self, bool (*state)())
{
    // The order of the tests matters: the host function is called only after both the record and
    // the function pointer are known to be there.
    return AsBoolean(KeyboardOf(self) != nullptr && state != nullptr && state());
}
int32_t KeyboardActive(NuvraEngine::TouchScreenKeyboard* self)
{
    // Passes the function itself, not its result, so that KeyboardState can test it for null. The
    // answer describes the host's single keyboard, so two wrappers that both have records get the
    // same one.
    return KeyboardState(self, GetScriptHostServices().keyboardActive);
}
void KeyboardSetActive(NuvraEngine::TouchScreenKeyboard* self, int32_t active)
{
    // A wrapper whose record is gone can't show or hide the keyboard that another wrapper may be
    // using.
    if (KeyboardOf(self) != nullptr && GetScriptHostServices().setKeyboardActive != nullptr)
        GetScriptHostServices().setKeyboardActive(active != 0);
}
int32_t KeyboardDone(NuvraEngine::TouchScreenKeyboard* self)
{
    return KeyboardState(self, GetScriptHostServices().keyboardDone);
}
int32_t KeyboardCanceled(NuvraEngine::TouchScreenKeyboard* self)
{
    return KeyboardState(self, GetScriptHostServices().keyboardCanceled);
}
} // namespace

void RegisterScreenInternalCalls()
{
    // The strings have to match the script side's class and method names exactly, and the casts
    // hide each function's parameters from the compiler. Changing a signature here means changing
    // the script declaration with it.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Screen::get_width", reinterpret_cast<const void*>(&ScreenWidth)},
        {"NuvraEngine.Screen::get_height", reinterpret_cast<const void*>(&ScreenHeight)},
        {"NuvraEngine.Screen::get_dpi", reinterpret_cast<const void*>(&ScreenDpi)},
        {"NuvraEngine.Screen::get_fullScreen", reinterpret_cast<const void*>(&ScreenGetFullScreen)},
        {"NuvraEngine.Screen::set_fullScreen", reinterpret_cast<const void*>(&ScreenSetFullScreen)},
        {"NuvraEngine.Screen::get_orientation", reinterpret_cast<const void*>(&ScreenGetOrientation)},
        {"NuvraEngine.Screen::set_sleepTimeout", reinterpret_cast<const void*>(&ScreenSetSleepTimeout)},
        {"NuvraEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie",
         reinterpret_cast<const void*>(&HandheldPlayFullScreenMovie)},
        {"NuvraEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
         reinterpret_cast<const void*>(&KeyboardCreate)},
        {"NuvraEngine.TouchScreenKeyboard::Destroy", reinterpret_cast<const void*>(&KeyboardDestroy)},
        {"NuvraEngine.TouchScreenKeyboard::get_text", reinterpret_cast<const void*>(&KeyboardText)},
        {"NuvraEngine.TouchScreenKeyboard::set_text", reinterpret_cast<const void*>(&KeyboardSetText)},
        {"NuvraEngine.TouchScreenKeyboard::set_hideInput", reinterpret_cast<const void*>(&KeyboardSetHideInput)},
        {"NuvraEngine.TouchScreenKeyboard::get_active", reinterpret_cast<const void*>(&KeyboardActive)},
        {"NuvraEngine.TouchScreenKeyboard::set_active", reinterpret_cast<const void*>(&KeyboardSetActive)},
        {"NuvraEngine.TouchScreenKeyboard::get_done", reinterpret_cast<const void*>(&KeyboardDone)},
        {"NuvraEngine.TouchScreenKeyboard::get_wasCanceled", reinterpret_cast<const void*>(&KeyboardCanceled)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
