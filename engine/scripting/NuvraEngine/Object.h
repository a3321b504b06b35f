// NuvraEngine.Object: the managed base of every wrapper of an engine object. Its first two
// fields are the instance ID of the engine object (int32 at offset 16) and the cached native
// pointer (pointer-sized, at offset 24); the bridge reads and writes them at those offsets, also
// in objects created without a constructor. A wrapper is a collected object (see
// System::Object); the engine object keeps it alive through a strong handle. Registered in
// "NuvraEngine.dll" by RegisterScriptingBridgeClasses; any attached thread may use it.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Object : public System::Object
{
public:
    static constexpr int32_t kInstanceIDOffset = 16;
    static constexpr int32_t kCachedPtrOffset = 24;

    int32_t GetInstanceID() const { return m_InstanceID; }
    void* GetCachedPtr() const { return m_CachedPtr; }

    static void RegisterClass(Runtime::ClassBuilder<Object>& builder);

private:
    int32_t m_InstanceID;
    void* m_CachedPtr;
};
} // namespace NuvraEngine
