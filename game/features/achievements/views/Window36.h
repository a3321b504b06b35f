// Window36: window 36, a shell over two panels: shown with its mode as the first argument (0
// achievements and titles, 1 task slots), it makes that mode's panel once (through the installed
// panel factory; with none, or a null panel, the current panel stays), keeps it and opens it. The
// tab clicks, the close button, the list items and, in mode 1, the per-frame update go to the
// current panel; the title page's toggle and equip button to mode 0's panel; hiding the window
// switches the owned-titles-only toggle off. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/achievements/AchievementMgr.h"

#include <cstdint>

class IWindowPanel;
class LoopScrollList;
struct PanelListItemView;
struct TitleRow;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Graphic;
class Text;
class Toggle;
} // namespace UI
} // namespace NuvraEngine

// One button of the window's two-tab strip.
struct WindowTabButton
{
    NuvraEngine::UI::Graphic* background;
    // Shown for the selected tab.
    NuvraEngine::GameObject* selectedMark;
    NuvraEngine::UI::Text* label;
    // Marks new content.
    NuvraEngine::GameObject* newMark;

    bool operator==(const WindowTabButton&) const = default;
    bool Equals(const WindowTabButton& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<WindowTabButton>& builder);
};

class Window36 final : public WindowBase, public IGameEventListener<AchievementChange>
{
public:
    static constexpr int32_t kWindowId = 36;
    static constexpr int32_t kAchievementMode = 0;
    static constexpr int32_t kTaskSlotMode = 1;
    static constexpr int32_t kNoMode = 255;
    static constexpr int32_t kPanelCount = 2;
    static constexpr uint32_t kAchievementTitleText = 20513;
    // The names of the two tab objects.
    static constexpr const char* kFirstTabName = "TabFirst";
    static constexpr const char* kSecondTabName = "TabSecond";

    Window36();

    System::String* GetWindowName() override;
    // Shown, the window follows the achievements' changes; hidden or destroyed, it does not.
    void OnVisible(bool visible) override;
    void OnDestroy();
    // A milestone reached: mode 1 claims it, mode 0's achievement tab shows the new count; the
    // counts rebuilt: lists 1 and 4 redrawn; a claim accepted: mode 1's milestone list, or in mode
    // 0 list 4 (row kind 15), the counts and the achievements; a title worn: the title tab's
    // detail and list 3.
    void OnGameEvent(AchievementChange change) override;
    // A null or empty array changes nothing.
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // Prefab handlers.
    void OnTabToggle(NuvraEngine::GameObject* clicked);
    void OnClose();
    // The title page's owned-only toggle and equip button (mode 0's panel only).
    void OnOwnedOnlyToggle(NuvraEngine::UI::Toggle* toggle);
    void OnEquipTitle();
    // Every frame while the window's object is active: the countdown of mode 1's panel.
    void OnTick();

    // The fill of a list item: the current panel of window 36 fills it when that panel fills
    // lists (nothing when window 36 is not this class or has no such panel).
    static void FillListItem(int32_t index, PanelListItemView& view);

    // Makes the window's panel of a mode (0, 1), given that mode; null when that panel is not
    // there. Each mode has its own factory, so the panels install in any order. Returns the
    // factory installed before for that mode (a mode outside 0 and 1 keeps none: null).
    using PanelFactory = IWindowPanel* (*)(Window36* window, int32_t mode);
    static PanelFactory SetPanelFactory(int32_t mode, PanelFactory factory);

    IWindowPanel* GetCurrentPanel() const;
    // The tab strip: the labels' texts, the selected tab's colours and mark, the other's dimmed.
    void PaintTabs(int32_t selected, uint32_t firstLabel, uint32_t secondLabel);

    int32_t mode = kNoMode;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Toggle* ownedOnlyToggle = nullptr;
    // Every one an IWindowPanel.
    System::Object* currentPanel = nullptr;
    System::ArrayOf<System::Object*>* panels = nullptr;
    // The pages and widgets the panels fill (the prefab sets them).
    NuvraEngine::GameObject* firstPage = nullptr;
    NuvraEngine::GameObject* secondPage = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::UI::Text* titleNameText = nullptr;
    NuvraEngine::UI::Text* bonusText = nullptr;
    NuvraEngine::UI::Text* ownedCountText = nullptr;
    NuvraEngine::UI::Button* equipButton = nullptr;
    LoopScrollList* list1 = nullptr;
    LoopScrollList* list2 = nullptr;
    LoopScrollList* list3 = nullptr;
    LoopScrollList* list4 = nullptr;
    // The titles list3 shows (mode 0's panel builds it).
    System::ArrayOf<TitleRow>* titles = nullptr;
    // The two tab buttons (the prefab sets their widgets).
    System::ArrayOf<WindowTabButton>* tabButtons = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window36>& builder);
};

// Registers window 36's and its panel's classes in the game's assembly; later calls do nothing.
void RegisterWindow36Classes();
