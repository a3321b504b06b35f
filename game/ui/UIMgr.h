// UIMgr: the game's UI manager, a component singleton (MonoSingleton<UIMgr>) kept across scenes.
//
// Start builds the UI root: the event system with the standalone and touch input modules on the
// manager's own object (drag threshold: screen width / 100); the UI camera (orthographic, depth
// only, layer 5 alone, size 2.8 on a wide screen (width / height > 1.54f) else 3.5, far plane
// 300, depth 10); under it the screen canvas (camera space, raycaster ignoring reversed
// graphics, scaler relative to a 960 x 540 screen matching height on screens wider than 16:9
// and width otherwise, 100 pixels per unit, sorting order 0); the world canvas (world space, own
// sorting order 1, layer 12); the sprite cache component (UIAssetCache) on the manager's own
// object; one layer root per UILayer value below the world layer, the first farthest from the
// camera (z = 2000 per layer nearer). Then it registers with the game-event hub. The cache's
// preload is started by the game's start-up, not here.
//
// Windows: loaded once from their prefabs (named by the first five characters of the window
// name) and registered under the id parsed from their names; shown and hidden by id. OpenWindow
// pushes onto the class-wide navigation stack (or goes back when the id is the entry below the
// top); Back pops; BackTo pops down to an id. PushWindow, Back and ReplaceTopWindow end quietly
// on a FormatException or OverflowException raised inside them (window hooks included), the
// stack as far as they got. Every show and every reported hide goes to the game-event hub.
// Showing a window that is not registered loads it (WindowShowTask) with the wait indicator up;
// a second show of an id being loaded is dropped. PreloadWindows loads the 13 start-up windows,
// LoadResourceWindows three windows from the resources.
//
// The game-event hub and the wait list sit above this library: they install their parts
// (InstallServices) when their classes are registered; the data manager's wide-screen flag is
// installed by InstallDataServices, which the game's start calls with the data classes' registration.
// A part not installed is skipped (the wide-screen flag is then the computed one). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/MonoSingleton.h"
#include "game/ui/NavEntry.h"
#include "game/ui/UILayer.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections
{
class IEnumerator;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}

namespace NuvraEngine
{
class Camera;
class Canvas;
class GameObject;
class Sprite;
namespace UI
{
class EventSystem;
class CanvasScaler;
class GraphicRaycaster;
}
}

class UIAssetCache;
struct LinkInfo;

class UIMgr final : public MonoSingleton<UIMgr>
{
public:
    static constexpr float kWideScreenRatio = 1.54f;
    static constexpr float kWideOrthographicSize = 2.8f;
    static constexpr float kOrthographicSize = 3.5f;
    static constexpr float kFarClipPlane = 300.0f;
    static constexpr float kCameraDepth = 10.0f;
    static constexpr int32_t kDepthOnlyClearFlags = 3;
    static constexpr int32_t kUIObjectLayer = 5;
    static constexpr int32_t kWorldCanvasLayer = 12;
    static constexpr float kLayerSpacing = 2000.0f;
    static constexpr float kReferenceWidth = 960.0f;
    static constexpr float kReferenceHeight = 540.0f;
    static constexpr float kReferencePixelsPerUnit = 100.0f;
    static constexpr int32_t kStartupWindowCount = 13;
    static constexpr UILayer kDefaultLayer = UILayer::Main;
    static constexpr UILayer kResourceWindowLayer = UILayer::Top;
    static constexpr int32_t kMainWindowId = 2;
    static constexpr int32_t kMainScreenWindowId = 101;
    static constexpr int32_t kFeatureWindowId = 45;
    static constexpr int32_t kLinkWindowArgCount = 6;
    static constexpr int32_t kClosedFeatureTipStyle = 7;
    static constexpr int32_t kClosedFeatureTextId = 21325;
    static constexpr const char* kCameraName = "UICamera";
    static constexpr const char* kScreenCanvasName = "UICanvas";
    static constexpr const char* kWorldCanvasName = "UIWorldCanvas";
    // The window-name format ({0}: the id in three digits) and the resources path of a window.
    static constexpr const char* kWindowNameFormat = "UI{0:D3}";
    static constexpr const char* kWindowPathFormat = "{0}/{1}";
    static constexpr const char* kResourceWindowPrefix = "UI/Windows";
    // The 13 start-up windows and the three resource windows.
    static const char* const kStartupWindowNames[kStartupWindowCount];
    static const char* const kResourceWindowNames[3];

    // What the manager reaches above its library.
    struct Services
    {
        void (*setWideScreen)(bool wide) = nullptr;
        bool (*isWideScreen)() = nullptr;
        // The game-event hub: registration, unregistration (only when the hub exists) and the
        // window reports.
        void (*registerWithHub)(UIMgr* manager) = nullptr;
        void (*unregisterFromHub)(UIMgr* manager) = nullptr;
        void (*reportWindowEvent)(const WindowEvent& event) = nullptr;
        // The wait list: a load of the window id starts and ends (the wait indicator is up between).
        void (*beginLoadWait)(int32_t windowId) = nullptr;
        void (*endLoadWait)(int32_t windowId) = nullptr;
    };
    // Installs the parts that are set; the others stay as they were.
    static void InstallServices(const Services& services);
    // Installs the wide-screen parts: the flag kept in the data manager.
    static void InstallDataServices();
    // Uninstalls every part (tests).
    static void ResetServices();
    // The installed wait-list parts (nothing when not installed).
    static void BeginLoadWait(int32_t windowId);
    static void EndLoadWait(int32_t windowId);

    // Lifecycle.
    void Awake();
    void Start();
    void OnDestroy();

    // Root building (Start runs them; public for the tests of the steps).
    void AddEventSystem();
    void BuildUIRoot();
    void BuildLayers();
    // The wide-screen test of a screen: (float)width / (float)height > 1.54f.
    static bool IsWideScreenSize(int32_t width, int32_t height);
    // The canvas scaler's width/height blend for a screen: 1 when width / 960 > height / 540.
    static float WidthHeightBlendOf(int32_t width, int32_t height);

    // Start-up sequences: routines for StartRoutine.
    System::Collections::IEnumerator* PreloadWindows();
    System::Collections::IEnumerator* LoadResourceWindows();
    System::Collections::IEnumerator* LoadWindowsInSequence();
    // The loaded-window count / 13.
    static float GetPreloadProgress();
    static float GetLoadedWindowCount();
    static void SetLoadedWindowCount(float count);
    static void AddLoadedWindow();
    // Fills the window layer table (once: a second call raises on the first duplicate id).
    void RegisterWindowLayers();
    // Whether a show of the id can bring the window up: one registered, or one whose prefab the
    // asset loads may find (ResUpdateMgr::MayHoldAsset of the prefab name a show loads).
    bool CanShowWindow(int32_t id);
    // The table's layer of the id; the default layer (2) when it has none.
    UILayer GetWindowLayerOf(int32_t id);

    // Accessors.
    NuvraEngine::Camera* GetUICamera() const { return uiCamera; }
    NuvraEngine::Canvas* GetScreenCanvas() const { return screenCanvas; }
    NuvraEngine::Canvas* GetWorldCanvas() const { return worldCanvas; }
    NuvraEngine::UI::EventSystem* GetEventSystem() const { return eventSystem; }
    NuvraEngine::UI::GraphicRaycaster* GetRaycaster() const { return raycaster; }
    NuvraEngine::UI::CanvasScaler* GetScaler() const { return scaler; }
    UIAssetCache* GetAssetCache() const { return assetCache; }
    NuvraEngine::Vector2 GetCanvasSize();
    // The cached UI sprite of the name (UIAssetCache::GetAsset), null when unknown.
    static NuvraEngine::Sprite* GetCachedAsset(System::String* name);
    // The cached UI sprite named from two numbers (ComposeAssetName of kind a and value b); null
    // when they name nothing (a kind of 6 and above) or the cache lacks the name.
    static NuvraEngine::Sprite* GetCachedAssetByIds(int32_t a, int32_t b);
    void DisablePixelPerfect();
    // The map window's call: the screen canvas stops being pixel-perfect, whatever the flag.
    void SetCanvasPixelPerfect(bool flag);
    // The layer root (an index past the roots raises IndexOutOfRangeException).
    NuvraEngine::GameObject* GetLayerRoot(int32_t layer);
    int32_t GetLayerRootCount() const;
    // Parents the object under the layer's root, keeping its local values.
    void AttachToLayer(NuvraEngine::GameObject* gameObject, UILayer layer);

    // Registry. Adds the window under its id (and gives it that id); false, changing nothing,
    // when the id is registered already or the window is null.
    bool RegisterWindow(int32_t id, WindowBase* window);
    WindowBase* GetWindow(int32_t id);
    WindowBase* GetWindowByEnum(WindowId id) { return GetWindow(static_cast<int32_t>(id)); }
    // The window under id as its own class: a checked class test, so a window of another class
    // gives null; true only for a window of class T whose engine object is alive.
    template <class T>
    bool TryGetWindow(int32_t id, T*& window)
    {
        window = Runtime::As<T>(GetWindow(id));
        return NuvraEngine::Object::op_Implicit(window);
    }
    bool IsWindowVisible(int32_t id);
    bool IsWindowVisibleByEnum(WindowId id) { return IsWindowVisible(static_cast<int32_t>(id)); }
    static bool IsPreviousWindow(int32_t id);
    int32_t GetLastClosedWindowId() const;
    bool IsLoadingWindow(int32_t id) const;
    bool IsLoadingAnyWindow() const;
    void AddLoadingId(int32_t id);
    void RemoveLoadingId(int32_t id);

    // Showing and navigation.
    void ShowWindow(int32_t id, System::ArrayOf<int32_t>* args);
    void ShowWindowByEnum(WindowId id, System::ArrayOf<int32_t>* args) { ShowWindow(static_cast<int32_t>(id), args); }
    void HideWindow(int32_t id, bool notify);
    void HideWindowByEnum(WindowId id, bool notify) { HideWindow(static_cast<int32_t>(id), notify); }
    void OpenWindow(int32_t id, System::ArrayOf<int32_t>* args);
    void OpenWindowByEnum(WindowId id, System::ArrayOf<int32_t>* args) { OpenWindow(static_cast<int32_t>(id), args); }
    void PushWindow(int32_t id, System::ArrayOf<int32_t>* args);
    void Back();
    void GoBack() { Back(); }
    void ReplaceTopWindow(int32_t id, System::ArrayOf<int32_t>* args);
    void ReplaceWindow(int32_t id, System::ArrayOf<int32_t>* args) { ReplaceTopWindow(id, args); }
    void BackTo(int32_t id);
    void BackToMain() { BackTo(kMainWindowId); }
    void ReturnToMainScreen();
    void ShowHudWindows(bool withExtra);
    void HideHudWindows(bool withExtra);
    void SetWindowLayer(int32_t id, UILayer layer);
    // Opens what a clicked text link leads to, by its kind: 2 window args[0] with (args[1]); 3
    // window args[0] with args[1..6]; 4 the feature window (45) with (args[1]) when the feature
    // gate says args[1] is open, else the closed-feature tip. Other kinds do nothing. Too few
    // values raise IndexOutOfRangeException.
    void OpenLinkedWindow(const LinkInfo& link);

    // The navigation stack, bottom first (a copy), and its top id (0 when empty).
    static System::ArrayOf<NavEntry>* GetNavigationStack();
    static int32_t GetTopWindowId();
    // Empties the stack (tests; the game never clears it).
    static void ClearNavigationStack();
    const NavEntry& GetCurrentEntry() const { return currentEntry; }
    const NavEntry& GetLastHiddenEntry() const { return lastHiddenEntry; }
    const WindowEvent& GetLastWindowEvent() const { return lastWindowEvent; }
    bool IsUnwinding() const { return unwinding; }

    static void RegisterClass(Runtime::ClassBuilder<UIMgr>& builder);

    // The cached UI sprite names that start with the prefix, in the order of their numbers
    // (UIAssetCache::GetNamesWithPrefix).
    static System::ArrayOf<System::String*>* GetCachedAssetNames(System::String* prefix);

private:
    void Report(int32_t id, WindowEventKind kind);
    // The window shown the way ShowWindow shows a registered one (no report).
    static void ShowRegistered(WindowBase* window, System::ArrayOf<int32_t>* args);

    bool unwinding = false;
    System::Collections::Generic::Dictionary<int32_t, WindowBase*>* windows = nullptr;
    NavEntry currentEntry{};
    NavEntry lastHiddenEntry{};
    UIAssetCache* assetCache = nullptr;
    WindowEvent lastWindowEvent{};
    NuvraEngine::UI::EventSystem* eventSystem = nullptr;
    NuvraEngine::Camera* uiCamera = nullptr;
    NuvraEngine::Canvas* screenCanvas = nullptr;
    NuvraEngine::Canvas* worldCanvas = nullptr;
    NuvraEngine::UI::GraphicRaycaster* raycaster = nullptr;
    NuvraEngine::UI::CanvasScaler* scaler = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* layerRoots = nullptr;
    System::Collections::Generic::List<int32_t>* loadingIds = nullptr;
    System::Collections::Generic::Dictionary<int32_t, uint8_t>* windowLayers = nullptr;
};

// Registers the UI framework's classes in the game's assembly; later calls do nothing.
void RegisterGameUIClasses();
