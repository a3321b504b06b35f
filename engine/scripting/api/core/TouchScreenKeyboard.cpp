/*
 * Connects a script's keyboard object to the keyboard record the engine makes for it. Each Open
 * form ends in the constructor, which packs the options into one struct and hands it to the engine
 * with the object itself. From then on the instance methods pass the object along, and text and
 * state are read from the engine instead of being held here. The record ends through Destroy,
 * called directly or from Finalize.
 */
#include "engine/scripting/api/core/TouchScreenKeyboard.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
using KeyboardArguments = TouchScreenKeyboard_InternalConstructorHelperArguments;

// The "&" in the name marks the struct as passed by reference, which is a pointer in the native
// signature. The object comes first there but is not part of the managed parameter list.
InternalCall<void(TouchScreenKeyboard*, KeyboardArguments*, System::String*, System::String*)> s_KeyboardCreate{
    "NuvraEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
    "NuvraEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)"};
InternalCall<void(TouchScreenKeyboard*)> s_KeyboardDestroy{"NuvraEngine.TouchScreenKeyboard::Destroy()"};
InternalCall<System::String*(TouchScreenKeyboard*)> s_KeyboardText{"NuvraEngine.TouchScreenKeyboard::get_text()"};
InternalCall<void(TouchScreenKeyboard*, System::String*)> s_KeyboardSetText{
    "NuvraEngine.TouchScreenKeyboard::set_text(System.String)"};
InternalCall<void(int32_t)> s_KeyboardHideInput{"NuvraEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)"};
InternalCall<int32_t(TouchScreenKeyboard*)> s_KeyboardActive{"NuvraEngine.TouchScreenKeyboard::get_active()"};
InternalCall<void(TouchScreenKeyboard*, int32_t)> s_KeyboardSetActive{
    "NuvraEngine.TouchScreenKeyboard::set_active(System.Boolean)"};
InternalCall<int32_t(TouchScreenKeyboard*)> s_KeyboardDone{"NuvraEngine.TouchScreenKeyboard::get_done()"};
InternalCall<int32_t(TouchScreenKeyboard*)> s_KeyboardCanceled{"NuvraEngine.TouchScreenKeyboard::get_wasCanceled()"};
} // namespace

TouchScreenKeyboard::TouchScreenKeyboard(System::String* text, int32_t keyboardType, bool autocorrection,
                                         bool multiline, bool secure, bool alert, System::String* textPlaceholder)
{
    // Lives only until the constructor returns, so the engine must take what it needs during the
    // create call. Opening with NumberPad and autocorrection alone fills it with 4, 1, 0, 0, 0.
    KeyboardArguments arguments{};
    arguments.keyboardType = static_cast<uint32_t>(keyboardType);
    arguments.autocorrection = autocorrection ? 1u : 0u;
    arguments.multiline = multiline ? 1u : 0u;
    arguments.secure = secure ? 1u : 0u;
    arguments.alert = alert ? 1u : 0u;
    TouchScreenKeyboard_InternalConstructorHelper(arguments, text, textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               System::String* textPlaceholder)
{
    return Runtime::New<TouchScreenKeyboard>(text, static_cast<int32_t>(keyboardType), autocorrection, multiline,
                                             secure, alert, textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false, System::String::GetEmpty());
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline)
{
    return Open(text, keyboardType, autocorrection, multiline, false, false, System::String::GetEmpty());
}

void TouchScreenKeyboard::Finalize()
{
    // Runs before the base class finalizer, while the object is still whole. After an explicit
    // Destroy this is a second call for the same object, so the engine side has to accept one
    // whose record is gone.
    Destroy();
    System::Object::Finalize();
}

void TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(KeyboardArguments& arguments,
                                                                        System::String* text,
                                                                        System::String* textPlaceholder)
{
    // Reached from the constructor body, when the member initializer has already set m_Keyboard to
    // null. The methods here never assign that field themselves.
    s_KeyboardCreate(this, &arguments, text, textPlaceholder);
}

void TouchScreenKeyboard::Destroy()
{
    s_KeyboardDestroy(this);
}

System::String* TouchScreenKeyboard::get_text()
{
    return s_KeyboardText(this);
}

void TouchScreenKeyboard::set_text(System::String* value)
{
    s_KeyboardSetText(this, value);
}

void TouchScreenKeyboard::set_hideInput(bool value)
{
    s_KeyboardHideInput(value ? 1 : 0);
}

bool TouchScreenKeyboard::get_active()
{
    // The engine answers with an int32_t; any non-zero value counts as true, as in get_done and
    // get_wasCanceled.
    return s_KeyboardActive(this) != 0;
}

void TouchScreenKeyboard::set_active(bool value)
{
    s_KeyboardSetActive(this, value ? 1 : 0);
}

bool TouchScreenKeyboard::get_done()
{
    return s_KeyboardDone(this) != 0;
}

bool TouchScreenKeyboard::get_wasCanceled()
{
    return s_KeyboardCanceled(this) != 0;
}

void KeyboardArguments::RegisterClass(Runtime::ClassBuilder<KeyboardArguments>& builder)
{
    // Listed in the struct's own order under the C++ field names; a new option needs a field
    // there, an entry here and a line in the constructor.
    builder.Field("keyboardType", &KeyboardArguments::keyboardType);
    builder.Field("autocorrection", &KeyboardArguments::autocorrection);
    builder.Field("multiline", &KeyboardArguments::multiline);
    builder.Field("secure", &KeyboardArguments::secure);
    builder.Field("alert", &KeyboardArguments::alert);
}
} // namespace NuvraEngine
