// TableEntryRecord: one item as the UI shows it, built once from a bare item-table row (a reward,
// a shop entry, a preview: a table id and a count) or from one of the player's item rows (an
// owned item with its rolled values and upgrades). The constructors copy the row's columns, read
// the owned row's values and compute every display text and derived number the windows read:
// the name with its enhancement suffix, the description, the count text, the extra text block,
// the attribute description and the use class. Afterwards only IsNew and Selection change.
//
// The item-table row is the data manager's ItemRow; its columns, by the names used here: type =
// Kind, grade = Quality, value6 = RequiredLevel, value7 = NeededCount, value8 = CountCap, refs =
// BaseAttrs {kind, itemId = First, amount = Second}, bonuses = FixedAttrs, bonus = MainAttr,
// value12 = ParamA, value13 = ParamB, extraTexts = ExtraTextIds, value15 = ParamC, value16 =
// ParamD, value17 = AuxValue, value18 = ParamE, extraTextA = UsageTextId, extraTextB =
// NoteTextId, flags = Flags (flag n is bit (n - 1) mod 8 of byte (n - 1) / 8). The owned row is
// PlayerRowRecord: byteA = Count, byteB = MarkByte, pair = BaseValues, slots = RandomAttrs {kind
// (low byte of first), value = second}, byteC = HolderIndex, byteD = EnhanceLevel, byteE = Stage.
//
// Outside data never raises here: a missing row leaves the empty record (texts empty, numbers 0),
// short or null arrays read as empty entries, a quality past the tables shows no quality level.
// Block 3 of the game's features. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class String;
}

struct ItemRow;
struct PlayerRowRecord;

class TableEntryRecord final : public System::Object
{
public:
    static constexpr uint16_t kNoSlot = 65535;
    static constexpr uint8_t kNoHolder = 255;
    static constexpr uint8_t kFreeHolder = 254;
    static constexpr uint8_t kEquipKindLow = 101;
    static constexpr uint8_t kEquipKindHigh = 115;
    static constexpr uint8_t kGroupAHigh = 109;
    static constexpr uint8_t kSetKind = 151;
    static constexpr uint32_t kEquipCountText = 20558;
    static constexpr uint32_t kCountText = 20139;
    static constexpr uint32_t kExtraHeaderText = 20854;

    // The empty record: texts empty, every number 0.
    TableEntryRecord();

    // The owned item of the player's row at slotId; the empty record when the row's id has no
    // item-table row. A count above the row's CountCap (when it has one) is held as CountCap.
    static TableEntryRecord* FromSlot(const PlayerRowRecord& slot, uint16_t slotId);
    // A bare row: SlotId 65535, HolderIndex 255, Count the row's CountCap; the count only feeds
    // the count text.
    static TableEntryRecord* FromRow(uint16_t id, int32_t count);

    // The attribute descriptions (AttributeText) of the two forms.
    static System::String* BuildSlotAttributeText(const ItemRow& row, const PlayerRowRecord& slot);
    static System::String* BuildRowAttributeText(const ItemRow& row);

    static bool IsEquipKind(uint8_t kind) { return kind >= kEquipKindLow && kind <= kEquipKindHigh; }

    uint16_t get_SlotId() const { return SlotId; }
    uint16_t get_Id() const { return Id; }
    System::String* get_Name() const { return Name; }
    bool get_RowFlag1() const { return RowFlag1; }
    bool get_RowFlag2() const { return RowFlag2; }
    bool get_IsMarked() const { return IsMarked; }
    bool get_RowFlag3() const { return RowFlag3; }
    bool get_AtQualityLevel() const { return AtQualityLevel; }
    System::String* get_Description() const { return Description; }
    uint8_t get_Kind() const { return Kind; }
    uint8_t get_Quality() const { return Quality; }
    uint16_t get_RequiredLevel() const { return RequiredLevel; }
    uint8_t get_NeededCount() const { return NeededCount; }
    uint8_t get_Count() const { return Count; }
    System::String* get_CountText() const { return CountText; }
    uint16_t get_ParamB() const { return ParamB; }
    System::String* get_ExtraText() const { return ExtraText; }
    uint16_t get_ParamC() const { return ParamC; }
    uint16_t get_ParamD() const { return ParamD; }
    uint32_t get_AuxValue() const { return AuxValue; }
    uint16_t get_ParamE() const { return ParamE; }
    System::String* get_UsageText() const { return UsageText; }
    System::String* get_NoteText() const { return NoteText; }
    bool get_IsHeld() const { return IsHeld; }
    uint8_t get_HolderIndex() const { return HolderIndex; }
    uint16_t get_MainValue() const { return MainValue; }
    uint8_t get_EnhanceLevel() const { return EnhanceLevel; }
    bool get_IsNew() const { return IsNew; }
    System::String* get_AttributeText() const { return AttributeText; }
    uint8_t get_Selection() const { return Selection; }
    int32_t get_Score() const { return Score; }
    uint8_t get_Stage() const { return Stage; }
    int32_t get_UseClass() const { return UseClass; }

    // The names the item cells read the same fields by: the grade is Quality, the prepared
    // amount text CountText, in use IsHeld, the corner-badge flag IsNew, the marked amount the
    // amount chosen in a selection (Selection), the compare value Score, the threshold the
    // RequiredLevel, the kind-label number EnhanceLevel, the level Stage, the glow mode UseClass.
    uint8_t get_Grade() const { return Quality; }
    System::String* get_AmountText() const { return CountText; }
    bool get_InUse() const { return IsHeld; }
    bool get_BadgeFlag() const { return IsNew; }
    uint8_t get_MarkedAmount() const { return Selection; }
    int32_t get_CompareValue() const { return Score; }
    uint16_t get_ThresholdValue() const { return RequiredLevel; }
    uint8_t get_KindLabelNumber() const { return EnhanceLevel; }
    uint8_t get_Level() const { return Stage; }
    int32_t get_GlowMode() const { return UseClass; }

    void set_IsNew(bool value) { IsNew = value; }
    void set_Selection(uint8_t value) { Selection = value; }

    static void RegisterClass(Runtime::ClassBuilder<TableEntryRecord>& builder);

private:
    void FillFromRow(const ItemRow& row);

    uint16_t SlotId = 0;
    uint16_t Id = 0;
    System::String* Name = nullptr;
    bool RowFlag1 = false;
    bool RowFlag2 = false;
    bool IsMarked = false;
    bool RowFlag3 = false;
    bool AtQualityLevel = false;
    System::String* Description = nullptr;
    uint8_t Kind = 0;
    uint8_t Quality = 0;
    uint16_t RequiredLevel = 0;
    uint8_t NeededCount = 0;
    uint8_t Count = 0;
    System::String* CountText = nullptr;
    uint16_t ParamB = 0;
    System::String* ExtraText = nullptr;
    uint16_t ParamC = 0;
    uint16_t ParamD = 0;
    uint32_t AuxValue = 0;
    uint16_t ParamE = 0;
    System::String* UsageText = nullptr;
    System::String* NoteText = nullptr;
    bool IsHeld = false;
    uint8_t HolderIndex = 0;
    uint16_t MainValue = 0;
    uint8_t EnhanceLevel = 0;
    bool IsNew = false;
    System::String* AttributeText = nullptr;
    int32_t Score = 0;
    uint8_t Stage = 0;
    int32_t UseClass = 0;
    uint8_t Selection = 0;
};
