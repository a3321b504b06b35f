// HudBadgeState: which notice marks the main screen (MainHudWindow, window 2) shows. Feature
// managers write their own flag (six bytes, flags 0 to 5) and ask for Refresh, which switches
// the summary mark (mark C) on exactly when flag 0, 2, 3 or 5 is set (flags 1 and 4 do not
// count). RefreshAllMarks polls the features' pending-work tests in a fixed order and switches
// marks A (table entries), K (handed to the function menu), J (entry list), M (lineup), N, O, P
// (repeat runs) and Q (flag 5). The tests of features not in the tree yet are hooks of
// HudBadgeSources (an absent hook answers false; an absent mark handler leaves mark K alone).
// Without a loaded main screen nothing is switched and nothing is raised; the flags keep their
// values. The main screen is told through the marks' change events (HudMarkChange). Plain
// singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

// What the badge state switches on the main screen's window (window 2). The window hears the
// changes from when it is made until it is destroyed and acts on them while the UI manager holds
// it under its id: Present only marks the change taken (the badge state asks its features only
// for a loaded main screen); Switch sets the notice mark of the letter ('A' + index; a missing
// mark is skipped) on or off; FunctionMenuMark hands mark K to the function menu's hook
// (HudBadgeState::HandFunctionMenuMark); Button33 switches button 33's mark on while the button
// is shown and the window-18 flag is set (HudBadgeState::AskButton33Notice, asked only then).
enum class HudMarkStep : uint8_t
{
    Present,
    Switch,
    FunctionMenuMark,
    Button33,
};

struct HudMarkChange
{
    HudMarkStep step = HudMarkStep::Present;
    char letter = 0;
    bool on = false;
    // Set by the main screen's window that acted on the change.
    bool taken = false;
};

struct HudBadgeSources
{
    bool (*tableEntryNotice)() = nullptr;       // mark A
    void (*handFunctionMenuMark)(NuvraEngine::GameObject* mark) = nullptr; // mark K
    bool (*entryListNotice)() = nullptr;        // mark J
    bool (*entryListLineupNotice)() = nullptr;  // mark M, through the lineup's hud flag
    bool (*fifthNotice)() = nullptr;            // mark O
    bool (*repeatRunUnclaimed)() = nullptr;     // mark P
    bool (*window18Flag)() = nullptr;           // the mark of button 33
};

class HudBadgeState final : public Singleton<HudBadgeState>
{
public:
    static constexpr int32_t kFlagCount = 6;

    HudBadgeState() {}

    uint8_t GetFlag(int32_t index) const;
    // Flags outside 0..5 are ignored.
    void SetFlag(int32_t index, uint8_t value);
    void Refresh();
    bool ComputeSummary();
    void RefreshAllMarks();
    void SetFlag5(uint8_t value);
    uint8_t GetFlag5() const { return flags[5]; }
    void RefreshButton33Mark();
    // Mark N alone, from its source (the badge checks' tick calls it every 2 s).
    void RefreshMarkN();
    static bool IsSummaryOn() { return summaryOn; }

    // The change events the main screen's window hears.
    static HubChannel<HudMarkChange*>& Changes();
    // Mark K to the function menu's hook (nothing without it).
    static void HandFunctionMenuMark(NuvraEngine::GameObject* mark);
    // The window-18 flag of button 33's mark (false without its source).
    static bool AskButton33Notice();

    static void SetSources(const HudBadgeSources& sources);
    static void ResetSources();

    static void RegisterClass(Runtime::ClassBuilder<HudBadgeState>& builder);

private:
    // Whether a main screen's window takes the marks (a Present change taken).
    static bool HasMainWindow();
    static void SwitchMark(char letter, bool on);

    uint8_t flags[kFlagCount] = {};

    static bool summaryOn;
};
