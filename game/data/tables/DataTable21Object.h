// DataTable21Object: a quest as the world presentation keeps it, built from one quest row: the
// leading header fields (the quest id first, the name text, the category byte and the number
// of the progress flag that marks it done), the ids its objectives target, the used objectives
// in their run-time form and a copy of the used rewards (arrays of the data layer's objective
// and reward records, held untyped here: the data layer makes and reads them), and the ids its
// row refers to (the row's own list, kept as built). Built so far: what the data manager, the
// quest index and the referenced-id walk read. A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class DataTable21Object final : public System::Object
{
public:
    DataTable21Object() {}
    DataTable21Object(uint16_t id, int32_t nameText, uint8_t kind, uint16_t doneFlag);

    uint16_t GetId() const { return id; }
    int32_t GetNameText() const { return nameText; }
    // The quest's category: 1 and 2 are the kinds the member groups sort by.
    uint8_t GetKind() const { return kind; }
    uint16_t GetDoneFlag() const { return doneFlag; }
    // The 16-bit ids the objectives target, in objective order (0 for an unused one).
    System::Collections::Generic::List<uint16_t>* GetTargetIds();
    void AddTargetId(uint16_t targetId);
    // The used objectives (QuestObjective) and rewards (QuestRewardEntry); null until set.
    System::Array* GetObjectives() const { return objectives; }
    void SetObjectives(System::Array* value) { objectives = value; }
    System::Array* GetRewards() const { return rewards; }
    void SetRewards(System::Array* value) { rewards = value; }
    // The ids the quest's row names (null when it names none).
    System::ArrayOf<uint32_t>* GetReferencedIds() const { return referencedIds; }
    void SetReferencedIds(System::ArrayOf<uint32_t>* value) { referencedIds = value; }

    static void RegisterClass(Runtime::ClassBuilder<DataTable21Object>& builder);

private:
    uint16_t id = 0;
    int32_t nameText = 0;
    uint8_t kind = 0;
    uint16_t doneFlag = 0;
    System::Collections::Generic::List<uint16_t>* targetIds = nullptr;
    System::Array* objectives = nullptr;
    System::Array* rewards = nullptr;
    System::ArrayOf<uint32_t>* referencedIds = nullptr;
};
