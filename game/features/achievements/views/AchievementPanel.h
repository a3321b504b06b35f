// AchievementPanel: window 36's panel of mode 0, a plain object the window makes on the first
// mode-0 show and keeps. Tab 0 lists the achievement categories, the achievements of the
// selected category (rows shown on this client platform, unclaimed before claimed, reached before
// locked, then by sort key) with their status and claim button, and the milestone track with its
// progress bar over the number of reached achievements. Tab 1 lists the titles (owned ones
// first), the title worn, its plate and the sum of the owned titles' bonuses; the equip button
// wears the selected title or takes it off. Every widget is window 36's; a missing one is left
// alone. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/data/records/AchievementRow.h"
#include "game/features/achievements/views/IWindowPanel.h"

#include <cstdint>

class Window36;

namespace NuvraEngine::UI
{
class Slider;
class Toggle;
} // namespace NuvraEngine::UI
namespace System::Collections::Generic
{
template <class T>
class List;
}

class AchievementPanel final : public IWindowPanel, public IPanelListFiller, public IPanelTabs
{
public:
    static constexpr uint8_t kMilestoneKind = 15;
    static constexpr uint8_t kStatusClaimed = 1;
    static constexpr uint8_t kStatusClaimable = 2;
    static constexpr uint8_t kStatusLocked = 3;
    static constexpr uint32_t kFirstTabText = 20513;
    static constexpr uint32_t kSecondTabText = 20514;
    static constexpr uint32_t kLockedText = 20516;
    static constexpr uint32_t kClaimedText = 20009;
    static constexpr uint32_t kClaimableText = 20515;
    static constexpr uint32_t kCaptionText = 20517;
    static constexpr uint32_t kNoTitleText = 21560;
    static constexpr uint32_t kNoBonusText = 21415;
    static constexpr uint32_t kBonusFormatText = 20733;
    static constexpr uint32_t kEquipText = 20521;
    static constexpr uint32_t kPreviewTitleText = 28042;
    static constexpr uint32_t kPreviewText = 21564;
    static constexpr int32_t kCategoryNameKind = 6;
    static constexpr int32_t kNameKind = 2;
    static constexpr int32_t kDescriptionKind = 3;
    static constexpr int32_t kTitleNameKind = 4;
    static constexpr int32_t kTitleDescriptionKind = 5;
    // The fixed names of the two item kinds of tab 0 (any other root name is a category item).
    static constexpr const char* kAchievementItemName = "AchievementItem";
    static constexpr const char* kMilestoneItemName = "MilestoneItem";
    static constexpr const char* kProgressBarName = "MilestoneBar";
    static constexpr const char* kCaptionName = "Caption";
    // Under the first page: the five areas the achievement tab shows or hides.
    static constexpr const char* kAreaNames[5] = {"AreaA", "AreaB", "AreaC", "AreaD", "AreaE"};
    // Under the second page: the three captions, and the title display with its no-title mark and
    // its two plate images.
    static constexpr const char* kTitleCaptionNames[3] = {"Caption1", "Caption2", "Caption3"};
    static constexpr uint32_t kTitleCaptionTexts[3] = {20519, 20521, 20520};
    static constexpr const char* kTitleDisplayName = "TitleDisplay";
    static constexpr const char* kNoTitleName = "NoTitle";
    static constexpr const char* kPlateNames[2] = {"Plate1", "Plate2"};
    // A title's plate: the head plate's title frame of the title's plate kind.
    static constexpr const char* kPlateFormat = "title_frame_%u";
    static constexpr const char* kTakeOffText = "-";
    static constexpr const char* kOwnedCountSeparator = "/";
    static constexpr const char* kBonusSeparator = " ";

    explicit AchievementPanel(Window36* window) : window(window) {}

    void Open() override;
    void Close() override;
    void SelectTab(bool second) override { SetTab(second ? 1 : 0); }
    void FillItem(int32_t index, PanelListItemView& view) override;
    IPanelListFiller* AsListFiller() override { return this; }
    IPanelTabs* AsTabs() override { return this; }

    void SetTab(uint8_t value);
    void Refresh() { SetTab(tab); }
    // After a claim reply: the selected category's rows again.
    void ReloadAchievements() { BuildAchievementList(static_cast<uint8_t>(category + 1)); }
    void BuildAchievementList(uint8_t categoryByte);
    void SelectCategory(int32_t index);
    void FillAchievementPage();
    void UpdateProgressBar();

    // Status (claimed, claimable, locked) and its button text.
    static uint8_t GetStatus(uint16_t reachedFlag, uint16_t claimedFlag, uint32_t& textId);

    // Tab 1.
    void FillTitlePage();
    void BuildTitleList(NuvraEngine::UI::Toggle* ownedOnly);
    void ShowTitleDetail();
    System::String* BuildBonusSummary() const;
    void EquipSelectedTitle();

    // Item buttons.
    void OnItemButton(int32_t index);
    void OnClaimMilestone(int32_t index);
    void OnRewardPreview(int32_t index);

    uint8_t GetTab() const { return tab; }
    int32_t GetCategory() const { return category; }
    int32_t GetSelectedTitle() const { return selectedTitle; }
    System::Collections::Generic::List<AchievementRow>* GetAchievements() const { return achievements; }

    static void RegisterClass(Runtime::ClassBuilder<AchievementPanel>& builder);

private:
    void FillCategoryItem(int32_t index, PanelListItemView& view);
    void FillAchievementItem(int32_t index, PanelListItemView& view);
    void FillMilestoneItem(int32_t index, PanelListItemView& view);
    void FillTitleItem(int32_t index, PanelListItemView& view);
    bool IsTitleOwned(int32_t index) const;

    Window36* window = nullptr;
    uint8_t tab = 0;
    bool titleListReady = false;
    NuvraEngine::UI::Slider* progressBar = nullptr;
    int32_t category = 0;
    int32_t selectedTitle = 0;
    System::Collections::Generic::List<AchievementRow>* achievements = nullptr;
};

// Installs the panel factory of window 36's mode 0 (its classes registered once; any number of
// calls, in any order with the other mode's panel).
void InstallAchievementPanel();
