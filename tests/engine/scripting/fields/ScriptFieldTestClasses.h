// Managed classes the field-framework tests share: stand-ins for the engine classes the
// framework decides by (value classes, engine-object references, attributes, the callback
// interface) in their own image, script classes with every field kind, the filter cases, a
// chain of nested classes ten levels deep, callback receivers and base / derived scripts.
// RegisterScriptFieldTestClasses registers them once (main thread, registry open) and fills the
// class table the tests install.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FieldFrameworkTests
{
template <class T>
using List = System::Collections::Generic::List<T>;
template <class T>
using ArrayOf = System::ArrayOf<T>;

// ---- Engine stand-ins ("FieldFrameworkEngine.dll") ----
struct Vector2 { float x, y; static void RegisterClass(Runtime::ClassBuilder<Vector2>&); };
struct Vector3 { float x, y, z; static void RegisterClass(Runtime::ClassBuilder<Vector3>&); };
struct Vector4 { float x, y, z, w; };
struct Rect { float x, y, w, h; };
struct Quaternion { float x, y, z, w; };
struct Matrix4x4 { float m[16]; };
struct Bounds { float c[3], e[3]; };
struct Color { float r, g, b, a; };
struct Color32 { uint32_t rgba; };
struct LayerMask { int32_t mask; };
class AnimationCurve : public System::Object {};
class Gradient : public System::Object {};
class RectOffset : public System::Object {};
class GUIStyle : public System::Object
{
public:
    void InternalOnAfterDeserialize();
    static void RegisterClass(Runtime::ClassBuilder<GUIStyle>&);
};
class MonoBehaviour : public NuvraEngine::Object
{
public:
    // Public, yet never serialized: enumeration stops at MonoBehaviour.
    int32_t m_EngineSide = 0;
    static void RegisterClass(Runtime::ClassBuilder<MonoBehaviour>&);
};
class Texture : public NuvraEngine::Object {};
class SerializeField : public System::Attribute {};
class SerializePrivateVariables : public System::Attribute {};
class ICallbackReceiver
{
public:
    virtual ~ICallbackReceiver() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
    static void RegisterClass(Runtime::ClassBuilder<ICallbackReceiver>&);
};

// ---- Scripts ("FieldFrameworkScripts.dll") ----
enum class IntEnum : int32_t { A, B };
enum class ByteEnum : uint8_t { A, B };
enum class LongEnum : int64_t { A, B };

struct NestedStruct
{
    int32_t a;
    Vector3 v;
    bool Equals(const NestedStruct& other) const { return a == other.a; }
    int32_t GetHashCode() const { return a; }
    static void RegisterClass(Runtime::ClassBuilder<NestedStruct>&);
};

class NestedData : public System::Object
{
public:
    int32_t value = 0;
    System::String* text = nullptr;
    NestedStruct inner{};
    static void RegisterClass(Runtime::ClassBuilder<NestedData>&);
};

class AllKindsScript : public MonoBehaviour
{
public:
    bool fBool; char16_t fChar; int8_t fSByte; uint8_t fByte; int16_t fInt16; uint16_t fUInt16;
    int32_t fInt32; uint32_t fUInt32; int64_t fInt64; uint64_t fUInt64; float fSingle; double fDouble;
    System::String* fString; Vector3 fVector3; Vector2 fVector2; Vector4 fVector4; Rect fRect;
    Quaternion fQuaternion; Matrix4x4 fMatrix; Bounds fBounds; Color fColor; Color32 fColor32;
    LayerMask fLayerMask; IntEnum fIntEnum; ByteEnum fByteEnum; AnimationCurve* fCurve;
    Gradient* fGradient; RectOffset* fRectOffset; GUIStyle* fStyle; Texture* fTexture;
    NestedData* fNested; NestedStruct fNestedStruct;
    ArrayOf<int32_t>* fIntArray; List<float>* fFloatList; ArrayOf<bool>* fBoolArray;
    ArrayOf<Texture*>* fTextureArray; List<NestedData*>* fNestedList; ArrayOf<NestedStruct>* fStructArray;
    static void RegisterClass(Runtime::ClassBuilder<AllKindsScript>&);
};

using Callback = System::Delegate;

class SelfReferencing : public System::Object
{
public:
    int32_t value = 0;
    SelfReferencing* next = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<SelfReferencing>&);
};

class FilterScript : public MonoBehaviour
{
public:
    static int32_t sStatic;
    int32_t pub, priv, privSerialized, readOnly, notSerialized, dotted;
    System::Object* anyObject;
    ICallbackReceiver* anInterface;
    System::Delegate* callback;
    FilterScript* sameTypeEngineObject;
    SelfReferencing* selfReferencing;
    ArrayOf<ArrayOf<int32_t>*>* arrayOfArrays;
    List<List<int32_t>*>* listOfLists;
    System::Collections::Generic::Dictionary<int32_t, int32_t>* dictionary;
    LongEnum longEnum;
    ArrayOf<LongEnum>* longEnumArray;
    static void RegisterClass(Runtime::ClassBuilder<FilterScript>&);
};

class PrivateVariablesScript : public MonoBehaviour
{
public:
    int32_t pub, priv;
    static void RegisterClass(Runtime::ClassBuilder<PrivateVariablesScript>&);
};

// Level<N>: fields at depth N when reached from DepthScript; Level<10> ends the chain.
template <int N>
class Level : public System::Object
{
public:
    int32_t value = 0;
    NestedStruct point{};
    Level<N + 1>* next = nullptr;
    List<NestedStruct>* structs = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<Level<N>>& builder);
};
template <>
class Level<10> : public System::Object
{
public:
    int32_t value = 0;
};

class DepthScript : public MonoBehaviour
{
public:
    Level<1>* level;
    static void RegisterClass(Runtime::ClassBuilder<DepthScript>&);
};

// Every call is appended to CallLog() as "<class>.<method>".
std::vector<std::string>& CallLog();

class CallbackNested : public System::Object, public ICallbackReceiver
{
public:
    int32_t value = 0;
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    static void RegisterClass(Runtime::ClassBuilder<CallbackNested>&);
};

class BaseScript : public MonoBehaviour
{
public:
    int32_t baseValue = 0;
    static void RegisterClass(Runtime::ClassBuilder<BaseScript>&);
};

class CallbackScript : public BaseScript, public ICallbackReceiver
{
public:
    int32_t derivedValue = 0;
    CallbackNested* nested = nullptr;
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    static void RegisterClass(Runtime::ClassBuilder<CallbackScript>&);
};

// OnBeforeSerialize throws; the field after it must still be transferred.
class ThrowingCallbackScript : public MonoBehaviour, public ICallbackReceiver
{
public:
    int32_t after = 0;
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override {}
    static void RegisterClass(Runtime::ClassBuilder<ThrowingCallbackScript>&);
};

// Lists, a plain array and a List of nested classes, for the array accessor.
class ListHolderScript : public MonoBehaviour
{
public:
    List<int32_t>* numbers = nullptr;
    ArrayOf<int32_t>* plain = nullptr;
    List<NestedData*>* nestedList = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<ListHolderScript>&);
};

class NoReferencesScript : public MonoBehaviour
{
public:
    int32_t a = 0;
    NestedData* nested = nullptr;
    ArrayOf<float>* floats = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<NoReferencesScript>&);
};

// Registers the classes once and answers the table naming the stand-ins, with the script image
// as the only assembly.
const ScriptFieldClassTable& RegisterScriptFieldTestClasses();
} // namespace FieldFrameworkTests
