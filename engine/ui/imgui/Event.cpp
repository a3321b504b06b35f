#include "engine/ui/imgui/Event.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t(Event*)> s_EventPopEvent{"NuvraEngine.Event::PopEvent(NuvraEngine.Event)"};
} // namespace

bool Event::PopEvent(Event* outEvent)
{
    if (outEvent == nullptr)
        Runtime::ThrowArgumentNull("outEvent");
    return s_EventPopEvent(outEvent) != 0;
}

void Event::Assign(int32_t type, int32_t modifiers, char16_t character, int32_t keyCode, System::String* commandName)
{
    m_Type = type;
    m_Modifiers = modifiers;
    m_Character = character;
    m_KeyCode = keyCode;
    m_CommandName = commandName;
    m_Used = false;
}

void Event::RegisterClass(Runtime::ClassBuilder<Event>& builder)
{
    builder.Field("m_Type", &Event::m_Type);
    builder.Field("m_Modifiers", &Event::m_Modifiers);
    builder.Field("m_Character", &Event::m_Character);
    builder.Field("m_KeyCode", &Event::m_KeyCode);
    builder.Field("m_CommandName", &Event::m_CommandName);
    builder.Field("m_Used", &Event::m_Used);
    builder.Property<&Event::get_rawType>("rawType");
    builder.Property<&Event::get_type>("type");
    builder.Property<&Event::get_modifiers>("modifiers");
    builder.Property<&Event::get_character>("character");
    builder.Property<&Event::get_keyCode>("keyCode");
    builder.Property<&Event::get_commandName>("commandName");
    builder.Method<&Event::Use>("Use");
    builder.Method<&Event::PopEvent>("PopEvent");
}

void RegisterNuvraEngineGUIEventClass()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Event") != nullptr)
        return;
    Runtime::RegisterClass<Event>(engine, "NuvraEngine", "Event");
    Runtime::RegisterClass<GUIUtility>(engine, "NuvraEngine", "GUIUtility");
    Runtime::RegisterClass<GUIExitException, System::Exception>(engine, "NuvraEngine", "GUIExitException");
}
} // namespace NuvraEngine
