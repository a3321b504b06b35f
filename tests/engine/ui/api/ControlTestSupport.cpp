/*
 * Turns event invocations into text that tests can compare in order: Listen adds a named listener
 * to an event, and its Invoke appends the name and the first argument to one static log. That log
 * outlives each fixture, so the constructor empties it and resets the time scale before it builds
 * the canvas and the event system. Pointer and Move tie their event data to that system.
 */
#include "tests/engine/ui/api/ControlTestSupport.h"

#include "engine/scripting/api/core/Time.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"

#include <cstdio>

std::vector<std::string>& RecordingCall::Log()
{
    static std::vector<std::string> log;
    return log;
}

void RecordingCall::Invoke(NuvraEngine::Events::ArgumentArray* args)
{
    std::string entry = name;
    if (args != nullptr && args->GetLength() > 0)
    {
        System::Object* argument = args->At(0);
        if (argument != nullptr && argument->GetClass() == Runtime::ClassOf<bool>())
            entry += Runtime::Unbox<bool>(argument) ? " true" : " false";
        else if (argument != nullptr)
        {
            // Any non-null argument that is not a bool is unboxed as a float, so listeners suit
            // events sending one of these two. %g writes 4.0 as "4".
            char text[32];
            std::snprintf(text, sizeof text, " %g", static_cast<double>(Runtime::Unbox<float>(argument)));
            entry += text;
        }
    }
    Log().push_back(entry);
    if (then)
        then();
}

ControlTest::ControlTest()
{
    RecordingCall::Log().clear();
    NuvraEngine::Time::set_timeScale(1.0f);
    canvas = MakeCanvas("Canvas");
    systemObject = NewObject("EventSystem");
    system = Add<NuvraEngine::UI::EventSystem>(systemObject);
}

ControlTest::~ControlTest()
{
    NuvraEngine::Time::set_timeScale(1.0f);
}

void ControlTest::Listen(NuvraEngine::Events::EngineEventBase* event, const char* name, std::function<void()> then)
{
    auto* call = Runtime::New<RecordingCall>();
    call->name = name;
    call->then = std::move(then);
    event->AddCall(call);
}

NuvraEngine::UI::PointerEventData* ControlTest::Pointer(NuvraEngine::UI::InputButton button)
{
    auto* data = Runtime::New<NuvraEngine::UI::PointerEventData>(system);
    data->button = button;
    return data;
}

NuvraEngine::UI::AxisEventData* ControlTest::Move(NuvraEngine::UI::MoveDirection direction)
{
    auto* data = Runtime::New<NuvraEngine::UI::AxisEventData>(system);
    data->moveDir = direction;
    return data;
}
