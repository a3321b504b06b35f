/*
 * Checks CollectReferencedIds, which walks a list of records and appends their ids to one list
 * shared by the whole DataMgr class. Two record forms are covered: a value type, and a class
 * reached through IReferencedIdSource. The fixture resets the shared list before each test, and
 * Collected copies it out for comparison.
 */
#include "game/data/DataMgrGeneric.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/NullReferenceException.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace
{
using System::Collections::Generic::List;

System::ArrayOf<uint32_t>* IdArray(std::initializer_list<uint32_t> ids)
{
    auto* array = System::ArrayOf<uint32_t>::New(static_cast<int32_t>(ids.size()));
    int32_t i = 0;
    for (uint32_t id : ids)
        array->Data()[i++] = id;
    return array;
}

// A record value type: its ids, or none.
struct RefRow
{
    System::ArrayOf<uint32_t>* ids;

    System::ArrayOf<uint32_t>* GetReferencedIds() { return ids; }
    // Compares the array pointers, not the ids in them. The constant hash below fits this, since
    // equal rows must have equal hashes.
    bool Equals(const RefRow& other) const { return ids == other.ids; }
    int32_t GetHashCode() const { return 0; }
};

// A record class that may act on the walk while it answers.
class RefRecord final : public System::Object, public IReferencedIdSource
{
public:
    System::ArrayOf<uint32_t>* ids = nullptr;
    std::function<void()> action;

    System::ArrayOf<uint32_t>* GetReferencedIds() override
    {
        // The action runs inside the walk, before the ids are handed back, so a test can change
        // the list being walked.
        if (action)
            action();
        return ids;
    }
};

RefRecord* Record(std::initializer_list<uint32_t> ids)
{
    if (!Runtime::ClassOf<RefRecord>()->IsRegistered())
        Runtime::RegisterClass<RefRecord>(Runtime::MetadataRegistry::CreateImage("DataTests.dll"), "Tests", "RefRecord");
    auto* record = Runtime::New<RefRecord>();
    record->ids = IdArray(ids);
    return record;
}

std::vector<uint32_t> Collected()
{
    List<uint32_t>* list = DataMgr::GetReferencedIds();
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        ids.push_back(list->Get(i));
    return ids;
}

class DataMgrReferencedIdsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list is static and outlives each test, so it is emptied first. The single 1 then
        // shows that collecting appends and does not clear.
        DataMgr::GetReferencedIds()->Clear();
        DataMgr::GetReferencedIds()->Add(1);
    }
    DataMgr manager;
};

TEST_F(DataMgrReferencedIdsTest, RowsAppendTheirIdsInOrderWithRepeats)
{
    auto* rows = Runtime::New<List<RefRow>>();
    manager.CollectReferencedIds(rows);
    rows->Add(RefRow{nullptr});
    manager.CollectReferencedIds(rows);
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1}));

    rows->Add(RefRow{IdArray({7, 9})});
    rows->Add(RefRow{IdArray({9})});
    manager.CollectReferencedIds(rows);
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 7, 9, 9}));
    // Nothing is deduplicated between walks either: 7, 9, 9 is appended a second time.
    manager.CollectReferencedIds(rows);
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 7, 9, 9, 7, 9, 9}));
}

TEST_F(DataMgrReferencedIdsTest, ErrorsReachTheCallerAndKeepTheIdsAppendedBefore)
{
    // The pointer is typed because a bare nullptr would not let the template deduce its record
    // type.
    List<RefRow>* missing = nullptr;
    EXPECT_THROW(manager.CollectReferencedIds(missing), System::NullReferenceException*);

    auto* records = Runtime::New<List<RefRecord*>>();
    records->Add(Record({4}));
    records->Add(nullptr);
    EXPECT_THROW(manager.CollectReferencedIds(records), System::NullReferenceException*);
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 4}));

    auto* changing = Runtime::New<List<RefRecord*>>();
    RefRecord* first = Record({5});
    // The first record adds to the list being walked. Its own 5 is still appended; the change is
    // noticed on the step to the next record, so 6 is not collected.
    first->action = [changing] { changing->Add(nullptr); };
    changing->Add(first);
    changing->Add(Record({6}));
    EXPECT_THROW(manager.CollectReferencedIds(changing), System::InvalidOperationException*);
    // The 1 and 4 remain from the checks above, since SetUp runs once per test.
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 4, 5}));
}
} // namespace
