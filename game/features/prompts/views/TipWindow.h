// TipWindow: window 5, the short texts shown over every other screen. Four displays run side by
// side, each driven by the per-frame Update and stopping by itself:
// - floating tips (style 7): two slots; a queued text takes a free slot when the other slot is
//   free or its tip is at least kSlotLife - 0.75 s old; a slot rises after kRiseStart, fades after
//   kFadeStart and is cleared at kSlotLife. A text equal to the last queued one is queued once;
// - announcements (style 8): one scrolling line, urgent ones (flag set) first, a fixed step a
//   frame (fast until the switch point, then slow), hidden once past the left end;
// - the item tip (style 9): icon and name of the display record of the id, the message, shown
//   for itemTipTime seconds;
// - the sliding panel (style 12): slides in, holds, slides out.
// Every Show, whatever the style, ends with window 5 shown through the UI manager (no
// arguments); styles 10, 11 and others only show it. Nothing hides the window: an idle tip
// window is visible with its displays hidden.
// The prompt manager's tips (PromptChanges.h) reach the window from when it is made until it is
// destroyed; it shows them while the UI manager holds it under window 5.
//
// Texts come from the server and the tables: they are queued as plain text with the game's
// colour markup only (PromptText), and each queue holds at most kQueueLimit texts, the oldest
// dropped. Element references the prefab leaves empty are looked up by name in OnInit; missing
// elements are skipped, the window's own state (the observers) is kept either way. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/features/prompts/PromptChanges.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class GameObject;
class RectTransform;
}

namespace NuvraEngine::UI
{
class Image;
class Text;
}

// One floating-tip slot.
class TipSlot final : public System::Object
{
public:
    void SetActive(bool value);
    bool IsActive() const { return active; }
    bool IsRisen() const { return risen; }
    void SetRisen(bool value) { risen = value; }
    void Reset();
    void SetText(System::String* value);
    System::String* GetText() const { return shownText; }

    bool active = false;
    bool risen = false;
    float age = 0.0f;
    NuvraEngine::RectTransform* root = nullptr;
    NuvraEngine::UI::Text* text = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* backs = nullptr;
    System::String* shownText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TipSlot>& builder);
};

class TipWindow final : public WindowBase, public IGameEventListener<TipChange>
{
public:
    static constexpr int32_t kWindowId = kTipWindowId;
    static constexpr int32_t kSlotCount = 2;
    static constexpr int32_t kQueueLimit = 32;
    static constexpr float kFadeStart = 1.0f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kRiseStart = 0.5f;
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kSlotLife = 3.0f;
    static constexpr float kSlotPadding = 20.0f;

    TipWindow();
    // The tip window the UI manager holds under window 5 while it is alive (null without a kept UI
    // manager).
    static TipWindow* Registered();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    // The per-frame step (frame time from the engine's clock); UpdateFor takes it as given.
    void Update();
    void UpdateFor(float deltaTime);

    void Show(int32_t style, System::String* text, int32_t id, bool flag);
    // A tip of the prompts, shown while the window is the registered one.
    void OnGameEvent(TipChange change) override;
    // Leaves the prompts' tips (joined when the window is made).
    void OnDestroy();
    // The entry point of the tip handler: Show (style, text, value, flag).
    void ShowTip(int32_t style, System::String* text, int32_t value, bool flag) { Show(style, text, value, flag); }
    void AddFloatingTip(System::String* text);
    void SetMarqueeVisible(bool show);
    bool IsMarqueeVisible() const { return marqueeShowing; }
    void SetItemTipVisible(bool show);
    bool IsItemTipVisible() const { return itemTipShown; }
    void SetPanelVisible(bool show);
    bool IsPanelVisible() const { return panelShown; }
    void HideAll();
    void EnsureSlots();

    // The text, style and value of the last tip that took a text; null before any.
    System::String* GetTipText() const { return tipText; }
    int32_t GetTipStyle() const { return tipStyle; }
    int32_t GetTipValue() const { return tipValue; }
    int32_t GetFloatQueueCount() const;
    System::String* GetFloatQueued(int32_t index) const;
    TipSlot* GetSlot(int32_t index) const;
    bool IsFloatActive() const { return floatActive; }
    bool IsMarqueeActive() const { return marqueeActive; }
    System::String* GetMarqueeText() const { return marqueeShown; }
    float GetMarqueeX() const { return marqueeX; }
    int32_t GetMarqueeQueueCount() const;
    System::String* GetItemTipMessage() const { return itemTipMessage; }
    System::String* GetItemTipNameText() const { return itemTipNameText; }
    bool IsItemTipActive() const { return itemTipActive; }
    bool IsPanelActive() const { return panelActive; }
    int32_t GetPanelState() const { return panelState; }
    float GetPanelX() const { return panelX; }
    System::String* GetPanelMessage() const { return panelMessage; }

    // Layout elements (set in the prefab or found by name in OnInit).
    NuvraEngine::RectTransform* marqueeBack = nullptr;
    NuvraEngine::UI::Text* marqueeText = nullptr;
    float marqueeFastStep = 0.0f;
    float marqueeSlowStep = 0.0f;
    float marqueeLeadIn = 0.0f;
    // Width of the announcement strip when there is no strip element.
    float marqueeWidth = 0.0f;
    System::ArrayOf<NuvraEngine::RectTransform*>* slotRoots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* slotBacks = nullptr;
    NuvraEngine::RectTransform* itemTipBox = nullptr;
    NuvraEngine::UI::Image* itemTipIcon = nullptr;
    NuvraEngine::UI::Text* itemTipName = nullptr;
    NuvraEngine::UI::Text* itemTipText = nullptr;
    float itemTipTime = 0.0f;
    NuvraEngine::RectTransform* panel = nullptr;
    NuvraEngine::GameObject* panelMarker = nullptr;
    NuvraEngine::UI::Image* panelIcon = nullptr;
    NuvraEngine::UI::Text* panelText = nullptr;
    float panelSlideTime = 1.0f;
    float panelHoldTime = 0.0f;
    // Width of the sliding panel when there is no panel element.
    float panelWidth = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<TipWindow>& builder);

private:
    void StepMarquee();
    void StepFloatingTips(float deltaTime);
    void StepItemTip(float deltaTime);
    void StepPanel(float deltaTime);
    void SetIconFromId(int32_t id, bool itemTip);
    void SetMarqueeX(float x);
    void SetPanelX(float x);
    static void PushBounded(System::Collections::Generic::List<System::String*>* queue, System::String* text);

    System::String* tipText = nullptr;
    int32_t tipStyle = 0;
    int32_t tipValue = 0;
    bool marqueeShowing = false;
    bool marqueeActive = false;
    System::Collections::Generic::List<System::String*>* marqueeUrgent = nullptr;
    System::Collections::Generic::List<System::String*>* marqueeQueue = nullptr;
    System::String* marqueeShown = nullptr;
    float marqueeStartX = 0.0f;
    float marqueeSwitchX = 0.0f;
    float marqueeX = 0.0f;
    System::ArrayOf<TipSlot*>* slots = nullptr;
    System::Collections::Generic::List<System::String*>* floatQueue = nullptr;
    bool floatActive = false;
    bool itemTipShown = false;
    bool itemTipActive = false;
    float itemTipTimer = 0.0f;
    System::String* itemTipMessage = nullptr;
    System::String* itemTipNameText = nullptr;
    bool panelShown = false;
    bool panelActive = false;
    int32_t panelState = 0;
    float panelTimer = 0.0f;
    float panelX = 0.0f;
    System::String* panelMessage = nullptr;
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterTipWindowClasses();
