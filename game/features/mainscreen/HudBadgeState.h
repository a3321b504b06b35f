// HudBadgeState: which notice marks the main screen (MainHudWindow, window 2) shows. Feature
// managers write their own flag (six bytes, flags 0 to 5) and ask for Refresh, which switches
// the summary mark (mark C) on exactly when flag 0, 2, 3 or 5 is set (flags 1 and 4 do not
// count). RefreshAllMarks polls the features' pending-work tests in a fixed order and switches
// marks A (table entries), K (handed to the function menu), J (entry list), M (lineup), N, O, P
// (repeat runs) and Q (flag 5). The tests of features not in the tree yet are hooks of
// HudBadgeSources (an absent hook answers false; an absent mark handler leaves mark K alone).
// Without a loaded main screen nothing is switched and nothing is raised; the flags keep their
// values. Plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class WindowBase;

// What the badge state switches on the main screen's window, which implements it: its notice
// marks ('A' + index, null when absent), button 33's mark and whether button 33 is shown.
class IHudMarks
{
public:
    virtual NuvraEngine::GameObject* GetHudMark(char letter) const = 0;
    virtual NuvraEngine::GameObject* GetButton33Mark() const = 0;
    virtual bool IsButton33Enabled() = 0;

protected:
    ~IHudMarks() = default;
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

    static void SetSources(const HudBadgeSources& sources);
    static void ResetSources();

    static void RegisterClass(Runtime::ClassBuilder<HudBadgeState>& builder);

private:
    static constexpr int32_t kMainWindowId = 2;

    // The marks of the cached window 2 when it has them; looked up again once gone.
    IHudMarks* GetMainWindow();

    WindowBase* mainWindow = nullptr;
    uint8_t flags[kFlagCount] = {};

    static bool summaryOn;
};
