// System.AsyncResult (managed "System.Runtime.Remoting.Messaging.AsyncResult"): an asynchronous
// call of a delegate. `Begin` queues the call with its arguments on the runtime's asynchronous
// call workers (attached threads of the root domain) and returns at once; the worker invokes
// the delegate, records its result or the managed exception it raised, marks the call complete
// and then calls the completion callback, if any. `End` waits for completion and answers the
// result, raising the recorded exception; it may be called once per call. A managed exception
// raised by the completion callback is reported through the runtime's error handler and goes no
// further. Begin and End from any attached thread.
#pragma once

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Invoker.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IAsyncResult.h"
#include "platform/runtime/System/Object.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace System
{
class AsyncCallback;
class Delegate;
class Exception;

class AsyncResult final : public Object, public IAsyncResult
{
public:
    // Arguments are boxed values or references; bit i of valueArguments set: argument i is a
    // boxed value passed to the delegate unboxed. At most 32 arguments.
    static AsyncResult* Begin(Delegate* target, ArrayOf<Object*>* arguments, uint32_t valueArguments,
                              AsyncCallback* callback, Object* state);
    // Typed form: value arguments (numbers, enumerations, records) are boxed with their own type.
    template <class... A>
    static AsyncResult* BeginTyped(Delegate* target, AsyncCallback* callback, Object* state, A... arguments);
    // A call made as Begin makes it but not queued: the caller queues it once it can run without
    // waiting (Runtime::internal::HoldAsyncCall, then QueueHeldAsyncCall from any thread), so
    // that an operation waiting for outside input holds no worker.
    static AsyncResult* Create(Delegate* target, ArrayOf<Object*>* arguments, uint32_t valueArguments,
                               AsyncCallback* callback, Object* state);
    template <class... A>
    static AsyncResult* CreateTyped(Delegate* target, AsyncCallback* callback, Object* state, A... arguments);
    // Waits for the call of `target` begun as `result`; a null result raises
    // ArgumentNullException, a result of another call ArgumentException, a second End
    // InvalidOperationException.
    static Object* End(Delegate* target, IAsyncResult* result);

    Object* get_AsyncState() override { return m_State; }
    bool get_IsCompleted() override { return m_Completed.load() != 0; }
    bool get_CompletedSynchronously() override { return false; }
    Delegate* GetAsyncDelegate() const { return m_Delegate; }
    bool GetEndInvokeCalled() const { return m_EndCalled.load() != 0; }

    static void RegisterClass(Runtime::ClassBuilder<AsyncResult>& builder);

    // The worker's part: runs the call, then the callback.
    void Run();
    // Hands a made call to the workers.
    static void Queue(AsyncResult* call);

private:
    Delegate* m_Delegate = nullptr;
    ArrayOf<Object*>* m_Arguments = nullptr;
    uint32_t m_ValueArguments = 0;
    AsyncCallback* m_Callback = nullptr;
    Object* m_State = nullptr;
    Object* m_Result = nullptr;
    Exception* m_Exception = nullptr;
    std::atomic<int32_t> m_Completed{0};
    std::atomic<int32_t> m_EndCalled{0};
};

template <class... A>
AsyncResult* AsyncResult::BeginTyped(Delegate* target, AsyncCallback* callback, Object* state, A... arguments)
{
    AsyncResult* call = CreateTyped(target, callback, state, arguments...);
    Queue(call);
    return call;
}

template <class... A>
AsyncResult* AsyncResult::CreateTyped(Delegate* target, AsyncCallback* callback, Object* state, A... arguments)
{
    static_assert(sizeof...(A) <= 32, "at most 32 arguments");
    ArrayOf<Object*>* boxed = ArrayOf<Object*>::New(static_cast<int32_t>(sizeof...(A)));
    uint32_t valueArguments = 0;
    int32_t index = 0;
    auto store = [&](auto value) {
        using V = decltype(value);
        if constexpr (std::is_pointer_v<V>)
            boxed->At(index) = Runtime::detail::ObjectFromReference(value);
        else
        {
            boxed->At(index) = Runtime::Box(value);
            valueArguments |= 1u << index;
        }
        ++index;
    };
    (store(arguments), ...);
    (void)store; // a call without arguments stores nothing
    return Create(target, boxed, valueArguments, callback, state);
}
} // namespace System
