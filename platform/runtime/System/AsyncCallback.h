// System.AsyncCallback ("mscorlib.dll"): the delegate called once an asynchronous operation has
// completed, with the operation's IAsyncResult. Registered with the core interfaces.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

namespace System
{
class AsyncCallback : public MulticastDelegate
{
};
} // namespace System
