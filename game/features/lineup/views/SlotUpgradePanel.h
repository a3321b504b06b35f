// SlotUpgradePanel: the upgrade panel of window 13 (FormationWindow) over the lineup's six upgrade
// slots (LineupMgr::GetUpgradeSlot: slot record, level 0 to 3, owned row). It shows a slot (its
// record's name, the requirement line and its colour, the level line and level + 1 stars; a
// locked panel shows text 21754 instead of the slot texts), hands the pick of an entry to window
// 16 (through the pick start the entry lists install at their registration) and raises a slot's
// level: the price of level L to L + 1 is priced action 143 + L together
// with the server's quote (4/68, one byte: the slot; the reply a UInt32). The two answers may come
// in either order; the upgrade dialog opens once both are in, and its confirm performs the action
// when the player holds the quote of resource 16 and the price of resource 3 (else message 28048
// or 28049). Level 3 is the last: message 68710 and nothing is asked. Priced action 13 acts on a
// slot (its one payload byte) after a confirmation. BindButtons is what window 13 calls when it
// shows the panel; the panel it bound last takes the 4/68 replies while window 13 is loaded.
//
// Its buttons, texts, slot highlights, slot icons, frames and glow markers, requirement area and
// stars, the skill list and the bonus lines are stored with window 13's prefab
// (FormationWindow::upgradePanel); the panel writes to them and binds them. The slot byte table's
// bytes and what the pick writes into the slot belong to window 13's code. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class FormationWindow;
class LoopScrollList;
struct Packet;
struct UpgradeSlot;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
namespace Collections::Generic
{
template <class T>
class List;
} // namespace Collections::Generic
class String;
template <class T>
class ArrayOf;
} // namespace System

// One of the panel's six slot views: its highlight, enabled while the slot is the one shown.
class SlotUpgradeView final : public System::Object
{
public:
    NuvraEngine::Behaviour* highlight = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SlotUpgradeView>& builder);
};

// One row of the page's skill list: the leading fields of the skill's record (id, name text,
// kind byte), the unit index of the unit that has it and its position in the unit type's skill
// id list. A unit type's skills are its bonds (the hero profile's bond list, the bond rows of
// BondRules); the kind is the bond's condition kind.
struct SkillListRow
{
    uint16_t skillId = 0;
    uint32_t nameText = 0;
    uint8_t kind = 0;
    uint8_t unitIndex = 0;
    uint8_t position = 0;

    bool Equals(const SkillListRow& other) const
    {
        return skillId == other.skillId && unitIndex == other.unitIndex && position == other.position;
    }
};

// The six widgets of one item of the page's skill list.
struct SkillItemWidgets
{
    NuvraEngine::UI::Graphic* nameLabel = nullptr;
    NuvraEngine::UI::Text* skillName = nullptr;
    NuvraEngine::Behaviour* activeMarker = nullptr;
    NuvraEngine::UI::Text* conditionText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::UI::Text* unitName = nullptr;
};

// The component on each pooled line of the page's skill list: the line's six widgets, filled by
// window 13's slot page for the line's data index. The line finds them at its first fill among
// its children, by these names (a missing one is left out of what is shown).
class SlotSkillItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kNameLabelName = "Label";
    static constexpr const char* kSkillNameName = "Skill";
    static constexpr const char* kActiveMarkerName = "Active";
    static constexpr const char* kConditionName = "Condition";
    static constexpr const char* kValueName = "Value";
    static constexpr const char* kUnitNameName = "Unit";

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    const SkillItemWidgets& GetWidgets();

    static void RegisterClass(Runtime::ClassBuilder<SlotSkillItem>& builder);

private:
    SkillItemWidgets widgets;
    bool gathered = false;
};

// The line adapter of window 13's skill list (the window's upgrade panel fills the line).
using Window13Line = SlotSkillItem;

class SlotUpgradePanel final : public System::Object
{
public:
    static constexpr int32_t kSlotCount = 6;
    static constexpr int32_t kStarCount = 4;
    static constexpr int32_t kWindowId = 13;
    static constexpr int32_t kPickWindowId = 16;
    static constexpr int32_t kPickMode = 8;
    static constexpr uint8_t kMaxLevel = 3;
    static constexpr int32_t kFirstUpgradeAction = 143;
    static constexpr int32_t kSlotAction = 13;
    static constexpr int32_t kSecondAction = 121;
    static constexpr uint8_t kQuoteGroup = 4;
    static constexpr uint8_t kQuoteSubtype = 68;
    static constexpr uint8_t kQuoteResource = 16;
    static constexpr uint8_t kPriceResource = 3;
    static constexpr uint8_t kSlotActionResource = 1;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint32_t kLockedText = 21754;
    static constexpr uint32_t kRequirementText = 69895;
    static constexpr uint32_t kLevelText = 68701;
    static constexpr uint32_t kFirstLevelName = 68702;
    static constexpr uint32_t kMaxLevelText = 68710;
    // A raised level (its quote paid), and a slot bought with action 13.
    static constexpr uint32_t kUpgradedText = 68706;
    static constexpr uint32_t kSlotOpenedText = 21704;
    static constexpr uint32_t kShortQuoteText = 28048;
    static constexpr uint32_t kShortPriceText = 28049;
    static constexpr uint32_t kSlotActionTitle = 69974;
    static constexpr uint32_t kSlotActionText = 28031;
    static constexpr uint32_t kHeldText = 21460;
    static constexpr uint32_t kConfirmLabel = 20001;
    // Between the price and the amount held in the action-13 dialog.
    static constexpr const char* kSeparator = "\n";

    SlotUpgradePanel();

    // Window 13 as its class while it is loaded (cached while alive); null otherwise.
    FormationWindow* GetOwnerWindow();
    void BindButtons();
    void OnPricesKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void ShowSlot(int32_t index);
    // Selects the slot, clears window 13's refresh flag, starts the pick (the installed pick start)
    // and opens window 16 in pick mode 8.
    void SelectSlotAndPick(int32_t index);
    void ReopenPicker() { SelectSlotAndPick(selectedSlot); }
    // Window 16's pick: the picked row goes into the selected slot (SendPlaceUnit).
    void OnEntryPicked(int32_t row);

    void OnUpgradeClick();
    void RequestUpgradePrice(int32_t slot);
    void OnUpgradePriceKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void SendCostQuery();
    void OnCostReply(int32_t value);
    void OnPriceReady();
    void OnUpgradeConfirm(System::Object* dialog, int32_t value);
    void PerformUpgrade(int32_t quoteValue, uint32_t price);
    void OnUpgradePerformed(bool ok, int32_t actionId);

    void ConfirmSlotAction(int32_t slot);
    void OnSlotActionConfirm(System::Object* dialog, int32_t slot);
    // The action-13 confirmation's answer: yes performs action 13 with the slot's byte.
    void OnSlotActionAnswer(uint8_t slot, bool yes);
    void OnSlotActionPerformed(bool ok, int32_t actionId);

    // ---- The slot's grade (the third button; upgrades locked hide it). A grade record of grade 0
    // or 1 upgrades at once, a higher one after its confirmation (title 68711: the record's name
    // and text 21641). Holding item 6931 the upgrade is 4/67 with the slot byte; else priced
    // action 121 carries the slot byte. 4/67's reply 1 shows message 68726, the action's 21705.
    static constexpr uint16_t kGradeItem = 6931;
    static constexpr uint8_t kGradeSubtype = 67;
    static constexpr uint8_t kFirstGradeFree = 2;
    static constexpr uint32_t kGradeTitle = 68711;
    static constexpr uint32_t kGradeConfirmText = 21641;
    static constexpr uint32_t kGradeItemText = 68727;
    static constexpr uint32_t kGradeCostText = 21655;
    static constexpr uint32_t kGradeDoneText = 68726;
    static constexpr uint32_t kGradePaidText = 21705;
    void ConfirmGradeUpgrade();
    void OnGradeUpgradeConfirmed(System::Object* dialog, int32_t value);
    void RequestGradeUpgrade();
    void PerformGradeUpgrade(bool ok, System::ArrayOf<int32_t>* ids);
    void OnGradeUpgradePerformed(bool ok, int32_t actionId);
    // The grade button's cost line: text 68727 while item 6931 is held, else text 21655 with the
    // price of action 121.
    void RefreshUpgradeCost();
    uint8_t GetPendingSlot() const { return pendingSlot; }

    // ---- Placing a unit into the selected slot (window 16's pick): 4/65 with the slot and the
    // unit's row; its reply 1 closes the picker and, while window 13 is shown, marks the unit's row
    // placed (7) and a unit the slot held before free (0). Any other reply: the failure message.
    static constexpr uint8_t kPlaceSubtype = 65;
    static constexpr uint8_t kPlacedMark = 7;
    static constexpr const char* kPlaceFailedText = "The unit could not be placed.";
    void SendPlaceUnit(uint8_t unitRow);
    void OnUnitPlaced();
    uint8_t GetPreviousUnit() const { return previousUnit; }

    // ---- The six slots shown (the page's refresh). The layout by main level: up to 49 the grade
    // button at (130, -48), the pick button at (-130, -48) and the bonus lines at y 54 and 20; from
    // 50 (170, -48), (0, -48), 32 and 2 with the level-50 group shown. A slot of grade record 0 is
    // locked: one whose requirement is met (slots 0 to 2: the main level above it; slots 3 to 5:
    // the installed requirement value at least it) reads text 21703 in (247, 242, 83) with its cost
    // (action 13's price); else its requirement in grey after text 20376 (slots 1 and 2) or 20377
    // (slots 3 to 5), slot 0 without one. An open slot reads its grade record's name in the grade's
    // colour, grey while empty (unit byte 0 or 255).
    // Each slot's icon and frame: a locked slot whose requirement is met the unlockable-slot sprite
    // (40 x 47), one whose requirement is unmet the locked-slot sprite (64 x 64), an empty one the
    // empty-slot sprite (42 x 42), all in the plain frame; a slot with a unit its unit type's
    // portrait (64 x 64) in the frame of the type's grade + 1, its glow marker on, and glow
    // effect 55 on the icon while the grade's condition matches the unit (kind 2: the condition
    // value is the unit type id; kind 1: the type's category byte). Each refresh stops the glow
    // effects of the one before. The header's "Amount" label shows the header amount (resource 1).
    static constexpr const char* kUnlockableSprite = "unitslot_unlockable";
    static constexpr const char* kLockedSprite = "unitslot_locked";
    static constexpr const char* kEmptySprite = "unitslot_empty";
    static constexpr const char* kHeaderAmountName = "Amount";
    static constexpr uint16_t kGlowEffect = 55;
    // Played on the pending slot's icon when its grade was raised or its stage advanced.
    static constexpr uint16_t kUpgradeEffect = 7;
    static constexpr int32_t kLevel50 = 50;
    static constexpr uint32_t kUnlockableText = 21703;
    static constexpr uint32_t kNearPrefixText = 20376;
    static constexpr uint32_t kFarPrefixText = 20377;
    // ---- The skill list's items and the detail area's bonus texts. An active skill's name reads
    // in (255, 232, 193) and its label in the panel's first colour; an inactive one both in the
    // second colour; the condition text always in (245, 245, 245).
    // Rebuilds the skill list from the current lineup: for each member up to the first unit
    // index 255, the skills of kind 1 in its unit type's skill id list up to the first id 0.
    static constexpr uint8_t kListedSkillKind = 1;
    void BuildSkillList();
    System::Collections::Generic::List<SkillListRow>* GetSkillList() const { return skillList; }
    // The skill list shown: rebuilt, its line count set and the list scrolled to its start and
    // refilled (part of the page's refresh).
    void RefreshSkillList();
    // One item of the list for the row at the data index (outside the list: the list's index
    // failure): the unit's stats with its active skills worked out against window 13's lineup
    // (BondRules::Evaluate), the skill's name, the unit's name, the condition text (the skill's
    // condition, coloured by whether it holds), the value text in (146, 231, 63) and the active
    // marker shown while the skill is active.
    void FillSkillItem(int32_t index, const SkillItemWidgets& widgets);
    void ColourSkillItem(const SkillItemWidgets& widgets, bool active) const;
    // Empties the skill name and the condition text.
    static void ClearSkillItem(const SkillItemWidgets& widgets);
    // Text 21634 with the slot grade's bonuses: each entry of a non-zero kind as its attribute
    // name and its per-mille value as a percentage scaled by the slot's multiplier.
    static constexpr uint32_t kSlotBonusText = 21634;
    static System::String* SlotBonusText(int32_t slot);
    // Text 21635 in (247, 242, 83) with what the grade's bonuses give the unit in the slot: per
    // entry the attribute's name and, for a non-zero kind, the unit's value of that attribute
    // (kind - 28, of its stats combined with its bonuses in the player's current formation)
    // scaled by the slot's multiplier (rounded down) times the per-mille value, truncated; a
    // placeholder while the slot holds no unit.
    static constexpr uint32_t kUnitBonusText = 21635;
    static System::String* UnitBonusText(int32_t slot);

    void ApplyLevelLayout();
    void RefreshSlots();
    bool IsSlotUnlockable(int32_t slot) const;
    // The player value slots 3 to 5 are measured by (none installed: those requirements are unmet).
    using RequirementValue = uint32_t (*)();
    static void SetRequirementValue(RequirementValue source) { s_RequirementValue = source; }

    // Scene effects belong to the world, which installs them; none installed: no effect plays.
    struct EffectHooks
    {
        System::Object* (*play)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                NuvraEngine::Vector3 offset) = nullptr;
        void (*stop)(System::Object* handle) = nullptr;
    };
    static void SetEffectHooks(const EffectHooks& hooks) { s_EffectHooks = hooks; }
    System::Object* GetGlowEffect(int32_t slot) const;
    System::Object* GetLastEffect() const { return lastEffect; }
    // Effect 7 on the slot's icon, kept as the last effect.
    void PlayUpgradeEffect(int32_t slot);

    // The 4/68 reply: the UInt32 quote for the bound panel, while window 13 is loaded.
    static void OnQuoteMessage(Packet& packet);
    static void OnGradeMessage(Packet& packet);
    static void OnPlaceMessage(Packet& packet);
    static void RegisterHandlers();
    static SlotUpgradePanel* GetBound() { return s_Bound; }

    void SetLocked(bool value) { locked = value; }
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    // The slot whose view holds the current highlight; -1 when none does.
    int32_t GetHighlightedSlot() const;
    uint32_t GetPrice(int32_t index) const;
    bool IsPriceReady() const { return priceReady; }
    bool IsQuoteReady() const { return quoteReady; }
    uint32_t GetUpgradePrice() const { return upgradePrice; }
    int32_t GetQuote() const { return quote; }
    int32_t GetUpgradeDialogs() const { return upgradeDialogs; }
    uint8_t GetUpgradingSlot() const { return upgradingSlot; }
    int32_t GetRefreshCount() const { return refreshes; }

    static void RegisterClass(Runtime::ClassBuilder<SlotUpgradePanel>& builder);

private:
    void ShowUpgradeDialog();
    void RefreshHeaderAmount();
    void RefreshSlotLook(int32_t i, const UpgradeSlot& slot);
    // The slot's button (on the slot's object) loses its listeners; an unlockable locked slot
    // then asks to buy it (ConfirmSlotAction), an open slot without a unit picks one for it
    // (SelectSlotAndPick) and a slot with a unit shows it (ShowSlot); a locked slot whose
    // requirement is not met stays without one.
    void BindSlotButton(int32_t i, const UpgradeSlot& slot);
    void Refresh() { ++refreshes; }

    // The bound panel, kept alive by a handle until another panel is bound.
    static inline SlotUpgradePanel* s_Bound = nullptr;
    static inline uint32_t s_BoundHandle = 0;
    static inline RequirementValue s_RequirementValue = nullptr;
    static EffectHooks s_EffectHooks;

    NuvraEngine::Color firstColour;
    NuvraEngine::Color secondColour;
    System::ArrayOf<uint8_t>* slotBytes = nullptr;
    FormationWindow* owner = nullptr;

public:
    // The widgets, from the window's prefab. A missing one is left out of what is shown.
    System::ArrayOf<SlotUpgradeView*>* slotViews = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* slotObjects = nullptr;
    NuvraEngine::UI::Button* pickButton = nullptr;
    NuvraEngine::UI::Button* upgradeButton = nullptr;
    NuvraEngine::UI::Button* thirdButton = nullptr;
    NuvraEngine::UI::Text* slotNameText = nullptr;
    NuvraEngine::UI::Text* upgradeCostText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotNames = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* slotCostObjects = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotCosts = nullptr;
    NuvraEngine::GameObject* level50Group = nullptr;
    // The value each locked slot requires (stored with the prefab).
    System::ArrayOf<uint8_t>* requirements = nullptr;

private:
    bool locked = false;

public:
    NuvraEngine::UI::Text* firstInfoText = nullptr;
    NuvraEngine::UI::Text* secondInfoText = nullptr;

private:
    System::ArrayOf<uint32_t>* prices = nullptr;
    NuvraEngine::Behaviour* currentHighlight = nullptr;
    uint8_t selectedSlot = 0;

public:
    NuvraEngine::GameObject* requirementArea = nullptr;
    NuvraEngine::UI::Text* requirementText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* stars = nullptr;

private:
    bool priceReady = false;
    bool quoteReady = false;
    uint32_t upgradePrice = 0;
    int32_t quote = 0;
    uint8_t upgradingSlot = 0;
    uint32_t performedQuote = 0;
    int32_t pendingUpgradeAction = 0;
    int32_t upgradeDialogs = 0;
    int32_t refreshes = 0;
    uint8_t pendingSlot = 0;
    uint8_t previousUnit = 255;
    uint8_t placedUnit = 255;
    System::ArrayOf<System::Object*>* glowEffects = nullptr;
    System::Collections::Generic::List<SkillListRow>* skillList = nullptr;
    System::Object* lastEffect = nullptr;

public:
    System::ArrayOf<NuvraEngine::UI::Image*>* slotIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* slotFrames = nullptr;
    System::ArrayOf<NuvraEngine::Behaviour*>* glowMarkers = nullptr;
    // The skill list's view; its lines carry SlotSkillItem.
    LoopScrollList* skillScrollList = nullptr;
};

// Registers the panel's class in the game's assembly; later calls do nothing.
void RegisterSlotUpgradeClasses();
