// WindowBase: the base component of every game window. A window is the component on the root
// object of a window prefab; the UI manager clones the prefab, runs InitAfterLoad once and
// registers the window under the id parsed from its name (GetWindowName: two fixed characters,
// the id in three decimal digits, optionally more). From then on it is shown and hidden through
// SetVisible and Show. While the loading mark is set, SetVisible and Show do not act: each
// starts a deferred call (WindowDeferredCall) that polls the mark every half second for up to
// ten seconds and then repeats the call through the virtual slot (deferring again while the mark
// is still set). Calls on a window whose game object is gone do nothing. Windows supply
// GetWindowName, OnVisible, OnShow, InitWidgets and OnInit; the base ones do nothing (the base
// name is empty, so a plain WindowBase cannot go through InitAfterLoad). Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/ui/UILayer.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class GameObject;
}

class WindowBase : public CachedBehaviour
{
public:
    virtual System::String* GetWindowName();
    // Loading: a deferred call. Else the game object's active state, shown, OnVisible (visible).
    virtual void SetVisible(bool visible);
    // Loading: a deferred call. Else activates the object, shown = true, then OnShow (args) when
    // args is not null (even empty), else OnVisible (true).
    virtual void Show(System::ArrayOf<int32_t>* args);
    virtual void OnVisible(bool) {}
    virtual void OnShow(System::ArrayOf<int32_t>*) {}
    virtual void InitWidgets() {}
    virtual void OnInit() {}

    // Local rotation zero and local scale one (the position is kept), the texts localized,
    // InitWidgets, ParseWindowId, OnInit, the object deactivated (shown untouched), then loading
    // cleared and initialized set. A name that does not parse raises (FormatException,
    // ArgumentOutOfRangeException) before anything after InitWidgets ran.
    void InitAfterLoad();
    // windowId = the number in characters 2 to 4 of GetWindowName (the runtime's integer parse).
    void ParseWindowId();
    // The id in characters 2 to 4 of a window name; raises for a null name, one shorter than
    // five characters or characters 2 to 4 that do not parse.
    static int32_t ParseIdOfName(System::String* name);
    // Every Text on the object and its descendants whose objects are active in the hierarchy
    // (disabled components included) gets its text-id marker resolved (TextUtil::ResolveTextKey);
    // then, text by text, a text with the game's colour markup is expanded (TextMarkup).
    static void LocalizeTexts(NuvraEngine::GameObject* gameObject);
    // Every Text on the object and its descendants (inactive ones included, so that the copies of a
    // template have it too) whose font is missing takes the game's UI font, the built-in
    // FontPrewarmMgr::kFontName, and one warning names the window, the first such element and how
    // many there are (never a window whose texts draw nothing in silence). Without the built-in
    // font the texts keep none and the warning says so. Answers how many texts lacked a font.
    static int32_t GiveTextsTheFallbackFont(NuvraEngine::GameObject* gameObject);

    bool IsShown() const { return shown; }
    bool IsInitialized() const { return initialized; }
    bool get_Initialized() const { return initialized; }
    bool IsLoading() const { return loading; }
    void SetLoading(bool value) { loading = value; }
    int32_t GetWindowId() const { return windowId; }
    // The registry gives a window its id when it is registered by code rather than loaded.
    void SetWindowId(int32_t id) { windowId = id; }
    UILayer GetLayer() const { return layer; }
    void SetLayer(UILayer value) { layer = value; }

    static void RegisterClass(Runtime::ClassBuilder<WindowBase>& builder);

private:
    // The window's game object; null when the window or its object is gone.
    NuvraEngine::GameObject* LiveGameObject();

    bool loading = false;
    bool initialized = false;
    bool shown = false;
    int32_t windowId = 0;
    UILayer layer = UILayer::Base;
};
