// FormationWindow: window 13, the formation window. Up to six units stand on nine cells of a
// 3 x 3 grid; the window shows one of four page modes:
//   0 own: one of the player's three lineups, edited by dragging; changes are sent on leaving
//      the window or switching the lineup;
//   1 team: the formation three team members share (TeamFormationPanel);
//   2 inspect: another player's formation, read only;
//   3 slot page: the unit slot page in place of the formation tools.
// Opened with [sub-tab + 1, page mode] ([4, 3] the slot page on sub-tab 3), or without arguments
// (sub-tab 0, own). Both show values are read before anything changes: a show array of fewer
// than two values raises the range error with the window as it was. The show-arguments flag
// (cleared by the unit picker) keeps sub-tab and mode for one show. The refresh lays the window
// out by mode: captions, page title, the caption box's x (220, 260 in team), the model parent
// ((0, -60, 0) own, (133, -60, 0) team and inspect), the layout's x (180 own, 312 slot page), the
// own-mode objects, and below main level 8 the info button locked (text 21662). The formation
// tabs are white for the current lineup, grey otherwise. The lineup tab already shown does
// nothing; another one switches the lineup, refreshes, sends the changes and recomputes. Closing
// sends the changes and goes back one window in battle, else to window 2. The widgets are the
// prefab's; a missing one is skipped. From its show until it is hidden or destroyed the window
// hears the lineups' changes (FormationChange): a redraw, the item slots' state, the grid's cells
// (its cell colliders follow the members), its flag. Owned by the UI manager's registry; main thread.
// The units stand as 3-D models in the world's model slots 0..8 (slot = cell): each refresh reloads
// them (own page: the first model of each member's unit type, the unit rows carrying no skin
// choice; team and inspect pages: the model the entry's grade picks from its unit type's list; the
// slot page none), each finished load puts its model on its cell (turned (14, 220, 9), scale 70;
// on the team page members flagged 1 white, 2 or 3 darkened to (46, 46, 46)), and once every
// requested load arrived the next frame draws the cells' outlines (the selected cell yellow, or the
// team member's colour, the others black). The unit rows are the player data's PlayerRow, the
// unit types the character rows.
// The member list's unit entries show their unit type's portrait (GameUtil::GetUnitIcon).
// The slot page's slots and actions are its panel's (SlotUpgradePanel). Not yet built: the unit
// card, the info panel of a lineup's item, the inspect page's member list, the slot page's skill
// list, bonus texts, slot icons and effects, the guide's touch gate and the lineup item window
// (29) button.
// Block 6 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

#include "game/features/lineup/views/SlotUpgradePanel.h"

class TeamFormationPanel;

namespace System::Collections
{
class IEnumerator;
}
namespace NuvraEngine
{
class Collider;
class Component;
struct RaycastHit;
class GameObject;
class RectTransform;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

class FormationWindow;

// The world's model slots the window's units stand in (installed at start; without them no model
// is loaded and nothing is drawn on a slot).
struct FormationModelHooks
{
    // The routine that loads the model into the slot under the parent and then calls the window's
    // OnModelLoaded with the slot and the slot's object.
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                              FormationWindow* window) = nullptr;
    void (*clearAll)() = nullptr;
    // Nothing for a slot without a loaded model.
    void (*setPosition)(int32_t slot, float x, float y, float z) = nullptr;
    void (*setOutline)(int32_t slot, NuvraEngine::Color colour) = nullptr;
    void (*setTint)(int32_t slot, NuvraEngine::Color colour) = nullptr;
    // The slot's model goes to the other slot, a model there the other way.
    void (*move)(int32_t from, int32_t to) = nullptr;
};

enum class FormationPageMode : int32_t
{
    Own = 0,
    Team = 1,
    Inspect = 2,
    SlotPage = 3,
};

class FormationWindow final : public WindowBase, public IGameEventListener<FormationChange>
{
public:
    static constexpr int32_t kWindowId = 13;
    static constexpr const char* kName = "UI013Formation";
    static constexpr int32_t kTeamMode = 1;
    static constexpr int32_t kCellCount = 9;
    static constexpr int32_t kFormationCount = 3;
    static constexpr int32_t kMemberCount = 6;
    static constexpr int32_t kSubTabCount = 4;
    static constexpr int32_t kMainWindow = 2;
    static constexpr int32_t kUnitListWindow = 16;
    static constexpr int32_t kUnitWindow = 15;
    static constexpr int32_t kInfoLevel = 8;
    static constexpr int32_t kSlotPageLevel = 38;
    static constexpr int32_t kTipStyle = 7;

    static constexpr uint32_t kOwnCaption1Text = 69942;
    static constexpr uint32_t kOwnCaption2Text = 69940;
    static constexpr uint32_t kTeamCaption1Text = 220178;
    static constexpr uint32_t kTeamCaption2Text = 20683;
    static constexpr uint32_t kTeamTitleText = 220177;
    static constexpr uint32_t kOwnTitleText = 21064;
    static constexpr uint32_t kSlotPageTitleText = 20075;
    static constexpr uint32_t kInfoLockedText = 21662;
    static constexpr uint32_t kSlotPageLevelText = 69971;
    static constexpr uint32_t kMainUnitText = 69973;
    static constexpr uint32_t kNotAvailableText = 20541;
    static constexpr uint32_t kStatusTexts[3] = {20080, 20081, 20009};

    // The buttons' names: the lineup tabs, the mode buttons and the tab caption's child.
    static constexpr const char* kFormationTabNames[kFormationCount] = {"Formation1", "Formation2", "Formation3"};
    static constexpr const char* kModeButtonNames[3] = {"ModeOwn", "ModeTeam", "ModeSlotPage"};
    static constexpr const char* kTabCaptionName = "Label";
    static constexpr const char* kCellName = "FormationCell";
    static constexpr int32_t kItemWindow = 29;
    // The items button with none of the player's lineup items.
    static constexpr uint32_t kNoLineupItemsText = 21172;
    // Layer 2 takes no touch.
    static constexpr int32_t kTouchLayers = ~(1 << 2);
    static constexpr const char* kMemberNames[kMemberCount] = {"Member1", "Member2", "Member3",
                                                                "Member4", "Member5", "Member6"};
    static constexpr const char* kLockSprite = "formation_lock";
    static constexpr const char* kEmptySprite = "formation_empty";
    static constexpr const char* kEmptyTeamSprite = "formation_empty_team";
    static constexpr uint32_t kUnlockLevelText = 20008;
    static constexpr uint32_t kTeamLockedTexts[2] = {220078, 220101};
    static constexpr uint32_t kBonusKindTextBase = 69800;
    static constexpr uint32_t kNoItemNameText = 20084;
    static constexpr uint32_t kNoItemGradeText = 69990;
    static constexpr const char* kFiller = "--";

    FormationWindow();

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnDestroy();
    void OnGameEvent(FormationChange change) override;

    // Window 13 when it is registered and is a FormationWindow, else null.
    static FormationWindow* Find();
    // The lineups' changes sent (LineupMgr::SaveChanges) while window 13 is registered and in mode
    // 0; false, nothing sent, otherwise.
    static bool SaveLineupChanges();

    void Refresh();
    void SetStatus(int32_t state);
    // Selected cell = the cell of the current lineup's first member.
    void SelectFirstMemberSlot();
    int32_t GetSelectedCell() const { return selectedCell; }
    int32_t GetSelectedSlot() const { return selectedCell; }
    int32_t GetFormationMode() const { return mode; }
    // The marker goes to the cell's marker position (LineupMgr::GetMarkerPosition) and its graphic
    // takes the cell's scale in x and y (z kept); nothing for a cell outside 0..8.
    void PlaceMarker(int32_t cell);
    void SetMarkerVisible(bool visible);
    // Every cell collider off, then on for the cells of the members shown: the current lineup's
    // in mode 0, the secondary lineup's in any other mode (LineupMgr::GetShownCells).
    void RefreshCellColliders();
    FormationPageMode GetPageMode() const { return static_cast<FormationPageMode>(mode); }

    // The member list of six entries beside the grid (own, team and inspect pages): locked
    // entries (above the main level's unlocked count) show their unlock level (text 20008) and
    // take no click; team entries of members flagged 2 or 3 from position 2 on are darkened under
    // their lock overlay (texts 220078, 220101).
    // An empty unlocked entry of the own page glows (effect 55 on its icon), stopped by the next
    // refresh.
    void RefreshUnitList();
    static constexpr uint16_t kEmptyGlowEffect = 55;
    using EffectHooks = SlotUpgradePanel::EffectHooks;
    static void SetEffectHooks(const EffectHooks& hooks) { s_EffectHooks = hooks; }
    System::Object* GetMemberEffect(int32_t i) const
    {
        return i >= 0 && i < memberEffects->GetLength() ? memberEffects->At(i) : nullptr;
    }
    // The window's three pictures from the local folder: the first and third shown once loaded,
    // the marker's filled and left hidden.
    static constexpr const char* kPictureNames[3] = {"formation_back.png", "formation_marker.png",
                                                         "formation_floor.png"};
    void LoadPictures();
    // The lineup item's panel: with no item (the slot page, or a lineup without one) its empty
    // state: the empty icon, text 20084, the level text 20008 and grade text 69990 with fillers,
    // four filler bonus lines. A lineup's own item keeps the panel as it was until the lineup
    // item types are read.
    void RefreshInfoPanel();
    // The page of the selected sub-tab shown, its button white and the others grey.
    void RefreshSubTabs();
    // A member list entry: an empty unlocked one of the own page opens window 16 with [2], a
    // filled one selects its cell; team entries with a unit select their position.
    void OnUnitListButton(NuvraEngine::GameObject* clicked);
    static System::String* GetBonusKindText(int32_t kind);
    // The highest member entry the level unlocks (the game's unlock levels; 0 when none).
    static int32_t UnlockedIndexForLevel(int32_t level);

    // ---- Touches on the grid (every frame while the window is active). Nothing while window 29
    // is shown or on the inspect page. A press on a cell with a unit (any cell on the slot page)
    // selects it and starts a drag with every cell's collider on; a hold moves the drop marker to
    // the cell under the finger; a release over a cell moves the unit there (own page: the
    // lineup's move; team page, own team only: the entries' move and 4/153), and the models settle
    // on their cells one frame later, also after a release outside every cell.
    void Update();
    // The gates of the touches: none while window 29 is shown, while a guide runs or on the
    // inspect page.
    bool TakesTouches() const;
    // The cell of the first hit whose object carries the cell name (other hits skipped); -1 when
    // none. anyHit: whether the ray hit anything.
    static int32_t CellOfHits(System::ArrayOf<NuvraEngine::RaycastHit>* hits, bool& anyHit);
    // The frame's settle step (the first of Update): the models go back on their cells the frame
    // after a release.
    void StepSettle();
    // The frame's models-ready step (after the gates): the outlines once every requested load
    // arrived.
    void StepModelsReady();
    void OnPress(int32_t cell);
    // Where a held model stands: the touch (pixels) less (half the screen, half its height + 50,
    // 400), times the UI scale, 133 further left on the team page, clamped to the drag box.
    static NuvraEngine::Vector3 DragPosition(NuvraEngine::Vector3 touch, float screenWidth, float screenHeight, float uiScale,
                                             bool teamPage);
    // model: where the dragged model stands (DragPosition).
    void OnHold(int32_t cell, NuvraEngine::Vector3 model);
    void OnRelease(int32_t cell, bool anyHit);
    bool IsDragging() const { return dragging != 0; }

    // Buttons.
    void OnFormationTab(NuvraEngine::GameObject* clicked);
    void OnModeButton(NuvraEngine::GameObject* clicked);
    void OnClose();
    void CloseInBattle();
    void OnReplaceButton();
    void OpenAddUnit();
    void OnDetailsButton();
    // The player's lineup items (LineupMgr's candidates): none gives tip 21172, else panel C
    // hides and window 29 opens with [0, 0]. Nothing on the inspect page.
    void OnItemsButton();
    // Back to window 2, the lineup changes sent, then the event script of link 10003 (flag 814
    // set) or 10029.
    static constexpr int32_t kGoToFlag = 814;
    static constexpr int32_t kGoToScripts[2] = {10029, 10003};
    void OnGoToButton();

    void ShowSlotsState(uint8_t state) { shownSlotsState = state; }
    // The assist list (the slot page's six slots) arrived: the slot page's panel shows its slot
    // again.
    void RefreshAssistPanel();
    // The team formation panel, made on first use and kept for the window's life.
    TeamFormationPanel* GetTeamPanel();

    static void SetModelHooks(const FormationModelHooks& hooks);
    static const FormationModelHooks& GetModelHooks();

    // ---- The unit models (slot = cell).
    static constexpr float kModelEuler[3] = {14.0f, 220.0f, 9.0f};
    static constexpr float kModelScale = 70.0f;
    static constexpr uint8_t kDarkTint = 46;
    // A load started for every cell that shows a unit (counted), the outlines waiting for them.
    void ReloadModels();
    void ClearModels();
    // A finished load: the model on its cell, turned and scaled, tinted on the team page, counted.
    void OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model);
    // The selected cell's outline (own page yellow; team page the member's colour), the others black.
    void RefreshSlotOutlines();
    // The model a cell shows on the current page (0: none).
    uint16_t ModelOfCell(int32_t cell) const;
    bool IsWaitingForModels() const { return waitingForModels; }
    uint8_t GetModelsRequested() const { return modelsRequested; }
    uint8_t GetModelsLoaded() const { return modelsLoaded; }

    int32_t mode = 0;
    uint8_t flag = 0;
    int32_t selectedCell = 0;
    // The selection marker, its graphic (the marker scales take its local scale) and the
    // colliders of the nine cells (index = cell), which receive the drags and taps.
    NuvraEngine::GameObject* markerObject = nullptr;
    NuvraEngine::Component* markerGraphic = nullptr;
    NuvraEngine::Collider* cellColliders[kCellCount] = {};
    // The item slots' state the window shows (0 both empty, 1 filled, 2 one ends within 2 s).
    uint8_t shownSlotsState = 0;
    // Refreshes so far.
    int32_t refreshCount = 0;
    // Set while the upgrade panel is to ask its two prices when it shows; its pick clears it.
    bool upgradeRefresh = true;
    int32_t assistRefreshCount = 0;
    TeamFormationPanel* teamPanel = nullptr;
    SlotUpgradePanel* upgradePanel = nullptr;

    NuvraEngine::GameObject* ownModeObject = nullptr;
    NuvraEngine::GameObject* panelA = nullptr;
    NuvraEngine::GameObject* panelB = nullptr;
    NuvraEngine::GameObject* panelC = nullptr;
    NuvraEngine::UI::Image* infoIcon = nullptr;
    NuvraEngine::UI::Text* infoName = nullptr;
    NuvraEngine::UI::Text* infoLevel = nullptr;
    NuvraEngine::UI::Text* infoGrade = nullptr;
    NuvraEngine::UI::Text* infoBonusLines = nullptr;
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Text* pageTitle = nullptr;
    NuvraEngine::RectTransform* captionBox = nullptr;
    NuvraEngine::GameObject* statusObject = nullptr;
    NuvraEngine::UI::Text* caption1 = nullptr;
    NuvraEngine::UI::Text* caption2 = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* subTabButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* formationTabs = nullptr;
    NuvraEngine::Component* listPanel = nullptr;
    NuvraEngine::Transform* layoutObject = nullptr;
    int32_t currentFormation = 0;
    uint8_t subTab = 0;
    NuvraEngine::GameObject* ownModeObject2 = nullptr;
    bool snapshotNeeded = true;
    bool showArgumentsFlag = true;
    int32_t dragging = 0;
    // Frames until the models settle on their cells (0: none pending).
    int32_t settleFrames = 0;
    uint8_t modelsRequested = 0;
    uint8_t modelsLoaded = 0;
    bool waitingForModels = false;
    NuvraEngine::Transform* modelParent = nullptr;
    NuvraEngine::GameObject* slotPageHeader = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* memberIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* memberFrames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* memberButtons = nullptr;
    // Entry i's unlock text is element i - 1, its lock overlay element i - 2.
    System::ArrayOf<NuvraEngine::UI::Text*>* unlockTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* lockOverlays = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* subTabPages = nullptr;
    System::ArrayOf<System::Object*>* memberEffects = nullptr;
    NuvraEngine::UI::RawImage* picture1 = nullptr;
    NuvraEngine::UI::RawImage* markerPicture = nullptr;
    NuvraEngine::UI::RawImage* picture3 = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FormationWindow>& builder);

private:
    void RefreshOwnList();
    void RefreshTeamList();
    void RefreshInspectList();
    // Member entry i past the last unlocked one: the lock sprite, no clicks and its unlock level.
    void ShowLockedEntry(int32_t i);
    void LayOutFormationPage(FormationPageMode page);
    void ColourFormationTabs();
    void SettleModels();
    // Every slot's model back on its cell (a slot without a model is left alone).
    void PlaceSlotModels();
    void MoveSlotModel(int32_t from, int32_t to);
    void EnableAllCellColliders();
    // The unit index on the cell in the current lineup; 255 when none stands there.
    uint8_t UnitOnCell(int32_t cell) const;
    static int32_t NameIndex(NuvraEngine::GameObject* clicked, const char* const* names, int32_t count);

    static inline EffectHooks s_EffectHooks{};
};

// Registers the formation window, its slot tag, the team formation panel and the lineup stage's
// classes in the game's assembly; later calls do nothing.
void RegisterFormationWindowClasses();
