// The quest table's nested entries and the run-time forms built from them: QuestHeaderEntry
// (the quest's id, name text, category and done flag), QuestTargetEntry, QuestStepEntry (two
// values in thousandths), QuestObjectiveEntry (a target and 5 step slots of which stepCount are
// used), QuestRewardEntry (byteA 0: no reward); QuestStep holds a step's values in units
// (thousandths / 1000), QuestObjective the used steps only. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct QuestHeaderEntry
{
    uint16_t id;
    int32_t textA;
    int32_t textB;
    uint8_t byteA;
    uint16_t wordA;
    uint8_t byteB;
    uint8_t byteC;
    uint16_t wordB;
    uint16_t wordC;
    uint16_t wordD;

    void Clear() { *this = QuestHeaderEntry{}; }
    // textA, textB as unsigned.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    static void RegisterClass(Runtime::ClassBuilder<QuestHeaderEntry>& builder);
};

struct QuestTargetEntry
{
    uint32_t id;
    int32_t valueA;
    int32_t valueB;
    int32_t valueC;

    void Clear() { *this = QuestTargetEntry{}; }
    // id.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    static void RegisterClass(Runtime::ClassBuilder<QuestTargetEntry>& builder);
};

struct QuestStepEntry
{
    uint32_t id;
    uint16_t wordA;
    int32_t valueA;
    int32_t valueB;
    uint8_t byteA;
    uint16_t wordB;
    uint8_t byteB;

    static void RegisterClass(Runtime::ClassBuilder<QuestStepEntry>& builder);
};

struct QuestObjectiveEntry
{
    static constexpr int32_t kStepSlots = 5;

    QuestTargetEntry target;
    int32_t stepCount;
    System::ArrayOf<QuestStepEntry>* steps;

    static void RegisterClass(Runtime::ClassBuilder<QuestObjectiveEntry>& builder);
};

struct QuestRewardEntry
{
    uint16_t wordA;
    uint32_t value;
    uint8_t byteA;

    static void RegisterClass(Runtime::ClassBuilder<QuestRewardEntry>& builder);
};

struct QuestStep
{
    uint32_t id;
    uint16_t wordA;
    float valueA;
    float valueB;
    uint8_t byteA;
    uint16_t wordB;
    uint8_t byteB;
    int32_t extra;

    QuestStep() = default;
    // The entry's fields, valueA and valueB divided by 1000, extra 0.
    explicit QuestStep(const QuestStepEntry& entry);
    // The values given, id 0, byteB 255.
    QuestStep(uint16_t wordA, float valueA, float valueB, uint8_t byteA, uint16_t wordB, int32_t extra);
    // Every field 0 but byteB 255.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<QuestStep>& builder);
};

struct QuestObjective
{
    QuestTargetEntry target;
    System::ArrayOf<QuestStep>* steps;

    QuestObjective() = default;
    // The entry's target and its first stepCount steps converted; steps null for a count of 0 or
    // less. The count is cut to the steps the entry holds (at most 5).
    explicit QuestObjective(const QuestObjectiveEntry& entry);

    static void RegisterClass(Runtime::ClassBuilder<QuestObjective>& builder);
};
