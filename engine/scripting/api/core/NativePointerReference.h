// The small script-API classes beside the GUI helpers: `NativePointerReference`, the base of
// script objects that stand for a native object by raw pointer (equal when the pointers are, and
// null-equal at pointer zero); `StateMachineBehaviour`, the script base of state-machine
// behaviours (a scriptable object with two empty overridable callbacks, found by name by the
// script manager); and the field-annotation attributes, data for tools without run-time effect.
// The registration also brings the member-less records that the script manager looks up by name
// (Particle, CacheIndex, Rendering.ReflectionProbeBlendInfo). Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineSmallApiClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class NativePointerReference : public System::Object
{
public:
    // Both null: equal; one null: the other's pointer is zero; else the pointers are equal.
    static bool op_Equality(NativePointerReference* x, NativePointerReference* y);
    bool Equals(System::Object* other) override;
    int32_t GetHashCode() override;
    static void RegisterClass(Runtime::ClassBuilder<NativePointerReference>& builder);

    intptr_t m_Pointer = 0;
};

class StateMachineBehaviour : public ScriptableObject
{
public:
    virtual void OnStateMachineEnter() {}
    virtual void OnStateMachineExit() {}
    static void RegisterClass(Runtime::ClassBuilder<StateMachineBehaviour>& builder);
};

class FieldAnnotationAttribute : public System::Attribute
{
};

class FieldTextAttribute final : public FieldAnnotationAttribute
{
public:
    explicit FieldTextAttribute(System::String* text) : m_Text(text) {}
    System::String* m_Text;
};

class FieldFloatAttribute final : public FieldAnnotationAttribute
{
public:
    FieldFloatAttribute() = default;
    explicit FieldFloatAttribute(float value) : m_Value(value) {}
    float m_Value = 8.0f;
};

class FieldLabelAttribute final : public FieldAnnotationAttribute
{
public:
    explicit FieldLabelAttribute(System::String* label) : m_Label(label) {}
    System::String* m_Label;
};

class FieldFloatPairAttribute final : public FieldAnnotationAttribute
{
public:
    FieldFloatPairAttribute(float first, float second) : m_First(first), m_Second(second) {}
    float m_First;
    float m_Second;
};

class FieldIntPairAttribute final : public FieldAnnotationAttribute
{
public:
    FieldIntPairAttribute(int32_t first, int32_t second) : m_First(first), m_Second(second) {}
    int32_t m_First;
    int32_t m_Second;
};

class FieldMarkerAttribute final : public FieldAnnotationAttribute
{
};

class HiddenMarkerAttribute final : public System::Attribute
{
};

void RegisterNuvraEngineSmallApiClasses();
} // namespace NuvraEngine
