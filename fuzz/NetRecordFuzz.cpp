// The record codec over arbitrary bytes: a record with a field of every record kind (scalars, an
// enumeration, a fixed text, arrays of scalars and of records, a nested record, a date-time) is
// read from the input, written back, and the written bytes read and written again. Every write
// is exactly the record's wire size and the second write equals the first. A crash, a sanitizer
// report or a broken invariant is a finding.
#include "game/net/FieldLengthAttribute.h"
#include "game/net/GameNetClasses.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
enum class FuzzKind : int16_t
{
    A = 0,
    // 300 does not fit in one byte, so this value needs the full two bytes of the underlying
    // int16_t.
    B = 300,
};

// Counts as 5 bytes on the wire (4 + 1), though alignment normally pads the struct to 8 in memory.
// Three of them in an array therefore take 15 bytes, not 24.
struct FuzzInner
{
    uint32_t id;
    bool flag;

    static void RegisterClass(Runtime::ClassBuilder<FuzzInner>& builder)
    {
        builder.Field("id", &FuzzInner::id, Runtime::kFieldPublic);
        builder.Field("flag", &FuzzInner::flag, Runtime::kFieldPublic);
    }
};

// The name and the two arrays are references whose wire length comes from the FieldLengthAttribute
// given at registration, so the record has one fixed size whatever it holds.
struct FuzzRecord
{
    uint8_t byte;
    int8_t sbyte;
    bool flag;
    uint16_t u16;
    int32_t i32;
    uint64_t u64;
    float single;
    double real;
    FuzzKind kind;
    System::String* name;
    System::ArrayOf<uint16_t>* values;
    FuzzInner inner;
    System::ArrayOf<FuzzInner>* inners;
    System::DateTime when;

    // One term per field, in declaration order. The lengthened ones are name 6 * 2 = 12, values 3
    // * 2 = 6 and inners 3 * 5 = 15; the sum is 77. A changed field or attribute length must be
    // changed here too, or WriteRecord aborts.
    static constexpr int32_t kWireSize = 1 + 1 + 1 + 2 + 4 + 8 + 4 + 8 + 2 + 12 + 6 + 5 + 15 + 8;

    static void RegisterClass(Runtime::ClassBuilder<FuzzRecord>& builder)
    {
        builder.Field("byte", &FuzzRecord::byte, Runtime::kFieldPublic);
        builder.Field("sbyte", &FuzzRecord::sbyte, Runtime::kFieldPublic);
        builder.Field("flag", &FuzzRecord::flag, Runtime::kFieldPublic);
        builder.Field("u16", &FuzzRecord::u16, Runtime::kFieldPublic);
        builder.Field("i32", &FuzzRecord::i32, Runtime::kFieldPublic);
        builder.Field("u64", &FuzzRecord::u64, Runtime::kFieldPublic);
        builder.Field("single", &FuzzRecord::single, Runtime::kFieldPublic);
        builder.Field("real", &FuzzRecord::real, Runtime::kFieldPublic);
        builder.Field("kind", &FuzzRecord::kind, Runtime::kFieldPublic);
        builder.Field("name", &FuzzRecord::name, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(6));
        builder.Field("values", &FuzzRecord::values, Runtime::kFieldPublic)
            .Attribute(Runtime::New<FieldLengthAttribute>(3));
        builder.Field("inner", &FuzzRecord::inner, Runtime::kFieldPublic);
        builder.Field("inners", &FuzzRecord::inners, Runtime::kFieldPublic)
            .Attribute(Runtime::New<FieldLengthAttribute>(3));
        builder.Field("when", &FuzzRecord::when, Runtime::kFieldPublic);
    }
};

// Returns a value only so that a static initializer can run it once. FuzzKind and FuzzInner are
// registered before FuzzRecord, whose fields use them.
bool InitializeNetRecordFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameNetClasses();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NetFuzz.dll");
    Runtime::RegisterEnum<FuzzKind>(image, "Fuzz", "FuzzKind", {{"A", FuzzKind::A}, {"B", FuzzKind::B}});
    Runtime::RegisterValueType<FuzzInner>(image, "Fuzz", "FuzzInner");
    Runtime::RegisterValueType<FuzzRecord>(image, "Fuzz", "FuzzRecord");
    PacketCodec::Init();
    return true;
}

// Writes into the codec's shared body buffer. The length is reset first, so that the size check
// measures this record alone, and the bytes are returned as a copy because the next call
// overwrites the buffer.
std::vector<uint8_t> WriteRecord(const FuzzRecord& record)
{
    PacketReader& body = PacketCodec::GetBody();
    body.length = 0;
    PacketCodec::Write(record);
    if (body.length != FuzzRecord::kWireSize)
        std::abort();
    return std::vector<uint8_t>(body.data->Data(), body.data->Data() + body.length);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Initialized = InitializeNetRecordFuzz();
    (void)s_Initialized;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    PacketReader reader{0, static_cast<int32_t>(size), bytes};
    // Zeroed, so a non-null array afterwards was put there by Read.
    FuzzRecord record{};
    PacketCodec::Read(reader, record);
    // The lengths must be 3 even when the input is empty or cut short, as they come from the
    // attributes and not from the bytes.
    if (record.values == nullptr || record.values->GetLength() != 3 || record.inners->GetLength() != 3)
        std::abort();
    const std::vector<uint8_t> first = WriteRecord(record);

    // WriteRecord has already checked that first holds kWireSize bytes, so the copy fills this
    // array exactly.
    auto* again = System::ArrayOf<uint8_t>::New(FuzzRecord::kWireSize);
    std::memcpy(again->Data(), first.data(), first.size());
    PacketReader second{0, FuzzRecord::kWireSize, again};
    FuzzRecord copy{};
    PacketCodec::Read(second, copy);
    // The second read must use up all 77 bytes. Written bytes are compared rather than fields,
    // since a NaN never equals itself and the references point to different objects. The raw input
    // is no measure, as its size may differ from the record's.
    if (second.position != FuzzRecord::kWireSize || WriteRecord(copy) != first)
        std::abort();
    return 0;
}
