/*
 * Carries a delegate call from the thread that begins it to a worker and its outcome back to the
 * thread that ends it. Create checks and stores the inputs, Begin or Queue hands the object to the
 * workers, Run invokes the delegate and End collects the outcome. m_Result and m_Exception are
 * plain fields published through m_Completed: Run writes them before the store, and End reads them
 * only after its wait.
 */
#include "platform/runtime/System/AsyncResult.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/internal/AsyncCallWorkers.h"

namespace System
{
AsyncResult* AsyncResult::Begin(Delegate* target, ArrayOf<Object*>* arguments, uint32_t valueArguments,
                                AsyncCallback* callback, Object* state)
{
    AsyncResult* call = Create(target, arguments, valueArguments, callback, state);
    Runtime::internal::QueueAsyncCall(call);
    return call;
}

void AsyncResult::Queue(AsyncResult* call)
{
    Runtime::internal::QueueAsyncCall(call);
}

AsyncResult* AsyncResult::Create(Delegate* target, ArrayOf<Object*>* arguments, uint32_t valueArguments,
                                 AsyncCallback* callback, Object* state)
{
    if (target == nullptr)
        Runtime::ThrowNullReference();
    // The limit matches the 32 bits of valueArguments and the slot array in Run. A null array
    // passes and means no arguments.
    if (arguments != nullptr && arguments->GetLength() > 32)
        Runtime::ThrowArgument("An asynchronous call takes at most 32 arguments.", "arguments");
    AsyncResult* call = Runtime::New<AsyncResult>();
    call->m_Delegate = target;
    call->m_Arguments = arguments;
    call->m_ValueArguments = valueArguments;
    call->m_Callback = callback;
    call->m_State = state;
    return call;
}

void AsyncResult::Run()
{
    // One slot more than the limit, so at least one null follows the arguments even when all 32
    // are used.
    void* slots[33] = {};
    const int32_t count = m_Arguments != nullptr ? m_Arguments->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Object* argument = m_Arguments->At(i);
        // With a mask of 5 (binary 101), arguments 0 and 2 are unboxed and argument 1 goes in as
        // its reference. A null argument stays null even when its bit is set.
        slots[i] = (m_ValueArguments & (1u << i)) != 0 && argument != nullptr ? Runtime::Unbox(argument) : argument;
    }
    try
    {
        m_Result = m_Delegate->DynamicInvoke(slots);
    }
    catch (Exception* exception)
    {
        // Kept here so that End can raise it on the thread that asks for the result.
        m_Exception = exception;
    }
    // Must follow the writes above and precede the notify: a woken waiter rechecks the value and
    // would sleep again on 0.
    m_Completed.store(1);
    m_Completed.notify_all();
    if (m_Callback == nullptr)
        return;
    try
    {
        // The call is already complete here, so the callback can call End on it without blocking.
        m_Callback->Invoke(static_cast<IAsyncResult*>(this));
    }
    catch (Exception* exception)
    {
        Runtime::Domain::GetRoot()->ReportUnhandledException(exception);
    }
}

Object* AsyncResult::End(Delegate* target, IAsyncResult* result)
{
    if (result == nullptr)
        Runtime::ThrowArgumentNull("result");
    auto* call = dynamic_cast<AsyncResult*>(result);
    if (call == nullptr || call->m_Delegate != target)
        Runtime::ThrowArgument("The IAsyncResult object provided does not match this delegate.", "result");
    // The exchange lets one of several racing callers through. It comes before the wait, so a
    // second End raises at once even while the call is still running.
    if (call->m_EndCalled.exchange(1) != 0)
        Runtime::ThrowInvalidOperation("EndInvoke can only be called once for each asynchronous operation.");
    // Returns immediately if the value is already 1.
    call->m_Completed.wait(0);
    if (call->m_Exception != nullptr)
        Runtime::Throw(call->m_Exception);
    return call->m_Result;
}

void AsyncResult::RegisterClass(Runtime::ClassBuilder<AsyncResult>& builder)
{
    builder.Implements<IAsyncResult>();
    builder.Method<&AsyncResult::get_AsyncState>("get_AsyncState");
    builder.Method<&AsyncResult::get_IsCompleted>("get_IsCompleted");
    builder.Method<&AsyncResult::get_CompletedSynchronously>("get_CompletedSynchronously");
    builder.Method<&AsyncResult::GetAsyncDelegate>("get_AsyncDelegate");
    builder.Method<&AsyncResult::GetEndInvokeCalled>("get_EndInvokeCalled");
}

} // namespace System
