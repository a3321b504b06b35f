// System.IAsyncResult ("mscorlib.dll"): the state of an asynchronous operation as its starter
// sees it: the caller's state object, whether the operation has completed and whether it
// completed on the starting thread. Implemented by System::AsyncResult (asynchronous delegate
// calls). Any thread.
#pragma once

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class Object;

class IAsyncResult
{
public:
    virtual ~IAsyncResult() = default;
    virtual Object* get_AsyncState() = 0;
    virtual bool get_IsCompleted() = 0;
    virtual bool get_CompletedSynchronously() = 0;

    static void RegisterClass(Runtime::ClassBuilder<IAsyncResult>& builder);
};
} // namespace System
