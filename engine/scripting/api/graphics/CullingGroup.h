// NuvraEngine.CullingGroup: the script object of a culling group, holding the native group in
// "m_Ptr" (null once released) and its state-changed delegate in "m_OnStateChanged". `Dispose`
// releases the native group on the main thread; the finalizer of a group left undisposed reports
// it and hands it to the main thread, which destroys it before the next cull. The engine reports
// visibility and distance-band changes through the static `SendEvents` (found by name when the
// script manager starts): each 8-byte event record goes to the delegate by value, the delegate
// read again before every record, so a handler that clears it stops the batch. Scripts create no
// groups (the engine's code does). Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineGraphicsClasses`.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class AsyncCallback;
class IAsyncResult;
}

namespace NuvraEngine
{
// NuvraEngine.CullingGroupEvent: the engine's event record, as laid out by the engine.
struct CullingGroupEvent
{
    int32_t m_Index;
    uint8_t m_PrevState;
    uint8_t m_ThisState;
    uint8_t m_Padding[2];

    static void RegisterClass(Runtime::ClassBuilder<CullingGroupEvent>& builder);
};
static_assert(sizeof(CullingGroupEvent) == 8, "the engine's culling event record is 8 bytes");

class CullingGroup : public System::Object
{
public:
    // NuvraEngine.CullingGroup/StateChanged: one event record in, nothing out.
    class StateChanged : public System::MulticastDelegate
    {
    public:
        System::IAsyncResult* BeginInvoke(CullingGroupEvent sphere, System::AsyncCallback* callback,
                                          System::Object* state);
        void EndInvoke(System::IAsyncResult* result);
        static void RegisterClass(Runtime::ClassBuilder<StateChanged>& builder);
    };

    void* GetNativeGroup() const { return m_Ptr; }
    // The engine stores the native group it made for this object.
    void AttachNative(void* group) { m_Ptr = group; }
    void DetachNative() { m_Ptr = nullptr; }
    StateChanged* GetOnStateChanged() const { return m_OnStateChanged; }
    void SetOnStateChanged(StateChanged* handler) { m_OnStateChanged = handler; }

    void Dispose();
    // FinalizerFailure while the native group is still held, then the base finalizer.
    void Finalize() override;
    // Engine-called: `count` records at `events`. NullReferenceException for a null group;
    // nothing without a delegate or for a count of 0 or less.
    static void SendEvents(CullingGroup* group, void* events, int32_t count);
    static void RegisterClass(Runtime::ClassBuilder<CullingGroup>& builder);

private:
    void* m_Ptr = nullptr;
    StateChanged* m_OnStateChanged = nullptr;
};
} // namespace NuvraEngine
