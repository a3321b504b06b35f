/*
 * Supplies the behaviours the event tests bind to and makes them findable by name at run time. The
 * listener methods each append one line to the list returned by ApiCallLog, so a test reads both
 * the order and the arguments of the calls from that shared log. The RegisterClass functions
 * publish methods, a field or attributes, and RegisterEventTestScripts runs the registrations with
 * base classes first. The test fixture calls it before it adds a listener, because persistent
 * listeners and FindMethod work from the registered names.
 */
#include "tests/engine/scripting/api/EventTestScripts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>

void CountingBase::OnCount(int32_t value)
{
    ApiCallLog().push_back("count " + std::to_string(value));
}

void CountingBase::OnAmount(int32_t value)
{
    ApiCallLog().push_back("amount " + std::to_string(value));
}

void CountingBase::RegisterClass(Runtime::ClassBuilder<CountingBase>& builder)
{
    builder.Method<&CountingBase::OnCount>("OnCount");
    builder.Method<&CountingBase::OnAmount>("OnAmount");
}

void EventListener::OnNone()
{
    ApiCallLog().push_back("none");
}
void EventListener::OnFloat(float value)
{
    // std::to_string prints six decimals, so 1.5f is logged as "float 1.500000"; expected strings
    // have to be spelled that way.
    ApiCallLog().push_back("float " + std::to_string(value));
}
void EventListener::OnString(System::String* value)
{
    // A null argument is logged rather than read, so a call with null still leaves a trace, unlike
    // a skipped call.
    ApiCallLog().push_back("string " + (value != nullptr ? Utf8(value) : std::string("null")));
}
void EventListener::OnBool(bool value)
{
    ApiCallLog().push_back(value ? "bool true" : "bool false");
}
void EventListener::OnGameObject(NuvraEngine::GameObject* value)
{
    ApiCallLog().push_back("object " + (value != nullptr ? Utf8(value->get_name()) : std::string("null")));
}
void EventListener::OnPair(int32_t number, System::Object* value)
{
    // The object is only tested for null: 3 with a null object gives "pair 3 null", any other
    // object gives "pair 3 set".
    ApiCallLog().push_back("pair " + std::to_string(number) + (value == nullptr ? " null" : " set"));
}
void EventListener::OnAmountObject(System::Object*)
{
    ApiCallLog().push_back("amount object");
}
void EventListener::OnStaticOnly()
{
    ApiCallLog().push_back("static");
}
void EventListener::OnAddAnother()
{
    // Logged before the check below, so the call shows up even when there is no event to add to.
    ApiCallLog().push_back("adder");
    if (m_Event == nullptr)
        return;
    // Each call made while m_Event is set adds one more OnNone listener. A test that invokes the
    // event again clears m_Event first to keep the count at one.
    m_Event->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Create(
        Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this,
        Runtime::ClassOf<EventListener>()->FindMethod("OnNone", 0))));
}

void EventListener::RegisterClass(Runtime::ClassBuilder<EventListener>& builder)
{
    builder.Method<&EventListener::OnNone>("OnNone");
    builder.Method<&EventListener::OnFloat>("OnFloat");
    // Registered as private, yet a persistent listener still finds it by name; the binding test
    // expects its "string hello".
    builder.Method<&EventListener::OnString>("OnString", Runtime::kMethodPrivate);
    builder.Method<&EventListener::OnBool>("OnBool");
    builder.Method<&EventListener::OnGameObject>("OnGameObject");
    builder.Method<&EventListener::OnPair>("OnPair");
    builder.Method<&EventListener::OnStaticOnly>("OnStaticOnly");
    builder.Method<&EventListener::OnAddAnother>("OnAddAnother");
    // The C++ name differs from the runtime name, so the runtime sees two one-parameter methods
    // called OnAmount, here and in CountingBase, told apart only by parameter type.
    builder.Method<&EventListener::OnAmountObject>("OnAmount");
}

void EventOwner::RegisterClass(Runtime::ClassBuilder<EventOwner>& builder)
{
    // The field transfer works from the runtime class, so the event is saved and loaded through
    // this entry.
    builder.Field("m_OnClick", &EventOwner::m_OnClick, Runtime::kFieldPublic);
}

namespace
{
// Creates a new attribute on each call, so the two requiring classes do not share an instance.
NuvraEngine::RequiredComponentsAttribute* RequiresTransform()
{
    return Runtime::New<NuvraEngine::RequiredComponentsAttribute>(
        System::Type::Of(Runtime::ClassOf<NuvraEngine::Transform>()));
}
} // namespace

void DirectRequirer::RegisterClass(Runtime::ClassBuilder<DirectRequirer>& builder)
{
    builder.Attribute(RequiresTransform());
}
void DeepRequirer::RegisterClass(Runtime::ClassBuilder<DeepRequirer>& builder)
{
    builder.Attribute(RequiresTransform());
}
void SingleBase::RegisterClass(Runtime::ClassBuilder<SingleBase>& builder)
{
    builder.Attribute(Runtime::New<NuvraEngine::SingleComponentAttribute>());
}
// The attribute is set here as well as on SingleBase, so the chain carries it at two levels.
void SingleDerived::RegisterClass(Runtime::ClassBuilder<SingleDerived>& builder)
{
    builder.Attribute(Runtime::New<NuvraEngine::SingleComponentAttribute>());
}
void EditModeScript::RegisterClass(Runtime::ClassBuilder<EditModeScript>& builder)
{
    builder.Attribute(Runtime::New<NuvraEngine::EditModeAttribute>());
}

void RegisterEventTestScripts()
{
    // Runs on every call, ahead of the early return; the check below covers only the test classes.
    NuvraEngine::Events::RegisterNuvraEngineEventClasses();
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    // One class stands for the whole set, since all of them are registered together in a single
    // pass.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "EventListener") != nullptr)
        return;
    // Bases go before the classes that name them: CountingBase before EventListener, PlainBase
    // before DeepRequirer and EditModeScript, SingleBase before SingleDerived.
    Runtime::RegisterClass<CountingBase, NuvraEngine::MonoBehaviour>(tests, "Tests", "CountingBase");
    Runtime::RegisterClass<EventListener, CountingBase>(tests, "Tests", "EventListener");
    Runtime::RegisterClass<EventOwner, NuvraEngine::MonoBehaviour>(tests, "Tests", "EventOwner");

    Runtime::RegisterClass<DirectRequirer, NuvraEngine::MonoBehaviour>(tests, "Tests", "DirectRequirer");
    Runtime::RegisterClass<PlainBase, NuvraEngine::MonoBehaviour>(tests, "Tests", "PlainBase");
    Runtime::RegisterClass<DeepRequirer, PlainBase>(tests, "Tests", "DeepRequirer");
    Runtime::RegisterClass<SingleBase, NuvraEngine::MonoBehaviour>(tests, "Tests", "SingleBase");
    Runtime::RegisterClass<SingleDerived, SingleBase>(tests, "Tests", "SingleDerived");
    Runtime::RegisterClass<EditModeScript, PlainBase>(tests, "Tests", "EditModeScript");
}
