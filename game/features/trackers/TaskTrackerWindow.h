// TaskTrackerWindow: window 51, the task tracker beside the open world: the tracker slot it shows
// (TrackerMgr's slots 1 to 5 are its tracks) with the track's title in the track's colour (tracks
// 1-3 texts 20365-20367, track 4 text 20784, track 5 text 161751), the task's name (its tracked
// record's title text) and the description (the slot's step text); a slot without a record shows
// empty texts. Shown while neither its track nor track 1 holds a task, it has the slots built
// again from the player's counters first (TrackerMgr::Refresh). It installs itself as TrackerMgr's window when it initialises and leaves when it
// is destroyed, so the manager's track switching (slots 1 to 3 only while 4 and 5 are empty)
// reaches it. The shortcut buttons open windows 42 and 134. SetFlash(true) fades the flash
// graphic's alpha to 0 and back to 1 (0.5 s each) without end, SetFlash(false) stops it and gives
// the graphic the colour it had at init; every showing or hiding stops it. Built so far: the
// track, title and task texts, the shortcuts and the flash; the walk to the task's target, the level hint, the automatic-task
// switch, the instance-scene panel and its counter wait for their managers (the task rows'
// targets and levels, the automatic-task and scene managers). Owned by the UI manager's registry;
// main thread. Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"
#include "game/features/trackers/TrackerMgr.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Graphic;
class Text;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Sequence;
}

class TaskTrackerWindow final : public WindowBase, public TrackerWindow
{
public:
    static constexpr int32_t kWindowId = 51;
    static constexpr uint32_t kHeaderText = 20636;
    static constexpr uint32_t kTrackTitleTexts[TrackerMgr::kSlotCount] = {20365, 20366, 20367, 20784, 161751};
    static constexpr int32_t kWindow42 = 42;
    static constexpr int32_t kWindow134 = 134;
    static constexpr char kWindowName[] = "UI051TaskTracker";
    // The format around a track's title.
    static constexpr char kTitleFormat[] = "[{0}]";

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnDestroy();

    // TrackerMgr's view of the window.
    int32_t GetShownSlot() override { return shownSlot; }
    void ShowSlot(int32_t slotNo) override;
    void Redraw() override { ShowTaskText(); }

    void ShowTrack1() { ShowSlot(1); }
    void ShowTrack2() { ShowSlot(2); }
    void ShowTrack3() { ShowSlot(3); }
    void ShowTrack4() { ShowSlot(4); }
    void ShowTrack5() { ShowSlot(5); }
    void ShowTaskText();
    // The title in its colour inside the title format; the name and description emptied.
    void SetTitle(System::String* text, NuvraEngine::Color colour);
    void SetFlash(bool on);
    void OnClickWindow42();
    void OnClickWindow134();

    // The colour of track 1..5's title.
    static NuvraEngine::Color GetTrackColor(int32_t slotNo);

    static void RegisterClass(Runtime::ClassBuilder<TaskTrackerWindow>& builder);

    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* taskNameText = nullptr;
    NuvraEngine::UI::Text* taskDescText = nullptr;
    NuvraEngine::UI::Graphic* flashGraphic = nullptr;
    DG::Tweening::Sequence* flashTween = nullptr;
    NuvraEngine::Color flashColor{};
    NuvraEngine::UI::Text* headerText = nullptr;

    static constexpr float kFlashFadeSeconds = 0.5f;

private:
    TrackerSlot* CurrentSlot() const;

    int32_t shownSlot = 1;
};

// Registers window 51; later calls do nothing.
void RegisterTaskTrackerWindowClasses();
