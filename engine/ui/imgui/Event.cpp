/*
 * Gives scripts the GUI event object, whose data lives in a host record reached through bound
 * calls. Constructors set the record up and Finalize cleans it up; the accessors in between pass
 * straight through to the host. Text, hash and equality are worked out here, each choosing by
 * event type which fields matter. One event is current at a time, with a master event as fallback,
 * and the host is told of each switch. The last function registers Event together with the rest of
 * the GUI classes.
 */
#include "engine/ui/imgui/Event.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/events/SendMouseEvents.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIClip.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutItem.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIScrollItemGroup.h"
#include "engine/ui/imgui/GUISliderHandler.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIStyleState.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/KeyDescription.h"
#include "engine/ui/imgui/TextFieldEditor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstdio>
#include <string>

namespace NuvraEngine
{
namespace
{
// Each entry binds a host function by its signature text, so the text must match the host's name
// exactly and the template types must match its parameters.
InternalCall<void(Event*)> s_EventInit{"NuvraEngine.Event::Init()"};
InternalCall<void(Event*, Event*)> s_EventInitCopy{"NuvraEngine.Event::InitCopy(NuvraEngine.Event)"};
InternalCall<void(Event*, void*)> s_EventInitPtr{"NuvraEngine.Event::InitPtr(System.IntPtr)"};
InternalCall<void(Event*)> s_EventCleanup{"NuvraEngine.Event::Cleanup()"};
// Vectors cross the boundary by pointer, both for reading and for writing.
InternalCall<void(Event*, Vector2*)> s_EventGetMousePosition{"NuvraEngine.Event::Internal_GetMousePosition(NuvraEngine.Vector2&)"};
InternalCall<void(Event*, Vector2*)> s_EventSetMousePosition{
    "NuvraEngine.Event::INTERNAL_CALL_Internal_SetMousePosition(NuvraEngine.Event,NuvraEngine.Vector2&)"};
InternalCall<void(Event*, Vector2*)> s_EventGetMouseDelta{"NuvraEngine.Event::Internal_GetMouseDelta(NuvraEngine.Vector2&)"};
InternalCall<void(Event*, Vector2*)> s_EventSetMouseDelta{
    "NuvraEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta(NuvraEngine.Event,NuvraEngine.Vector2&)"};
InternalCall<void(Event*, int32_t)> s_EventSetType{"NuvraEngine.Event::set_type(NuvraEngine.EventType)"};
InternalCall<int32_t(Event*, int32_t)> s_EventGetTypeForControl{"NuvraEngine.Event::GetTypeForControl(System.Int32)"};
InternalCall<int32_t(Event*)> s_EventGetButton{"NuvraEngine.Event::get_button()"};
InternalCall<void(Event*, int32_t)> s_EventSetButton{"NuvraEngine.Event::set_button(System.Int32)"};
InternalCall<int32_t(Event*)> s_EventGetModifiers{"NuvraEngine.Event::get_modifiers()"};
InternalCall<void(Event*, int32_t)> s_EventSetModifiers{"NuvraEngine.Event::set_modifiers(NuvraEngine.EventModifiers)"};
InternalCall<float(Event*)> s_EventGetPressure{"NuvraEngine.Event::get_pressure()"};
InternalCall<void(Event*, float)> s_EventSetPressure{"NuvraEngine.Event::set_pressure(System.Single)"};
InternalCall<int32_t(Event*)> s_EventGetClickCount{"NuvraEngine.Event::get_clickCount()"};
InternalCall<void(Event*, int32_t)> s_EventSetClickCount{"NuvraEngine.Event::set_clickCount(System.Int32)"};
InternalCall<char16_t(Event*)> s_EventGetCharacter{"NuvraEngine.Event::get_character()"};
InternalCall<void(Event*, char16_t)> s_EventSetCharacter{"NuvraEngine.Event::set_character(System.Char)"};
InternalCall<System::String*(Event*)> s_EventGetCommandName{"NuvraEngine.Event::get_commandName()"};
InternalCall<void(Event*, System::String*)> s_EventSetCommandName{"NuvraEngine.Event::set_commandName(System.String)"};
InternalCall<int32_t(Event*)> s_EventGetKeyCode{"NuvraEngine.Event::get_keyCode()"};
InternalCall<void(Event*, int32_t)> s_EventSetKeyCode{"NuvraEngine.Event::set_keyCode(NuvraEngine.KeyCode)"};
// Takes the bare record and not an event, because it sets which record is current for the host as
// a whole.
InternalCall<void(void*)> s_EventSetNativeEvent{"NuvraEngine.Event::Internal_SetNativeEvent(System.IntPtr)"};
InternalCall<void(Event*)> s_EventUse{"NuvraEngine.Event::Use()"};
InternalCall<int32_t(Event*)> s_EventPopEvent{"NuvraEngine.Event::PopEvent(NuvraEngine.Event)"};
InternalCall<int32_t()> s_EventGetEventCount{"NuvraEngine.Event::GetEventCount()"};

bool IsKeyType(int32_t type)
{
    return type == Event::kTypeKeyDown || type == Event::kTypeKeyUp;
}

// Covers MouseDown, MouseUp, MouseMove and MouseDrag. ScrollWheel (6) and ContextClick (16) are
// not counted as mouse events by hash, equality, text or isMouse.
bool IsMouseType(int32_t type)
{
    return type >= 0 && type <= 3;
}

// The type is the index, so the order of the names must follow the event type values. Null is
// returned outside 0 to 16.
const char* EventTypeName(int32_t type)
{
    static const char* const kNames[] = {"MouseDown", "MouseUp", "MouseMove", "MouseDrag", "KeyDown", "KeyUp",
                                         "ScrollWheel", "Repaint", "Layout", "DragUpdated", "DragPerform",
                                         "Ignore", "Used", "ValidateCommand", "ExecuteCommand", "DragExited",
                                         "ContextClick"};
    return type >= 0 && type < 17 ? kNames[type] : nullptr;
}

// Lists the set flags by name and adds unnamed bits as a number: 5 gives "Shift, Alt", 129 gives
// "Shift, 128", and 128 alone gives "128".
std::string ModifierNames(int32_t modifiers)
{
    static const char* const kFlags[] = {"Shift", "Control", "Alt", "Command", "Numeric", "CapsLock", "FunctionKey"};
    std::string text;
    for (int bit = 0; bit < 7; ++bit)
    {
        if ((modifiers & (1 << bit)) == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += kFlags[bit];
    }
    // The bits above the seven named ones.
    const int32_t rest = modifiers & ~0x7F;
    if (rest != 0 || text.empty())
        text = text.empty() ? std::to_string(modifiers) : text + ", " + std::to_string(rest);
    // Zero has no flags to list and would otherwise read "0".
    return modifiers == 0 ? "None" : text;
}

// Falls back to the number for types without a name.
std::string TypeText(int32_t type)
{
    const char* name = EventTypeName(type);
    return name != nullptr ? name : std::to_string(type);
}

std::string KeyCodeText(int32_t keyCode)
{
    // An empty name, not null, marks a key code without a name; the number is shown then.
    const char* name = GetKeyCodeName(keyCode);
    return name[0] != '\0' ? name : std::to_string(keyCode);
}
} // namespace

Event::Event()
{
    s_EventInit(this);
}

Event::Event(Event* other)
{
    // Tested before the host call, so the host does not get a null source.
    if (other == nullptr)
        Runtime::ThrowArgumentNull("other");
    s_EventInitCopy(this, other);
}

// Builds the event from a host record that already exists, where the default constructor has the
// host start a new one.
Event::Event(void* record)
{
    s_EventInitPtr(this, record);
}

void Event::Finalize()
{
    // The host side is cleaned up first, while the object is still whole, then the base finalizer
    // runs.
    s_EventCleanup(this);
    System::Object::Finalize();
}

void Event::set_type(int32_t type) { s_EventSetType(this, type); }
int32_t Event::GetTypeForControl(int32_t controlID) { return s_EventGetTypeForControl(this, controlID); }
Vector2 Event::get_mousePosition()
{
    // Starts at zero so that the result is defined whatever the host writes.
    Vector2 value{0.0f, 0.0f};
    s_EventGetMousePosition(this, &value);
    return value;
}
// The value is this function's own copy, so its address holds for the length of the call and the
// caller's vector is untouched.
void Event::set_mousePosition(Vector2 value) { s_EventSetMousePosition(this, &value); }
Vector2 Event::get_mouseDelta()
{
    Vector2 value{0.0f, 0.0f};
    s_EventGetMouseDelta(this, &value);
    return value;
}
void Event::set_mouseDelta(Vector2 value) { s_EventSetMouseDelta(this, &value); }
int32_t Event::get_button() { return s_EventGetButton(this); }
void Event::set_button(int32_t value) { s_EventSetButton(this, value); }
int32_t Event::get_modifiers() { return s_EventGetModifiers(this); }
void Event::set_modifiers(int32_t value) { s_EventSetModifiers(this, value); }
float Event::get_pressure() { return s_EventGetPressure(this); }
void Event::set_pressure(float value) { s_EventSetPressure(this, value); }
int32_t Event::get_clickCount() { return s_EventGetClickCount(this); }
void Event::set_clickCount(int32_t value) { s_EventSetClickCount(this, value); }
char16_t Event::get_character() { return s_EventGetCharacter(this); }
void Event::set_character(char16_t value) { s_EventSetCharacter(this, value); }
int32_t Event::get_keyCode() { return s_EventGetKeyCode(this); }
void Event::set_keyCode(int32_t value) { s_EventSetKeyCode(this, value); }
System::String* Event::get_commandName() { return s_EventGetCommandName(this); }
void Event::set_commandName(System::String* value) { s_EventSetCommandName(this, value); }
void Event::Use() { s_EventUse(this); }
bool Event::get_isKey() { return IsKeyType(get_type()); }
bool Event::get_isMouse() { return IsMouseType(get_type()); }

// Changes just the bits in flag and keeps the others: from 5, setting 2 gives 7 and clearing 1
// gives 4.
void Event::SetModifier(int32_t flag, bool value)
{
    const int32_t modifiers = get_modifiers();
    set_modifiers(value ? (modifiers | flag) : (modifiers & ~flag));
}

// Null selects the master event. When there is none yet, this throws;
// Internal_MakeMasterEventCurrent is what creates it.
void Event::set_current(Event* value)
{
    s_Current = value != nullptr ? value : s_MasterEvent;
    if (s_Current == nullptr)
        Runtime::ThrowNullReference();
    // The host keeps its own current record, which has to follow the managed one.
    Internal_SetNativeEvent(s_Current->m_Ptr);
}

void Event::Internal_MakeMasterEventCurrent()
{
    // Created on first use and then kept, so later calls return to the same event.
    if (s_MasterEvent == nullptr)
        s_MasterEvent = Runtime::New<Event>();
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

void Event::Internal_SetNativeEvent(void* record)
{
    s_EventSetNativeEvent(record);
}

bool Event::PopEvent(Event* outEvent)
{
    // The popped event is written into the caller's object, so there must be one.
    if (outEvent == nullptr)
        Runtime::ThrowArgumentNull("outEvent");
    // The host answers with an integer; any nonzero value means an event was taken.
    return s_EventPopEvent(outEvent) != 0;
}

int32_t Event::GetEventCount()
{
    return s_EventGetEventCount();
}

// Builds a key-down event from a text. A null or empty text gives a key-down event with no
// modifiers, character or key code set here, and no error is logged.
Event* Event::KeyEventFromDescription(System::String* description)
{
    Event* event = Runtime::New<Event>();
    event->set_type(kTypeKeyDown);
    if (description == nullptr || description->GetLength() == 0)
        return event;
    // A view of the managed string's own characters, without a copy; the description must stay
    // alive while it is parsed.
    const std::u16string_view text(description->GetChars(), static_cast<size_t>(description->GetLength()));
    const KeyDescription key = ParseKeyDescription(text);
    // The parsed fields are stored even when the key name is unknown, so the caller still gets an
    // event, together with the logged error.
    event->set_modifiers(key.modifiers);
    event->set_character(key.character);
    event->set_keyCode(key.keyCode);
    if (key.unmatched)
    {
        // Built from pointer and length, as the name is UTF-16 and its length is known.
        System::String* name = System::String::NewUtf16(key.keyName.data(), static_cast<int32_t>(key.keyName.size()));
        Debug::LogError(System::String::Concat(
            System::String::Concat(System::String::NewUtf8("Key description names no key: '"), name),
            System::String::NewUtf8("'")));
    }
    return event;
}

int32_t Event::GetHashCode()
{
    // Read once, so that both tests below see the same type.
    const int32_t type = get_type();
    // Types other than key and mouse share this start value, so only their modifiers set their
    // hashes apart.
    uint32_t hash = 1;
    if (IsKeyType(type))
        hash = static_cast<uint32_t>(get_keyCode());
    else if (IsMouseType(type))
        hash = static_cast<uint32_t>(get_mousePosition().GetHashCode());
    // The product is taken unsigned because it may overflow, which is defined only for unsigned
    // numbers. Key code 97 gives 97 * 37 = 3589 before the modifiers are merged in.
    return static_cast<int32_t>((hash * 37u) | static_cast<uint32_t>(get_modifiers()));
}

bool Event::Equals(System::Object* other)
{
    if (other == nullptr)
        return false;
    // The same object is equal to itself whatever its type, which the field tests below would not
    // grant for a type such as Repaint.
    if (other == this)
        return true;
    // Required before the cast below: the classes must be identical, a derived class does not
    // match.
    if (other->GetClass() != GetClass())
        return false;
    auto* event = static_cast<Event*>(other);
    const int32_t type = get_type();
    if (type != event->get_type())
        return false;
    // The exclusive or leaves the bits that differ, and caps lock is then masked out: the same key
    // press with and without caps lock on compares equal.
    if (((get_modifiers() ^ event->get_modifiers()) & ~kModifierCapsLock) != 0)
        return false;
    if (IsKeyType(type))
        return get_keyCode() == event->get_keyCode();
    // Only the position counts; button, click count and pressure are not compared.
    if (IsMouseType(type))
        return get_mousePosition() == event->get_mousePosition();
    // Two separate events of any other type are unequal, even with the same modifiers.
    return false;
}

// Chooses the layout by type: key events show character and key code, mouse events the position,
// command events the command name, and the rest only the type.
System::String* Event::ToString()
{
    const int32_t type = get_type();
    std::string text;
    if (IsKeyType(type))
    {
        // Printed as its decimal code, not as a glyph, so control characters stay readable: 'a'
        // shows as 97. A zero means no character, and that part is left out.
        const char16_t character = get_character();
        if (character == 0)
            text = "Event:" + TypeText(type) + "   Modifiers: " + ModifierNames(get_modifiers()) +
                   "   KeyCode: " + KeyCodeText(get_keyCode());
        else
            text = "Event:" + TypeText(type) + "   Character:" + std::to_string(static_cast<int>(character)) +
                   "   Modifiers: " + ModifierNames(get_modifiers()) + "   KeyCode: " + KeyCodeText(get_keyCode());
    }
    else if (IsMouseType(type))
    {
        const Vector2 p = get_mousePosition();
        char position[64];
        // One decimal each: (12.34, 5) reads "(12.3, 5.0)". A text too long for the buffer is cut
        // off, not written past its end.
        std::snprintf(position, sizeof(position), "(%.1f, %.1f)", p.x, p.y);
        text = "Event: " + TypeText(type) + "   Position: " + position + " Modifiers: " + ModifierNames(get_modifiers());
    }
    else if (type == 13 || type == 14)
    {
        // Types 13 and 14 are ValidateCommand and ExecuteCommand. A null command name is shown as
        // empty quotes.
        System::String* command = get_commandName();
        text = "Event: " + TypeText(type) + "  \"" + (command != nullptr ? System::String::ToUtf8(command) : "") + "\"";
    }
    else
        text = TypeText(type);
    return System::String::NewUtf8(text.c_str());
}

// The strings are the names under which the members are found at run time, so they must stay as
// they are when a C++ member is renamed.
void Event::RegisterClass(Runtime::ClassBuilder<Event>& builder)
{
    builder.Field("m_Ptr", &Event::m_Ptr);
    builder.Property<&Event::get_rawType>("rawType");
    builder.Property<&Event::get_type, &Event::set_type>("type");
    builder.Method<&Event::GetTypeForControl>("GetTypeForControl");
    builder.Property<&Event::get_mousePosition, &Event::set_mousePosition>("mousePosition");
    builder.Property<&Event::get_mouseDelta, &Event::set_mouseDelta>("mouseDelta");
    builder.Property<&Event::get_button, &Event::set_button>("button");
    builder.Property<&Event::get_modifiers, &Event::set_modifiers>("modifiers");
    builder.Property<&Event::get_pressure, &Event::set_pressure>("pressure");
    builder.Property<&Event::get_clickCount, &Event::set_clickCount>("clickCount");
    builder.Property<&Event::get_character, &Event::set_character>("character");
    builder.Property<&Event::get_keyCode, &Event::set_keyCode>("keyCode");
    builder.Property<&Event::get_commandName, &Event::set_commandName>("commandName");
    builder.Property<&Event::get_shift, &Event::set_shift>("shift");
    builder.Property<&Event::get_control, &Event::set_control>("control");
    builder.Property<&Event::get_alt, &Event::set_alt>("alt");
    builder.Property<&Event::get_command, &Event::set_command>("command");
    builder.Property<&Event::get_capsLock, &Event::set_capsLock>("capsLock");
    builder.Property<&Event::get_numeric, &Event::set_numeric>("numeric");
    // Registered with a getter alone, like rawType, isKey and isMouse, so it can't be set by name.
    builder.Property<&Event::get_functionKey>("functionKey");
    builder.Property<&Event::get_isKey>("isKey");
    builder.Property<&Event::get_isMouse>("isMouse");
    builder.Property<&Event::get_current, &Event::set_current>("current");
    builder.Method<&Event::Use>("Use");
    builder.Method<&Event::PopEvent>("PopEvent");
    builder.Method<&Event::GetEventCount>("GetEventCount");
    builder.Method<&Event::KeyEventFromDescription>("KeyEventFromDescription");
    builder.Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent");
}

void RegisterNuvraEngineGUIEventClass()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Event is the first class registered below and stands for the whole set, so a second call
    // changes nothing.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Event") != nullptr)
        return;
    Runtime::RegisterClass<Event>(engine, "NuvraEngine", "Event");
    Runtime::RegisterClass<GUIUtility>(engine, "NuvraEngine", "GUIUtility");
    Runtime::RegisterClass<GUI>(engine, "NuvraEngine", "GUI");
    // The registered name may differ from the C++ one, as here; lookups go by the string.
    Runtime::RegisterClass<GUISizeOption>(engine, "NuvraEngine", "GUILayoutOption");
    Runtime::RegisterClass<GUILayoutItem>(engine, "NuvraEngine", "GUILayoutEntry");
    // The second template argument names the base class. Bases declared in this set are registered
    // before the classes built on them: item, then group, then scroll group.
    Runtime::RegisterClass<GUILayoutItemGroup, GUILayoutItem>(engine, "NuvraEngine", "GUILayoutGroup");
    Runtime::RegisterClass<GUIScrollItemGroup, GUILayoutItemGroup>(engine, "NuvraEngine", "GUIScrollItemGroup");
    Runtime::RegisterClass<GUIWrappedTextItem, GUILayoutItem>(engine, "NuvraEngine", "GUIWrappedTextItem");
    Runtime::RegisterClass<GUIScrollRecord>(engine, "NuvraEngine", "GUIScrollRecord");
    // The slash marks a type nested in the one before it.
    Runtime::RegisterClass<GUILayoutState>(engine, "NuvraEngine", "GUILayoutUtility/LayoutCache");
    Runtime::RegisterClass<GUILayoutUtility>(engine, "NuvraEngine", "GUILayoutUtility");
    Runtime::RegisterClass<GUISliderState>(engine, "NuvraEngine", "SliderState");
    Runtime::RegisterClass<GUIAutoLayout>(engine, "NuvraEngine", "GUILayout");
    Runtime::RegisterClass<WindowFunction, System::MulticastDelegate>(engine, "NuvraEngine", "GUI/WindowFunction");
    Runtime::RegisterClass<GUIAutoLayoutWindow>(engine, "NuvraEngine", "GUILayout/LayoutedWindow");
    Runtime::RegisterClass<TextFieldEditor>(engine, "NuvraEngine", "TextEditor");
    RegisterNuvraEngineMouseEventClasses();
    Runtime::RegisterClass<GUIExitException, System::Exception>(engine, "NuvraEngine", "GUIExitException");
    Runtime::RegisterClass<GUIClip>(engine, "NuvraEngine", "GUIClip");
    // GUIContent, GUIStyleState and GUIStyle pass explicit flags that add serializable to public;
    // the calls above rely on the default flags.
    Runtime::RegisterClass<GUIContent>(engine, "NuvraEngine", "GUIContent", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<GUIStyleState>(engine, "NuvraEngine", "GUIStyleState", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<GUIStyle>(engine, "NuvraEngine", "GUIStyle", Runtime::kClassPublic | Runtime::kClassSerializable);
    RegisterNuvraEngineGUISkinClasses();
}
} // namespace NuvraEngine
