// BattleManData: one fighter in one cell (side, slot) of a battle: the server's unit record
// (BattleUnitState, 176 bytes) with its base attributes and live state (current HP, energy),
// the attribute bonuses added during the battle, the status counters, the ally tables and the
// unit's serial within the battle. Every change of HP is reported to BattleMgr so that the side
// totals follow. Attributes read as max(0, base + bonus) cut to the width of their record field;
// HP stays within 0..maximum and energy within 0..10000. A plain managed class; main thread.
#pragma once

#include "game/data/records/BattleUnitState.h"
#include "game/data/records/StatusEffectState.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BattleManData;

// What the unit asks of its view, installed by the presentation (which makes a unit's view when
// it first needs one); a null hook skips its part. Each hook gets the unit. init: the view takes
// the serial and the record (FillFromRecord); reset: the view forgets the unit (ResetUnit,
// ClearUnit); energy: the view's copy of the energy (the energy gains); stopEffect: the view's
// model stops a status's visual effect (ClearStatus of a status with flag 3); gameObject: the
// view's game object, null without one (the death script's target); preloadEffect: an effect of
// kind 2 the unit's skill plays is loaded ahead (FillFromRecord, every nonzero hit effect of the
// skill at record offset 136). marks: the command input's marks on the view (BattleUnitMarks):
// cleared (selection ring stopped, overhead bar back to its normal colour and hidden), on the
// side shown for a skill's targets (the bar shown in the highlight colour) or a valid target
// (the selection ring and the bar in the normal colour).
enum class BattleUnitMarks : int32_t
{
    Cleared,
    SideShown,
    Target,
    // The chosen target's short hit flash.
    Flashed,
};

struct BattleViewHooks
{
    void (*init)(BattleManData* unit, int32_t serial, const BattleUnitState& record) = nullptr;
    void (*reset)(BattleManData* unit) = nullptr;
    void (*energy)(BattleManData* unit, uint16_t energy) = nullptr;
    void (*stopEffect)(BattleManData* unit, uint16_t effectId) = nullptr;
    System::Object* (*gameObject)(BattleManData* unit) = nullptr;
    void (*preloadEffect)(uint16_t effectId) = nullptr;
    void (*marks)(BattleManData* unit, BattleUnitMarks marks) = nullptr;
};

// The attribute ids' fields in the record's attribute entry: the offset, the width in bytes (0:
// no field) and the bonus index. The damage rules read several attributes per target, straight
// from here (a constant id folds to its field).
namespace BattleAttributeFields
{
struct Field
{
    uint8_t offset;
    uint8_t bytes;
    uint8_t bonusIndex;
};

constexpr int32_t kIdCount = 27;

struct Table
{
    Field fields[kIdCount];
};

constexpr Table MakeTable()
{
    Table table{};
    auto set = [&table](int32_t id, size_t offset, uint8_t bytes, uint8_t bonusIndex) {
        table.fields[id] = {static_cast<uint8_t>(offset), bytes, bonusIndex};
    };
    set(6, offsetof(BattleAttrEntry, attr1), 4, 0);
    set(7, offsetof(BattleAttrEntry, attr2), 4, 1);
    set(8, offsetof(BattleAttrEntry, attr3), 2, 2);
    set(10, offsetof(BattleAttrEntry, attr5), 4, 4);
    set(11, offsetof(BattleAttrEntry, attr6), 2, 5);
    set(12, offsetof(BattleAttrEntry, attr7), 2, 6);
    set(13, offsetof(BattleAttrEntry, attr8), 2, 7);
    set(14, offsetof(BattleAttrEntry, attr9), 1, 8);
    set(15, offsetof(BattleAttrEntry, attr10), 1, 9);
    set(16, offsetof(BattleAttrEntry, attr11), 2, 10);
    set(17, offsetof(BattleAttrEntry, attr12), 2, 11);
    set(18, offsetof(BattleAttrEntry, attr13), 2, 12);
    set(19, offsetof(BattleAttrEntry, attr14), 2, 13);
    set(20, offsetof(BattleAttrEntry, attr15), 2, 14);
    set(21, offsetof(BattleAttrEntry, attr16), 2, 15);
    set(22, offsetof(BattleAttrEntry, attr17), 2, 16);
    set(23, offsetof(BattleAttrEntry, attr18), 2, 17);
    set(24, offsetof(BattleAttrEntry, attr19), 2, 18);
    set(26, offsetof(BattleAttrEntry, attr20), 2, 20);
    return table;
}

inline constexpr Table kAttributeFields = MakeTable();
} // namespace BattleAttributeFields

class BattleManData final : public System::Object
{
public:
    static constexpr int32_t kSlotCount = 9;
    static constexpr int32_t kBonusCount = 21;
    static constexpr int32_t kStatusCountCount = 15;
    static constexpr uint16_t kMaxEnergy = 10000;
    static constexpr int32_t kStatusSlotCount = 21;

    BattleManData();

    uint8_t GetSide() const { return record.indexA; }
    void SetSide(uint8_t side) { record.indexA = side; }
    uint8_t GetSlot() const { return record.indexB; }
    void SetSlot(uint8_t slot) { record.indexB = slot; }
    uint16_t GetUnitId() const { return record.word1; }
    uint16_t GetTemplateId() const { return record.word4; }
    uint16_t GetFormId() const { return record.word5; }
    bool IsFlagged() const { return record.flag1; }
    int32_t GetSerial() const { return serial; }
    const BattleUnitState& GetRecord() const { return record; }
    void SetRecord(const BattleUnitState& value) { record = value; }
    // The skill slots of the record, changed in place by the skill choice.
    BattleEffectSet& Slots() { return record.effects; }
    uint32_t GetHp() const { return static_cast<uint32_t>(record.effects.valueA); }
    uint32_t GetMaxHp() const { return static_cast<uint32_t>(record.core.attrs.attr4); }
    uint16_t GetEnergy() const { return record.effects.wordA; }
    bool IsDead() const { return GetHp() == 0; }
    // The chance in percent that an instant kill takes this unit (low byte at record offset 102).
    uint8_t GetKillChance() const { return record.effects.byteA; }
    void SetKillChance(uint8_t value) { record.effects.byteA = value; }
    // The unit's place in the round's acting order (the turn controller numbers it).
    uint8_t GetOrderIndex() const { return orderIndex; }
    void SetOrderIndex(uint8_t value) { orderIndex = value; }
    bool IsOwn() const { return isOwn; }
    void SetOwn(bool value) { isOwn = value; }
    int32_t* GetAllyBonus() { return allyBonus; }
    int32_t* GetAllyAffinity() { return allyAffinity; }
    int32_t GetBonus(int32_t index) const { return bonus[index]; }
    // The base chance of this unit's follow-up actions; no battle operation writes it (0 unless
    // the unit's set-up gives one).
    int32_t GetFollowUpBase() const { return followUpBase; }
    void SetFollowUpBase(int32_t value) { followUpBase = value; }
    // The record owns a guard skill (category 6), an answer to a missed attack (10) and a
    // counter (8): record offsets 33, 34 and 35.
    bool HasGuardSkill() const { return record.flag2; }
    bool HasMissAnswerSkill() const { return record.flag3; }
    bool HasCounterSkill() const { return record.flag4; }

    // A unit in its cell (nonzero unit id) with HP left whose view passes the presentation's
    // check (installed by the presentation: the view, its game object and its model exist).
    // Without a check installed (the rules on their own: tools, replays) the record decides.
    bool IsAlive() const { return GetUnitId() != 0 && GetHp() != 0 && (s_ViewCheck == nullptr || s_ViewCheck(view)); }
    // The unit's presentation object; null until the presentation gives the unit one.
    System::Object* GetView() const { return view; }
    void SetView(System::Object* value) { view = value; }
    using ViewCheck = bool (*)(System::Object* view);
    // Null: no check.
    static void SetViewCheck(ViewCheck check) { s_ViewCheck = check; }
    using ViewHooks = BattleViewHooks;
    static void SetViewHooks(const ViewHooks& hooks) { s_ViewHooks = hooks; }
    static const ViewHooks& GetViewHooks() { return s_ViewHooks; }
    // Hears a unit's death (its HP reaching 0 from above) with the view's game object (null
    // without one), the record's death script id (offset 20) and the slot; the turn controller
    // installs it to queue the death script. Null: nothing.
    using DeathHook = void (*)(System::Object* target, int32_t scriptId, uint8_t slot);
    static void SetDeathHook(DeathHook hook) { s_DeathHook = hook; }
    int32_t GetDeathScriptId() const { return record.valueB; }
    // 0 without maximum HP; else current / maximum x 100, at most 100, truncated.
    int32_t HpPercent() const;
    bool HasStatus(int32_t kind) const { return statusCounts[kind] > 0; }
    int32_t StatusCount(int32_t kind) const { return statusCounts[kind]; }
    void SetStatusCount(int32_t kind, int32_t value) { statusCounts[kind] = value; }
    // No status of category 4 or 6 and none of 7.
    bool CanAct() const { return !(HasStatus(4) || HasStatus(6)) && !HasStatus(7); }
    // No status of category 4, 6 or 12 and none of 13.
    bool CanUseSkill() const { return !(HasStatus(4) || HasStatus(6) || HasStatus(12)) && !HasStatus(13); }
    bool CanCommand() const { return IsAlive() && GetSide() != 1 && CanUseSkill(); }

    // The attribute of the id (6, 7, 8, 10-24, 26): max(0, base + bonus) cut to its width; 0 for
    // any other id.
    uint32_t GetAttribute(int32_t id) const
    {
        if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(BattleAttributeFields::kIdCount))
            return 0;
        const BattleAttributeFields::Field field = BattleAttributeFields::kAttributeFields.fields[id];
        const uint8_t* address = reinterpret_cast<const uint8_t*>(&record.core.attrs) + field.offset;
        uint32_t base;
        int64_t mask;
        switch (field.bytes)
        {
        case 0: return 0;
        case 1:
            base = *address;
            mask = 0xFF;
            break;
        case 2:
            // Attribute 8 is a 16-bit value kept in a 32-bit field.
            base = id == 8 ? static_cast<uint16_t>(*reinterpret_cast<const int32_t*>(address))
                           : *reinterpret_cast<const uint16_t*>(address);
            mask = 0xFFFF;
            break;
        default:
            base = *reinterpret_cast<const uint32_t*>(address);
            mask = 0xFFFFFFFFLL;
            break;
        }
        const int64_t value = static_cast<int64_t>(base) + bonus[field.bonusIndex];
        return value > 0 ? static_cast<uint32_t>(value & mask) : 0;
    }
    // The base field of the id; 0 for an id without one.
    uint32_t GetBase(int32_t id) const;
    // Flat ids add v to the base (cut to its width), or set 0 when v would take it below 0;
    // percent ids (34-54) add floor(v x 0.001 x base); 56 and 57 do so for 6, 7, 8, 10 and 11.
    // Other ids change nothing.
    void AddBase(int32_t id, int32_t v);
    // As AddBase on the bonuses: flat v, or trunc(v x 0.001 x base) for percent ids.
    void AddBonus(int32_t id, int32_t v);
    // AddBase on 6, 7, 8, 10, 11 with floor(p x 0.001 x base).
    void ApplyCorePercent(int32_t p);

    // Takes a from HP, at most the current HP; returns the HP taken (also taken from the side's
    // living HP). A unit reaching 0 leaves the side's living count.
    uint32_t TakeDamage(int32_t a);
    // Adds a to HP up to the maximum; returns the HP gained (added to the side's living HP).
    int64_t Heal(int32_t a);
    // HP = v within 0..maximum; a unit reaching 0 from above has its death script queued (the
    // death hook) and then leaves the side's living count; both once a death.
    void SetHp(int64_t v);
    // energy + floor(f x attribute 26) (f 1.1 when strong, else 1.0), the sum taken modulo 65536,
    // at most 10000.
    void GainEnergyForAction(bool strong);
    // The same with f = 0.3.
    void GainEnergyWhenTargeted();
    void SetEnergy(int32_t v);

    // Status slots 1..20. A status row is applied as it stands: id, duration (value4), level
    // (value5), slot (value9), merge mode (value10: 3 adds the duration, 1 replaces) for the
    // same id and replace mode (value11: 4 a longer duration, 3 a higher level, 1 always) for
    // another. b and c are the source side and slot, d the source's damage and heal totals.
    // False (with a log line) for a slot outside 1..20 and when the slot keeps its status.
    bool AddStatus(const StatusEffectRow& status, uint16_t casterValue, uint8_t b, uint8_t c, BattleIntPairEntry d);
    void SetStatus(const StatusEffectRow& status, uint16_t casterValue, uint8_t b, uint8_t c, BattleIntPairEntry d);
    // Takes the slot's status off the unit (its modifiers removed); nothing for an empty slot.
    void ClearStatus(int32_t slot);
    const StatusEffectState& GetStatusEntry(int32_t slot) const { return statuses[slot]; }
    // Slots with a status: type 2 those with flag 1, type 1 those without, others all.
    std::vector<int32_t> StatusSlotsOfType(int32_t type) const;
    // slot > 0: that slot (type 1 keeps flag-1 statuses, type 2 the others); slot 0: count
    // statuses of the type (0 meaning all) drawn at random when fewer than all.
    void Dispel(int32_t slot, int32_t type, int32_t count);
    void DispelRandom(std::vector<int32_t> slots, int32_t count);
    void CleanseFlagged();
    // The record's countdown, the per-turn counters and the statuses' remaining turns move on by
    // one; statuses reaching 0 are taken off.
    void TickTurn();

    // Every status counter and bonus 0, serial 0, not own, the record all zero; the view reset.
    void ResetUnit();
    // The record and every status entry all zero (no removal handling); the view reset.
    void ClearUnit();
    // ResetUnit, then the next serial of the manager, a copy of the record and HP = hp (the
    // maximum when hp is 0), at most the maximum; energy at most 10000; the view's Init with the
    // serial and the record; then every nonzero hit effect of the record's skill (offset 136) is
    // preloaded.
    void FillFromRecord(const BattleUnitState& source, uint32_t hp);

    // allyAffinity by the other units of this unit's side (fixed affinity for monsters, else by
    // the circular distance of the two affinity angles); allyBonus from it.
    void ComputeAllyAffinity();
    void ApplyAllyBonus();

    static void RegisterClass(Runtime::ClassBuilder<BattleManData>& builder);

private:
    enum class Width : uint8_t
    {
        None,
        Byte,
        Word,
        Dword
    };
    struct Field
    {
        void* address;
        Width width;
        int32_t bonusIndex;
    };
    Field FindField(int32_t flatId);
    Field FindField(int32_t flatId) const { return const_cast<BattleManData*>(this)->FindField(flatId); }
    static uint32_t ReadBase(const Field& field, int32_t id);
    void AddFlatBase(int32_t flatId, int32_t v);
    void AddPercentBase(int32_t flatId, int32_t v);
    void AddPercentBonus(int32_t flatId, int32_t v);
    void GainEnergy(double factor);
    void ResetView();
    void PreloadSkillEffects() const;

    BattleUnitState record{};
    System::Object* view = nullptr;
    int32_t allyBonus[kSlotCount]{};
    int32_t allyAffinity[kSlotCount]{};
    int32_t serial = 0;
    int32_t bonus[kBonusCount]{};
    int32_t statusCounts[kStatusCountCount]{};
    StatusEffectState statuses[kStatusSlotCount]{};
    bool isOwn = false;
    uint8_t orderIndex = 0;
    int32_t followUpBase = 0;

    static inline ViewCheck s_ViewCheck = nullptr;
    static inline ViewHooks s_ViewHooks{};
    static inline DeathHook s_DeathHook = nullptr;
};
