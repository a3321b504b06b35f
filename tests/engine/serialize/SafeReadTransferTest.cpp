#include "engine/serialize/SafeReadTransfer.h"

#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/core/Strings/CommonString.h"
#include "tests/engine/scripting/LogCapture.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"
#include "tests/engine/serialize/SerializeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The array inside a vector field: its count, then one "data" field per element.
template <class T>
void TransferArrayElements(Transfer& transfer, std::vector<T>& values)
{
    int32_t size = int32_t(values.size());
    if (!transfer.BeginArray(size, 0))
        return;
    if (transfer.IsBuildingTypeTree())
    {
        T prototype{};
        TransferField(transfer, "data", prototype);
    }
    else
    {
        if (transfer.IsReading())
            values.resize(size_t(size));
        for (T& value : values)
            TransferField(transfer, "data", value);
    }
    transfer.EndArray();
}

template <class T>
void TransferArrayField(Transfer& transfer, const char* name, std::vector<T>& values)
{
    if (!transfer.BeginField(name, "vector", 0))
        return;
    TransferArrayElements(transfer, values);
    transfer.EndField();
    transfer.Align();
}

// The layout as version 1 of the class stored it.
struct ThingV1
{
    int16_t small = -2;
    int32_t wide = 0x12345;
    int32_t oldName = 7;
    int32_t innerA = 11;
    EngineString innerLabel = "hello";
    float innerB = 2.5f;
    std::vector<int16_t> values = {-1, 2, 300};
    std::vector<EngineString> names = {"a", "bcd", "efghij"};
    bool flag = true;
    int32_t tail = 42;

    void TransferFields(Transfer& transfer)
    {
        transfer.SetVersion(1);
        TransferField(transfer, "m_Small", small);
        TransferField(transfer, "m_Wide", wide);
        TransferField(transfer, "m_OldName", oldName);
        if (transfer.BeginField("m_Inner", "Inner", 0))
        {
            TransferField(transfer, "m_A", innerA);
            TransferField(transfer, "m_Label", innerLabel);
            TransferField(transfer, "m_B", innerB);
            transfer.EndField();
        }
        TransferArrayField(transfer, "m_Values", values);
        TransferArrayField(transfer, "m_Names", names);
        TransferField(transfer, "m_Flag", flag);
        transfer.Align();
        TransferField(transfer, "m_Tail", tail);
    }
};

// Version 3: added a field, retyped two, renamed one, reordered the record's members and asks
// for fields out of stored order.
struct ThingV2
{
    int32_t added = 99;
    uint16_t wide = 0;
    uint64_t small = 0;
    int32_t newName = -5;
    float innerB = 0;
    EngineString innerLabel;
    int32_t innerA = 0;
    std::vector<int32_t> values;
    std::vector<EngineString> names;
    int32_t tail = 0;
    bool flag = false;
    // Version queries asked at the root, after the fields.
    bool atMost0 = true, atMost1 = false, atMost2 = false, isVersion1 = false, isCurrent = true;

    void TransferFields(Transfer& transfer)
    {
        transfer.SetVersion(3);
        TransferField(transfer, "m_Added", added);
        TransferField(transfer, "m_Wide", wide);
        TransferField(transfer, "m_Small", small);
        TransferField(transfer, "m_NewName", newName);
        if (transfer.BeginField("m_Inner", "Inner", 0))
        {
            TransferField(transfer, "m_B", innerB);
            TransferField(transfer, "m_Label", innerLabel);
            TransferField(transfer, "m_A", innerA);
            transfer.EndField();
        }
        TransferArrayField(transfer, "m_Values", values);
        TransferArrayField(transfer, "m_Names", names);
        TransferField(transfer, "m_Tail", tail);
        TransferField(transfer, "m_Flag", flag);
        transfer.Align();
        atMost0 = transfer.IsStoredVersionAtMost(0);
        atMost1 = transfer.IsStoredVersionAtMost(1);
        atMost2 = transfer.IsStoredVersionAtMost(2);
        if (SafeReadTransfer* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
        {
            isVersion1 = safe->IsVersion(1);
            isCurrent = safe->IsCurrentVersion();
        }
    }
};

struct StoredThing
{
    TypeTree tree;
    DynamicArray<uint8_t> bytes;
};

void StoreThingV1(StoredThing& stored, bool bigEndian)
{
    ThingV1 v1;
    BuildStoredTree(v1, "Thing", stored.tree);
    stored.bytes = WriteStoredBytes(v1, "Thing");
    if (bigEndian)
        SwapStoredBytes(stored.tree, stored.bytes);
}

// Stream position of a stored count in ThingV1's bytes.
size_t FindPositionOf(const char* fieldName)
{
    // The fields before m_Values have fixed offsets: m_Small 0, m_Wide 2, m_OldName 6, m_Inner 10
    // (m_A 10, m_Label 14: length then 5 bytes, aligned to 24, m_B 24), m_Values 28.
    const std::string name(fieldName);
    if (name == "m_Label")
        return 14;
    if (name == "m_Values")
        return 28;
    ADD_FAILURE() << "no known position for " << fieldName;
    return 0;
}

class SafeReadTransferTest : public SafeReadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(SafeReadTransferTest, ReadsAnOlderLayoutByNameConvertingAndKeepingAbsentFields)
{
    const bool bigEndian = GetParam();
    StoredThing stored;
    StoreThingV1(stored, bigEndian);

    ThingV2 v2;
    const SafeReadOutcome outcome =
        SafeReadStored(v2, "Thing", stored.tree, stored.bytes, bigEndian ? kTransferSwapBytes : 0u);

    EXPECT_FALSE(outcome.failed);
    EXPECT_LE(outcome.end, stored.bytes.size());
    EXPECT_EQ(v2.added, 99);                         // absent: unchanged
    EXPECT_EQ(v2.newName, -5);                       // renamed, no old name registered: unchanged
    EXPECT_EQ(v2.small, 0xFFFFFFFFFFFFFFFEull);      // SInt16 -2 as UInt64
    EXPECT_EQ(v2.wide, 0x2345);                      // int 0x12345 as UInt16
    EXPECT_EQ(v2.innerA, 11);                        // record members found in another order
    EXPECT_EQ(std::string(v2.innerLabel.c_str()), "hello");
    EXPECT_EQ(v2.innerB, 2.5f);
    EXPECT_EQ(v2.values, (std::vector<int32_t>{-1, 2, 300})); // SInt16 elements as int
    ASSERT_EQ(v2.names.size(), 3u);                  // variable-size elements, in order
    EXPECT_EQ(std::string(v2.names[0].c_str()), "a");
    EXPECT_EQ(std::string(v2.names[1].c_str()), "bcd");
    EXPECT_EQ(std::string(v2.names[2].c_str()), "efghij");
    EXPECT_EQ(v2.tail, 42);                          // found past the aligned bool
    EXPECT_TRUE(v2.flag);

    EXPECT_FALSE(v2.atMost0);
    EXPECT_TRUE(v2.atMost1);
    EXPECT_TRUE(v2.atMost2);
    EXPECT_TRUE(v2.isVersion1);
    EXPECT_FALSE(v2.isCurrent);                      // stored 1, requested 3
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, SafeReadTransferTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BigEndian" : "LittleEndian";
                         });

TEST_F(SafeReadTest, FindsARenamedFieldUnderItsRegisteredOldName)
{
    // The registry cannot be emptied again: register in a child process.
    EXPECT_EXIT(
        {
            RegisterAllowNameConversion("ThingV2", "m_OldName", "m_NewName");
            // Registered for another type: not taken for "Thing".
            RegisterOldFieldName("OtherThing", "m_Wide", "m_Added");
            StoredThing stored;
            StoreThingV1(stored, false);
            ThingV2 renamed;
            SafeReadStored(renamed, "ThingV2", stored.tree, stored.bytes, 0);
            ThingV2 other;
            SafeReadStored(other, "Thing", stored.tree, stored.bytes, 0);
            const bool ok = renamed.newName == 7 && renamed.added == 99 && renamed.tail == 42 &&
                            other.newName == -5 && other.added == 99;
            exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SafeReadTest, RefusesCountsThatRunPastTheObject)
{
    const struct
    {
        const char* label;
        const char* field;
        int32_t storedCount;
    } kCases[] = {
        {"array count larger than the bytes left", "m_Values", 0x7FFFFFFF},
        {"array count just past the end", "m_Values", 1000},
        {"negative array count", "m_Values", -3},
        {"string length past the object", "m_Label", 0x10000000},
    };
    for (const auto& testCase : kCases)
    {
        SCOPED_TRACE(testCase.label);
        StoredThing stored;
        StoreThingV1(stored, false);
        const size_t position = FindPositionOf(testCase.field);
        memcpy(stored.bytes.data() + position, &testCase.storedCount, 4);

        LogCapture log;
        // Read in stored order, so the refused count is the first damage the reader meets.
        ThingV1 read;
        read.innerA = 0;
        read.innerLabel = "kept";
        read.values = {5};
        const SafeReadOutcome outcome = SafeReadStored(read, "Thing", stored.tree, stored.bytes, 0);

        EXPECT_TRUE(outcome.failed);
        EXPECT_GT(outcome.end, stored.bytes.size()); // the caller sees the object as damaged
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_NE(log.Messages()[0].text.find("is corrupted! Remove it and launch nuvra again!"),
                  std::string::npos);
        EXPECT_EQ(read.innerA, 11); // fields before the damage still read
        if (std::string(testCase.field) == "m_Values")
            EXPECT_EQ(read.values, std::vector<int16_t>{5}); // nothing sized by the bad count
        else
            EXPECT_EQ(std::string(read.innerLabel.c_str()), "kept");
    }
}

// An array of records that store nothing (a script's struct without stored fields): its
// elements take no bytes, so the bytes left cannot bound their count. A caller that holds at most
// `mostEmpty` of them has a count up to that read, even with no byte left; without such a bound
// each element counts one byte, as for any array.
TEST_F(SafeReadTest, BoundsTheCountOfElementsThatStoreNothingByTheCaller)
{
    struct Holder
    {
        int32_t count = 0;
        int32_t mostEmpty = 0;
        bool withTail = false;
        int32_t tail = 0;
        void TransferFields(Transfer& transfer)
        {
            if (transfer.BeginField("m_Tabs", "Tab", 0))
            {
                int32_t size = count;
                auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer);
                const bool open = safe != nullptr ? safe->BeginArrayTransfer("Array", "Array", size, mostEmpty)
                                                  : transfer.BeginArray(size, 0);
                if (open)
                {
                    count = size;
                    const int32_t elements = transfer.IsBuildingTypeTree() ? 1 : size;
                    for (int32_t i = 0; i < elements; ++i)
                    {
                        if (transfer.BeginField("data", "Generic Mono", 0))
                            transfer.EndField();
                    }
                    if (safe != nullptr)
                        safe->EndArrayTransfer();
                    else
                        transfer.EndArray();
                }
                transfer.EndField();
            }
            if (withTail)
                TransferField(transfer, "m_Tail", tail);
        }
    };
    const struct
    {
        const char* what;
        int32_t count;
        int32_t mostEmpty;
        bool withTail;
        bool read;
    } kCases[] = {
        {"two ending the object", 2, 8, false, true},
        {"two before an int", 2, 8, true, true},
        {"as many as the caller holds", 1000, 1000, false, true},
        {"more than the caller holds", 1001, 1000, false, false},
        {"two without a bound, no byte left", 2, 0, false, false},
        {"four without a bound, four bytes left", 4, 0, true, true},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Holder stored{c.count, 0, c.withTail, 77};
        TypeTree tree;
        BuildStoredTree(stored, "Holder", tree);
        const DynamicArray<uint8_t> bytes = WriteStoredBytes(stored, "Holder");
        ASSERT_EQ(bytes.size(), c.withTail ? 8u : 4u);

        LogCapture log;
        Holder read{-1, c.mostEmpty, c.withTail, 0};
        const SafeReadOutcome outcome = SafeReadStored(read, "Holder", tree, bytes, 0);

        EXPECT_EQ(outcome.failed, !c.read);
        if (c.read)
        {
            EXPECT_EQ(outcome.end, bytes.size());
            EXPECT_TRUE(log.Messages().empty());
            EXPECT_EQ(read.count, c.count);
            if (c.withTail)
            {
                EXPECT_EQ(read.tail, 77);
            }
        }
    }
}

TEST_F(SafeReadTest, SkipsAlignedRecordsAndVariableElementsWhenLookingPastThem)
{
    // {bool, Align, int} inside a record: the record's byte size counts 5, the stored extent 8.
    struct Padded
    {
        bool flag = true;
        int32_t after = 77;
        std::vector<EngineString> words = {"xy", "", "longer word"};
        int32_t last = 88;
        void TransferFields(Transfer& transfer)
        {
            if (transfer.BeginField("m_Record", "Record", 0))
            {
                TransferField(transfer, "m_Flag", flag);
                transfer.Align();
                TransferField(transfer, "m_After", after);
                transfer.EndField();
            }
            TransferArrayField(transfer, "m_Words", words);
            TransferField(transfer, "m_Last", last);
        }
    };
    // Asks only for the fields behind the record and the array, so both must be skipped.
    struct LastOnly
    {
        int32_t last = 0;
        int32_t after = 0;
        void TransferFields(Transfer& transfer)
        {
            TransferField(transfer, "m_Last", last);
            if (transfer.BeginField("m_Record", "Record", 0))
            {
                TransferField(transfer, "m_After", after);
                transfer.EndField();
            }
        }
    };
    Padded padded;
    TypeTree tree;
    BuildStoredTree(padded, "Padded", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(padded, "Padded");
    LastOnly read;
    const SafeReadOutcome outcome = SafeReadStored(read, "Padded", tree, bytes, 0);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(read.last, 88);
    EXPECT_EQ(read.after, 77);
}

// Fields asked for out of stored order, missing, or left out, around records in an array: each
// lookup must land on the stored field of its name whatever was asked for before it.
struct OrderRecord
{
    int32_t x = 0;
    EngineString y;
    int32_t z = 0;
    bool reversed = false;

    void TransferFields(Transfer& transfer)
    {
        if (reversed)
        {
            TransferField(transfer, "m_Z", z);
            TransferField(transfer, "m_Y", y);
            TransferField(transfer, "m_X", x);
            return;
        }
        TransferField(transfer, "m_X", x);
        TransferField(transfer, "m_Y", y);
        TransferField(transfer, "m_Z", z);
    }
};

struct OrderedFields
{
    int32_t a = 0;
    EngineString name;
    int32_t b = 0;
    std::vector<OrderRecord> list;
    int32_t c = 0;
    int32_t missing = -7;
    // The reader's request order ('a', 'n', 'b', 'l', 'c', 'm' for "m_Missing"); records reversed.
    const char* order = "anblc";
    bool reversedRecords = false;

    void TransferFields(Transfer& transfer)
    {
        for (const char* field = order; *field != 0; ++field)
        {
            switch (*field)
            {
            case 'a': TransferField(transfer, "m_A", a); break;
            case 'n': TransferField(transfer, "m_Name", name); break;
            case 'b': TransferField(transfer, "m_B", b); break;
            case 'c': TransferField(transfer, "m_C", c); break;
            case 'm': TransferField(transfer, "m_Missing", missing); break;
            case 'l':
                TransferSequence(transfer, "m_List", "vector", "Record", list,
                                 [this](Transfer& t, OrderRecord& record) {
                                     record.reversed = reversedRecords;
                                     record.TransferFields(t);
                                 });
                break;
            }
        }
    }
};

TEST_F(SafeReadTest, FindsEveryFieldWhateverTheOrderAskedFor)
{
    OrderedFields written;
    written.a = 1;
    written.name = "name";
    written.b = 2;
    written.list = {{10, "x", 11}, {20, "yy", 21}, {30, "", 31}};
    written.c = 3;
    TypeTree tree;
    BuildStoredTree(written, "Ordered", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(written, "Ordered");

    const struct
    {
        const char* label;
        const char* order;
        bool reversedRecords;
    } kCases[] = {
        {"stored order", "anblc", false},
        {"reordered", "clabn", false},
        {"last first, then from the start", "cabnl", false},
        {"a field missing in the middle", "ambmc", false},
        {"stored fields left out", "ac", false},
        {"the same field twice", "aabbc", false},
        {"record members reversed", "anblc", true},
        {"records reversed after the fields behind them", "cbanl", true},
    };
    for (const auto& testCase : kCases)
    {
        SCOPED_TRACE(testCase.label);
        OrderedFields read;
        read.order = testCase.order;
        read.reversedRecords = testCase.reversedRecords;
        const SafeReadOutcome outcome = SafeReadStored(read, "Ordered", tree, bytes, 0);
        EXPECT_FALSE(outcome.failed);
        EXPECT_LE(outcome.end, bytes.size());
        const std::string order(testCase.order);
        EXPECT_EQ(read.a, 1);
        EXPECT_EQ(read.c, 3);
        EXPECT_EQ(read.missing, -7); // absent: unchanged
        if (order.find('b') != std::string::npos)
        {
            EXPECT_EQ(read.b, 2);
        }
        if (order.find('n') != std::string::npos)
        {
            EXPECT_EQ(std::string(read.name.c_str()), "name");
        }
        if (order.find('l') == std::string::npos)
            continue;
        ASSERT_EQ(read.list.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(read.list[i].x, written.list[i].x);
            EXPECT_EQ(std::string(read.list[i].y.c_str()), std::string(written.list[i].y.c_str()));
            EXPECT_EQ(read.list[i].z, written.list[i].z);
        }
    }
}

// Stored: "m_V" twice, "m_W", "m_V" again (1, 2, 3, 4). Read: the names of `order` ('v', 'w')
// one after the other, each value appended to `got`.
struct RepeatedNames
{
    const char* order = "";
    std::vector<int32_t> got;

    void TransferFields(Transfer& transfer)
    {
        if (!transfer.IsReading())
        {
            int32_t values[] = {1, 2, 3, 4};
            TransferField(transfer, "m_V", values[0]);
            TransferField(transfer, "m_V", values[1]);
            TransferField(transfer, "m_W", values[2]);
            TransferField(transfer, "m_V", values[3]);
            return;
        }
        for (const char* c = order; *c != 0; ++c)
        {
            int32_t value = -1;
            TransferField(transfer, *c == 'v' ? "m_V" : "m_W", value);
            got.push_back(value);
        }
    }
};

TEST_F(SafeReadTest, SiblingsOfOneNameResolveToTheFirstAtOrAfterTheLastMatch)
{
    RepeatedNames written;
    TypeTree tree;
    BuildStoredTree(written, "Repeated", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(written, "Repeated");
    const struct
    {
        const char* order;
        std::vector<int32_t> expected;
    } kCases[] = {
        // The field found last is tried first: asking its name again finds it again, not the
        // sibling of the same name behind it.
        {"vvw", {1, 1, 3}},
        {"wv", {3, 4}},
        {"wvv", {3, 4, 4}},
        {"vwv", {1, 3, 4}},
        // Nothing of the name after the last match: from the first child again.
        {"wvwv", {3, 4, 3, 4}},
    };
    for (const auto& testCase : kCases)
    {
        SCOPED_TRACE(testCase.order);
        // Each case twice: the tree's lookup index is made by the first read and used by both.
        for (int pass = 0; pass < 2; ++pass)
        {
            RepeatedNames read;
            read.order = testCase.order;
            EXPECT_FALSE(SafeReadStored(read, "Repeated", tree, bytes, 0).failed);
            EXPECT_EQ(read.got, testCase.expected);
        }
    }
}

TEST_F(SafeReadTest, ReportsADifferentRootNameAndReadsOn)
{
    StoredThing stored;
    StoreThingV1(stored, false);
    MemoryCacheReader source(stored.bytes);
    SafeReadTransfer reader(0);
    reader.Begin(stored.tree.Root(), source, 0, stored.bytes.size());
    LogCapture log;
    ASSERT_TRUE(reader.BeginField("NotBase", "Thing", 0));
    int32_t tail = 0;
    TransferField(reader, "m_Tail", tail);
    reader.EndField();
    reader.End();
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "name != m_OldBaseType.Name ()");
    EXPECT_EQ(tail, 42);
}
TEST_F(SafeReadTest, ReadsTypelessDataAndTheAlignedFieldBehindIt)
{
    const uint8_t blob[5] = {1, 2, 3, 4, 5};
    int32_t after = 66;
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetCursor().Begin(sink);
    writer.TransferTypelessData(5);
    writer.TransferTypelessDataBytes(5, blob);
    TransferField(writer, "m_After", after);
    ASSERT_TRUE(writer.GetCursor().CompleteWriting());
    TypeTree tree;
    TypeTreeBuildTransfer builder(tree, 0);
    builder.BeginField("Base", "Blob", 0);
    builder.TransferTypelessData(5, "m_Blob", 0);
    TransferField(builder, "m_After", after);
    builder.EndField();

    // The field behind first (skipping count, bytes and padding), then the data itself.
    MemoryCacheReader source(bytes);
    SafeReadTransfer reader(0);
    reader.Begin(tree.Root(), source, 0, bytes.size());
    ASSERT_TRUE(reader.BeginField("Base", "Blob", 0));
    int32_t readAfter = 0;
    TransferField(reader, "m_After", readAfter);
    int32_t size = -1;
    reader.TransferTypelessData(size, "m_Blob");
    uint8_t read[5] = {};
    reader.TransferTypelessDataBytes(size, read);
    int32_t absentSize = -1;
    reader.TransferTypelessData(absentSize, "m_NoSuchBlob");
    reader.EndField();
    EXPECT_LE(reader.End(), bytes.size());
    EXPECT_EQ(readAfter, 66);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(memcmp(read, blob, 5), 0);
    EXPECT_EQ(absentSize, 0);
}
// Elements of a fixed-size array read one lookup at a time, the way a class's own loop asks for
// them: however the caller varies the texts, the type or the element index between lookups,
// every element must come from its own stored place.
struct Numbers
{
    std::vector<int32_t> values = {10, 11, 12, 13, 14, 15, 16, 17};
    std::vector<std::vector<int32_t>> grid = {{1, 2, 3}, {}, {4}, {5, 6}};
    EngineString label = "numbers";
    int32_t tail = 99;

    void TransferFields(Transfer& transfer)
    {
        TransferArrayField(transfer, "m_Values", values);
        TransferSequence(transfer, "m_Grid", "vector", "vector", grid,
                         [](Transfer& t, std::vector<int32_t>& row) { TransferArrayElements(t, row); });
        TransferField(transfer, "m_Label", label);
        TransferField(transfer, "m_Tail", tail);
    }
};

struct StoredNumbers
{
    Numbers original;
    TypeTree tree;
    DynamicArray<uint8_t> bytes;
    StoredNumbers()
    {
        BuildStoredTree(original, "Numbers", tree);
        bytes = WriteStoredBytes(original, "Numbers");
    }
};

TEST_F(SafeReadTest, ReadsEachElementOfAFixedSizeArrayFromItsOwnPlace)
{
    const StoredNumbers stored;
    struct Case
    {
        const char* what;
        // Called before element `index` is asked for; may ask for something else first.
        void (*between)(SafeReadTransfer& reader, int32_t index);
        // The element's name comes from a buffer of its own (equal text, another address).
        bool copiedName;
        // The element `between` reads itself (-1: none).
        int32_t readBetween;
    };
    const Case cases[] = {
        {"the same texts throughout", nullptr, false, -1},
        {"the name from a new buffer each time", nullptr, true, -1},
        {"the count looked up between elements",
         [](SafeReadTransfer& reader, int32_t) {
             int32_t size = 0;
             if (reader.BeginTransfer("size", "int", nullptr, false) != 0)
             {
                 reader.ReadStoredValue(&size, 4);
                 reader.EndTransfer();
             }
             EXPECT_EQ(size, 8);
         },
         false, -1},
        {"an absent name asked between elements",
         [](SafeReadTransfer& reader, int32_t) { EXPECT_EQ(reader.BeginTransfer("nope", "int", nullptr, false), 0); },
         false, -1},
        {"element 3 converted to a wider type",
         [](SafeReadTransfer& reader, int32_t index) {
             if (index != 3)
                 return;
             ConversionFunction conversion = nullptr;
             ASSERT_EQ(reader.BeginTransfer("data", "SInt64", &conversion, false), SafeReadTransfer::kFieldOtherType);
             ASSERT_NE(conversion, nullptr);
             int64_t wide = 0;
             conversion(&wide, reader);
             reader.EndTransfer();
             EXPECT_EQ(wide, 13);
         },
         false, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MemoryCacheReader source(stored.bytes);
        SafeReadTransfer reader(0);
        reader.Begin(stored.tree.Root(), source, 0, stored.bytes.size());
        ASSERT_TRUE(reader.BeginField("Base", "Numbers", 0));
        ASSERT_TRUE(reader.BeginField("m_Values", "vector", 0));
        int32_t size = 0;
        ASSERT_TRUE(reader.BeginArray(size, 0));
        ASSERT_EQ(size, 8);
        std::vector<int32_t> read(8, -1);
        for (int32_t i = 0; i < size; ++i)
        {
            if (c.between != nullptr)
                c.between(reader, i);
            if (i == c.readBetween)
                continue;
            char name[8] = "data";
            TransferField(reader, c.copiedName ? name : "data", read[size_t(i)]);
        }
        reader.EndArray();
        reader.EndField();
        int32_t tail = 0;
        TransferField(reader, "m_Tail", tail);
        reader.EndField();
        EXPECT_FALSE(reader.HasFailed());
        reader.End();
        std::vector<int32_t> expected = stored.original.values;
        if (c.readBetween >= 0)
            expected[size_t(c.readBetween)] = -1;
        EXPECT_EQ(read, expected);
        EXPECT_EQ(tail, 99);
    }
}

TEST_F(SafeReadTest, PlacesAndRestartsElementsBetweenLookupsOfTheSameArray)
{
    const StoredNumbers stored;
    MemoryCacheReader source(stored.bytes);
    SafeReadTransfer reader(0);
    reader.Begin(stored.tree.Root(), source, 0, stored.bytes.size());
    ASSERT_TRUE(reader.BeginField("Base", "Numbers", 0));
    ASSERT_TRUE(reader.BeginField("m_Values", "vector", 0));
    int32_t size = 0;
    ASSERT_TRUE(reader.BeginArray(size, 0));
    int32_t value = -1;
    TransferField(reader, "data", value);
    TransferField(reader, "data", value);
    EXPECT_EQ(value, 11);
    // Placed at element 5: the next lookup is element 6.
    ASSERT_EQ(reader.BeginTransfer("data", "int", nullptr, false), SafeReadTransfer::kFieldMatchesFixedSize);
    const int64_t first = reader.GetCurrentEntry()->position - 2 * 4;
    ASSERT_TRUE(reader.PlaceArrayElement(first, 5));
    reader.ReadStoredValue(&value, 4);
    reader.EndTransfer();
    EXPECT_EQ(value, 15);
    TransferField(reader, "data", value);
    EXPECT_EQ(value, 16);
    // Restarted: the next lookup is element 0 again.
    reader.RestartArrayElements();
    TransferField(reader, "data", value);
    EXPECT_EQ(value, 10);
    reader.EndArray();
    reader.EndField();
    reader.EndField();
    EXPECT_FALSE(reader.HasFailed());
    reader.End();
}

TEST_F(SafeReadTest, ReadsNestedArraysAndTheFieldsBehindThemInAnyOrder)
{
    StoredNumbers stored;
    // In stored order, then with the last fields asked for first (found by stepping over the
    // arrays and the string that were not read yet), then again after reading them.
    Numbers inOrder;
    inOrder.values.clear();
    inOrder.grid.clear();
    inOrder.label.clear();
    inOrder.tail = 0;
    EXPECT_FALSE(SafeReadStored(inOrder, "Numbers", stored.tree, stored.bytes, 0).failed);
    EXPECT_EQ(inOrder.values, stored.original.values);
    EXPECT_EQ(inOrder.grid, stored.original.grid);
    EXPECT_EQ(inOrder.label, stored.original.label);
    EXPECT_EQ(inOrder.tail, 99);

    struct Backwards
    {
        int32_t tailFirst = 0;
        EngineString label;
        std::vector<int32_t> values;
        int32_t tailAgain = 0;
        std::vector<std::vector<int32_t>> grid;
        EngineString labelAgain;
        void TransferFields(Transfer& transfer)
        {
            TransferField(transfer, "m_Tail", tailFirst);
            TransferField(transfer, "m_Label", label);
            TransferArrayField(transfer, "m_Values", values);
            TransferField(transfer, "m_Tail", tailAgain);
            Numbers numbers;
            numbers.values.clear();
            numbers.grid.clear();
            numbers.TransferFields(transfer);
            grid = numbers.grid;
            labelAgain = numbers.label;
        }
    };
    Backwards backwards;
    EXPECT_FALSE(SafeReadStored(backwards, "Numbers", stored.tree, stored.bytes, 0).failed);
    EXPECT_EQ(backwards.tailFirst, 99);
    EXPECT_EQ(backwards.label, "numbers");
    EXPECT_EQ(backwards.values, stored.original.values);
    EXPECT_EQ(backwards.tailAgain, 99);
    EXPECT_EQ(backwards.grid, stored.original.grid);
    EXPECT_EQ(backwards.labelAgain, "numbers");
}

TEST_F(SafeReadTest, OneTransferReadsASecondObjectAfterLeavingTheFirstInsideAnArray)
{
    // The first object is left with its array open; the second, of another layout, must be read
    // from its own tree and bytes alone.
    const StoredNumbers stored;
    struct Floats
    {
        std::vector<float> values = {0.5f, 1.5f, 2.5f};
        void TransferFields(Transfer& transfer) { TransferArrayField(transfer, "m_Values", values); }
    };
    Floats floats;
    TypeTree floatTree;
    BuildStoredTree(floats, "Floats", floatTree);
    const DynamicArray<uint8_t> floatBytes = WriteStoredBytes(floats, "Floats");

    MemoryCacheReader numberSource(stored.bytes);
    MemoryCacheReader floatSource(floatBytes);
    SafeReadTransfer reader(0);
    reader.Begin(stored.tree.Root(), numberSource, 0, stored.bytes.size());
    ASSERT_TRUE(reader.BeginField("Base", "Numbers", 0));
    ASSERT_TRUE(reader.BeginField("m_Values", "vector", 0));
    int32_t size = 0;
    ASSERT_TRUE(reader.BeginArray(size, 0));
    int32_t value = 0;
    TransferField(reader, "data", value);
    TransferField(reader, "data", value);
    reader.End();

    reader.Begin(floatTree.Root(), floatSource, 0, floatBytes.size());
    Floats read;
    read.values.clear();
    ASSERT_TRUE(reader.BeginField("Base", "Floats", 0));
    read.TransferFields(reader);
    reader.EndField();
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_EQ(reader.End(), floatBytes.size());
    EXPECT_EQ(read.values, floats.values);
}
TEST(TransferTypeNameTest, HelperTypeNamesAreTheCommonStringsOfTheirTexts)
{
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {TransferTypeName::kBool, "bool"},     {TransferTypeName::kSInt8, "SInt8"},
        {TransferTypeName::kUInt8, "UInt8"},   {TransferTypeName::kSInt16, "SInt16"},
        {TransferTypeName::kUInt16, "UInt16"}, {TransferTypeName::kInt, "int"},
        {TransferTypeName::kUnsignedInt, "unsigned int"}, {TransferTypeName::kSInt64, "SInt64"},
        {TransferTypeName::kUInt64, "UInt64"}, {TransferTypeName::kFloat, "float"},
        {TransferTypeName::kDouble, "double"}, {TransferTypeName::kString, "string"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.name, c.text);
        EXPECT_EQ(FindCommonString(c.text), c.name);
    }
}
} // namespace

// A stored leaf of 1, 2, 4 or 8 bytes is read by `ReadStoredValue` in one positioned read; it
// must come out as stored (reversed under the swap flag) at every offset, also where it crosses
// the end of an 8-byte block, and through the fallback for other widths.
TEST_F(SafeReadTest, StoredValuesOfEveryWidthReadAtEveryOffsetAndAcrossBlockEnds)
{
    static const char* const kPadNames[] = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7",
                                            "p8", "p9", "p10", "p11", "p12", "p13", "p14", "p15"};
    struct Widths
    {
        int32_t pads = 0;
        uint8_t one = 0xA1;
        int16_t two = -12345;
        int32_t four = 0x12345678;
        uint64_t eight = 0x0102030405060708ull;
        void TransferFields(Transfer& t)
        {
            for (int32_t i = 0; i < pads; ++i)
            {
                uint8_t zero = 0;
                TransferField(t, kPadNames[i], zero);
            }
            TransferField(t, "one", one);
            TransferField(t, "two", two);
            TransferField(t, "four", four);
            TransferField(t, "eight", eight);
        }
    };
    for (int32_t pads = 0; pads < 16; ++pads)
        for (const bool swapped : {false, true})
            for (const bool blocks : {false, true})
            {
                Widths stored;
                stored.pads = pads;
                TypeTree tree;
                BuildStoredTree(stored, "Widths", tree);
                DynamicArray<uint8_t> bytes = WriteStoredBytes(stored, "Widths");
                if (swapped)
                    SwapStoredBytes(tree, bytes);
                const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
                SplitBlocks split(copy, 8);
                MemoryCacherReadBlocks inBlocks(split.Blocks(), copy.size(), 8);
                MemoryCacheReader whole(bytes);
                CacheReaderBase& source = blocks ? static_cast<CacheReaderBase&>(inBlocks) : whole;
                SafeReadTransfer reader(swapped ? uint32_t(kTransferSwapBytes) : 0u);
                reader.Begin(tree.Root(), source, 0, bytes.size());
                ASSERT_TRUE(reader.BeginField("Base", "Widths", 0));
                uint8_t one = 0;
                int16_t two = 0;
                int32_t four = 0;
                uint64_t eight = 0;
                // Three bytes through the fallback: the first three stored bytes of "four".
                uint8_t three[3] = {};
                const struct
                {
                    const char* name;
                    const char* type;
                    void* into;
                    size_t width;
                } reads[] = {{"one", "UInt8", &one, 1},
                             {"two", "SInt16", &two, 2},
                             {"four", "int", &four, 4},
                             {"eight", "UInt64", &eight, 8},
                             {"four", "int", three, 3}};
                for (const auto& read : reads)
                {
                    ASSERT_NE(reader.BeginTransfer(read.name, read.type, nullptr, false), SafeReadTransfer::kFieldAbsent)
                        << read.name;
                    reader.ReadStoredValue(read.into, read.width);
                    reader.EndTransfer();
                }
                reader.EndField();
                EXPECT_FALSE(reader.HasFailed());
                reader.End();
                SCOPED_TRACE(testing::Message() << "pads " << pads << (swapped ? " swapped" : "") << (blocks ? " blocks" : ""));
                EXPECT_EQ(one, stored.one);
                EXPECT_EQ(two, stored.two);
                EXPECT_EQ(four, stored.four);
                EXPECT_EQ(eight, stored.eight);
                // 0x12345678 stored little-endian starts 78 56 34; stored swapped it starts 12 34 56,
                // which the read reverses.
                const uint8_t expected[2][3] = {{0x78, 0x56, 0x34}, {0x56, 0x34, 0x12}};
                EXPECT_EQ(0, memcmp(three, expected[swapped ? 1 : 0], 3));
            }
}

namespace
{
// Children of "Base", int values 11, 22, 33, 44: "m_Name" in the common buffer; "data" spelt in
// the tree's own buffer (the text of a common name); a common-buffer offset past the buffer (an
// absent name); "m_Mine" in the own buffer.
void BuildNamedInts(TypeTree& tree)
{
    static const char kOwn[] = "T\0data\0m_Mine";
    tree.Reset();
    tree.AssignStringBuffer(kOwn, sizeof(kOwn));
    tree.GetNode(0).m_FieldNameOffset = tree.InternName("Base");
    tree.GetNode(0).m_TypeNameOffset = 0;
    tree.GetNode(0).m_ByteSize = 16;
    const uint32_t names[4] = {tree.InternName("m_Name"), 2, kTypeTreeCommonStringBit | 5000u, 7};
    for (uint32_t name : names)
    {
        TypeTreeNode& child = tree.GetNode(tree.AddChildNode(0));
        child.m_FieldNameOffset = name;
        child.m_TypeNameOffset = tree.InternName("int");
        child.m_ByteSize = 4;
    }
}
} // namespace

// Names asked for by a pointer into the common buffer or by a text of the caller's own, against
// stored names in the common buffer, in the tree's own buffer and absent: the field found (or
// none) is the one the name rule gives, whichever way each side is held.
TEST_F(SafeReadTest, FindsFieldsByNameWhereverEitherSideKeepsItsText)
{
    TypeTree tree;
    BuildNamedInts(tree);
    ASSERT_EQ(tree.GetNode(1).m_FieldNameOffset & kTypeTreeCommonStringBit, kTypeTreeCommonStringBit);
    const int32_t stored[4] = {11, 22, 33, 44};
    DynamicArray<uint8_t> bytes;
    bytes.Resize(sizeof(stored));
    memcpy(bytes.data(), stored, sizeof(stored));

    char ownName[8] = "m_Name";
    char ownData[8] = "data";
    char ownMine[8] = "m_Mine";
    char prefix[8] = "m_Nam";
    char longer[8] = "m_Names";
    const struct
    {
        const char* name;
        int32_t expected; // 0: absent
    } cases[] = {
        {ownName, 11},  {FindCommonString("m_Name"), 11}, {FindCommonString("data"), 22}, {ownData, 22},
        {ownMine, 44},  {nullptr, 33},                    {FindCommonString("size"), 0},   {prefix, 0},
        {longer, 0},    {FindCommonString("m_Script"), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // Asked first (the cursor on the first child) and after the last child was found.
        for (const bool afterLast : {false, true})
        {
            MemoryCacheReader source(bytes);
            SafeReadTransfer reader(0);
            reader.Begin(tree.Root(), source, 0, bytes.size());
            ASSERT_EQ(reader.BeginTransfer("Base", "T", nullptr, true), SafeReadTransfer::kFieldMatches);
            if (afterLast)
            {
                ASSERT_EQ(reader.BeginTransfer(ownMine, "int", nullptr, false), SafeReadTransfer::kFieldMatchesFixedSize);
                reader.EndTransfer();
            }
            const int result = reader.BeginTransfer(c.name, FindCommonString("int"), nullptr, false);
            if (c.expected == 0)
                EXPECT_EQ(result, SafeReadTransfer::kFieldAbsent);
            else
            {
                ASSERT_EQ(result, SafeReadTransfer::kFieldMatchesFixedSize);
                int32_t value = 0;
                reader.ReadStoredValue(&value, 4);
                EXPECT_EQ(value, c.expected);
                reader.EndTransfer();
            }
            reader.EndTransfer();
            reader.End();
        }
    }
}

namespace
{
// Five basic values of four widths, for the one-call path of basic values.
struct LeafFields
{
    int32_t a = 11;
    float b = 2.5f;
    int32_t c = -3;
    uint8_t d = 200;
    int64_t e = int64_t(1) << 40;

    void TransferFields(Transfer& transfer)
    {
        TransferField(transfer, "a", a);
        TransferField(transfer, "b", b);
        TransferField(transfer, "c", c);
        TransferField(transfer, "d", d);
        TransferField(transfer, "e", e);
    }
};

struct LeafRequest
{
    const char* name;
    const char* type;
    size_t width;
};

// The pattern of a basic value in three calls: the lookup, the read its answer asks for, the pop.
void ReadLeafInThreeCalls(SafeReadTransfer& reader, const LeafRequest& request, void* destination)
{
    ConversionFunction conversion = nullptr;
    const int result = reader.BeginTransfer(request.name, request.type, &conversion, false);
    if (result == SafeReadTransfer::kFieldAbsent)
        return;
    if (result > 0)
    {
        if (reader.GetCurrentEntry()->node.ByteSize() != int32_t(request.width))
            memset(destination, 0, request.width);
        else
            reader.ReadStoredValue(destination, request.width);
    }
    else if (conversion != nullptr)
    {
        conversion(destination, reader);
    }
    reader.EndTransfer();
}

// Each request's 8 bytes (0xCD where nothing was written) and whether its field was read, then
// the position the lookup of "e" finds afterwards, from the one-call path (falling back to the three calls) or the three calls.
std::vector<uint8_t> ReadLeaves(const TypeTree& tree, const DynamicArray<uint8_t>& bytes, uint32_t flags,
                                const std::vector<LeafRequest>& requests, bool oneCall)
{
    MemoryCacheReader source(bytes);
    SafeReadTransfer reader(flags);
    reader.Begin(tree.Root(), source, 0, bytes.size());
    std::vector<uint8_t> out;
    EXPECT_EQ(reader.BeginTransfer("Base", "Leaves", nullptr, true), SafeReadTransfer::kFieldMatches);
    for (const LeafRequest& request : requests)
    {
        uint8_t value[8];
        memset(value, 0xCD, sizeof(value));
        if (!oneCall || !reader.ReadNextLeaf(request.name, request.type, value, request.width))
            ReadLeafInThreeCalls(reader, request, value);
        out.insert(out.end(), value, value + sizeof(value));
        out.push_back(reader.DidReadLastField() ? 1 : 0);
    }
    if (reader.BeginTransfer("e", "SInt64", nullptr, false) != SafeReadTransfer::kFieldAbsent)
    {
        out.push_back(uint8_t(reader.GetCurrentEntry()->position));
        reader.EndTransfer();
    }
    reader.EndTransfer();
    reader.End();
    return out;
}
} // namespace

TEST_F(SafeReadTest, TheOneCallPathOfABasicValueReadsAndMovesAsTheThreeCallsDo)
{
    LeafFields written;
    TypeTree tree;
    BuildStoredTree(written, "Leaves", tree);
    DynamicArray<uint8_t> bytes = WriteStoredBytes(written, "Leaves");
    // The same layout with "b" stored under the name "a" (two siblings of one name), and the
    // bytes in the other byte order.
    TypeTree twice;
    BuildStoredTree(written, "Leaves", twice);
    const TypeTreeNodeRef storedA = FindTypeTreeChildByPath(twice.Root(), "a");
    const TypeTreeNodeRef storedB = FindTypeTreeChildByPath(twice.Root(), "b");
    ASSERT_TRUE(bool(storedA) && bool(storedB));
    twice.GetNode(storedB.GetIndex()).m_FieldNameOffset = twice.GetNode(storedA.GetIndex()).m_FieldNameOffset;
    DynamicArray<uint8_t> swapped = bytes;
    SwapStoredBytes(tree, swapped);

    const std::vector<std::vector<LeafRequest>> orders = {
        {{"a", "int", 4}, {"b", "float", 4}, {"c", "int", 4}, {"d", "UInt8", 1}, {"e", "SInt64", 8}},
        {{"a", "int", 4}, {"a", "int", 4}, {"b", "float", 4}, {"b", "float", 4}, {"c", "int", 4}},
        {{"c", "int", 4}, {"a", "int", 4}, {"b", "float", 4}, {"e", "SInt64", 8}, {"d", "UInt8", 1}},
        // Another stored type (converted, or kept without a conversion), another size (zeros),
        // an absent field.
        {{"a", "float", 4}, {"b", "int", 4}, {"c", "int", 8}, {"zz", "int", 4}, {"d", "UInt8", 1}},
        {{"b", "float", 4}, {"c", "SInt64", 8}, {"d", "bool", 1}, {"e", "SInt64", 8}},
    };
    const struct
    {
        const char* label;
        const TypeTree* tree;
        const DynamicArray<uint8_t>* bytes;
        uint32_t flags;
    } layouts[] = {
        {"as written", &tree, &bytes, 0},
        {"two siblings of one name", &twice, &bytes, 0},
        {"the other byte order", &tree, &swapped, kTransferSwapBytes},
    };
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.label);
        for (size_t o = 0; o < orders.size(); ++o)
        {
            SCOPED_TRACE(o);
            const std::vector<uint8_t> threeCalls = ReadLeaves(*layout.tree, *layout.bytes, layout.flags, orders[o], false);
            EXPECT_EQ(ReadLeaves(*layout.tree, *layout.bytes, layout.flags, orders[o], true), threeCalls);
        }
    }
    // The values themselves, in stored order.
    const std::vector<uint8_t> read = ReadLeaves(tree, bytes, 0, orders[0], true);
    int32_t a = 0;
    float b = 0;
    int64_t e = 0;
    memcpy(&a, read.data(), 4);
    memcpy(&b, read.data() + 9, 4);
    memcpy(&e, read.data() + 36, 8);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 2.5f);
    EXPECT_EQ(read[27], 200);
    EXPECT_EQ(e, int64_t(1) << 40);
}
