/*
 * Gives UI tests a screen of adjustable size, window prefabs held in a map, and lists that record
 * what windows and the event hub did. AddPrefab fills the map, and the load routine looks a name
 * up there one step after it was asked for, leaving the result in the caller's holder. Prefabs,
 * load counts, reports and screen size outlive a single test, so the fixture's constructor resets
 * them before each one. The classes must be registered and the screen installed before the first
 * fixture is built.
 */
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "tests/support/ScriptFieldSerialization.h"

namespace
{
int32_t g_ScreenWidth = 1136;
int32_t g_ScreenHeight = 640;

// Reads the two globals on each call, so a new size applies without installing another screen.
class SizedScreen : public ScreenManager
{
public:
    int GetWidth() const override { return g_ScreenWidth; }
    int GetHeight() const override { return g_ScreenHeight; }
};

// Keyed by the first five characters of the window name. The map holds plain pointers and does not
// own the objects.
std::map<std::string, NuvraEngine::GameObject*>& Prefabs()
{
    static std::map<std::string, NuvraEngine::GameObject*> prefabs;
    return prefabs;
}

// Counts requests, not successes: a name without a prefab is counted too.
std::map<std::string, int>& LoadCounts()
{
    static std::map<std::string, int> counts;
    return counts;
}

// Values separated by commas, so 7 and 8 give "7,8". A null array and an empty one both give an
// empty text.
std::string Join(System::ArrayOf<int32_t>* args)
{
    std::string text;
    for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(args->At(i));
    return text;
}

// A plain function without a target object, which is why the list it fills is static.
void RecordReport(int32_t windowId, int32_t kind)
{
    UIFrameworkTest::Reports().emplace_back(windowId, kind);
}

// The loads' lookup: a prefab of the name is served.
bool HoldsPrefab(System::String* name)
{
    return Prefabs().count(System::String::ToUtf8(name)) > 0;
}
} // namespace

// One frame, then the prefab of the name (none for an unknown name) into the holder.
class PrefabLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PrefabLoadRoutine() {}
    PrefabLoadRoutine(System::String* prefabName, ObjectHolder* result) : name(prefabName), holder(result) {}

    bool MoveNext() override
    {
        // The first call sees step 0 and yields once; the second sees 1 and does the lookup. A
        // prefab added between the two is therefore still found.
        if (step++ == 0)
            return true;
        const auto found = Prefabs().find(System::String::ToUtf8(name));
        // The holder is written on failure too, with null, so the caller can tell a finished load
        // without a result.
        holder->set_Value(found != Prefabs().end() ? found->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static System::Collections::IEnumerator* Make(System::String* name, Runtime::Class*, ObjectHolder* holder)
    {
        // Counted when the routine is made, before it has run a step. A new name starts from zero
        // in the map, so its first request gives 1.
        ++LoadCounts()[System::String::ToUtf8(name)];
        return Runtime::New<PrefabLoadRoutine>(name, holder);
    }

    static void RegisterClass(Runtime::ClassBuilder<PrefabLoadRoutine>& builder)
    {
        builder.Field("name", &PrefabLoadRoutine::name);
        builder.Field("holder", &PrefabLoadRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PrefabLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PrefabLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t step = 0;
};

std::vector<std::string>& RecordingWindow::Hooks()
{
    // Made on first use, so a window none of whose hooks ran yields an empty list.
    if (hooks == nullptr)
        hooks = new std::vector<std::string>();
    return *hooks;
}

void RecordingWindow::OnVisible(bool visible)
{
    Hooks().push_back(std::string("visible ") + (visible ? "1" : "0"));
}

void RecordingWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Only the exception matters here; the parsed number is dropped. It is thrown before the
    // record below, so a failed show leaves no "show" entry.
    if (numberToParse != nullptr)
        System::Number::ParseInt32(numberToParse);
    Hooks().push_back("show " + Join(args));
}

void RecordingWindow::InitWidgets()
{
    // InitAfterLoad calls this before it parses the id, so a fresh window records "widgets 0",
    // while OnInit for "UI042Init" records "init 42".
    Hooks().push_back("widgets " + std::to_string(GetWindowId()));
}

void RecordingWindow::OnInit()
{
    Hooks().push_back("init " + std::to_string(GetWindowId()));
}

void RecordingWindow::RegisterClass(Runtime::ClassBuilder<RecordingWindow>& builder)
{
    // Without the stored name a clone would have a null one, and parsing an id from a null name
    // throws.
    builder.Field("windowName", &RecordingWindow::windowName).Attribute(Runtime::New<NuvraEngine::SerializeField>());
}

void RegisterUIFrameworkTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    Runtime::RegisterClass<RecordingWindow, WindowBase>(tests, "Tests", "RecordingWindow");
    Runtime::RegisterClass<PrefabLoadRoutine, System::Object>(tests, "Tests", "PrefabLoadRoutine");
    // Stays installed for all tests; they change its answers through SetTestScreenSize.
    SetScreenManager(new SizedScreen());
    UI::CanvasManager::Create();
}

// Call it before building a UI root that should follow the new size.
void SetTestScreenSize(int32_t width, int32_t height)
{
    g_ScreenWidth = width;
    g_ScreenHeight = height;
}

WindowReports& UIFrameworkTest::Reports()
{
    static WindowReports reports;
    return reports;
}

UIFrameworkTest::UIFrameworkTest()
{
    InstallScriptFieldSerialization();
    // The window script, so that window components survive cloning.
    m_WindowScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<RecordingWindow>())->GetInstanceID();
    m_UI = UIMgr::Attach(NewObject("UIMgr"));
    // An earlier test may have left another size, such as 750 x 1334.
    SetTestScreenSize(1136, 640);
    Prefabs().clear();
    LoadCounts().clear();
    Reports().clear();
    UIMgr::ClearNavigationStack();
    // The preload progress is static, so windows counted by an earlier test would otherwise add to
    // this one's.
    UIMgr::SetLoadedWindowCount(0.0f);
    RequestWaitMgr::get_Instance()->ClearAll();
    ResUpdateMgr::SetAssetRoutineSource(&PrefabLoadRoutine::Make);
    ResUpdateMgr::SetAssetLookup(&HoldsPrefab);
    // A fresh hub carries no listener from an earlier test, so each report is recorded once.
    GameEventHub::DestroyInstance();
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&RecordReport>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
}

UIFrameworkTest::~UIFrameworkTest()
{
    // While the test's windows are alive: the wait window hidden, the stack emptied.
    RequestWaitMgr::get_Instance()->ClearAll();
    UIMgr::ClearNavigationStack();
    ResUpdateMgr::SetAssetRoutineSource(nullptr);
    GameEventHub::DestroyInstance();
    UIMgr::DestroyInstance();
    // Found again by its id rather than a kept pointer, so a script that is already gone is
    // skipped.
    if (Nuvra::Object* script = Nuvra::Object::IDToPointer(m_WindowScript))
        DestroyObjectHighLevel(script);
}

UIMgr* UIFrameworkTest::StartManager()
{
    // Called directly, so the root exists on return without running a frame. A test that never
    // calls this has a manager whose Start this fixture has not run.
    m_UI->Start();
    return m_UI;
}

NuvraEngine::GameObject* UIFrameworkTest::AddPrefab(const char* windowName, bool withWindow)
{
    // "UI060Demand" is served as "UI060". Two names that share these five characters share one
    // entry, and the later prefab replaces the earlier.
    const std::string shortName = std::string(windowName).substr(0, 5);
    NuvraEngine::GameObject* prefab = NewObject(shortName.c_str());
    Add<NuvraEngine::RectTransform>(prefab);
    // The window keeps the full name; its id is parsed from characters two to four.
    if (withWindow)
        Add<RecordingWindow>(prefab)->windowName = Text(windowName);
    prefab->SetActive(false);
    Prefabs()[shortName] = prefab;
    return prefab;
}

RecordingWindow* UIFrameworkTest::RegisterTestWindow(UIMgr* ui, int32_t id)
{
    NuvraEngine::GameObject* holder = NewObject(("Window" + std::to_string(id)).c_str());
    // Hidden before the window is added. The window gets no name, so its id comes only from the
    // caller, and InitAfterLoad would throw on it.
    holder->SetActive(false);
    RecordingWindow* window = Add<RecordingWindow>(holder);
    ui->RegisterWindow(id, window);
    return window;
}

System::ArrayOf<int32_t>* UIFrameworkTest::Args(std::initializer_list<int32_t> values)
{
    // An empty list gives an array of length zero, not null; tests pass nullptr themselves for
    // that case.
    auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        args->At(i++) = value;
    return args;
}

int UIFrameworkTest::LoadCount(const std::string& prefabName)
{
    // A find rather than an index, so asking about a name adds no entry. Pass the short name, such
    // as "UI060".
    const auto found = LoadCounts().find(prefabName);
    return found != LoadCounts().end() ? found->second : 0;
}
