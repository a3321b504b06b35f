// CoroutineUtil: waits that poll a condition. PollUntil's coroutine ends at once for a null
// condition; else it calls the condition at once and then after every wait of half a second of
// game time (WaitForSeconds), ending when the condition gives true or, without a further call,
// once the waits add up to the time-out (counted in half seconds, however long each wait really
// took). The ten-second form calls the condition at most 20 times. Disposing of the coroutine
// ends it; Reset is not supported (NotSupportedException). Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

// () -> bool.
class PollCondition final : public System::MulticastDelegate
{
};

class PollUntilRoutine final : public System::Object,
                               public System::Collections::IEnumerator,
                               public System::IDisposable
{
public:
    PollUntilRoutine() {}
    PollUntilRoutine(PollCondition* test, float seconds) : condition(test), timeout(seconds) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<PollUntilRoutine>& builder);

private:
    PollCondition* condition = nullptr;
    float timeout = 0.0f;
    float elapsed = 0.0f;
    int32_t step = 0;
    System::Object* current = nullptr;
};

class CoroutineUtil
{
public:
    static constexpr float kPollInterval = 0.5f;
    static constexpr float kDefaultTimeout = 10.0f;

    static System::Collections::IEnumerator* PollUntil(PollCondition* condition, float timeout);
    static System::Collections::IEnumerator* PollUntil(PollCondition* condition)
    {
        return PollUntil(condition, kDefaultTimeout);
    }
};
