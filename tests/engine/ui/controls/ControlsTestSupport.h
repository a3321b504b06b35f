// Test pieces of the control tests: a fixture that gives every UI script class a script object
// (so that clones of stored components keep their class), a world-space canvas of 400 x 400 and
// an event system, pointer data, and a listener that writes each event's argument into a log.
// Main thread only.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/events/EventData.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class MonoScript;
}
namespace NuvraEngine::UI
{
class EventSystem;
}

// Appends `name`, then " " and the argument (an int, or the event data's address as "data") to
// `log`, then runs `then` when set.
class ArgumentLogCall : public NuvraEngine::Events::ListenerCall
{
public:
    void Invoke(NuvraEngine::Events::ArgumentArray* args) override;
    bool Matches(System::Object*, const Runtime::Method*) override { return false; }
    std::string name;
    std::vector<std::string>* log = nullptr;
    // When set, the argument must be this object ("data"), else "other".
    System::Object* expected = nullptr;
    std::function<void()> then;
    static void RegisterClass(Runtime::ClassBuilder<ArgumentLogCall>&) {}
};

void RegisterControlTestClasses();

class ControlsTest : public UIScriptTest
{
protected:
    ControlsTest();
    ~ControlsTest() override;

    // A listener named `name` on the event, writing into `log`.
    ArgumentLogCall* Listen(NuvraEngine::Events::EngineEventBase* event, const char* name,
                            std::function<void()> then = nullptr);
    NuvraEngine::UI::PointerEventData* Pointer();
    // Keeps a parentless tree for the clean-up.
    NuvraEngine::GameObject* Keep(NuvraEngine::GameObject* root);

    NuvraEngine::GameObject* canvas;
    NuvraEngine::UI::EventSystem* system;
    std::vector<std::string> events;

private:
    std::vector<NuvraEngine::GameObject*> m_Kept;
    std::vector<Nuvra::MonoScript*> m_Scripts;
    AddComponentScriptHooks m_PreviousHooks;
};
