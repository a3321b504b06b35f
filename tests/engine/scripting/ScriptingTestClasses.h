// Managed classes the scripting bridge tests share: a small method hierarchy, a class whose
// methods throw through RAII guards, engine-wrapper subclasses for the class map, and value
// types and enums for element sizes. Registered once from the test main.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <cstdint>

// Counts RAII destructor runs during unwinding.
extern int gGuardDestructions;
// Counts calls that actually reached a method body.
extern int gMethodBodyCalls;

class MethodBase : public System::Object
{
public:
    static void StaticRun() { ++gMethodBodyCalls; }
    void RunWith(int32_t) { ++gMethodBodyCalls; }
    void RunPlain() { ++gMethodBodyCalls; }
    void OnlyInBase() {}
    static void RegisterClass(Runtime::ClassBuilder<MethodBase>& builder);
};

class MethodDerived : public MethodBase
{
public:
    void RunTwo(int32_t, int32_t) { ++gMethodBodyCalls; }
    static void RegisterClass(Runtime::ClassBuilder<MethodDerived>& builder);
};

class ThrowingScript : public System::Object
{
public:
    void Fail(System::String* message);
    int32_t Answer() { return 42; }
    bool IsPositive(int32_t value) { return value > 0; }
    bool FailReturningBool();
    void Two(int32_t, int32_t) { ++gMethodBodyCalls; }
    void One(int32_t) { ++gMethodBodyCalls; }
    static void RegisterClass(Runtime::ClassBuilder<ThrowingScript>& builder);
};

class TestComponent : public NuvraEngine::Object
{
};
class TestCamera : public TestComponent
{
};

// A managed class held by a native record: its first field receives the record's address.
class HeldRecordScript : public System::Object
{
public:
    int64_t m_Record = 0;
    int32_t m_Other = 0;
    static void RegisterClass(Runtime::ClassBuilder<HeldRecordScript>& builder);
};

struct TestVector3
{
    float x, y, z;
    static void RegisterClass(Runtime::ClassBuilder<TestVector3>& builder);
};

enum class TestShortEnum : int16_t
{
    A = 1,
    B = 2,
};

void RegisterScriptingTestClasses();
