/*
 * Implements scripts that turn the callbacks they receive into lines of text, which tests compare
 * with expected strings. Event handlers, playables and state behaviours write to three separate
 * static logs, so entries outlive the objects that made them and a test must clear them itself.
 * RegisterAnimationApiScripts puts the classes into one image, and each RegisterClass exposes the
 * methods under the names by which they are looked up.
 */
#include "tests/engine/modules/animation/api/AnimationApiScripts.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstdio>

namespace
{
// Two fixed decimals keep expected strings stable: 1.5 becomes "1.50" and 0.9 becomes "0.90". Very
// large values are cut to 31 characters by the buffer.
std::string Text(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.2f", value);
    return buffer;
}

// Null becomes the word "null" while an empty string adds nothing, so a log line tells the two
// apart.
std::string Utf8(System::String* text)
{
    return text == nullptr ? "null" : System::String::ToUtf8(text);
}

// An enumerator that ends on its first step. One "routine step" in the log thus means that the
// coroutine was advanced exactly once.
class FinishingRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        EventReceiver::Log().push_back("routine step");
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<FinishingRoutine>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        // Registered as virtual because both methods are called through the IEnumerator interface.
        const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual;
        builder.Method<&FinishingRoutine::MoveNext>("MoveNext", flags);
        builder.Method<&FinishingRoutine::get_Current>("get_Current", flags);
    }
};
} // namespace

// One list for all receivers, created on first use and never emptied here; the fixture clears it
// before each test.
std::vector<std::string>& EventReceiver::Log()
{
    static std::vector<std::string> log;
    return log;
}

void EventReceiver::OnPlain()
{
    Log().push_back("plain");
}

void EventReceiver::OnFloat(float value)
{
    Log().push_back("float " + Text(value));
}

void EventReceiver::OnInt(int32_t value)
{
    Log().push_back("int " + std::to_string(value));
}

void EventReceiver::OnString(System::String* value)
{
    Log().push_back("string " + Utf8(value));
}

void EventReceiver::OnKind(EventKind kind)
{
    // Logs the number, not the name, so Large appears as "kind 7".
    Log().push_back("kind " + std::to_string(static_cast<int32_t>(kind)));
}

void EventReceiver::OnEvent(NuvraEngine::AnimationEvent* event)
{
    if (event == nullptr)
    {
        Log().push_back("event null");
        return;
    }
    // Read before the line is built, and not without effect: for an event without a legacy sender
    // the getter logs a message and answers null. A test that captures messages has to count it.
    NuvraEngine::AnimationState* sender = event->get_animationState();
    // Object and sender are reduced to "set" or "null", since their identity would differ from run
    // to run. An empty string parameter leaves two spaces in a row after "data".
    Log().push_back("event " + Utf8(event->get_functionName()) + " at " + Text(event->get_time()) + " data " +
                    Utf8(event->get_stringParameter()) + " legacy " + (event->get_isFiredByLegacy() ? "yes" : "no") +
                    " sender " + (sender != nullptr ? "set" : "null") + " object " +
                    (event->get_objectReferenceParameter() != nullptr ? "set" : "null"));
}

void EventReceiver::OnTransform(NuvraEngine::Transform* transform)
{
    Log().push_back(transform == nullptr ? "transform null"
                                         : "transform " + Utf8(Runtime::Ref<NuvraEngine::GameObject>(
                                                                   transform->get_gameObject())
                                                                   ->get_name()));
}

// The engine refuses this parameter type, so a "bool" entry in the log means that a call got
// through which should not have.
void EventReceiver::OnBool(bool)
{
    Log().push_back("bool");
}

// Refused for its two parameters; as with OnBool, the entry exists to expose a wrong call.
void EventReceiver::OnTwo(int32_t, int32_t)
{
    Log().push_back("two");
}

System::Collections::IEnumerator* EventReceiver::OnRoutine()
{
    // Logged apart from the routine's own step, so a test can tell a handler that merely ran from
    // one whose routine was also started.
    Log().push_back("routine made");
    return Runtime::New<FinishingRoutine>();
}

// Destroys nothing: it records whether immediate destruction is disallowed while the handler is
// running, which cannot be observed from outside the call.
void EventReceiver::OnDestroyNow()
{
    Log().push_back(IsImmediateDestroyDisallowed() ? "destroy disallowed" : "destroy allowed");
}

// Events name their handler by text, so these strings must match the functionName values used by
// the tests. The refused signatures are registered too, so that they are found and then rejected.
void EventReceiver::RegisterClass(Runtime::ClassBuilder<EventReceiver>& builder)
{
    builder.Method<&EventReceiver::OnPlain>("OnPlain");
    builder.Method<&EventReceiver::OnFloat>("OnFloat");
    builder.Method<&EventReceiver::OnInt>("OnInt");
    builder.Method<&EventReceiver::OnString>("OnString");
    builder.Method<&EventReceiver::OnKind>("OnKind");
    builder.Method<&EventReceiver::OnEvent>("OnEvent");
    builder.Method<&EventReceiver::OnTransform>("OnTransform");
    builder.Method<&EventReceiver::OnBool>("OnBool");
    builder.Method<&EventReceiver::OnTwo>("OnTwo");
    builder.Method<&EventReceiver::OnRoutine>("OnRoutine");
    builder.Method<&EventReceiver::OnDestroyNow>("OnDestroyNow");
}

// Shared with DerivedPlayable, which inherits the callbacks, and with TimeOnlyPlayable, which
// writes here as well.
std::vector<std::string>& LoggingPlayable::Log()
{
    static std::vector<std::string> log;
    return log;
}

void LoggingPlayable::PrepareFrame(Director::FrameData frame)
{
    Log().push_back("prepare " + std::to_string(frame.get_updateId()) + " " + Text(float(frame.get_time())) + " " +
                    Text(float(frame.get_lastTime())) + " " + Text(frame.get_timeScale()));
}

void LoggingPlayable::ProcessFrame(Director::FrameData frame, System::Object* playerData)
{
    // Whether player data arrived is all that is recorded, not what it was.
    Log().push_back("process " + std::to_string(frame.get_updateId()) + " player " + (playerData ? "set" : "null"));
}

void LoggingPlayable::OnSetTime(float time)
{
    Log().push_back("time " + Text(time));
}

void LoggingPlayable::OnSetPlayState(int32_t state)
{
    Log().push_back("state " + std::to_string(state));
}

void LoggingPlayable::RegisterClass(Runtime::ClassBuilder<LoggingPlayable>& builder)
{
    builder.Method<&LoggingPlayable::PrepareFrame>("PrepareFrame");
    builder.Method<&LoggingPlayable::ProcessFrame>("ProcessFrame");
    builder.Method<&LoggingPlayable::OnSetTime>("OnSetTime");
    builder.Method<&LoggingPlayable::OnSetPlayState>("OnSetPlayState");
}

void TimeOnlyPlayable::OnSetTime(float time)
{
    // The "time only" prefix keeps these entries distinct from the "time" entries of
    // LoggingPlayable in the same log.
    LoggingPlayable::Log().push_back("time only " + Text(time));
}

void TimeOnlyPlayable::RegisterClass(Runtime::ClassBuilder<TimeOnlyPlayable>& builder)
{
    builder.Method<&TimeOnlyPlayable::OnSetTime>("OnSetTime");
}

std::vector<std::string>& StateLogger::Log()
{
    static std::vector<std::string> log;
    return log;
}

void StateLogger::OnStateEnter(NuvraEngine::Animator*, NuvraEngine::AnimatorStateInfo state, int32_t layer)
{
    Log().push_back("enter " + std::to_string(layer) + " " + std::to_string(state.m_FullPath));
}

void StateLogger::OnStateUpdate(NuvraEngine::Animator*, NuvraEngine::AnimatorStateInfo state, int32_t layer,
                                System::Object* playable)
{
    // Shows whether the fourth argument, the controller playable, was supplied.
    Log().push_back("update " + std::to_string(layer) + " " + Text(state.m_NormalizedTime) +
                    (playable == nullptr ? " no playable" : " playable"));
}

void StateLogger::OnStateExit(NuvraEngine::Animator*, NuvraEngine::AnimatorStateInfo, int32_t)
{
    // Logged before raising, so the call remains visible even though the method never returns
    // normally.
    Log().push_back("exit");
    Runtime::ThrowInvalidOperation("exit refused");
}

void StateLogger::OnStateMachineEnter(NuvraEngine::Animator*, int32_t pathHash)
{
    Log().push_back("machine enter " + std::to_string(pathHash));
}

void StateLogger::RegisterClass(Runtime::ClassBuilder<StateLogger>& builder)
{
    builder.Method<&StateLogger::OnStateEnter>("OnStateEnter");
    builder.Method<&StateLogger::OnStateUpdate>("OnStateUpdate");
    builder.Method<&StateLogger::OnStateExit>("OnStateExit");
    builder.Method<&StateLogger::OnStateMachineEnter>("OnStateMachineEnter");
}

// Registers no methods of its own: the callbacks come from StateLogger, and the attribute is the
// sole difference.
void SharedStateLogger::RegisterClass(Runtime::ClassBuilder<SharedStateLogger>& builder)
{
    builder.Attribute(Runtime::New<NuvraEngine::SharedBetweenAnimatorsAttribute>());
}

void RegisterAnimationApiScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("AnimationApiTests.dll");
    // EventReceiver stands for the whole set: once it is found, a repeated call returns without
    // registering anything twice.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "EventReceiver") != nullptr)
        return;
    // The order matters where one class builds on another: LoggingPlayable precedes
    // DerivedPlayable and StateLogger precedes SharedStateLogger. The enum and the routine come
    // before the receiver whose handlers use them.
    Runtime::RegisterEnum<EventKind>(tests, "Tests", "EventKind", {{"Small", EventKind::Small}, {"Large", EventKind::Large}});
    Runtime::RegisterClass<FinishingRoutine, System::Object>(tests, "Tests", "FinishingRoutine");
    Runtime::RegisterClass<EventReceiver, NuvraEngine::MonoBehaviour>(tests, "Tests", "EventReceiver");
    Runtime::RegisterClass<LoggingPlayable, Director::Playable>(tests, "Tests", "LoggingPlayable");
    Runtime::RegisterClass<DerivedPlayable, LoggingPlayable>(tests, "Tests", "DerivedPlayable");
    Runtime::RegisterClass<TimeOnlyPlayable, Director::Playable>(tests, "Tests", "TimeOnlyPlayable");
    Runtime::RegisterClass<SilentPlayable, Director::Playable>(tests, "Tests", "SilentPlayable");
    Runtime::RegisterClass<StateLogger, NuvraEngine::StateMachineBehaviour>(tests, "Tests", "StateLogger");
    Runtime::RegisterClass<SharedStateLogger, StateLogger>(tests, "Tests", "SharedStateLogger");
}
