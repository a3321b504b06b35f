// The advertisement bindings' own two-argument delegate type, `Action2<T0,T1>` (managed
// "NuvraEngine.Advertisements.Action`2"), no result; the ad service's events use it with
// (string, bool) and with two references. A plain multicast delegate like `EngineAction2`:
// earlier members of a combined delegate run first; `BeginInvoke` runs it on the runtime's
// asynchronous-call workers (value arguments boxed first) and `EndInvoke` waits for it,
// raising what it raised. Instances register on first use of their C++ type, under the
// definition that RegisterNuvraEngineEventClasses registers. Main thread, except the
// asynchronous calls themselves.
#pragma once

#include "engine/scripting/api/events/internal/EventGenerics.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/MulticastDelegate.h"

namespace NuvraEngine::Advertisements
{
template <class T0, class T1>
class Action2 : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(T0 arg0, T1 arg1, System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state, arg0, arg1);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<Action2>& builder)
    {
        using Events::internal::EventGeneric;
        builder.InstanceOf(Events::internal::GetEventGeneric(EventGeneric::AdvertisementAction2),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>()});
        builder.template Method<&Action2::BeginInvoke>("BeginInvoke");
        builder.template Method<&Action2::EndInvoke>("EndInvoke");
    }
};
} // namespace NuvraEngine::Advertisements
