/*
 * Records the calls that reach the test components and answers raycasts from rectangles the test
 * supplies. The handlers and the input module append to one shared log, so a test can check the
 * order of calls across objects. The raycaster stays out of that log and appends its hits unsorted
 * to the caller's list.
 */
#include "tests/engine/ui/events/EventTestSupport.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using namespace NuvraEngine::UI;

// The log is created on first use and lives for the whole process, so lines stay from one test to
// the next until someone clears it.
std::vector<std::string>& RecordingHandler::Log()
{
    static std::vector<std::string> log;
    return log;
}

// The order is fixed: use the data, log, run the hook, then fail. A failing handler has therefore
// already left its line and its hook's effects.
void RecordingHandler::Record(const char* event, BaseEventData* data)
{
    if (m_Use && data != nullptr)
        data->Use();
    Log().push_back(Utf8(Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->get_name()) + " " + event);
    if (m_Hook != nullptr && m_HookEvent == event)
    {
        std::function<void()>* hook = m_Hook;
        // Cleared before the call, so a hook that causes the same event on this handler again does
        // not re-enter itself.
        m_Hook = nullptr;
        (*hook)();
    }
    if (m_Fail)
        Runtime::ThrowInvalidOperation("handler failed on purpose");
}

void PressHandler::Record(const std::string& event)
{
    RecordingHandler::Log().push_back(Utf8(Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->get_name()) + " " +
                                      event);
}

void PressHandler::OnPointerDown(PointerEventData* data)
{
    m_LastPointerId = data->pointerId;
    Record("down");
}

void PressHandler::OnPointerClick(PointerEventData* data)
{
    Record("click " + std::to_string(data->clickCount));
}

void RectRaycaster::Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* results)
{
    if (m_Targets == nullptr)
        return;
    for (const Target& target : *m_Targets)
    {
        const NuvraEngine::Vector2 p = eventData->position;
        // The edges count as hits: a target from 0 to 100 holds both 0 and 100.
        if (p.x < target.xMin || p.x > target.xMax || p.y < target.yMin || p.y > target.yMax)
            continue;
        RaycastResult hit{};
        hit.gameObject = target.gameObject;
        hit.module = this;
        hit.distance = target.distance;
        // Taken before the hit is added, so it equals the hit's place in the list, counting hits
        // already there. The third hit gets 2 and the fourth 3, which lets equal distances keep
        // their order.
        hit.index = static_cast<float>(results->GetCount());
        hit.depth = target.depth;
        hit.screenPosition = p;
        results->Add(hit);
    }
}

void ScriptedModule::Process()
{
    // The instance id tells apart two modules on the same object, whose names would be equal.
    RecordingHandler::Log().push_back(Utf8(Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->get_name()) +
                                      " process " + std::to_string(GetInstanceID()));
}

void ScriptedModule::ActivateModule()
{
    RecordingHandler::Log().push_back("activate " + std::to_string(GetInstanceID()));
}

void ScriptedModule::DeactivateModule()
{
    RecordingHandler::Log().push_back("deactivate " + std::to_string(GetInstanceID()));
}

void RegisterEventTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("UIEventTests.dll");
    Runtime::RegisterClass<RecordingHandler, NuvraEngine::MonoBehaviour>(tests, "Tests", "RecordingHandler");
    Runtime::RegisterClass<PressHandler, NuvraEngine::MonoBehaviour>(tests, "Tests", "PressHandler");
    Runtime::RegisterClass<RectRaycaster, BaseRaycaster>(tests, "Tests", "RectRaycaster");
    Runtime::RegisterClass<ScriptedModule, BaseInputModule>(tests, "Tests", "ScriptedModule");
}
