/*
 * Builds scripted routines and end callbacks that write to one shared log, so a test can check the
 * order of steps and endings together. The log outlives each test, and nothing here empties it.
 */
#include "tests/game/framework/scene/RoutineTestSupport.h"

#include "tests/game/framework/scene/SceneTestHost.h"

std::vector<std::string>& RoutineLog()
{
    static std::vector<std::string> log;
    return log;
}

void SpendRealTime(double seconds)
{
    SceneTest::SpendRealTimeForTests(seconds);
}

void EndRecorder::OnEnd(CoroutineEx* record, RoutineEndReason reason)
{
    // Logging and the snapshots come before the optional throw, so a throwing callback still
    // leaves its evidence.
    RoutineLog().push_back(m_Label + " end " + std::to_string(static_cast<int>(reason)));
    m_SawListed = CoroutineMgr::IsRunning(record);
    m_SawError = record->get_Error() == nullptr ? "" : System::String::ToUtf8(record->get_Error());
    m_SawPooled = CoroutineMgr::GetPooledCount();
    m_SawRecord = record;
    if (m_Throw)
        Runtime::ThrowInvalidOperation("callback failed");
}

void RegisterRoutineTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("FrameworkSceneTests.dll");
    Runtime::RegisterClass<PlanRoutine, System::Object>(tests, "Tests", "PlanRoutine");
    Runtime::RegisterClass<EndRecorder, System::Object>(tests, "Tests", "EndRecorder");
}

// MoveNext logs before it checks for the end, so label "a" with plan "ng" logs a.0, a.1 and a
// final a.2 if run to completion.
PlanRoutine* Plan(const char* label, const char* plan, System::Object* given)
{
    PlanRoutine* routine = Runtime::New<PlanRoutine>();
    routine->m_Label = label;
    routine->m_Plan = plan;
    routine->m_Given = given;
    return routine;
}

RoutineCallback* EndLogger(const char* label, EndRecorder** recorder)
{
    EndRecorder* target = Runtime::New<EndRecorder>();
    target->m_Label = label;
    // Callers that only need the log line pass null.
    if (recorder != nullptr)
        *recorder = target;
    return static_cast<RoutineCallback*>(
        System::Delegate::Of<&EndRecorder::OnEnd>(Runtime::ClassOf<RoutineCallback>(), target));
}
