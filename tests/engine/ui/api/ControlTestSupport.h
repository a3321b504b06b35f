// Test pieces for the selectable controls: an event listener that writes what it receives into
// one shared log, a controls fixture (an overlay canvas, an event system, pointer events) and
// the look-up of a renderer's colour. Main thread.
#pragma once

#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <functional>
#include <string>
#include <vector>

// Appends "<name>" (no argument) or "<name> <argument>" (a bool as true/false, a float as %g).
class RecordingCall : public NuvraEngine::Events::ListenerCall
{
public:
    void Invoke(NuvraEngine::Events::ArgumentArray* args) override;
    bool Matches(System::Object*, const Runtime::Method*) override { return false; }
    std::string name;
    // Runs after the entry is logged, when set.
    std::function<void()> then;

    static std::vector<std::string>& Log();
    static void RegisterClass(Runtime::ClassBuilder<RecordingCall>&) {}
};

class ControlTest : public UITest
{
protected:
    ControlTest();
    ~ControlTest() override;

    // Adds a recording listener named `name` to the event.
    static void Listen(NuvraEngine::Events::EngineEventBase* event, const char* name,
                       std::function<void()> then = nullptr);
    NuvraEngine::UI::PointerEventData* Pointer(NuvraEngine::UI::InputButton button = NuvraEngine::UI::InputButton::Left);
    NuvraEngine::UI::AxisEventData* Move(NuvraEngine::UI::MoveDirection direction);

    NuvraEngine::GameObject* canvas;
    NuvraEngine::GameObject* systemObject;
    NuvraEngine::UI::EventSystem* system;
};
