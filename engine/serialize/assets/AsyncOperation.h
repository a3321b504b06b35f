// `AsyncOperation`: the base of every engine operation that runs in the background and is
// observed by scripts (scene loads, bundle asset loads, the unloading of unused assets). It
// carries a reference count and one completion slot through which a coroutine that yielded the
// operation is resumed.
//
// Ownership: created with one reference for its creator; every further holder (the script
// wrapper, the preload manager's lists, a waiting coroutine) retains it. The release that brings
// the count to 0 destroys the operation through its virtual destructor.
//
// Threads: `Retain` and `Release` from any thread (atomic, full barriers). The completion slot
// is set, invoked and cleared on the main thread only.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <atomic>
#include <cstdint>

namespace Nuvra
{
class Object;
}

class AsyncOperation : public NonCopyable
{
public:
    // Called with the owner behaviour (resolved from its instance ID) and the user data.
    using CompletionFunction = void (*)(Nuvra::Object& owner, void* userData);
    // Called with the user data after the completion function, or alone when the wait ends
    // without completion.
    using CleanupFunction = void (*)(void* userData);

    AsyncOperation();
    virtual ~AsyncOperation();

    virtual bool IsDone() const = 0;
    // 0 to 1.
    virtual float GetProgress() const = 0;
    virtual int GetPriority() const { return 0; }
    virtual void SetPriority(int /*priority*/) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool /*allow*/) {}

    void Retain();
    // Destroys the operation when this was the last reference.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

    // Stores the four; the owner is kept as its instance ID (0 without owner). All null clears
    // the slot.
    void SetCoroutineCallback(CompletionFunction completion, Nuvra::Object* owner, void* userData,
                              CleanupFunction cleanup);
    bool HasCoroutineCallback() const { return m_Completion != nullptr; }
    // When a completion function is set: calls it when the owner still exists, then the cleanup
    // (whether or not the owner exists), then clears the completion function.
    void InvokeCoroutineCallback();
    // When a completion function is set: calls only the cleanup and clears the completion.
    void CancelCoroutineCallback();

private:
    std::atomic<int32_t> m_ReferenceCount;
    CompletionFunction m_Completion;
    CleanupFunction m_Cleanup;
    void* m_UserData;
    int32_t m_OwnerInstanceID;
};
