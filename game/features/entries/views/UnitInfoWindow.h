// UnitInfoWindow: window 17, a popup over one unit. Mode 0 previews a unit type of the character
// table as a fresh unit would be (level 1, base star); mode 1 shows one of the player's units (the
// row, stats and equipment EntryListMgr hands over) with its own level, star and stats. Three
// pages under a tab strip: 0 attributes and abilities, 1 skills, 2 equipment (mode 1 only). The
// unit's model stands in scene slot 7 and its voice plays; both go through hooks the world's
// start-up installs (without them no model loads and no voice plays). Sends no request.
// The unit's type is the CharacterRow of GetUnitTypeId, looked up each time (a missing id reads
// as a zeroed row, its lists null). A model, special ability or slot ability past the end of its
// list reads as none: the default model, the empty-ability sprite, so the window shows the rest.
// The units' abilities are skill rows (their icon numbers; kind 2 marks a slot).
// Owned by the UI manager's registry; main thread. Block 6 of the game's windows.
#pragma once

#include "game/data/AttributeSets.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/player/PlayerSlots.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

struct CharacterRow;

namespace NuvraEngine
{
class GameObject;
class Sprite;
class Transform;
namespace UI
{
class Graphic;
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace Runtime
{
class Image;
}

// What the world's start-up installs: the routine that loads the model into the scene slot under
// the parent (model 0: the default one) and an animator state played on a slot (nothing on a slot
// without a loaded model). The unit's voice is the audio manager's (GameAudioMgr::PlayItemSound of
// the unit's type at model 0).
struct UnitInfoHooks
{
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId) = nullptr;
    void (*playState)(int32_t slot, int32_t state) = nullptr;
};

// One skill row of page 1.
struct UnitInfoSkillRow
{
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* condition = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
    NuvraEngine::GameObject* unlocked = nullptr;
    NuvraEngine::UI::Graphic* state = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitInfoSkillRow>& builder);
};

// One equipment slot of page 2.
struct UnitInfoEquipmentSlot
{
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitInfoEquipmentSlot>& builder);
};

class UnitInfoWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 17;
    static constexpr const char* kName = "UI017UnitInfo";
    static constexpr const char* kBackgroundName = "unit_info_back.png";
    static constexpr int32_t kPreviewMode = 0;
    static constexpr int32_t kOwnedMode = 1;
    static constexpr int32_t kModelSlot = 7;
    static constexpr int32_t kIdleFirstState = 9;
    static constexpr int32_t kIdleStates = 3;
    static constexpr int32_t kPageCount = 3;
    static constexpr int32_t kAttributeCount = 6;
    static constexpr int32_t kAbilitySlots = 3;
    static constexpr int32_t kSpecialAbilities = 2;
    static constexpr const char* kEmptyAbilitySprite = "ability_empty";
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kPowerText = 20007;
    static constexpr uint32_t kClassTextBase = 20189;
    static constexpr uint32_t kStatusSetText = 69874;
    static constexpr uint32_t kStatusClearText = 20225;
    static constexpr int32_t kStarSpriteBase = 250;
    static constexpr float kItemIconSize = 65.0f;
    static constexpr float kPlaceholderWidth = 40.0f;
    static constexpr float kPlaceholderHeight = 47.0f;
    static constexpr int32_t kEquipmentPositions = 8;
    static constexpr int32_t kSlotKinds[kEquipmentPositions] = {101, 110, 111, 112, 113, 115, 114, 114};
    static constexpr const char* kPageNames[kPageCount] = {"PageAttributes", "PageSkills", "PageEquipment"};
    static constexpr int32_t kAbilityNameCount = 5;
    static constexpr const char* kAbilityNames[kAbilityNameCount] = {"Special1", "Special2", "Slot1", "Slot2", "Slot3"};
    static constexpr int32_t kEquipmentNameCount = 10;
    static constexpr const char* kEquipmentNames[kEquipmentNameCount] = {"Slot1", "Slot2", "Slot3", "Slot4", "Slot5",
                                                                         "Slot6", "Slot7", "Slot8", "Slot9", "Slot10"};

    UnitInfoWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    static void SetHooks(const UnitInfoHooks& hooks);

    // The owned unit's type in mode 1, typeId in mode 0, else 0.
    uint16_t GetUnitTypeId() const;
    CharacterRow GetUnitType() const;
    // Slot 0..2: mode 1 the key of the row's pair entry slot + 2 (0 past the row's pairs), mode 0
    // element 2 of the slot's ability list (0 past its end); else 0.
    uint16_t GetAbilityId(int32_t slot) const;
    // Mode 1 the amount of pair entry slot, mode 0 level 1, else 0.
    uint16_t GetAbilityLevel(int32_t slot) const;

    // Back through the navigation stack when the detail mode asks for it; else hidden, then the
    // opener's callback.
    void OnCloseClick();
    // A page name of the table selects its page; the window refreshes in any case.
    void OnPageTabClick(NuvraEngine::GameObject* clicked);
    // Window 39 with [0, id, level] of the clicked icon ([0, 0, 0] for a name not in the table).
    void OnAbilityClick(NuvraEngine::GameObject* clicked);
    // The tip (window 84) of the clicked slot's item (entry 0 for a name not in the table); an
    // empty entry does nothing.
    void OnEquipmentClick(NuvraEngine::GameObject* clicked);
    void OnModelClick();

    void Refresh();
    void RefreshPageButtons();
    void FillAttributePage();
    // The skill rows: row i is bond i of the type's hero profile, unlocked by the stats record's
    // bond mask, with the bond rules' condition and effect texts; a bond id without a row empties
    // the row. More rows than the profile's eight skills end the fill with the range error.
    void FillSkillPage();
    // The item id of entry `entry` of the owned unit's equipment list (the item rows of its ten
    // equipment slots, as the unit page hands them over, 0 for an empty slot); a missing list or
    // an entry past its end is the runtime's null or range error.
    uint16_t GetEquipmentItemId(int32_t entry) const;
    // The owned unit's equipment entries, one slot each: an item's icon and grade frame at 65 x 65,
    // an empty entry its position's slot kind placeholder and the default frame at 40 x 47. A
    // missing list, or fewer entries than slots, ends the fill with the runtime's range error.
    void FillEquipmentPage();
    // The colours of a skill row, unlocked or locked.
    void ColorSkillRow(int32_t row, bool unlocked);
    // Slot n (1..8) is unlocked when the mask holds bond n's flag mask.
    static bool IsSkillSlotUnlocked(uint8_t mask, int32_t slot);
    // The slot kind of equipment position 1..8, 0 elsewhere.
    static int32_t SlotKindOfPosition(int32_t position);
    // The character's first model's voice; a character without models plays none.
    void PlayVoice();
    // The icon sprite of an ability (a skill row: its icon number); the empty-ability sprite for
    // id 0 or an id the skill table lacks.
    static NuvraEngine::Sprite* AbilityIcon(uint16_t abilityId);
    // The model of the unit's skin: mode 1 the row's skin number - 1 (a skin number of 0 or past
    // the type's models: model 0, the default one), mode 0 the first.
    uint16_t SkinModelId() const;
    void PlayRandomIdle();
    // The routine that loads the unit's model into the slot, then plays an idle; null without a
    // load hook.
    System::Collections::IEnumerator* StartModelRoutine(int32_t slot);

    int32_t GetMode() const { return mode; }
    uint8_t GetPage() const { return page; }
    const PlayerRow& GetUnit() const { return unit; }
    const UnitStats& GetStats() const { return stats; }

    NuvraEngine::Transform* modelParent = nullptr;
    NuvraEngine::UI::RawImage* backgroundPicture = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* typeText = nullptr;
    NuvraEngine::UI::Text* classText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    NuvraEngine::UI::Text* powerText = nullptr;
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Image* numberedImage = nullptr;
    NuvraEngine::UI::Image* kindIcon = nullptr;
    NuvraEngine::UI::Image* starImage = nullptr;
    NuvraEngine::GameObject* page0Object = nullptr;
    NuvraEngine::GameObject* page2Object = nullptr;
    NuvraEngine::GameObject* page1Object = nullptr;
    NuvraEngine::GameObject* notPage1Object = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* attributeTexts = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* abilityMarkers = nullptr;
    // The two special abilities' icons and the three ability slots' icons.
    System::ArrayOf<NuvraEngine::UI::Image*>* specialIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* abilityIcons = nullptr;
    System::ArrayOf<UnitInfoSkillRow>* skillRows = nullptr;
    System::ArrayOf<UnitInfoEquipmentSlot>* equipmentSlots = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* pageButtons = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitInfoWindow>& builder);

private:
    uint16_t typeId = 0;
    PlayerRow unit{};
    UnitStats stats{};
    System::Object* equipment = nullptr;
    uint8_t page = 0;
    int32_t mode = kPreviewMode;
};

// Loads the unit's model (UnitInfoWindow::SkinModelId; model 0 loads the default model) and,
// once loaded, plays an idle.
// A mode-1 unit of type 0 loads nothing. Reset is not supported.
class UnitInfoModelRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    UnitInfoModelRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;

    UnitInfoWindow* window = nullptr;
    int32_t slot = UnitInfoWindow::kModelSlot;
    uint16_t modelId = 0;

    static void RegisterClass(Runtime::ClassBuilder<UnitInfoModelRoutine>& builder);

private:
    int32_t state = 0;
    System::Collections::IEnumerator* load = nullptr;
    System::Object* current = nullptr;
};

void RegisterUnitInfoClasses(Runtime::Image* game);
