// DataTable21Object: a quest as the world presentation keeps it, built from one quest row: the
// leading header fields (the quest id first, the name text, the category byte and the number
// of the progress flag that marks it done) and the ids its objectives target. Built so far:
// what the data manager and the quest index read. A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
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

    static void RegisterClass(Runtime::ClassBuilder<DataTable21Object>& builder);

private:
    uint16_t id = 0;
    int32_t nameText = 0;
    uint8_t kind = 0;
    uint16_t doneFlag = 0;
    System::Collections::Generic::List<uint16_t>* targetIds = nullptr;
};
