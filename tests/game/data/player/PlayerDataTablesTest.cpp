// The player data manager's small tables: counter slots with their change notices, keyed slots,
// the item rows and the bag, the tier notice, the packed pair, the nibble and small tables, the
// progress bits, stage stars and the resets.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Listeners are lambdas without captures and cannot reach the fixture, so their notices are
// gathered in function statics. A notice holds the kind from bit 32 up, the value in bits 16 to 31
// and the id in the low 16 bits.
std::vector<uint64_t>& CounterNotices()
{
    static std::vector<uint64_t> notices;
    return notices;
}

// Pairs of the old and the new tier, in the order they were announced.
std::vector<std::pair<int, int>>& TierNotices()
{
    static std::vector<std::pair<int, int>> notices;
    return notices;
}

class PlayerDataTablesTest : public testing::Test
{
protected:
    PlayerDataTablesTest()
    {
        // The manager is a singleton that an earlier test may have left filled. Dropping it first
        // makes get_Instance below return a new one.
        PlayerDataMgr::DestroyInstance();
        CounterNotices().clear();
        TierNotices().clear();
        PlayerDataMgr::SetCounterChangeListener([](uint64_t change) { CounterNotices().push_back(change); });
        PlayerDataMgr::SetTierChangeListener([](uint8_t a, uint8_t b) { TierNotices().emplace_back(a, b); });
        player = PlayerDataMgr::get_Instance();
    }
    ~PlayerDataTablesTest() override
    {
        // The listeners are static and outlive the instance, so they are taken off here or later
        // tests would still add notices.
        PlayerDataMgr::SetCounterChangeListener(nullptr);
        PlayerDataMgr::SetTierChangeListener(nullptr);
        PlayerDataMgr::DestroyInstance();
    }

    // Not owned. A test that destroys the instance must fetch this pointer again before using it.
    PlayerDataMgr* player = nullptr;
};
} // namespace

TEST_F(PlayerDataTablesTest, AFreshManagerIsAllClear)
{
    EXPECT_EQ(player->GetMapId(), 0);
    // A slot is free while its id is 0, so the first free one in a new table is slot 0.
    EXPECT_EQ(player->FindFreeCounterSlot(), 0);
    EXPECT_EQ(player->FindCounter(5), -1);
    EXPECT_FALSE(player->IsFlagSet(1));
    EXPECT_FALSE(player->IsProgressFlagSet(1));
    EXPECT_EQ(player->GetItemRowCount(), PlayerDataMgr::kItemSlotCount);
    EXPECT_EQ(player->GetItemRowAt(0).Owner(), PlayerRowRecord::kNoOwner) << "fresh rows are new rows";
    EXPECT_EQ(player->CountItems(), 0);
    EXPECT_EQ(player->GetStageStars(1001), 0);
    EXPECT_FALSE(player->IsReady());
    // An assertion that ends the test, because the next lines read through the pointer.
    ASSERT_NE(player->GetShortBytes(), nullptr);
    EXPECT_EQ(player->GetShortBytes()->GetLength(), PlayerDataMgr::kShortByteCount);
    EXPECT_TRUE(std::all_of(player->GetShortBytes()->Data(), player->GetShortBytes()->Data() + 8, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(player->GetProfileId(), 0);
    EXPECT_EQ(System::String::ToUtf8(player->GetProfileText1()), "");
    EXPECT_EQ(System::String::ToUtf8(player->GetTextA()), "");
    EXPECT_EQ(player->GetValueF(), 0);
    EXPECT_EQ(player->GetResource44(), 0u);
    EXPECT_EQ(player->GetNameKey(), 0);
}

namespace
{
// A static, so that the source lambda needs no capture and the test can change what it returns
// without installing another source.
ProfileInfo* s_NextProfile = nullptr;
}

TEST_F(PlayerDataTablesTest, TheProfileComesFromItsSourceAndANullOneRaisesOnUse)
{
    // Without a source RefreshProfile returns the profile it already holds. A source that returns
    // null, as further down, does replace it.
    PlayerDataMgr::SetProfileSource(nullptr);
    ProfileInfo* first = player->GetProfile();
    EXPECT_EQ(player->RefreshProfile(), first) << "no source: kept";

    ProfileInfo* staff = Runtime::New<ProfileInfo>();
    staff->ProfileId = -5;
    // The marker is found in the middle of the text. The later "[G M]" shows that the characters
    // must match exactly.
    staff->ProfileText1 = System::String::NewUtf8("guide [GM] of the realm");
    s_NextProfile = staff;
    PlayerDataMgr::SetProfileSource([] { return s_NextProfile; });
    EXPECT_EQ(player->RefreshProfile(), staff);
    EXPECT_EQ(player->GetProfileId(), -5);
    EXPECT_TRUE(player->HasProfileMarker());
    staff->ProfileText1 = System::String::NewUtf8("[G M]");
    EXPECT_FALSE(player->HasProfileMarker());

    s_NextProfile = nullptr;
    player->RefreshProfile();
    // Exceptions are thrown as pointers, so the expected type carries the star.
    EXPECT_THROW(player->GetProfileId(), System::NullReferenceException*);
    EXPECT_THROW(player->GetProfileText2(), System::NullReferenceException*);
    // The source is static and the fixture's destructor does not reset it, so the test has to.
    PlayerDataMgr::SetProfileSource(nullptr);

    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(8);
    bytes->At(7) = 9;
    player->SetShortBytes(bytes);
    EXPECT_EQ(player->GetShortBytes()->At(7), 9);
}

TEST_F(PlayerDataTablesTest, BaseRecordAndNameTextsAreStoredWithoutTheirPadding)
{
    PlayerBaseRecord record{};
    record.Clear();
    // The explicit lengths make the trailing zeros part of the strings, as in a text read from a
    // field of fixed width: "Ayla" and three zeros are 7 characters. SetBaseRecord and SetName
    // must cut them off, or the comparisons below would see the longer text.
    record.name = System::String::NewUtf16(u"Ayla\0\0\0", 7);
    record.text2 = System::String::NewUtf16(u"motto\0", 6);
    record.id = 7001;
    record.byte1 = 4;
    player->SetBaseRecord(record);
    EXPECT_EQ(player->GetPlayerId(), 7001) << "the login's record is the player's own id";
    EXPECT_EQ(player->GetGrade(), 4) << "the grade is the record's first byte after the name";
    EXPECT_EQ(System::String::ToUtf8(player->GetBaseRecord().name), "Ayla");
    EXPECT_EQ(System::String::ToUtf8(player->GetBaseRecord().text2), "motto");
    EXPECT_EQ(System::String::ToUtf8(player->GetName()), "Ayla") << "the login's record names the player";
    player->SetName(System::String::NewUtf16(u"Ryn\0", 4));
    EXPECT_EQ(System::String::ToUtf8(player->GetName()), "Ryn");
    EXPECT_EQ(System::String::ToUtf8(player->GetTextA()), "") << "the empty text before the server sends it";
}

TEST_F(PlayerDataTablesTest, CounterSlotsNoticeSetsAndClearsButNotZeroIds)
{
    // The word has the value in the high half and the id in the low half: value 7, id 42. The
    // notice is the same word with the kind, 2 for a set, placed above bit 32.
    player->SetCounterSlot(3, (7u << 16) | 42u);
    EXPECT_EQ(player->FindCounter(42), 3);
    EXPECT_EQ(player->GetLastCounterChange().kind, CounterChange::kSet);
    ASSERT_EQ(CounterNotices().size(), 1u);
    EXPECT_EQ(CounterNotices()[0], (2ull << 32) | (7u << 16) | 42u);

    // Id 0 is stored, with no notice.
    player->SetCounterSlot(4, 9u << 16);
    EXPECT_EQ(player->GetCounterSlot(4).value, 9);
    EXPECT_EQ(CounterNotices().size(), 1u);
    EXPECT_EQ(player->GetCounterSlot(4).id, 0);

    // The result is 0 for success, not the slot number: id 42 was in slot 3. An absent id gives
    // -1.
    EXPECT_EQ(player->ClearCounterById(42), 0);
    EXPECT_EQ(player->GetLastCounterChange().id, 42);
    EXPECT_EQ(player->GetLastCounterChange().kind, CounterChange::kCleared);
    // The notice of a clear has only the id; the bits for the kind and the value are zero.
    EXPECT_EQ(CounterNotices().back(), 42u);
    EXPECT_EQ(player->ClearCounterById(42), -1);

    // Indices outside the table change nothing.
    player->SetCounterSlot(100, 5);
    player->SetCounterSlot(-1, 5);
    player->ClearCounterSlot(100);
    // Reading outside the table gives a zero slot. The count of two notices below also shows that
    // the refused sets, whose id 5 is not 0, announced nothing.
    EXPECT_EQ(player->GetCounterSlot(100).id, 0);
    EXPECT_EQ(CounterNotices().size(), 2u);
}

TEST_F(PlayerDataTablesTest, AddingCountersFillsFreeSlotsUntilTheTableIsFull)
{
    player->SetCounterById(500, 3, false);
    EXPECT_FALSE(player->HasCounter(500)) << "without add an absent id changes nothing";
    player->SetCounterById(500, 3, true);
    EXPECT_EQ(player->FindCounter(500), 0);
    EXPECT_EQ(player->GetCounterSlot(0).value, 3);
    player->SetCounterById(500, 8, true);
    EXPECT_EQ(player->GetCounterSlot(0).value, 8) << "a held id only takes the value";
    // With index -1 the id goes to the first free slot, which is 1 since 500 holds slot 0.
    player->SetCounterAt(-1, 501, 4, true);
    EXPECT_EQ(player->FindCounter(501), 1);

    // The ids start at 1001 and never repeat, so each call fills one more slot. A repeated id
    // would only update its slot and the loop would not end.
    for (uint16_t id = 1; player->FindFreeCounterSlot() >= 0; ++id)
        player->AddCounter(static_cast<uint16_t>(1000 + id), 1);
    EXPECT_EQ(player->FindFreeCounterSlot(), -1);
    const size_t notices = CounterNotices().size();
    // A full table drops the new id: nothing is stored and no notice is sent. The result is 0
    // here, so it cannot be taken as a sign that the id was added.
    EXPECT_EQ(player->AddCounter(9999, 1), 0);
    EXPECT_FALSE(player->HasCounter(9999));
    EXPECT_EQ(CounterNotices().size(), notices);
}

TEST_F(PlayerDataTablesTest, KeyedSlotsAreFoundByKeyAndKeptWhole)
{
    player->SetKeyedSlot(2, KeyedSlot{77, 5, 123456});
    // Index 20 lies outside the keyed table, so key 78 is not stored, and looking it up gives a
    // slot with key 0.
    player->SetKeyedSlot(20, KeyedSlot{78, 1, 1});
    EXPECT_TRUE(player->HasKeyedSlot(77));
    EXPECT_FALSE(player->HasKeyedSlot(78));
    EXPECT_EQ(player->FindKeyedSlot(77).valueB, 123456u);
    EXPECT_EQ(player->FindKeyedSlot(78).key, 0);
    player->ClearKeyedSlot(2);
    EXPECT_FALSE(player->HasKeyedSlot(77));
}

TEST_F(PlayerDataTablesTest, TheBagSizesTheItemRowsKeepingWhatFits)
{
    // A new row differs from a zero row: its owner is 255, not 0. It counts as an item once its id
    // is set.
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = 301;
    player->SetItemRow(5, row);
    player->SetItemRow(72, row); // outside: skipped
    EXPECT_EQ(player->CountItems(), 1);

    // The row count is the capacity plus 12, so capacity 0 leaves 12 rows and capacity 40 gives
    // 52. Row 5 is below 12 and survives both changes; the rows added by growing are new rows, as
    // the owner 255 of row 51 shows.
    player->SetBagCapacity(0);
    EXPECT_EQ(player->GetItemRowCount(), 12);
    EXPECT_EQ(player->GetItemRowAt(5).id, 301);
    player->SetBagCapacity(40);
    EXPECT_EQ(player->GetBagSlotCount(), 52);
    EXPECT_EQ(player->GetItemRowCount(), 52);
    EXPECT_EQ(player->GetItemRowAt(5).id, 301);
    EXPECT_EQ(player->GetItemRowAt(51).Owner(), 255);
    EXPECT_EQ(player->GetItemRowAt(52).Owner(), 0) << "outside the rows: a zero row";

    // Reading outside the rows gives a zero row, but resetting there raises, so a caller must
    // check the index before it resets.
    EXPECT_THROW(player->ResetItemRow(52), System::IndexOutOfRangeException*);
    player->ResetItemRow(5);
    EXPECT_EQ(player->CountItems(), 0);
}

TEST_F(PlayerDataTablesTest, SettingAnOwnerSpendsOneOfAStackHeldBy254)
{
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = 9;
    row.byteA = 3;
    // byteC is the owner and byteA the amount that is spent. Moving the row from 254 to owner 4
    // takes one, 3 to 2; going from 4 to 5 then leaves it at 2.
    row.byteC = 254;
    player->SetItemRow(0, row);
    player->SetItemOwner(0, 4);
    EXPECT_EQ(player->GetItemRowAt(0).byteA, 2);
    EXPECT_EQ(player->GetItemRowAt(0).Owner(), 4);
    player->SetItemOwner(0, 5);
    EXPECT_EQ(player->GetItemRowAt(0).byteA, 2) << "only an owner of 254 spends";
    // An index outside the rows is ignored here and does not raise.
    player->SetItemOwner(500, 1);
}

TEST_F(PlayerDataTablesTest, TierChangesAreAnnouncedAndThePackedPairRoundTrips)
{
    // The new manager already has tier 0, so setting the same tier announces nothing.
    player->SetTier(0);
    EXPECT_TRUE(TierNotices().empty());
    player->SetTier(3);
    ASSERT_EQ(TierNotices().size(), 1u);
    EXPECT_EQ(TierNotices()[0], std::make_pair(0, 3));

    // The pair is one word with 2 in the high half and 1 in the low half; the getters split it and
    // GetPackedPair joins it again.
    player->SetPackedPair((2u << 16) | 1u);
    EXPECT_EQ(player->GetPackedLow(), 1);
    EXPECT_EQ(player->GetPackedHigh(), 2);
    EXPECT_EQ(player->GetPackedPair(), (2u << 16) | 1u);
}

TEST_F(PlayerDataTablesTest, NibblesAndSmallTableValues)
{
    player->SetNibbleByte(0, 0xA5);
    player->SetNibbleByte(511, 0x3C);
    EXPECT_TRUE(player->StoreSmallTableByte(0, 0x72));
    EXPECT_FALSE(player->StoreSmallTableByte(50, 1));
    // Ids count from 1, so id 512 reads byte 511, and id 0 reads the same byte as id 1. Part 1 is
    // the low nibble and part 2 the high one: 0x3C gives 12 and 3. Another part, or an id outside
    // the table, gives 255.
    struct Case
    {
        int32_t id;
        int32_t part;
        uint8_t nibble;
    } nibbles[] = {{0, 1, 5}, {1, 1, 5}, {1, 2, 0xA}, {1, 3, 255}, {512, 2, 3}, {512, 1, 0xC}, {513, 1, 255}, {-4, 1, 255}};
    for (const Case& c : nibbles)
        EXPECT_EQ(player->GetNibble(c.id, c.part), c.nibble) << c.id << "/" << c.part;
    // Here the number picks the nibble, two to a byte and counted from 1: 0x72 gives 2 for number
    // 1 and 7 for number 2. Number 100 is the high nibble of byte 49, the last one. Unlike
    // GetNibble, number 0 is outside and gives 255.
    struct Small
    {
        int32_t n;
        uint8_t value;
    } small[] = {{1, 2}, {2, 7}, {3, 0}, {100, 0}, {101, 255}, {0, 255}};
    for (const Small& c : small)
        EXPECT_EQ(player->ReadSmallTableNibble(c.n), c.value) << c.n;

    std::vector<uint8_t> source(60, 0x11);
    player->LoadSmallTable(source.data(), 60, 20); // ten short: nothing
    EXPECT_EQ(player->GetSmallTableByte(0), 0x72);
    // The table takes 50 bytes after the offset. 60 less 10 is exactly enough, while the offset of
    // 20 above left only 40 and byte 0 kept its 0x72.
    player->LoadSmallTable(source.data(), 60, 10);
    EXPECT_EQ(player->GetSmallTableByte(49), 0x11);
}

TEST_F(PlayerDataTablesTest, ProgressBitsAndFlagsByNumber)
{
    // The first argument is the operation: 1 sets, 2 clears, and 3 below changes nothing. Bit
    // numbers count from 1, so number 9 is bit 0 of byte 1 and the byte reads 1.
    player->SetProgressBit(1, 9);
    EXPECT_EQ(player->GetProgressByte(1), 1);
    EXPECT_TRUE(player->IsProgressFlagSet(9));
    player->SetProgressBit(3, 10);
    EXPECT_FALSE(player->IsProgressFlagSet(10));
    player->SetProgressBit(1, 0);
    player->SetProgressBit(1, 4097);
    player->SetProgressBit(2, 9);
    EXPECT_FALSE(player->IsProgressFlagSet(9));

    // The last flag: 8191 divided by 8 gives byte 1023 and bit 7, hence 0x80.
    player->SetFlag(8192, true);
    EXPECT_TRUE(player->IsFlagSet(8192));
    EXPECT_EQ(player->GetFlagByte(1023), 0x80);
    player->SetFlag(8193, true);
    // Flag 0 would land in byte 0 if the number were not checked before 1 is taken off, so byte 0
    // is read afterwards.
    player->SetFlag(0, true);
    EXPECT_EQ(player->GetFlagByte(0), 0);
}

TEST_F(PlayerDataTablesTest, PeriodicProgressClearsItsRangesOnly)
{
    // The numbers sit on both sides of the range borders, so a range that is one too long or too
    // short shows up. The three resets run on the same manager, and what one clears stays clear
    // for the next.
    for (int32_t n : {7000, 7001, 7900, 7901, 8000, 8001, 8100})
        player->SetFlag(n, true);
    for (uint16_t id : {1000, 1001, 2000, 2001, 2950, 2951, 3000, 3001})
        player->AddCounter(id, 1);
    player->StoreSmallTableByte(3, 9);
    player->SetNibbleByte(3, 9);

    // With both arguments false it clears flags 7001 to 7900, counters 1001 to 2000, the small
    // table and the nibble bytes. Flags 7000 and 7901 and counters 1000 and 2001 lie just outside
    // and stay.
    player->ResetPeriodicProgress(false, false);
    EXPECT_EQ(player->GetSmallTableByte(3), 0);
    EXPECT_EQ(player->GetNibble(4, 1), 0);
    EXPECT_TRUE(player->IsFlagSet(7000));
    EXPECT_FALSE(player->IsFlagSet(7001));
    EXPECT_FALSE(player->IsFlagSet(7900));
    EXPECT_TRUE(player->IsFlagSet(7901));
    EXPECT_TRUE(player->HasCounter(1000));
    EXPECT_FALSE(player->HasCounter(1001));
    EXPECT_FALSE(player->HasCounter(2000));
    EXPECT_TRUE(player->HasCounter(2001));

    // The first argument adds flag 8001 and the counters up to 2950 to what is cleared.
    player->ResetPeriodicProgress(true, false);
    EXPECT_FALSE(player->IsFlagSet(8001));
    EXPECT_FALSE(player->HasCounter(2950));
    EXPECT_TRUE(player->IsFlagSet(7901));
    EXPECT_TRUE(player->HasCounter(2951));

    // The second argument clears flag 8000 and the counters up to 3000; counter 3001 stays.
    player->ResetPeriodicProgress(false, true);
    EXPECT_FALSE(player->IsFlagSet(8000));
    EXPECT_FALSE(player->HasCounter(3000));
    EXPECT_TRUE(player->HasCounter(3001));
}

TEST_F(PlayerDataTablesTest, StageStarsKeepTheirMostAndResetToZero)
{
    // The key keeps the last digit and sets the two digits before it to zero: 1203 04 2 becomes
    // 1203 00 2. Stages that differ only in those two digits share one chapter entry.
    EXPECT_EQ(PlayerDataMgr::ChapterKey(1203042), 1203002u);
    player->SetStageStars(1203042, 2, 3);
    // The stars earned are in the low byte and the most possible in the high byte.
    // UpdateStageStars changes the low byte only, and it does not create an entry for an unknown
    // stage.
    EXPECT_EQ(player->GetStageStars(1203042), (3 << 8) | 2);
    EXPECT_TRUE(player->UpdateStageStars(1203042, 1));
    EXPECT_EQ(player->GetStageStars(1203042), (3 << 8) | 1);
    EXPECT_FALSE(player->UpdateStageStars(5, 1));
    EXPECT_FALSE(player->HasStageStars(5));

    // One entry of each kind is filled in, so that the reset is seen to clear it and not merely to
    // find it empty.
    player->SetFlag(3, true);
    player->SetCounterSlot(0, 77);
    player->SetKeyedSlot(0, KeyedSlot{1, 1, 1});
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = 4;
    player->SetItemRow(1, row);
    player->SetReady(true);
    player->SetByteE(6);
    player->ResetForReload();
    // The entry itself survives the reset: the stars earned go to 0 and the most of 3 is kept.
    EXPECT_EQ(player->GetStageStars(1203042), 3 << 8);
    EXPECT_FALSE(player->IsFlagSet(3));
    EXPECT_FALSE(player->HasCounter(77));
    EXPECT_FALSE(player->HasKeyedSlot(1));
    EXPECT_EQ(player->CountItems(), 0);
    EXPECT_FALSE(player->IsReady());
    EXPECT_EQ(player->GetByteE(), 0);
}

TEST(PlayerRowRecordTest, TheFiftyFourBytesReadAndWriteBackByteExact)
{
    std::vector<uint8_t> wire(PlayerRowRecord::kWireSize + 1);
    // Steps of 7 give 55 different byte values, so a field read from the wrong offset cannot match
    // by chance.
    for (size_t i = 0; i < wire.size(); ++i)
        wire[i] = static_cast<uint8_t>(i * 7 + 1);
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(wire.size()));
    std::copy(wire.begin(), wire.end(), bytes->Data());
    PacketReader reader{0, static_cast<int32_t>(wire.size()), bytes};
    PlayerRowRecord row;
    ASSERT_TRUE(row.Read(reader));
    // The buffer has one byte more than a row, so 54 shows that Read stops at the end of the row
    // and not at the end of the data.
    EXPECT_EQ(reader.position, 54);
    // The first two bytes are 1 and 8, and the low byte comes first.
    EXPECT_EQ(row.id, 0x0801);
    EXPECT_EQ(row.byteC, wire[24]);
    EXPECT_EQ(row.data[22], wire[53]);
    uint8_t out[PlayerRowRecord::kWireSize];
    row.Write(out);
    EXPECT_TRUE(std::equal(out, out + 54, wire.begin()));

    // One byte short: nothing read, the reader where it was.
    PacketReader shortReader{2, 55, bytes};
    PlayerRowRecord untouched;
    EXPECT_FALSE(untouched.Read(shortReader));
    EXPECT_EQ(shortReader.position, 2);
    // The length is checked before any field is stored. Had the id been read from position 2
    // first, it would be 0x160F here.
    EXPECT_EQ(untouched.id, 0);
}

namespace
{
class PlayerEquipmentTest : public testing::Test
{
protected:
    PlayerEquipmentTest()
    {
        PlayerDataMgr::DestroyInstance();
        // Pairs of item id and type. The rebuild looks up a worn item's type in these rows to
        // choose its slot, so they must be stored in the data manager before any rebuild.
        const std::pair<uint16_t, uint8_t> kinds[] = {{1, 101}, {2, 114}, {3, 114}, {4, 114}, {5, 100}, {6, 116}, {7, 115}, {8, 110}};
        auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(kinds)));
        for (int32_t i = 0; i < items->GetLength(); ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = kinds[i].first;
            items->At(i).type = kinds[i].second;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        player = PlayerDataMgr::get_Instance();
    }
    ~PlayerEquipmentTest() override { PlayerDataMgr::DestroyInstance(); }

    // Only writes the item row, with byteC as the owner and byteD as the bonus. The unit's
    // equipment table does not change until EquipItem or a rebuild runs.
    void Wear(int32_t index, uint16_t itemId, uint8_t owner, uint8_t bonus)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = itemId;
        row.byteC = owner;
        row.byteD = bonus;
        player->SetItemRow(index, row);
    }

    PlayerDataMgr* player = nullptr;
};
} // namespace

TEST_F(PlayerEquipmentTest, TheEquipmentTableFollowsTheWornItemsKinds)
{
    Wear(0, 2, 3, 200);  // kind 114: slot 6
    Wear(1, 1, 3, 40);   // kind 101: slot 0
    Wear(2, 3, 3, 20);   // kind 114: slot 7
    Wear(3, 4, 3, 1);    // kind 114 again: slot 7, the last one found
    Wear(4, 5, 3, 9);    // kind 100: never placed
    Wear(5, 6, 3, 9);    // kind 116: never placed
    Wear(6, 7, 4, 9);    // another unit's
    player->RebuildEquipSlots(3);
    const UnitStats stats = player->GetUnitStats(3);
    // The values are item row indexes, not item ids, and -1 is an empty slot. Slot 6 holds row 0,
    // the first of kind 114; rows 2 and 3 both go to slot 7, so row 3 is left there.
    const int16_t expected[UnitStats::kEquipSlotCount] = {1, -1, -1, -1, -1, -1, 0, 3, -1, -1};
    for (int32_t i = 0; i < UnitStats::kEquipSlotCount; ++i)
        EXPECT_EQ(stats.equipSlots[i], expected[i]) << i;
    // The sum is 261, which is stored in one byte as 5. Row 3 replaced row 2 in slot 7, yet both
    // bonuses count, while the bonuses of 9 on the kinds that are never placed do not.
    EXPECT_EQ(stats.equipBonus, static_cast<uint8_t>(200 + 40 + 20 + 1)) << "wraps at 256";
    EXPECT_FALSE(player->HasUnit(3)) << "a slot without a unit is rebuilt all the same";

    // One item of kind 114 equipped alone goes to slot 6; kinds outside the table to slot 0.
    player->EquipItem(3, 4);
    EXPECT_EQ(player->GetUnitStats(4).equipSlots[6], 3);
    // Row 5 is of kind 116, which the rebuild leaves out. Equipped by itself it is placed all the
    // same, so the two ways can give different tables for the same items.
    player->EquipItem(5, 4);
    EXPECT_EQ(player->GetUnitStats(4).equipSlots[0], 5);

    // The bulk rebuild waits for the ready flag.
    Wear(7, 8, 5, 0);
    player->RebuildAllEquipSlots();
    EXPECT_EQ(player->GetUnitStats(5).equipSlots[1], -1);
    player->SetReady(true);
    player->RebuildAllEquipSlots();
    EXPECT_EQ(player->GetUnitStats(5).equipSlots[1], 7);
}

TEST_F(PlayerEquipmentTest, FormationPowerSumsTheCurrentFormationsUnits)
{
    EXPECT_EQ(player->GetFormationPower(), 0) << "every entry 255";
    for (int32_t slot : {0, 1, 2})
    {
        PlayerRow row{};
        // The data id must not be 0 for the slot to hold a unit, and StoreUnit has to come before
        // StoreUnitStats, which drops the stats of an empty slot.
        row.dataId = static_cast<uint16_t>(10 + slot);
        player->StoreUnit(slot, row);
        UnitStats stats;
        stats.power = 100 * (slot + 1);
        player->StoreUnitStats(slot, stats);
    }
    UnitStats ghost;
    ghost.power = 5000;
    player->StoreUnitStats(9, ghost);
    EXPECT_EQ(player->GetUnitStats(9).power, 0) << "stored only for a unit";
    // The low byte of an entry is the unit's slot. The high byte does not enter the sum: slots 0
    // and 2 give 100 and 300, and slot 9 adds nothing because its stats were not stored.
    player->SetFormationEntry(0, 0, 0 | (3 << 8));
    player->SetFormationEntry(0, 1, 2 | (4 << 8));
    player->SetFormationEntry(0, 2, 9 | (5 << 8));
    EXPECT_EQ(player->GetFormationPower(), 100 + 300);
    UnitStats preview;
    preview.power = 1;
    // The preview stands in for the stats of unit 2 alone: 1 replaces its 300, and unit 0 keeps
    // its 100.
    EXPECT_EQ(player->GetFormationPowerWith(2, preview), 100 + 1);
    player->SetCurrentFormation(1);
    EXPECT_EQ(player->GetFormationPower(), 0);
}

TEST(PlayerAttributeInputsTest, StarRanksUnlockSkillsAndTalentLevelsStayInTheirTables)
{
    PlayerRow row{};
    // The amounts are 1, 2, 4 and 8, so each total tells which pairs were counted. Ranks 0 to 3
    // take the first two, rank 4 adds the third and rank 5 the fourth; rank 6 adds nothing more.
    for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
        row.pairs[i] = PlayerRowPair{static_cast<uint16_t>(500 + i), static_cast<uint16_t>(1u << i)};
    struct Case
    {
        uint8_t rank;
        uint16_t total;
    } cases[] = {{0, 3}, {3, 3}, {4, 7}, {5, 15}, {6, 15}};
    for (const Case& c : cases)
    {
        row.status = c.rank;
        EXPECT_EQ(PlayerDataMgr::SumSkillLevels(true, row), c.total) << int(c.rank);
    }
    // 65535 and 14 make 65549, which leaves 13 in 16 bits.
    row.pairs[0].amount = 0xFFFF;
    row.status = 6;
    EXPECT_EQ(PlayerDataMgr::SumSkillLevels(true, row), static_cast<uint16_t>(0xFFFF + 14)) << "wraps at 16 bits";
    // With false the rank is ignored and the callback picks the pairs: only id 501 passes, whose
    // amount is 2. The callback is static and has to be taken off again.
    PlayerDataMgr::SetSkillAvailability([](uint16_t id) { return id == 501; });
    EXPECT_EQ(PlayerDataMgr::SumSkillLevels(false, row), 2) << "the main unit's skills by availability";
    PlayerDataMgr::SetSkillAvailability(nullptr);

    PlayerDataMgr::DestroyInstance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTalentTable(2, System::ArrayOf<uint8_t>::New(3));
    // Table 5 is outside the range and is not kept, as the null pointer below shows.
    player->SetTalentTable(5, System::ArrayOf<uint8_t>::New(3));
    // Levels are numbered from 1, so 3 is the last of three entries. Numbers 4 and 0 change
    // nothing, and neither does table 1, which was never given an array.
    player->SetTalentLevel(2, 3, 9);
    player->SetTalentLevel(2, 4, 9);
    player->SetTalentLevel(2, 0, 9);
    player->SetTalentLevel(1, 1, 9);
    EXPECT_EQ(player->GetTalentLevel(2, 3), 9);
    EXPECT_EQ(player->GetTalentLevel(2, 1), 0);
    EXPECT_EQ(player->GetTalentTable(5), nullptr);
    player->ClearTalentLevels();
    EXPECT_EQ(player->GetTalentLevel(2, 3), 0);
    PlayerDataMgr::DestroyInstance();
}

namespace
{
// Chapter 2 of group 1: seven counted stages 102011 to 102071 (variant 1) and a stage of type 4;
// stage k's goal flags are 10k + 1 to 10k + 3.
void StoreChapterOfSeven()
{
    DataMgr::DestroyInstance();
    auto* chapter = System::ArrayOf<ChapterStageRow>::New(8);
    auto* stages = System::ArrayOf<StageRow>::New(8);
    for (int32_t k = 1; k <= 8; ++k)
    {
        chapter->At(k - 1) = ChapterStageRow{static_cast<uint32_t>(k), 1, 2, static_cast<uint8_t>(k), 0, 0};
        StageRow& stage = stages->At(k - 1);
        // The stage number goes into the tens: k = 1 gives 102011 and k = 8 gives 102081. All
        // eight have the chapter key 102001.
        stage.id = 102001u + 10u * static_cast<uint32_t>(k);
        stage.stageType = k == 8 ? 4 : 1;
        stage.clearFlag = static_cast<uint16_t>(10 * k + 1);
        stage.goalFlag2 = static_cast<uint16_t>(10 * k + 2);
        stage.goalFlag3 = static_cast<uint16_t>(10 * k + 3);
    }
    DataMgr::get_Instance()->StoreChapterStageRows(chapter);
    DataMgr::get_Instance()->StoreStageRows(stages);
}
} // namespace

TEST_F(PlayerDataTablesTest, StageStarsFromTheProgressBitsWithTheirChapterTotals)
{
    StoreChapterOfSeven();
    // Makes the entries with no stars earned: a most of 3 for a counted stage, and for the chapter
    // the sum over its stages, 7 times 3.
    player->BuildStageStars();
    EXPECT_EQ(player->GetStageStars(102011), 3 << 8);
    EXPECT_EQ(player->GetStageStars(102001), 21 << 8) << "a chapter of seven stages: most 21";

    // Flags 11 to 13 give stage 1 three stars, 32 gives stage 3 one and 43 gives stage 4 one, so
    // the chapter has 5. Flags 81 and 82 belong to the stage of type 4 and add nothing.
    for (int32_t flag : {11, 12, 13, 32, 43, 81, 82})
        player->SetProgressBit(1, flag);
    player->ComputeStageStars();
    EXPECT_EQ(player->GetStageStars(102011) & 0xFF, 3);
    EXPECT_EQ(player->GetStageStars(102031) & 0xFF, 1);
    EXPECT_EQ(player->GetStageStars(102041) & 0xFF, 1);
    EXPECT_EQ(player->GetStageStars(102081), 3 << 8) << "type 4 is not counted";
    EXPECT_EQ(player->GetStageStars(102001), (21 << 8) | 5);
    // Stages 3 and 4 have stars but lack their first flag, 31 and 41. Only a counted stage whose
    // clear flag is set can be the last stage, and here that is stage 1.
    EXPECT_EQ(player->GetLastStage(), 102011u);

    // One flag more and one less: only the changed stages move their chapter.
    player->SetProgressBit(2, 12);
    player->SetProgressBit(1, 51);
    // Stage 1 falls from 3 to 2 and stage 5 rises from 0 to 1, so the chapter stays at 5. Flag 51
    // is the clear flag of stage 5, which makes it the last stage.
    player->RefreshStageStars();
    EXPECT_EQ(player->GetStageStars(102011) & 0xFF, 2);
    EXPECT_EQ(player->GetStageStars(102051) & 0xFF, 1);
    EXPECT_EQ(player->GetStageStars(102001), (21 << 8) | 5);
    EXPECT_EQ(player->GetLastStage(), 102051u);

    // Computed from scratch on a fresh manager, the chapter is made with its most.
    PlayerDataMgr::DestroyInstance();
    // The old pointer died with the instance and must be fetched again. BuildStageStars is not
    // called on this manager, so ComputeStageStars has to make the chapter entry itself.
    player = PlayerDataMgr::get_Instance();
    player->SetProgressBit(1, 71);
    player->ComputeStageStars();
    EXPECT_EQ(player->GetStageStars(102001), (21 << 8) | 1);
    DataMgr::DestroyInstance();
}

TEST_F(PlayerDataTablesTest, EffectSlotsEndByKindAndSumForPurpose32)
{
    const auto effect = [](uint8_t kind, int32_t plus, int32_t minus) {
        EffectSlot slot{};
        slot.effectKind = kind;
        slot.plusValue = plus;
        slot.minusValue = minus;
        return slot;
    };
    player->StoreStatusSlot(0, effect(2, 30, 0));
    player->StoreStatusSlot(19, effect(14, 0, 10));
    player->StoreStatusSlot(5, effect(7, 500, 500)); // another kind: not summed
    player->StoreStatusSlot(20, effect(2, 999, 0));  // outside the twenty
    // Purpose 32 adds the plus values of kind 2 and takes off the minus values of kind 14: 30 less
    // 10. The matching slots stay in the status list, hence the count of 2; a purpose with no
    // match empties the list.
    EXPECT_EQ(player->SumEffectValues(32), 20);
    EXPECT_EQ(player->GetStatusListCount(), 2);
    EXPECT_EQ(player->SumEffectValues(31), 0);
    EXPECT_EQ(player->GetStatusListCount(), 0);

    // Ending kind 14 drops what it takes, kind 2 what it adds; any other kind clears all.
    player->EndStatusSlot(19);
    EXPECT_EQ(player->SumEffectValues(32), 30);
    player->EndStatusSlot(0);
    EXPECT_EQ(player->SumEffectValues(32), 0);
    // Ending the slot removed only its value; the kind is still there, so a kind other than 0 does
    // not prove that the effect is running.
    EXPECT_EQ(player->GetStatusSlot(0).effectKind, 2);
    player->StoreStatusSlot(3, effect(5, 1, 1));
    player->EndStatusSlot(3);
    for (int32_t i = 0; i < PlayerDataMgr::kStatusSlotCount; ++i)
        EXPECT_EQ(player->GetStatusSlot(i).effectKind, 0) << i;

    // The work list keeps to its capacity.
    for (int32_t i = 0; i < PlayerDataMgr::kStatusSlotCount; ++i)
        player->StoreStatusSlot(i, effect(2, 1, 0));
    // Three rounds offer 60 matches in all, and the list must stop at its capacity.
    for (int32_t round = 0; round < 3; ++round)
        player->CollectEffects(2);
    EXPECT_EQ(player->GetStatusListCount(), PlayerDataMgr::kStatusListCapacity);
    player->ResetForReload();
    EXPECT_EQ(player->GetStatusSlot(7).effectKind, 0);
}

TEST_F(PlayerDataTablesTest, RosterCountsSkipTheMainUnitAndReadTheCharacterRows)
{
    // A guard whose destructor drops the data tables however the test ends, so the character rows
    // do not reach later tests.
    struct TablesGone
    {
        ~TablesGone() { DataMgr::DestroyInstance(); }
    } gone;
    const auto character = [](uint16_t id, uint8_t grade, uint8_t classKind) {
        CharacterRow row{};
        row.Init(0);
        row.id = id;
        row.grade = grade;
        row.classKind = classKind;
        return row;
    };
    auto* characters = System::ArrayOf<CharacterRow>::New(4);
    characters->At(0) = character(1, 5, 3);
    characters->At(1) = character(21, 2, 1);
    characters->At(2) = character(22, 4, 3);
    characters->At(3) = character(23, 4, 2);
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    const auto unit = [](uint16_t id, uint8_t rank, uint16_t level) {
        PlayerRow row{};
        row.dataId = id;
        row.status = rank;
        row.valueA = level;
        return row;
    };
    // The main unit passes every test and never counts.
    player->StoreUnit(0, unit(1, 9, 90));
    // Gives the three counting methods one signature, so a single table of cases can drive them
    // all.
    struct Query
    {
        const char* what;
        int32_t (*count)(const PlayerDataMgr&, uint8_t, bool);
    };
    const Query queries[] = {
        {"grade", [](const PlayerDataMgr& p, uint8_t v, bool a) { return p.CountUnitsByTableGrade(v, a); }},
        {"class", [](const PlayerDataMgr& p, uint8_t v, bool a) { return p.CountUnitsByTableClass(v, a); }},
        {"rank", [](const PlayerDataMgr& p, uint8_t v, bool a) { return p.CountUnitsByRank(v, a); }},
    };
    // "0 or more" accepts any unit, so a result of 0 can only mean that slot 0 was skipped.
    for (const Query& q : queries)
        EXPECT_EQ(q.count(*player, 0, true), 0) << q.what << ": only the main unit";

    // Units 21, 22 and 23 in slots 1, 4 and 7, and one without a character row (grade and class
    // 0) in slot 9.
    player->StoreUnit(1, unit(21, 1, 10));
    player->StoreUnit(4, unit(22, 3, 20));
    player->StoreUnit(7, unit(23, 3, 30));
    player->StoreUnit(9, unit(99, 0, 40));
    struct Case
    {
        int32_t query;
        uint8_t value;
        bool atLeast;
        int32_t count;
    };
    // The units in slots 1, 4, 7 and 9 have grades 2, 4, 4, 0, classes 1, 3, 2, 0 and ranks 1, 3,
    // 3, 0. Grade 5 or more and rank 9 or more are met by the main unit alone, so both must give
    // 0.
    const Case cases[] = {
        {0, 4, false, 2}, {0, 4, true, 2}, {0, 2, true, 3}, {0, 0, false, 1}, {0, 5, true, 0},
        {1, 3, false, 1}, {1, 2, true, 2}, {1, 0, true, 4}, {1, 1, false, 1},
        {2, 3, false, 2}, {2, 1, true, 3}, {2, 9, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(queries[c.query].count(*player, c.value, c.atLeast), c.count)
            << queries[c.query].what << " " << int(c.value) << (c.atLeast ? " or more" : " exactly");
    // Levels 20, 30 and 40 count. The main unit's 90 would make it four, so it is skipped here
    // too, while the count of occupied units below includes it.
    EXPECT_EQ(player->CountUnitsByLevel(20), 3);
    EXPECT_EQ(player->CountOccupiedUnits(), 5);

    // Copies of a slot's row; a slot outside the 100 leaves the destination as it was.
    PlayerRow copy = unit(5, 5, 5);
    player->CopyUnit(4, copy);
    EXPECT_EQ(copy.dataId, 22);
    EXPECT_EQ(copy.Level(), 20);
    player->CopyUnit(100, copy);
    EXPECT_EQ(copy.dataId, 22);

    // The level block: the level word low, the experience high.
    player->SetMainLevelBlock(uint64_t{77} << 32 | 12);
    EXPECT_EQ(player->GetMainLevel(), 12);
    EXPECT_EQ(player->GetMainExp(), 77u);
    EXPECT_EQ(player->GetFirstRowValue(), uint64_t{77} << 32 | 12);
    // All 32 experience bits are set, so a signed or shortened copy would not compare equal, and a
    // spill into the level would change the 31.
    player->SetUnitLevelBlock(7, uint64_t{0xFFFFFFFF} << 32 | 31);
    EXPECT_EQ(player->GetUnitRow(7).Level(), 31);
    EXPECT_EQ(player->GetUnitRow(7).Exp(), 0xFFFFFFFFu);
    EXPECT_EQ(player->GetUnitRow(7).StarRank(), 3) << "the rest of the row is kept";
    // Slot 100 is outside: the write is dropped, and reading there gives a zero row.
    player->SetUnitLevelBlock(100, 1);
    EXPECT_EQ(player->GetUnitRow(100).dataId, 0);
}
