/*
 * Keeps the root domain's name and unhandled-exception handler in one file-local state object,
 * while the domain itself is published through an atomic pointer. The handler is stored as a GC
 * handle, because the state lies outside the collected heap. Setting a handler swaps handles under
 * the lock; reporting fetches the delegate under that lock and invokes it after the lock is
 * released.
 */
#include "platform/runtime/Domain.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Runtime
{
namespace
{
struct DomainState
{
    std::mutex lock;
    std::string name;
    uint32_t handlerHandle = 0;
};

DomainState& GetState()
{
    // Not destroyed at exit, so code that still runs during shutdown can use the lock and the
    // name.
    static DomainState* s_State = new DomainState;
    return *s_State;
}

std::atomic<Domain*> s_Root{nullptr};
} // namespace

Domain* Domain::GetRoot()
{
    return s_Root.load(std::memory_order_acquire);
}

const char* Domain::GetName() const
{
    return GetState().name.c_str();
}

void Domain::SetUnhandledExceptionHandler(System::Delegate* handler)
{
    DomainState& state = GetState();
    // A null handler yields handle 0, which Free ignores, so removal takes the same path as
    // replacement.
    const uint32_t handle = GCHandle::New(handler);
    uint32_t previous;
    {
        std::lock_guard<std::mutex> lock(state.lock);
        previous = state.handlerHandle;
        state.handlerHandle = handle;
    }
    GCHandle::Free(previous);
}

System::Delegate* Domain::GetUnhandledExceptionHandler() const
{
    DomainState& state = GetState();
    // Held until the handle is resolved: a concurrent setter must take the lock to swap the handle
    // out and frees it only afterwards.
    std::lock_guard<std::mutex> lock(state.lock);
    return static_cast<System::Delegate*>(GCHandle::GetTarget(state.handlerHandle));
}

void Domain::ReportUnhandledException(System::Exception* exception)
{
    System::Delegate* handler = GetUnhandledExceptionHandler();
    if (handler == nullptr)
    {
        const Class* klass = GetObjectClass(exception);
        ManagedRuntime::ReportError("Unhandled exception: %s: %s", klass ? klass->GetFullName().c_str() : "(null)",
                                    System::String::ToUtf8(exception ? exception->GetMessage() : nullptr).c_str());
        return;
    }
    try
    {
        // The lock is no longer held, so the handler may itself replace the handler without
        // deadlock.
        handler->Invoke(exception);
    }
    catch (System::Exception* thrown)
    {
        // Reported directly, since going through ReportUnhandledException would call the failing
        // handler again.
        const Class* klass = GetObjectClass(thrown);
        ManagedRuntime::ReportError("The unhandled-exception handler threw an exception of class '%s'",
                                    klass ? klass->GetFullName().c_str() : "?");
    }
}

Domain* Domain::CreateRoot(const char* name)
{
    if (Domain* root = s_Root.load())
        return root;
    // Written before the release store below, so a thread that obtains the domain from GetRoot
    // also sees its name. Later calls return the existing domain and ignore their name argument.
    GetState().name = name ? name : "";
    Domain* root = new Domain();
    s_Root.store(root, std::memory_order_release);
    return root;
}
} // namespace Runtime
