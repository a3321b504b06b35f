// TierProgressWindow: the class of window 83, the player's tier (0 to 20) with the next tier, the
// points still needed (text 20418) and the points against the next threshold (text 20146 and the
// bar), over a list of the 20 tier rows scrolled to the player's tier. The figures come from the
// tier table (TierTableMgr, which sends 3/101 once while the table is not in and answers when it
// arrives); every show and every visible refresh clears the figures and asks again. From tier 20
// on the next tier and the remaining points are hidden and the progress reads the last tier's
// threshold twice with a full bar. Points past the next threshold show 0 remaining. Its parts are
// found by name below the window when it is set up (the k...Name constants); a missing one is
// skipped. Owned by the UI manager's registry; main thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;

namespace NuvraEngine::UI
{
class Image;
class RawImage;
class Text;
} // namespace NuvraEngine::UI

class TierProgressWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 83;
    static constexpr int32_t kTopTier = 20;
    static constexpr int32_t kRowCount = 20;
    static constexpr uint32_t kRemainingText = 20418;
    static constexpr uint32_t kProgressText = 20146;
    // The colour table's near-white, the colour of the tier names.
    static constexpr int32_t kTierNameColour = 1;
    // The next tier's name sits after the remaining figure: 12 units a digit past 128, at 132.
    static constexpr float kDigitWidth = 12.0f;
    static constexpr float kNextTierX = 128.0f;
    static constexpr float kNextTierY = 132.0f;
    static constexpr const char* kPictureFile = "tier_progress_art";
    static constexpr const char* kPictureName = "Picture";
    static constexpr const char* kTierName = "TierText";
    static constexpr const char* kNextTierName = "NextTierText";
    static constexpr const char* kRemainingName = "RemainingText";
    static constexpr const char* kProgressName = "ProgressText";
    static constexpr const char* kBarName = "ProgressBar";
    static constexpr const char* kListName = "TierList";

    TierProgressWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;

    void InitList();
    void Refresh();
    // The tier table's answer: the player's tier, its points, the next tier's threshold (the
    // largest unsigned value from tier 20 on) and the threshold of the last entry.
    void OnTierData(int32_t tier, int32_t points, int32_t next, int32_t top);
    void ScrollToTier(int32_t row);

    void BackToMain();
    void Back();
    void NextLine();
    void PreviousLine();
    void OpenWindow78();

    LoopScrollList* GetList() const { return tierList; }

    // The tier's colour on a tier name.
    static void ApplyTierStyle(int32_t tier, NuvraEngine::UI::Text* text);

    static void RegisterClass(Runtime::ClassBuilder<TierProgressWindow>& builder);

private:
    NuvraEngine::UI::RawImage* picture = nullptr;
    NuvraEngine::UI::Text* tierText = nullptr;
    NuvraEngine::UI::Text* nextTierText = nullptr;
    NuvraEngine::UI::Text* remainingText = nullptr;
    NuvraEngine::UI::Text* progressText = nullptr;
    NuvraEngine::UI::Image* progressBar = nullptr;
    LoopScrollList* tierList = nullptr;
};

void RegisterTierProgressWindowClasses();
