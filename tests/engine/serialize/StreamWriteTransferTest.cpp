/*
 * Runs short field lists through a stream write transfer and compares the resulting buffer with
 * bytes spelled out by hand, which pins the stored layout itself rather than only a round trip.
 * The cases cover strings, aligned scalars, pointer arrays, single pointers and raw data. Pointer
 * output depends on the flags passed to WriteStream, and with file IO also on the installed hooks.
 */
#include "engine/serialize/StreamWriteTransfer.h"

#include "SerializeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<uint8_t>;

TEST(StreamWriteTransferTest, StringsAreLengthBytesAndAlignment)
{
    EngineString abc("abc");
    EXPECT_EQ((Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0}), WriteStream([&](Transfer& t) { TransferField(t, "m_Name", abc); }));

    EngineString five("hello");
    const Bytes written = WriteStream([&](Transfer& t) { TransferField(t, "m_Name", five); });
    // A 4-byte count, five characters and three zeros bring the total to 12, the next multiple of
    // 4.
    EXPECT_EQ(size_t(4 + 5 + 3), written.size());
}

TEST(StreamWriteTransferTest, ValuesAndArraysInTheWritersOrder)
{
    bool flag = true;
    int16_t shortValue = -2;
    double real = 1.5;
    DynamicArray<int32_t> ids;
    ids.PushBack(7);
    ids.PushBack(-9);
    const Bytes written = WriteStream([&](Transfer& t) {
        TransferField(t, "a", flag);
        // Pads the one-byte bool to four bytes, so the int16 starts at offset 4; the second Align
        // puts the double at offset 8.
        t.Align();
        TransferField(t, "b", shortValue);
        t.Align();
        TransferField(t, "c", real);
        TransferPPtrArray(t, "d", "PPtr<Object>", ids);
    });
    Bytes expected = {1, 0, 0, 0, 0xFE, 0xFF, 0, 0};
    const uint8_t realBytes[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    expected.insert(expected.end(), realBytes, realBytes + 8);
    // The count 2, then 12 bytes per element: a 4-byte ID and eight zero bytes. The negative ID -9
    // is not sign-extended into those eight bytes.
    const Bytes array = {2, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), array.begin(), array.end());
    EXPECT_EQ(expected, written);
}

PersistentManagerHooks FileOneHooks()
{
    PersistentManagerHooks hooks = {};
    hooks.instanceIDToSerializedObjectIdentifier = [](int32_t instanceID, int32_t& fileID, int64_t& pathID) {
        fileID = instanceID == 42 ? 1 : 0;
        pathID = instanceID == 42 ? 5 : 0;
    };
    return hooks;
}

TEST(StreamWriteTransferTest, PersistentPointersAsFileIdentifiersOrInstanceIDs)
{
    ScopedPersistentManagerHooks scoped(FileOneHooks());
    int32_t instanceID = 42;
    const auto pointer = [&](Transfer& t) { TransferPPtr(t, "m_Target", "PPtr<Object>", instanceID); };
    EXPECT_EQ((Bytes{1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}), WriteStream(pointer, kTransferSerializedFileIO));
    // Without the file IO flag the hook's answer (1, 5) is not used: 42 itself is stored, followed
    // by eight zeros.
    EXPECT_EQ((Bytes{42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), WriteStream(pointer));
}

TEST(StreamWriteTransferTest, TypelessDataIsCountBytesAndAlignment)
{
    const uint8_t raw[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ((Bytes{5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}), WriteStream([&](Transfer& t) {
                  auto& write = static_cast<StreamWriteTransfer&>(t);
                  write.TransferTypelessData(5);
                  write.TransferTypelessDataBytes(5, raw);
              }));
    EXPECT_EQ((Bytes{0, 0, 0, 0}), WriteStream([&](Transfer& t) {
                  auto& write = static_cast<StreamWriteTransfer&>(t);
                  write.TransferTypelessData(0);
                  write.TransferTypelessDataBytes(0, nullptr);
              }));
}
} // namespace
