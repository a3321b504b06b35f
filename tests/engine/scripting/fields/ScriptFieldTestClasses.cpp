/*
 * Describes the C++ test classes to the managed runtime, so that code which walks class metadata
 * can find their fields, attributes, base classes and callbacks. RegisterScriptFieldTestClasses
 * drives it: it registers the system library, then an engine image, then a script image whose
 * classes build on the engine ones. Each RegisterClass body supplies the members of one type
 * through its ClassBuilder. Once the classes exist, their handles are stored in one static
 * ScriptFieldClassTable that callers get by reference. The callback methods share a second static,
 * the log behind CallLog, where they leave a trace of the order in which they ran.
 */
#include "tests/engine/scripting/fields/ScriptFieldTestClasses.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/Throw.h"

namespace FieldFrameworkTests
{
using Runtime::kFieldPublic;
using Runtime::kFieldPrivate;

// Storage for the static member; FilterScript::RegisterClass passes its address to StaticField, so
// the variable needs a definition outside the class.
int32_t FilterScript::sStatic = 0;

// Returns a reference to a function-local static, created on the first call. Nothing in these
// classes empties it, so entries from an earlier test stay until a caller clears them.
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

void Vector2::RegisterClass(Runtime::ClassBuilder<Vector2>& b)
{
    b.Field("x", &Vector2::x, kFieldPublic);
    b.Field("y", &Vector2::y, kFieldPublic);
}
void Vector3::RegisterClass(Runtime::ClassBuilder<Vector3>& b)
{
    b.Field("x", &Vector3::x, kFieldPublic);
    b.Field("y", &Vector3::y, kFieldPublic);
    b.Field("z", &Vector3::z, kFieldPublic);
}
// The field is registered as public on purpose: its visibility gives no reason to leave it out, so
// only the class that declares it can.
void MonoBehaviour::RegisterClass(Runtime::ClassBuilder<MonoBehaviour>& b)
{
    b.Field("m_EngineSide", &MonoBehaviour::m_EngineSide, kFieldPublic);
}
void ICallbackReceiver::RegisterClass(Runtime::ClassBuilder<ICallbackReceiver>& b)
{
    // Abstract marks these as interface slots without a body; the implementing classes register
    // the same two names with public and virtual only.
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
    b.Method<&ICallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize", flags);
    b.Method<&ICallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize", flags);
}

// A struct that holds another value class inline: v is stored in place after a, not behind a
// pointer.
void NestedStruct::RegisterClass(Runtime::ClassBuilder<NestedStruct>& b)
{
    b.Field("a", &NestedStruct::a, kFieldPublic);
    b.Field("v", &NestedStruct::v, kFieldPublic);
}
// Mixes the three storage forms in one nested class: a plain number, a reference that may be null,
// and a struct stored inline.
void NestedData::RegisterClass(Runtime::ClassBuilder<NestedData>& b)
{
    b.Field("value", &NestedData::value, kFieldPublic);
    b.Field("text", &NestedData::text, kFieldPublic);
    b.Field("inner", &NestedData::inner, kFieldPublic);
}

// Fields are registered in the order the class declares them, with metadata names equal to the
// member names. Keep both lists in step when adding a kind, since a member left out here has no
// metadata.
void AllKindsScript::RegisterClass(Runtime::ClassBuilder<AllKindsScript>& b)
{
    using S = AllKindsScript;
    b.Field("fBool", &S::fBool, kFieldPublic);
    b.Field("fChar", &S::fChar, kFieldPublic);
    b.Field("fSByte", &S::fSByte, kFieldPublic);
    b.Field("fByte", &S::fByte, kFieldPublic);
    b.Field("fInt16", &S::fInt16, kFieldPublic);
    b.Field("fUInt16", &S::fUInt16, kFieldPublic);
    b.Field("fInt32", &S::fInt32, kFieldPublic);
    b.Field("fUInt32", &S::fUInt32, kFieldPublic);
    b.Field("fInt64", &S::fInt64, kFieldPublic);
    b.Field("fUInt64", &S::fUInt64, kFieldPublic);
    b.Field("fSingle", &S::fSingle, kFieldPublic);
    b.Field("fDouble", &S::fDouble, kFieldPublic);
    b.Field("fString", &S::fString, kFieldPublic);
    b.Field("fVector3", &S::fVector3, kFieldPublic);
    b.Field("fVector2", &S::fVector2, kFieldPublic);
    b.Field("fVector4", &S::fVector4, kFieldPublic);
    b.Field("fRect", &S::fRect, kFieldPublic);
    b.Field("fQuaternion", &S::fQuaternion, kFieldPublic);
    b.Field("fMatrix", &S::fMatrix, kFieldPublic);
    b.Field("fBounds", &S::fBounds, kFieldPublic);
    b.Field("fColor", &S::fColor, kFieldPublic);
    b.Field("fColor32", &S::fColor32, kFieldPublic);
    b.Field("fLayerMask", &S::fLayerMask, kFieldPublic);
    b.Field("fIntEnum", &S::fIntEnum, kFieldPublic);
    b.Field("fByteEnum", &S::fByteEnum, kFieldPublic);
    b.Field("fCurve", &S::fCurve, kFieldPublic);
    b.Field("fGradient", &S::fGradient, kFieldPublic);
    b.Field("fRectOffset", &S::fRectOffset, kFieldPublic);
    b.Field("fStyle", &S::fStyle, kFieldPublic);
    b.Field("fTexture", &S::fTexture, kFieldPublic);
    b.Field("fNested", &S::fNested, kFieldPublic);
    b.Field("fNestedStruct", &S::fNestedStruct, kFieldPublic);
    b.Field("fIntArray", &S::fIntArray, kFieldPublic);
    b.Field("fFloatList", &S::fFloatList, kFieldPublic);
    b.Field("fBoolArray", &S::fBoolArray, kFieldPublic);
    b.Field("fTextureArray", &S::fTextureArray, kFieldPublic);
    b.Field("fNestedList", &S::fNestedList, kFieldPublic);
    b.Field("fStructArray", &S::fStructArray, kFieldPublic);
}

void SelfReferencing::RegisterClass(Runtime::ClassBuilder<SelfReferencing>& b)
{
    b.Field("value", &SelfReferencing::value, kFieldPublic);
    // The field has the type of its own class, so following field types from here never reaches an
    // end; a walk over them needs a limit of its own.
    b.Field("next", &SelfReferencing::next, kFieldPublic);
}

// Each field is one case for the rules that pick script fields, and differs from the plain public
// pub in one respect such as visibility, a flag, its name or its type. Changing a flag or type
// here changes which rule is exercised.
void FilterScript::RegisterClass(Runtime::ClassBuilder<FilterScript>& b)
{
    using S = FilterScript;
    b.StaticField("sStatic", &S::sStatic, kFieldPublic);
    b.Field("pub", &S::pub, kFieldPublic);
    b.Field("priv", &S::priv, kFieldPrivate);
    // Private like priv above, but carrying a SerializeField instance, so the pair differs only in
    // the attribute.
    b.Field("privSerialized", &S::privSerialized, kFieldPrivate).Attribute(Runtime::New<SerializeField>());
    b.Field("readOnly", &S::readOnly, kFieldPublic | Runtime::kFieldInitOnly);
    b.Field("notSerialized", &S::notSerialized, kFieldPublic | Runtime::kFieldNotSerialized);
    // The metadata name contains a dot, which no C++ member name can, so it differs from the
    // member dotted.
    b.Field("dotted.name", &S::dotted, kFieldPublic);
    b.Field("anyObject", &S::anyObject, kFieldPublic);
    b.Field("anInterface", &S::anInterface, kFieldPublic);
    b.Field("callback", &S::callback, kFieldPublic);
    // FilterScript derives from NuvraEngine::Object through MonoBehaviour, so this field is a
    // reference to an engine object even though it names its own class. The next field is the
    // contrast: a plain class that contains itself.
    b.Field("sameTypeEngineObject", &S::sameTypeEngineObject, kFieldPublic);
    b.Field("selfReferencing", &S::selfReferencing, kFieldPublic);
    b.Field("arrayOfArrays", &S::arrayOfArrays, kFieldPublic);
    b.Field("listOfLists", &S::listOfLists, kFieldPublic);
    b.Field("dictionary", &S::dictionary, kFieldPublic);
    // LongEnum has a 64-bit underlying type, unlike IntEnum with 32 bits and ByteEnum with 8. The
    // array after it repeats the case for elements.
    b.Field("longEnum", &S::longEnum, kFieldPublic);
    b.Field("longEnumArray", &S::longEnumArray, kFieldPublic);
}

void PrivateVariablesScript::RegisterClass(Runtime::ClassBuilder<PrivateVariablesScript>& b)
{
    // The attribute sits on the class rather than on a field, so priv below carries no mark of its
    // own, unlike privSerialized in FilterScript.
    b.Attribute(Runtime::New<SerializePrivateVariables>());
    b.Field("pub", &PrivateVariablesScript::pub, kFieldPublic);
    b.Field("priv", &PrivateVariablesScript::priv, kFieldPrivate);
}

// Serves Level<1> to Level<9>. Level<10> is a full specialization that declares no RegisterClass,
// so this template does not apply to it; for N = 9, next points to that last class.
template <int N>
void Level<N>::RegisterClass(Runtime::ClassBuilder<Level<N>>& b)
{
    b.Field("value", &Level<N>::value, kFieldPublic);
    b.Field("point", &Level<N>::point, kFieldPublic);
    b.Field("next", &Level<N>::next, kFieldPublic);
    b.Field("structs", &Level<N>::structs, kFieldPublic);
}

void DepthScript::RegisterClass(Runtime::ClassBuilder<DepthScript>& b)
{
    b.Field("level", &DepthScript::level, kFieldPublic);
}

void CallbackNested::OnBeforeSerialize()
{
    CallLog().push_back("CallbackNested.OnBeforeSerialize");
}
void CallbackNested::OnAfterDeserialize()
{
    CallLog().push_back("CallbackNested.OnAfterDeserialize");
}
void CallbackNested::RegisterClass(Runtime::ClassBuilder<CallbackNested>& b)
{
    // The C++ base list is not enough for the metadata: registration names only System::Object as
    // the base, so the interface has to be declared here.
    b.Implements<ICallbackReceiver>();
    b.Field("value", &CallbackNested::value, kFieldPublic);
    b.Method<&CallbackNested::OnBeforeSerialize>("OnBeforeSerialize", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    b.Method<&CallbackNested::OnAfterDeserialize>("OnAfterDeserialize", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// baseValue is described only here. CallbackScript does not repeat it and gets it through the base
// class given at its registration.
void BaseScript::RegisterClass(Runtime::ClassBuilder<BaseScript>& b)
{
    b.Field("baseValue", &BaseScript::baseValue, kFieldPublic);
}

void CallbackScript::OnBeforeSerialize()
{
    CallLog().push_back("CallbackScript.OnBeforeSerialize");
}
void CallbackScript::OnAfterDeserialize()
{
    CallLog().push_back("CallbackScript.OnAfterDeserialize");
}
void CallbackScript::RegisterClass(Runtime::ClassBuilder<CallbackScript>& b)
{
    b.Implements<ICallbackReceiver>();
    b.Field("derivedValue", &CallbackScript::derivedValue, kFieldPublic);
    // The nested object is a callback receiver too and logs under its own class name, so one log
    // shows how outer and inner calls interleave.
    b.Field("nested", &CallbackScript::nested, kFieldPublic);
    b.Method<&CallbackScript::OnBeforeSerialize>("OnBeforeSerialize", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    b.Method<&CallbackScript::OnAfterDeserialize>("OnAfterDeserialize", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void GUIStyle::InternalOnAfterDeserialize()
{
    CallLog().push_back("GUIStyle.InternalOnAfterDeserialize");
}
void GUIStyle::RegisterClass(Runtime::ClassBuilder<GUIStyle>& b)
{
    // The method is registered as private and the class implements no callback interface, so it is
    // a separate case from the ICallbackReceiver methods.
    b.Method<&GUIStyle::InternalOnAfterDeserialize>("InternalOnAfterDeserialize", Runtime::kMethodPrivate);
}

void ThrowingCallbackScript::OnBeforeSerialize()
{
    // Logged before the throw, so the entry proves the callback was entered even though it does
    // not return normally.
    CallLog().push_back("ThrowingCallbackScript.OnBeforeSerialize");
    Runtime::ThrowInvalidOperation("callback failed");
}
void ThrowingCallbackScript::RegisterClass(Runtime::ClassBuilder<ThrowingCallbackScript>& b)
{
    b.Implements<ICallbackReceiver>();
    b.Field("after", &ThrowingCallbackScript::after, kFieldPublic);
    b.Method<&ThrowingCallbackScript::OnBeforeSerialize>("OnBeforeSerialize", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    // Its body is empty, so unlike the other receivers this one adds nothing to the log after a
    // read.
    b.Method<&ThrowingCallbackScript::OnAfterDeserialize>("OnAfterDeserialize", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// numbers and plain have the same element type and differ only in the container, a List against a
// bare array; nestedList adds elements that are class references.
void ListHolderScript::RegisterClass(Runtime::ClassBuilder<ListHolderScript>& b)
{
    b.Field("numbers", &ListHolderScript::numbers, kFieldPublic);
    b.Field("plain", &ListHolderScript::plain, kFieldPublic);
    b.Field("nestedList", &ListHolderScript::nestedList, kFieldPublic);
}

// No field leads to an engine object, even through NestedData, which holds only a number, a string
// and a struct of numbers. Adding a Texture field here or there would break that property.
void NoReferencesScript::RegisterClass(Runtime::ClassBuilder<NoReferencesScript>& b)
{
    b.Field("a", &NoReferencesScript::a, kFieldPublic);
    b.Field("nested", &NoReferencesScript::nested, kFieldPublic);
    b.Field("floats", &NoReferencesScript::floats, kFieldPublic);
}

namespace
{
// Indexed by N - 1, so Level<1> takes entry 0 and Level<9> entry 8. Level10 is named separately in
// RegisterLevels.
const char* const kLevelNames[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9"};

// Registers the chain by compile-time recursion: RegisterLevels<1> handles Level1 and calls
// RegisterLevels<2>, and so on until N = 10 registers Level10 and stops. A level is therefore
// registered before the class its next field points to.
template <int N>
void RegisterLevels(Runtime::Image* image)
{
    // This has to be if constexpr: with a plain if, the recursive call would be instantiated for
    // every N and the recursion would never end at compile time.
    if constexpr (N <= 9)
    {

        Runtime::RegisterClass<Level<N>, System::Object>(image, "FieldFrameworkTests", kLevelNames[N - 1],
                                                         Runtime::kClassPublic | Runtime::kClassSerializable);
        RegisterLevels<N + 1>(image);
    }
    else
        Runtime::RegisterClass<Level<10>, System::Object>(image, "FieldFrameworkTests", "Level10",
                                                          Runtime::kClassPublic | Runtime::kClassSerializable);
}
} // namespace

const ScriptFieldClassTable& RegisterScriptFieldTestClasses()
{
    // Static, so the returned reference stays valid and each call answers the same table.
    static ScriptFieldClassTable table;
    static bool registered = false;
    if (registered)
        return table;
    // Set before the work starts, so a repeated call does not create the images again. It is a
    // plain bool, which is enough only while calls come from one thread.
    registered = true;
    // Comes first because the classes below name System::Object and System::Attribute as their
    // bases.
    System::RegisterClassLibrary();
    using Runtime::ClassOf;
    const char* ns = "FieldFrameworkTests";
    // Passed for the classes whose direct base is System::Object. The attributes, MonoBehaviour,
    // Texture and the scripts are registered without it.
    const uint32_t serializable = Runtime::kClassPublic | Runtime::kClassSerializable;

    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("FieldFrameworkEngine.dll");
    Runtime::RegisterValueType<Vector2>(engine, ns, "Vector2");
    Runtime::RegisterValueType<Vector3>(engine, ns, "Vector3");
    Runtime::RegisterValueType<Vector4>(engine, ns, "Vector4");
    Runtime::RegisterValueType<Rect>(engine, ns, "Rect");
    Runtime::RegisterValueType<Quaternion>(engine, ns, "Quaternion");
    Runtime::RegisterValueType<Matrix4x4>(engine, ns, "Matrix4x4");
    Runtime::RegisterValueType<Bounds>(engine, ns, "Bounds");
    Runtime::RegisterValueType<Color>(engine, ns, "Color");
    Runtime::RegisterValueType<Color32>(engine, ns, "Color32");
    Runtime::RegisterValueType<LayerMask>(engine, ns, "LayerMask");
    Runtime::RegisterClass<AnimationCurve, System::Object>(engine, ns, "AnimationCurve", serializable);
    Runtime::RegisterClass<Gradient, System::Object>(engine, ns, "Gradient", serializable);
    Runtime::RegisterClass<RectOffset, System::Object>(engine, ns, "RectOffset", serializable);
    Runtime::RegisterClass<GUIStyle, System::Object>(engine, ns, "GUIStyle", serializable);
    Runtime::RegisterClass<MonoBehaviour, NuvraEngine::Object>(engine, ns, "MonoBehaviour");
    Runtime::RegisterClass<Texture, NuvraEngine::Object>(engine, ns, "Texture");
    Runtime::RegisterClass<SerializeField, System::Attribute>(engine, ns, "SerializeField");
    Runtime::RegisterClass<SerializePrivateVariables, System::Attribute>(engine, ns, "SerializePrivateVariables");
    // The managed name differs from the C++ name ICallbackReceiver, so a lookup by name has to use
    // the longer one.
    Runtime::RegisterInterface<ICallbackReceiver>(engine, ns, "ISerializationCallbackReceiver");

    Runtime::Image* scripts = Runtime::MetadataRegistry::CreateImage("FieldFrameworkScripts.dll");
    // The enumerators have no explicit values, so A is 0 and B is 1 in all three enums; what
    // differs is the size, 4, 1 and 8 bytes.
    Runtime::RegisterEnum<IntEnum>(scripts, ns, "IntEnum", {{"A", IntEnum::A}, {"B", IntEnum::B}});
    Runtime::RegisterEnum<ByteEnum>(scripts, ns, "ByteEnum", {{"A", ByteEnum::A}, {"B", ByteEnum::B}});
    Runtime::RegisterEnum<LongEnum>(scripts, ns, "LongEnum", {{"A", LongEnum::A}, {"B", LongEnum::B}});
    Runtime::RegisterValueType<NestedStruct>(scripts, ns, "NestedStruct");
    Runtime::RegisterClass<NestedData, System::Object>(scripts, ns, "NestedData", serializable);
    Runtime::RegisterClass<SelfReferencing, System::Object>(scripts, ns, "SelfReferencing", serializable);
    RegisterLevels<1>(scripts);
    Runtime::RegisterClass<CallbackNested, System::Object>(scripts, ns, "CallbackNested", serializable);
    Runtime::RegisterClass<AllKindsScript, MonoBehaviour>(scripts, ns, "AllKindsScript");
    Runtime::RegisterClass<FilterScript, MonoBehaviour>(scripts, ns, "FilterScript");
    Runtime::RegisterClass<PrivateVariablesScript, MonoBehaviour>(scripts, ns, "PrivateVariablesScript");
    Runtime::RegisterClass<DepthScript, MonoBehaviour>(scripts, ns, "DepthScript");
    // BaseScript goes before CallbackScript, which names it as its base, just as MonoBehaviour was
    // registered before all scripts.
    Runtime::RegisterClass<BaseScript, MonoBehaviour>(scripts, ns, "BaseScript");
    Runtime::RegisterClass<CallbackScript, BaseScript>(scripts, ns, "CallbackScript");
    Runtime::RegisterClass<ThrowingCallbackScript, MonoBehaviour>(scripts, ns, "ThrowingCallbackScript");
    Runtime::RegisterClass<ListHolderScript, MonoBehaviour>(scripts, ns, "ListHolderScript");
    Runtime::RegisterClass<NoReferencesScript, MonoBehaviour>(scripts, ns, "NoReferencesScript");

    table.monoBehaviour = ClassOf<MonoBehaviour>();
    table.systemObject = ClassOf<System::Object>();
    table.vector2 = ClassOf<Vector2>();
    table.vector3 = ClassOf<Vector3>();
    table.vector4 = ClassOf<Vector4>();
    table.rect = ClassOf<Rect>();
    table.quaternion = ClassOf<Quaternion>();
    table.matrix4x4 = ClassOf<Matrix4x4>();
    table.bounds = ClassOf<Bounds>();
    table.color = ClassOf<Color>();
    table.color32 = ClassOf<Color32>();
    table.layerMask = ClassOf<LayerMask>();
    table.animationCurve = ClassOf<AnimationCurve>();
    table.gradient = ClassOf<Gradient>();
    table.rectOffset = ClassOf<RectOffset>();
    table.guiStyle = ClassOf<GUIStyle>();
    table.engineObject = ClassOf<NuvraEngine::Object>();
    table.serializeField = ClassOf<SerializeField>();
    table.serializePrivateVariables = ClassOf<SerializePrivateVariables>();
    // The slot for multicast delegates is filled with System::Delegate, the type of the callback
    // field in FilterScript.
    table.multicastDelegate = ClassOf<System::Delegate>();
    table.serializationCallbackReceiver = ClassOf<ICallbackReceiver>();
    // Looks the methods up on the interface, not on an implementing class, so the handle must
    // already be in the table. The name and the parameter count of 0 have to match what
    // ICallbackReceiver::RegisterClass declares.
    table.onBeforeSerialize = table.serializationCallbackReceiver->FindMethod("OnBeforeSerialize", 0);
    table.onAfterDeserialize = table.serializationCallbackReceiver->FindMethod("OnAfterDeserialize", 0);
    table.assemblyImages = {scripts};
    return table;
}
} // namespace FieldFrameworkTests
