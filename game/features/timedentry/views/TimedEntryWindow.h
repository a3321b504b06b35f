// TimedEntryWindow: window 7, the list of the player's timed entries that TimedEffectMgr keeps
// (its display list), each cell with the entry's name and description texts, a countdown to its
// end, the icon of the entry's status-effect row (GameUtil::GetStatusEffectIconSprite) and, when
// the entry allows it, an action button that asks the server to remove the entry (4/117 with
// the last slot holding the id). A cell of an entry with id 0 is hidden and left as it
// is; an ended countdown shows the ended text. Once a cell has been filled the window ticks every
// second while it exists: it refreshes the list while shown and, once the countdown of the entry
// filled last has run out, asks the manager to check its entries. Refresh fills the window's own
// cells (one per shown entry, the cells past the entries hidden); the lines of a recycling list
// in its layout fill through Window7LineCell; the action test of an entry is a hook (absent: no
// button).
// Owned by the UI manager's registry; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Image;
class Text;
} // namespace NuvraEngine::UI

struct StatusEffectRow;

// One list cell.
class TimedEntryCell final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* infoText = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    NuvraEngine::GameObject* actionButton = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    int32_t index = 0;
    bool bound = false;

    // The action button's click: TimedEntryWindow::SelectByListIndex (index).
    void OnClick();

    static void RegisterClass(Runtime::ClassBuilder<TimedEntryCell>& builder);
};

class TimedEntryWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 7;
    static constexpr uint32_t kTitleText = 68725;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr const char* kEndedText = "Ended";

    TimedEntryWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void Update();
    void Step(float deltaTime);

    void FillCell(int32_t index, TimedEntryCell* cell);
    void Refresh();
    void Tick();
    void SetContentVisible(bool visible);
    static void SelectByListIndex(int32_t index);
    static void Close();
    bool IsTicking() const { return ticking; }

    // Whether an entry's row allows the action button (null: never).
    static void SetActionTest(bool (*test)(const StatusEffectRow& row));

    NuvraEngine::GameObject* list = nullptr;
    NuvraEngine::GameObject* content = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    System::ArrayOf<TimedEntryCell*>* cells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TimedEntryWindow>& builder);

private:
    System::DateTime lastEndTime{};
    bool ticking = false;
    float tickTimer = 0.0f;
};

// Registers window 7's classes and hands the effects' manager the list redraw (Refresh of the
// window registered under 7); later calls do nothing.
void RegisterTimedEntryClasses();
