// The field visitor every serializable engine class runs its fields through. A class has one
// `TransferFields(Transfer&)` operation (virtual through `Nuvra::Object`) that visits its base
// class's fields first and then its own, in declaration order; each concrete transfer (streamed
// read and write, byte-swapped read, type-tree build, safe read driven by a stored type tree,
// persistent-pointer remapping) derives from `Transfer` and gives the visit its meaning.
//
// Protocol. A field is opened with `BeginField` (name, type name, meta flags) and closed with
// `EndField`; between them come either nested fields or exactly one leaf value (`Value*`), or an
// array (`BeginArray` ... elements ... `EndArray`). `BeginField` answers false when a safe reader
// finds no stored field of that name: the caller then leaves the field unchanged and does not
// call `EndField`. Leaf values are read or written in place; a safe reader converts a stored
// value of another type into the requested one. The `TransferField` helpers below wrap the
// common field kinds so a class's transfer stays one line per field.
//
// Arrays: the caller passes its element count to `BeginArray`; readers replace it with the
// stored count (already bounded by the data left, so resizing to it is safe) and the caller
// resizes before visiting the elements; the type-tree builder visits one prototype element
// (`IsBuildingTypeTree`) and must not change the array.
//
// A transfer object belongs to the thread that runs it; the flag word is fixed at construction.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Strings/CommonString.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class ConstantString;

// The bytes a streamed read in the stream's own byte order may take without any further check:
// [current, end) lies inside the object and the stream, `begin` is the first byte of the block
// (stream positions of block starts are multiples of 4, so alignment is taken relative to it).
// A reader that publishes one (`Transfer::GetReadWindow`) promises that its field openings and
// closings do nothing and that a fixed-size value lying wholly in the window is its bytes as
// stored; the field helpers then copy such values in place and advance `current`.
struct TransferReadWindow
{
    uint8_t* current;
    uint8_t* begin;
    uint8_t* end;
};

// The basic value kinds a run of array elements can hold (`Transfer::ValueArrayElements`).
enum class TransferValueKind : uint8_t
{
    kBool,
    kInt8,
    kUInt8,
    kInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kFloat,
    kDouble,
};

// Bytes one value of `kind` takes in memory and in a stream.
constexpr size_t TransferValueWidth(TransferValueKind kind)
{
    switch (kind)
    {
    case TransferValueKind::kBool:
    case TransferValueKind::kInt8:
    case TransferValueKind::kUInt8:
        return 1;
    case TransferValueKind::kInt16:
    case TransferValueKind::kUInt16:
        return 2;
    case TransferValueKind::kInt32:
    case TransferValueKind::kUInt32:
    case TransferValueKind::kFloat:
        return 4;
    default:
        return 8;
    }
}

// The option word of every transfer.
enum TransferFlags : uint32_t
{
    kTransferNoFlags = 0,
    // The transfer reads or writes a serialized file: persistent pointers travel as (file ID,
    // path ID) pairs converted through the persistent manager; otherwise as instance IDs.
    kTransferSerializedFileIO = 0x1,
    // The data being read is byte-swapped.
    kTransferSwapBytes = 0x200,
    // Component and hierarchy links are left out ("m_Component", "m_GameObject", "m_Children",
    // "m_Father").
    kTransferOmitHierarchyLinks = 0x4000,
    // The reading thread is a loading thread: persistent pointers resolve through
    // `Nuvra::Object::IDToPointerThreadSafe` with the threaded argument set.
    kTransferLoadingThread = 0x800000,
};

class Transfer : public NonCopyable
{
public:
    explicit Transfer(uint32_t flags, MemLabel label = kMemDefault) : m_Flags(flags), m_Label(label) {}
    virtual ~Transfer() = default;

    uint32_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    bool IsSerializedFileIO() const { return HasFlag(kTransferSerializedFileIO); }
    bool NeedsSwapBytes() const { return HasFlag(kTransferSwapBytes); }
    bool OmitsHierarchyLinks() const { return HasFlag(kTransferOmitHierarchyLinks); }
    bool IsOnLoadingThread() const { return HasFlag(kTransferLoadingThread); }
    // The label arrays without storage take when a read gives them elements.
    MemLabel GetMemLabel() const { return m_Label; }
    // The streamed read's in-place window (see `TransferReadWindow`); null for every other kind.
    TransferReadWindow* GetReadWindow() const { return m_ReadWindow; }

    // Exactly one kind holds for a concrete transfer (a type-tree build neither reads nor writes).
    virtual bool IsReading() const = 0;
    virtual bool IsWriting() const = 0;
    virtual bool IsRemapping() const { return false; }
    virtual bool IsBuildingTypeTree() const { return false; }

    // Fields. See the protocol above.
    virtual bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) = 0;
    virtual void EndField() = 0;
    // Opens the "Array" node of the current field, whose "size" child carries `size`.
    // Answers false (and leaves `size` alone) when a safe reader finds no stored array; the caller
    // then calls no element visit and no `EndArray`.
    virtual bool BeginArray(int32_t& size, uint32_t metaFlags) = 0;
    virtual void EndArray() = 0;
    // Pads or skips to the next 4-byte boundary after the preceding field.
    virtual void Align() = 0;
    // The version of the layout of the current node (the class's root node for a class).
    virtual void SetVersion(int32_t version) = 0;
    // Safe reads: whether the stored node's version is `version` or lower. Other transfers carry
    // the current layout and answer false.
    virtual bool IsStoredVersionAtMost(int32_t version) const { return false; }

    // Leaf values of the current field.
    virtual void ValueBool(bool& value) = 0;
    virtual void ValueInt8(int8_t& value) = 0;
    virtual void ValueUInt8(uint8_t& value) = 0;
    virtual void ValueInt16(int16_t& value) = 0;
    virtual void ValueUInt16(uint16_t& value) = 0;
    virtual void ValueInt32(int32_t& value) = 0;
    virtual void ValueUInt32(uint32_t& value) = 0;
    virtual void ValueInt64(int64_t& value) = 0;
    virtual void ValueUInt64(uint64_t& value) = 0;
    virtual void ValueFloat(float& value) = 0;
    virtual void ValueDouble(double& value) = 0;
    // A string field's characters: in streams a 32-bit length and the bytes; in a type tree an
    // "Array" node (meta flags 1) with "size" ("int") and "data" ("char"). Alignment after the
    // characters is the caller's (`TransferField` for strings aligns).
    virtual void ValueString(EngineString& value) = 0;
    // A block of raw bytes of a size both sides know (no length is carried).
    virtual void ValueBytes(void* data, size_t byteCount) = 0;
    // The elements of the open array (between `BeginArray` and `EndArray`) when they are basic
    // values of one kind lying back to back at `values`: `count` of them, each a "data" field of
    // `typeName` with `metaFlags`, stored in its width (`TransferValueWidth`). This default visits
    // them one by one, exactly as a loop of element fields does; the streamed transfers and the
    // safe read move the whole run at once where the stored data allows it, with the same results.
    virtual void ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                                    uint32_t metaFlags);

    // Remapping transfers: the instance ID a persistent pointer field is to carry, given its
    // current ID and the field's meta flags. Others return the ID unchanged.
    virtual int32_t RemapInstanceID(int32_t instanceID, uint32_t metaFlags) { return instanceID; }
    // Whether a remapping transfer writes its results back into the fields.
    virtual bool WritesRemapResults() const { return false; }

protected:
    // For readers' fast forms of `ValueArrayElements`, after the run's stored bytes are in place:
    // each byte made 0 or 1 as a read bool is (any non-zero byte is true); each value's bytes
    // reversed, for data stored in the other byte order.
    static void NormalizeBoolValues(void* values, int32_t count);
    static void ReverseEachValue(void* values, int32_t count, size_t width);
    // Only a reader that keeps the window's promise sets it, to a window it owns.
    void SetReadWindow(TransferReadWindow* window) { m_ReadWindow = window; }
    // For a transfer that reads one object after another: the next object's flags and label.
    void SetFlagsAndLabel(uint32_t flags, MemLabel label)
    {
        m_Flags = flags;
        m_Label = label;
    }

private:
    uint32_t m_Flags;
    MemLabel m_Label;
    TransferReadWindow* m_ReadWindow = nullptr;
};

// Copies a fixed-size value out of the transfer's read window when it lies wholly inside it.
template <class T>
inline bool ReadInPlace(Transfer& transfer, T& value)
{
    TransferReadWindow* window = transfer.GetReadWindow();
    if (window == nullptr || window->end - window->current < static_cast<ptrdiff_t>(sizeof(T)))
        return false;
    // Through a local, stored as a T: a store of a value type cannot change the window, so the
    // fields of a run keep the window's position in a register instead of reloading it.
    T stored;
    memcpy(&stored, window->current, sizeof(T));
    window->current += sizeof(T);
    value = stored;
    return true;
}

// The int32 count at the window's position, taken (the position moved past it) when it is not
// negative and `count` × `bytesEach` bytes follow it inside the window (elements of 0 bytes need
// none); otherwise -1 and the position left where it was (for the reader's own checks and reports).
inline int32_t TakeCountInWindow(TransferReadWindow& window, size_t bytesEach)
{
    if (window.end - window.current < 4)
        return -1;
    int32_t count;
    memcpy(&count, window.current, 4);
    if (count < 0 || (bytesEach != 0 && size_t(count) > (size_t(window.end - window.current) - 4) / bytesEach))
        return -1;
    window.current += 4;
    return count;
}

// Aligns the read window's position to 4 when the aligned position is still inside it.
inline bool AlignInPlace(Transfer& transfer)
{
    TransferReadWindow* window = transfer.GetReadWindow();
    if (window == nullptr)
        return false;
    const size_t aligned = (size_t(window->current - window->begin) + 3) & ~size_t(3);
    if (aligned > size_t(window->end - window->begin))
        return false;
    window->current = window->begin + aligned;
    return true;
}

// The type names the field helpers open their fields under, as the common-strings buffer holds
// them (their offsets there are a stored format). Stored type trees name these types by the same
// addresses, so a safe read matches a helper's field type without comparing texts.
namespace TransferTypeName
{
constexpr const char* kBool = gCommonStringBuffer + 76; // "bool"
constexpr const char* kSInt8 = gCommonStringBuffer + 821; // "SInt8"
constexpr const char* kUInt8 = gCommonStringBuffer + 928; // "UInt8"
constexpr const char* kSInt16 = gCommonStringBuffer + 800; // "SInt16"
constexpr const char* kUInt16 = gCommonStringBuffer + 907; // "UInt16"
constexpr const char* kInt = gCommonStringBuffer + 222; // "int"
constexpr const char* kUnsignedInt = gCommonStringBuffer + 934; // "unsigned int"
constexpr const char* kSInt64 = gCommonStringBuffer + 814; // "SInt64"
constexpr const char* kUInt64 = gCommonStringBuffer + 921; // "UInt64"
constexpr const char* kFloat = gCommonStringBuffer + 161; // "float"
constexpr const char* kDouble = gCommonStringBuffer + 117; // "double"
constexpr const char* kString = gCommonStringBuffer + 840; // "string"
constexpr const char* kVector = gCommonStringBuffer + 981; // "vector"
} // namespace TransferTypeName

// The field name of an array's elements, as the common-strings buffer holds it.
constexpr const char* kTransferElementName = gCommonStringBuffer + 106; // "data"

// The kind and the usual type name of each basic value type (the ones the field helpers below
// open their fields under).
template <class T>
struct TransferValueTraits;
#define NUVRA_TRANSFER_VALUE_TRAITS(Type, Kind, TypeName)                                                              \
    template <>                                                                                                        \
    struct TransferValueTraits<Type>                                                                                   \
    {                                                                                                                  \
        static constexpr TransferValueKind kKind = TransferValueKind::Kind;                                            \
        static constexpr const char* kTypeName = TransferTypeName::TypeName;                                           \
    };
NUVRA_TRANSFER_VALUE_TRAITS(bool, kBool, kBool)
NUVRA_TRANSFER_VALUE_TRAITS(int8_t, kInt8, kSInt8)
NUVRA_TRANSFER_VALUE_TRAITS(uint8_t, kUInt8, kUInt8)
NUVRA_TRANSFER_VALUE_TRAITS(int16_t, kInt16, kSInt16)
NUVRA_TRANSFER_VALUE_TRAITS(uint16_t, kUInt16, kUInt16)
NUVRA_TRANSFER_VALUE_TRAITS(int32_t, kInt32, kInt)
NUVRA_TRANSFER_VALUE_TRAITS(uint32_t, kUInt32, kUnsignedInt)
NUVRA_TRANSFER_VALUE_TRAITS(int64_t, kInt64, kSInt64)
NUVRA_TRANSFER_VALUE_TRAITS(uint64_t, kUInt64, kUInt64)
NUVRA_TRANSFER_VALUE_TRAITS(float, kFloat, kFloat)
NUVRA_TRANSFER_VALUE_TRAITS(double, kDouble, kDouble)
#undef NUVRA_TRANSFER_VALUE_TRAITS

// The elements of the open array: `count` basic values at `values`, each a "data" field of
// `typeName` (the value type's usual name unless given). Inside `BeginArray` ... `EndArray`.
// Under a read window (the streamed read) a run the window holds is copied in place.
template <class T>
inline void TransferArrayElements(Transfer& transfer, T* values, int32_t count, uint32_t elementMetaFlags = 0,
                                  const char* typeName = TransferValueTraits<T>::kTypeName)
{
    TransferReadWindow* window = transfer.GetReadWindow();
    if (window != nullptr && count > 0 && size_t(window->end - window->current) / sizeof(T) >= size_t(count))
    {
        const size_t bytes = size_t(count) * sizeof(T);
        memcpy(static_cast<void*>(values), window->current, bytes);
        window->current += bytes;
        if constexpr (TransferValueTraits<T>::kKind == TransferValueKind::kBool)
        {
            // Any non-zero stored byte is true.
            uint8_t* flags = reinterpret_cast<uint8_t*>(values);
            for (int32_t i = 0; i < count; ++i)
                flags[i] = flags[i] != 0 ? 1 : 0;
        }
        return;
    }
    transfer.ValueArrayElements(values, count, TransferValueTraits<T>::kKind, typeName, elementMetaFlags);
}

// The visit of a sequence field through the transfer's own operations (see `TransferArrayField`).
template <class Container>
__attribute__((noinline)) void TransferArrayFieldVisit(Transfer& transfer, const char* name, Container& values,
                                                       uint32_t metaFlags, uint32_t elementMetaFlags,
                                                       const char* elementType, const char* containerType)
{
    using Value = typename Container::value_type;
    // A streamed read's field openings and closings do nothing (see `TransferReadWindow`), and it
    // gives every element of the run a value (zeros where the data is damaged).
    const bool inPlace = transfer.GetReadWindow() != nullptr;
    if (!inPlace && !transfer.BeginField(name, containerType, metaFlags))
        return;
    const bool building = !inPlace && transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            Value prototype{};
            TransferArrayElements(transfer, &prototype, 1, elementMetaFlags, elementType);
        }
        else
        {
            if (inPlace)
                values.resize(size_t(size < 0 ? 0 : size));
            else if (transfer.IsReading())
                values.assign(size_t(size < 0 ? 0 : size), Value());
            if (!values.empty())
                TransferArrayElements(transfer, values.data(), int32_t(values.size()), elementMetaFlags, elementType);
        }
        transfer.EndArray();
    }
    if (!inPlace)
        transfer.EndField();
}

// A sequence field (`containerType`, "vector" unless given) of basic values held in a contiguous
// container (`std::vector` of a basic type, `DynamicArray` ...): the field, its "Array" node with
// the count, then the elements as a run (`TransferArrayElements`). A reader first assigns the
// stored count of default values (the count is already bounded by the data left); the type-tree
// build describes one prototype element and leaves the container alone; a field a safe reader
// does not find leaves it unchanged. Nothing is aligned after the field: the caller aligns where
// its layout does.
template <class Container>
inline void TransferArrayField(Transfer& transfer, const char* name, Container& values, uint32_t metaFlags = 0,
                               uint32_t elementMetaFlags = 0,
                               const char* elementType = TransferValueTraits<typename Container::value_type>::kTypeName,
                               const char* containerType = TransferTypeName::kVector)
{
    using Value = typename Container::value_type;
    if (TransferReadWindow* window = transfer.GetReadWindow())
    {
        // A streamed read with the count and every element in its window: taken in place, as
        // its count read and the element run would take them. Anything else goes the long way.
        const int32_t count = TakeCountInWindow(*window, sizeof(Value));
        if (count >= 0)
        {
            values.resize(size_t(count));
            if (count > 0)
            {
                const size_t bytes = size_t(count) * sizeof(Value);
                memcpy(static_cast<void*>(values.data()), window->current, bytes);
                window->current += bytes;
                if constexpr (TransferValueTraits<Value>::kKind == TransferValueKind::kBool)
                {
                    uint8_t* flags = reinterpret_cast<uint8_t*>(values.data());
                    for (int32_t i = 0; i < count; ++i)
                        flags[i] = flags[i] != 0 ? 1 : 0;
                }
            }
            return;
        }
    }
    TransferArrayFieldVisit(transfer, name, values, metaFlags, elementMetaFlags, elementType, containerType);
}

// One-line field helpers. Each opens the field under `name` with the usual type name of its kind,
// carries the value and closes the field; a field a safe reader does not find is left unchanged.
// Under a read window (the streamed read) a fixed-size value the window holds is copied in place.
inline void TransferField(Transfer& transfer, const char* name, bool& value, uint32_t metaFlags = 0)
{
    uint8_t stored = 0;
    if (ReadInPlace(transfer, stored))
    {
        value = stored != 0;
        return;
    }
    if (!transfer.BeginField(name, TransferTypeName::kBool, metaFlags))
        return;
    transfer.ValueBool(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, int8_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kSInt8, metaFlags))
        return;
    transfer.ValueInt8(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, uint8_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kUInt8, metaFlags))
        return;
    transfer.ValueUInt8(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, int16_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kSInt16, metaFlags))
        return;
    transfer.ValueInt16(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, uint16_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kUInt16, metaFlags))
        return;
    transfer.ValueUInt16(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, int32_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kInt, metaFlags))
        return;
    transfer.ValueInt32(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, uint32_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kUnsignedInt, metaFlags))
        return;
    transfer.ValueUInt32(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, int64_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kSInt64, metaFlags))
        return;
    transfer.ValueInt64(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, uint64_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kUInt64, metaFlags))
        return;
    transfer.ValueUInt64(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, float& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kFloat, metaFlags))
        return;
    transfer.ValueFloat(value);
    transfer.EndField();
}
inline void TransferField(Transfer& transfer, const char* name, double& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, TransferTypeName::kDouble, metaFlags))
        return;
    transfer.ValueDouble(value);
    transfer.EndField();
}
// A "string" field, aligned to 4 after its characters.
inline void TransferField(Transfer& transfer, const char* name, EngineString& value,
                          uint32_t metaFlags = 0)
{
    // A streamed read's field openings and closings do nothing (see `TransferReadWindow`).
    TransferReadWindow* window = transfer.GetReadWindow();
    const bool inPlace = window != nullptr;
    if (!inPlace && !transfer.BeginField(name, TransferTypeName::kString, metaFlags))
        return;
    // The length and the characters in the window: taken in place, as the reader's string read
    // takes them; anything else through it.
    const int32_t length = inPlace ? TakeCountInWindow(*window, 1) : -1;
    if (length >= 0)
    {
        value.resize(size_t(length));
        if (length != 0)
            memcpy(&value[0], window->current, size_t(length));
        window->current += length;
    }
    else
        transfer.ValueString(value);
    if (!inPlace)
        transfer.EndField();
    if (!AlignInPlace(transfer))
        transfer.Align();
}
// An interned name as a "string" field, aligned to 4 after its characters. Reading assigns the
// text through `ConstantString::AssignText` under `label` (the owning object's label), and only
// when it differs from the current text.
void TransferField(Transfer& transfer, const char* name, ConstantString& value, MemLabel label,
                   uint32_t metaFlags = 0);

// The same leaf kinds under a type name of the caller's choice ("UInt32" for a uint32_t ...).
inline void TransferFieldAs(Transfer& transfer, const char* name, const char* typeName,
                            int32_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, typeName, metaFlags))
        return;
    transfer.ValueInt32(value);
    transfer.EndField();
}
inline void TransferFieldAs(Transfer& transfer, const char* name, const char* typeName,
                            uint32_t& value, uint32_t metaFlags = 0)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, typeName, metaFlags))
        return;
    transfer.ValueUInt32(value);
    transfer.EndField();
}
