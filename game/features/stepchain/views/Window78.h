// Window78: the class of window 78, the step chain's main window: the player's tier with its
// progress towards the next tier (the tier table of 3/101), the player's currency amount and the
// chain's list, two entries a line. Its parts are found by name below the window when it is set
// up (the k...Name constants; the list the prefab refers to, when it does, stays); a missing part
// is skipped by every operation. Showing it (or a
// refresh) asks the tier table for the player's tier; the answer, at once or once 3/101 arrives,
// fills the tier texts (both tier names in near-white) and the bar. The list's lines fill
// themselves from the step chain's list rows. Buttons open window 83, window 77 and go back. Owned by the
// UI manager's registry; main thread. InstallView lets the step chain's refreshes reach it.
// Block 8 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The widgets of one step of window 78's list (null parts are skipped): the step row's title and
// description and the mark shown while the row's state is not 0.
struct StepListCell
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* titleText;
    NuvraEngine::UI::Text* descriptionText;
    NuvraEngine::GameObject* stateMark;

    bool Equals(const StepListCell& other) const
    {
        return root == other.root && titleText == other.titleText && descriptionText == other.descriptionText &&
               stateMark == other.stateMark;
    }
    static void RegisterClass(Runtime::ClassBuilder<StepListCell>& builder);
};

// One line of window 78's list: two cells, showing the step chain's list rows 2 x line and
// 2 x line + 1 (StepChainMgr::TryGetListRow); a cell past the rows is hidden.
class StepListLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCells = 2;

    StepListLine();

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    System::ArrayOf<StepListCell>* cells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<StepListLine>& builder);
};

class Window78 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 78;
    static constexpr int32_t kWindow77 = 77;
    static constexpr int32_t kWindow83 = 83;
    static constexpr int32_t kItemsPerLine = 2;
    // The last tier with a next one.
    static constexpr uint32_t kLastTierWithNext = 19;
    static constexpr uint32_t kProgressText = 20146;
    static constexpr uint8_t kCurrency = 1;
    static constexpr float kNextTierGap = 10.0f;
    // The colour table's near-white, the colour of both tier names.
    static constexpr int32_t kTierNameColour = 1;
    static constexpr const char* kListName = "EntryList";
    static constexpr const char* kBalanceName = "Balance";
    static constexpr const char* kTierName = "Tier";
    static constexpr const char* kRemainingName = "Remaining";
    static constexpr const char* kNextTierName = "NextTier";
    static constexpr const char* kProgressName = "Progress";
    static constexpr const char* kBarName = "ProgressBar";
    static constexpr const char* kNextTierGroupName = "NextTierGroup";
    static constexpr const char* kNextTierObjectName = "NextTierObject";
    static constexpr const char* kSectionNames[3] = {"Section1", "Section2", "Section3"};

    Window78() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // The tier figures again, then the list (the chain's data changed).
    void Refresh();
    // The tier figures only.
    void UpdateTier();
    void RefreshTier();
    // The tier table's answer: the player's tier, its points, the points the next tier needs and
    // the requirement of the last tier.
    void OnTierInfo(int32_t tier, int32_t points, int32_t needed, int32_t lastRequirement);

    void OnWindow83Button();
    void OnWindow77Button();
    void OnBackButton();

    LoopScrollList* GetList() const { return entryList; }

    // Window 78 of the UI manager while it is shown and of this class, else null.
    static Window78* GetShown();
    // Has the step chain's refreshes of windows 78 and 77 reach the shown windows (window 78:
    // Refresh, the page refresh UpdateTier; window 77: Refresh). The main screen's two chain
    // objects have no class here: the view answers them as not shown.
    static void InstallView();

    static void RegisterClass(Runtime::ClassBuilder<Window78>& builder);

private:
    void FillList();
    void ShowSections();

    LoopScrollList* entryList = nullptr;
    NuvraEngine::UI::Text* balanceLabel = nullptr;
    NuvraEngine::UI::Text* tierLabel = nullptr;
    NuvraEngine::UI::Text* remainingLabel = nullptr;
    NuvraEngine::UI::Text* nextTierLabel = nullptr;
    NuvraEngine::UI::Text* progressLabel = nullptr;
    NuvraEngine::UI::Image* progressBar = nullptr;
    NuvraEngine::RectTransform* nextTierGroup = nullptr;
    NuvraEngine::GameObject* nextTierObject = nullptr;
    NuvraEngine::GameObject* section1 = nullptr;
    NuvraEngine::GameObject* section2 = nullptr;
    NuvraEngine::GameObject* section3 = nullptr;
};

// Registers windows 78 and 77, window 78's list line and window 77's classes in the game's
// assembly; later calls do nothing.
void RegisterStepChainWindowClasses();
