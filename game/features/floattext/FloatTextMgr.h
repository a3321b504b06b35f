// FloatTextMgr: the queue between the code that announces a short text or a value change (an
// old number turning into a new one) and window 9, the overlay that floats them across the
// screen. Feature code adds an item (AddText, ShowValueChange) and opens window 9 (OpenWindow9);
// the window takes pending items one at a time (TakeText, TakeValueChange: the first pending item
// moves to the shown list) and releases each when its animation ends. At most one value change
// waits: a new one replaces the pending one. ShowValueChange of equal values adds nothing; a rise
// (compared as unsigned 32-bit numbers) is coloured with palette entry 23, anything else with
// entry 12. HideWindowIfIdle hides window 9 (with notification) once nothing is pending or shown.
// A clear also resets window 9's text or value slots through the resets its class installs
// (SetSlotResetters; none installed: nothing to reset). Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class FloatTextItem final : public System::Object
{
public:
    FloatTextItem() {}
    int32_t OldValue = 0;
    int32_t NewValue = 0;
    System::String* Caption = nullptr;
    NuvraEngine::Vector3 StartPosition{};
    float Scale = 0.0f;
    NuvraEngine::Color Colour{};

    static void RegisterClass(Runtime::ClassBuilder<FloatTextItem>& builder);
};

class FloatTextMgr : public Singleton<FloatTextMgr>
{
public:
    using Items = System::Collections::Generic::List<FloatTextItem*>;
    static constexpr int32_t kWindowId = 9;
    static constexpr float kScale = 1.5f;
    static constexpr int32_t kRiseColour = 23;
    static constexpr int32_t kFallColour = 12;
    static constexpr float kValueChangeY = -170.0f;

    FloatTextMgr();

    void AddText(System::String* text, float r, float g, float b, float a, float x, float y, float z);
    void AddTextScaled(System::String* text, float r, float g, float b, float a, float x, float y, float z,
                       float scale);
    void ShowValueChange(int32_t oldValue, int32_t newValue);
    void AddValueChange(int32_t oldValue, int32_t newValue, float r, float g, float b, float a, float x, float y,
                        float z, float scale);

    // The first pending item, moved to the shown list; null when none is pending.
    FloatTextItem* TakeText();
    FloatTextItem* TakeValueChange();
    void Release(FloatTextItem* item);

    int32_t GetPendingTextCount() const;
    int32_t GetPendingValueCount() const;
    int32_t GetShownCount() const;

    void ClearTexts();
    void ClearValueChanges();
    void HideWindowIfIdle();
    bool IsIdle() const;

    static void OpenWindow9();
    // (): window 9's text slots, respectively value slots, reset when it is loaded (null: none).
    static void SetSlotResetters(void (*texts)(), void (*values)())
    {
        s_ResetTextSlots = texts;
        s_ResetValueSlots = values;
    }

    static void RegisterClass(Runtime::ClassBuilder<FloatTextMgr>& builder);

private:
    FloatTextItem* Take(Items* pending);

    Items* PendingTexts;
    Items* PendingValueChanges;
    Items* ShownItems;

    static inline void (*s_ResetTextSlots)() = nullptr;
    static inline void (*s_ResetValueSlots)() = nullptr;
};

// Registers the queue's classes; later calls do nothing.
void RegisterFloatTextClasses();
