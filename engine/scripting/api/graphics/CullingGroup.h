// NuvraEngine.CullingGroup: the script object of a culling group, holding the native group in
// "m_Ptr" (null once released). `Dispose` releases it on the main thread; the finalizer of a
// group left undisposed reports it and hands it to the main thread, which destroys it before the
// next cull. Only these two are built yet: scripts create no groups, and the engine-called event
// dispatch with its state-changed delegate is not here. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineGraphicsClasses`.
#pragma once

#include "platform/runtime/System/Object.h"

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
class CullingGroup : public System::Object
{
public:
    void* GetNativeGroup() const { return m_Ptr; }
    // The engine stores the native group it made for this object.
    void AttachNative(void* group) { m_Ptr = group; }
    void DetachNative() { m_Ptr = nullptr; }

    void Dispose();
    // FinalizerFailure while the native group is still held, then the base finalizer.
    void Finalize() override;
    static void RegisterClass(Runtime::ClassBuilder<CullingGroup>&) {}

private:
    void* m_Ptr = nullptr;
};
} // namespace NuvraEngine
