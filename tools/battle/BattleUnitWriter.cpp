/*
 * Builds a BattleUnitState through chained setters and converts it to and from a flat byte image.
 * The image keeps the record's own offsets but leaves out its two references, the name and the
 * managed slot list, as addresses mean nothing in another run. Both conversions copy the plain
 * ranges around them, move the five flags one by one and place the slots after the record, so
 * Bytes and FromBytes must change together.
 */
#include "tools/battle/BattleUnitWriter.h"

#include "game/features/battle/rules/BattleManData.h"
#include "platform/runtime/New.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kNameOffset = offsetof(BattleUnitState, name);
constexpr size_t kFlagsOffset = offsetof(BattleUnitState, flag1);
constexpr size_t kFlagCount = 5;
constexpr size_t kCoreOffset = offsetof(BattleUnitState, core);
constexpr size_t kListOffset = offsetof(BattleUnitState, effects.effects);
// The copies below rely on these offsets: plain fields in bytes 0 to 23, the name at 24, the flags
// from 32, plain fields from core up to the list at 168. A record that moves them fails to build
// here.
static_assert(kNameOffset == 24 && kFlagsOffset == 32 && kListOffset == 168);
static_assert(sizeof(BattleEffectEntry) == BattleUnitWriter::kSlotBytes);

BattleEffectEntry WrittenSlotEntry(uint16_t skillId, uint16_t level, uint8_t cooldown, uint8_t cooldownLeft)
{
    BattleEffectEntry entry{};
    entry.id = skillId;
    entry.wordB = level;
    entry.byteA = cooldown;
    entry.byteB = cooldownLeft;
    return entry;
}
} // namespace

BattleUnitWriter::BattleUnitWriter(uint8_t side, uint8_t slot, uint16_t unitId)
{
    record.Init(0);
    record.indexA = side;
    record.indexB = slot;
    record.word1 = unitId;
}

BattleUnitWriter& BattleUnitWriter::Hp(uint32_t maximum, uint32_t current)
{
    record.core.attrs.attr4 = static_cast<int32_t>(maximum);
    // Hp(1200) sets both values to 1200 and Hp(1200, 300) starts the unit wounded; a current HP of
    // 0 cannot be asked for.
    record.effects.valueA = static_cast<int32_t>(current != 0 ? current : maximum);
    return *this;
}

BattleUnitWriter& BattleUnitWriter::Energy(uint16_t energy)
{
    record.effects.wordA = energy;
    return *this;
}

BattleUnitWriter& BattleUnitWriter::Attribute(int32_t id, uint32_t value)
{
    // The unit record's own attribute table places the value in its field at its width.
    BattleManData* unit = Runtime::New<BattleManData>();
    unit->SetRecord(record);
    // AddBase takes a change, so the wanted value becomes a difference: with base 50 and value 70
    // it adds 20. The subtraction uses 64 bits because a uint32_t value can exceed the int32_t
    // range, and the clamp keeps the cast in range.
    const int64_t change = static_cast<int64_t>(value) - unit->GetBase(id);
    unit->AddBase(id, static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX)));
    record = unit->GetRecord();
    return *this;
}

BattleUnitWriter& BattleUnitWriter::Skill(Slot slot, uint16_t skillId, uint16_t level, uint8_t cooldown,
                                          uint8_t cooldownLeft)
{
    BattleEffectSet& slots = record.effects;
    // Indexed by the Slot value, so this order must match the enum: Basic is effectA, Special is
    // effectD.
    BattleEffectEntry* entries[] = {&slots.effectA, &slots.effectB, &slots.effectC, &slots.effectD};
    *entries[static_cast<int32_t>(slot)] = WrittenSlotEntry(skillId, level, cooldown, cooldownLeft);
    return *this;
}

BattleUnitWriter& BattleUnitWriter::FurtherSkill(int32_t index, uint16_t skillId, uint16_t level, uint8_t cooldown,
                                                 uint8_t cooldownLeft)
{
    if (index >= 0 && index < record.effects.effects->GetLength())
        record.effects.effects->Data()[index] = WrittenSlotEntry(skillId, level, cooldown, cooldownLeft);
    return *this;
}

BattleUnitWriter& BattleUnitWriter::Owns(bool guard, bool missAnswer, bool counter)
{
    record.flag2 = guard;
    record.flag3 = missAnswer;
    record.flag4 = counter;
    return *this;
}

BattleUnitWriter& BattleUnitWriter::Affinity(uint16_t templateId, uint8_t angle, uint8_t fixedValue)
{
    record.word4 = templateId;
    record.core.attrs.attr22 = angle;
    record.core.attrs.attr23 = fixedValue;
    return *this;
}

std::vector<uint8_t> BattleUnitWriter::Bytes() const
{
    std::vector<uint8_t> bytes(kImageBytes, 0);
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    std::memcpy(bytes.data(), raw, kNameOffset);
    const bool flags[kFlagCount] = {record.flag1, record.flag2, record.flag3, record.flag4, record.flag5};
    for (size_t i = 0; i < kFlagCount; ++i)
        bytes[kFlagsOffset + i] = flags[i] ? 1 : 0;
    std::memcpy(bytes.data() + kCoreOffset, raw + kCoreOffset, kListOffset - kCoreOffset);
    const int32_t count = record.effects.effects != nullptr ? record.effects.effects->GetLength() : 0;
    // Slot i starts at 176 + 16 * i, so slot 3 is at 224; slots the list lacks stay 0.
    for (int32_t i = 0; i < count && i < BattleEffectSet::kEffectCount; ++i)
        std::memcpy(bytes.data() + kRecordBytes + i * kSlotBytes, &record.effects.effects->Data()[i], kSlotBytes);
    return bytes;
}

BattleUnitState BattleUnitWriter::FromBytes(const uint8_t* bytes, size_t size)
{
    // Short input is padded and long input cut to the full image first, so the fixed-size copies
    // below stay within it. Null gives an all-zero image.
    std::vector<uint8_t> image(kImageBytes, 0);
    if (bytes != nullptr)
        std::memcpy(image.data(), bytes, std::min(size, kImageBytes));
    BattleUnitState record;
    // Init has to run before the slots are copied, as nothing else here provides the array they go
    // into.
    record.Init(0);
    auto* raw = reinterpret_cast<uint8_t*>(&record);
    std::memcpy(raw, image.data(), kNameOffset);
    bool* flags[kFlagCount] = {&record.flag1, &record.flag2, &record.flag3, &record.flag4, &record.flag5};
    // Any non-zero byte reads as true; copying it raw could put a value other than 0 or 1 into a
    // bool, which is undefined.
    for (size_t i = 0; i < kFlagCount; ++i)
        *flags[i] = image[kFlagsOffset + i] != 0;
    std::memcpy(raw + kCoreOffset, image.data() + kCoreOffset, kListOffset - kCoreOffset);
    for (int32_t i = 0; i < BattleEffectSet::kEffectCount; ++i)
        std::memcpy(&record.effects.effects->Data()[i], image.data() + kRecordBytes + i * kSlotBytes, kSlotBytes);
    return record;
}
