/*
 * Runs an action after a wait, as a hand-written coroutine. The step field holds the position: 0
 * yields the wait, 1 invokes the action and -1 means finished. The scheduler calls MoveNext and
 * reads the yielded wait through get_Current.
 */
#include "game/script/DelayedCall.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

bool DelayedCall::MoveNext()
{
    // Cleared on each call, so the old wait is not offered again once the routine has ended.
    current = nullptr;
    switch (step)
    {
    case 0:
        step = 1;
        current = Runtime::New<NuvraEngine::WaitForSeconds>(seconds);
        return true;
    case 1:
        // Marked finished before the action runs, so an action that throws or calls back into
        // MoveNext cannot make it run twice.
        step = -1;
        if (action != nullptr)
            action->Invoke();
        return false;
    default: return false;
    }
}

void DelayedCall::Reset()
{
    Runtime::ThrowNotSupported();
}

void DelayedCall::Dispose()
{
    // MoveNext now takes its default case, so disposing during the wait cancels the action.
    step = -1;
    current = nullptr;
}

void DelayedCall::RegisterClass(Runtime::ClassBuilder<DelayedCall>& builder)
{
    builder.Field("seconds", &DelayedCall::seconds);
    builder.Field("action", &DelayedCall::action);
    builder.Field("step", &DelayedCall::step);
    builder.Field("current", &DelayedCall::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&DelayedCall::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DelayedCall::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DelayedCall::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DelayedCall::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
