/*
 * Builds the shared scene of the control tests, takes it down again, and logs the events fired in
 * it. The constructor installs field serialization and the script component rules and makes the
 * script objects before it adds its first component. Listen hands each call a pointer to the
 * fixture's own log, so entries from different events land in one list in the order they fire. On
 * the way out, scene objects go before the script objects, and the saved hooks are put back last.
 */
#include "tests/engine/ui/controls/ControlsTestSupport.h"

#include "engine/core/Objects/Object.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/runtime/Boxing.h"

using namespace NuvraEngine;

void ArgumentLogCall::Invoke(Events::ArgumentArray* args)
{
    std::string entry = name;
    if (args != nullptr && args->GetLength() > 0)
    {
        System::Object* argument = args->At(0);
        // The exact class is checked before unboxing. With the name "value", a boxed 2 logs "value
        // 2".
        if (argument != nullptr && argument->GetClass() == Runtime::ClassOf<int32_t>())
            entry += " " + std::to_string(Runtime::Unbox<int32_t>(argument));
        else if (expected != nullptr)
            entry += argument == expected ? " data" : " other";
    }
    // The entry is written before `then` runs, so whatever `then` triggers is logged after it.
    log->push_back(entry);
    if (then)
        then();
}

void RegisterControlTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("UIControlTests.dll");
    Runtime::RegisterClass<ArgumentLogCall, Events::ListenerCall>(tests, "Tests", "ArgumentLogCall");
}

ControlsTest::ControlsTest()
{
    InstallScriptFieldSerialization();
    // Added script components get their class's script object, which their clones keep.
    m_PreviousHooks = GetAddComponentScriptHooks();
    // The hooks in force were read just above, because the destructor has to restore them.
    InstallScriptComponentRules();
    Runtime::Class* scriptClasses[] = {
        Runtime::ClassOf<UI::Image>(),       Runtime::ClassOf<UI::Text>(),         Runtime::ClassOf<UI::RawImage>(),
        Runtime::ClassOf<UI::Toggle>(),      Runtime::ClassOf<UI::Button>(),       Runtime::ClassOf<UI::Slider>(),
        Runtime::ClassOf<UI::Scrollbar>(),   Runtime::ClassOf<UI::ScrollRect>(),   Runtime::ClassOf<UI::Mask>(),
        Runtime::ClassOf<UI::InputField>(),  Runtime::ClassOf<UI::Dropdown>(),     Runtime::ClassOf<UI::DropdownListItem>(),
        Runtime::ClassOf<UI::GraphicRaycaster>(), Runtime::ClassOf<UI::EventTrigger>(), Runtime::ClassOf<UI::EventSystem>(),
    };
    for (Runtime::Class* klass : scriptClasses)
        m_Scripts.push_back(Nuvra::MonoScript::CreateForClass(klass));
    Time::set_timeScale(1.0f);
    canvas = MakeCanvas("Canvas", RenderMode::WorldSpace);
    RectOf(canvas)->set_sizeDelta(Vector2{400.0f, 400.0f});
    system = Add<UI::EventSystem>(NewObject("EventSystem"));
}

ControlsTest::~ControlsTest()
{
    // A test that stops halfway may leave the scale changed, and it is global state.
    Time::set_timeScale(1.0f);
    // A test may already have destroyed a kept root or its parent, so each one is checked first.
    for (GameObject* root : m_Kept)
        if (Object::op_Implicit(root))
            Object::DestroyImmediate(root);
    Object::DestroyImmediate(canvas);
    Object::DestroyImmediate(system->get_gameObject());
    for (Nuvra::MonoScript* script : m_Scripts)
        if (script != nullptr)
            DestroySingleObject(script);
    SetAddComponentScriptHooks(m_PreviousHooks);
}

// The call points at this fixture's log and must not fire after the fixture is gone. It is
// returned so that a test can set `expected`.
ArgumentLogCall* ControlsTest::Listen(Events::EngineEventBase* event, const char* name, std::function<void()> then)
{
    auto* call = Runtime::New<ArgumentLogCall>();
    call->name = name;
    call->log = &events;
    call->then = std::move(then);
    event->AddCall(call);
    return call;
}

// Each call makes a new record, so a test may change its button freely.
UI::PointerEventData* ControlsTest::Pointer()
{
    auto* data = Runtime::New<UI::PointerEventData>(system);
    data->button = UI::InputButton::Left;
    return data;
}

GameObject* ControlsTest::Keep(GameObject* root)
{
    m_Kept.push_back(root);
    return root;
}
