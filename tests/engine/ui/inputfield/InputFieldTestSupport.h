// Test pieces of the input field tests: the platform id the application reports (chosen per
// test), a fixture with an event system and an input field whose label uses a static font with
// the printable ASCII range, key events queued for the GUI, and a log of the field's events.
// Main thread only.
#pragma once

#include "engine/core/Objects/InputManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <string>
#include <vector>

// The platform ids of the tests: an in-place editing player and the handheld one.
constexpr int32_t kDesktopPlatform = 2;
constexpr int32_t kHandheldPlatform = 8;
// Binds NuvraEngine.Application::get_platform to the test's choice (before the first call).
void InstallTestPlatform();
void SetTestPlatform(int32_t platform);

class InputFieldTest : public UIScriptTest
{
protected:
    InputFieldTest();
    ~InputFieldTest() override;

    // A field of `w` x `h` under the canvas, its label a text in a static font (10-unit glyphs), its events logged as
    // "value <text>" and "end <text>".
    NuvraEngine::UI::InputField* MakeField(NuvraEngine::UI::ContentType type = NuvraEngine::UI::ContentType::PlainText,
                                           float w = 400, float h = 30);
    // Queues a key-down event for the GUI: key code, typed character, modifiers.
    static void QueueKey(int32_t keyCode, char16_t character = 0, int32_t modifiers = 0);
    // Queues one key event per character (key code = the character).
    static void QueueTyping(const std::u16string& text);
    // The selected field's frame: the queued events, then the late update.
    void Pump(NuvraEngine::UI::InputField* field);
    // Focuses through the late update.
    void Focus(NuvraEngine::UI::InputField* field);
    std::vector<std::string> TakeLog();
    static std::string TextOf(NuvraEngine::UI::InputField* field);

    NuvraEngine::GameObject* canvas;
    NuvraEngine::UI::EventSystem* system;
    // The process's input manager: it stays in the context while the scene is torn down.
    static Nuvra::InputManager& Input();
};
