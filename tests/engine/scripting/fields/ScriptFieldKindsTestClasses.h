// Managed test classes and helpers of the byte-swapped read, safe read, type tree and remap
// tests of script fields: value-class stand-ins, engine-value classes pointing to their engine
// records (curve, gradient, rect offset, GUI style with its after-deserialize method), an
// engine-object wrapper "Texture2D", a script with every field kind, older layouts of a script
// for the safe read, and the helpers that write, describe, read and remap script objects.
#pragma once

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/Gradient.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/TypeTree.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Transfer;
namespace Nuvra
{
class Object;
}

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace FieldKindsTests
{
using System::ArrayOf;
using System::String;
template <class T>
using List = System::Collections::Generic::List<T>;

struct KVector2 { float x, y; };
struct KVector3 { float x, y, z; };
struct KVector4 { float x, y, z, w; };
struct KRect { float x, y, width, height; };
struct KQuaternion { float x, y, z, w; };
struct KMatrix { float m[16]; };
struct KBounds { float c[3], e[3]; };
struct KColor { float r, g, b, a; };
struct KColor32 { uint8_t r, g, b, a; };
struct KLayerMask { uint32_t bits; };
enum class KByteEnum : uint8_t { A = 1, B = 200 };
enum class KIntEnum : int32_t { A = 1, B = -5 };
enum class KLongEnum : int64_t { A, B };

// Engine values live in fixed stores (the collector runs no destructors).
template <class T>
T* TakeEngineValue()
{
    static T store[256];
    static int next = 0;
    if (next == 256)
        return nullptr;
    store[next] = T();
    return &store[next++];
}

class KCurve : public System::Object
{
public:
    AnimationCurve* native = TakeEngineValue<AnimationCurve>();
};
class KGradient : public System::Object
{
public:
    GradientNEW* native = TakeEngineValue<GradientNEW>();
};
class KRectOffset : public System::Object
{
public:
    RectOffsetRecord* native = TakeEngineValue<RectOffsetRecord>();
};
// Counts its after-deserialize calls in StyleCalls().
class KStyle : public System::Object
{
public:
    GUIStyleRecord* native = TakeEngineValue<GUIStyleRecord>();
    void InternalOnAfterDeserialize();
    static void RegisterClass(Runtime::ClassBuilder<KStyle>& b);
};
int& StyleCalls();

class KTexture2D : public NuvraEngine::Object
{
};

struct KPoint
{
    int32_t x;
    float y;
    static void RegisterClass(Runtime::ClassBuilder<KPoint>& b);
};

class KItem : public System::Object
{
public:
    String* label = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<KItem>& b);
};

// Every field kind.
class KEvery : public System::Object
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
    KVector2 v2{};
    KVector3 v3{};
    KVector4 v4{};
    KRect rect{};
    KQuaternion rotation{};
    KMatrix matrix{};
    KBounds bounds{};
    KColor color{};
    KColor32 color32{};
    KLayerMask layers{};
    KByteEnum byteEnum{};
    KIntEnum intEnum{};
    KCurve* curve = nullptr;
    KGradient* gradient = nullptr;
    KRectOffset* offset = nullptr;
    KStyle* style = nullptr;
    KTexture2D* texture = nullptr;
    KItem* item = nullptr;
    KPoint point{};
    ArrayOf<int32_t>* ints = nullptr;
    ArrayOf<uint8_t>* bytes = nullptr;
    ArrayOf<int16_t>* shorts = nullptr;
    ArrayOf<double>* doubles = nullptr;
    ArrayOf<String*>* texts = nullptr;
    List<float>* floats = nullptr;
    ArrayOf<KVector3>* points = nullptr;
    ArrayOf<KMatrix>* matrices = nullptr;
    ArrayOf<KColor32>* colors = nullptr;
    ArrayOf<KTexture2D*>* textures = nullptr;
    ArrayOf<KRectOffset*>* offsets = nullptr;
    ArrayOf<KStyle*>* styles = nullptr;
    ArrayOf<KItem*>* items = nullptr;
    ArrayOf<KPoint>* pointArray = nullptr;
    int32_t last = 0;
    static void RegisterClass(Runtime::ClassBuilder<KEvery>& b);
};

// The fields the byte-swapped read cases use, in stream order.
class KSwapped : public System::Object
{
public:
    int32_t i32 = 0;
    int16_t i16 = 0;
    double dbl = 0;
    KColor32 color{};
    String* text = nullptr;
    ArrayOf<int16_t>* shorts = nullptr;
    KTexture2D* texture = nullptr;
    int32_t after = 0;
    static void RegisterClass(Runtime::ClassBuilder<KSwapped>& b);
};

// A script with an unsupported enum: each build of its list reports it.
class KLongEnumScript : public System::Object
{
public:
    int32_t a = 0;
    KLongEnum e{};
    static void RegisterClass(Runtime::ClassBuilder<KLongEnumScript>& b);
};

// An older layout and the current one of the same script: same names, other types; a field
// only the old one has ("gone"), one only the current one has ("added"), and other orders.
class KOldStyle : public System::Object
{
public:
    int32_t m_WordWrap = 0;
    int32_t m_FontSize = 0;
    static void RegisterClass(Runtime::ClassBuilder<KOldStyle>& b);
};
struct KOldVector
{
    float x, z;
    static void RegisterClass(Runtime::ClassBuilder<KOldVector>& b);
};
class KOldLayout : public System::Object
{
public:
    int32_t gone = 0;
    int32_t floatFromInt = 0;
    double floatFromDouble = 0;
    float intFromFloat = 0;
    int64_t intFromLong = 0;
    int32_t boolFromInt = 0;
    int32_t sbyteFromInt = 0;
    int8_t shortFromSByte = 0;
    int32_t intFromByte = 0;
    ArrayOf<float>* intsFromFloats = nullptr;
    ArrayOf<int32_t>* floatsFromInts = nullptr;
    KOldVector vectorWithoutY{};
    int32_t stringFromInt = 0;
    List<int32_t>* listOfThree = nullptr;
    KOldStyle* style = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<KOldLayout>& b);
};
class KNewLayout : public System::Object
{
public:
    KStyle* style = nullptr;
    float floatFromInt = -1;
    float floatFromDouble = -1;
    int32_t intFromFloat = 9;
    int32_t intFromLong = 9;
    bool boolFromInt = false;
    int8_t sbyteFromInt = 0;
    int16_t shortFromSByte = 0;
    uint8_t intFromByte = 0;
    ArrayOf<int32_t>* intsFromFloats = nullptr;
    ArrayOf<float>* floatsFromInts = nullptr;
    KVector3 vectorWithoutY{};
    String* stringFromInt = nullptr;
    List<int32_t>* listOfThree = nullptr;
    int32_t added = 77;
    static void RegisterClass(Runtime::ClassBuilder<KNewLayout>& b);
};

// The type-tree example script.
class KTreeScript : public System::Object
{
public:
    int32_t count = 0;
    bool visible = false;
    ArrayOf<float>* weights = nullptr;
    KItem* item = nullptr;
    char16_t letter = 0;
    ArrayOf<uint8_t>* bytes = nullptr;
    ArrayOf<int8_t>* sbytes = nullptr;
    ArrayOf<int32_t>* ints = nullptr;
    KColor32 color32{};
    KColor color{};
    KLayerMask layers{};
    KTexture2D* texture = nullptr;
    ArrayOf<KItem*>* items = nullptr;
    KStyle* style = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<KTreeScript>& b);
};

// Remapping: references directly, in a nested class, in arrays and in a style; the callbacks.
class KRemapNested : public System::Object
{
public:
    KTexture2D* texture = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<KRemapNested>& b);
};
class KPlainNested : public System::Object
{
public:
    int32_t value = 0;
    static void RegisterClass(Runtime::ClassBuilder<KPlainNested>& b);
};
class KRemapScript : public System::Object
{
public:
    int32_t number = 0;
    KTexture2D* texture = nullptr;
    ArrayOf<KTexture2D*>* textures = nullptr;
    List<KTexture2D*>* textureList = nullptr;
    KStyle* style = nullptr;
    KRemapNested* nested = nullptr;
    KPlainNested* plain = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<KRemapScript>& b);
};
// Arrays of a struct that stores nothing (its one field is not public), one before a stored
// field and one ending the object.
struct KBlank
{
    int32_t hidden;
    static void RegisterClass(Runtime::ClassBuilder<KBlank>& b);
};
class KBlankArrays : public System::Object
{
public:
    ArrayOf<KBlank>* first = nullptr;
    int32_t middle = 0;
    ArrayOf<KBlank>* last = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<KBlankArrays>& b);
};
// The callbacks append "before" / "after" to CallbackLog().
class IKindCallbacks
{
public:
    virtual ~IKindCallbacks() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
    static void RegisterClass(Runtime::ClassBuilder<IKindCallbacks>& b);
};
class KCallbackScript : public System::Object, public IKindCallbacks
{
public:
    KTexture2D* texture = nullptr;
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    static void RegisterClass(Runtime::ClassBuilder<KCallbackScript>& b);
};
std::vector<std::string>& CallbackLog();

// Registers the classes once and answers the class table naming the stand-ins.
const ScriptFieldClassTable& RegisterFieldKindTestClasses();

// ---- Running the kinds over one object (no command cache) ----
std::vector<uint8_t> WriteScriptFields(ScriptingObjectPtr object, ScriptingClassPtr klass, uint32_t flags = 0);
// The type tree of the object's fields below a root "Base".
void DescribeScriptFields(ScriptingObjectPtr object, ScriptingClassPtr klass, TypeTree& tree);
// Safe read of bytes laid out by tree into object; answers the position the read reached.
size_t SafeReadScriptFields(const TypeTree& tree, const std::vector<uint8_t>& bytes, ScriptingObjectPtr object,
                            ScriptingClassPtr klass, uint32_t flags = 0);
void ReadScriptFields(const std::vector<uint8_t>& bytes, ScriptingObjectPtr object, ScriptingClassPtr klass);
size_t ReadSwappedScriptFields(const std::vector<uint8_t>& bytes, ScriptingObjectPtr object, ScriptingClassPtr klass);

// A remapping function: a table of replacements (others map to themselves) and a record of
// every (instance ID, meta flags) it was shown.
class RecordingRemap : public GenerateIDFunctor
{
public:
    std::map<int32_t, int32_t> replacements;
    std::vector<std::pair<int32_t, uint32_t>> seen;
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;
};
void RemapScriptFields(ScriptingObjectPtr object, ScriptingClassPtr klass, RecordingRemap& remap, bool writeBack);

// An engine object with a managed Texture2D wrapper, destroyed with the scope.
struct WrappedTexture
{
    WrappedTexture();
    ~WrappedTexture();
    int32_t GetInstanceID() const;
    Nuvra::Object* object;
    KTexture2D* wrapper;
};

template <class T>
ArrayOf<T>* MakeArray(std::initializer_list<T> values)
{
    ArrayOf<T>* array = ArrayOf<T>::New(int32_t(values.size()));
    int32_t i = 0;
    for (const T& value : values)
        (*array)[i++] = value;
    return array;
}

inline std::string Utf8(String* text)
{
    return text == nullptr ? std::string("<null>") : String::ToUtf8(text);
}

} // namespace FieldKindsTests
