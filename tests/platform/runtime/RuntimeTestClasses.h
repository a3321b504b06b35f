// Managed classes shared by the runtime tests, registered once by TestMain in "RuntimeTests.dll"
// (namespace "Tests"), and helpers for collector tests.
#pragma once

#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Runtime
{
class Image;
template <class T>
class ClassBuilder;
}

namespace Tests
{
// Attributes, one with arguments.
class SerializeFieldAttribute : public System::Attribute
{
};
class FormerlySerializedAsAttribute : public System::Attribute
{
public:
    explicit FormerlySerializedAsAttribute(System::String* oldName) : m_OldName(oldName) {}
    static void RegisterClass(Runtime::ClassBuilder<FormerlySerializedAsAttribute>& builder);
    System::String* m_OldName;
};
class FieldLengthAttribute : public System::Attribute
{
public:
    FieldLengthAttribute() {}
    explicit FieldLengthAttribute(int32_t length) : m_Length(length) {}
    int32_t m_Length;
};

struct Point
{
    float x;
    float y;
    static void RegisterClass(Runtime::ClassBuilder<Point>& builder);
};

struct Tagged
{
    int32_t id;
    System::String* label;
    static void RegisterClass(Runtime::ClassBuilder<Tagged>& builder);
};

// A struct whose registration leaves out its reference (only its numbers are registered), one
// registered without fields, and plain ones with padding or too small to hold a reference.
struct PartlyRegistered
{
    int32_t id;
    int32_t count;
    System::Object* held;
    static void RegisterClass(Runtime::ClassBuilder<PartlyRegistered>& builder);
};

struct Unregistered
{
    int32_t id;
    System::Object* held;
};

struct PaddedPlain
{
    int32_t id;
    int64_t total;
    static void RegisterClass(Runtime::ClassBuilder<PaddedPlain>& builder);
};

struct SmallUnregistered
{
    int32_t id;
};

enum class Mood : int16_t
{
    Calm = 0,
    Angry = 5,
    Sleepy = -2,
};

class IGreeter
{
public:
    virtual ~IGreeter() = default;
    virtual System::String* Greet(System::String* name) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IGreeter>& builder);
};
class IPoliteGreeter : public IGreeter
{
public:
    virtual int32_t Bow() = 0;
    static void RegisterClass(Runtime::ClassBuilder<IPoliteGreeter>& builder);
};

class Animal : public System::Object
{
public:
    Animal() {}
    virtual int32_t Legs() { return 4; }
    int32_t Feed(int32_t amount) { return m_Food += amount; }
    int32_t Feed(int32_t amount, int32_t times) { return m_Food += amount * times; }
    static int32_t Count() { return s_Count; }
    static void RegisterClass(Runtime::ClassBuilder<Animal>& builder);

    int32_t m_Food;
    Runtime::Ref<System::String> m_Name;
    static int32_t s_Count;
    static System::Object* s_Favourite;
};

class Bird final : public Animal, public IPoliteGreeter
{
public:
    int32_t Legs() override { return 2; }
    System::String* Greet(System::String* name) override;
    int32_t Bow() override { return 1; }
    static void RegisterClass(Runtime::ClassBuilder<Bird>& builder);

    Point m_Position;
    Mood m_Mood;
    System::ArrayOf<int32_t>* m_Eggs;
    Bird* m_Mate;
    IGreeter* m_Friend;
};

// A class with every kind of invocable member, for invocation tests.
class Calculator : public System::Object
{
public:
    Calculator() : m_Constructed(true) {}
    explicit Calculator(int32_t start) : m_Total(start), m_Constructed(true) {}

    int32_t Add(int32_t value) { return m_Total += value; }
    double Scale(double factor, const Point& point) const { return factor * (point.x + point.y); }
    System::String* Describe(System::String* prefix, Mood mood);
    void Split(int32_t value, int32_t& half, System::String*& text);
    void Fail(System::String* message);
    Point MakePoint(float x) { return Point{x, -x}; }
    static int64_t Twice(int64_t value) { return value * 2; }
    int32_t GetTotal() const { return m_Total; }
    void SetTotal(int32_t total) { m_Total = total; }

    static void RegisterClass(Runtime::ClassBuilder<Calculator>& builder);

    int32_t m_Total;
    bool m_Constructed;
    int32_t m_ConnectedId;
};

// Its parameterless constructor raises InvalidOperationException("grumpy").
class Grumpy : public System::Object
{
public:
    Grumpy();
};

class Finalizable : public System::Object
{
public:
    void Finalize() override;
    static int32_t s_Finalized;
    static bool s_OnMainThread;
};

class TestAction : public System::Delegate
{
};
class OtherAction : public System::Delegate
{
};

// Appends "<tag>:<value> " to the log (static methods use tag "s").
class Recorder : public System::Object
{
public:
    int32_t Record(int32_t value);
    static int32_t RecordStatic(int32_t value);
    static void RegisterClass(Runtime::ClassBuilder<Recorder>& builder);
    int32_t m_Tag;
    static std::string s_Log;
};

// Registers the classes above (once).
void RegisterTestClasses(Runtime::Image* image);
Runtime::Image* GetTestImage();
} // namespace Tests

void RegisterRuntimeTestClasses();

// Runs fn in a frame of its own, then overwrites the stack below it, so that no stale copy
// of a pointer fn used stays on the stack for the conservative collector.
void RunInSeparateFrame(const std::function<void()>& fn);
// Collects until predicate holds or the tries run out; answers whether it held.
bool CollectUntil(const std::function<bool()>& predicate, int tries = 20);
