/*
 * Round-trips records through PacketCodec::WriteObject and PacketCodec::ReadObject, which find the
 * fields of a record through the metadata its RegisterClass registers. The fixture registers the
 * record types once per process and gives each test a fresh body buffer. Writing tests fill that
 * shared body and compare it through NetTest::BodyBytes; reading tests wrap wire bytes in a
 * PacketReader and check the fields and how far the cursor moved. Short data is no error: a field
 * that does not fit reads as zero or empty and the call still answers true, while a bad attribute
 * or a null class record throws.
 */
#include "game/net/FieldLengthAttribute.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A byte, 16- and 32-bit integers, a 4-character text and a 3-element array: 27 bytes.
struct TypedSample
{
    uint8_t kind;
    int16_t delta;
    int32_t amount;
    System::String* name;
    System::ArrayOf<int32_t>* values;

    // Wire bytes, not sizeof: a character takes 2 bytes, so the text of 4 adds 8, and the 3
    // elements of 4 bytes add 12. In memory both are pointers.
    static constexpr int32_t kWireSize = 1 + 2 + 4 + 8 + 12;

    // The Field calls follow the order of the members, which is also the order the tests expect on
    // the wire. A member added here changes the wire, so kWireSize and kTypedSampleWire have to
    // change with it.
    static void RegisterClass(Runtime::ClassBuilder<TypedSample>& builder)
    {
        builder.Field("kind", &TypedSample::kind, Runtime::kFieldPublic);
        builder.Field("delta", &TypedSample::delta, Runtime::kFieldPublic);
        builder.Field("amount", &TypedSample::amount, Runtime::kFieldPublic);
        // The attribute carries a length the type cannot tell: characters for a text, elements for
        // an array. Neither length is on the wire; the reader takes 4 * 2 = 8 bytes for name and 3
        // * 4 = 12 for values from the metadata alone.
        builder.Field("name", &TypedSample::name, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(4));
        builder.Field("values", &TypedSample::values, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(3));
    }
};

// A good field, then a text whose first attribute is not its length: the walk fails half-way.
struct TypedHalfBad
{
    // Comes first so that a read gets past one valid field before it meets the bad one. A record
    // failing at its first field could not show whether partial results leak into the variable.
    int32_t id;
    System::String* name;

    static void RegisterClass(Runtime::ClassBuilder<TypedHalfBad>& builder)
    {
        builder.Field("id", &TypedHalfBad::id, Runtime::kFieldPublic);
        // The FieldLengthAttribute is present but second. The codec wants it as the first
        // attribute and throws InvalidCastException on the plain System::Attribute in its place,
        // so the order of these two calls is what makes the record bad.
        builder.Field("name", &TypedHalfBad::name, Runtime::kFieldPublic)
            .Attribute(Runtime::New<System::Attribute>())
            .Attribute(Runtime::New<FieldLengthAttribute>(2));
    }
};

// Scalars and fixed texts only (one of no length): 4 + 6 + 1 + 1 + 2 + 8 = 22 bytes.
struct FlatSample
{
    int32_t id;
    System::String* name;
    uint8_t level;
    bool flag;
    uint16_t count;
    System::String* none;
    double ratio;

    static constexpr int32_t kWireSize = 22;

    static void RegisterClass(Runtime::ClassBuilder<FlatSample>& builder)
    {
        builder.Field("id", &FlatSample::id, Runtime::kFieldPublic);
        builder.Field("name", &FlatSample::name, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(3));
        builder.Field("level", &FlatSample::level, Runtime::kFieldPublic);
        builder.Field("flag", &FlatSample::flag, Runtime::kFieldPublic);
        builder.Field("count", &FlatSample::count, Runtime::kFieldPublic);
        // A length of 0 takes no wire bytes, yet the read must still store an empty text here and
        // not leave null.
        builder.Field("none", &FlatSample::none, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(0));
        builder.Field("ratio", &FlatSample::ratio, Runtime::kFieldPublic);
    }
};

// Runs of scalars whose fields lie next to each other in memory in pieces of many sizes (3, 6, 7,
// 9, 16, 17 and 7 bytes, booleans inside two of them) between texts of 1, 5, 12, 20 and 0
// characters: 141 bytes on the wire.
struct FlatPieces
{
    // The texts split the scalars into pieces, and the member types and their order fix the size
    // of each piece. After f2 the 2-byte alignment of g0 leaves a byte of padding, which ends f0,
    // f1, f2 at 17 bytes and makes g0, g1, g2 a piece of its own of 2 + 4 + 1 = 7.
    uint8_t a0, a1, a2;
    System::String* t1;
    uint16_t b0, b1;
    bool b2;
    uint8_t b3;
    System::String* t2;
    uint32_t c0;
    uint16_t c1;
    uint8_t c2;
    System::String* t3;
    uint64_t d0;
    bool d1;
    System::String* t4;
    uint64_t e0;
    double e1;
    System::String* t5;
    uint64_t f0, f1;
    uint8_t f2;
    uint16_t g0;
    uint32_t g1;
    int8_t g2;

    // The scalars take 3 + 6 + 7 + 9 + 16 + 17 + 7 = 65 bytes and the texts 2 * (1 + 5 + 12 + 20 +
    // 0) = 76.
    static constexpr int32_t kWireSize = 141;

    static void RegisterClass(Runtime::ClassBuilder<FlatPieces>& builder)
    {
        builder.Field("a0", &FlatPieces::a0, Runtime::kFieldPublic);
        builder.Field("a1", &FlatPieces::a1, Runtime::kFieldPublic);
        builder.Field("a2", &FlatPieces::a2, Runtime::kFieldPublic);
        builder.Field("t1", &FlatPieces::t1, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(1));
        builder.Field("b0", &FlatPieces::b0, Runtime::kFieldPublic);
        builder.Field("b1", &FlatPieces::b1, Runtime::kFieldPublic);
        builder.Field("b2", &FlatPieces::b2, Runtime::kFieldPublic);
        builder.Field("b3", &FlatPieces::b3, Runtime::kFieldPublic);
        builder.Field("t2", &FlatPieces::t2, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(5));
        builder.Field("c0", &FlatPieces::c0, Runtime::kFieldPublic);
        builder.Field("c1", &FlatPieces::c1, Runtime::kFieldPublic);
        builder.Field("c2", &FlatPieces::c2, Runtime::kFieldPublic);
        builder.Field("t3", &FlatPieces::t3, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(12));
        builder.Field("d0", &FlatPieces::d0, Runtime::kFieldPublic);
        builder.Field("d1", &FlatPieces::d1, Runtime::kFieldPublic);
        builder.Field("t4", &FlatPieces::t4, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(20));
        builder.Field("e0", &FlatPieces::e0, Runtime::kFieldPublic);
        builder.Field("e1", &FlatPieces::e1, Runtime::kFieldPublic);
        builder.Field("t5", &FlatPieces::t5, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(0));
        builder.Field("f0", &FlatPieces::f0, Runtime::kFieldPublic);
        builder.Field("f1", &FlatPieces::f1, Runtime::kFieldPublic);
        builder.Field("f2", &FlatPieces::f2, Runtime::kFieldPublic);
        builder.Field("g0", &FlatPieces::g0, Runtime::kFieldPublic);
        builder.Field("g1", &FlatPieces::g1, Runtime::kFieldPublic);
        builder.Field("g2", &FlatPieces::g2, Runtime::kFieldPublic);
    }
};

// A managed object and not a value: a variable of this type is a pointer, and the codec fills the
// object behind it. The wire shows no difference, just 4 + 1 = 5 bytes of fields.
class TypedObjectRecord final : public System::Object
{
public:
    int32_t id = 0;
    uint8_t level = 0;

    static void RegisterClass(Runtime::ClassBuilder<TypedObjectRecord>& builder)
    {
        builder.Field("id", &TypedObjectRecord::id, Runtime::kFieldPublic);
        builder.Field("level", &TypedObjectRecord::level, Runtime::kFieldPublic);
    }
};

// Runs before each test of the fixture, so the guard keeps the types from being registered twice
// in one process. TypedSample answers for the other types because they are registered together
// with it; a record type added for these tests belongs below the guard.
void RegisterTypedRecords()
{
    if (Runtime::ClassOf<TypedSample>()->IsRegistered())
        return;
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NetTests.dll");
    Runtime::RegisterValueType<TypedSample>(image, "Tests", "TypedSample");
    Runtime::RegisterValueType<TypedHalfBad>(image, "Tests", "TypedHalfBad");
    Runtime::RegisterValueType<FlatSample>(image, "Tests", "FlatSample");
    Runtime::RegisterValueType<FlatPieces>(image, "Tests", "FlatPieces");
    Runtime::RegisterClass<TypedObjectRecord>(image, "Tests", "TypedObjectRecord");
}

using RecordBytes = std::vector<uint8_t>;

// Low byte first, negatives in two's complement: -2 as an Int16 is 0xFFFE, hence FE FF, and 123456
// is 0x0001E240, hence 40 E2 01 00. The last row holds the elements 1, 2 and -1. The fields start
// at indexes 0, 1, 3, 7 and 15, and tests below cut or patch the wire by these offsets.
const RecordBytes kTypedSampleWire = {
    0x05,                                            // kind
    0xFE, 0xFF,                                      // delta -2
    0x40, 0xE2, 0x01, 0x00,                          // amount 123456
    0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x64, 0x00,  // "abcd"
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
};

PacketReader RecordReaderOver(const RecordBytes& bytes)
{
    return PacketReader{0, static_cast<int32_t>(bytes.size()), NetTest::ManagedBytes(bytes)};
}

// values stays null, so a test that finds an array after reading knows that the read created it.
TypedSample Prepared()
{
    TypedSample record{};
    record.name = System::String::GetEmpty();
    return record;
}

// Null and empty give the same result here, so a test that must tell them apart needs its own null
// check. The explicit length keeps zeros inside or at the end of the text.
std::u16string RecordUnits(System::String* text)
{
    return text == nullptr ? std::u16string() : std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

class PacketCodecRecordTest : public testing::Test
{
protected:
    PacketCodecRecordTest()
    {
        // The fixture is built anew for each test, and the Reset in its destructor keeps bytes
        // written to the shared body by one test out of the next.
        RegisterTypedRecords();
        PacketCodec::Init();
    }
    ~PacketCodecRecordTest() override { PacketCodec::Reset(); }
};

TEST_F(PacketCodecRecordTest, ARecordWritesItsFieldsInDeclarationOrderAndReadsBackEqual)
{
    TypedSample record{};
    record.kind = 5;
    record.delta = -2;
    record.amount = 123456;
    record.name = System::String::NewUtf8("abcd");
    record.values = System::ArrayOf<int32_t>::New(3);
    record.values->At(0) = 1;
    record.values->At(1) = 2;
    record.values->At(2) = -1;
    // A byte ahead of the record shows that WriteObject appends to the body and does not start it
    // anew.
    PacketCodec::WriteByte(0x09);
    PacketCodec::WriteObject(record);
    RecordBytes expected = {0x09};
    expected.insert(expected.end(), kTypedSampleWire.begin(), kTypedSampleWire.end());
    EXPECT_EQ(NetTest::BodyBytes(), expected);

    PacketReader reader = RecordReaderOver(kTypedSampleWire);
    TypedSample read = Prepared();
    EXPECT_TRUE(PacketCodec::ReadObject(reader, read));
    EXPECT_EQ(reader.position, TypedSample::kWireSize);
    EXPECT_EQ(read.kind, 5);
    EXPECT_EQ(read.delta, -2);
    EXPECT_EQ(read.amount, 123456);
    EXPECT_EQ(RecordUnits(read.name), u"abcd");
    ASSERT_NE(read.values, nullptr);
    ASSERT_EQ(read.values->GetLength(), 3);
    EXPECT_EQ(read.values->At(2), -1);
}

TEST_F(PacketCodecRecordTest, ARecordOfScalarsAndTextsReadsTheSameWholeOrCutShort)
{
    // Two bytes before the record and one after it; the flag byte is 7.
    const RecordBytes wire = {0xAA, 0xBB, 0x2A, 0x00, 0x00, 0x80, 0x78, 0x00, 0x79, 0x00, 0x00, 0x00, 0x09, 0x07,
                              0x34, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, 0xCC};
    // length is an end index counted from the start of wire, not from the record, which begins at
    // 2. A whole record therefore ends at 2 + 22 = 24. With length 20 the Double at 16 would need
    // 24, so the cursor stays at 16; with length 15 the UInt16 at 14 would need 16, so it stays at
    // 14.
    struct Case
    {
        const char* name;
        int32_t length;
        int32_t position;
        int32_t flag;
        uint16_t count;
        double ratio;
    };
    const Case cases[] = {
        {"whole, a byte to spare", 25, 24, 1, 0x1234, 1.5},
        {"whole, to the last byte", 24, 24, 1, 0x1234, 1.5},
        // The Double does not fit: it reads 0 and the fields before it are read as usual.
        {"cut inside the last field", 20, 16, 1, 0x1234, 0.0},
        // The UInt16 does not fit either.
        {"cut inside the count", 15, 14, 1, 0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PacketReader reader{2, c.length, NetTest::ManagedBytes(wire)};
        FlatSample read{};
        // Nonzero beforehand, so a 0 afterwards shows that the read stored it and did not skip the
        // field.
        read.ratio = 9.0;
        read.count = 9;
        EXPECT_TRUE(PacketCodec::ReadObject(reader, read));
        EXPECT_EQ(reader.position, c.position);
        EXPECT_EQ(read.id, static_cast<int32_t>(0x8000002A));
        EXPECT_EQ(RecordUnits(read.name), std::u16string(u"xy\0", 3));
        EXPECT_EQ(read.level, 9);
        // The stored byte is copied out because a comparison through the bool could pass on a raw
        // 7. The wire byte 7 has to be stored as 1.
        uint8_t stored = 0;
        std::memcpy(&stored, &read.flag, 1);
        EXPECT_EQ(stored, c.flag);
        EXPECT_EQ(read.count, c.count);
        ASSERT_NE(read.none, nullptr);
        EXPECT_EQ(read.none->GetLength(), 0);
        EXPECT_EQ(read.ratio, c.ratio);
    }
}

TEST_F(PacketCodecRecordTest, EveryPieceSizeAndTextLengthReadsAsItsFieldsWholeOrCutShort)
{
    // Each field in declaration order: where it lies in the record, its bytes on the wire, and
    // for a text its characters.
    struct FieldAt
    {
        size_t offset;
        int32_t bytes;
        bool boolean;
        bool text;
    };
    const FieldAt fields[] = {
        {offsetof(FlatPieces, a0), 1, false, false}, {offsetof(FlatPieces, a1), 1, false, false},
        {offsetof(FlatPieces, a2), 1, false, false}, {offsetof(FlatPieces, t1), 2, false, true},
        {offsetof(FlatPieces, b0), 2, false, false}, {offsetof(FlatPieces, b1), 2, false, false},
        {offsetof(FlatPieces, b2), 1, true, false},  {offsetof(FlatPieces, b3), 1, false, false},
        {offsetof(FlatPieces, t2), 10, false, true}, {offsetof(FlatPieces, c0), 4, false, false},
        {offsetof(FlatPieces, c1), 2, false, false}, {offsetof(FlatPieces, c2), 1, false, false},
        {offsetof(FlatPieces, t3), 24, false, true}, {offsetof(FlatPieces, d0), 8, false, false},
        {offsetof(FlatPieces, d1), 1, true, false},  {offsetof(FlatPieces, t4), 40, false, true},
        {offsetof(FlatPieces, e0), 8, false, false}, {offsetof(FlatPieces, e1), 8, false, false},
        {offsetof(FlatPieces, t5), 0, false, true},  {offsetof(FlatPieces, f0), 8, false, false},
        {offsetof(FlatPieces, f1), 8, false, false}, {offsetof(FlatPieces, f2), 1, false, false},
        {offsetof(FlatPieces, g0), 2, false, false}, {offsetof(FlatPieces, g1), 4, false, false},
        {offsetof(FlatPieces, g2), 1, false, false},
    };
    // 37 is odd, so i * 37 + 11 modulo 256 gives a different byte for each of the 141 indexes, and
    // none of them is 0. Apart from the two bytes patched below, a field read from a wrong offset
    // is noticed by its value.
    RecordBytes wire(FlatPieces::kWireSize);
    for (size_t i = 0; i < wire.size(); ++i)
        wire[i] = static_cast<uint8_t>(i * 37 + 11);
    // Booleans: one stored as 0x80, one as 0.
    wire[9] = 0x80;
    // Index 9 is b2, after 3 + 2 + 4 bytes, and index 60 is d1, after d0 at 52. The 0x80 has its
    // low bit clear, so masking the byte with 1 would wrongly give false.
    wire[60] = 0x00;
    struct Case
    {
        const char* name;
        int32_t length;
        // Fields from this one on do not fit and read as 0.
        size_t firstMissing;
    };
    // A firstMissing of std::size(fields) means that nothing is missing. One byte short, only g2
    // is lost, and the 6 bytes before it in the same piece must still come from the wire.
    const Case cases[] = {
        {"whole", FlatPieces::kWireSize, std::size(fields)},
        {"the last byte missing", FlatPieces::kWireSize - 1, std::size(fields) - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PacketReader reader{0, c.length, NetTest::ManagedBytes(wire)};
        FlatPieces read;
        // Pointers are filled with 0x5A as well: a field the read skips is seen, and the old text
        // pointers are garbage that the read must replace without following.
        std::memset(&read, 0x5A, sizeof(read));
        EXPECT_TRUE(PacketCodec::ReadObject(reader, read));
        const char* base = reinterpret_cast<const char*>(&read);
        int32_t at = 0;
        for (size_t f = 0; f < std::size(fields); ++f)
        {
            SCOPED_TRACE(f);
            const FieldAt& field = fields[f];
            if (field.text)
            {
                System::String* text = nullptr;
                std::memcpy(&text, base + field.offset, sizeof(text));
                ASSERT_NE(text, nullptr);
                const std::u16string units = RecordUnits(text);
                ASSERT_EQ(2 * units.size(), static_cast<size_t>(field.bytes));
                EXPECT_EQ(std::memcmp(units.data(), wire.data() + at, static_cast<size_t>(field.bytes)), 0);
                EXPECT_EQ(text->GetChars()[text->GetLength()], u'\0');
            }
            else
            {
                // Starts as zeros, which is what a field that did not fit must hold. Eight bytes
                // suffice for the widest scalar in the table.
                uint8_t expected[8] = {};
                if (f < c.firstMissing)
                    std::memcpy(expected, wire.data() + at, static_cast<size_t>(field.bytes));
                if (field.boolean)
                    expected[0] = expected[0] != 0 ? 1 : 0;
                EXPECT_EQ(std::memcmp(base + field.offset, expected, static_cast<size_t>(field.bytes)), 0);
            }
            at += field.bytes;
        }
        EXPECT_EQ(at, FlatPieces::kWireSize);
        EXPECT_EQ(reader.position, c.firstMissing == std::size(fields) ? FlatPieces::kWireSize : FlatPieces::kWireSize - 1);
    }
}

TEST_F(PacketCodecRecordTest, ABodyEndingHalfWayReadsZerosAndStillAnswersTrue)
{
    // kind, delta and two bytes of amount.
    PacketReader reader = RecordReaderOver(RecordBytes(kTypedSampleWire.begin(), kTypedSampleWire.begin() + 5));
    // After kind and delta 5 - 3 = 2 bytes are left, too few for amount, for the 8 bytes of name
    // or for one element of values, so the cursor stays at 3. The 77 must turn into 0, and the
    // array still gets its full length.
    TypedSample read = Prepared();
    read.amount = 77;
    EXPECT_TRUE(PacketCodec::ReadObject(reader, read));
    EXPECT_EQ(read.kind, 5);
    EXPECT_EQ(read.delta, -2);
    EXPECT_EQ(read.amount, 0);
    EXPECT_EQ(reader.position, 3);
    EXPECT_EQ(RecordUnits(read.name), u"");
    ASSERT_NE(read.values, nullptr);
    ASSERT_EQ(read.values->GetLength(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(read.values->At(i), 0);
    // An empty body: every field zero or empty, the cursor at 0.
    PacketReader empty = RecordReaderOver({});
    // Reads into the variable used above, so kind has to fall from 5 back to 0.
    EXPECT_TRUE(PacketCodec::ReadObject(empty, read));
    EXPECT_EQ(read.kind, 0);
    EXPECT_EQ(empty.position, 0);
}

TEST_F(PacketCodecRecordTest, RecordsReadIntoOneVariableStayIndependent)
{
    // One count byte and three records of 27 bytes. In a record, index 0 is kind and index 15 the
    // low byte of values[0], so the records carry 0, 1, 2 and 10, 11, 12.
    RecordBytes wire = {3};
    for (uint8_t r = 0; r < 3; ++r)
    {
        RecordBytes one = kTypedSampleWire;
        one[0] = r;
        one[15] = static_cast<uint8_t>(10 + r);
        wire.insert(wire.end(), one.begin(), one.end());
    }
    PacketReader reader = RecordReaderOver(wire);
    const uint8_t count = PacketCodec::ReadByte(reader);
    ASSERT_EQ(count, 3);
    // A managed array, so the collector sees what the stored records hold.
    auto* stored = System::ArrayOf<TypedSample>::New(count);
    TypedSample scratch = Prepared();
    for (uint8_t r = 0; r < count; ++r)
    {
        ASSERT_TRUE(PacketCodec::ReadObject(reader, scratch));
        // The assignment copies the pointer to the array, not its elements. If the next read
        // refilled the array scratch holds, the stored records would share it and show 12, the
        // last value, so ReadObject has to make a new array on each call.
        stored->Data()[r] = scratch;
    }
    EXPECT_EQ(reader.position, 1 + 3 * TypedSample::kWireSize);
    for (int32_t r = 0; r < 3; ++r)
    {
        EXPECT_EQ(stored->Data()[r].kind, r);
        EXPECT_EQ(stored->Data()[r].values->At(0), 10 + r);
        for (int32_t other = 0; other < r; ++other)
            EXPECT_NE(stored->Data()[r].values, stored->Data()[other].values);
    }
}

TEST_F(PacketCodecRecordTest, AnErrorOfTheWalkLeavesTheVariableAsItWas)
{
    // The wire is long enough for both fields, 4 + 2 * 2 = 8 bytes, so the attribute alone makes
    // the read fail. id would have read as 1; finding 42 shows that a walk that fails hands over
    // nothing.
    PacketReader reader = RecordReaderOver({0x01, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00});
    TypedHalfBad record{};
    record.id = 42;
    record.name = System::String::NewUtf8("keep");
    // Managed exceptions are thrown as pointers, so the expected type needs its star to match.
    EXPECT_THROW(PacketCodec::ReadObject(reader, record), System::InvalidCastException*);
    EXPECT_EQ(record.id, 42);
    EXPECT_EQ(RecordUnits(record.name), u"keep");
}

TEST_F(PacketCodecRecordTest, AClassRecordIsFilledInPlaceAndAMissingOneRaises)
{
    auto* object = Runtime::New<TypedObjectRecord>();
    TypedObjectRecord* variable = object;
    PacketReader reader = RecordReaderOver({0x07, 0x00, 0x00, 0x00, 0x02});
    EXPECT_TRUE(PacketCodec::ReadObject(reader, variable));
    // The variable must not be redirected to a new object: the pointer stays and the object behind
    // it changes, so other holders of the object see the new values.
    EXPECT_EQ(variable, object);
    EXPECT_EQ(object->id, 7);
    EXPECT_EQ(object->level, 2);
    PacketCodec::WriteObject(variable);
    EXPECT_EQ(NetTest::BodyBytes(), (RecordBytes{0x07, 0x00, 0x00, 0x00, 0x02}));

    TypedObjectRecord* missing = nullptr;
    // Without an object to fill or to write, both directions throw; the codec does not create one
    // for the caller.
    EXPECT_THROW(PacketCodec::ReadObject(reader, missing), System::NullReferenceException*);
    EXPECT_THROW(PacketCodec::WriteObject(missing), System::NullReferenceException*);
}
} // namespace
