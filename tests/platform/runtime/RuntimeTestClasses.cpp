/*
 * Supplies the metadata, static storage and longer method bodies of the shared test classes, plus
 * the helpers for collector tests. RegisterRuntimeTestClasses creates an image and hands it to
 * RegisterTestClasses, which keeps it for GetTestImage and registers the types, bases ahead of
 * derived classes. The static RegisterClass of a type describes its members to the builder.
 * RunInSeparateFrame and CollectUntil both rely on ClearStack to remove stale pointers from the
 * stack.
 */
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <cstring>

namespace Tests
{
// Static storage starts zeroed, so the counts are 0, the flag is false and the favourite is null
// until something sets them.
int32_t Animal::s_Count;
System::Object* Animal::s_Favourite;
int32_t Finalizable::s_Finalized;
bool Finalizable::s_OnMainThread;

void FormerlySerializedAsAttribute::RegisterClass(Runtime::ClassBuilder<FormerlySerializedAsAttribute>& builder)
{
    builder.Field("m_OldName", &FormerlySerializedAsAttribute::m_OldName, Runtime::kFieldPublic);
}

void Point::RegisterClass(Runtime::ClassBuilder<Point>& builder)
{
    builder.Field("x", &Point::x, Runtime::kFieldPublic);
    builder.Field("y", &Point::y, Runtime::kFieldPublic);
}

// With 8-byte pointers the struct takes 16 bytes, while the two registered fields cover only the
// first 8; the pointer in the rest is known to C++ alone.
void PartlyRegistered::RegisterClass(Runtime::ClassBuilder<PartlyRegistered>& builder)
{
    builder.Field("id", &PartlyRegistered::id, Runtime::kFieldPublic);
    builder.Field("count", &PartlyRegistered::count, Runtime::kFieldPublic);
}

// With 8-byte alignment for total, id fills bytes 0 to 3 and total starts at 8, so bytes 4 to 7
// belong to no field.
void PaddedPlain::RegisterClass(Runtime::ClassBuilder<PaddedPlain>& builder)
{
    builder.Field("id", &PaddedPlain::id, Runtime::kFieldPublic);
    builder.Field("total", &PaddedPlain::total, Runtime::kFieldPublic);
}

void Tagged::RegisterClass(Runtime::ClassBuilder<Tagged>& builder)
{
    builder.Field("id", &Tagged::id, Runtime::kFieldPublic);
    builder.Field("label", &Tagged::label, Runtime::kFieldPublic);
}

void IGreeter::RegisterClass(Runtime::ClassBuilder<IGreeter>& builder)
{
    builder.Method<&IGreeter::Greet>("Greet", Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract);
}

void IPoliteGreeter::RegisterClass(Runtime::ClassBuilder<IPoliteGreeter>& builder)
{
    // The C++ base class is stated again here for the metadata; the assignability of Bird to
    // IGreeter goes through this link.
    builder.Implements<IGreeter>();
    builder.Method<&IPoliteGreeter::Bow>("Bow", Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract);
}

void Animal::RegisterClass(Runtime::ClassBuilder<Animal>& builder)
{
    builder.Field("m_Food", &Animal::m_Food, Runtime::kFieldPublic);
    builder.Field("m_Name", &Animal::m_Name);
    builder.StaticField("s_Count", &Animal::s_Count, Runtime::kFieldPublic);
    builder.StaticField("s_Favourite", &Animal::s_Favourite);
    builder.Method<&Animal::Legs>("Legs", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    // The casts pick one overload each. Both share the name "Feed", so only their parameters tell
    // them apart. From a food value of 0, Feed(2) gives 2 and then Feed(2, 3) gives 8.
    builder.Method<static_cast<int32_t (Animal::*)(int32_t)>(&Animal::Feed)>("Feed");
    builder.Method<static_cast<int32_t (Animal::*)(int32_t, int32_t)>(&Animal::Feed)>("Feed");
    builder.Method<&Animal::Count>("Count");
}

System::String* Bird::Greet(System::String* name)
{
    return System::String::Concat(System::String::NewUtf8("Tweet, "), name);
}

void Bird::RegisterClass(Runtime::ClassBuilder<Bird>& builder)
{
    builder.Implements<IPoliteGreeter>();
    // The attributes are real managed objects made during registration, which is why
    // RegisterTestClasses registers the attribute classes before Bird.
    builder.Field("m_Position", &Bird::m_Position)
        .Attribute(Runtime::New<SerializeFieldAttribute>())
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_Pos")));
    // Public but marked as not serialized, so access and serialization can be told apart.
    builder.Field("m_Mood", &Bird::m_Mood, Runtime::kFieldPublic | Runtime::kFieldNotSerialized);
    builder.Field("m_Eggs", &Bird::m_Eggs, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(12));
    builder.Field("m_Mate", &Bird::m_Mate, Runtime::kFieldFamily);
    builder.Field("m_Friend", &Bird::m_Friend);
    builder.Method<&Bird::Legs>("Legs", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Bird::Greet>("Greet", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// The mood is written as its number, not its name: prefix "m" with Mood::Angry gives "m5", and
// Mood::Sleepy gives "m-2".
System::String* Calculator::Describe(System::String* prefix, Mood mood)
{
    const std::string text = System::String::ToUtf8(prefix) + std::to_string(static_cast<int>(mood));
    return System::String::NewUtf8(text.c_str());
}

// Both references are outputs, written without being read. Division truncates toward zero, so 7
// gives 3 and -7 gives -3.
void Calculator::Split(int32_t value, int32_t& half, System::String*& text)
{
    half = value / 2;
    text = System::String::NewUtf8("split");
}

void Calculator::Fail(System::String* message)
{
    // The temporary UTF-8 string lives until the end of the full expression, so the pointer stays
    // valid throughout the call.
    Runtime::ThrowInvalidOperation(System::String::ToUtf8(message).c_str());
}

void Calculator::RegisterClass(Runtime::ClassBuilder<Calculator>& builder)
{
    builder.Field("m_Total", &Calculator::m_Total, Runtime::kFieldPublic);
    builder.Field("m_Constructed", &Calculator::m_Constructed, Runtime::kFieldPublic);
    builder.Field("m_ConnectedId", &Calculator::m_ConnectedId, Runtime::kFieldPublic);
    builder.Method<&Calculator::Add>("Add").ParameterNames({"value"});
    builder.Method<&Calculator::Scale>("Scale");
    builder.Method<&Calculator::Describe>("Describe");
    builder.Method<&Calculator::Split>("Split");
    builder.Method<&Calculator::Fail>("Fail");
    builder.Method<&Calculator::MakePoint>("MakePoint");
    builder.Method<&Calculator::Twice>("Twice");
    builder.Property<&Calculator::GetTotal, &Calculator::SetTotal>("Total");
    // Adds the constructor that takes a start value; the parameterless one is not listed here,
    // though it can still be run through RunDefaultConstructor.
    builder.Constructor<int32_t>();
}

Grumpy::Grumpy()
{
    Runtime::ThrowInvalidOperation("grumpy");
}

// The count grows with each finalized object, while the flag is overwritten each time and so
// describes only the latest run.
void Finalizable::Finalize()
{
    ++s_Finalized;
    s_OnMainThread = Runtime::ManagedThread::IsMainThread();
}

// One log serves all instances and the static method, so calls on different targets appear in call
// order.
std::string Recorder::s_Log;

// The result carries both tag and value, so a caller can tell which target produced it: tag 3 with
// value 7 logs "3:7 " and returns 307.
int32_t Recorder::Record(int32_t value)
{
    s_Log += std::to_string(m_Tag) + ":" + std::to_string(value) + " ";
    return m_Tag * 100 + value;
}

// Returns the negated value, so 7 logs "s:7 " and returns -7, distinct from what an instance with
// a positive tag returns for it.
int32_t Recorder::RecordStatic(int32_t value)
{
    s_Log += "s:" + std::to_string(value) + " ";
    return -value;
}

void Recorder::RegisterClass(Runtime::ClassBuilder<Recorder>& builder)
{
    builder.Field("m_Tag", &Recorder::m_Tag, Runtime::kFieldPublic);
    builder.Method<&Recorder::Record>("Record");
    builder.Method<&Recorder::RecordStatic>("RecordStatic");
}

namespace
{
// Null until RegisterTestClasses runs; other fixtures register into the same image through
// GetTestImage.
Runtime::Image* s_Image;
}

Runtime::Image* GetTestImage()
{
    return s_Image;
}

void RegisterTestClasses(Runtime::Image* image)
{
    s_Image = image;
    Runtime::RegisterClass<SerializeFieldAttribute, System::Attribute>(image, "Tests", "SerializeFieldAttribute");
    Runtime::RegisterClass<FormerlySerializedAsAttribute, System::Attribute>(image, "Tests",
                                                                              "FormerlySerializedAsAttribute");
    Runtime::RegisterClass<FieldLengthAttribute, System::Attribute>(image, "Tests", "FieldLengthAttribute");
    Runtime::RegisterValueType<Point>(image, "Tests", "Point");
    Runtime::RegisterValueType<Tagged>(image, "Tests", "Tagged");
    Runtime::RegisterValueType<PartlyRegistered>(image, "Tests", "PartlyRegistered");
    // This type and SmallUnregistered have no RegisterClass of their own, so no fields are
    // described for them.
    Runtime::RegisterValueType<Unregistered>(image, "Tests", "Unregistered");
    Runtime::RegisterValueType<PaddedPlain>(image, "Tests", "PaddedPlain");
    Runtime::RegisterValueType<SmallUnregistered>(image, "Tests", "SmallUnregistered");
    // The names and values are listed by hand, so a new enumerator in Mood has to be added here
    // too.
    Runtime::RegisterEnum<Mood>(image, "Tests", "Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    Runtime::RegisterInterface<IGreeter>(image, "Tests", "IGreeter");
    Runtime::RegisterInterface<IPoliteGreeter>(image, "Tests", "IPoliteGreeter");
    Runtime::RegisterClass<Animal, System::Object>(image, "Tests", "Animal");
    // Passing flags explicitly lets the metadata say sealed, matching final in C++, and
    // serializable.
    Runtime::RegisterClass<Bird, Animal>(image, "Tests", "Bird", Runtime::kClassPublic | Runtime::kClassSealed |
                                                                     Runtime::kClassSerializable);
    Runtime::RegisterClass<Calculator, System::Object>(image, "Tests", "Calculator");
    Runtime::RegisterClass<Finalizable, System::Object>(image, "Tests", "Finalizable");
    Runtime::RegisterClass<Grumpy, System::Object>(image, "Tests", "Grumpy");
    Runtime::RegisterClass<TestAction, System::Delegate>(image, "Tests", "TestAction");
    Runtime::RegisterClass<OtherAction, System::Delegate>(image, "Tests", "OtherAction");
    Runtime::RegisterClass<Recorder, System::Object>(image, "Tests", "Recorder");
}
} // namespace Tests

void RegisterRuntimeTestClasses()
{
    Tests::RegisterTestClasses(Runtime::MetadataRegistry::CreateImage("RuntimeTests.dll"));
}

namespace
{
// Overwrites 16 KB of stack below the caller; stale values deeper than that stay. It must not be
// inlined, or the buffer would join the caller's frame, and volatile keeps the stores from being
// dropped as unused.
__attribute__((noinline)) void ClearStack()
{
    volatile unsigned char buffer[16384];
    for (size_t i = 0; i < sizeof(buffer); ++i)
        buffer[i] = 0;
}
} // namespace

// By the time ClearStack runs, the frames of fn have been released, so its buffer falls on the
// same addresses. Being kept out of line holds those frames below the caller's. If fn throws, the
// clearing is skipped.
__attribute__((noinline)) void RunInSeparateFrame(const std::function<void()>& fn)
{
    fn();
    ClearStack();
}

// The predicate is tested only after a collection, so at least one happens even if it already
// holds. With tries at 0 or less the answer is false and the predicate is never called.
bool CollectUntil(const std::function<bool()>& predicate, int tries)
{
    for (int i = 0; i < tries; ++i)
    {
        ClearStack();
        Runtime::GarbageCollector::Collect();
        // Finalizers run before the test, so a predicate may look at their effects, such as
        // Finalizable::s_Finalized.
        Runtime::GarbageCollector::RunPendingFinalizers();
        if (predicate())
            return true;
    }
    return false;
}
