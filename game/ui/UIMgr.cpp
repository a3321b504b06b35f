/*
 * Builds the UI root (event system, camera, two canvases, layer roots), keeps the windows by id
 * and drives navigation between them. Start builds the root; after that, windows enter through
 * RegisterWindow and are shown, hidden and reported through ShowWindow and HideWindow. PushWindow,
 * Back, ReplaceTopWindow and BackTo work on one navigation stack. That stack, the loaded-window
 * count and the service hooks are file-level, so they do not belong to a manager instance and
 * outlive it. A window that is not registered yet is handed to a WindowShowTask on the coroutine
 * manager. The last part registers these types with the runtime.
 */
#include "game/ui/UIMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "engine/ui/events/TouchInputModule.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/lib/misc/ui/AssetNames.h"
#include "game/ui/CoroutineUtil.h"
#include "game/ui/FeatureGate.h"
#include "game/ui/FontPrewarmMgr.h"
#include "game/ui/LinkInfo.h"
#include "game/ui/RoutineSequence.h"
#include "game/ui/TweenDriver.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/UIHelperClasses.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/effects/UIEffectClasses.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowDeferredCall.h"
#include "game/ui/WindowLoadTask.h"
#include "game/ui/WindowPathLoadTask.h"
#include "game/ui/WindowPreloadRoutine.h"
#include "game/ui/WindowShowTask.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

// The order matters: LoadWindowsInSequence picks entries 1, 2 and 4 by position, so inserting or
// moving a name changes which windows it loads.
const char* const UIMgr::kStartupWindowNames[UIMgr::kStartupWindowCount] = {
    "UI002Main", "UI008Hud",  "UI009Menu",   "UI006Bag",  "UI051Side", "UI050Role",  "UI029Shop",
    "UI003Wait", "UI049Bar",  "UI005Tip",    "UI001Dialog", "UI010Chat", "UI103Extra"};
// Entry 2 is also used by position in LoadWindowsInSequence; LoadResourceWindows takes all three
// in this order.
const char* const UIMgr::kResourceWindowNames[3] = {"UI004Loading", "UI007Login", "UI999Debug"};

namespace
{
// Optional hooks into the rest of the game. Each one is tested for null before it is called, so
// the manager also runs with none installed.
UIMgr::Services g_Services;

// The class-wide navigation stack (bottom first), kept by a GC handle.
struct KeptNavigation
{
    System::Collections::Generic::List<NavEntry>* stack = nullptr;
    // Keeps the list alive for the collector, since a plain static pointer is held by no managed
    // object. The handle is not released in this code, so the list lasts as long as the process.
    uint32_t handle = 0;

    System::Collections::Generic::List<NavEntry>* Get()
    {
        // Made on first use, not during static initialisation, so no managed allocation happens
        // before something asks for the stack.
        if (stack == nullptr)
        {
            stack = Runtime::New<System::Collections::Generic::List<NavEntry>>();
            handle = Runtime::GCHandle::New(stack);
        }
        return stack;
    }
};

KeptNavigation g_Navigation;
// A float so that the progress division gives a fraction without a cast of the count.
float g_LoadedWindowCount = 0.0f;

// The window layer table: (id, layer), in the order it is filled.
constexpr struct
{
    int32_t id;
    UILayer layer;
} kWindowLayerTable[] = {
    {5, UILayer::Popup},    {6, UILayer::Feature}, {8, UILayer::World},    {9, UILayer::Popup},
    {10, UILayer::Overlay}, {17, UILayer::Popup},  {29, UILayer::Feature}, {39, UILayer::Notice},
    {49, UILayer::Base},    {50, UILayer::Feature}, {52, UILayer::Scene},  {56, UILayer::Notice},
    {62, UILayer::Guide},   {65, UILayer::Feature}, {71, UILayer::Feature}, {72, UILayer::Popup},
    {84, UILayer::Popup},   {86, UILayer::Overlay}, {89, UILayer::Overlay}, {92, UILayer::Panel},
    {93, UILayer::Panel},   {108, UILayer::Feature}, {139, UILayer::Overlay}, {116, UILayer::Panel},
    {117, UILayer::Guide},  {999, UILayer::Top},
};

bool HasEntries()
{
    return g_Navigation.Get()->GetCount() > 0;
}

// Requires a non-empty stack, as the index would be -1 otherwise; callers test HasEntries first.
NavEntry PeekEntry()
{
    auto* stack = g_Navigation.Get();
    return stack->Get(stack->GetCount() - 1);
}

NavEntry PopEntry()
{
    auto* stack = g_Navigation.Get();
    // The entry is copied out before RemoveAt, so the returned value does not depend on the list
    // any more. As with PeekEntry, the stack must not be empty.
    const NavEntry top = stack->Get(stack->GetCount() - 1);
    stack->RemoveAt(stack->GetCount() - 1);
    return top;
}

// The entry holds the caller's argument array itself, not a copy. Changing that array later also
// changes what Back passes when it shows the window again. The same id may be on the stack more
// than once.
void PushEntry(int32_t id, System::ArrayOf<int32_t>* args)
{
    g_Navigation.Get()->Add(NavEntry{id, args});
}

// Navigation steps end quietly on a bad number text or a number out of range raised inside them
// (window hooks included): the stack and the marks stay as far as the step got.
template <class F>
void RunNavigationStep(const char* step, F&& body)
{
    // Managed exceptions are thrown as pointers and caught by type. Only the two types below are
    // logged and dropped; anything else passes through to the caller.
    try
    {
        body();
    }
    catch (System::FormatException* failure)
    {
        GameLog::Log(System::StringFormatter::Format("{0}: not a number: {1}", {System::String::NewUtf8(step), failure->GetMessage()}));
    }
    catch (System::OverflowException* failure)
    {
        GameLog::Log(System::StringFormatter::Format("{0}: out of range: {1}", {System::String::NewUtf8(step), failure->GetMessage()}));
    }
}

template <class T>
T* AddTo(GameObject* gameObject)
{
    return Runtime::Ref<GameObject>(gameObject)->AddComponent<T>();
}

// The object's scene layer is set here, but its components are left to the caller, which adds them
// in the order it needs.
GameObject* NewUIObject(const char* name, NuvraEngine::Transform* parent, int32_t layer)
{
    auto* gameObject = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::Ref<NuvraEngine::Transform>(gameObject->get_transform())->SetParent(parent);
    gameObject->set_layer(layer);
    return gameObject;
}
} // namespace

void UIMgr::InstallServices(const Services& services)
{
    // Copies a hook only when it is given, so several callers can each install their part. A call
    // that fills in just beginLoadWait replaces that one and leaves the other six as they were. A
    // null cannot remove a hook; ResetServices clears them all together. A newly added hook needs
    // its own line below or it is ignored.
    auto take = [](auto& slot, auto value) {
        if (value != nullptr)
            slot = value;
    };
    take(g_Services.setWideScreen, services.setWideScreen);
    take(g_Services.isWideScreen, services.isWideScreen);
    take(g_Services.registerWithHub, services.registerWithHub);
    take(g_Services.unregisterFromHub, services.unregisterFromHub);
    take(g_Services.reportWindowEvent, services.reportWindowEvent);
    take(g_Services.beginLoadWait, services.beginLoadWait);
    take(g_Services.endLoadWait, services.endLoadWait);
}

void UIMgr::ResetServices()
{
    g_Services = Services{};
}

void UIMgr::BeginLoadWait(int32_t windowId)
{
    if (g_Services.beginLoadWait != nullptr)
        g_Services.beginLoadWait(windowId);
}

void UIMgr::EndLoadWait(int32_t windowId)
{
    if (g_Services.endLoadWait != nullptr)
        g_Services.endLoadWait(windowId);
}

// ---- Lifecycle and the root ----

void UIMgr::Awake()
{
    // The UI root and the manager hang on this object, so it has to survive scene changes.
    NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject());
}

// The order matters. The hub is told last, when the event system, canvases and layer roots exist,
// so it can use the manager straight away. The last event is cleared just before, so the hub
// starts from an empty one.
void UIMgr::Start()
{
    AddEventSystem();
    BuildLayers();
    lastWindowEvent = WindowEvent{};
    if (g_Services.registerWithHub != nullptr)
        g_Services.registerWithHub(this);
}

// Only the hub registration is undone. The navigation stack, the loaded-window count and the
// installed hooks stay as they are for a following manager.
void UIMgr::OnDestroy()
{
    if (g_Services.unregisterFromHub != nullptr)
        g_Services.unregisterFromHub(this);
}

void UIMgr::AddEventSystem()
{
    GameObject* self = get_CachedGameObject();
    eventSystem = AddTo<NuvraEngine::UI::EventSystem>(self);
    AddTo<NuvraEngine::UI::StandaloneInputModule>(self);
    AddTo<NuvraEngine::UI::TouchInputModule>(self);
    // The drag threshold follows the screen width, in whole pixels: 1920 gives 19, 1136 gives 11.
    // Below 100 pixels the division gives 0.
    eventSystem->set_pixelDragThreshold(NuvraEngine::Screen::get_width() / 100);
}

bool UIMgr::IsWideScreenSize(int32_t width, int32_t height)
{
    // Both sides are cast because an integer division would lose the ratio: 1920 / 1080 would be 1
    // instead of about 1.78. A ratio exactly at the limit does not count as wide.
    return static_cast<float>(width) / static_cast<float>(height) > kWideScreenRatio;
}

// Compares how far the screen exceeds the reference in each direction and returns one of the two
// extremes, with nothing in between. A screen twice the reference width and 1.5 times the
// reference height gives 1, as 2 > 1.5; equal ratios give 0.
float UIMgr::WidthHeightBlendOf(int32_t width, int32_t height)
{
    return static_cast<float>(width) / kReferenceWidth > static_cast<float>(height) / kReferenceHeight ? 1.0f : 0.0f;
}

// Builds from the outside in: the camera under the manager, the screen canvas under the camera,
// then the world canvas directly under the manager. Each step uses the object made before it, so
// the camera must exist before the screen canvas.
void UIMgr::BuildUIRoot()
{
    const int32_t width = NuvraEngine::Screen::get_width();
    const int32_t height = NuvraEngine::Screen::get_height();
    bool wide = IsWideScreenSize(width, height);
    // The computed answer is first offered to the game, then the game's own answer, if it gives
    // one, takes its place. With neither hook installed the screen ratio decides alone.
    if (g_Services.setWideScreen != nullptr)
        g_Services.setWideScreen(wide);
    if (g_Services.isWideScreen != nullptr)
        wide = g_Services.isWideScreen();

    GameObject* cameraObject = NewUIObject(kCameraName, get_CachedTransform(), kUIObjectLayer);
    uiCamera = AddTo<NuvraEngine::Camera>(cameraObject);
    uiCamera->set_orthographic(true);
    uiCamera->set_clearFlags(kDepthOnlyClearFlags);
    // The mask has one bit per layer, so the shift selects exactly the UI layer. A layer number of
    // 5, for example, would give the mask 32.
    uiCamera->set_cullingMask(1 << kUIObjectLayer);
    // The wide flag affects only this size. The canvas scaler below works from the raw width and
    // height and does not look at the flag.
    uiCamera->set_orthographicSize(wide ? kWideOrthographicSize : kOrthographicSize);
    uiCamera->set_farClipPlane(kFarClipPlane);
    uiCamera->set_depth(kCameraDepth);

    GameObject* canvasObject = NewUIObject(kScreenCanvasName, uiCamera->get_transform(), kUIObjectLayer);
    AddTo<RectTransform>(canvasObject);
    screenCanvas = AddTo<NuvraEngine::Canvas>(canvasObject);
    raycaster = AddTo<NuvraEngine::UI::GraphicRaycaster>(canvasObject);
    scaler = AddTo<NuvraEngine::UI::CanvasScaler>(canvasObject);
    screenCanvas->set_renderMode(NuvraEngine::RenderMode::ScreenSpaceCamera);
    screenCanvas->set_worldCamera(uiCamera);
    screenCanvas->set_pixelPerfect(false);
    screenCanvas->set_planeDistance(0.0f);
    raycaster->set_ignoreReversedGraphics(true);
    scaler->set_scaleMode(NuvraEngine::UI::CanvasScaleMode::ScreenSizeRelative);
    scaler->set_referenceResolution(Vector2{kReferenceWidth, kReferenceHeight});
    scaler->set_screenMatchMode(NuvraEngine::UI::ScreenFit::BlendWidthHeight);
    scaler->set_widthHeightBlend(WidthHeightBlendOf(width, height));
    scaler->set_referencePixelsPerUnit(kReferencePixelsPerUnit);
    screenCanvas->set_sortingOrder(0);

    GameObject* worldObject = NewUIObject(kWorldCanvasName, get_CachedTransform(), kWorldCanvasLayer);
    worldCanvas = AddTo<NuvraEngine::Canvas>(worldObject);
    worldCanvas->set_renderMode(NuvraEngine::RenderMode::WorldSpace);
    worldCanvas->set_overrideSorting(true);
    // One above the screen canvas, which was given order 0.
    worldCanvas->set_sortingOrder(1);
}

// BuildUIRoot has to run first, because every layer root is parented to the screen canvas it
// creates.
void UIMgr::BuildLayers()
{
    BuildUIRoot();
    assetCache = AddTo<UIAssetCache>(get_CachedGameObject());
    AddTo<TweenDriver>(get_CachedGameObject());
    // There are eleven layer names and the last, World, gets no root, so ten are made. A root's
    // index equals its UILayer value, which GetLayerRoot relies on: keep World last and the values
    // without gaps.
    const int32_t roots = kUILayerCount - 1;
    layerRoots = System::ArrayOf<GameObject*>::New(roots);
    for (int32_t i = 0; i < roots; ++i)
    {
        auto* root = Runtime::New<GameObject>();
        Runtime::Ref<NuvraEngine::Transform>(root->get_transform())->SetParent(screenCanvas->get_transform());
        root->set_layer(kUIObjectLayer);
        root->set_name(System::String::NewUtf8(kUILayerNames[i]));
        layerRoots->At(i) = root;
        RectTransform* rect = root->AddComponent<RectTransform>();
        // Places the roots along z so that later layers are nearer the camera. Base (i = 0) gets
        // 10 times the spacing and Top (i = 9) gets 1 times, so none lies at 0.
        rect->set_localPosition(Vector3{0.0f, 0.0f, static_cast<float>(roots - i) * kLayerSpacing});
        rect->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        // Anchors in opposite corners with no extra size make the root cover the whole canvas and
        // follow it when it is resized.
        rect->set_anchorMin(Vector2{0.0f, 0.0f});
        rect->set_anchorMax(Vector2{1.0f, 1.0f});
        rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
        rect->set_sizeDelta(Vector2{0.0f, 0.0f});
        rect->set_pivot(Vector2{0.5f, 0.5f});
    }
}

// ---- Start-up sequences ----

System::Collections::IEnumerator* UIMgr::PreloadWindows()
{
    // The routine is only created here; the caller has to run it.
    return Runtime::New<WindowPreloadRoutine>(this);
}

// Queues the three resource windows one after another, all on the same layer. The array length and
// the loop limit both repeat the size of kResourceWindowNames, so change them together.
System::Collections::IEnumerator* UIMgr::LoadResourceWindows()
{
    auto* items = System::ArrayOf<System::Object*>::New(3);
    System::String* prefix = System::String::NewUtf8(kResourceWindowPrefix);
    for (int32_t i = 0; i < 3; ++i)
        items->At(i) = Runtime::New<WindowPathLoadTask>(this, prefix, System::String::NewUtf8(kResourceWindowNames[i]),
                                                        kResourceWindowLayer);
    return Runtime::New<RoutineSequence>(items);
}

// Queues the debug panel, menu, HUD and side windows, then a resource clean-up as the last step,
// after the loads. The layers are passed explicitly here and are not looked up in the window layer
// table.
System::Collections::IEnumerator* UIMgr::LoadWindowsInSequence()
{
    auto* items = System::ArrayOf<System::Object*>::New(5);
    items->At(0) = Runtime::New<WindowPathLoadTask>(this, System::String::NewUtf8(kResourceWindowPrefix),
                                                    System::String::NewUtf8(kResourceWindowNames[2]), UILayer::Feature);
    items->At(1) = Runtime::New<WindowLoadTask>(this, System::String::NewUtf8(kStartupWindowNames[2]), UILayer::Feature);
    items->At(2) = Runtime::New<WindowLoadTask>(this, System::String::NewUtf8(kStartupWindowNames[1]), UILayer::World);
    items->At(3) = Runtime::New<WindowLoadTask>(this, System::String::NewUtf8(kStartupWindowNames[4]), UILayer::Main);
    // The sequence stores plain objects while the routine comes as an IEnumerator interface, so a
    // cross-cast is needed.
    items->At(4) = dynamic_cast<System::Object*>(ResUpdateMgr::UnloadUnused());
    return Runtime::New<RoutineSequence>(items);
}

// The count is divided by the number of start-up names and not clamped. With thirteen names, four
// finished windows give 4/13, about 0.31. The result goes above 1 if more loads are counted than
// there are names.
float UIMgr::GetPreloadProgress()
{
    return g_LoadedWindowCount / static_cast<float>(kStartupWindowCount);
}

float UIMgr::GetLoadedWindowCount()
{
    return g_LoadedWindowCount;
}

// Overwrites the count, so passing 0 starts the progress over.
void UIMgr::SetLoadedWindowCount(float count)
{
    g_LoadedWindowCount = count;
}

void UIMgr::AddLoadedWindow()
{
    g_LoadedWindowCount += 1.0f;
}

// Fill the table once per manager. The dictionary is kept between calls, and Add raises on a key
// it already holds, which also means that an id may appear only once in kWindowLayerTable.
void UIMgr::RegisterWindowLayers()
{
    if (windowLayers == nullptr)
        windowLayers = Runtime::New<System::Collections::Generic::Dictionary<int32_t, uint8_t>>();
    for (const auto& entry : kWindowLayerTable)
        windowLayers->Add(entry.id, static_cast<uint8_t>(entry.layer));
}

// A registered window can be shown without any resource check. For others the window name is cut
// to its prefab part and the update manager is asked whether it may hold that asset. The answer is
// an estimate made before loading, not a promise that the load succeeds.
bool UIMgr::CanShowWindow(int32_t id)
{
    if (GetWindow(id) != nullptr)
        return true;
    System::String* name = WindowShowTask::WindowNameOf(id);
    // The length test comes first so that Substring is not asked for more characters than the name
    // has.
    return name->GetLength() >= WindowLoadTask::kPrefabNameLength &&
           ResUpdateMgr::MayHoldAsset(name->Substring(0, WindowLoadTask::kPrefabNameLength));
}

// Id 8 gives World and id 5 gives Popup. An id that is not listed, such as 7, gets kDefaultLayer,
// and so does every id before RegisterWindowLayers has run.
UILayer UIMgr::GetWindowLayerOf(int32_t id)
{
    uint8_t layer = 0;
    if (windowLayers != nullptr && windowLayers->TryGetValue(id, layer))
        return static_cast<UILayer>(layer);
    return kDefaultLayer;
}

// ---- Accessors ----

Vector2 UIMgr::GetCanvasSize()
{
    // The size is read from the screen canvas's own rectangle, so it is available only after Start
    // has built the root.
    auto* rect = Runtime::As<RectTransform>(Runtime::Ref<NuvraEngine::Canvas>(screenCanvas)->get_transform());
    return Runtime::Ref<RectTransform>(rect)->get_sizeDelta();
}

NuvraEngine::Sprite* UIMgr::GetCachedAsset(System::String* name)
{
    return UIAssetCache::GetAsset(name);
}

NuvraEngine::Sprite* UIMgr::GetCachedAssetByIds(int32_t a, int32_t b)
{
    // An empty composed name ends here with null and does not reach the cache, so it cannot show
    // up there as a missed name.
    System::String* name = ComposeAssetName(a, b);
    return System::String::IsNullOrEmpty(name) ? nullptr : UIAssetCache::GetAsset(name);
}

void UIMgr::DisablePixelPerfect()
{
    Runtime::Ref<NuvraEngine::Canvas>(screenCanvas)->set_pixelPerfect(false);
}

// The argument is left unnamed because it is not read: true and false both switch pixel-perfect
// drawing off.
void UIMgr::SetCanvasPixelPerfect(bool)
{
    DisablePixelPerfect();
}

// Valid values are 0 to 9. World (10) has no root and raises an index error; a call before
// BuildLayers raises a null reference. GetLayerRootCount answers 0 in that early state and does
// not raise.
GameObject* UIMgr::GetLayerRoot(int32_t layer)
{
    if (layerRoots == nullptr)
        Runtime::ThrowNullReference();
    if (layer < 0 || layer >= layerRoots->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return layerRoots->At(layer);
}

int32_t UIMgr::GetLayerRootCount() const
{
    return layerRoots == nullptr ? 0 : layerRoots->GetLength();
}

// The layer must be below World, since the root comes from GetLayerRoot. Passing false keeps the
// object's local placement, so it is laid out relative to its new parent and not held at its old
// world position.
void UIMgr::AttachToLayer(GameObject* gameObject, UILayer layer)
{
    Runtime::Ref<NuvraEngine::Transform>(Runtime::Ref<GameObject>(gameObject)->get_transform())
        ->SetParent(GetLayerRoot(static_cast<int32_t>(layer))->get_transform(), false);
}

// ---- Registry ----

bool UIMgr::RegisterWindow(int32_t id, WindowBase* window)
{
    if (window == nullptr)
        return false;
    if (windows == nullptr)
        windows = Runtime::New<System::Collections::Generic::Dictionary<int32_t, WindowBase*>>();
    // The first window registered for an id stays. A later one is refused before SetWindowId, so
    // its own id is not touched, and the caller learns of it only through the false result.
    if (windows->ContainsKey(id))
        return false;
    windows->Add(id, window);
    window->SetWindowId(id);
    return true;
}

WindowBase* UIMgr::GetWindow(int32_t id)
{
    WindowBase* window = nullptr;
    if (windows != nullptr)
        windows->TryGetValue(id, window);
    return window;
}

bool UIMgr::IsWindowVisible(int32_t id)
{
    WindowBase* window = GetWindow(id);
    return window != nullptr && window->IsShown();
}

// Looks at the entry directly below the top. With the stack 2, 8, 9 it is true for 8 only; with
// fewer than two entries it is false for every id.
bool UIMgr::IsPreviousWindow(int32_t id)
{
    auto* stack = g_Navigation.Get();
    return stack->GetCount() >= 2 && stack->Get(stack->GetCount() - 2).id == id;
}

// The value comes from the last entry that a navigation step hid. PushWindow sets it as well, so
// the window named here may still be on the stack. Before any step, or for a negative id, the
// answer is 0.
int32_t UIMgr::GetLastClosedWindowId() const
{
    return lastHiddenEntry.id > 0 ? lastHiddenEntry.id : 0;
}

// Ids of 0 and below are reported as not loading, even if one was added to the list.
bool UIMgr::IsLoadingWindow(int32_t id) const
{
    return loadingIds != nullptr && id > 0 && loadingIds->IndexOf(id) >= 0;
}

bool UIMgr::IsLoadingAnyWindow() const
{
    return loadingIds != nullptr && loadingIds->GetCount() > 0;
}

void UIMgr::AddLoadingId(int32_t id)
{
    if (loadingIds == nullptr)
        loadingIds = Runtime::New<System::Collections::Generic::List<int32_t>>();
    // Added without a duplicate test. Remove takes out one occurrence, so two loads of the same id
    // need two removals before IsLoadingWindow turns false.
    loadingIds->Add(id);
}

void UIMgr::RemoveLoadingId(int32_t id)
{
    if (loadingIds != nullptr)
        loadingIds->Remove(id);
}

// ---- Showing and navigation ----

void UIMgr::Report(int32_t id, WindowEventKind kind)
{
    // The event is stored before the hook runs, so a listener that reads the manager's last event
    // sees this one. The spare field is not written here.
    lastWindowEvent.windowId = id;
    lastWindowEvent.kind = kind;
    if (g_Services.reportWindowEvent != nullptr)
        g_Services.reportWindowEvent(lastWindowEvent);
}

// Null and empty arguments are treated alike: the window is just made visible. Show is called only
// when there is at least one value to pass.
void UIMgr::ShowRegistered(WindowBase* window, System::ArrayOf<int32_t>* args)
{
    if (args != nullptr && args->GetLength() > 0)
        window->Show(args);
    else
        window->SetVisible(true);
}

void UIMgr::ShowWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    WindowBase* window = GetWindow(id);
    if (window == nullptr)
    {
        // The window is not there yet, so a task takes over and this call returns at once. No
        // Shown event is reported from here in that case, and callers cannot assume that the
        // window is visible afterwards.
        CoroutineMgr::StartRoutine(Runtime::New<WindowShowTask>(this, id, args));
        return;
    }
    ShowRegistered(window, args);
    Report(id, WindowEventKind::Shown);
}

// Does nothing for a window that is not registered, not even an event. Back passes notify as false
// because it reports the event itself at a later point.
void UIMgr::HideWindow(int32_t id, bool notify)
{
    WindowBase* window = GetWindow(id);
    if (window == nullptr)
        return;
    window->SetVisible(false);
    if (notify)
        Report(id, WindowEventKind::Hidden);
}

// Opening the window just below the top counts as going back, which keeps two windows that open
// each other from growing the stack. With the stack 2, 8, opening 2 pops 8 and shows 2 with the
// arguments stored in its entry; the new ones are not used. An id found deeper down is pushed
// again: 2, 8, 9 becomes 2, 8, 9, 2.
void UIMgr::OpenWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    if (IsPreviousWindow(id))
        Back();
    else
        PushWindow(id, args);
}

void UIMgr::PushWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    RunNavigationStep("PushWindow", [&] {
        if (HasEntries())
        {
            // The covered window is hidden but its entry stays on the stack, so Back can show it
            // again with its arguments.
            lastHiddenEntry = PeekEntry();
            HideWindow(lastHiddenEntry.id, true);
        }
        // The entry goes on the stack before the window is shown. Window code that runs during
        // ShowWindow therefore sees the new top, and a window that is still loading already holds
        // its place.
        PushEntry(id, args);
        currentEntry = NavEntry{id, args};
        ShowWindow(id, args);
    });
}

// Closes the top window and uncovers the one below. On an empty stack it only clears the current
// entry and reports nothing.
void UIMgr::Back()
{
    RunNavigationStep("Back", [&] {
        if (!HasEntries())
        {
            currentEntry = NavEntry{};
            return;
        }
        lastHiddenEntry = PopEntry();
        HideWindow(lastHiddenEntry.id, false);
        // During BackTo the windows in between must not flash up, so they are popped and hidden
        // without being shown.
        if (HasEntries() && !unwinding)
        {
            currentEntry = PeekEntry();
            ShowWindow(currentEntry.id, currentEntry.args);
        }
        // Reported last, when the window below is already current. A listener thus gets Shown for
        // the uncovered window before Hidden for the closed one. The event is sent even if the
        // closed window was never registered, for example because it was still loading.
        Report(lastHiddenEntry.id, WindowEventKind::Hidden);
    });
}

// Swaps the top entry, so the stack keeps its depth and Back later leads to the window below the
// replaced one. On an empty stack it acts like a first push.
void UIMgr::ReplaceTopWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    RunNavigationStep("ReplaceTopWindow", [&] {
        if (HasEntries())
        {
            lastHiddenEntry = PopEntry();
            HideWindow(lastHiddenEntry.id, true);
        }
        PushEntry(id, args);
        currentEntry = PeekEntry();
        ShowWindow(id, args);
    });
}

// Pops until the id is on top, then shows it once with its stored arguments. With the stack 2, 8,
// 9, BackTo(2) closes 9 and 8 and shows 2, while 8 is not shown on the way. If the id is already
// on top, nothing is popped and the window is shown again.
void UIMgr::BackTo(int32_t id)
{
    unwinding = true;
    // The loop walks a copy because Back shortens the real stack during the walk.
    System::ArrayOf<NavEntry>* entries = GetNavigationStack();
    for (int32_t i = entries->GetLength() - 1; i >= 0; --i)
    {
        if (entries->At(i).id == id)
        {
            currentEntry = PeekEntry();
            ShowWindow(currentEntry.id, currentEntry.args);
            unwinding = false;
            return;
        }
        Back();
    }
    // The id was not on the stack (0 pops everything): the mark must not outlive the unwinding,
    // or later back steps would uncover windows without showing them.
    unwinding = false;
}

// Empties the stack first, then hides the windows that are still active, which catches those shown
// without a stack entry, such as the HUD.
void UIMgr::ReturnToMainScreen()
{
    BackTo(0);
    if (windows != nullptr)
    {
        System::ArrayOf<WindowBase*>* all = windows->GetValues();
        for (int32_t i = 0; i < all->GetLength(); ++i)
        {
            WindowBase* window = all->At(i);
            if (window->get_isActiveAndEnabled())
                HideWindow(window->GetWindowId(), true);
        }
    }
    // Shown directly and not pushed, so the stack stays empty and GetTopWindowId returns 0 on the
    // main screen. The empty argument array leads ShowRegistered to SetVisible, not Show.
    ShowWindow(kMainScreenWindowId, System::ArrayOf<int32_t>::New(0));
}

// HUD windows bypass the stack, so Back does not close them and opening another window does not
// hide them. HideHudWindows is their counterpart; pass it the same flag, or the extra window stays
// visible.
void UIMgr::ShowHudWindows(bool withExtra)
{
    for (WindowId id : {WindowId::Hud, WindowId::HudBar, WindowId::HudMenu})
        ShowWindow(static_cast<int32_t>(id), System::ArrayOf<int32_t>::New(0));
    if (withExtra)
        ShowWindow(static_cast<int32_t>(WindowId::HudExtra), System::ArrayOf<int32_t>::New(0));
}

void UIMgr::HideHudWindows(bool withExtra)
{
    for (WindowId id : {WindowId::Hud, WindowId::HudBar, WindowId::HudMenu})
        HideWindow(static_cast<int32_t>(id), true);
    if (withExtra)
        HideWindow(static_cast<int32_t>(WindowId::HudExtra), true);
}

// Applies to a visible window only; a hidden or unregistered one keeps its layer. The visibility
// test also guarantees that the lookup below finds a window.
void UIMgr::SetWindowLayer(int32_t id, UILayer layer)
{
    if (!IsWindowVisible(id))
        return;
    WindowBase* window = GetWindow(id);
    if (window->GetLayer() == layer)
        return;
    window->SetLayer(layer);
    AttachToLayer(window->get_CachedGameObject(), layer);
}

void UIMgr::OpenLinkedWindow(const LinkInfo& link)
{
    System::ArrayOf<int32_t>* values = Runtime::Ref<System::ArrayOf<int32_t>>(link.args);
    switch (link.kind)
    {
    case LinkKind::Kind2:
    {
        // The first value is the window and the second its single argument: 29, 4 opens window 29
        // with the argument 4. At least two values are needed.
        const int32_t window = values->At(0);
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = values->At(1);
        OpenWindow(window, args);
        break;
    }
    case LinkKind::Kind3:
    {
        const int32_t window = values->At(0);
        auto* args = System::ArrayOf<int32_t>::New(kLinkWindowArgCount);
        // The arguments start after the window id, so the link must carry kLinkWindowArgCount + 1
        // values.
        for (int32_t i = 0; i < kLinkWindowArgCount; ++i)
            args->At(i) = values->At(i + 1);
        OpenWindow(window, args);
        break;
    }
    case LinkKind::Kind4:
    {
        // This kind always leads to the feature window and takes the feature from the second
        // value; the first is not read. A feature that is still closed gives a tip and opens
        // nothing.
        const int32_t feature = values->At(1);
        if (!FeatureGate::get_Instance()->IsOpen(feature))
        {
            TextUtil::ShowTip(kClosedFeatureTipStyle, TextUtil::GetText(kClosedFeatureTextId));
            break;
        }
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = feature;
        OpenWindow(kFeatureWindowId, args);
        break;
    }
    default:
        break;
    }
}

// Gives a snapshot with the bottom entry first. The array can be kept while the stack changes, but
// its entries still refer to the same argument arrays.
System::ArrayOf<NavEntry>* UIMgr::GetNavigationStack()
{
    auto* stack = g_Navigation.Get();
    auto* copy = System::ArrayOf<NavEntry>::New(stack->GetCount());
    for (int32_t i = 0; i < stack->GetCount(); ++i)
        copy->At(i) = stack->Get(i);
    return copy;
}

int32_t UIMgr::GetTopWindowId()
{
    return HasEntries() ? PeekEntry().id : 0;
}

// Removes the entries only. No window is hidden, no event is reported, and the current and last
// hidden entries keep their values.
void UIMgr::ClearNavigationStack()
{
    g_Navigation.Get()->Clear();
}

void NavEntry::RegisterClass(Runtime::ClassBuilder<NavEntry>& builder)
{
    builder.Field("id", &NavEntry::id, Runtime::kFieldPublic);
    builder.Field("args", &NavEntry::args, Runtime::kFieldPublic);
}

void WindowEvent::RegisterClass(Runtime::ClassBuilder<WindowEvent>& builder)
{
    builder.Field("windowId", &WindowEvent::windowId, Runtime::kFieldPublic);
    builder.Field("kind", &WindowEvent::kind, Runtime::kFieldPublic);
    builder.Field("spare", &WindowEvent::spare, Runtime::kFieldPublic);
}

// Lists the instance state only. The navigation stack is missing here because it is file-level and
// is kept alive by its own GC handle.
void UIMgr::RegisterClass(Runtime::ClassBuilder<UIMgr>& builder)
{
    builder.Field("unwinding", &UIMgr::unwinding);
    builder.Field("windows", &UIMgr::windows);
    builder.Field("currentEntry", &UIMgr::currentEntry);
    builder.Field("lastHiddenEntry", &UIMgr::lastHiddenEntry);
    builder.Field("assetCache", &UIMgr::assetCache);
    builder.Field("lastWindowEvent", &UIMgr::lastWindowEvent);
    builder.Field("eventSystem", &UIMgr::eventSystem);
    builder.Field("uiCamera", &UIMgr::uiCamera);
    builder.Field("screenCanvas", &UIMgr::screenCanvas);
    builder.Field("worldCanvas", &UIMgr::worldCanvas);
    builder.Field("raycaster", &UIMgr::raycaster);
    builder.Field("scaler", &UIMgr::scaler);
    builder.Field("layerRoots", &UIMgr::layerRoots);
    builder.Field("loadingIds", &UIMgr::loadingIds);
    builder.Field("windowLayers", &UIMgr::windowLayers);
    builder.Method<&UIMgr::Awake>("Awake");
    builder.Method<&UIMgr::Start>("Start");
    builder.Method<&UIMgr::OnDestroy>("OnDestroy");
}

void RegisterGameUIClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before anything else because the component and markup registrations called at the end
    // both call this function again. By then the manager's types are registered, so returning at
    // once is enough for them.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterEnum<UILayer>(game, "", "UILayer",
                                   {{"Base", UILayer::Base},
                                    {"Scene", UILayer::Scene},
                                    {"Main", UILayer::Main},
                                    {"Panel", UILayer::Panel},
                                    {"Feature", UILayer::Feature},
                                    {"Overlay", UILayer::Overlay},
                                    {"Popup", UILayer::Popup},
                                    {"Notice", UILayer::Notice},
                                    {"Guide", UILayer::Guide},
                                    {"Top", UILayer::Top},
                                    {"World", UILayer::World}});
    Runtime::RegisterEnum<WindowEventKind>(
        game, "", "WindowEventKind",
        {{"None", WindowEventKind::None}, {"Shown", WindowEventKind::Shown}, {"Hidden", WindowEventKind::Hidden}});
    Runtime::RegisterValueType<NavEntry>(game, "", "NavEntry");
    Runtime::RegisterValueType<WindowEvent>(game, "", "WindowEvent");
    Runtime::RegisterClass<PollCondition, System::MulticastDelegate>(game, "", "PollCondition");
    Runtime::RegisterClass<PollUntilRoutine, System::Object>(game, "", "PollUntilRoutine");
    Runtime::RegisterClass<WindowBase, CachedBehaviour>(game, "", "WindowBase");
    Runtime::RegisterClass<FontPrewarmMgr, System::Object>(game, "", "FontPrewarmMgr");
    Runtime::RegisterClass<WindowDeferredCall, System::Object>(game, "", "WindowDeferredCall");
    Runtime::RegisterClass<WindowLoadTask, System::Object>(game, "", "WindowLoadTask");
    Runtime::RegisterClass<WindowShowTask, System::Object>(game, "", "WindowShowTask");
    Runtime::RegisterClass<WindowPathLoadTask, System::Object>(game, "", "WindowPathLoadTask");
    Runtime::RegisterClass<WindowPreloadRoutine, System::Object>(game, "", "WindowPreloadRoutine");
    Runtime::RegisterClass<RoutineSequence, System::Object>(game, "", "RoutineSequence");
    Runtime::RegisterClass<UIMgr, CachedBehaviour>(game, "", "UIMgr");
    // The classes the manager's root and windows put on objects or read: the sprite cache and
    // the game's components, mesh effects, markup texts, helpers, the tween driver and the gate.
    RegisterGameUIComponentClasses();
    // If RegisterGameUIComponentClasses was the outer caller, the call above returned at once, and
    // the components are registered only after this function ends, behind the effects, markup and
    // helpers.
    RegisterGameUIEffectClasses();
    RegisterGameUIMarkupClasses();
    RegisterGameUIHelperClasses();
    RegisterTweenDriverClasses();
    RegisterFeatureGateClass();
}

System::ArrayOf<System::String*>* UIMgr::GetCachedAssetNames(System::String* prefix)
{
    // A matching name without a usable number raises from the cache, and nothing here catches it,
    // so the caller has to expect it.
    return UIAssetCache::GetNamesWithPrefix(prefix);
}
