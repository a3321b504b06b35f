// Test routines for the routine manager: a plan of steps, each logged as "<label>.<step>@<frame>"
// and yielding by its letter: 'n' null, 'g' the given object, 'x' throws
// InvalidOperationException("boom"), 's' spends 0.02 s of real time then yields null. And an
// end recorder whose method serves as RoutineCallback, logging "<label> end <reason>".
#pragma once

#include "engine/scripting/api/core/Time.h"
#include "game/framework/CoroutineMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>
#include <vector>

std::vector<std::string>& RoutineLog();
// Real time spent by an 's' step.
void SpendRealTime(double seconds);

class PlanRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        RoutineLog().push_back(m_Label + "." + std::to_string(m_Step) + "@" +
                               std::to_string(NuvraEngine::Time::get_frameCount()));
        if (m_Step >= static_cast<int>(m_Plan.size()))
            return false;
        const char letter = m_Plan[size_t(m_Step++)];
        if (letter == 'x')
            Runtime::Throw(Runtime::New<System::InvalidOperationException>(System::String::NewUtf8("boom")));
        if (letter == 's')
            SpendRealTime(0.02);
        m_Current = letter == 'g' ? m_Given : nullptr;
        return true;
    }
    System::Object* get_Current() override { return m_Current; }
    static void RegisterClass(Runtime::ClassBuilder<PlanRoutine>& builder)
    {
        builder.Field("m_Current", &PlanRoutine::m_Current);
        builder.Field("m_Given", &PlanRoutine::m_Given);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PlanRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PlanRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    std::string m_Label;
    std::string m_Plan;
    int m_Step = 0;
    System::Object* m_Current = nullptr;
    System::Object* m_Given = nullptr;
};

class EndRecorder : public System::Object
{
public:
    void OnEnd(CoroutineEx* record, RoutineEndReason reason);
    static void RegisterClass(Runtime::ClassBuilder<EndRecorder>& builder)
    {
        builder.Method<&EndRecorder::OnEnd>("OnEnd");
    }

    std::string m_Label;
    bool m_Throw = false;
    // What the callback saw: whether the record was still listed, its error, the pool's size.
    bool m_SawListed = false;
    std::string m_SawError;
    int32_t m_SawPooled = -1;
    CoroutineEx* m_SawRecord = nullptr;
};

void RegisterRoutineTestClasses();
PlanRoutine* Plan(const char* label, const char* plan, System::Object* given = nullptr);
// A callback logging "<label> end <reason number>".
RoutineCallback* EndLogger(const char* label, EndRecorder** recorder = nullptr);
