// DelayedCall: a routine that calls an action once after a wait: the first step yields a wait of
// its seconds (NuvraEngine.WaitForSeconds), the next invokes the action (none: nothing) and
// ends; later steps and a disposed routine do nothing more. Reset is not supported
// (NotSupportedException). Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

// () -> void.
class DelayedAction final : public System::MulticastDelegate
{
};

class DelayedCall final : public System::Object,
                          public System::Collections::IEnumerator,
                          public System::IDisposable
{
public:
    DelayedCall() {}
    DelayedCall(float wait, DelayedAction* call) : seconds(wait), action(call) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<DelayedCall>& builder);

private:
    float seconds = 0.0f;
    DelayedAction* action = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};
