// Registration of the event classes in "NuvraEngine.dll".
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/events/AttributeHelperEngine.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::Events
{
namespace
{
constexpr const char* kEventNamespace = "NuvraEngine.Events";
constexpr const char* kAdvertisementsNamespace = "NuvraEngine.Advertisements";

struct EventGenericName
{
    const char* name;
    int32_t parameters;
    const char* nameSpace = kEventNamespace;
};

constexpr EventGenericName kEventGenericNames[] = {
    {"EngineAction`1", 1}, {"EngineAction`2", 2}, {"EngineAction`3", 3}, {"EngineAction`4", 4},
    {"Action`2", 2, kAdvertisementsNamespace},
    {"ActionCall`1", 1},   {"ActionCall`2", 2},   {"ActionCall`3", 3},   {"ActionCall`4", 4},
    {"CachedArgumentCall`1", 1},
    {"EngineEvent`1", 1},  {"EngineEvent`2", 2},  {"EngineEvent`3", 3},  {"EngineEvent`4", 4},
};

Runtime::Class* gEventGenerics[sizeof(kEventGenericNames) / sizeof(kEventGenericNames[0])] = {};

template <class T, class Base>
void RegisterEventClassOnce(Runtime::Image* engine, const char* name, uint32_t flags)
{
    if (Runtime::MetadataRegistry::FindClass(engine, kEventNamespace, name) == nullptr)
        Runtime::RegisterClass<T, Base>(engine, kEventNamespace, name, flags);
}
} // namespace

namespace internal
{
Runtime::Class* GetEventGeneric(EventGeneric which)
{
    return gEventGenerics[static_cast<int>(which)];
}
} // namespace internal

void RegisterNuvraEngineEventClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    RegisterNuvraEngineAttributeClasses();
    RegisterNuvraEngineHelperClasses();
    if (Runtime::MetadataRegistry::FindClass(engine, kEventNamespace, "EngineEventBase") != nullptr)
        return;
    const uint32_t serializable = Runtime::kClassPublic | Runtime::kClassSerializable;
    RegisterEventClassOnce<EngineAction, System::MulticastDelegate>(engine, "EngineAction", Runtime::kClassPublic | Runtime::kClassSealed);
    RegisterEventClassOnce<ListenerCall, System::Object>(engine, "ListenerCall", Runtime::kClassAbstract);
    RegisterEventClassOnce<ActionCall, ListenerCall>(engine, "ActionCall", 0);
    RegisterEventClassOnce<ListenerCallList, System::Object>(engine, "ListenerCallList", 0);
    RegisterEventClassOnce<ListenerArguments, System::Object>(engine, "ListenerArguments", Runtime::kClassSerializable);
    RegisterEventClassOnce<PersistentListener, System::Object>(engine, "PersistentListener", Runtime::kClassSerializable);
    RegisterEventClassOnce<PersistentListenerGroup, System::Object>(engine, "PersistentListenerGroup",
                                                                    Runtime::kClassSerializable);
    RegisterEventClassOnce<EngineEventBase, System::Object>(engine, "EngineEventBase",
                                                            serializable | Runtime::kClassAbstract);
    RegisterEventClassOnce<EngineEvent, EngineEventBase>(engine, "EngineEvent", serializable);
    Runtime::RegisterEnum<ListenerArgumentMode>(engine, kEventNamespace, "ListenerArgumentMode",
                                                {{"EventDefined", ListenerArgumentMode::EventArguments},
                                                 {"Void", ListenerArgumentMode::NoArgument},
                                                 {"Object", ListenerArgumentMode::ObjectArgument},
                                                 {"Int", ListenerArgumentMode::IntArgument},
                                                 {"Float", ListenerArgumentMode::FloatArgument},
                                                 {"String", ListenerArgumentMode::StringArgument},
                                                 {"Bool", ListenerArgumentMode::BoolArgument}});
    Runtime::RegisterEnum<ListenerCallState>(engine, kEventNamespace, "ListenerCallState",
                                             {{"Off", ListenerCallState::Off},
                                              {"EditorAndRuntime", ListenerCallState::EditorAndRuntime},
                                              {"RuntimeOnly", ListenerCallState::RuntimeOnly}});

    Runtime::Class* const delegate = Runtime::ClassOf<System::MulticastDelegate>();
    Runtime::Class* const call = Runtime::ClassOf<ListenerCall>();
    Runtime::Class* const event = Runtime::ClassOf<EngineEventBase>();
    Runtime::Class* parents[] = {
        delegate, delegate, delegate, delegate, delegate, call, call, call, call, nullptr, event, event, event, event,
    };
    static_assert(sizeof(parents) / sizeof(parents[0]) == sizeof(kEventGenericNames) / sizeof(kEventGenericNames[0]));
    for (size_t i = 0; i < sizeof(kEventGenericNames) / sizeof(kEventGenericNames[0]); ++i)
    {
        const uint32_t flags = i >= static_cast<size_t>(internal::EventGeneric::Event1) ? serializable
                                                                                         : Runtime::kClassPublic;
        gEventGenerics[i] = Runtime::MetadataRegistry::RegisterGenericDefinition(
            engine, kEventGenericNames[i].nameSpace, kEventGenericNames[i].name, kEventGenericNames[i].parameters,
            parents[i], flags);
    }

    // The instances the system uses (the others register on first use).
    using System::Object;
    using System::String;
    Runtime::ClassOf<EngineEvent1<Object*>>();
    Runtime::ClassOf<EngineEvent1<float>>();
    Runtime::ClassOf<EngineEvent1<int32_t>>();
    Runtime::ClassOf<EngineEvent1<bool>>();
    Runtime::ClassOf<EngineEvent1<NuvraEngine::Vector2>>();
    Runtime::ClassOf<EngineEvent1<NuvraEngine::Color>>();
    Runtime::ClassOf<EngineEvent2<int32_t, Object*>>();
    Runtime::ClassOf<EngineEvent2<Object*, Object*>>();
    Runtime::ClassOf<EngineEvent3<Object*, Object*, Object*>>();
    Runtime::ClassOf<EngineEvent4<Object*, Object*, Object*, Object*>>();
    Runtime::ClassOf<CachedArgumentCall<Object*>>();
    Runtime::ClassOf<CachedArgumentCall<String*>>();
    Runtime::ClassOf<CachedArgumentCall<float>>();
    Runtime::ClassOf<CachedArgumentCall<int32_t>>();
    Runtime::ClassOf<CachedArgumentCall<bool>>();
}
} // namespace NuvraEngine::Events
