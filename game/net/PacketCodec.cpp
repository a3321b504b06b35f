#include "game/net/PacketCodec.h"

#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
PacketReader s_Body;
PacketReader s_Staged;
PacketReader s_Detached;
PacketCodec::DateReader s_DateReader;

// The size of a managed object header: a value type's fields lie that much before their
// registered offsets.
constexpr int32_t kBoxHeaderSize = 16;

bool IsValidRange(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count)
{
    return data != nullptr && offset >= 0 && count >= 0 && offset <= data->GetLength() - count;
}

System::ArrayOf<uint8_t>* ToManagedArray(const uint8_t* bytes, size_t length)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(length));
    if (length > 0)
        std::memcpy(array->Data(), bytes, length);
    return array;
}

PacketReader NewBuffer()
{
    return PacketReader{0, 0, System::ArrayOf<uint8_t>::New(PacketCodec::kBufferCapacity)};
}

// The write position when n bytes fit into the body buffer, else -1.
int32_t Reserve(int32_t n)
{
    if (s_Body.data == nullptr || n < 0 || n > PacketCodec::kBufferCapacity ||
        s_Body.length > PacketCodec::kBufferCapacity - n)
        return -1;
    const int32_t at = s_Body.length;
    s_Body.length += n;
    return at;
}

template <class T>
void AppendValue(T value)
{
    const int32_t at = Reserve(static_cast<int32_t>(sizeof(T)));
    if (at >= 0)
        std::memcpy(s_Body.data->Data() + at, &value, sizeof(T));
}

// The N bytes at the position when they lie within the reader (the position moves past them),
// else null.
const uint8_t* Take(PacketReader& reader, int32_t n)
{
    if (reader.data == nullptr || reader.position < 0 || n < 0 || reader.position > reader.length - n ||
        reader.length > reader.data->GetLength())
        return nullptr;
    const uint8_t* bytes = reader.data->Data() + reader.position;
    reader.position += n;
    return bytes;
}

template <class T>
T ReadValueOf(PacketReader& reader)
{
    T value{};
    if (const uint8_t* bytes = Take(reader, static_cast<int32_t>(sizeof(T))))
        std::memcpy(&value, bytes, sizeof(T));
    return value;
}

System::String* DecodeUtf16(const uint8_t* bytes, int32_t units)
{
    if (units == 0)
        return System::String::GetEmpty();
    return System::String::NewFromUnitBytes(bytes, units);
}

void CopyToStage(PacketReader& target)
{
    if (s_Body.data == nullptr)
        return;
    if (target.data == nullptr)
        target.data = System::ArrayOf<uint8_t>::New(PacketCodec::kBufferCapacity);
    if (s_Body.length > 0)
        std::memcpy(target.data->Data(), s_Body.data->Data(), static_cast<size_t>(s_Body.length));
    target.position = s_Body.position;
    target.length = s_Body.length;
    s_Body.length = 0;
    s_Body.position = 0;
}

// The kind a field's value travels as: enums as their underlying kind; 0 for kinds that are not
// scalars.
Runtime::TypeKind ScalarKind(const Runtime::Class* klass)
{
    if (klass->IsEnum())
        return klass->GetEnumUnderlyingType()->GetKind();
    return klass->GetTypeKind();
}

bool IsDateTime(const Runtime::Class* klass)
{
    return klass == Runtime::ClassOf<System::DateTime>();
}

// Writes one scalar of the kind from memory; false for a kind that is not a record scalar.
bool WriteScalar(Runtime::TypeKind kind, const void* address)
{
    switch (kind)
    {
    case Runtime::TypeKind::Boolean: PacketCodec::WriteBool(*static_cast<const bool*>(address)); return true;
    case Runtime::TypeKind::Int8: PacketCodec::WriteSByte(*static_cast<const int8_t*>(address)); return true;
    case Runtime::TypeKind::UInt8: PacketCodec::WriteByte(*static_cast<const uint8_t*>(address)); return true;
    case Runtime::TypeKind::Int16: PacketCodec::WriteInt16(*static_cast<const int16_t*>(address)); return true;
    case Runtime::TypeKind::UInt16: PacketCodec::WriteUInt16(*static_cast<const uint16_t*>(address)); return true;
    case Runtime::TypeKind::Int32: PacketCodec::WriteInt32(*static_cast<const int32_t*>(address)); return true;
    case Runtime::TypeKind::UInt32: PacketCodec::WriteUInt32(*static_cast<const uint32_t*>(address)); return true;
    case Runtime::TypeKind::UInt64: PacketCodec::WriteUInt64(*static_cast<const uint64_t*>(address)); return true;
    case Runtime::TypeKind::Single: PacketCodec::WriteSingle(*static_cast<const float*>(address)); return true;
    case Runtime::TypeKind::Double: PacketCodec::WriteDouble(*static_cast<const double*>(address)); return true;
    default: return false;
    }
}

bool ReadScalar(PacketReader& reader, Runtime::TypeKind kind, void* address)
{
    switch (kind)
    {
    case Runtime::TypeKind::Boolean: *static_cast<bool*>(address) = PacketCodec::ReadBool(reader); return true;
    case Runtime::TypeKind::Int8: *static_cast<int8_t*>(address) = PacketCodec::ReadSByte(reader); return true;
    case Runtime::TypeKind::UInt8: *static_cast<uint8_t*>(address) = PacketCodec::ReadByte(reader); return true;
    case Runtime::TypeKind::Int16: *static_cast<int16_t*>(address) = PacketCodec::ReadInt16(reader); return true;
    case Runtime::TypeKind::UInt16: *static_cast<uint16_t*>(address) = PacketCodec::ReadUInt16(reader); return true;
    case Runtime::TypeKind::Int32: *static_cast<int32_t*>(address) = PacketCodec::ReadInt32(reader); return true;
    case Runtime::TypeKind::UInt32: *static_cast<uint32_t*>(address) = PacketCodec::ReadUInt32(reader); return true;
    case Runtime::TypeKind::UInt64:
        *static_cast<uint64_t*>(address) = static_cast<uint64_t>(PacketCodec::ReadInt64(reader));
        return true;
    case Runtime::TypeKind::Single: *static_cast<float*>(address) = PacketCodec::ReadSingle(reader); return true;
    case Runtime::TypeKind::Double: *static_cast<double*>(address) = PacketCodec::ReadDouble(reader); return true;
    default: return false;
    }
}

System::DateTime ReadDate(PacketReader& reader)
{
    const double days = PacketCodec::ReadDouble(reader);
    // The conversions refuse day counts outside the calendar; a reader never raises.
    if (!System::DateTime::IsOADateInRange(days))
        return System::DateTime();
    try
    {
        return s_DateReader != nullptr ? s_DateReader(days) : System::DateTime::FromOADate(days);
    }
    catch (System::ArgumentException*)
    {
        return System::DateTime();
    }
}

// The field's storage inside a value (value types) or an object (reference classes).
void* FieldAddress(void* value, const Runtime::Class* klass, const Runtime::Field* field)
{
    const int32_t offset = klass->IsValueType() ? field->GetOffset() - kBoxHeaderSize : field->GetOffset();
    return static_cast<char*>(value) + offset;
}

bool IsSkipped(const Runtime::Field* field)
{
    return field->IsStatic() || (field->GetFlags() & Runtime::kFieldLiteral) != 0;
}

void WriteElement(const void* address, Runtime::Class* elementClass)
{
    if (!elementClass->IsValueType())
    {
        if (auto* object = *static_cast<System::Object* const*>(address))
            PacketCodec::WriteObject(object, elementClass);
        return;
    }
    if (IsDateTime(elementClass))
    {
        PacketCodec::WriteDouble(static_cast<const System::DateTime*>(address)->ToOADate());
        return;
    }
    if (!WriteScalar(ScalarKind(elementClass), address))
        PacketCodec::WriteObject(address, elementClass);
}

bool IsScalarKind(Runtime::TypeKind kind)
{
    switch (kind)
    {
    case Runtime::TypeKind::Boolean:
    case Runtime::TypeKind::Int8:
    case Runtime::TypeKind::UInt8:
    case Runtime::TypeKind::Int16:
    case Runtime::TypeKind::UInt16:
    case Runtime::TypeKind::Int32:
    case Runtime::TypeKind::UInt32:
    case Runtime::TypeKind::UInt64:
    case Runtime::TypeKind::Single:
    case Runtime::TypeKind::Double: return true;
    default: return false;
    }
}

int32_t ScalarSize(Runtime::TypeKind kind)
{
    switch (kind)
    {
    case Runtime::TypeKind::Boolean:
    case Runtime::TypeKind::Int8:
    case Runtime::TypeKind::UInt8: return 1;
    case Runtime::TypeKind::Int16:
    case Runtime::TypeKind::UInt16: return 2;
    case Runtime::TypeKind::Int32:
    case Runtime::TypeKind::UInt32:
    case Runtime::TypeKind::Single: return 4;
    default: return 8;
    }
}

// How one public field of a record is read, worked out once per record class from its
// registration.
struct ReadStep
{
    enum class Op : uint8_t
    {
        // A run of consecutive scalar fields: runs[first .. first + count), length bytes.
        Scalars,
        Date,
        Text,
        ValueRecord,
        ObjectRecord,
        Array,
    };
    // How an element of an array field is read.
    enum class Element : uint8_t
    {
        Scalar,
        Date,
        ValueRecord,
        ObjectRecord,
        Absent,
    };

    Op op;
    Element element;
    Runtime::TypeKind kind;
    // Bytes of a scalar (of an array's scalar elements).
    uint8_t size;
    int32_t offset;
    // Code units of a text, elements of an array.
    int32_t length;
    int32_t elementSize;
    // The record class, or the element class of an array.
    Runtime::Class* klass;
    int32_t first;
    int32_t count;
    // The run's copies when all its bytes are there: pieces[firstPiece .. firstPiece + pieces).
    int32_t firstPiece;
    int32_t pieces;
};

// One scalar field of a run.
struct ScalarSlot
{
    int32_t offset;
    uint8_t size;
    bool boolean;
};

// Consecutive fields of a run whose wire bytes land next to each other in memory, copied at
// once; the booleans among them are made 0 or 1 afterwards.
struct CopyPiece
{
    int32_t offset;
    int32_t size;
    int32_t firstBool;
    int32_t bools;
};

// A record of scalars and fixed texts read at once, from wire offset `from` into value offset
// `to`: its pieces copied in widths of 1, 2, 4 or 8 bytes, a piece of another size up to 16 bytes
// as two overlapping copies of the widest of those within it (both write the same bytes), a
// longer one whole; then its booleans made 0 or 1; then its texts in declaration order (size
// code units; none: the empty text). No step depends on another's result, so the copies run
// grouped by width, each group a plain loop.
struct FlatCopy
{
    int32_t to;
    int32_t from;
    int32_t size;
};

struct FlatRead
{
    std::vector<FlatCopy> copies[4]; // 1, 2, 4 and 8 bytes
    std::vector<FlatCopy> longCopies;
    std::vector<int32_t> bools;
    std::vector<FlatCopy> texts;

    void AddPiece(int32_t to, int32_t from, int32_t size)
    {
        if (size > 16)
        {
            longCopies.push_back(FlatCopy{to, from, size});
            return;
        }
        int32_t width = 8;
        int32_t group = 3;
        while (width > size)
        {
            width /= 2;
            --group;
        }
        copies[group].push_back(FlatCopy{to, from, width});
        if (size > width)
            copies[group].push_back(FlatCopy{to + size - width, from + size - width, width});
    }
};

struct ReadPlan
{
    std::vector<ReadStep> steps;
    std::vector<ScalarSlot> scalars;
    std::vector<CopyPiece> pieces;
    // Offsets of the boolean fields of the pieces.
    std::vector<int32_t> boolOffsets;
    // A record of scalars and fixed texts only has a fixed wire size (-1 otherwise); when all its
    // bytes are there it is read at once, with one bounds test.
    int32_t flatWireSize = -1;
    FlatRead flat;
};

void AddToPieces(ReadPlan& plan, ReadStep& run, const ScalarSlot& slot)
{
    if (run.pieces == 0 || plan.pieces.back().offset + plan.pieces.back().size != slot.offset)
    {
        if (run.pieces == 0)
            run.firstPiece = static_cast<int32_t>(plan.pieces.size());
        plan.pieces.push_back(CopyPiece{slot.offset, 0, static_cast<int32_t>(plan.boolOffsets.size()), 0});
        ++run.pieces;
    }
    CopyPiece& piece = plan.pieces.back();
    piece.size += slot.size;
    if (slot.boolean)
    {
        plan.boolOffsets.push_back(slot.offset);
        ++piece.bools;
    }
}

ReadStep::Element ElementOf(Runtime::Class* elementClass, Runtime::TypeKind& kind)
{
    kind = Runtime::TypeKind::End;
    if (!elementClass->IsValueType())
        return elementClass->GetTypeKind() == Runtime::TypeKind::String ? ReadStep::Element::Absent
                                                                         : ReadStep::Element::ObjectRecord;
    if (IsDateTime(elementClass))
        return ReadStep::Element::Date;
    kind = ScalarKind(elementClass);
    return IsScalarKind(kind) ? ReadStep::Element::Scalar : ReadStep::Element::ValueRecord;
}

void AddSteps(ReadPlan& plan, Runtime::Class* klass, bool valueType)
{
    // Inherited public fields come first, in declaration order.
    if (Runtime::Class* parent = klass->GetParent(); parent != nullptr && !valueType)
        AddSteps(plan, parent, false);
    for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
    {
        const Runtime::Field* field = klass->GetField(i);
        if (IsSkipped(field) || !field->IsPublic())
            continue;
        Runtime::Class* fieldClass = field->GetType()->GetClass();
        ReadStep step{};
        step.offset = valueType ? field->GetOffset() - kBoxHeaderSize : field->GetOffset();
        step.klass = fieldClass;
        if (fieldClass->IsArray())
        {
            step.op = ReadStep::Op::Array;
            step.klass = fieldClass->GetElementClass();
            step.element = ElementOf(step.klass, step.kind);
            step.size = static_cast<uint8_t>(ScalarSize(step.kind));
            step.elementSize = step.klass->GetArrayElementSize();
            const int32_t count = PacketCodec::FindFieldLength(field);
            step.length = count < 0 ? 0 : count;
        }
        else if (fieldClass->GetTypeKind() == Runtime::TypeKind::String)
        {
            step.op = ReadStep::Op::Text;
            step.length = PacketCodec::GetFieldLength(field);
        }
        else if (!fieldClass->IsValueType())
            step.op = ReadStep::Op::ObjectRecord;
        else if (IsDateTime(fieldClass))
            step.op = ReadStep::Op::Date;
        else
        {
            step.kind = ScalarKind(fieldClass);
            if (IsScalarKind(step.kind))
            {
                const ScalarSlot slot{step.offset, static_cast<uint8_t>(ScalarSize(step.kind)),
                                      step.kind == Runtime::TypeKind::Boolean};
                if (plan.steps.empty() || plan.steps.back().op != ReadStep::Op::Scalars)
                {
                    step.op = ReadStep::Op::Scalars;
                    step.first = static_cast<int32_t>(plan.scalars.size());
                    plan.steps.push_back(step);
                }
                ReadStep& run = plan.steps.back();
                ++run.count;
                run.length += slot.size;
                plan.scalars.push_back(slot);
                AddToPieces(plan, run, slot);
                continue;
            }
            step.op = ReadStep::Op::ValueRecord;
        }
        plan.steps.push_back(step);
    }
}

void AddFlatSteps(ReadPlan& plan)
{
    int64_t wireSize = 0;
    FlatRead& flat = plan.flat;
    for (const ReadStep& step : plan.steps)
    {
        if (wireSize > 0x3FFFFFFF)
            break;
        if (step.op == ReadStep::Op::Text)
        {
            // A text of no length reads as the empty text without a byte.
            const int32_t units = step.length > 0 ? step.length : 0;
            flat.texts.push_back(FlatCopy{step.offset, static_cast<int32_t>(wireSize), units});
            wireSize += 2 * static_cast<int64_t>(units);
            continue;
        }
        if (step.op != ReadStep::Op::Scalars)
        {
            plan.flat = FlatRead{};
            return;
        }
        for (int32_t i = 0; i < step.pieces; ++i)
        {
            const CopyPiece& piece = plan.pieces[static_cast<size_t>(step.firstPiece + i)];
            flat.AddPiece(piece.offset, static_cast<int32_t>(wireSize), piece.size);
            for (int32_t b = 0; b < piece.bools; ++b)
                flat.bools.push_back(plan.boolOffsets[static_cast<size_t>(piece.firstBool + b)]);
            wireSize += piece.size;
        }
    }
    if (wireSize > 0x3FFFFFFF)
    {
        plan.flat = FlatRead{};
        return;
    }
    plan.flatWireSize = static_cast<int32_t>(wireSize);
}

template <size_t N>
inline void CopyFlat(const std::vector<FlatCopy>& copies, const uint8_t* from, char* base)
{
    for (const FlatCopy& copy : copies)
        std::memcpy(base + copy.to, from + copy.from, N);
}

// The record's fields from bytes that hold all of them.
void ReadFlat(const FlatRead& flat, const uint8_t* from, char* base)
{
    CopyFlat<1>(flat.copies[0], from, base);
    CopyFlat<2>(flat.copies[1], from, base);
    CopyFlat<4>(flat.copies[2], from, base);
    CopyFlat<8>(flat.copies[3], from, base);
    for (const FlatCopy& copy : flat.longCopies)
        std::memcpy(base + copy.to, from + copy.from, static_cast<size_t>(copy.size));
    // The bytes were copied with their pieces; only their values are made 0 or 1.
    for (const int32_t offset : flat.bools)
        *reinterpret_cast<bool*>(base + offset) = *reinterpret_cast<const uint8_t*>(base + offset) != 0;
    for (const FlatCopy& text : flat.texts)
        *reinterpret_cast<System::String**>(base + text.to) =
            text.size > 0 ? System::String::NewFromUnitBytes(from + text.from, text.size) : System::String::GetEmpty();
}

// The read plan of a record class, made on first use and kept as long as the registry (a class
// whose text field has a foreign first attribute raises each time and gets no plan). A few
// plans are remembered per thread; the shared table is locked. The table lives for the whole
// process, never destroyed: a record read while the statics are destroyed at exit would
// otherwise fill a destroyed table, and the leak checker sees the plans through its pointer.
const ReadPlan& PlanFor(Runtime::Class* klass)
{
    struct Remembered
    {
        Runtime::Class* klass;
        const ReadPlan* plan;
    };
    constexpr int32_t kRemembered = 8;
    thread_local Remembered remembered[kRemembered] __attribute__((tls_model("initial-exec"))) = {};
    thread_local int32_t next __attribute__((tls_model("initial-exec"))) = 0;
    for (const Remembered& entry : remembered)
        if (entry.klass == klass)
            return *entry.plan;
    static std::mutex* const s_PlanMutex = new std::mutex();
    static auto* const s_Plans = new std::unordered_map<const Runtime::Class*, std::unique_ptr<ReadPlan>>();
    const ReadPlan* plan = nullptr;
    {
        std::lock_guard<std::mutex> lock(*s_PlanMutex);
        auto found = s_Plans->find(klass);
        if (found != s_Plans->end())
            plan = found->second.get();
    }
    if (plan == nullptr)
    {
        auto built = std::make_unique<ReadPlan>();
        AddSteps(*built, klass, klass->IsValueType());
        AddFlatSteps(*built);
        std::lock_guard<std::mutex> lock(*s_PlanMutex);
        plan = s_Plans->emplace(klass, std::move(built)).first->second.get();
    }
    remembered[next] = Remembered{klass, plan};
    next = (next + 1) % kRemembered;
    return *plan;
}

System::Object* NewRecordObject(Runtime::Class* klass)
{
    System::Object* object = Runtime::CreateObject(klass);
    if (object != nullptr)
        Runtime::RunDefaultConstructor(object, nullptr);
    return object;
}

// A scalar of the step's kind: the bytes when they lie within the reader (which the caller has
// checked to be sound), else zeros; booleans read any nonzero byte as true.
inline void ReadPlannedScalar(PacketReader& reader, const uint8_t* bytes, const ReadStep& step, void* address)
{
    const int32_t size = step.size;
    if (reader.position <= reader.length - size)
    {
        std::memcpy(address, bytes + reader.position, static_cast<size_t>(size));
        reader.position += size;
        if (step.kind == Runtime::TypeKind::Boolean)
            *static_cast<bool*>(address) = *static_cast<const uint8_t*>(address) != 0;
    }
    else
        std::memset(address, 0, static_cast<size_t>(size));
}

// The reader's bytes when its position and length lie within its array; null otherwise (every
// read then yields zeros).
const uint8_t* SoundBytes(const PacketReader& reader)
{
    if (reader.data == nullptr || reader.position < 0 || reader.length > reader.data->GetLength())
        return nullptr;
    return reader.data->Data();
}

template <size_t N>
inline void CopyScalar(void* address, const uint8_t* from)
{
    std::memcpy(address, from, N);
}

// A run of scalar fields: at once when all its bytes are there, else field by field as the
// readers do (a field that does not fit reads 0 and a shorter one after it may still fit).
void ReadScalarRun(PacketReader& reader, const ReadPlan& plan, const ReadStep& run, char* base)
{
    const ScalarSlot* slots = plan.scalars.data() + run.first;
    const uint8_t* bytes = SoundBytes(reader);
    if (bytes != nullptr && reader.position <= reader.length - run.length)
    {
        const uint8_t* from = bytes + reader.position;
        const CopyPiece* pieces = plan.pieces.data() + run.firstPiece;
        for (int32_t i = 0; i < run.pieces; ++i)
        {
            const CopyPiece& piece = pieces[i];
            void* address = base + piece.offset;
            switch (piece.size)
            {
            case 1: CopyScalar<1>(address, from); break;
            case 2: CopyScalar<2>(address, from); break;
            case 4: CopyScalar<4>(address, from); break;
            case 8: CopyScalar<8>(address, from); break;
            default: std::memcpy(address, from, static_cast<size_t>(piece.size)); break;
            }
            for (int32_t b = 0; b < piece.bools; ++b)
            {
                bool* flag = reinterpret_cast<bool*>(base + plan.boolOffsets[static_cast<size_t>(piece.firstBool + b)]);
                *flag = *reinterpret_cast<const uint8_t*>(flag) != 0;
            }
            from += piece.size;
        }
        reader.position += run.length;
        return;
    }
    for (int32_t i = 0; i < run.count; ++i)
    {
        void* address = base + slots[i].offset;
        const int32_t size = slots[i].size;
        if (bytes != nullptr && reader.position <= reader.length - size)
        {
            std::memcpy(address, bytes + reader.position, static_cast<size_t>(size));
            if (slots[i].boolean)
                *static_cast<bool*>(address) = bytes[reader.position] != 0;
            reader.position += size;
        }
        else
            std::memset(address, 0, static_cast<size_t>(size));
    }
}

void ReadArrayElements(PacketReader& reader, System::Array* array, const ReadStep& step)
{
    const int32_t count = array->GetLength();
    switch (step.element)
    {
    case ReadStep::Element::Scalar:
        if (const uint8_t* bytes = SoundBytes(reader))
            for (int32_t e = 0; e < count; ++e)
                ReadPlannedScalar(reader, bytes, step, array->GetElementAddress(e, step.elementSize));
        break;
    case ReadStep::Element::Date:
        for (int32_t e = 0; e < count; ++e)
            *static_cast<System::DateTime*>(array->GetElementAddress(e, step.elementSize)) = ReadDate(reader);
        break;
    case ReadStep::Element::ValueRecord:
        for (int32_t e = 0; e < count; ++e)
            PacketCodec::ReadObject(reader, array->GetElementAddress(e, step.elementSize), step.klass);
        break;
    case ReadStep::Element::ObjectRecord:
        for (int32_t e = 0; e < count; ++e)
            if (System::Object* object = NewRecordObject(step.klass))
            {
                *static_cast<System::Object**>(array->GetElementAddress(e, step.elementSize)) = object;
                PacketCodec::ReadObject(reader, object, step.klass);
            }
        break;
    case ReadStep::Element::Absent: break;
    }
}

void ReadFields(PacketReader& reader, void* value, Runtime::Class* klass)
{
    const ReadPlan& plan = PlanFor(klass);
    char* base = static_cast<char*>(value);
    if (plan.flatWireSize >= 0)
        if (const uint8_t* bytes = SoundBytes(reader); bytes != nullptr && reader.position <= reader.length - plan.flatWireSize)
        {
            ReadFlat(plan.flat, bytes + reader.position, base);
            reader.position += plan.flatWireSize;
            return;
        }
    for (const ReadStep& step : plan.steps)
    {
        void* address = base + step.offset;
        switch (step.op)
        {
        case ReadStep::Op::Scalars: ReadScalarRun(reader, plan, step, base); break;
        case ReadStep::Op::Date: *static_cast<System::DateTime*>(address) = ReadDate(reader); break;
        case ReadStep::Op::Text:
            *static_cast<System::String**>(address) = PacketCodec::ReadFixedString(reader, step.length, false);
            break;
        case ReadStep::Op::ValueRecord: PacketCodec::ReadObject(reader, address, step.klass); break;
        case ReadStep::Op::ObjectRecord:
            if (System::Object* object = NewRecordObject(step.klass))
            {
                *static_cast<System::Object**>(address) = object;
                PacketCodec::ReadObject(reader, object, step.klass);
            }
            break;
        case ReadStep::Op::Array:
        {
            System::Array* array = System::Array::New(step.klass, step.length);
            *static_cast<System::Array**>(address) = array;
            ReadArrayElements(reader, array, step);
            break;
        }
        }
    }
}
} // namespace

void PacketCodec::Init()
{
    s_Body = NewBuffer();
    s_Staged = NewBuffer();
    s_Detached = NewBuffer();
}

void PacketCodec::Reset()
{
    s_Body = PacketReader{};
    s_Staged = PacketReader{};
    s_Detached = PacketReader{};
}

PacketReader& PacketCodec::GetBody()
{
    return s_Body;
}

PacketReader& PacketCodec::GetStaged()
{
    return s_Staged;
}

PacketReader& PacketCodec::GetDetached()
{
    return s_Detached;
}

void PacketCodec::WriteByte(uint8_t value)
{
    AppendValue(value);
}

void PacketCodec::WriteSByte(int32_t value)
{
    AppendValue(static_cast<uint8_t>(value));
}

void PacketCodec::WriteBool(bool value)
{
    AppendValue(static_cast<uint8_t>(value ? 1 : 0));
}

void PacketCodec::WriteUInt16(uint16_t value)
{
    AppendValue(value);
}

void PacketCodec::WriteInt16(int16_t value)
{
    AppendValue(value);
}

void PacketCodec::WriteInt32(int32_t value)
{
    AppendValue(value);
}

void PacketCodec::WriteUInt32(uint32_t value)
{
    AppendValue(value);
}

void PacketCodec::WriteUInt64(uint64_t value)
{
    AppendValue(value);
}

void PacketCodec::WriteSingle(float value)
{
    AppendValue(value);
}

void PacketCodec::WriteDouble(double value)
{
    AppendValue(value);
}

void PacketCodec::WriteString(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    const int32_t n = text->GetLength() & 0xFFFF;
    const int32_t at = Reserve(2 + 2 * n);
    if (at < 0)
        return;
    const uint16_t count = static_cast<uint16_t>(n);
    std::memcpy(s_Body.data->Data() + at, &count, 2);
    if (n > 0)
        std::memcpy(s_Body.data->Data() + at + 2, text->GetChars(), static_cast<size_t>(n) * 2);
}

void PacketCodec::WriteFixedString(System::String* text, int32_t n)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    if (n <= 0 || n > kBufferCapacity / 2)
        return;
    const int32_t at = Reserve(2 * n);
    if (at < 0)
        return;
    uint8_t* target = s_Body.data->Data() + at;
    std::memset(target, 0, static_cast<size_t>(n) * 2);
    const int32_t units = text->GetLength() < n ? text->GetLength() : n;
    if (units > 0)
        std::memcpy(target, text->GetChars(), static_cast<size_t>(units) * 2);
}

void PacketCodec::WriteBytes(const PacketReader& range)
{
    if (range.length == 0 || range.data == nullptr)
        return;
    const int32_t count = range.length - range.position;
    if (count <= 0 || range.position < 0 || range.length > range.data->GetLength())
        return;
    const int32_t at = Reserve(count);
    if (at >= 0)
        std::memmove(s_Body.data->Data() + at, range.data->Data() + range.position, static_cast<size_t>(count));
}

uint8_t PacketCodec::ReadByte(PacketReader& reader)
{
    return ReadValueOf<uint8_t>(reader);
}

int8_t PacketCodec::ReadSByte(PacketReader& reader)
{
    return ReadValueOf<int8_t>(reader);
}

bool PacketCodec::ReadBool(PacketReader& reader)
{
    return ReadValueOf<uint8_t>(reader) != 0;
}

uint16_t PacketCodec::ReadUInt16(PacketReader& reader)
{
    return ReadValueOf<uint16_t>(reader);
}

int16_t PacketCodec::ReadInt16(PacketReader& reader)
{
    return ReadValueOf<int16_t>(reader);
}

uint32_t PacketCodec::ReadUInt32(PacketReader& reader)
{
    return ReadValueOf<uint32_t>(reader);
}

int32_t PacketCodec::ReadInt32(PacketReader& reader)
{
    return ReadValueOf<int32_t>(reader);
}

float PacketCodec::ReadSingle(PacketReader& reader)
{
    return ReadValueOf<float>(reader);
}

int64_t PacketCodec::ReadInt64(PacketReader& reader)
{
    return ReadValueOf<int64_t>(reader);
}

double PacketCodec::ReadDouble(PacketReader& reader)
{
    return ReadValueOf<double>(reader);
}

System::String* PacketCodec::ReadString(PacketReader& reader)
{
    const int32_t n = ReadUInt16(reader);
    if (n == 0)
        return System::String::GetEmpty();
    const uint8_t* bytes = Take(reader, 2 * n);
    return bytes != nullptr ? DecodeUtf16(bytes, n) : System::String::GetEmpty();
}

System::String* PacketCodec::ReadFixedString(PacketReader& reader, int32_t n, bool clean)
{
    if (n <= 0 || n > 0x3FFFFFFF)
        return System::String::GetEmpty();
    const uint8_t* bytes = Take(reader, 2 * n);
    if (bytes == nullptr)
        return System::String::GetEmpty();
    System::String* text = DecodeUtf16(bytes, n);
    return clean ? CleanFixedString(text) : text;
}

bool PacketCodec::ReadCompressed(PacketReader& reader, PacketReader& out, int32_t maxLength)
{
    out = PacketReader{};
    if (reader.length - reader.position < 2)
        return false;
    const int32_t m = ReadUInt16(reader);
    if (reader.position > reader.length - m)
        return false;
    System::ArrayOf<uint8_t>* inflated = Decompress(reader.data, reader.position, m, maxLength);
    if (inflated == nullptr)
        return false;
    out = PacketReader{0, inflated->GetLength(), inflated};
    reader.position += m;
    return true;
}

System::String* PacketCodec::CleanFixedString(System::String* text)
{
    if (text == nullptr)
        return System::String::GetEmpty();
    const char16_t* chars = text->GetChars();
    int32_t kept = 0;
    for (int32_t i = 0; i < text->GetLength(); ++i)
        kept += chars[i] != kFixedTextPadding ? 1 : 0;
    if (kept == text->GetLength())
        return text;
    if (kept == 0)
        return System::String::GetEmpty();
    System::String* cleaned = System::String::NewUninitialized(kept);
    char16_t* target = cleaned->GetCharsForInit();
    for (int32_t i = 0; i < text->GetLength(); ++i)
        if (chars[i] != kFixedTextPadding)
            *target++ = chars[i];
    return cleaned;
}

System::ArrayOf<uint8_t>* PacketCodec::Compress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count)
{
    if (!IsValidRange(data, offset, count))
        return nullptr;
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(count)));
    stream.next_in = data->Data() + offset;
    stream.avail_in = static_cast<uInt>(count);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return nullptr;
    return ToManagedArray(out.data(), written);
}

System::ArrayOf<uint8_t>* PacketCodec::Decompress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count,
                                                  int32_t maxLength)
{
    if (!IsValidRange(data, offset, count) || maxLength < 0)
        return nullptr;
    z_stream stream{};
    if (inflateInit2(&stream, 15) != Z_OK)
        return nullptr;
    stream.next_in = data->Data() + offset;
    stream.avail_in = static_cast<uInt>(count);
    // Inflated straight into one buffer that doubles as it fills (a few large inflate calls, no
    // copy through a chunk); it never grows past the limit and one byte more, the byte that
    // shows a stream inflates to more than the limit.
    const size_t limit = static_cast<size_t>(maxLength);
    size_t capacity = std::min<size_t>(std::max<size_t>(static_cast<size_t>(count) * 4, 16384), limit + 1);
    std::unique_ptr<uint8_t[]> out = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    size_t produced = 0;
    int result = Z_OK;
    bool tooLong = false;
    for (;;)
    {
        if (produced == capacity)
        {
            const size_t grown = std::min(capacity * 2, limit + 1);
            std::unique_ptr<uint8_t[]> larger = std::make_unique_for_overwrite<uint8_t[]>(grown);
            std::memcpy(larger.get(), out.get(), produced);
            out = std::move(larger);
            capacity = grown;
        }
        const size_t room = std::min<size_t>(capacity - produced, UINT32_MAX);
        stream.next_out = out.get() + produced;
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        const size_t made = room - stream.avail_out;
        produced += made;
        if (produced > limit)
        {
            tooLong = true;
            break;
        }
        // No progress with input left means the stream ends early.
        if (result == Z_STREAM_END || (made == 0 && stream.avail_in == 0))
            break;
    }
    inflateEnd(&stream);
    if (tooLong || result != Z_STREAM_END)
        return nullptr;
    return ToManagedArray(out.get(), produced);
}

namespace
{
// The bytes of a stream from its position to its end; null when it cannot be read or holds more
// than 2 GiB.
System::ArrayOf<uint8_t>* ReadRest(System::IO::Stream* stream)
{
    if (stream == nullptr || !stream->CanRead())
        return nullptr;
    try
    {
        auto* copy = Runtime::New<System::IO::MemoryStream>();
        stream->CopyTo(copy);
        return copy->ToArray();
    }
    catch (System::Exception*)
    {
        return nullptr;
    }
}

System::IO::MemoryStream* ToStream(System::ArrayOf<uint8_t>* bytes)
{
    return bytes != nullptr ? Runtime::New<System::IO::MemoryStream>(bytes, false) : nullptr;
}
} // namespace

System::IO::MemoryStream* PacketCodec::CompressStream(System::IO::Stream* stream)
{
    System::ArrayOf<uint8_t>* bytes = ReadRest(stream);
    return bytes != nullptr ? ToStream(Compress(bytes, 0, bytes->GetLength())) : nullptr;
}

System::IO::MemoryStream* PacketCodec::DecompressStream(System::IO::Stream* stream, int32_t maxLength)
{
    System::ArrayOf<uint8_t>* bytes = ReadRest(stream);
    return bytes != nullptr ? ToStream(Decompress(bytes, 0, bytes->GetLength(), maxLength)) : nullptr;
}

void PacketCodec::StageBody()
{
    CopyToStage(s_Staged);
}

void PacketCodec::DetachBody()
{
    CopyToStage(s_Detached);
}

void PacketCodec::WriteObject(const void* value, Runtime::Class* klass)
{
    if (value == nullptr || klass == nullptr)
        return;
    for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
    {
        const Runtime::Field* field = klass->GetField(i);
        if (IsSkipped(field))
            continue;
        const void* address = FieldAddress(const_cast<void*>(value), klass, field);
        Runtime::Class* fieldClass = field->GetType()->GetClass();
        if (fieldClass->IsArray())
        {
            auto* array = *static_cast<System::Array* const*>(address);
            if (array == nullptr)
                continue;
            Runtime::Class* elementClass = fieldClass->GetElementClass();
            for (int32_t e = 0; e < array->GetLength(); ++e)
                WriteElement(array->GetElementAddress(e, elementClass->GetArrayElementSize()), elementClass);
            continue;
        }
        if (WriteValue(address, field))
            continue;
        WriteElement(address, fieldClass);
    }
}

bool PacketCodec::ReadObject(PacketReader& reader, void* value, Runtime::Class* klass)
{
    if (value != nullptr && klass != nullptr)
        ReadFields(reader, value, klass);
    return true;
}

namespace
{
[[noreturn]] void ThrowRecordCast(const Runtime::Class* actual, const Runtime::Class* wanted)
{
    const std::string message = "Unable to cast object of type '" + actual->GetFullName() + "' to type '" +
                                wanted->GetFullName() + "'.";
    Runtime::ThrowInvalidCast(message.c_str());
}
} // namespace

bool PacketCodec::ReadRecord(PacketReader& reader, void* variable, Runtime::Class* klass)
{
    if (!klass->IsValueType())
    {
        System::Object* object = *static_cast<System::Object**>(variable);
        if (object == nullptr)
            Runtime::ThrowNullReference();
        ReadObject(reader, object, object->GetClass());
        if (!Runtime::IsInstanceOf(object, klass))
            ThrowRecordCast(object->GetClass(), klass);
        return true;
    }
    System::Object* copy = Runtime::Box(klass, variable);
    if (!ReadObject(reader, Runtime::Unbox(copy), klass))
        return false;
    if (copy == nullptr)
        Runtime::ThrowNullReference();
    if (copy->GetClass() != klass)
        ThrowRecordCast(copy->GetClass(), klass);
    std::memcpy(variable, Runtime::Unbox(copy), static_cast<size_t>(klass->GetValueSize()));
    return true;
}

void PacketCodec::WriteRecord(const void* variable, Runtime::Class* klass)
{
    if (!klass->IsValueType())
    {
        System::Object* object = *static_cast<System::Object* const*>(variable);
        if (object == nullptr)
            Runtime::ThrowNullReference();
        WriteObject(object, object->GetClass());
        return;
    }
    System::Object* copy = Runtime::Box(klass, variable);
    WriteObject(Runtime::Unbox(copy), klass);
}

bool PacketCodec::WriteValue(const void* fieldAddress, const Runtime::Field* field)
{
    Runtime::Class* klass = field->GetType()->GetClass();
    if (klass->GetTypeKind() == Runtime::TypeKind::String)
    {
        auto* text = *static_cast<System::String* const*>(fieldAddress);
        if (text == nullptr)
            return false;
        WriteFixedString(text, GetFieldLength(field));
        return true;
    }
    if (IsDateTime(klass))
    {
        WriteDouble(static_cast<const System::DateTime*>(fieldAddress)->ToOADate());
        return true;
    }
    return klass->IsValueType() && WriteScalar(ScalarKind(klass), fieldAddress);
}

bool PacketCodec::ReadValue(PacketReader& reader, void* fieldAddress, const Runtime::Field* field)
{
    Runtime::Class* klass = field->GetType()->GetClass();
    if (klass->GetTypeKind() == Runtime::TypeKind::String)
    {
        *static_cast<System::String**>(fieldAddress) = ReadFixedString(reader, GetFieldLength(field), false);
        return true;
    }
    if (IsDateTime(klass))
    {
        *static_cast<System::DateTime*>(fieldAddress) = ReadDate(reader);
        return true;
    }
    return klass->IsValueType() && ReadScalar(reader, ScalarKind(klass), fieldAddress);
}

int32_t PacketCodec::GetFieldLength(const Runtime::Field* field)
{
    if (field->GetAttributeCount() == 0)
        return 0;
    auto* attribute = Runtime::As<FieldLengthAttribute>(field->GetAttributeAt(0));
    if (attribute == nullptr)
        Runtime::ThrowInvalidCast("The first attribute of a fixed-text field is not a FieldLengthAttribute.");
    return attribute->length;
}

int32_t PacketCodec::FindFieldLength(const Runtime::Field* field)
{
    auto* attribute =
        static_cast<FieldLengthAttribute*>(field->GetAttribute(Runtime::ClassOf<FieldLengthAttribute>()));
    return attribute != nullptr ? attribute->length : 0;
}

void PacketCodec::SetDateReader(DateReader reader)
{
    s_DateReader = reader;
}
