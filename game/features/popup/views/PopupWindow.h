// PopupWindow: window 9, the short animated popups FloatTextMgr queues: text popups (a coloured
// text that pops up, rises 50 units over its item's scale value in seconds and shrinks away from
// half of it) and
// number popups (a value that rises 30 units, rolls through random values of its digit count and
// settles on the new value zero-padded to that count, with an arrow turned up or down). Each kind
// has a pool of five items (the template and four copies under the window) and its own pacing: a
// record starts at most every 0.6 s (texts) or 1.2 s (numbers), one interval after the window
// went idle. A record is taken from the queue only when an item of its kind is free, so every
// record taken is shown and released. Hiding the window resets every item. Owned by the UI
// manager's registry; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Image;
class Text;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Tweener;
}

class FloatTextItem;

// One pooled popup item.
class PopupItem final : public System::Object
{
public:
    bool active = false;
    bool stopped = true;
    int32_t digits = 0;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::RectTransform* back = nullptr;
    NuvraEngine::RectTransform* valueRect = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Image* arrow = nullptr;
    DG::Tweening::Tweener* tween = nullptr;
    FloatTextItem* record = nullptr;
    bool numberItem = false;
    float elapsed = 0.0f;
    // Number popups: 0 rising, 2 rolling, 3 settled.
    int32_t phase = 0;

    void Setup(int32_t digitCount, uint32_t first, uint32_t second);
    // While not stopped: a random value of `digits` digits.
    void Roll();
    void Stop();
    // Inactive, stopped, hidden, its tween killed and its record released.
    void Reset();
    // The animation's frame at `time` seconds from its start.
    void Apply(float time);
    void Finished();

    static void RegisterClass(Runtime::ClassBuilder<PopupItem>& builder);
};

class PopupWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 9;
    static constexpr int32_t kPoolSize = 5;
    static constexpr float kTextInterval = 0.6f;
    static constexpr float kNumberInterval = 1.2f;
    static constexpr float kNumberSeconds = 1.4f;
    static constexpr int32_t kSiblingIndex = 10;
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kBackName = "Back";
    static constexpr const char* kValueName = "Value";
    static constexpr const char* kArrowName = "Arrow";

    PopupWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void Update();
    void Step(float deltaTime);

    void ResetTextItems();
    void ResetNumberItems();
    void ResetTimers();
    PopupItem* GetTextItem(int32_t index) const;
    PopupItem* GetNumberItem(int32_t index) const;
    // The decimal length of a value (1 for 0).
    static int32_t DigitCount(uint32_t value);

    NuvraEngine::GameObject* textTemplate = nullptr;
    NuvraEngine::GameObject* numberTemplate = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<PopupWindow>& builder);

private:
    System::ArrayOf<PopupItem*>* BuildPool(NuvraEngine::GameObject* source, bool numbers);
    static PopupItem* FreeItem(System::ArrayOf<PopupItem*>* items);
    void ShowNextText();
    void ShowNextNumber();

    float textTimer = 0.0f;
    float numberTimer = 0.0f;
    System::ArrayOf<PopupItem*>* textItems = nullptr;
    System::ArrayOf<PopupItem*>* numberItems = nullptr;
};

// Registers the popup window's and its queue's classes and hands the queue the resets of the
// window's items; later calls do nothing.
void RegisterPopupClasses();
