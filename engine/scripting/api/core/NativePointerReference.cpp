/*
 * Gives pointer-holding objects value equality and a matching hash, and registers a group of small
 * scripting types. Equality treats a null reference and an object holding a zero pointer as the
 * same, and Equals goes through the same operator. The registration function adds three value
 * records, then the pointer class, StateMachineBehaviour and the attribute classes.
 */
#include "engine/scripting/api/core/NativePointerReference.h"

#include "engine/scripting/api/graphics/ReflectionProbeBlendInfo.h"
#include "engine/scripting/api/particles/Particle.h"
#include "engine/scripting/api/web/CacheIndex.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <functional>

namespace NuvraEngine
{
bool NativePointerReference::op_Equality(NativePointerReference* x, NativePointerReference* y)
{
    // Both-null is settled first, so each later branch that finds one side null can read the
    // other.
    if (x == nullptr && y == nullptr)
        return true;
    // A null x equals a y whose pointer is 0 and differs from a y holding, say, 0x10.
    if (x == nullptr)
        return y->m_Pointer == 0;
    if (y == nullptr)
        return x->m_Pointer == 0;
    return x->m_Pointer == y->m_Pointer;
}

bool NativePointerReference::Equals(System::Object* other)
{
    // When the cast yields null, the result is true only if this object's pointer is 0.
    return op_Equality(this, Runtime::As<NativePointerReference>(other));
}

int32_t NativePointerReference::GetHashCode()
{
    // The pointer's hash: its two 32-bit halves combined.
    const auto bits = static_cast<uint64_t>(m_Pointer);
    // Equal pointers give equal hashes, as Equals requires. For 0x0000000500000003 the halves 3
    // and 5 combine to 6; a zero pointer gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

void NativePointerReference::RegisterClass(Runtime::ClassBuilder<NativePointerReference>& builder)
{
    builder.Field("m_Pointer", &NativePointerReference::m_Pointer);
    builder.Method<&NativePointerReference::op_Equality>("op_Equality");
}

void StateMachineBehaviour::RegisterClass(Runtime::ClassBuilder<StateMachineBehaviour>& builder)
{
    // These two methods are registered by name; a renamed C++ method must keep its string for
    // lookups by name to find it.
    builder.Method<&StateMachineBehaviour::OnStateMachineEnter>("OnStateMachineEnter");
    builder.Method<&StateMachineBehaviour::OnStateMachineExit>("OnStateMachineExit");
}

namespace
{
// Registers a value type once per namespace and name, so repeated calls leave the first
// registration in place.
template <class T>
void RegisterRecordOnce(Runtime::Image* engine, const char* nameSpace, const char* name)
{
    if (Runtime::MetadataRegistry::FindClass(engine, nameSpace, name) == nullptr)
        Runtime::RegisterValueType<T>(engine, nameSpace, name);
}
} // namespace

void RegisterNuvraEngineSmallApiClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    RegisterRecordOnce<Particle>(engine, "NuvraEngine", "Particle");
    RegisterRecordOnce<CacheIndex>(engine, "NuvraEngine", "CacheIndex");
    RegisterRecordOnce<Rendering::ReflectionProbeBlendInfo>(engine, "NuvraEngine.Rendering", "ReflectionProbeBlendInfo");
    // The pointer class marks the whole group below as done. A class added after this return is
    // skipped whenever NativePointerReference is already registered; the records above have their
    // own checks.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "NativePointerReference") != nullptr)
        return;
    Runtime::RegisterClass<NativePointerReference>(engine, "NuvraEngine", "NativePointerReference");
    // Checked separately, so an earlier registration of this name does not stop the attributes
    // below.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "StateMachineBehaviour") == nullptr)
        Runtime::RegisterClass<StateMachineBehaviour, ScriptableObject>(engine, "NuvraEngine", "StateMachineBehaviour",
                                                                        Runtime::kClassPublic | Runtime::kClassAbstract);
    // This attribute is the base of the Field classes that follow, so it is registered before
    // them; HiddenMarkerAttribute derives directly from System::Attribute.
    Runtime::RegisterClass<FieldAnnotationAttribute, System::Attribute>(engine, "NuvraEngine", "FieldAnnotationAttribute",
                                                                        Runtime::kClassPublic);
    Runtime::RegisterClass<FieldTextAttribute, FieldAnnotationAttribute>(engine, "NuvraEngine", "FieldTextAttribute");
    Runtime::RegisterClass<FieldFloatAttribute, FieldAnnotationAttribute>(engine, "NuvraEngine", "FieldFloatAttribute");
    Runtime::RegisterClass<FieldLabelAttribute, FieldAnnotationAttribute>(engine, "NuvraEngine", "FieldLabelAttribute");
    Runtime::RegisterClass<FieldFloatPairAttribute, FieldAnnotationAttribute>(engine, "NuvraEngine",
                                                                              "FieldFloatPairAttribute");
    Runtime::RegisterClass<FieldIntPairAttribute, FieldAnnotationAttribute>(engine, "NuvraEngine",
                                                                            "FieldIntPairAttribute");
    Runtime::RegisterClass<FieldMarkerAttribute, FieldAnnotationAttribute>(engine, "NuvraEngine", "FieldMarkerAttribute");
    Runtime::RegisterClass<HiddenMarkerAttribute, System::Attribute>(engine, "NuvraEngine", "HiddenMarkerAttribute");
}
} // namespace NuvraEngine
