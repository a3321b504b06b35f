/*
 * Builds the scene, the input queue and the event log that the input field tests share. The
 * platform id, the log and the input manager live for the whole process, so the fixture resets
 * them for each test. MakeField attaches listeners that write to the log, and TakeLog hands the
 * lines over and empties it. Keys wait in the GUI queue until Pump lets the field process them.
 * InstallTestPlatform has to run before a field is made, because it registers the listener class.
 */
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"

#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/imgui/Event.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

using namespace NuvraEngine;
using NuvraEngine::UI::BaseEventData;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::EventSystem;
using NuvraEngine::UI::InputField;

namespace
{
int32_t g_Platform = kDesktopPlatform;

int32_t TestPlatform()
{
    return g_Platform;
}

// The log is created on first use and shared by every listener, so lines from different fields
// land in one sequence, in the order they were sent.
std::vector<std::string>& FieldLog()
{
    static std::vector<std::string> log;
    return log;
}

// Logs "<name> <text>" for each invocation with a string argument.
class FieldEventCall : public Events::ListenerCall
{
public:
    // Missing arguments, an empty array and a null argument all log "null". Anything else is cast
    // to a string without a check, so attach this call only to events that pass a string.
    void Invoke(Events::ArgumentArray* args) override
    {
        System::Object* argument = args != nullptr && args->GetLength() > 0 ? args->At(0) : nullptr;
        FieldLog().push_back(name + " " + (argument != nullptr ? Utf8(static_cast<System::String*>(argument)) : "null"));
    }
    // A search by target and method finds no match in this call.
    bool Matches(System::Object*, const Runtime::Method*) override { return false; }
    std::string name;
    static void RegisterClass(Runtime::ClassBuilder<FieldEventCall>&) {}
};
} // namespace

void InstallTestPlatform()
{
    RegisterInternalCall("NuvraEngine.Application::get_platform", reinterpret_cast<const void*>(&TestPlatform));
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("InputFieldTests.dll");
    Runtime::RegisterClass<FieldEventCall, Events::ListenerCall>(tests, "Tests", "FieldEventCall");
}

void SetTestPlatform(int32_t platform)
{
    g_Platform = platform;
}

InputFieldTest::InputFieldTest()
{
    SetTestPlatform(kDesktopPlatform);
    Input().Reset();
    SetManagerInContext(ManagerContext::kInputManager, &Input());
    // Keys and log lines left by an earlier test would otherwise show up in this one.
    GetGUIEventManager().Clear();
    FieldLog().clear();
    canvas = MakeCanvas("Canvas");
    system = Add<EventSystem>(NewObject("EventSystem"));
}

InputFieldTest::~InputFieldTest()
{
    GetGUIEventManager().Clear();
    // A derived fixture may have chosen the handheld player, so the desktop id is put back for
    // whatever runs next.
    SetTestPlatform(kDesktopPlatform);
}

Nuvra::InputManager& InputFieldTest::Input()
{
    // The manager is allocated once and not deleted, so the pointer placed in the context stays
    // valid between tests.
    static Nuvra::InputManager* input = new Nuvra::InputManager(kMemBaseObject, kCreateObjectDefault);
    return *input;
}

InputField* InputFieldTest::MakeField(ContentType type, float w, float h)
{
    GameObject* object = MakeElement("Field", canvas, 0, 0, w, h);
    auto* field = Add<InputField>(object);
    auto* label = Add<UI::Text>(MakeElement("Label", object, 0, 0, w, h));
    label->set_font(StaticFont(10));
    label->set_fontSize(10);
    field->set_labelText(label);
    field->set_contentType(type);
    // The listeners are added last, so events raised while the field is being set up do not reach
    // the log.
    auto* value = Runtime::New<FieldEventCall>();
    value->name = "value";
    field->get_onValueChange()->AddCall(value);
    auto* end = Runtime::New<FieldEventCall>();
    end->name = "end";
    field->get_onEditEnded()->AddCall(end);
    return field;
}

void InputFieldTest::QueueKey(int32_t keyCode, char16_t character, int32_t modifiers)
{
    GUIEventRecord key;
    key.type = static_cast<GUIEventRecord::Type>(4);
    key.keyCode = keyCode;
    key.character = character;
    key.modifiers = modifiers;
    GetGUIEventManager().QueueEvent(key);
}

void InputFieldTest::QueueTyping(const std::u16string& text)
{
    for (char16_t c : text)
        QueueKey(c, c);
}

void InputFieldTest::Pump(InputField* field)
{
    field->OnUpdateSelected(Runtime::New<BaseEventData>(system));
    field->LateUpdate();
}

void InputFieldTest::Focus(InputField* field)
{
    // Selecting only requests the focus; the late update grants it, and a field that cannot
    // interact stays unfocused.
    field->OnSelect(nullptr);
    field->LateUpdate();
}

std::vector<std::string> InputFieldTest::TakeLog()
{
    std::vector<std::string> log = FieldLog();
    FieldLog().clear();
    return log;
}

std::string InputFieldTest::TextOf(InputField* field)
{
    return Utf8(field->get_text());
}
