// Streamed write and streamed read of script fields: a round trip over every field kind, the
// exact bytes of a small object, damaged counts and lengths, the serialization callbacks and
// the reuse rules of the read.
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/MonoScript.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptTestBehaviours.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using System::ArrayOf;
using System::String;
using IntList = System::Collections::Generic::List<int32_t>;

// ---- Test classes (image "StreamedFieldTests.dll") ----

// Stand-ins of the engine's value classes: the field kinds are decided by class identity.
struct SVector2 { float x, y; };
struct SVector3 { float x, y, z; };
struct SVector4 { float x, y, z, w; };
struct SRect { float x, y, width, height; };
struct SQuaternion { float x, y, z, w; };
// Sixteen floats stored column by column: row r of column c is m[c * 4 + r]. Translation x, row 0
// of column 3, is therefore m[12].
struct SMatrix { float m[16]; };
struct SBounds { float cx, cy, cz, ex, ey, ez; };
struct SColor { float r, g, b, a; };
struct SColor32 { uint8_t r, g, b, a; };
struct SLayerMask { uint32_t mask; };

// B lies above 127, so a step that took the byte as signed would turn it into -56 and put 0xFF
// bytes where padding zeros belong.
enum class SByteEnum : uint8_t { A = 1, B = 200 };
// B is negative so that the sign of a four-byte enum has to survive the trip.
enum class SIntEnum : int32_t { A = 1, B = -5 };

// A serializable struct held inline.
struct SPoint
{
    int32_t x;
    float y;
    static void RegisterClass(Runtime::ClassBuilder<SPoint>& builder)
    {
        builder.Field("x", &SPoint::x, Runtime::kFieldPublic);
        builder.Field("y", &SPoint::y, Runtime::kFieldPublic);
    }
};

// A serializable nested class; `kept` is not serialized.
class SNested : public System::Object
{
public:
    int32_t a = 0;
    String* text = nullptr;
    int32_t kept = 0;
    static void RegisterClass(Runtime::ClassBuilder<SNested>& builder)
    {
        builder.Field("a", &SNested::a, Runtime::kFieldPublic);
        builder.Field("text", &SNested::text, Runtime::kFieldPublic);
        // The flag keeps this member off the stream, so a read into an existing object must leave
        // its value alone. The reuse test checks that with 31.
        builder.Field("kept", &SNested::kept, Runtime::kFieldPublic | Runtime::kFieldNotSerialized);
    }
};

// Wrappers of engine objects.
class STarget : public NuvraEngine::Object
{
};
// Shares only the engine object base with STarget, so a reference to it does not fit an STarget
// field. The refused-reference check depends on that.
class SOtherTarget : public NuvraEngine::Object
{
};

// Gathers primitives, a string, value structs, enums, arrays, a List, nested data and object
// references in one object. The final integer is a sentinel: a field before it that moves the
// wrong number of bytes makes it come back wrong.
class SAllKinds : public System::Object
{
public:
    bool flag = false;
    char16_t letter = 0;
    int8_t sbyte = 0;
    uint8_t byte = 0;
    int16_t int16 = 0;
    uint16_t uint16 = 0;
    int32_t int32 = 0;
    uint32_t uint32 = 0;
    int64_t int64 = 0;
    uint64_t uint64 = 0;
    float single = 0;
    double dbl = 0;
    String* text = nullptr;
    SVector2 v2{};
    SVector3 v3{};
    SVector4 v4{};
    SRect rect{};
    SQuaternion rotation{};
    SMatrix matrix{};
    SBounds bounds{};
    SColor color{};
    SColor32 color32{};
    SLayerMask layers{};
    SByteEnum byteEnum{};
    SIntEnum intEnum{};
    ArrayOf<int32_t>* ints = nullptr;
    ArrayOf<uint8_t>* bytes = nullptr;
    ArrayOf<String*>* texts = nullptr;
    IntList* list = nullptr;
    ArrayOf<SVector3>* points = nullptr;
    ArrayOf<SMatrix>* matrices = nullptr;
    SNested* nested = nullptr;
    ArrayOf<SNested*>* nestedArray = nullptr;
    SPoint point{};
    ArrayOf<SPoint>* pointArray = nullptr;
    STarget* target = nullptr;
    ArrayOf<STarget*>* targets = nullptr;
    int32_t last = 0;

    // The transfer knows a member only through its entry here. A new kind therefore needs the
    // member, an entry, and a value and a check in the round-trip test.
    static void RegisterClass(Runtime::ClassBuilder<SAllKinds>& b)
    {
        const uint16_t p = Runtime::kFieldPublic;
        b.Field("flag", &SAllKinds::flag, p);
        b.Field("letter", &SAllKinds::letter, p);
        b.Field("sbyte", &SAllKinds::sbyte, p);
        b.Field("byte", &SAllKinds::byte, p);
        b.Field("int16", &SAllKinds::int16, p);
        b.Field("uint16", &SAllKinds::uint16, p);
        b.Field("int32", &SAllKinds::int32, p);
        b.Field("uint32", &SAllKinds::uint32, p);
        b.Field("int64", &SAllKinds::int64, p);
        b.Field("uint64", &SAllKinds::uint64, p);
        b.Field("single", &SAllKinds::single, p);
        b.Field("dbl", &SAllKinds::dbl, p);
        b.Field("text", &SAllKinds::text, p);
        b.Field("v2", &SAllKinds::v2, p);
        b.Field("v3", &SAllKinds::v3, p);
        b.Field("v4", &SAllKinds::v4, p);
        b.Field("rect", &SAllKinds::rect, p);
        b.Field("rotation", &SAllKinds::rotation, p);
        b.Field("matrix", &SAllKinds::matrix, p);
        b.Field("bounds", &SAllKinds::bounds, p);
        b.Field("color", &SAllKinds::color, p);
        b.Field("color32", &SAllKinds::color32, p);
        b.Field("layers", &SAllKinds::layers, p);
        b.Field("byteEnum", &SAllKinds::byteEnum, p);
        b.Field("intEnum", &SAllKinds::intEnum, p);
        b.Field("ints", &SAllKinds::ints, p);
        b.Field("bytes", &SAllKinds::bytes, p);
        b.Field("texts", &SAllKinds::texts, p);
        b.Field("list", &SAllKinds::list, p);
        b.Field("points", &SAllKinds::points, p);
        b.Field("matrices", &SAllKinds::matrices, p);
        b.Field("nested", &SAllKinds::nested, p);
        b.Field("nestedArray", &SAllKinds::nestedArray, p);
        b.Field("point", &SAllKinds::point, p);
        b.Field("pointArray", &SAllKinds::pointArray, p);
        b.Field("target", &SAllKinds::target, p);
        b.Field("targets", &SAllKinds::targets, p);
        b.Field("last", &SAllKinds::last, p);
    }
};

// The small object whose bytes are pinned.
class SGolden : public System::Object
{
public:
    // A lone bool comes first, so the padding from one byte to four is pinned at the very start of
    // the stream.
    bool flag = false;
    int32_t value = 0;
    String* text = nullptr;
    ArrayOf<uint8_t>* bytes = nullptr;
    ArrayOf<int16_t>* shorts = nullptr;
    // The byte test leaves this null to pin what a null List looks like on the stream: a count of
    // 0.
    IntList* list = nullptr;
    SByteEnum byteEnum{};
    SMatrix matrix{};
    STarget* target = nullptr;
    // The expected bytes list the fields in this order. Adding, removing or moving an entry
    // changes the stream, and the pinned bytes and the hand-built streams of the other SGolden
    // tests must follow.
    static void RegisterClass(Runtime::ClassBuilder<SGolden>& b)
    {
        const uint16_t p = Runtime::kFieldPublic;
        b.Field("flag", &SGolden::flag, p);
        b.Field("value", &SGolden::value, p);
        b.Field("text", &SGolden::text, p);
        b.Field("bytes", &SGolden::bytes, p);
        b.Field("shorts", &SGolden::shorts, p);
        b.Field("list", &SGolden::list, p);
        b.Field("byteEnum", &SGolden::byteEnum, p);
        b.Field("matrix", &SGolden::matrix, p);
        b.Field("target", &SGolden::target, p);
    }
};

// Damaged-data cases: one variable-size field between two integers.
class SDamaged : public System::Object
{
public:
    // Values ahead of the damage must survive, which this field shows; the last field shows that
    // values behind it turn to zero.
    int32_t before = 0;
    ArrayOf<int32_t>* ints = nullptr;
    String* text = nullptr;
    IntList* list = nullptr;
    ArrayOf<SNested*>* nestedArray = nullptr;
    ArrayOf<String*>* texts = nullptr;
    int32_t after = 0;
    static void RegisterClass(Runtime::ClassBuilder<SDamaged>& b)
    {
        const uint16_t p = Runtime::kFieldPublic;
        b.Field("before", &SDamaged::before, p);
        b.Field("ints", &SDamaged::ints, p);
        b.Field("text", &SDamaged::text, p);
        b.Field("list", &SDamaged::list, p);
        b.Field("nestedArray", &SDamaged::nestedArray, p);
        b.Field("texts", &SDamaged::texts, p);
        b.Field("after", &SDamaged::after, p);
    }
};

// Managed objects that point to an engine value in their first field, as the engine's curve,
// gradient and rect-offset classes do; the values live in fixed stores (the collector runs no
// destructors).
template <class T>
T* TakeFromStore()
{
    // A static in a template belongs to one instantiation, so each value type has its own 32
    // entries. Static storage keeps the pointers valid for the whole process.
    static T store[32];
    static int next = 0;
    // Entries are not given back. The 33rd request for a type gets null, which the holder would
    // keep as its engine pointer, so the tests of one process must stay within 32 holders per
    // type.
    if (next == 32)
        return nullptr;
    store[next] = T();
    return &store[next++];
}

class SCurve : public System::Object
{
public:
    // The pointer is not registered as a field and is found by its position alone. A member placed
    // before it would be taken for the engine pointer.
    AnimationCurve* native = TakeFromStore<AnimationCurve>();
};
class SGradient : public System::Object
{
public:
    GradientNEW* native = TakeFromStore<GradientNEW>();
};
struct SRectOffsetValue
{
    // The order matters for the brace initialization in the test: {1, -2, 3, -4} makes right -2
    // and bottom -4.
    int32_t left, right, top, bottom;
};
class SRectOffset : public System::Object
{
public:
    SRectOffsetValue* native = TakeFromStore<SRectOffsetValue>();
};

class SEngineValues : public System::Object
{
public:
    SCurve* curve = nullptr;
    // Stays null on the writing side, which separates what is written for a null field from what
    // the read creates for it.
    SCurve* nullCurve = nullptr;
    ArrayOf<SCurve*>* curves = nullptr;
    SGradient* gradient = nullptr;
    SRectOffset* offset = nullptr;
    int32_t last = 0;
    static void RegisterClass(Runtime::ClassBuilder<SEngineValues>& b)
    {
        const uint16_t p = Runtime::kFieldPublic;
        b.Field("curve", &SEngineValues::curve, p);
        b.Field("nullCurve", &SEngineValues::nullCurve, p);
        b.Field("curves", &SEngineValues::curves, p);
        b.Field("gradient", &SEngineValues::gradient, p);
        b.Field("offset", &SEngineValues::offset, p);
        b.Field("last", &SEngineValues::last, p);
    }
};

// A script behaviour class with a few field kinds.
class SBehaviourScript : public TestMonoBehaviourBase
{
public:
    int32_t health = 0;
    String* title = nullptr;
    IntList* scores = nullptr;
    // The test leaves this null. Its two serialized fields still go out as zeros, and the read
    // creates the object.
    SNested* nested = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<SBehaviourScript>& b)
    {
        const uint16_t p = Runtime::kFieldPublic;
        b.Field("health", &SBehaviourScript::health, p);
        b.Field("title", &SBehaviourScript::title, p);
        b.Field("scores", &SBehaviourScript::scores, p);
        b.Field("nested", &SBehaviourScript::nested, p);
    }
};

// The serialization callback interface and classes that record their calls.
std::vector<std::string> gCallbackLog;

// Registered as an interface so that the class table can name it and its two methods. The classes
// below register their own overrides under the same names.
class IStreamCallbacks
{
public:
    virtual ~IStreamCallbacks() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
    static void RegisterClass(Runtime::ClassBuilder<IStreamCallbacks>& builder)
    {
        const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
        builder.Method<&IStreamCallbacks::OnBeforeSerialize>("OnBeforeSerialize", flags);
        builder.Method<&IStreamCallbacks::OnAfterDeserialize>("OnAfterDeserialize", flags);
    }
};

class SCallbackNested : public System::Object, public IStreamCallbacks
{
public:
    int32_t value = 0;
    // The log holds the value at the moment of the call, so it also tells whether the field had
    // been filled by then: "value=0" after a read would mean the callback ran too early.
    void OnBeforeSerialize() override { gCallbackLog.push_back("nested.before value=" + std::to_string(value)); }
    void OnAfterDeserialize() override { gCallbackLog.push_back("nested.after value=" + std::to_string(value)); }
    static void RegisterClass(Runtime::ClassBuilder<SCallbackNested>& builder)
    {
        // The runtime metadata learns of the interface from this call; the C++ base class alone is
        // not visible to it.
        builder.Implements<IStreamCallbacks>();
        builder.Field("value", &SCallbackNested::value, Runtime::kFieldPublic);
        builder.Method<&SCallbackNested::OnBeforeSerialize>("OnBeforeSerialize",
                                                            Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&SCallbackNested::OnAfterDeserialize>("OnAfterDeserialize",
                                                             Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};

class SCallbackScript : public System::Object, public IStreamCallbacks
{
public:
    int32_t value = 0;
    SCallbackNested* nested = nullptr;
    // Placed behind the nested object, so the outer callback's log shows whether it waited for the
    // fields that follow the nested one as well.
    int32_t tail = 0;
    // The write stores the value OnBeforeSerialize prepared.
    void OnBeforeSerialize() override
    {
        gCallbackLog.push_back("outer.before");
        value = 77;
    }
    void OnAfterDeserialize() override
    {
        gCallbackLog.push_back("outer.after value=" + std::to_string(value) + " tail=" + std::to_string(tail));
    }
    static void RegisterClass(Runtime::ClassBuilder<SCallbackScript>& builder)
    {
        builder.Implements<IStreamCallbacks>();
        builder.Field("value", &SCallbackScript::value, Runtime::kFieldPublic);
        builder.Field("nested", &SCallbackScript::nested, Runtime::kFieldPublic);
        builder.Field("tail", &SCallbackScript::tail, Runtime::kFieldPublic);
        builder.Method<&SCallbackScript::OnBeforeSerialize>("OnBeforeSerialize",
                                                            Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&SCallbackScript::OnAfterDeserialize>("OnAfterDeserialize",
                                                             Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};

// Doubles as the mark that registration is done: it is set as the last step, once the classes are
// registered and the table is filled.
Runtime::Image* gImage = nullptr;
// Filled once and then installed by address for each test, so it needs static storage.
ScriptFieldClassTable gTable;

void RegisterStreamedTestClasses()
{
    // Classes and images are process-wide; a second call must not register them again.
    if (gImage != nullptr)
        return;
    System::RegisterClassLibrary();
    // Another suite in the same process may have registered the engine classes already.
    // MonoManager is the probe for the scripting group and EditorExtension for the core group, so
    // neither is added twice, and the registry is initialized only after the groups are in.
    if (FindClassByID(Nuvra::MonoManager::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterScriptingClassCallbacks();
        InitializeClassRegistry();
    }
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("StreamedFieldTests.dll");
    const char* ns = "Tests.Streamed";
    // The engine-like name alone does not make this a vector field; the entry gTable.vector2 below
    // does.
    Runtime::RegisterValueType<SVector2>(image, ns, "Vector2");
    Runtime::RegisterValueType<SVector3>(image, ns, "Vector3");
    Runtime::RegisterValueType<SVector4>(image, ns, "Vector4");
    Runtime::RegisterValueType<SRect>(image, ns, "Rect");
    Runtime::RegisterValueType<SQuaternion>(image, ns, "Quaternion");
    Runtime::RegisterValueType<SMatrix>(image, ns, "Matrix4x4");
    Runtime::RegisterValueType<SBounds>(image, ns, "Bounds");
    Runtime::RegisterValueType<SColor>(image, ns, "Color");
    Runtime::RegisterValueType<SColor32>(image, ns, "Color32");
    Runtime::RegisterValueType<SLayerMask>(image, ns, "LayerMask");
    Runtime::RegisterEnum<SByteEnum>(image, ns, "ByteEnum", {{"A", SByteEnum::A}, {"B", SByteEnum::B}});
    Runtime::RegisterEnum<SIntEnum>(image, ns, "IntEnum", {{"A", SIntEnum::A}, {"B", SIntEnum::B}});
    Runtime::RegisterValueType<SPoint>(image, ns, "Point");
    // Nested and CallbackNested are reached through fields of other classes and carry the
    // serializable flag. The outer classes are handed to the transfer directly and do without it.
    const uint32_t serializable = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<SNested, System::Object>(image, ns, "Nested", serializable);
    Runtime::RegisterClass<STarget, NuvraEngine::Object>(image, ns, "Target");
    Runtime::RegisterClass<SOtherTarget, NuvraEngine::Object>(image, ns, "OtherTarget");
    Runtime::RegisterClass<SAllKinds, System::Object>(image, ns, "AllKinds");
    Runtime::RegisterClass<SGolden, System::Object>(image, ns, "Golden");
    Runtime::RegisterClass<SDamaged, System::Object>(image, ns, "Damaged");
    Runtime::RegisterClass<SCurve, System::Object>(image, ns, "AnimationCurve");
    Runtime::RegisterClass<SGradient, System::Object>(image, ns, "Gradient");
    Runtime::RegisterClass<SRectOffset, System::Object>(image, ns, "RectOffset");
    Runtime::RegisterClass<SEngineValues, System::Object>(image, ns, "EngineValues");
    // Comes before BehaviourScript, whose registration names TestMonoBehaviourBase as its base.
    RegisterScriptTestBehaviours();
    Runtime::RegisterClass<SBehaviourScript, TestMonoBehaviourBase>(image, ns, "BehaviourScript");
    Runtime::RegisterInterface<IStreamCallbacks>(image, ns, "ISerializationCallbackReceiver");
    Runtime::RegisterClass<SCallbackNested, System::Object>(image, ns, "CallbackNested", serializable);
    Runtime::RegisterClass<SCallbackScript, System::Object>(image, ns, "CallbackScript");

    // The table is filled after the registrations, because it stores the class pointers they
    // produce. A field kind whose entry is missing here would not be recognized by class identity.
    gTable.systemObject = Runtime::ClassOf<System::Object>();
    gTable.monoBehaviour = Runtime::ClassOf<TestMonoBehaviourBase>();
    gTable.vector2 = Runtime::ClassOf<SVector2>();
    gTable.vector3 = Runtime::ClassOf<SVector3>();
    gTable.vector4 = Runtime::ClassOf<SVector4>();
    gTable.rect = Runtime::ClassOf<SRect>();
    gTable.quaternion = Runtime::ClassOf<SQuaternion>();
    gTable.matrix4x4 = Runtime::ClassOf<SMatrix>();
    gTable.bounds = Runtime::ClassOf<SBounds>();
    gTable.color = Runtime::ClassOf<SColor>();
    gTable.color32 = Runtime::ClassOf<SColor32>();
    gTable.layerMask = Runtime::ClassOf<SLayerMask>();
    gTable.animationCurve = Runtime::ClassOf<SCurve>();
    gTable.gradient = Runtime::ClassOf<SGradient>();
    gTable.rectOffset = Runtime::ClassOf<SRectOffset>();
    gTable.engineObject = Runtime::ClassOf<NuvraEngine::Object>();
    Runtime::Class* callbacks = Runtime::ClassOf<IStreamCallbacks>();
    gTable.serializationCallbackReceiver = callbacks;
    // The methods are looked up on the interface and not on an implementing class, since one pair
    // has to serve both SCallbackScript and SCallbackNested.
    gTable.onBeforeSerialize = GetScriptingMethodByName(callbacks, "OnBeforeSerialize", 0);
    gTable.onAfterDeserialize = GetScriptingMethodByName(callbacks, "OnAfterDeserialize", 0);
    // Names the test image as the one that holds script classes.
    gTable.assemblyImages = {image};
    gImage = image;
}

template <class T>
T* NewScript()
{
    return Runtime::New<T>();
}

// Writes the script fields of object (flags: the write transfer's).
template <class T>
std::vector<uint8_t> WriteFields(T* object, uint32_t flags = 0)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(flags);
    // The cursor needs its sink before any field is written, and CompleteWriting has to succeed
    // before the bytes are copied out below.
    writer.GetCursor().Begin(sink);
    // With no cache slot to store into, no command list is kept from one call to the next, so a
    // test cannot pick up a list built by another.
    TransferScriptFields(writer, object, Runtime::ClassOf<T>(), static_cast<ScriptTransferCacheSlot*>(nullptr));
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct ReadResult
{
    // The position the cursor reached. It equals the stream's size when the read consumed exactly
    // what the write produced.
    size_t end = 0;
    // Tells that the read asked for more than the data holds; the damaged-data test expects it,
    // the round trip must not see it.
    bool outOfRange = false;
};

template <class T>
ReadResult ReadFields(const std::vector<uint8_t>& bytes, T* object, uint32_t flags = 0)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    StreamReadTransfer reader(flags, kMemDefault);
    reader.GetCursor().Begin(source, 0, bytes.size());
    TransferScriptFields(reader, object, Runtime::ClassOf<T>(), static_cast<ScriptTransferCacheSlot*>(nullptr));
    ReadResult result;
    result.outOfRange = reader.GetCursor().IsOutOfRange();
    result.end = reader.GetCursor().End();
    return result;
}

// A null string becomes a visible marker, so it cannot pass for an empty one: where "" is
// expected, a null field gives "<null>" and fails.
std::string Utf8(String* text)
{
    return text == nullptr ? std::string("<null>") : String::ToUtf8(text);
}

// Callers name T themselves, because a list that mixes pointers with nullptr, or holds nested
// braces, gives the compiler nothing to deduce it from.
template <class T>
ArrayOf<T>* MakeArray(std::initializer_list<T> values)
{
    ArrayOf<T>* array = ArrayOf<T>::New(int32_t(values.size()));
    int32_t i = 0;
    for (const T& value : values)
        (*array)[i++] = value;
    return array;
}

// Writes the lowest byte first whatever the host's byte order: 0x11223344 becomes 44 33 22 11.
void Put32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// Keeps the bit pattern instead of converting the value: 1.0f is 0x3F800000 and goes out as 00 00
// 80 3F.
void PutFloat(std::vector<uint8_t>& bytes, float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    Put32(bytes, bits);
}

// An engine object with a managed wrapper of class W, destroyed with the scope.
template <class W>
struct WrappedEngineObject
{
    WrappedEngineObject()
    {
        // The engine side is a GameObject for any W. The fit of a reference is judged by the
        // managed class, so STarget and SOtherTarget can share the same engine type.
        object = Nuvra::Object::AllocateAndAssignInstanceID(
            ProduceObjectOfClass<Nuvra::GameObject>(kMemDefault, kCreateObjectDefault));
        wrapper = Runtime::New<W>();
        // The link is made in both directions. The write takes the instance ID from the wrapper;
        // the read gets from that ID to the engine object and from there to the cached wrapper,
        // which is why tests can expect the very same pointer back.
        SetInstanceIDOnScriptingWrapper(wrapper, object->GetInstanceID());
        SetCachedPtrOnScriptingWrapper(wrapper, object);
        object->SetCachedScriptingObject(wrapper);
    }
    // Only the engine object is destroyed here; the wrapper is a managed object.
    ~WrappedEngineObject() { DestroySingleObject(object); }
    Nuvra::Object* object;
    W* wrapper;
};

// Each test runs with the streamed operations and gTable installed. TearDown puts the previous
// class table back, while the streamed operations stay registered, so a suite that needs others
// has to install them itself.
class ScriptFieldsStreamedTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterStreamedTestClasses(); }
    void SetUp() override
    {
        // Other suites install tables of their own; these are the engine's.
        RegisterStreamedWriteScriptFieldOperations();
        RegisterStreamedReadScriptFieldOperations();
        // Fetched before the replacement; otherwise TearDown would put gTable back.
        m_Previous = GetScriptFieldClassTable();
        SetScriptFieldClassTable(&gTable);
        gCallbackLog.clear();
    }
    void TearDown() override { SetScriptFieldClassTable(m_Previous); }

private:
    const ScriptFieldClassTable* m_Previous = nullptr;
};

// Fills each field with a value that differs from its default, writes the object, reads the bytes
// into a second one and compares member by member. Nulls inside arrays are included because
// strings, nested objects and references each treat them differently.
TEST_F(ScriptFieldsStreamedTest, EveryFieldKindComesBackEqual)
{
    WrappedEngineObject<STarget> engineObject;
    SAllKinds* source = NewScript<SAllKinds>();
    source->flag = true;
    source->letter = u'\u20AC';
    // The integers lie where a wrong width or sign shows: 250 as a signed byte would be -6, 54321
    // as int16 would be -11215, and 4000000000 as int32 would be -294967296.
    source->sbyte = -7;
    source->byte = 250;
    source->int16 = -12345;
    source->uint16 = 54321;
    source->int32 = -1234567890;
    source->uint32 = 4000000000u;
    // Both 64-bit values, -(2^60) and 2^64 - 6, are lost if only 32 bits travel.
    source->int64 = -(int64_t(1) << 60);
    source->uint64 = ~uint64_t(0) - 5;
    source->single = 1.5f;
    source->dbl = -2.25e100;
    // Seven UTF-16 units but ten UTF-8 bytes, since the accented letter takes two and the euro
    // sign three. A length counted in the wrong unit would cut the text.
    source->text = String::NewUtf8("h\xC3\xA9llo \xE2\x82\xAC");
    source->v2 = {1, 2};
    source->v3 = {3, 4, 5};
    source->v4 = {6, 7, 8, 9};
    source->rect = {10, 11, 12, 13};
    source->rotation = {0.5f, -0.5f, 0.25f, 1};
    // Sixteen distinct values, so swapped rows and columns cannot go unnoticed.
    for (int i = 0; i < 16; ++i)
        source->matrix.m[i] = float(i) * 1.5f;
    source->bounds = {1, 2, 3, 4, 5, 6};
    source->color = {0.1f, 0.2f, 0.3f, 0.4f};
    source->color32 = {1, 2, 3, 4};
    // Sets the lowest and the highest bit, so a mask that loses its top bit is noticed.
    source->layers = {0x80000001u};
    source->byteEnum = SByteEnum::B;
    source->intEnum = SIntEnum::B;
    source->ints = MakeArray<int32_t>({1, -2, 3});
    source->bytes = MakeArray<uint8_t>({9, 8, 7});
    // A null and an empty string stand side by side because the stream does not tell them apart:
    // both come back as "".
    source->texts = MakeArray<String*>({String::NewUtf8("a"), nullptr, String::NewUtf8("")});
    source->list = Runtime::New<IntList>();
    for (int32_t value : {5, 6, 7, 8, 9})
        source->list->Add(value);
    source->points = MakeArray<SVector3>({{1, 2, 3}, {4, 5, 6}});
    SMatrix identity{};
    // The diagonal of a 4x4 matrix lies at steps of 5: 0, 5, 10 and 15.
    identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1;
    identity.m[12] = 7; // translation x, column 3
    source->matrices = MakeArray<SMatrix>({identity});
    source->nested = Runtime::New<SNested>();
    source->nested->a = 42;
    source->nested->text = String::NewUtf8("inner");
    SNested* element = Runtime::New<SNested>();
    element->a = 3;
    // Nested objects have no null form on the stream, so the write has to put an object into the
    // second element.
    source->nestedArray = MakeArray<SNested*>({element, nullptr});
    source->point = {-1, 2.5f};
    source->pointArray = MakeArray<SPoint>({{1, 1.5f}, {2, 2.5f}, {3, 3.5f}});
    source->target = engineObject.wrapper;
    // The null comes first: if it were skipped instead of written, the wrapper would move into
    // element 0.
    source->targets = MakeArray<STarget*>({nullptr, engineObject.wrapper});
    source->last = 0x5EED;

    const std::vector<uint8_t> bytes = WriteFields(source);
    // The null nested-array element was filled with a default instance by the write.
    ASSERT_NE((*source->nestedArray)[1], nullptr);

    // A fresh object has default fields, so matching values can only have come from the stream.
    SAllKinds* read = NewScript<SAllKinds>();
    const ReadResult result = ReadFields(bytes, read);
    EXPECT_FALSE(result.outOfRange);
    // Catches a read that stops short of the end or runs past it even when the values look right.
    EXPECT_EQ(result.end, bytes.size());

    EXPECT_EQ(read->flag, true);
    EXPECT_EQ(read->letter, source->letter);
    EXPECT_EQ(read->sbyte, -7);
    EXPECT_EQ(read->byte, 250);
    EXPECT_EQ(read->int16, -12345);
    EXPECT_EQ(read->uint16, 54321);
    EXPECT_EQ(read->int32, -1234567890);
    EXPECT_EQ(read->uint32, 4000000000u);
    EXPECT_EQ(read->int64, source->int64);
    EXPECT_EQ(read->uint64, source->uint64);
    EXPECT_EQ(read->single, 1.5f);
    EXPECT_EQ(read->dbl, -2.25e100);
    EXPECT_EQ(Utf8(read->text), Utf8(source->text));
    // The structs compared this way hold only floats or only bytes and have no padding, so memcmp
    // demands equal bits and nothing else.
    EXPECT_EQ(0, memcmp(&read->v2, &source->v2, sizeof(SVector2)));
    EXPECT_EQ(0, memcmp(&read->v3, &source->v3, sizeof(SVector3)));
    EXPECT_EQ(0, memcmp(&read->v4, &source->v4, sizeof(SVector4)));
    EXPECT_EQ(0, memcmp(&read->rect, &source->rect, sizeof(SRect)));
    EXPECT_EQ(0, memcmp(&read->rotation, &source->rotation, sizeof(SQuaternion)));
    EXPECT_EQ(0, memcmp(&read->matrix, &source->matrix, sizeof(SMatrix)));
    EXPECT_EQ(0, memcmp(&read->bounds, &source->bounds, sizeof(SBounds)));
    EXPECT_EQ(0, memcmp(&read->color, &source->color, sizeof(SColor)));
    EXPECT_EQ(0, memcmp(&read->color32, &source->color32, sizeof(SColor32)));
    EXPECT_EQ(read->layers.mask, 0x80000001u);
    EXPECT_EQ(read->byteEnum, SByteEnum::B);
    EXPECT_EQ(read->intEnum, SIntEnum::B);

    // ASSERT ends the test on a null pointer; the next line dereferences it.
    ASSERT_NE(read->ints, nullptr);
    EXPECT_EQ(std::vector<int32_t>(read->ints->begin(), read->ints->end()), (std::vector<int32_t>{1, -2, 3}));
    ASSERT_NE(read->bytes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(read->bytes->begin(), read->bytes->end()), (std::vector<uint8_t>{9, 8, 7}));
    ASSERT_NE(read->texts, nullptr);
    ASSERT_EQ(read->texts->GetLength(), 3);
    EXPECT_EQ(Utf8((*read->texts)[0]), "a");
    EXPECT_EQ(Utf8((*read->texts)[1]), ""); // a null element comes back empty, not null
    EXPECT_EQ(Utf8((*read->texts)[2]), "");
    ASSERT_NE(read->list, nullptr);
    ASSERT_EQ(read->list->GetCount(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(read->list->Get(i), 5 + i);
    ASSERT_NE(read->points, nullptr);
    ASSERT_EQ(read->points->GetLength(), 2);
    EXPECT_EQ(0, memcmp(read->points->Data(), source->points->Data(), 2 * sizeof(SVector3)));
    ASSERT_NE(read->matrices, nullptr);
    ASSERT_EQ(read->matrices->GetLength(), 1);
    EXPECT_EQ(0, memcmp(read->matrices->Data(), &identity, sizeof(SMatrix)));
    ASSERT_NE(read->nested, nullptr);
    EXPECT_EQ(read->nested->a, 42);
    EXPECT_EQ(Utf8(read->nested->text), "inner");
    ASSERT_NE(read->nestedArray, nullptr);
    ASSERT_EQ(read->nestedArray->GetLength(), 2);
    ASSERT_NE((*read->nestedArray)[0], nullptr);
    EXPECT_EQ((*read->nestedArray)[0]->a, 3);
    // The null element returns as an object with the default a of 0, the instance that the write
    // put in its place.
    ASSERT_NE((*read->nestedArray)[1], nullptr);
    EXPECT_EQ((*read->nestedArray)[1]->a, 0);
    EXPECT_EQ(read->point.x, -1);
    EXPECT_EQ(read->point.y, 2.5f);
    ASSERT_NE(read->pointArray, nullptr);
    ASSERT_EQ(read->pointArray->GetLength(), 3);
    EXPECT_EQ((*read->pointArray)[2].x, 3);
    EXPECT_EQ((*read->pointArray)[2].y, 3.5f);
    // Pointer equality is meant: the stored instance ID must lead to the wrapper cached on the
    // engine object, not to a new wrapper of the same class.
    EXPECT_EQ(read->target, engineObject.wrapper);
    ASSERT_NE(read->targets, nullptr);
    ASSERT_EQ(read->targets->GetLength(), 2);
    EXPECT_EQ((*read->targets)[0], nullptr);
    EXPECT_EQ((*read->targets)[1], engineObject.wrapper);
    EXPECT_EQ(read->last, 0x5EED);
}

// bool, int, string, byte[], short[], a null List<int>, a byte enum, a matrix and an object
// reference, written without a file.
TEST_F(ScriptFieldsStreamedTest, SmallObjectHasExactBytesBothWays)
{
    WrappedEngineObject<STarget> engineObject;
    SGolden* golden = NewScript<SGolden>();
    golden->flag = true;
    golden->value = 0x11223344;
    golden->text = String::NewUtf8("abc");
    golden->bytes = MakeArray<uint8_t>({1, 2, 3});
    golden->shorts = MakeArray<int16_t>({1, 2});
    golden->byteEnum = SByteEnum::B;
    // Element i holds the value i, so the expected float order 0, 4, 8, 12 can be read directly as
    // indices into the column-major struct.
    for (int i = 0; i < 16; ++i)
        golden->matrix.m[i] = float(i);
    golden->target = engineObject.wrapper;

    // The sizes add up to 116 bytes: 4 for the flag, 4 for the value, 8 each for text, bytes and
    // shorts, 4 for the List and 4 for the enum make 40; the matrix adds 64 and the reference 12,
    // four of instance ID and eight of path ID.
    std::vector<uint8_t> expected = {
        0x01, 0, 0, 0,                                  // flag, aligned
        0x44, 0x33, 0x22, 0x11,                         // value
        3, 0, 0, 0, 'a', 'b', 'c', 0,                   // text, aligned
        3, 0, 0, 0, 1, 2, 3, 0,                         // byte[], aligned after the array
        2, 0, 0, 0, 1, 0, 2, 0,                         // short[], packed, nothing to align
        0, 0, 0, 0,                                     // null List<int>: count 0
        200, 0, 0, 0,                                   // byte enum, aligned
    };
    for (float value : {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15})
        PutFloat(expected, value); // row by row from the column-major struct
    Put32(expected, uint32_t(engineObject.object->GetInstanceID()));
    Put32(expected, 0); // path ID, 64 bits
    Put32(expected, 0);

    // Whole-vector equality pins the padding bytes and the total length along with the values.
    EXPECT_EQ(WriteFields(golden), expected);

    SGolden* read = NewScript<SGolden>();
    // The read gets the hand-written bytes and not the writer's output, so an error made the same
    // way on both sides cannot cancel out.
    const ReadResult result = ReadFields(expected, read);
    EXPECT_EQ(result.end, expected.size());
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(read->value, 0x11223344);
    EXPECT_EQ(Utf8(read->text), "abc");
    ASSERT_NE(read->bytes, nullptr);
    EXPECT_EQ(read->bytes->GetLength(), 3);
    ASSERT_NE(read->shorts, nullptr);
    EXPECT_EQ((*read->shorts)[1], 2);
    ASSERT_NE(read->list, nullptr); // a null List reads back as a new, empty List
    EXPECT_EQ(read->list->GetCount(), 0);
    EXPECT_EQ(read->byteEnum, SByteEnum::B);
    EXPECT_EQ(0, memcmp(&read->matrix, &golden->matrix, sizeof(SMatrix)));
    EXPECT_EQ(read->target, engineObject.wrapper);

    // A string holding U+0000 is written cut before it.
    golden->text = String::NewUtf16(u"ab\0cd", 5);
    const std::vector<uint8_t> cut = WriteFields(golden);
    // Guards the slice below, which would otherwise run past the end of a shorter stream.
    ASSERT_GE(cut.size(), 16u);
    // Bytes 8 to 15 hold the text, after four of flag and four of value: the length 2, then a and
    // b, then two bytes of padding. The part behind the zero character is not written.
    EXPECT_EQ(std::vector<uint8_t>(cut.begin() + 8, cut.begin() + 16), (std::vector<uint8_t>{2, 0, 0, 0, 'a', 'b', 0, 0}));
}

// Stored bytes reach the fields unchanged: a Boolean byte 2 stays 2; a string is cut at its first
// zero byte while the stream moves past all its bytes.
TEST_F(ScriptFieldsStreamedTest, ReadTakesStoredBitsAndCutsStringsAtZero)
{
    SGolden* read = NewScript<SGolden>();
    // The flag with its padding, the value 0x12345678 lowest byte first, then a text of length 5
    // with a zero inside and three bytes of padding.
    std::vector<uint8_t> stream = {0x02, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 0, 0, 0};
    Put32(stream, 0); // bytes
    Put32(stream, 0); // shorts
    Put32(stream, 0); // list
    Put32(stream, 1); // byte enum
    for (int i = 0; i < 16; ++i)
        PutFloat(stream, 0);
    for (int i = 0; i < 3; ++i)
        Put32(stream, 0); // null reference
    const ReadResult result = ReadFields(stream, read);
    // The full five text bytes and their padding must be passed over although only two reach the
    // field. A read that stopped at the zero would take the following counts from the wrong place.
    EXPECT_EQ(result.end, stream.size());
    uint8_t storedFlag;
    // Copied out as a byte, because a bool holding 2 has no valid bool value to compare in C++.
    memcpy(&storedFlag, &read->flag, 1);
    EXPECT_EQ(storedFlag, 2);
    EXPECT_EQ(read->value, 0x12345678);
    EXPECT_EQ(Utf8(read->text), "ab");
    EXPECT_EQ(read->byteEnum, SByteEnum::A);
}

struct DamagedCase
{
    const char* name;
    // Bytes after "before" (int 7), for the fields ints, text, list, nestedArray, texts, then "after".
    std::vector<uint32_t> words;
};

// Counts and lengths that do not fit the data are refused before anything is sized: the
// field comes back empty, the corruption is reported, later values read as zeros.
TEST_F(ScriptFieldsStreamedTest, DamagedCountsAndLengthsFailCleanly)
{
    // As a signed 32-bit count this is negative, so a check that only compares it with an upper
    // limit would let it through.
    const uint32_t kHuge = 0x80000000u;
    // Besides the values that turn negative as int32, there are positive ones that exceed the
    // data: 1000 integers need 4000 bytes where 8 remain, a text of 64 has 4, and 100 strings need
    // at least 400 bytes for their lengths where 8 remain. The 99 that ends the longer cases is
    // the stored value of the last field, which must not arrive.
    const std::vector<DamagedCase> cases = {
        {"int array count 2^31", {kHuge, 0, 0, 0, 0, 99}},
        {"int array count 2^32-1", {0xFFFFFFFFu, 0, 0, 0, 0, 99}},
        {"int array count past the end", {1000, 1, 2}},
        {"string length 2^31", {0, kHuge, 0, 0, 0, 99}},
        {"string length past the end", {0, 64, 0x64636261}},
        {"List count 2^31", {0, 0, kHuge, 0, 0, 99}},
        {"nested array count 2^31", {0, 0, 0, kHuge, 0, 99}},
        {"string array count 2^31", {0, 0, 0, 0, kHuge, 99}},
        {"string array count past the end", {0, 0, 0, 0, 100, 1, 0x41}},
    };
    for (const DamagedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stream;
        Put32(stream, 7);
        for (uint32_t word : c.words)
            Put32(stream, word);
        SDamaged* read = NewScript<SDamaged>();
        // Three outcomes stay distinct: 12345 if the field was left untouched, 99 if it was read
        // as though nothing had happened, 0 if it was read after the failure.
        read->after = 12345;
        ReadResult result;
        {
            // The capture has a block of its own, so it covers just this read and ends before the
            // object is checked.
            LogCapture log;
            result = ReadFields(stream, read);
            bool reported = false;
            for (const CapturedMessage& message : log.Messages())
                reported |= message.text.find("is corrupted! Remove it and launch nuvra again!") != std::string::npos;
            EXPECT_TRUE(reported);
        }
        EXPECT_TRUE(result.outOfRange);
        EXPECT_EQ(read->before, 7);
        // One set of expectations serves each case: the damaged field must come back empty, fields
        // before it were stored with count 0, and fields behind it read zeros as their counts.
        ASSERT_NE(read->ints, nullptr);
        EXPECT_EQ(read->ints->GetLength(), 0);
        EXPECT_EQ(Utf8(read->text), "");
        ASSERT_NE(read->list, nullptr);
        EXPECT_EQ(read->list->GetCount(), 0);
        ASSERT_NE(read->nestedArray, nullptr);
        EXPECT_EQ(read->nestedArray->GetLength(), 0);
        ASSERT_NE(read->texts, nullptr);
        EXPECT_EQ(read->texts->GetLength(), 0);
        // Values after the damage read as zeros.
        EXPECT_EQ(read->after, 0);
    }
}

// OnBeforeSerialize runs before the fields are written (its change is in the stream);
// OnAfterDeserialize after they are read, the nested object's inside the parent's sequence; the
// write never calls OnAfterDeserialize and the read never OnBeforeSerialize.
TEST_F(ScriptFieldsStreamedTest, SerializationCallbacksRunAroundTheFields)
{
    SCallbackScript* source = NewScript<SCallbackScript>();
    source->value = 1;
    source->tail = 9;
    source->nested = Runtime::New<SCallbackNested>();
    source->nested->value = 5;
    const std::vector<uint8_t> bytes = WriteFields(source);
    // On a write the outer callback comes first, then the nested one, which sees its field as the
    // test set it.
    EXPECT_EQ(gCallbackLog, (std::vector<std::string>{"outer.before", "nested.before value=5"}));
    ASSERT_GE(bytes.size(), 4u);
    int32_t firstValue;
    memcpy(&firstValue, bytes.data(), 4);
    // The first four bytes are the outer value. 77 in place of the 1 set above proves that the
    // callback ran before the field was written.
    EXPECT_EQ(firstValue, 77);

    // The read appends to the same log, so the write's entries have to go first.
    gCallbackLog.clear();
    SCallbackScript* read = NewScript<SCallbackScript>();
    ReadFields(bytes, read);
    // The nested object is finished first. The outer callback sees 77 and 9, so both its field
    // before the nested object and the one behind it were already filled.
    EXPECT_EQ(gCallbackLog, (std::vector<std::string>{"nested.after value=5", "outer.after value=77 tail=9"}));
}

// The read reuses an array whose count matches and a List item array whose List count matches,
// keeps a nested object (and its unserialized members), and refuses a reference to an object
// whose managed class does not fit the field.
TEST_F(ScriptFieldsStreamedTest, ReadReusesMatchingShapesAndRefusesForeignReferences)
{
    WrappedEngineObject<SOtherTarget> foreign;
    SAllKinds* source = NewScript<SAllKinds>();
    source->ints = MakeArray<int32_t>({1, 2, 3, 4, 5});
    source->list = Runtime::New<IntList>();
    for (int32_t value : {1, 2, 3})
        source->list->Add(value);
    // The streams are named after the length of ints: this one holds 5 ints and a List of 3, the
    // next 3 ints and a List of 4.
    const std::vector<uint8_t> five = WriteFields(source);
    source->ints = MakeArray<int32_t>({1, 2, 3});
    source->list->Add(4);
    const std::vector<uint8_t> three = WriteFields(source);

    SAllKinds* read = NewScript<SAllKinds>();
    ArrayOf<int32_t>* ints = ArrayOf<int32_t>::New(5);
    read->ints = ints;
    IntList* list = Runtime::New<IntList>();
    for (int32_t value : {0, 0, 0})
        list->Add(value);
    // Capacity 8 with count 3 separates the two numbers: the item array must be reused because the
    // counts match, although its length of 8 matches neither stream.
    list->SetCapacity(8);
    // Taken after SetCapacity, which may replace the item array.
    ArrayOf<int32_t>* items = list->GetItems();
    read->list = list;
    SNested* nested = Runtime::New<SNested>();
    nested->kept = 31;
    read->nested = nested;

    // Both shapes match this stream, so the same array, List, item array and nested object must be
    // filled in place.
    ReadFields(five, read);
    EXPECT_EQ(read->ints, ints);
    EXPECT_EQ((*ints)[4], 5);
    EXPECT_EQ(read->list, list);
    EXPECT_EQ(list->GetItems(), items);
    EXPECT_EQ(list->Get(2), 3);
    EXPECT_EQ(read->nested, nested);
    EXPECT_EQ(nested->kept, 31);

    // Neither shape matches now. The array of 5 is replaced by one of 3. The List object stays but
    // gets a new item array, although the old one with room for 8 could hold the 4 items: equal
    // counts decide, not sufficient room.
    ReadFields(three, read);
    ASSERT_NE(read->ints, ints);
    EXPECT_EQ(read->ints->GetLength(), 3);
    EXPECT_EQ(read->list, list);
    EXPECT_NE(list->GetItems(), items);
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->Get(3), 4);

    // A stored ID of an engine object whose wrapper is another class: the field holds null.
    SGolden* golden = NewScript<SGolden>();
    // 92 zero bytes cover the eight fields ahead of the reference: four each for flag, value, the
    // empty text, the three empty collections and the enum, then 64 for the matrix.
    std::vector<uint8_t> stream(4 + 4 + 4 + 4 + 4 + 4 + 4 + 64, 0);
    Put32(stream, uint32_t(foreign.object->GetInstanceID()));
    Put32(stream, 0);
    Put32(stream, 0);
    // The field starts out non-null, so the null at the end shows that the read cleared it and did
    // not merely skip it.
    golden->target = Runtime::New<STarget>();
    const ReadResult result = ReadFields(stream, golden);
    // A refused reference still consumes its 12 bytes; otherwise the fields behind it would shift.
    EXPECT_EQ(result.end, stream.size());
    EXPECT_EQ(golden->target, nullptr);
}
// Curves, gradients and rect offsets travel as the engine values their objects point to. A null
// curve field is written as the default curve and stays null; the read creates the objects of
// null fields and elements and overwrites the engine values of existing ones.
TEST_F(ScriptFieldsStreamedTest, EngineValueObjectsCarryTheirEngineValues)
{
    SEngineValues* source = NewScript<SEngineValues>();
    source->curve = Runtime::New<SCurve>();
    // The checks below rely on the order of the key's members: time comes first, inSlope third and
    // outSlope fourth.
    source->curve->native->AddKey(Keyframe{0.5f, 2, 0, 1});
    source->curve->native->AddKey(Keyframe{1.5f, 3, 1, 0});
    SCurve* element = Runtime::New<SCurve>();
    element->native->AddKey(Keyframe{4, 5, 6, 7});
    source->curves = MakeArray<SCurve*>({element, nullptr});
    source->gradient = Runtime::New<SGradient>();
    source->gradient->native->m_NumColorKeys = 3;
    // 40000 does not fit a signed 16-bit integer, so a signed step on the way would change it.
    source->gradient->native->m_ColorTimes[2] = 40000;
    source->offset = Runtime::New<SRectOffset>();
    *source->offset->native = {1, -2, 3, -4};
    source->last = 99;

    const std::vector<uint8_t> bytes = WriteFields(source);
    // Differs from a null element of a nested class array, which the write fills in the source
    // object itself.
    EXPECT_EQ(source->nullCurve, nullptr);

    SEngineValues* read = NewScript<SEngineValues>();
    // Only this field holds an object before the read, so one pass covers both filling an existing
    // object and creating the others.
    SCurve* existing = Runtime::New<SCurve>();
    read->curve = existing;
    const ReadResult result = ReadFields(bytes, read);
    EXPECT_EQ(result.end, bytes.size());
    ASSERT_EQ(read->curve, existing);
    ASSERT_EQ(existing->native->GetKeyCount(), 2);
    EXPECT_EQ(existing->native->GetKey(1).time, 1.5f);
    EXPECT_EQ(existing->native->GetKey(1).inSlope, 1);
    ASSERT_NE(read->nullCurve, nullptr);
    // The default curve that was written for the null field has no keys, so the new object must
    // have none either.
    EXPECT_EQ(read->nullCurve->native->GetKeyCount(), 0);
    ASSERT_NE(read->curves, nullptr);
    ASSERT_EQ(read->curves->GetLength(), 2);
    ASSERT_NE((*read->curves)[0], nullptr);
    ASSERT_EQ((*read->curves)[0]->native->GetKeyCount(), 1);
    EXPECT_EQ((*read->curves)[0]->native->GetKey(0).outSlope, 7);
    ASSERT_NE((*read->curves)[1], nullptr);
    EXPECT_EQ((*read->curves)[1]->native->GetKeyCount(), 0);
    ASSERT_NE(read->gradient, nullptr);
    EXPECT_EQ(read->gradient->native->m_NumColorKeys, 3);
    EXPECT_EQ(read->gradient->native->m_ColorTimes[2], 40000);
    ASSERT_NE(read->offset, nullptr);
    EXPECT_EQ(read->offset->native->right, -2);
    EXPECT_EQ(read->offset->native->bottom, -4);
    EXPECT_EQ(read->last, 99);
}
// A script behaviour's transfer writes its own fields, then its script fields through the
// streamed write; the streamed read of those bytes gives another behaviour of the same script
// the same field values.
TEST_F(ScriptFieldsStreamedTest, ScriptBehaviourFieldsFollowItsOwnFields)
{
    ScriptingManager manager;
    SetScriptingManager(&manager);
    // The common classes must be known before a behaviour is produced. The next line checks that
    // the manager found the test base as its MonoBehaviour class.
    manager.FillCommonTable();
    ASSERT_EQ(manager.GetCommonClass(kCommonClass_MonoBehaviour), Runtime::ClassOf<TestMonoBehaviourBase>());
    ScriptingClassPtr klass = Runtime::ClassOf<SBehaviourScript>();
    // Both behaviours get the same script class, so the bytes of one fit the other. The class
    // assignment gives them their script instances, which the assertions below require before any
    // cast.
    auto newBehaviour = [klass]() {
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(Nuvra::Object::Produce(
            Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->AssignScriptForClass(klass);
        return behaviour;
    };
    Nuvra::MonoBehaviour* source = newBehaviour();
    Nuvra::MonoBehaviour* target = newBehaviour();
    ASSERT_NE(source->GetInstance(), nullptr);
    ASSERT_NE(target->GetInstance(), nullptr);
    auto* script = static_cast<SBehaviourScript*>(source->GetInstance());
    script->health = 250;
    script->title = String::NewUtf8("Knight");
    script->scores = Runtime::New<IntList>();
    script->scores->Add(3);
    script->scores->Add(1);

    DynamicArray<uint8_t> stored;
    {
        MemoryCacheWriter sink(stored);
        StreamWriteTransfer writer(0);
        writer.GetCursor().Begin(sink);
        // Goes through the behaviour and not straight to the script fields, so the hand-over from
        // its own fields to the script's is tested too.
        source->TransferFields(writer);
        ASSERT_TRUE(writer.GetCursor().CompleteWriting());
    }
    const std::vector<uint8_t> bytes(stored.begin(), stored.end());
    // The script fields end the object: health, title, scores, nested's two fields.
    const std::vector<uint8_t> scriptTail = {250, 0, 0, 0, 6, 0, 0, 0, 'K', 'n', 'i', 'g', 'h', 't', 0, 0,
                                             2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), scriptTail.size());
    // Compared from the end, because the length of the behaviour's own fields is not pinned. The
    // 36 bytes are 4 for health, 12 for the title (length, six letters, two of padding), 12 for
    // the scores (count and two integers) and 8 for the null nested object: a as 0 and an empty
    // text.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - scriptTail.size(), bytes.end()), scriptTail);

    {
        MemoryCacheReader reader(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(reader, 0, bytes.size());
        // The same method as for the write; the transfer passed in decides the direction.
        target->TransferFields(transfer);
        EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
    }
    auto* read = static_cast<SBehaviourScript*>(target->GetInstance());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->health, 250);
    EXPECT_EQ(Utf8(read->title), "Knight");
    ASSERT_NE(read->scores, nullptr);
    ASSERT_EQ(read->scores->GetCount(), 2);
    EXPECT_EQ(read->scores->Get(1), 1);
    // Null in the source, but the read creates the object, since the stream carries its fields and
    // no mark of a null.
    EXPECT_NE(read->nested, nullptr);

    // The behaviours go first, while the manager they were created under is still installed.
    DestroySingleObject(source);
    DestroySingleObject(target);
    // The manager is a local variable, so its address must not stay installed after the test
    // returns.
    SetScriptingManager(nullptr);
}
// While the fixture is written no persistent manager exists: the script's instance ID is written as
// the file's own object of path ID 9.
int32_t gFixtureScriptID = 0;
void FixtureIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    // File ID 0 means the same file, and path ID 0 with it is a null reference. The test against 0
    // keeps a null instance ID from matching while gFixtureScriptID is still 0.
    fileID = 0;
    pathID = instanceID != 0 && instanceID == gFixtureScriptID ? 9 : 0;
}

// The load road end to end: a behaviour with script fields written by the streamed write into a
// serialized file with its script, loaded back through the persistent manager. Answers the child's
// exit code.
int LoadBehaviourWithFieldsFromFile()
{
    auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        return 1;
    };
    ScriptingManager scripting;
    SetScriptingManager(&scripting);
    scripting.FillCommonTable();
    ScriptingClassPtr klass = Runtime::ClassOf<SBehaviourScript>();
    Nuvra::MonoScript* script = Nuvra::MonoScript::CreateForClass(klass);
    auto* source = static_cast<Nuvra::MonoBehaviour*>(
        Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    source->AssignScriptForClass(klass);
    // The name belongs to the behaviour's own fields; checking it after the load shows that these
    // were read as well as the script's.
    source->SetName("Saved");
    auto* fields = static_cast<SBehaviourScript*>(source->GetInstance());
    if (fields == nullptr)
        return fail("no source instance");
    fields->health = 75;
    fields->title = String::NewUtf8("Ranger");
    fields->scores = Runtime::New<IntList>();
    fields->scores->Add(9);
    fields->scores->Add(4);
    fields->scores->Add(-2);

    PersistentManagerHooks hooks = {};
    hooks.instanceIDToSerializedObjectIdentifier = &FixtureIdentifier;
    SetPersistentManagerHooks(&hooks);
    // Has to be set before the behaviour is written, since the hook compares against it to turn
    // the script reference into path ID 9.
    gFixtureScriptID = script->GetInstanceID();
    SerializedFileBuilder builder;
    builder.SetTypeTreesPresent(false);
    builder.AddObject(9, *script);
    LocalObjectIdentifier scriptIdentifier;
    scriptIdentifier.pathID = 9;
    // The index ties the behaviour's entry to the script at path ID 9 and is passed on with the
    // raw object below.
    const int16_t scriptIndex = builder.AddScriptType(scriptIdentifier);
    DynamicArray<uint8_t> stored;
    {
        MemoryCacheWriter sink(stored);
        // The other writes use no file flag and store instance IDs, which mean nothing once the
        // objects are gone. Here references must go out as file ID and path ID, through the hook.
        StreamWriteTransfer writer(kTransferSerializedFileIO);
        writer.GetCursor().Begin(sink);
        source->TransferFields(writer);
        if (!writer.GetCursor().CompleteWriting())
            return fail("behaviour not written");
    }
    // The behaviour takes path ID 1 and its bytes go in as they were written above.
    builder.AddRawObject(1, Nuvra::MonoBehaviour::kClassID, std::vector<uint8_t>(stored.begin(), stored.end()),
                         nullptr, 0, scriptIndex);
    // The process ID keeps runs that happen at the same time from using each other's file.
    const std::string path = "/tmp/ScriptFieldsStreamedTest-" + std::to_string(getpid()) + ".assets";
    if (!builder.WriteToFile(path.c_str()))
        return fail("fixture not written");
    // The hooks structure is a local and is needed only for writing; it is taken out before the
    // persistent manager is created.
    SetPersistentManagerHooks(nullptr);
    // With the source gone, the values checked at the end can come only from the file.
    DestroySingleObject(source);

    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    PersistentManager& manager = *CreatePathNamePersistentManager();
    // As at start-up: the script manager's script list loads the scripts first.
    if (PPtr<Nuvra::Object>(manager.GetInstanceIDOfObject(path.c_str(), 9)).Get() == nullptr)
        return fail("script not loaded");
    Nuvra::Object* object = PPtr<Nuvra::Object>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get();
    // Both objects are loaded by now, so the file can go before the checks, and a failed check
    // below does not leave it behind.
    std::remove(path.c_str());
    if (object == nullptr || !object->IsMonoBehaviour())
        return fail("behaviour not loaded");
    auto* loaded = static_cast<Nuvra::MonoBehaviour*>(object);
    auto* read = static_cast<SBehaviourScript*>(loaded->GetInstance());
    if (read == nullptr)
        return fail("no loaded instance");
    if (std::string(loaded->GetName()) != "Saved")
        return fail("m_Name not read");
    if (read->health != 75 || Utf8(read->title) != "Ranger")
        return fail("health or title wrong");
    if (read->scores == nullptr || read->scores->GetCount() != 3 || read->scores->Get(0) != 9 ||
        read->scores->Get(2) != -2)
        return fail("scores wrong");
    return 0;
}

// The child exits with 0 only when each stage succeeded. A failed stage exits with 1 and names
// itself on stderr, which is the place to look when this test fails.
TEST_F(ScriptFieldsStreamedTest, BehaviourSavedIntoAFileComesBackWithItsFields)
{
    // The persistent manager is process-wide and stays: run it in a child.
    EXPECT_EXIT(std::exit(LoadBehaviourWithFieldsFromFile()), testing::ExitedWithCode(0), "");
}
} // namespace
