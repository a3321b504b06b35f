/*
 * Registers a set of managed test classes with the runtime and runs their fields through
 * TransferScriptFields with six kinds of transfer: stream write, stream read, swapped read, type
 * tree build, tree-guided read and reference remap. RegisterFieldKindTestClasses builds the
 * classes and returns the table that names the ones with a special role; the transfer helpers then
 * take an object and its class and handle the transfer's setup and completion. Callbacks leave
 * their traces in process-wide statics, and RecordingRemap keeps its own record of the references
 * it was asked about. WrappedTexture supplies a managed wrapper linked to a live native object.
 */
#include "tests/engine/scripting/fields/ScriptFieldKindsTestClasses.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"

namespace FieldKindsTests
{
namespace
{
// Passed for nearly every field below; KBlank::hidden is the exception and is registered without
// it.
constexpr uint16_t kPublic = Runtime::kFieldPublic;
// Filled by the first RegisterFieldKindTestClasses call and handed out by const reference, so
// callers share one table that lives as long as the program.
ScriptFieldClassTable gKindsTable;
bool gKindsRegistered = false;
// The transfer helpers below pass this null slot, so none of them hands over a cache slot that an
// earlier call could have filled.
ScriptTransferCacheSlot* NoCache()
{
    return nullptr;
}
} // namespace

// Returned by reference so that a caller can both read and reset the count. Nothing here sets it
// back to zero, so a test must reset it or compare values taken before and after.
int& StyleCalls()
{
    static int calls = 0;
    return calls;
}

// Counts the call and touches no style data, so StyleCalls shows how often the method ran, not
// what was read.
void KStyle::InternalOnAfterDeserialize()
{
    ++StyleCalls();
}

// One log for all KCallbackScript instances, with entries in call order. It keeps growing until a
// caller clears it through the returned reference, and an entry does not tell which object it came
// from.
std::vector<std::string>& CallbackLog()
{
    static std::vector<std::string> log;
    return log;
}

void KCallbackScript::OnBeforeSerialize()
{
    CallbackLog().push_back("before");
}
void KCallbackScript::OnAfterDeserialize()
{
    CallbackLog().push_back("after");
}

void KPoint::RegisterClass(Runtime::ClassBuilder<KPoint>& b)
{
        b.Field("x", &KPoint::x, kPublic);
        b.Field("y", &KPoint::y, kPublic);
    }

// The widest field set here: single values first, then special types and references, then
// collections. The field called last is registered after all the others, which makes it a useful
// check in a sequential stream, where a wrong byte count for an earlier field shifts what follows.
void KEvery::RegisterClass(Runtime::ClassBuilder<KEvery>& b)
{
        using S = KEvery;
        b.Field("flag", &S::flag, kPublic);
        b.Field("letter", &S::letter, kPublic);
        b.Field("sbyte", &S::sbyte, kPublic);
        b.Field("byte", &S::byte, kPublic);
        b.Field("int16", &S::int16, kPublic);
        b.Field("uint16", &S::uint16, kPublic);
        b.Field("int32", &S::int32, kPublic);
        b.Field("uint32", &S::uint32, kPublic);
        b.Field("int64", &S::int64, kPublic);
        b.Field("uint64", &S::uint64, kPublic);
        b.Field("single", &S::single, kPublic);
        b.Field("dbl", &S::dbl, kPublic);
        b.Field("text", &S::text, kPublic);
        b.Field("v2", &S::v2, kPublic);
        b.Field("v3", &S::v3, kPublic);
        b.Field("v4", &S::v4, kPublic);
        b.Field("rect", &S::rect, kPublic);
        b.Field("rotation", &S::rotation, kPublic);
        b.Field("matrix", &S::matrix, kPublic);
        b.Field("bounds", &S::bounds, kPublic);
        b.Field("color", &S::color, kPublic);
        b.Field("color32", &S::color32, kPublic);
        b.Field("layers", &S::layers, kPublic);
        b.Field("byteEnum", &S::byteEnum, kPublic);
        b.Field("intEnum", &S::intEnum, kPublic);
        b.Field("curve", &S::curve, kPublic);
        b.Field("gradient", &S::gradient, kPublic);
        b.Field("offset", &S::offset, kPublic);
        b.Field("style", &S::style, kPublic);
        b.Field("texture", &S::texture, kPublic);
        b.Field("item", &S::item, kPublic);
        b.Field("point", &S::point, kPublic);
        b.Field("ints", &S::ints, kPublic);
        b.Field("bytes", &S::bytes, kPublic);
        b.Field("shorts", &S::shorts, kPublic);
        b.Field("doubles", &S::doubles, kPublic);
        b.Field("texts", &S::texts, kPublic);
        b.Field("floats", &S::floats, kPublic);
        b.Field("points", &S::points, kPublic);
        b.Field("matrices", &S::matrices, kPublic);
        b.Field("colors", &S::colors, kPublic);
        b.Field("textures", &S::textures, kPublic);
        b.Field("offsets", &S::offsets, kPublic);
        b.Field("styles", &S::styles, kPublic);
        b.Field("items", &S::items, kPublic);
        b.Field("pointArray", &S::pointArray, kPublic);
        b.Field("last", &S::last, kPublic);
    }

void KSwapped::RegisterClass(Runtime::ClassBuilder<KSwapped>& b)
{
        b.Field("i32", &KSwapped::i32, kPublic);
        b.Field("i16", &KSwapped::i16, kPublic);
        b.Field("dbl", &KSwapped::dbl, kPublic);
        b.Field("color", &KSwapped::color, kPublic);
        b.Field("text", &KSwapped::text, kPublic);
        b.Field("shorts", &KSwapped::shorts, kPublic);
        b.Field("texture", &KSwapped::texture, kPublic);
        b.Field("after", &KSwapped::after, kPublic);
    }

// The name strings are given separately from the member pointers, so renaming a C++ member leaves
// the registered name alone unless the string is changed as well.
void KOldStyle::RegisterClass(Runtime::ClassBuilder<KOldStyle>& b)
{
        b.Field("m_WordWrap", &KOldStyle::m_WordWrap, kPublic);
        b.Field("m_FontSize", &KOldStyle::m_FontSize, kPublic);
    }

// Registers x and z but no y, so a tree described from this type has no y entry to offer a reader
// that looks for one.
void KOldVector::RegisterClass(Runtime::ClassBuilder<KOldVector>& b)
{
        b.Field("x", &KOldVector::x, kPublic);
        b.Field("z", &KOldVector::z, kPublic);
    }

// Pairs with KNewLayout. The two share fourteen field names: thirteen in the same order, plus
// style, which is last here and first there. The field gone exists only here. Changing a name on
// one side alone breaks the pairing for that field.
void KOldLayout::RegisterClass(Runtime::ClassBuilder<KOldLayout>& b)
{
        using S = KOldLayout;
        b.Field("gone", &S::gone, kPublic);
        b.Field("floatFromInt", &S::floatFromInt, kPublic);
        b.Field("floatFromDouble", &S::floatFromDouble, kPublic);
        b.Field("intFromFloat", &S::intFromFloat, kPublic);
        b.Field("intFromLong", &S::intFromLong, kPublic);
        b.Field("boolFromInt", &S::boolFromInt, kPublic);
        b.Field("sbyteFromInt", &S::sbyteFromInt, kPublic);
        b.Field("shortFromSByte", &S::shortFromSByte, kPublic);
        b.Field("intFromByte", &S::intFromByte, kPublic);
        b.Field("intsFromFloats", &S::intsFromFloats, kPublic);
        b.Field("floatsFromInts", &S::floatsFromInts, kPublic);
        b.Field("vectorWithoutY", &S::vectorWithoutY, kPublic);
        b.Field("stringFromInt", &S::stringFromInt, kPublic);
        b.Field("listOfThree", &S::listOfThree, kPublic);
        b.Field("style", &S::style, kPublic);
    }

// The reading side of the pair with KOldLayout. Since style comes first and gone is absent,
// positions do not line up, so bytes written from the old layout need the tree-guided read in
// SafeReadScriptFields rather than ReadScriptFields. The field added has no counterpart in the old
// layout.
void KNewLayout::RegisterClass(Runtime::ClassBuilder<KNewLayout>& b)
{
        using S = KNewLayout;
        b.Field("style", &S::style, kPublic);
        b.Field("floatFromInt", &S::floatFromInt, kPublic);
        b.Field("floatFromDouble", &S::floatFromDouble, kPublic);
        b.Field("intFromFloat", &S::intFromFloat, kPublic);
        b.Field("intFromLong", &S::intFromLong, kPublic);
        b.Field("boolFromInt", &S::boolFromInt, kPublic);
        b.Field("sbyteFromInt", &S::sbyteFromInt, kPublic);
        b.Field("shortFromSByte", &S::shortFromSByte, kPublic);
        b.Field("intFromByte", &S::intFromByte, kPublic);
        b.Field("intsFromFloats", &S::intsFromFloats, kPublic);
        b.Field("floatsFromInts", &S::floatsFromInts, kPublic);
        b.Field("vectorWithoutY", &S::vectorWithoutY, kPublic);
        b.Field("stringFromInt", &S::stringFromInt, kPublic);
        b.Field("listOfThree", &S::listOfThree, kPublic);
        b.Field("added", &S::added, kPublic);
    }

void KTreeScript::RegisterClass(Runtime::ClassBuilder<KTreeScript>& b)
{
        using S = KTreeScript;
        b.Field("count", &S::count, kPublic);
        b.Field("visible", &S::visible, kPublic);
        b.Field("weights", &S::weights, kPublic);
        b.Field("item", &S::item, kPublic);
        b.Field("letter", &S::letter, kPublic);
        b.Field("bytes", &S::bytes, kPublic);
        b.Field("sbytes", &S::sbytes, kPublic);
        b.Field("ints", &S::ints, kPublic);
        b.Field("color32", &S::color32, kPublic);
        b.Field("color", &S::color, kPublic);
        b.Field("layers", &S::layers, kPublic);
        b.Field("texture", &S::texture, kPublic);
        b.Field("items", &S::items, kPublic);
        b.Field("style", &S::style, kPublic);
    }

void KRemapScript::RegisterClass(Runtime::ClassBuilder<KRemapScript>& b)
{
        using S = KRemapScript;
        b.Field("number", &S::number, kPublic);
        b.Field("texture", &S::texture, kPublic);
        b.Field("textures", &S::textures, kPublic);
        b.Field("textureList", &S::textureList, kPublic);
        b.Field("style", &S::style, kPublic);
        b.Field("nested", &S::nested, kPublic);
        b.Field("plain", &S::plain, kPublic);
    }

// RegisterFieldKindTestClasses looks both methods up by these exact strings, so a rename here has
// to be repeated there.
void IKindCallbacks::RegisterClass(Runtime::ClassBuilder<IKindCallbacks>& b)
{
        // Abstract because the interface only declares the methods; KCallbackScript registers its
        // own with the same flags minus the abstract one, as it supplies bodies.
        const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
        b.Method<&IKindCallbacks::OnBeforeSerialize>("OnBeforeSerialize", flags);
        b.Method<&IKindCallbacks::OnAfterDeserialize>("OnAfterDeserialize", flags);
    }

// Registers a method and no fields. The method is marked private, unlike the callbacks of
// IKindCallbacks, and is found under the string given here.
void KStyle::RegisterClass(Runtime::ClassBuilder<KStyle>& b)
{
                                                       b.Method<&KStyle::InternalOnAfterDeserialize>(
                                                           "InternalOnAfterDeserialize", Runtime::kMethodPrivate);
                                                   }

void KItem::RegisterClass(Runtime::ClassBuilder<KItem>& b)
{ b.Field("label", &KItem::label, kPublic); }

void KLongEnumScript::RegisterClass(Runtime::ClassBuilder<KLongEnumScript>& b)
{
                                                                b.Field("a", &KLongEnumScript::a, kPublic);
                                                                b.Field("e", &KLongEnumScript::e, kPublic);
                                                            }

void KRemapNested::RegisterClass(Runtime::ClassBuilder<KRemapNested>& b)
{
                                                             b.Field("texture", &KRemapNested::texture, kPublic);
                                                         }

// Counterpart to KRemapNested: registered with the same class flags, but without a texture field.
void KPlainNested::RegisterClass(Runtime::ClassBuilder<KPlainNested>& b)
{
                                                             b.Field("value", &KPlainNested::value, kPublic);
                                                         }

// Left without kPublic on purpose of contrast: the type's only registered field carries the
// default flags, so Blank has no field marked public.
void KBlank::RegisterClass(Runtime::ClassBuilder<KBlank>& b) { b.Field("hidden", &KBlank::hidden); }

// Puts middle between two other fields, so a wrong length for middle in a sequential stream would
// show up in last.
void KBlankArrays::RegisterClass(Runtime::ClassBuilder<KBlankArrays>& b)
{
    b.Field("first", &KBlankArrays::first, kPublic);
    b.Field("middle", &KBlankArrays::middle, kPublic);
    b.Field("last", &KBlankArrays::last, kPublic);
}

// The interface has to be declared as implemented as well as the methods registered: the class
// table identifies the callback receiver by the interface class, not by method names on the
// script.
void KCallbackScript::RegisterClass(Runtime::ClassBuilder<KCallbackScript>& b)
{
                                                                b.Implements<IKindCallbacks>();
                                                                b.Field("texture", &KCallbackScript::texture, kPublic);
                                                                const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual;
                                                                b.Method<&KCallbackScript::OnBeforeSerialize>("OnBeforeSerialize", flags);
                                                                b.Method<&KCallbackScript::OnAfterDeserialize>("OnAfterDeserialize", flags);
                                                            }

// Can be called from every test: the first call does the work and later calls return the same
// table.
const ScriptFieldClassTable& RegisterFieldKindTestClasses()
{
    if (gKindsRegistered)
        return gKindsTable;
    // Set before the work starts, so the registrations below run at most once even if this
    // function is entered again. The table is complete only when the first call has returned.
    gKindsRegistered = true;
    System::RegisterClassLibrary();
    // Sets up the native class registry only if nothing has done so yet. With MonoManager already
    // known the whole block is skipped; with only EditorExtension known, the core callbacks are
    // skipped but the scripting ones are still added. Initialization comes last, after both sets
    // of callbacks.
    if (FindClassByID(Nuvra::MonoManager::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterScriptingClassCallbacks();
        InitializeClassRegistry();
    }
    // Every type below goes into this one image, which is also the only entry in the table's
    // assemblyImages.
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("FieldKindTests.dll");
    const char* ns = "Tests.Kinds";
    // Used for the plain classes KItem, KOldStyle, KRemapNested and KPlainNested. The script
    // classes that serve as the root of a transfer are registered as public only.
    const uint32_t serializable = Runtime::kClassPublic | Runtime::kClassSerializable;
    // The managed names differ from the C++ ones: KVector2 becomes Vector2 in the Tests.Kinds
    // namespace. The table below refers to these types by class pointer.
    Runtime::RegisterValueType<KVector2>(image, ns, "Vector2");
    Runtime::RegisterValueType<KVector3>(image, ns, "Vector3");
    Runtime::RegisterValueType<KVector4>(image, ns, "Vector4");
    Runtime::RegisterValueType<KRect>(image, ns, "Rect");
    Runtime::RegisterValueType<KQuaternion>(image, ns, "Quaternion");
    Runtime::RegisterValueType<KMatrix>(image, ns, "Matrix4x4");
    Runtime::RegisterValueType<KBounds>(image, ns, "Bounds");
    Runtime::RegisterValueType<KColor>(image, ns, "Color");
    Runtime::RegisterValueType<KColor32>(image, ns, "Color32");
    Runtime::RegisterValueType<KLayerMask>(image, ns, "LayerMask");
    Runtime::RegisterEnum<KByteEnum>(image, ns, "ByteEnum", {{"A", KByteEnum::A}, {"B", KByteEnum::B}});
    Runtime::RegisterEnum<KIntEnum>(image, ns, "IntEnum", {{"A", KIntEnum::A}, {"B", KIntEnum::B}});
    Runtime::RegisterEnum<KLongEnum>(image, ns, "LongEnum", {{"A", KLongEnum::A}, {"B", KLongEnum::B}});
    Runtime::RegisterClass<KCurve, System::Object>(image, ns, "AnimationCurve");
    Runtime::RegisterClass<KGradient, System::Object>(image, ns, "Gradient");
    Runtime::RegisterClass<KRectOffset, System::Object>(image, ns, "RectOffset");
    // Public but not marked serializable, unlike KItem; the table singles this class out as
    // guiStyle instead.
    Runtime::RegisterClass<KStyle, System::Object>(image, ns, "GUIStyle", Runtime::kClassPublic);
    // Derives from NuvraEngine::Object, the class stored as engineObject in the table, and not
    // from System::Object like the other classes here.
    Runtime::RegisterClass<KTexture2D, NuvraEngine::Object>(image, ns, "Texture2D");
    Runtime::RegisterValueType<KPoint>(image, ns, "Point");
    Runtime::RegisterClass<KItem, System::Object>(image, ns, "Item", serializable);
    Runtime::RegisterClass<KEvery, System::Object>(image, ns, "Every", Runtime::kClassPublic);
    Runtime::RegisterClass<KSwapped, System::Object>(image, ns, "Swapped", Runtime::kClassPublic);
    Runtime::RegisterClass<KLongEnumScript, System::Object>(image, ns, "LongEnumScript", Runtime::kClassPublic);
    Runtime::RegisterClass<KOldStyle, System::Object>(image, ns, "OldStyle", serializable);
    Runtime::RegisterValueType<KOldVector>(image, ns, "OldVector");
    Runtime::RegisterClass<KOldLayout, System::Object>(image, ns, "OldLayout", Runtime::kClassPublic);
    Runtime::RegisterClass<KNewLayout, System::Object>(image, ns, "NewLayout", Runtime::kClassPublic);
    Runtime::RegisterClass<KTreeScript, System::Object>(image, ns, "TreeScript", Runtime::kClassPublic);
    Runtime::RegisterClass<KRemapNested, System::Object>(image, ns, "RemapNested", serializable);
    Runtime::RegisterClass<KPlainNested, System::Object>(image, ns, "PlainNested", serializable);
    Runtime::RegisterClass<KRemapScript, System::Object>(image, ns, "RemapScript", Runtime::kClassPublic);
    Runtime::RegisterValueType<KBlank>(image, ns, "Blank");
    Runtime::RegisterClass<KBlankArrays, System::Object>(image, ns, "BlankArrays", Runtime::kClassPublic);
    // Registered under a managed name unlike its C++ name, and ahead of KCallbackScript, whose
    // RegisterClass refers to it.
    Runtime::RegisterInterface<IKindCallbacks>(image, ns, "ISerializationCallbackReceiver");
    Runtime::RegisterClass<KCallbackScript, System::Object>(image, ns, "CallbackScript", Runtime::kClassPublic);

    // Filled after the registrations, since each ClassOf result is meant to be the class
    // registered above. A new special type needs both a registration and an entry here.
    ScriptFieldClassTable& t = gKindsTable;
    t.systemObject = Runtime::ClassOf<System::Object>();
    t.vector2 = Runtime::ClassOf<KVector2>();
    t.vector3 = Runtime::ClassOf<KVector3>();
    t.vector4 = Runtime::ClassOf<KVector4>();
    t.rect = Runtime::ClassOf<KRect>();
    t.quaternion = Runtime::ClassOf<KQuaternion>();
    t.matrix4x4 = Runtime::ClassOf<KMatrix>();
    t.bounds = Runtime::ClassOf<KBounds>();
    t.color = Runtime::ClassOf<KColor>();
    t.color32 = Runtime::ClassOf<KColor32>();
    t.layerMask = Runtime::ClassOf<KLayerMask>();
    t.animationCurve = Runtime::ClassOf<KCurve>();
    t.gradient = Runtime::ClassOf<KGradient>();
    t.rectOffset = Runtime::ClassOf<KRectOffset>();
    t.guiStyle = Runtime::ClassOf<KStyle>();
    t.engineObject = Runtime::ClassOf<NuvraEngine::Object>();
    Runtime::Class* callbacks = Runtime::ClassOf<IKindCallbacks>();
    t.serializationCallbackReceiver = callbacks;
    // Looked up on the interface, so the table holds its abstract declarations and not the bodies
    // in KCallbackScript. A receiver's own method still has to be resolved from these.
    t.onBeforeSerialize = GetScriptingMethodByName(callbacks, "OnBeforeSerialize", 0);
    t.onAfterDeserialize = GetScriptingMethodByName(callbacks, "OnAfterDeserialize", 0);
    t.assemblyImages = {image};
    return gKindsTable;
}

// Returns the serialized fields as a plain byte vector that the read helpers accept. The klass
// argument selects the fields to transfer and should be the class of object, or the offsets would
// not fit it.
std::vector<uint8_t> WriteScriptFields(ScriptingObjectPtr object, ScriptingClassPtr klass, uint32_t flags)
{
    // Declared before the sink that writes into it, so it is destroyed after the sink.
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(flags);
    writer.GetCursor().Begin(sink);
    TransferScriptFields(writer, object, klass, NoCache());
    // Has to come before the copy below, so that output still held by the cursor reaches the byte
    // array.
    writer.GetCursor().CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Builds the tree that SafeReadScriptFields needs to make sense of bytes written from the same
// class. The fields become children of a root entry, and BeginField and EndField must stay
// balanced around them.
void DescribeScriptFields(ScriptingObjectPtr object, ScriptingClassPtr klass, TypeTree& tree)
{
    TypeTreeBuildTransfer builder(tree, 0);
    builder.BeginField("Base", "MonoBehaviour", 0);
    TransferScriptFields(builder, object, klass, NoCache());
    builder.EndField();
}

// Here tree describes the bytes while klass describes the object to fill, and the two may differ.
// For example, bytes and tree can come from KOldLayout while object is a KNewLayout; style is then
// last in the data but first in the class. The result of End is returned for the caller to check.
size_t SafeReadScriptFields(const TypeTree& tree, const std::vector<uint8_t>& bytes, ScriptingObjectPtr object,
                            ScriptingClassPtr klass, uint32_t flags)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    SafeReadTransfer reader(flags);
    reader.Begin(tree.Root(), source, 0, bytes.size());
    // Uses the same name and type strings as DescribeScriptFields, so the reader enters the root
    // entry of the tree before looking for fields. Change them in both places together.
    reader.BeginTransfer("Base", "MonoBehaviour", nullptr, false);
    TransferScriptFields(reader, object, klass, NoCache());
    reader.EndTransfer();
    return reader.End();
}

// Reads by position with no tree, so the bytes must come from the same field layout as klass. The
// result of End is dropped; use one of the other two read helpers when it matters.
void ReadScriptFields(const std::vector<uint8_t>& bytes, ScriptingObjectPtr object, ScriptingClassPtr klass)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    StreamReadTransfer reader(0);
    reader.GetCursor().Begin(source, 0, bytes.size());
    TransferScriptFields(reader, object, klass, NoCache());
    reader.GetCursor().End();
}

// Same steps as ReadScriptFields but with the byte-swapping reader, so the input must be in the
// opposite byte order: a 32-bit value 1 stored as 01 00 00 00 on a little-endian machine has to
// arrive as 00 00 00 01. The output of WriteScriptFields does not fit unless converted first.
size_t ReadSwappedScriptFields(const std::vector<uint8_t>& bytes, ScriptingObjectPtr object, ScriptingClassPtr klass)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    SwappedStreamReadTransfer reader(0);
    reader.GetCursor().Begin(source, 0, bytes.size());
    TransferScriptFields(reader, object, klass, NoCache());
    return reader.GetCursor().End();
}

int32_t RecordingRemap::GenerateInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    // Recorded before the lookup, so IDs without a replacement and repeated IDs are logged too, in
    // the order they were asked for.
    seen.emplace_back(instanceID, metaFlags);
    const auto found = replacements.find(instanceID);
    // One lookup, with no chaining: given replacements 10 to 20 and 20 to 30, asking for 10 yields
    // 20, not 30. An ID that is not in the map, such as 7, comes back unchanged.
    return found != replacements.end() ? found->second : instanceID;
}

// Runs the fields through remap, whose seen list the caller can inspect afterwards. The writeBack
// choice goes to the transfer, so GenerateInstanceID behaves and records the same way for either
// value.
void RemapScriptFields(ScriptingObjectPtr object, ScriptingClassPtr klass, RecordingRemap& remap, bool writeBack)
{
    ReferenceRemapTransfer transfer(0, writeBack);
    // The transfer gets only a pointer; remap belongs to the caller and outlives this local
    // transfer.
    transfer.SetFunctor(&remap);
    TransferScriptFields(transfer, object, klass, NoCache());
}

WrappedTexture::WrappedTexture()
{
    // The native side is a GameObject although the wrapper is a KTexture2D; what the pair provides
    // is a live object with an instance ID. The ID must be assigned first, because the wrapper
    // copies it below.
    object = Nuvra::Object::AllocateAndAssignInstanceID(
        ProduceObjectOfClass<Nuvra::GameObject>(kMemDefault, kCreateObjectDefault));
    wrapper = Runtime::New<KTexture2D>();
    // Links both directions: the wrapper receives the native object's ID and pointer, and the
    // native object receives the wrapper. Leaving one out would let a lookup from one side
    // disagree with the other.
    SetInstanceIDOnScriptingWrapper(wrapper, object->GetInstanceID());
    SetCachedPtrOnScriptingWrapper(wrapper, object);
    object->SetCachedScriptingObject(wrapper);
}

// Ends the native object's life with this helper, so a test must keep the WrappedTexture alive for
// as long as it uses the object behind the wrapper.
WrappedTexture::~WrappedTexture()
{
    DestroySingleObject(object);
}

// Asks the native object, which is also where the wrapper's ID came from, so the value can serve
// as a key in RecordingRemap's replacements.
int32_t WrappedTexture::GetInstanceID() const
{
    return object->GetInstanceID();
}
} // namespace FieldKindsTests
