// PopupQueueMgr: the queue of the popups window 9 (PopupWindow) shows: pending text records,
// pending number records (at most one: adding one first drops the newest pending one) and the
// records on screen. The window takes the oldest pending record of a kind (remembered as shown),
// releases it when its animation ends, and CheckIdle hides window 9 (notifying) once nothing is
// pending or shown. AddText and AddNumber queue a record and open window 9. Plain singleton;
// main thread.
// Block 4 of the game's features.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One popup: a text popup (text, duration) or a number popup (first and second value).
class PopupRecord final : public System::Object
{
public:
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    System::String* text = nullptr;
    NuvraEngine::Vector3 position{};
    float duration = 0.0f;
    NuvraEngine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};

    static void RegisterClass(Runtime::ClassBuilder<PopupRecord>& builder);
};

class PopupQueueMgr final : public Singleton<PopupQueueMgr>
{
public:
    static constexpr int32_t kWindowId = 9;

    PopupQueueMgr();

    void AddText(System::String* text, NuvraEngine::Color colour, NuvraEngine::Vector3 position, float duration);
    void AddNumber(uint32_t first, uint32_t second, NuvraEngine::Color colour, NuvraEngine::Vector3 position,
                   float duration);
    void OpenWindow9();

    bool HasPendingText() const;
    bool HasPendingNumber() const;
    PopupRecord* TakeNextText();
    PopupRecord* TakeNextNumber();
    void Release(PopupRecord* record);
    void CheckIdle();
    // Drop the pending records of a kind and reset the matching items of window 9.
    void ClearTexts();
    void ClearNumbers();
    int32_t GetShownCount() const;

    static void RegisterClass(Runtime::ClassBuilder<PopupQueueMgr>& builder);

private:
    System::Collections::Generic::List<PopupRecord*>* pendingTexts = nullptr;
    System::Collections::Generic::List<PopupRecord*>* pendingNumbers = nullptr;
    System::Collections::Generic::List<PopupRecord*>* shown = nullptr;
};
