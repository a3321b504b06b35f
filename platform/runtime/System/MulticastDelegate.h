// System.MulticastDelegate ("mscorlib.dll"): the base of every typed delegate class (callbacks,
// events). It adds nothing to System::Delegate, which already keeps an invocation list: typed
// delegates derive from this class so that code asking "is this a delegate field?" finds them
// below it. `RegisterCoreInterfaces` registers it with System.Collections.IEnumerator,
// System.IDisposable and the asynchronous-call types (System.IAsyncResult, System.AsyncCallback
// and the AsyncResult of delegate calls) in the core library; main thread, registry open.
#pragma once

#include "platform/runtime/System/Delegate.h"

namespace Runtime
{
class Image;
}

namespace System
{
class MulticastDelegate : public Delegate
{
};

void RegisterCoreInterfaces(Runtime::Image* core);
} // namespace System
