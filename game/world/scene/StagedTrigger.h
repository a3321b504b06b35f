// StagedTrigger: one staged task of the trigger table, as its record is read: the id, two ids,
// the least level, a key, the done flag and the required flag (0 and 65535 require none), and its
// stages: element 0 empty, then the record's stages in order, each with its value and marks (a
// mark of kind 1, the low byte of its action, puts its parameter as an icon on the unit of the
// action's high 16 bits, on the map of its map key). The matchers and CollectIds read it; the
// trigger manager applies it. Plain data, main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}
namespace Runtime
{
template <class T>
class ClassBuilder;
}

struct TriggerMark
{
    static constexpr uint8_t kMarkUnit = 1;
    uint32_t markValue = 0;
    uint16_t mapKey = 0;
    uint32_t action = 0;
    uint8_t param = 0;

    uint8_t GetKind() const { return static_cast<uint8_t>(action & 0xFF); }
    uint16_t GetUnitId() const { return static_cast<uint16_t>(action >> 16); }
};

class TriggerStage final : public System::Object
{
public:
    TriggerStage() {}
    uint32_t stageValue = 0;
    // Null for none.
    System::ArrayOf<TriggerMark>* marks = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TriggerStage>& builder);
};

class StagedTrigger final : public System::Object
{
public:
    static constexpr uint16_t kNoFlag = 65535;

    StagedTrigger() {}

    uint16_t id = 0;
    uint32_t idA = 0;
    uint32_t idB = 0;
    uint16_t minLevel = 0;
    uint16_t keyC = 0;
    uint16_t doneFlag = 0;
    uint16_t requiredFlag = 0;
    // One more than the record's stages; element 0 stays empty (null).
    System::ArrayOf<TriggerStage*>* stages = nullptr;

    // The record's stages become elements 1..count.
    void SetStageCount(int32_t count);
    bool HasKeyC(uint16_t v) const { return keyC == v; }
    bool HasDoneFlag(uint16_t v) const { return doneFlag == v; }
    bool HasRequiredFlag(uint16_t v) const { return requiredFlag == v; }
    bool LevelReached(uint16_t level) const { return minLevel <= level; }
    // idA, idB, then each stage's value and its marks' values that lie in 20001..1000000; null
    // when none.
    System::ArrayOf<uint32_t>* CollectIds() const;

    static void RegisterClass(Runtime::ClassBuilder<StagedTrigger>& builder);
};
