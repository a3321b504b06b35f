// TitleUpTab: tab 1 of window 22, where the selected unit's title (its stage byte) climbs its
// ladder (titles 1..28 or 28..55 by the entry's path, 100..127 or 127..154 for the main unit;
// title 1 goes to the ladder's first + 1). The next title asks for its four requirements (items
// held, or another unit of the same type per slot chosen in window 16: 0xFFFF) and 1000 of
// amount B (resource 3). Confirming checks the main level against the title's required level and,
// for a unit other than the main unit, the title's tier against the main unit's, then sends 4/26
// {unit, four slot choices}. Reply 4/26 (through the player data's handler, which then sets the
// feature state): 1 stores the new title and refreshes, 2..5 show their
// messages, other codes change nothing.
// The four material slots show the next title's requirements (MaterialSlots; at the last title
// the placeholder icon). A unit slot's tap goes back, then opens window 16 with [4, unit, slot];
// the choice there
// (EntryListMgr::AssignSlot) reopens window 22 with [1, unit] in place of window 16, the slots
// kept. The preview button (bound on every enter) shows window 24 for the unit.
// The page names the current and the next title (their tier's name, text 69500 + tier, and the
// title's own name; title 1 shows kPlaceholder and text 69510, the last title's next ones
// kPlaceholder and its header text 28057) and the next title's three bonus lines (the
// attribute's name, kBonusSeparator and the value, attribute 37 in tenths with its suffix; a bonus
// of kind 0 empty, kPlaceholder at the last title).
// The title-up button asks first in a three-button dialog (text 20249): the unit's name in its
// grade's colour (20844), the current title (20245), the next one (28053) and, for a unit other
// than the main unit whose materials do not keep their marked abilities, the warning 20827 in
// yellow; its third button (20001) confirms. An item slot's tap shows the item's tip. The button
// takes the star page's enabled or disabled sprite. The success display titles window 22's result
// with text 20845 and the reached title's name, fills one row per bonus of that title (the
// attribute's name, its value before the request and after; kind 37 shows attribute 9), loads the
// unit's model under the result overlay and plays effects 26 and 52 under window 22's two effect
// anchors. A plain object owned by window 22; main thread.
#pragma once

#include "game/data/player/PlayerSlots.h"
#include "game/features/entries/views/UnitUpgradeTab.h"

#include <cstdint>

class UnitUpgradeWindow;
struct StageRecord;

namespace NuvraEngine
{
class GameObject;
}
namespace NuvraEngine::UI
{
class Button;
class Text;
} // namespace NuvraEngine::UI
namespace System
{
template <class T>
class ArrayOf;
}

class TitleUpTab : public UnitUpgradeTab
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kTitleUpSubtype = 26;
    static constexpr uint32_t kTitleUpCost = 1000;
    static constexpr uint16_t kSameTypeUnit = 0xFFFF;
    static constexpr uint8_t kNoUnit = 255;
    static constexpr int32_t kSlots = 4;
    static constexpr uint32_t kMissingText = 68722;
    static constexpr uint32_t kLevelText = 68738;
    static constexpr uint32_t kTierText = 68737;
    static constexpr uint32_t kRefusedTexts[4] = {68734, 68735, 68736, 68736};
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kPickerWindowId = 16;
    static constexpr int32_t kPickerMode = 4;
    static constexpr float kLastTitleIconSize = 80.0f;
    static constexpr uint32_t kResultTitleText = 20845;
    static constexpr const char* kPlaceholder = "--";
    static constexpr uint32_t kNoTitleText = 69510;
    static constexpr uint32_t kLastTitleHeaderText = 28057;
    static constexpr uint32_t kTierTextBase = 69500;
    static constexpr const char* kBonusSeparator = " +";
    static constexpr int32_t kBonusLines = 3;
    // The tier's name: text 69500 + tier.
    static System::String* GetTierText(uint8_t tier);
    // The bonus kind shown as another attribute in the result rows.
    static constexpr uint8_t kTenthsBonusKind = 37;
    static constexpr int32_t kTenthsShownKind = 9;

    TitleUpTab() {}

    void Enter() override;
    void UnitChanged() override { Refresh(); }
    void Update() override {}

    // The page's state for the selected unit: the ladder, the next title, the slots' choices and
    // whether the title-up can go.
    void Refresh();
    void OnConfirmTitleUp();
    // The title-up button: the confirmation dialog.
    void OnTitleUpClick();
    void OnTitleUpConfirmed(System::Object*, int32_t) { OnConfirmTitleUp(); }
    // The materials chosen in the four assignment places, read ability by ability in place order:
    // a marked ability (kind 2) clears the result, and a later ability of places 0 and 1 or an
    // empty ability that is not marked sets it again.
    static bool MaterialsKeepMarkedAbilities();
    static constexpr uint32_t kDialogTitleText = 20249;
    static constexpr uint32_t kDialogUnitText = 20844;
    static constexpr uint32_t kDialogCurrentText = 20245;
    static constexpr uint32_t kDialogNextText = 28053;
    static constexpr uint32_t kDialogWarningText = 20827;
    static constexpr uint32_t kDialogCancelText = 20002;
    static constexpr uint32_t kDialogConfirmText = 20001;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr const char* kDialogLineEnd = "\n";
    // A unit slot's tap: window 16 picks a same-type unit for the slot ([4, unit, slot]).
    void OnMaterialSlotClick(int32_t slot) override;
    // A unit was chosen in window 16: window 22 comes back in mode 1 for the unit.
    void Reopen();
    // The preview button: window 24 shows the unit's title ladder ([the ladder's path, 1 for a
    // unit other than the main unit, the unit]).
    void OnPreviewClick();
    static constexpr int32_t kBonusWindowId = 24;
    void OnTitleUpResult(uint8_t code);
    // The reached title stored in the unit's row.
    void ShowResult(uint8_t unit);
    static constexpr uint16_t kResultEffects[2] = {26, 52};
    // The result code of a 4/26 (the player data's reply handler hands it on) for window 22's tab
    // while the window is loaded.
    static void OnTitleUpCode(uint8_t code);
    static void RegisterHandlers();

    uint8_t titleBounds[2] = {};
    uint8_t unitIndex = 0;
    uint8_t slotChoice[kSlots] = {kNoUnit, kNoUnit, kNoUnit, kNoUnit};
    uint8_t currentTitle = 0;
    uint8_t nextTitle = 0;
    NuvraEngine::UI::Button* titleUpButton = nullptr;
    NuvraEngine::UI::Button* previewButton = nullptr;
    NuvraEngine::UI::Text* resourceBText = nullptr;
    // The cost label (red below 1000 of amount B) and the hint shown while the title-up could go.
    NuvraEngine::UI::Text* costText = nullptr;
    NuvraEngine::GameObject* readyHint = nullptr;
    NuvraEngine::UI::Text* titleDescText = nullptr;
    NuvraEngine::UI::Text* titleNameText = nullptr;
    NuvraEngine::UI::Text* nextDescText = nullptr;
    NuvraEngine::UI::Text* nextNameText = nullptr;
    NuvraEngine::UI::Text* nextHeaderText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* bonusTexts = nullptr;
    // The success display's rows, one per bonus of the reached title: the attribute's name, its
    // value after and before.
    System::ArrayOf<NuvraEngine::UI::Text*>* resultNameTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* resultNewTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* resultOldTexts = nullptr;
    int32_t powerBefore = 0;
    int32_t powerAfter = 0;
    // The unit's stats when the request was confirmed.
    UnitStats statsBefore{};
    bool enteredOnce = false;
    bool canTitleUp = false;
    bool isMainUnit = false;
    int32_t satisfied = 0;
    int32_t lastUnit = kNoUnit;

    static void RegisterClass(Runtime::ClassBuilder<TitleUpTab>& builder);

private:
    void ShowTitleTexts(const StageRecord& current, const StageRecord& next, bool last);
};

void RegisterTitleUpTabClasses(Runtime::Image* game);
