// Helpers the engine calls by name through the scripting bridge (namespace NuvraEngine):
// `AttributeHelperEngine` answers which components a script class requires, which class of its
// chain disallows a second instance and whether it runs in edit mode; `SetupCoroutine` invokes a
// script method by name with at most one argument. The chain of a script class is the class and
// its bases, stopping before `NuvraEngine.MonoBehaviour`; attributes are read per class, not
// inherited. `Resolution` is the screen-mode record (width, height, refresh rate); `MouseHitInfo`
// the hit record of the mouse-event sender (the object under the mouse and the camera that saw
// it). Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
class Type;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class Camera;
class GameObject;

class AttributeHelperEngine final : public System::Object
{
public:
    // The class of the chain nearest the behaviour base that carries SingleComponentAttribute;
    // null when none does or for null.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    // The required component types: a class deriving directly from the behaviour base with one
    // attribute gives its three entries, nulls included; otherwise every non-null entry of the
    // chain's attributes in order. Null when no class carries the attribute, or for null.
    static System::ArrayOf<System::Type*>* GetRequiredComponents(System::Type* type);
    static bool CheckIsEditorScript(System::Type* type);
    static void RegisterClass(Runtime::ClassBuilder<AttributeHelperEngine>& builder);
};

class SetupCoroutine final : public System::Object
{
public:
    // The method's result; a null argument calls a method without parameters. Flags 308 (invoke
    // method, public, non-public, instance); a null target raises NullReferenceException.
    static System::Object* InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable);
    // Flags 312 (invoke method, public, non-public, static) on the class.
    static System::Object* InvokeStatic(System::Type* klass, System::String* name, System::Object* variable);
    static void RegisterClass(Runtime::ClassBuilder<SetupCoroutine>& builder);
};

struct Resolution
{
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_RefreshRate;

    int32_t get_width() const { return m_Width; }
    int32_t get_height() const { return m_Height; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_width(int32_t value) { m_Width = value; }
    void set_height(int32_t value) { m_Height = value; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
    // "1024 x 768 @ 60Hz".
    System::String* ToString() const;
    static void RegisterClass(Runtime::ClassBuilder<Resolution>& builder);
};

struct MouseHitInfo
{
    GameObject* target = nullptr;
    Camera* camera = nullptr;

    // SendMessage(name, no value, no receiver required) on the target.
    void SendMessage(System::String* name) const;
    // Both targets and both cameras equal by engine-object identity.
    static bool Compare(const MouseHitInfo& a, const MouseHitInfo& b);
    // Target and camera both alive.
    static bool op_Implicit(const MouseHitInfo& info);
    static void RegisterClass(Runtime::ClassBuilder<MouseHitInfo>& builder);
};

// Registers the four classes and `EngineStack` in "NuvraEngine.dll" (classes already there are kept).
void RegisterNuvraEngineHelperClasses();
} // namespace NuvraEngine
