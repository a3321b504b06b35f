/*
 * Gives the engine records behind coroutine handles and asynchronous operations back to the
 * engine, and reads an operation's progress. The engine is reached through internal calls bound by
 * managed signature, and each call passes the wrapper object itself, not the pointer in m_Ptr. A
 * finalizer sends its release through FinalizeAfter, which then runs the base finalizer in any
 * case. The RegisterClass methods with a body publish the fields under their managed names.
 */
#include "engine/scripting/api/core/Coroutine.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GarbageCollector.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(Coroutine*)> s_CoroutineRelease{"NuvraEngine.Coroutine::ReleaseCoroutine()"};
InternalCall<float(AsyncOperation*)> s_OperationProgress{"NuvraEngine.AsyncOperation::get_progress()"};
InternalCall<void(AsyncOperation*)> s_OperationDestroy{"NuvraEngine.AsyncOperation::InternalDestroy()"};

// The release first; the base finalizer runs whatever the release raised, then it is raised again.
template <class F>
void FinalizeAfter(System::Object* self, F release)
{
    try
    {
        release();
    }
    catch (...)
    {
        // The qualified name bypasses virtual dispatch. A plain Finalize() call would land in the
        // derived override again and repeat the release without end.
        self->System::Object::Finalize();
        throw;
    }
    self->System::Object::Finalize();
}
} // namespace

void WaitInstruction::RegisterClass(Runtime::ClassBuilder<WaitInstruction>&)
{
}

void WaitForSeconds::RegisterClass(Runtime::ClassBuilder<WaitForSeconds>& builder)
{
    builder.Field("m_Seconds", &WaitForSeconds::m_Seconds);
    builder.Constructor<float>();
}

void Coroutine::ReleaseCoroutine()
{
    s_CoroutineRelease(this);
}

void Coroutine::Finalize()
{
    FinalizeAfter(this, [this] { ReleaseCoroutine(); });
}

void Coroutine::RegisterClass(Runtime::ClassBuilder<Coroutine>& builder)
{
    builder.Field("m_Ptr", &Coroutine::m_Ptr);
}

void AsyncOperation::AttachNative(void* operation)
{
    m_Ptr = operation;
    Runtime::GarbageCollector::MarkHeldByCollectedObject(operation);
}

float AsyncOperation::get_progress()
{
    return s_OperationProgress(this);
}

void AsyncOperation::InternalDestroy()
{
    s_OperationDestroy(this);
}

void AsyncOperation::Finalize()
{
    FinalizeAfter(this, [this] { InternalDestroy(); });
}

void AsyncOperation::RegisterClass(Runtime::ClassBuilder<AsyncOperation>& builder)
{
    builder.Field("m_Ptr", &AsyncOperation::m_Ptr);
}
} // namespace NuvraEngine
