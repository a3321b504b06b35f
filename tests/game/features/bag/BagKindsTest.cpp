// The bag's selection of several kinds: groups in the requested order, each in the store's order,
// a kind asked for twice giving its records twice, and the failures of a null list and of a kind
// past a byte.
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/OverflowException.h"
#include "tests/game/features/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ItemFixtures;

namespace
{
class BagKindsTest : public testing::Test
{
protected:
    BagKindsTest()
    {
        Reset();
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        // Ids 1-3 kind 2, ids 4-5 kind 1, id 6 kind 151; slots 10 + id, stored out of id order.
        Store({Row(1, 2), Row(2, 2), Row(3, 2), Row(4, 1), Row(5, 1), Row(6, 151)});
        for (uint16_t id : {4, 1, 6, 2, 5, 3})
            BagMgr::get_Instance()->CreateAndPut(Slot(id), static_cast<uint16_t>(10 + id));
    }
    ~BagKindsTest() override
    {
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
    }

    template <class T>
    static std::vector<uint16_t> Ids(const std::vector<T>& kinds)
    {
        auto* list = Runtime::New<System::Collections::Generic::List<T>>();
        for (T kind : kinds)
            list->Add(kind);
        EntryList* result = BagMgr::get_Instance()->GetEntriesOfKinds(list);
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < result->GetCount(); ++i)
            ids.push_back((*result)[i]->get_Id());
        return ids;
    }
};
} // namespace

TEST_F(BagKindsTest, KindsInTheRequestedOrderEachInTheStoresOrder)
{
    struct Case
    {
        std::vector<int32_t> kinds;
        std::vector<uint16_t> ids;
    };
    const Case cases[] = {
        {{}, {}},
        {{2, 1}, {1, 2, 3, 4, 5}},
        {{1, 2}, {4, 5, 1, 2, 3}},
        {{151, 151}, {6, 6}},
        {{7}, {}},
        {{1, 7, 151}, {4, 5, 6}},
    };
    // The store keeps its insertion order: 4, 1, 6, 2, 5, 3.
    for (const Case& c : cases)
        EXPECT_EQ(Ids(c.kinds), c.ids) << c.kinds.size();
    EXPECT_EQ(Ids(std::vector<uint8_t>{1, 2}), (std::vector<uint16_t>{4, 5, 1, 2, 3}));
}

TEST_F(BagKindsTest, ANullListOrAKindPastAByteFails)
{
    EXPECT_THROW(BagMgr::get_Instance()->GetEntriesOfKinds<int32_t>(nullptr), System::NullReferenceException*);
    EXPECT_THROW(Ids(std::vector<int32_t>{1, 256}), System::OverflowException*);
    EXPECT_THROW(Ids(std::vector<int32_t>{-1}), System::OverflowException*);
    // With nothing stored no record is compared: no failure.
    BagMgr::DestroyInstance();
    EXPECT_TRUE(Ids(std::vector<int32_t>{300}).empty());
}

TEST_F(BagKindsTest, EachSelectionSeesTheStoreAsItIsThen)
{
    EXPECT_EQ(Ids(std::vector<int32_t>{1}), (std::vector<uint16_t>{4, 5}));
    BagMgr* bag = BagMgr::get_Instance();
    bag->Remove(14);
    EXPECT_EQ(Ids(std::vector<int32_t>{1}), (std::vector<uint16_t>{5}));
    // Slot 16 (id 6, kind 151) now holds id 4, of kind 1, in the place its old record left.
    bag->CreateAndPut(Slot(4), 16);
    EXPECT_EQ(Ids(std::vector<int32_t>{1, 151}), (std::vector<uint16_t>{4, 5}));
    bag->Clear();
    EXPECT_TRUE(Ids(std::vector<int32_t>{1}).empty());
}
