// WorkerCallDelegate: the delegate class of the class library's own asynchronous operations
// (a stream's BeginRead, a web request's BeginGetResponse): each binds the blocking form of the
// operation to its object and runs it through System::AsyncResult on the runtime's workers.
// Registered with the class library.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

namespace Runtime::internal
{
class WorkerCallDelegate final : public System::MulticastDelegate
{
};
} // namespace Runtime::internal
