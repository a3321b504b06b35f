/*
 * Holds the counters, the throwing method bodies and the metadata registration behind the
 * scripting bridge's test classes. RegisterScriptingTestClasses creates two images and registers
 * the types into them, while the RegisterClass functions list methods and fields under their
 * registered names. Several method bodies raise gMethodBodyCalls and Guard raises
 * gGuardDestructions, so comparing the counters around a call shows whether a body ran and whether
 * its locals were unwound.
 */
#include "tests/engine/scripting/ScriptingTestClasses.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"

int gGuardDestructions = 0;
int gMethodBodyCalls = 0;

namespace
{
struct Guard
{
    // One throwing call adds one here, because the exception has to destroy the local Guard on its
    // way out.
    ~Guard() { ++gGuardDestructions; }
};
} // namespace

void MethodBase::RegisterClass(Runtime::ClassBuilder<MethodBase>& builder)
{
    // Three overloads share the name Run. StaticRun and RunPlain both take no parameters and
    // differ only in being static, so name and parameter count alone do not tell them apart.
    builder.Method<&MethodBase::StaticRun>("Run");
    builder.Method<&MethodBase::RunWith>("Run");
    builder.Method<&MethodBase::RunPlain>("Run");
    builder.Method<&MethodBase::OnlyInBase>("OnlyInBase");
}

void MethodDerived::RegisterClass(Runtime::ClassBuilder<MethodDerived>& builder)
{
    builder.Method<&MethodDerived::RunTwo>("Run");
}

void ThrowingScript::Fail(System::String* message)
{
    Guard guard;
    // Counted before the throw, so a failure inside the body differs from a call that did not
    // reach it.
    ++gMethodBodyCalls;
    Runtime::ThrowInvalidOperation(System::String::ToUtf8(message).c_str());
}

bool ThrowingScript::FailReturningBool()
{
    Guard guard;
    Runtime::ThrowInvalidOperation("no answer");
}

void ThrowingScript::RegisterClass(Runtime::ClassBuilder<ThrowingScript>& builder)
{
    builder.Method<&ThrowingScript::Fail>("Fail");
    builder.Method<&ThrowingScript::Answer>("Answer");
    builder.Method<&ThrowingScript::IsPositive>("IsPositive");
    builder.Method<&ThrowingScript::FailReturningBool>("FailReturningBool");
    builder.Method<&ThrowingScript::Two>("Two");
    builder.Method<&ThrowingScript::One>("One");
}

void HeldRecordScript::RegisterClass(Runtime::ClassBuilder<HeldRecordScript>& builder)
{
    builder.Field("m_Record", &HeldRecordScript::m_Record);
    builder.Field("m_Other", &HeldRecordScript::m_Other);
}

void TestVector3::RegisterClass(Runtime::ClassBuilder<TestVector3>& builder)
{
    builder.Field("x", &TestVector3::x, Runtime::kFieldPublic);
    builder.Field("y", &TestVector3::y, Runtime::kFieldPublic);
    builder.Field("z", &TestVector3::z, Runtime::kFieldPublic);
}

void RegisterScriptingTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ScriptingTests.dll");
    Runtime::RegisterClass<MethodBase, System::Object>(tests, "Tests", "MethodBase");
    // MethodBase is registered first because MethodDerived names it as its parent.
    Runtime::RegisterClass<MethodDerived, MethodBase>(tests, "Tests", "MethodDerived");
    Runtime::RegisterClass<ThrowingScript, System::Object>(tests, "Tests", "ThrowingScript");
    Runtime::RegisterClass<HeldRecordScript, System::Object>(tests, "Tests", "HeldRecordScript");
    Runtime::RegisterValueType<TestVector3>(tests, "Tests", "TestVector3");
    Runtime::RegisterEnum<TestShortEnum>(tests, "Tests", "TestShortEnum", {{"A", TestShortEnum::A}, {"B", TestShortEnum::B}});
    // Engine classes named like the engine's class registry entries of the class-map tests.
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    Runtime::RegisterClass<TestComponent, NuvraEngine::Object>(engine, "NuvraEngine", "Component");
    Runtime::RegisterClass<TestCamera, TestComponent>(engine, "NuvraEngine", "Camera");
}
