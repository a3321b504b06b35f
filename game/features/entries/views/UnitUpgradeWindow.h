// UnitUpgradeWindow: window 22, which pages through the player's units (EntryListMgr's entry list
// on a recycling list, one unit a page, the first visible line the shown unit) and upgrades the
// shown one in one of three modes, one tab each (UnitUpgradeTab): 0 level, 1 title, 2 star.
// Opened with [mode, auto-select]: a mode outside 0..2 keeps the mode. The window sends no
// request; its tabs do. It shows the unit's name in its grade's colour, its level and six
// attribute rows (kinds 9, 6, 7, 8, 10, 11 in that order), loads the unit's model into the model
// slot of the page (line mod 3) and, when asked, selects the first unit of the current formation
// that is ready for the mode's upgrade (never the player's own unit 0 in mode 0).
// The page turns when the first visible line changes: the frame update notices it. The models
// and the result effects go through the world's hooks (installed at start; without them no
// model is loaded); the result model plays state 6 once the world reports it in place. Hiding the window clears every model slot. A missing tab, widget or hook is
// skipped. Owned by the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LevelUpTab;
class LoopScrollList;
class StarUpTab;
class TitleUpTab;
class UnitUpgradeTab;

namespace System::Collections
{
class IEnumerator;
}
namespace NuvraEngine
{
class GameObject;
class Transform;
class Behaviour;
namespace UI
{
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

enum class UnitUpgradeMode : int32_t
{
    Level = 0,
    Title = 1,
    Star = 2,
};

// One attribute row of the detail: its value, then its name.
struct UnitAttributeCell
{
    NuvraEngine::UI::Text* valueText;
    NuvraEngine::UI::Text* nameText;

    bool Equals(const UnitAttributeCell& other) const
    {
        return valueText == other.valueText && nameText == other.nameText;
    }
    static void RegisterClass(Runtime::ClassBuilder<UnitAttributeCell>& builder);
};

// One of the four material slots the title and star pages share: the frame (by grade), the
// icon (its object carries the slot's button), the add marker of an empty unit slot, the held /
// needed count, the material's name, the candidate object (a unit that could be chosen exists)
// and the marker of a chosen unit (showing its star).
struct MaterialSlotWidgets
{
    NuvraEngine::UI::Image* frameImage;
    NuvraEngine::UI::Image* iconImage;
    NuvraEngine::Behaviour* addMarker;
    NuvraEngine::UI::Text* countText;
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::GameObject* candidateObject;
    NuvraEngine::UI::Image* selectedMarker;

    bool Equals(const MaterialSlotWidgets& other) const
    {
        return frameImage == other.frameImage && iconImage == other.iconImage && addMarker == other.addMarker &&
               countText == other.countText && nameText == other.nameText && candidateObject == other.candidateObject &&
               selectedMarker == other.selectedMarker;
    }
    static void RegisterClass(Runtime::ClassBuilder<MaterialSlotWidgets>& builder);
};

// What the world does for the window (installed at start).
struct UnitUpgradeHooks
{
    // The routine that loads the model into the preview slot under the holder.
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* holder, uint16_t modelId) = nullptr;
    // Every preview slot emptied.
    void (*clearAll)() = nullptr;
    // A result effect ended (a null handle is passed over).
    void (*stopEffect)(System::Object* handle) = nullptr;
    // A result effect started under the parent (its handle; null when none started).
    System::Object* (*playEffect)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                  NuvraEngine::Vector3 offset) = nullptr;
    // The model of a preview slot plays the animation state.
    void (*playState)(int32_t slot, int32_t kind) = nullptr;
    // The routine that loads the result model into the preview slot under the holder and, once
    // the model is in place, hands the slot to UnitUpgradeWindow::OnResultModelLoaded.
    System::Collections::IEnumerator* (*loadResult)(int32_t slot, NuvraEngine::Transform* holder, uint16_t modelId) = nullptr;
};

class UnitUpgradeWindow final : public WindowBase, public IGameEventListener<EntrySlotAssigned>
{
public:
    static constexpr int32_t kWindowId = 22;
    static constexpr const char* kName = "UI022UnitUpgrade";
    static constexpr const char* kBackgroundPicture = "unit_upgrade_back";
    static constexpr const char* kLevelPrefix = "Lv.";
    static constexpr int32_t kModeCount = 3;
    static constexpr int32_t kAttributeRows = 6;
    static constexpr int32_t kAttributeKinds[kAttributeRows] = {9, 6, 7, 8, 10, 11};
    static constexpr int32_t kModelSlots = 3;
    static constexpr int32_t kMaterialSlots = 4;
    static constexpr uint8_t kNoUnit = 255;
    static constexpr int32_t kNoModelUnit = 999;

    UnitUpgradeWindow();

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnInit() override;
    // A unit chosen in window 16 for a place (the entry lists' SlotAssignments, heard from OnInit
    // or the first show until the object is destroyed, hidden too), as the registered window 22:
    // the title tab (mode 1) reopens the window, the star tab (mode 2, the current tab) goes back
    // to it.
    void OnGameEvent(EntrySlotAssigned assigned) override;
    // Leaves the entry lists' events.
    void OnDestroy();

    UnitUpgradeMode get_Mode() const { return mode; }
    uint8_t get_SelectedUnit() const { return selectedUnit; }
    UnitUpgradeTab* GetTab(UnitUpgradeMode which) const;

    // The frame: a new first line turns the page, then the current tab's update.
    void Update();
    void OnBackButton();
    void OnCloseButton();
    void RebuildList();
    void OnPageChanged();
    // Takes the first visible line's unit without redrawing anything.
    void SyncPage();
    void NextPage() { TurnPage(1); }
    void PrevPage() { TurnPage(-1); }
    // A pager line's object becomes the model holder of its slot (line mod 3) unless a live one
    // is there.
    void OnFillPagerItem(int32_t line, NuvraEngine::Transform* item);
    void ShowModeObjects(UnitUpgradeMode shown);
    void OnResultClosed();
    // The four material assignment places of the entry lists emptied.
    static void ClearMaterialSlots();

    void ShowUnitDetail(uint8_t unit);
    void LoadUnitModel(uint8_t unit);
    // The result display's model: the unit's model in preview slot 9 under the result overlay's
    // anchor (kResultHolderName, then kResultAnchorName below it; missing: nothing loaded).
    static constexpr int32_t kResultModelSlot = 9;
    static constexpr const char* kResultHolderName = "ResultModel";
    static constexpr const char* kResultAnchorName = "Anchor";
    void LoadResultModel(uint8_t unit);
    // The result model is in place in its slot: it plays state 6.
    static constexpr int32_t kShownState = 6;
    static void OnResultModelLoaded(int32_t slot);
    // The shown page's model (the slot of the first visible line mod 3) plays the state.
    void PlayPreviewState(int32_t kind);
    // A scene effect under the transform whose end is reported once (stopped or not); its handle,
    // 0 when none started (the end is then reported at once). Installed by the world.
    using EffectDone = void (*)(bool stopped);
    using EffectPlayer = int32_t (*)(int32_t effect, NuvraEngine::Transform* at, EffectDone done);
    static void SetEffectPlayer(EffectPlayer player);
    // The effect played under the object (null: the effects' own) with its end reported to done;
    // without a player done runs at once.
    static void PlayEffectThen(int32_t effect, NuvraEngine::GameObject* at, EffectDone done);
    // The result display's two effects (kind 0, looping) under effectAnchors 0 and 1, their
    // handles kept in resultEffects 0 and 1 (a missing anchor starts nothing there).
    void PlayResultEffects(uint16_t first, uint16_t second);
    void AutoSelectUnit();
    // The model the unit shows: element 0 of its type's model list, the type's own model when
    // that is 0 or missing; 0 for no type.
    static uint16_t ModelOfUnit(uint8_t unit);

    static void SetHooks(const UnitUpgradeHooks& hooks);
    static const UnitUpgradeHooks& GetHooks();

    UnitUpgradeMode mode = UnitUpgradeMode::Level;
    LoopScrollList* unitPager = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* modelAnchors = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* tabObjectsA = nullptr;
    NuvraEngine::GameObject* tabObjectB = nullptr;
    NuvraEngine::GameObject* resultOverlay = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* modeMarkers = nullptr;
    System::ArrayOf<NuvraEngine::UI::RawImage*>* pictureTargets = nullptr;
    NuvraEngine::UI::Text* resultTitleText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    System::ArrayOf<UnitAttributeCell>* attributeRows = nullptr;
    System::ArrayOf<MaterialSlotWidgets>* materialSlotWidgets = nullptr;
    uint8_t pickedUnit = 0;
    int32_t shownLine = -1;
    bool returningFromPicker = false;
    uint16_t voiceSoundId = 0;
    uint8_t selectedUnit = 0;
    // The model last asked for (0: none).
    uint16_t shownAvatar = 0;
    int32_t modelUnit = kNoModelUnit;
    bool autoSelect = false;
    System::ArrayOf<NuvraEngine::GameObject*>* effectAnchors = nullptr;
    System::ArrayOf<System::Object*>* resultEffects = nullptr;
    UnitUpgradeTab* currentTab = nullptr;
    // The mode tabs, stored with the prefab by their own classes (a copy of the window makes its
    // own tabs over its own children).
    LevelUpTab* tab0 = nullptr;
    TitleUpTab* tab1 = nullptr;
    StarUpTab* tab2 = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitUpgradeWindow>& builder);

private:
    void TurnPage(int32_t step);
};

// A page of the unit pager that windows 15 and 22 share: filling it hands its object to window
// 15 while that window is on screen (EntryListMgr's lookup, its object active in the hierarchy),
// else to window 22; with neither loaded the page is left as it is.
class UnitUpgradePagerItem : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    UnitUpgradePagerItem() {}

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    static void RegisterClass(Runtime::ClassBuilder<UnitUpgradePagerItem>& builder);
};

// The line adapter of the unit pager of windows 15 and 22.
using Window15Or22Line = UnitUpgradePagerItem;

void RegisterUnitUpgradeClasses(Runtime::Image* game);
