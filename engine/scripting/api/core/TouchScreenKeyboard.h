// NuvraEngine.TouchScreenKeyboard: the on-screen keyboard a script opens. The object keeps its
// native keyboard record in its first field (null once destroyed); the host shows one keyboard at
// a time and owns its text, visibility and done and cancelled states. Without a record `text`
// reads "", `active`, `done` and `wasCanceled` read false and the setters do nothing. Finalizing
// the object destroys the record. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
// The keyboard layouts, handed to the host unchanged.
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// The options handed to the engine by reference, in this order.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;

    static void RegisterClass(Runtime::ClassBuilder<TouchScreenKeyboard_InternalConstructorHelperArguments>& builder);
};

class TouchScreenKeyboard : public System::Object
{
public:
    TouchScreenKeyboard(System::String* text, int32_t keyboardType, bool autocorrection, bool multiline, bool secure,
                        bool alert, System::String* textPlaceholder);
    void Finalize() override;

    // A new keyboard with these options; the shorter forms have no alert, an empty placeholder and
    // (with four arguments) no secure entry.
    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert, System::String* textPlaceholder);
    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure);
    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline);

    void Destroy();
    System::String* get_text();
    void set_text(System::String* value);
    static void set_hideInput(bool value);
    bool get_active();
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();

    void* m_Keyboard = nullptr;

private:
    void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboard_InternalConstructorHelperArguments& arguments,
                                                       System::String* text, System::String* textPlaceholder);
};
} // namespace NuvraEngine
