/*
 * Implements a polling wait as a state machine that is resumed through MoveNext. PollUntil only
 * creates the routine; the condition is first called at the first MoveNext. The step field tells
 * where to resume: 0 before the start, 1 after a wait, -1 when ended. Each true result leaves a
 * wait object in current.
 */
#include "game/ui/CoroutineUtil.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"

bool PollUntilRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        if (condition == nullptr)
            break;
        elapsed = 0.0f;
        // Tested before the first wait, so a condition that already holds ends the routine without
        // delay, even with a time-out of zero.
        if (condition->Invoke<bool>())
            break;
        step = 1;
        current = Runtime::New<NuvraEngine::WaitForSeconds>(CoroutineUtil::kPollInterval);
        return true;
    case 1:
        elapsed += CoroutineUtil::kPollInterval;
        // The time-out is tested first, so the condition is not called once time is up. With a
        // time-out of 1.2 it is called at 0, 0.5 and 1.0, and the third wait, adding up to 1.5,
        // ends the routine.
        if (elapsed >= timeout || condition->Invoke<bool>())
            break;
        current = Runtime::New<NuvraEngine::WaitForSeconds>(CoroutineUtil::kPollInterval);
        return true;
    default: break;
    }
    // Each break above lands here; with -1 a further MoveNext takes the default case and gives
    // false again.
    step = -1;
    return false;
}

void PollUntilRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void PollUntilRoutine::Dispose()
{
    step = -1;
    current = nullptr;
}

void PollUntilRoutine::RegisterClass(Runtime::ClassBuilder<PollUntilRoutine>& builder)
{
    builder.Field("condition", &PollUntilRoutine::condition);
    builder.Field("timeout", &PollUntilRoutine::timeout);
    builder.Field("elapsed", &PollUntilRoutine::elapsed);
    builder.Field("step", &PollUntilRoutine::step);
    builder.Field("current", &PollUntilRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&PollUntilRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PollUntilRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PollUntilRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PollUntilRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

System::Collections::IEnumerator* CoroutineUtil::PollUntil(PollCondition* condition, float timeout)
{
    return Runtime::New<PollUntilRoutine>(condition, timeout);
}
