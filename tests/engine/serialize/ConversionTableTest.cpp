#include "engine/serialize/ConversionTable.h"

#include "engine/core/Objects/Transfer.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// One field "v" of the given C++ type, under the usual type name of its kind (or `typeName`).
template <class T>
struct Holder
{
    T v;
    const char* typeName = nullptr;
    void TransferFields(Transfer& transfer)
    {
        if constexpr (std::is_same_v<T, int32_t>)
        {
            if (typeName != nullptr)
            {
                TransferFieldAs(transfer, "v", typeName, v);
                return;
            }
        }
        TransferField(transfer, "v", v);
    }
};

// Stores `stored` in the given byte order and safe-reads it into a `Requested` field that
// starts as `initial`.
template <class Stored, class Requested>
Requested ReadConverted(Stored stored, Requested initial, bool bigEndian, const char* requestedName = nullptr)
{
    Holder<Stored> source{stored};
    TypeTree tree;
    BuildStoredTree(source, "Holder", tree);
    DynamicArray<uint8_t> bytes = WriteStoredBytes(source, "Holder");
    if (bigEndian)
        SwapStoredBytes(tree, bytes);
    Holder<Requested> target{initial, requestedName};
    SafeReadStored(target, "Holder", tree, bytes, bigEndian ? kTransferSwapBytes : 0u);
    return target.v;
}

template <class T>
uint64_t Bits(T value)
{
    uint64_t bits = 0;
    memcpy(&bits, &value, sizeof(T));
    return bits;
}

struct IntegerCase
{
    const char* label;
    uint64_t (*read)(bool bigEndian);
    uint64_t expected;
};

template <class Stored, class Requested, Stored kValue>
uint64_t ReadBits(bool bigEndian)
{
    return Bits(ReadConverted<Stored, Requested>(kValue, Requested(0x5A), bigEndian));
}

class ConversionTableTest : public SafeReadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ConversionTableTest, ConvertsStoredIntegersToTheRequestedType)
{
    const IntegerCase kCases[] = {
        {"SInt16 -2 as UInt64", &ReadBits<int16_t, uint64_t, -2>, 0xFFFFFFFFFFFFFFFEull},
        {"int 0x12345 as UInt16", &ReadBits<int32_t, uint16_t, 0x12345>, 0x2345},
        {"int -1 as unsigned int", &ReadBits<int32_t, uint32_t, -1>, 0xFFFFFFFFull},
        {"unsigned int max as SInt64 (zero-extended)", &ReadBits<uint32_t, int64_t, 0xFFFFFFFFu>, 0xFFFFFFFFull},
        {"SInt8 -3 as int", &ReadBits<int8_t, int32_t, -3>, 0xFFFFFFFDull},
        {"UInt64 as SInt16 keeps the low bits", &ReadBits<uint64_t, int16_t, 0x1122334455667788ull>, 0x7788},
        {"UInt8 7 as bool", &ReadBits<uint8_t, bool, 7>, 1},
        {"UInt16 0x100 as bool (non-zero only in the high byte)", &ReadBits<uint16_t, bool, 0x100>, 1},
        {"UInt8 0 as bool", &ReadBits<uint8_t, bool, 0>, 0},
        {"bool true as int", &ReadBits<bool, int32_t, true>, 1},
        {"UInt16 0xABCD as UInt8", &ReadBits<uint16_t, uint8_t, 0xABCD>, 0xCD},
        // Pairs without a conversion keep the requested field's value.
        {"SInt64 as int: none", &ReadBits<int64_t, int32_t, 5>, 0x5A},
        {"double as int: none", &ReadBits<double, int32_t, 2.0>, 0x5A},
    };
    for (const IntegerCase& testCase : kCases)
    {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(testCase.read(GetParam()), testCase.expected);
    }
}

TEST_P(ConversionTableTest, ConvertsFloatingPointPairsAndNamesCompareAsText)
{
    const bool bigEndian = GetParam();
    EXPECT_EQ((ReadConverted<int32_t, float>(3, 0.0f, bigEndian)), 3.0f);
    EXPECT_EQ((ReadConverted<int32_t, float>(16777217, 0.0f, bigEndian)), 16777216.0f); // nearest
    EXPECT_EQ((ReadConverted<float, double>(1.5f, 0.0, bigEndian)), 1.5);
    EXPECT_EQ((ReadConverted<double, float>(0.1, 0.0f, bigEndian)), 0.1f);
    EXPECT_EQ((ReadConverted<double, float>(1e300, 0.0f, bigEndian)), std::numeric_limits<float>::infinity());
    // "int" and "SInt32" are different names: no conversion, the field keeps its value.
    EXPECT_EQ((ReadConverted<int32_t, int32_t>(8, -1, bigEndian, "SInt32")), -1);
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, ConversionTableTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BigEndian" : "LittleEndian";
                         });

TEST_F(SafeReadTest, BuiltInConversionsAreTheSeventyFivePairs)
{
    EXPECT_EQ(ConversionTable::Get().GetCount(), 75);
    EXPECT_NE(ConversionTable::Get().Find("bool", "SInt64"), nullptr);
    EXPECT_EQ(ConversionTable::Get().Find("SInt64", "int"), nullptr);
    EXPECT_EQ(ConversionTable::Get().Find("float", "int"), nullptr);
    EXPECT_EQ(ConversionTable::Get().Find("int", "double"), nullptr);
}

TEST_F(SafeReadTest, AConversionNeverWritesMoreThanTheRequestedField)
{
    // The class asks for "UInt64" but hands a 4-byte field: the 8-byte conversion is not run.
    struct Mislabelled
    {
        int32_t v = 3;
        int32_t guard = 1234;
        void TransferFields(Transfer& transfer)
        {
            TransferFieldAs(transfer, "v", "UInt64", v);
        }
    };
    Holder<int16_t> source{-2};
    TypeTree tree;
    BuildStoredTree(source, "Holder", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(source, "Holder");
    Mislabelled target;
    SafeReadStored(target, "Holder", tree, bytes, 0);
    EXPECT_EQ(target.v, 3);
    EXPECT_EQ(target.guard, 1234);
}
} // namespace
