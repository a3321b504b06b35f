/*
 * Starts the game's UI manager for the demo, logs its window events and, on request, builds two
 * windows in code whose buttons lead from one to the other and back. StartDemoWindows adds the
 * event listener, attaches the manager and starts a routine that waits for the manager's layers
 * before it makes the windows. Clicks then go from WindowButton to the manager, whose events come
 * back to the log. The file also reads the command line and scenario file to tell which windows a
 * run asks for. The classes must be registered before the demo starts.
 */
#include "tools/demo/windows/DemoWindows.h"

#include "engine/core/Utilities/CommandLine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "tools/demo/windows/DemoPrompts.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;

// Runs for each window event of the hub. Kind 1 is logged as shown and every other value as
// hidden.
void LogWindowEvent(int32_t windowId, int32_t kind)
{
    const std::string line = "Demo windows: window " + std::to_string(windowId) + (kind == 1 ? " shown" : " hidden");
    NuvraEngine::Debug::Log(System::String::NewUtf8(line.c_str()));
    // A window loaded from a prefab keeps no font on its texts: a shown one takes the scene's.
    WindowBase* window = kind == 1 && UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(windowId) : nullptr;
    // The font stays null for a hidden window, for one the manager can't give and for a scene
    // without a label font; all three end at the return below.
    NuvraEngine::Font* font = NuvraEngine::Object::op_Implicit(window) ? Demo::LabelFontOfTheScene() : nullptr;
    if (font == nullptr)
        return;
    // The argument true takes in inactive children, so parts of the window that are switched on
    // later have a font too.
    auto* texts = window->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        if (!NuvraEngine::Object::op_Implicit(texts->At(i)->get_font()))
            texts->At(i)->set_font(font);
}

// A window of the given name with a button over the same part of the screen whatever the canvas
// scale (on the 320 x 480 screen: 120 x 40 pixels centred at (70, 320), on the plane left of the
// scene's cube and clear of its "Nuvra" text); the button opens target (0: goes back).
Demo::DemoWindow* MakeWindow(UIMgr* ui, const char* name, int32_t target, NuvraEngine::Color color)
{
    // The object's name is the first five characters, "UI020" for "UI020DemoFirst"; the window
    // itself keeps the full name.
    auto* root = Runtime::New<GameObject>(System::String::NewUtf8(std::string(name).substr(0, 5).c_str()));
    auto* rect = root->AddComponent<NuvraEngine::RectTransform>();
    // Anchors at the parent's corners with no extra size make the root fill its layer.
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 1.0f});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    Demo::DemoWindow* window = root->AddComponent<Demo::DemoWindow>();
    window->SetWindowName(System::String::NewUtf8(name));
    ui->AttachToLayer(root, UIMgr::kDefaultLayer);
    window->SetLayer(UIMgr::kDefaultLayer);

    auto* button = Runtime::New<GameObject>(System::String::NewUtf8("Button"));
    button->get_transform()->SetParent(root->get_transform(), false);
    button->set_layer(UIMgr::kUIObjectLayer);
    auto* buttonRect = button->AddComponent<NuvraEngine::RectTransform>();
    // Anchors are fractions of the parent measured from the bottom left. On 320 x 480 they span x
    // 10 to 130 and y 140 to 180, which is 120 x 40 centred at (70, 160), or 320 down from the
    // top. With a zero size delta the button is exactly this area at any scale.
    buttonRect->set_anchorMin(Vector2{10.0f / 320.0f, 140.0f / 480.0f});
    buttonRect->set_anchorMax(Vector2{130.0f / 320.0f, 180.0f / 480.0f});
    buttonRect->set_sizeDelta(Vector2{0.0f, 0.0f});
    buttonRect->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    buttonRect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    button->AddComponent<NuvraEngine::CanvasRenderer>();
    button->AddComponent<NuvraEngine::UI::RawImage>()->set_color(color);
    button->AddComponent<Demo::WindowButton>()->target = target;
    root->set_layer(UIMgr::kUIObjectLayer);

    // No prefab load takes place here, so the set-up step is called by hand, after the children
    // exist. The id the window reports must match the constant used to open it, as it is the key
    // it is registered under.
    window->InitAfterLoad();
    ui->RegisterWindow(window->GetWindowId(), window);
    return window;
}

// Waits until the UI manager built its root, then makes the windows and opens the first.
class DemoWindowsRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    // True asks to be called again and false ends the routine. Without a manager it gives up; with
    // one whose layers aren't built yet it waits, since MakeWindow attaches to a layer.
    bool MoveNext() override
    {
        UIMgr* ui = UIMgr::get_Instance();
        if (ui == nullptr)
            return false;
        if (ui->GetLayerRootCount() == 0)
            return true;
        MakeWindow(ui, "UI020DemoFirst", kDemoSecondWindowId, NuvraEngine::Color{0.3f, 0.4f, 0.8f, 1.0f});
        MakeWindow(ui, "UI021DemoSecond", 0, NuvraEngine::Color{0.8f, 0.5f, 0.2f, 1.0f});
        // Opened last, when both windows are registered, so the first one's button already has its
        // target.
        ui->OpenWindow(kDemoFirstWindowId, nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<DemoWindowsRoutine>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&DemoWindowsRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&DemoWindowsRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};
} // namespace

namespace Demo
{
// A positive target is opened; zero or a negative one goes back.
void WindowButton::OnPointerClick(NuvraEngine::UI::PointerEventData*)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (ui == nullptr)
        return;
    if (target > 0)
        ui->OpenWindow(target, nullptr);
    else
        ui->GoBack();
}

void DemoWindow::RegisterClass(Runtime::ClassBuilder<DemoWindow>& builder)
{
    builder.Field("m_WindowName", &DemoWindow::m_WindowName);
}

void WindowButton::RegisterClass(Runtime::ClassBuilder<WindowButton>& builder)
{
    builder.Field("target", &WindowButton::target);
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}
} // namespace Demo

std::vector<std::string> DemoScenarioArguments(const char* event)
{
    // No scenario option, or a file that can't be opened, gives an empty list rather than an
    // error.
    std::vector<std::string> arguments;
    const std::string scenario = CommandLineFirstValue("scenario");
    if (scenario.empty())
        return arguments;
    std::ifstream in(scenario);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string tick, kind, argument;
        // For the event "window", the line "12 window 28:1,1" gives "28:1,1". Lines with fewer
        // than two words are skipped, and a matching line without an argument adds an empty
        // string, so there is one entry per matching line.
        if (words >> tick >> kind && kind == event)
            arguments.push_back(words >> argument ? argument : std::string());
    }
    return arguments;
}

bool DemoAsksForWindow(int32_t id)
{
    // Compares the text before the colon: "15:1,1" and "15" both name 15, while "150" and "015"
    // don't. Without a colon the whole text is compared, and an empty option matches no id.
    const auto names = [id](const std::string& window) { return window.substr(0, window.find(':')) == std::to_string(id); };
    if (names(CommandLineFirstValue("window")))
        return true;
    for (const std::string& window : DemoScenarioArguments("window"))
        if (names(window))
            return true;
    return false;
}

void RegisterDemoWindowScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call can't register a class twice.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterGameUIComponentClasses();
    RegisterGameEventHubClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::DemoWindow, WindowBase>(game, "Demo", "DemoWindow");
    Runtime::RegisterClass<Demo::WindowButton, NuvraEngine::MonoBehaviour>(game, "Demo", "WindowButton");
    Runtime::RegisterClass<DemoWindowsRoutine, System::Object>(game, "Demo", "DemoWindowsRoutine");
}

void StartDemoWindows(bool withDemoWindows)
{
    static bool s_Started = false;
    if (s_Started)
        return;
    s_Started = true;
    // The listener goes in before the manager exists, so the first window's shown event is logged
    // too.
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&LogWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
    UIMgr::Attach(Runtime::New<GameObject>(System::String::NewUtf8("UIMgr")));
    // The routine waits for the manager's layers itself, so it can start straight after the
    // attach.
    if (withDemoWindows)
        CoroutineMgr::StartRoutine(Runtime::New<DemoWindowsRoutine>());
}
