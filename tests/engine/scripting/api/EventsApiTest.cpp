// Serializable events: the order of persistent and runtime listeners, binding by argument mode,
// listener states, removal, destroyed targets, the typed events and the advertisement bindings'
// two-argument delegate.
#include "engine/core/Containers/DynamicArray.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "platform/runtime/MetadataRegistry.h"
#include "engine/scripting/api/events/Action2.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/scripting/api/EventTestScripts.h"

using namespace NuvraEngine;
using namespace NuvraEngine::Events;
using EventLog = std::vector<std::string>;

namespace
{
// Gives every test a live listener component and helpers that build the two kinds of listener:
// persistent ones stored with the event and runtime ones held as delegates.
class EventsApiTest : public ApiTest
{
protected:
    EventsApiTest()
    {
        // Runs for each test, because the framework builds a new fixture every time; the classes
        // must be registered before the listener is added below.
        RegisterEventTestScripts();
        m_Listener = Add<EventListener>(NewObject("Listener"));
    }

    // A persistent listener as a load leaves it: appended to the group, the event marked dirty.
    template <class Event>
    PersistentListener* AddPersistent(Event* event, NuvraEngine::Object* target, const char* method,
                                      ListenerArgumentMode mode)
    {
        PersistentListener* listener = Runtime::New<PersistentListener>();
        listener->Set(target, Text(method), mode);
        event->GetPersistentListeners()->AddListener(listener);
        // Makes the next Invoke rebuild its persistent calls. Without it, a listener appended
        // after an earlier Invoke could be missed.
        event->OnAfterDeserialize();
        // Returned so that the caller can still fill in arguments or the call state; binding waits
        // until the event is next invoked, so these late settings count.
        return listener;
    }

    // Builds a typed delegate from a method name. The lookup starts at the target's runtime class
    // and goes by name and parameter count, not by parameter types, so the caller must choose an
    // Action whose signature fits the method.
    template <class Action>
    Action* ActionOn(System::Object* target, const char* method, int32_t parameters)
    {
        const Runtime::Method* found = Runtime::GetObjectClass(target)->FindMethod(method, parameters);
        return static_cast<Action*>(System::Delegate::Create(Runtime::ClassOf<Action>(), target, found));
    }

    // A static function without a target, so no destroyed object can silence it; tests use it as
    // the listener that must keep running.
    static void LogRuntime() { ApiCallLog().push_back("runtime"); }
    static EngineAction* RuntimeAction()
    {
        return static_cast<EngineAction*>(
            System::Delegate::Of<&EventsApiTest::LogRuntime>(Runtime::ClassOf<EngineAction>(), nullptr));
    }

    EventListener* m_Listener = nullptr;
};
} // namespace

// The runtime listener is added first and still runs second: order depends on the kind of listener
// before the order of adding.
TEST_F(EventsApiTest, PersistentListenersRunBeforeRuntimeOnesAndSurviveRemoveAll)
{
    EngineEvent* event = Runtime::New<EngineEvent>();
    event->AddListener(RuntimeAction());
    AddPersistent(event, m_Listener, "OnNone", ListenerArgumentMode::NoArgument);
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"none", "runtime"}));

    ApiCallLog().clear();
    // Clears runtime listeners only. The persistent one still runs, and the count and name checked
    // below come from the stored group.
    event->RemoveAllListeners();
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"none"}));
    EXPECT_EQ(event->GetPersistentListenerCount(), 1);
    EXPECT_EQ(Utf8(event->GetPersistentMethodName(0)), "OnNone");
}

TEST_F(EventsApiTest, ListenerAddedDuringInvokeRunsFromTheNextInvocation)
{
    EngineEvent* event = Runtime::New<EngineEvent>();
    m_Listener->m_Event = event;
    // OnAddAnother appends OnNone to this same event in the middle of the first Invoke, which must
    // therefore not walk a list that grows under it.
    event->AddListener(ActionOn<EngineAction>(m_Listener, "OnAddAnother", 0));
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"adder"}));
    ApiCallLog().clear();
    // Stops the second pass from adding a further OnNone; the log then shows just the one added
    // during the first pass.
    m_Listener->m_Event = nullptr;
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"adder", "none"}));
}

TEST_F(EventsApiTest, RemoveListenerTakesEveryCopyOfTheSamePair)
{
    EngineEvent* event = Runtime::New<EngineEvent>();
    event->AddListener(ActionOn<EngineAction>(m_Listener, "OnNone", 0));
    event->AddListener(RuntimeAction());
    event->AddListener(ActionOn<EngineAction>(m_Listener, "OnNone", 0));
    // This delegate is a new object, so the match has to be by target and method rather than by
    // identity. It removes the first and third listeners and leaves the runtime one between them.
    event->RemoveListener(ActionOn<EngineAction>(m_Listener, "OnNone", 0));
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"runtime"}));
}

TEST_F(EventsApiTest, ListenerStateZeroSilencesAndOneOrTwoRestores)
{
    EngineEvent* event = Runtime::New<EngineEvent>();
    AddPersistent(event, m_Listener, "OnNone", ListenerArgumentMode::NoArgument);
    // Stays enabled throughout as a control: "count 7" in every log shows that a state change at
    // index 0 affects that listener alone.
    AddPersistent(event, m_Listener, "OnCount", ListenerArgumentMode::IntArgument)->get_arguments()->set_intArgument(7);
    for (ListenerCallState state : {ListenerCallState::EditorAndRuntime, ListenerCallState::RuntimeOnly})
    {
        ApiCallLog().clear();
        // From here on the event has already been invoked, or soon will be, with calls bound;
        // changing a state must take effect on the very next Invoke without a call to
        // OnAfterDeserialize.
        event->SetPersistentListenerState(0, ListenerCallState::Off);
        event->Invoke();
        EXPECT_EQ(ApiCallLog(), (EventLog{"count 7"}));
        ApiCallLog().clear();
        event->SetPersistentListenerState(0, state);
        event->Invoke();
        EXPECT_EQ(ApiCallLog(), (EventLog{"none", "count 7"}));
    }
    // The group's own index check, not an empty name.
    EXPECT_THROW(Runtime::New<EngineEvent>()->GetPersistentMethodName(0), System::ArgumentOutOfRangeException*);
}

// Adds eleven listeners to one event. Four cannot be bound and must be passed over without an
// exception and without stopping the seven that follow.
TEST_F(EventsApiTest, BindingFollowsTheModeAndSkipsWhatDoesNotResolve)
{
    GameObject* other = NewObject("Other");
    EngineEvent* event = Runtime::New<EngineEvent>();
    // Skipped: static only, missing, empty name, unknown mode.
    AddPersistent(event, m_Listener, "OnStaticOnly", ListenerArgumentMode::NoArgument);
    AddPersistent(event, m_Listener, "Missing", ListenerArgumentMode::NoArgument);
    AddPersistent(event, m_Listener, "", ListenerArgumentMode::NoArgument);
    // The method exists and would bind with NoArgument, so only the mode value 9 keeps this
    // listener out.
    AddPersistent(event, m_Listener, "OnNone", static_cast<ListenerArgumentMode>(9));
    // The base class's int32 method, also past a derived method taking a reference.
    AddPersistent(event, m_Listener, "OnCount", ListenerArgumentMode::IntArgument)->get_arguments()->set_intArgument(4);
    // EventListener's own OnAmount takes an object and would log "amount object". The expected
    // "amount 5" shows that parameter types are compared and the search goes on to the base class.
    AddPersistent(event, m_Listener, "OnAmount", ListenerArgumentMode::IntArgument)->get_arguments()->set_intArgument(5);
    AddPersistent(event, m_Listener, "OnFloat", ListenerArgumentMode::FloatArgument)->get_arguments()->set_floatArgument(1.5f);
    AddPersistent(event, m_Listener, "OnString", ListenerArgumentMode::StringArgument)
        ->get_arguments()
        ->set_stringArgument(Text("hello"));
    AddPersistent(event, m_Listener, "OnBool", ListenerArgumentMode::BoolArgument)->get_arguments()->set_boolArgument(true);
    // Object arguments: the stored type name (tidied) selects the method and the call's type.
    ListenerArguments* matching =
        AddPersistent(event, m_Listener, "OnGameObject", ListenerArgumentMode::ObjectArgument)->get_arguments();
    matching->set_objectArgumentAssemblyTypeName(
        Text("NuvraEngine.GameObject, NuvraEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"));
    // Cuts the version, culture and key token parts and keeps the type and assembly names, as the
    // check below spells out.
    matching->TidyTypeName();
    EXPECT_EQ(Utf8(matching->get_objectArgumentAssemblyTypeName()), "NuvraEngine.GameObject, NuvraEngine");
    matching->set_objectArgument(other);
    // An unrelated stored object (a behaviour for a game-object parameter) arrives as null.
    ListenerArguments* unrelated =
        AddPersistent(event, m_Listener, "OnGameObject", ListenerArgumentMode::ObjectArgument)->get_arguments();
    // Here the type name has no assembly part and still selects OnGameObject. The stored behaviour
    // does not fit the parameter, so the call is made with null instead of being dropped.
    unrelated->set_objectArgumentAssemblyTypeName(Text("NuvraEngine.GameObject"));
    unrelated->set_objectArgument(m_Listener);

    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"count 4", "amount 5", "float 1.500000", "string hello", "bool true",
                                 "object Other", "object null"}));
    // Eleven listeners less the four skipped ones. The call with the unsuitable object counts too,
    // since it is bound and only its argument is replaced.
    EXPECT_EQ(event->GetCallList()->GetPersistentCount(), 7);
}

TEST_F(EventsApiTest, DestroyedTargetsAreSkipped)
{
    // A separate object from m_Listener, so it can be destroyed without touching the fixture's own
    // listener.
    EventListener* doomed = Add<EventListener>(NewObject("Doomed"));
    EngineEvent* event = Runtime::New<EngineEvent>();
    AddPersistent(event, doomed, "OnNone", ListenerArgumentMode::NoArgument);
    event->AddListener(ActionOn<EngineAction>(doomed, "OnNone", 0));
    event->AddListener(RuntimeAction());
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"none", "none", "runtime"}));

    ApiCallLog().clear();
    // Destroying the game object takes its component along. Both listeners still refer to that
    // component, and the event is not marked dirty here, so the check for a live target has to
    // happen at the time of the call.
    NuvraEngine::Object::DestroyImmediate(doomed->get_gameObject());
    event->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"runtime"}));
    // The next rebuild drops the persistent one.
    event->OnAfterDeserialize();
    // OnAfterDeserialize only marks the event; the persistent calls are rebuilt during this
    // Invoke, which is why the count is read after it.
    event->Invoke();
    EXPECT_EQ(event->GetCallList()->GetPersistentCount(), 0);
}

TEST_F(EventsApiTest, TypedEventsPassTheirArguments)
{
    auto* floats = Runtime::New<EngineEvent1<float>>();
    floats->AddListener(ActionOn<EngineAction1<float>>(m_Listener, "OnFloat", 1));
    // Uses the stored 2.0 and ignores whatever value the event is invoked with, in contrast to the
    // EventArguments listener that follows.
    AddPersistent(floats, m_Listener, "OnFloat", ListenerArgumentMode::FloatArgument)->get_arguments()->set_floatArgument(2.0f);
    AddPersistent(floats, m_Listener, "OnFloat", ListenerArgumentMode::EventArguments);
    floats->Invoke(0.5f);
    // Persistent listeners come first in their stored order, 2.0 and then the event's 0.5; the
    // runtime listener logs the last 0.5 although it was added first.
    EXPECT_EQ(ApiCallLog(), (EventLog{"float 2.000000", "float 0.500000", "float 0.500000"}));

    // A persistent event-argument listener of the bool event is looked up with (bool).
    ApiCallLog().clear();
    auto* flags = Runtime::New<EngineEvent1<bool>>();
    AddPersistent(flags, m_Listener, "OnBool", ListenerArgumentMode::EventArguments);
    // OnFloat has no overload taking a bool, so this one does not bind and the log holds only
    // "bool false". The value is not converted to a float.
    AddPersistent(flags, m_Listener, "OnFloat", ListenerArgumentMode::EventArguments);
    flags->Invoke(false);
    EXPECT_EQ(ApiCallLog(), (EventLog{"bool false"}));

    ApiCallLog().clear();
    auto* pairs = Runtime::New<EngineEvent2<int32_t, System::Object*>>();
    pairs->AddListener(ActionOn<EngineAction2<int32_t, System::Object*>>(m_Listener, "OnPair", 2));
    AddPersistent(pairs, m_Listener, "OnPair", ListenerArgumentMode::EventArguments);
    // A value argument and a null reference travel together; null is a valid object argument here
    // and does not prevent the call.
    pairs->Invoke(3, nullptr);
    EXPECT_EQ(ApiCallLog(), (EventLog{"pair 3 null", "pair 3 null"}));
}

// The engine delegates also run asynchronously: EndInvoke waits for the listener; a value
// argument reaches it boxed and unboxed again. Scripts find the two methods by name.
TEST_F(EventsApiTest, DelegatesRunAsynchronouslyUntilEndInvoke)
{
    ApiCallLog().clear();
    EngineAction* action = RuntimeAction();
    // The two nulls are the callback and the state object that end every BeginInvoke. The log is
    // read only after EndInvoke, since until then the listener may still be running.
    action->EndInvoke(action->BeginInvoke(nullptr, nullptr));
    EXPECT_EQ(ApiCallLog(), EventLog{"runtime"});
    auto* pair = ActionOn<EngineAction2<int32_t, System::Object*>>(m_Listener, "OnPair", 2);
    pair->EndInvoke(pair->BeginInvoke(3, nullptr, nullptr, nullptr));
    EXPECT_EQ(ApiCallLog(), (EventLog{"runtime", "pair 3 null"}));
    // The parameter count includes the callback and the state: one event argument plus two gives
    // 3. EndInvoke takes just the async result, hence 1.
    EXPECT_NE(Runtime::ClassOf<EngineAction1<float>>()->FindMethod("BeginInvoke", 3), nullptr);
    EXPECT_NE(Runtime::ClassOf<EngineAction>()->FindMethod("EndInvoke", 1), nullptr);
}

TEST_F(EventsApiTest, TypedCallsCheckCountAndTypes)
{
    // Built directly rather than through an event, so the checks on the argument array can be
    // reached with wrong input.
    auto* call = Runtime::New<ActionCall1<float>>(m_Listener, Runtime::ClassOf<EventListener>()->FindMethod("OnFloat", 1));
    ArgumentArray* two = ArgumentArray::New(2);
    // Runtime exceptions are thrown as pointers, so the expected type is a pointer as well.
    // Neither slot of the array was filled: the count of two against one parameter has to be
    // enough to raise.
    EXPECT_THROW(call->Invoke(two), System::ArgumentException*);
    ArgumentArray* one = ArgumentArray::New(1);
    one->At(0) = Text("not a float");
    EXPECT_THROW(call->Invoke(one), System::ArgumentException*);
    // Null cannot be unboxed to a float, which raises a different exception from the wrong type
    // tried above.
    one->At(0) = nullptr;
    EXPECT_THROW(call->Invoke(one), System::NullReferenceException*);
    // A missing target for an instance method is refused on construction, before there is any call
    // to invoke.
    EXPECT_THROW(Runtime::New<ActionCall>(nullptr, Runtime::ClassOf<EventListener>()->FindMethod("OnNone", 0)),
                 System::ArgumentNullException*);
}

// An event held in a behaviour's serialized field keeps its persistent listeners through the
// streamed write and read of the behaviour's fields, and binds them when it fires.
TEST_F(EventsApiTest, SavedPersistentListenersComeBackAndFire)
{
    // Fills the common classes that are handed to the table installed below, so it has to come
    // first.
    GetScriptingManager().FillCommonTable();
    // The installed table is shared state outside the fixture; it is remembered here so that it
    // can be put back after the transfers.
    const ScriptFieldClassTable* previous = GetScriptFieldClassTable();
    // Both images are listed because EventOwner is registered in "ApiTests.dll" while the engine's
    // own classes live in "NuvraEngine.dll".
    InstallScriptFieldClassTable(GetScriptingManager().GetCommonClasses(),
                                 {Runtime::MetadataRegistry::OpenImage("NuvraEngine.dll"),
                                  Runtime::MetadataRegistry::OpenImage("ApiTests.dll")});
    // The write and read operations are registered before either transfer runs, as the transfers
    // below depend on them.
    RegisterStreamedWriteScriptFieldOperations();
    RegisterStreamedReadScriptFieldOperations();

    EventOwner* saved = Add<EventOwner>(NewObject("Saved"));
    saved->m_OnClick = Runtime::New<EngineEvent>();
    PersistentListener* listener =
        AddPersistent(saved->m_OnClick, m_Listener, "OnCount", ListenerArgumentMode::IntArgument);
    listener->get_arguments()->set_intArgument(9);
    // Saved switched off, so the test can tell whether the state survives: this listener must
    // count after loading but must not run.
    AddPersistent(saved->m_OnClick, m_Listener, "OnNone", ListenerArgumentMode::NoArgument)
        ->set_callState(ListenerCallState::Off);

    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetCursor().Begin(sink);
    TransferScriptFields(writer, saved, Runtime::ClassOf<EventOwner>(), static_cast<ScriptTransferCacheSlot*>(nullptr));
    // Finishes the writing before the bytes are read back, so that the size passed to the reader
    // covers all the data.
    ASSERT_TRUE(writer.GetCursor().CompleteWriting());

    // Its m_OnClick starts out null, so the event found there later can only have come from the
    // read.
    EventOwner* loaded = Add<EventOwner>(NewObject("Loaded"));
    MemoryCacheReader source(bytes.begin(), bytes.size());
    StreamReadTransfer reader(0, kMemDefault);
    reader.GetCursor().Begin(source, 0, bytes.size());
    TransferScriptFields(reader, loaded, Runtime::ClassOf<EventOwner>(), static_cast<ScriptTransferCacheSlot*>(nullptr));
    // The read stayed within the written bytes, a sign that both directions agree on the layout.
    EXPECT_FALSE(reader.GetCursor().IsOutOfRange());
    // Put back before the assertions below, because a failing ASSERT leaves the test function at
    // once.
    SetScriptFieldClassTable(previous);

    ASSERT_NE(loaded->m_OnClick, nullptr);
    // The loaded event must be an object of its own, not a second reference to the saved one.
    ASSERT_NE(loaded->m_OnClick, saved->m_OnClick);
    EXPECT_EQ(loaded->m_OnClick->GetPersistentListenerCount(), 2);
    EXPECT_EQ(Utf8(loaded->m_OnClick->GetPersistentMethodName(1)), "OnNone");
    // The first Invoke binds the loaded listeners. The saved event is not invoked, so "count 9"
    // proves that target, method name, mode and argument were all restored, and the missing "none"
    // that the Off state was too.
    loaded->m_OnClick->Invoke();
    EXPECT_EQ(ApiCallLog(), (EventLog{"count 9"}));
}

namespace
{
using AdShown = NuvraEngine::Advertisements::Action2<System::String*, bool>;
using AdPair = NuvraEngine::Advertisements::Action2<System::String*, System::Object*>;

// Writes null as a word, so that a null argument can be told from a listener that did not run.
std::string Describe(System::Object* value)
{
    return value == nullptr ? "null" : Utf8(value->ToString());
}
void FirstShown(System::String* placement, bool finished)
{
    ApiCallLog().push_back("first " + Utf8(placement) + (finished ? " true" : " false"));
}
void SecondShown(System::String* placement, bool finished)
{
    ApiCallLog().push_back("second " + Utf8(placement) + (finished ? " true" : " false"));
}
void FirstPair(System::String* placement, System::Object* value)
{
    ApiCallLog().push_back("first " + Utf8(placement) + " " + Describe(value));
}
void SecondPair(System::String* placement, System::Object* value)
{
    ApiCallLog().push_back("second " + Utf8(placement) + " " + Describe(value));
}
// Raises without logging anything, so an empty log later means that no listener after it ran.
void FailShown(System::String* placement, bool)
{
    Runtime::ThrowInvalidOperation(("no ad for " + Utf8(placement)).c_str());
}

// Chains the given functions into one delegate. The fold runs from left to right, starting with
// null, so listeners are called in the order they are listed, and a function listed twice is
// called twice.
template <class Action, auto... F>
Action* Combined()
{
    System::Delegate* combined = nullptr;
    ((combined = System::Delegate::Combine(combined, System::Delegate::Of<F>(Runtime::ClassOf<Action>(), nullptr))), ...);
    // Combine works on the general Delegate type, so the result is cast back to the requested one.
    return Runtime::Cast<Action>(combined);
}
} // namespace

TEST_F(EventsApiTest, AdvertisementActionRunsCombinedListenersInOrder)
{
    ApiCallLog().clear();
    // SecondShown appears on both sides of FirstShown to show that a repeated listener is neither
    // merged nor moved.
    Combined<AdShown, &SecondShown, &FirstShown, &SecondShown>()->Invoke(Text("rewarded"), true);
    EXPECT_EQ(ApiCallLog(), (EventLog{"second rewarded true", "first rewarded true", "second rewarded true"}));

    ApiCallLog().clear();
    AdPair* pair = Combined<AdPair, &FirstPair, &SecondPair>();
    pair->Invoke(Text("video"), static_cast<System::Object*>(Text("x")));
    // A null object argument is passed on to both listeners; it does not end the chain after the
    // first.
    pair->Invoke(Text("video"), static_cast<System::Object*>(nullptr));
    EXPECT_EQ(ApiCallLog(), (EventLog{"first video x", "second video x", "first video null", "second video null"}));

    // A delegate of the other instance does not combine with it.
    EXPECT_THROW(System::Delegate::Combine(pair, Combined<AdShown, &FirstShown>()), System::ArgumentException*);
}

TEST_F(EventsApiTest, AdvertisementActionEndInvokeWaitsAndRaisesWhatTheListenerRaised)
{
    ApiCallLog().clear();
    AdShown* shown = Combined<AdShown, &FirstShown, &SecondShown>();
    // One BeginInvoke covers the whole chain: when EndInvoke returns, both listeners have run, in
    // order.
    shown->EndInvoke(shown->BeginInvoke(Text("banner"), false, nullptr, nullptr));
    EXPECT_EQ(ApiCallLog(), (EventLog{"first banner false", "second banner false"}));

    AdPair* pair = Combined<AdPair, &FirstPair>();
    pair->EndInvoke(pair->BeginInvoke(Text("video"), Text("y"), nullptr, nullptr));
    // Only the last entry is compared, because the two banner lines are still in the log.
    EXPECT_EQ(ApiCallLog().back(), "first video y");

    // The failing listener stops the list: the one after it does not run.
    ApiCallLog().clear();
    AdShown* failing = Combined<AdShown, &FailShown, &FirstShown>();
    // Stands outside the try block: starting the call must not raise, even though its first
    // listener fails. The exception is kept until EndInvoke.
    System::IAsyncResult* call = failing->BeginInvoke(Text("banner"), true, nullptr, nullptr);
    try
    {
        failing->EndInvoke(call);
        // Reached only if nothing was raised; without it the test would pass when the exception is
        // lost.
        FAIL() << "EndInvoke returned";
    }
    catch (System::InvalidOperationException* e)
    {
        // The message carries the placement, so this is the exception the listener raised and not
        // a general one about a failed call.
        EXPECT_EQ(Utf8(e->GetMessage()), "no ad for banner");
    }
    EXPECT_TRUE(ApiCallLog().empty());
}

TEST_F(EventsApiTest, AdvertisementActionHasItsOwnGenericDefinition)
{
    Runtime::Class* definition = internal::GetEventGeneric(internal::EventGeneric::AdvertisementAction2);
    ASSERT_NE(definition, nullptr);
    // The number at the end of the name is the count of generic parameters, as is usual for
    // runtime type names.
    EXPECT_EQ(definition->GetFullName(), "NuvraEngine.Advertisements.Action`2");
    EXPECT_EQ(definition->GetImage(), Runtime::ClassOf<EngineAction>()->GetImage());

    Runtime::Class* instance = Runtime::ClassOf<AdShown>();
    // An instance reports the same full name as its definition, without its arguments. The name
    // alone cannot tell two instances apart, so the arguments are checked one by one below.
    EXPECT_EQ(instance->GetFullName(), "NuvraEngine.Advertisements.Action`2");
    EXPECT_EQ(instance->GetGenericDefinition(), definition);
    ASSERT_EQ(instance->GetGenericArgumentCount(), 2);
    EXPECT_EQ(instance->GetGenericArgument(0), Runtime::ClassOf<System::String>());
    EXPECT_EQ(instance->GetGenericArgument(1), Runtime::ClassOf<bool>());
    EXPECT_TRUE(instance->IsSubclassOf(Runtime::ClassOf<System::MulticastDelegate>()));
    // Both have the arguments String and bool, but come from different definitions, so they must
    // be different classes.
    EXPECT_NE(instance, (Runtime::ClassOf<EngineAction2<System::String*, bool>>()));
    // Two arguments plus the callback and the state make four parameters.
    EXPECT_NE(instance->FindMethod("BeginInvoke", 4), nullptr);
    EXPECT_NE(Runtime::ClassOf<AdPair>()->FindMethod("EndInvoke", 1), nullptr);
}
