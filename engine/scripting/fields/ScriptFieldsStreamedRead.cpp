#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"

#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/fields/internal/ScriptFieldReadOperations.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"

#include <cstring>

namespace
{
// The streamed read in the stored layout of the streamed write; kSwapBytes: the data is stored in
// the other byte order, and every 2-, 4- and 8-byte value is reversed as a whole (1-byte values,
// string bytes and Color32 words keep their stream order).
template <bool kSwapBytes>
struct StreamReading
{
    using Reader = std::conditional_t<kSwapBytes, SwappedStreamReadTransfer, StreamReadTransfer>;
    static constexpr bool kFindsFieldsByName = false;
    static constexpr bool kKeepsBooleansZeroOrOne = false;

    // One value of kBytes bytes at destination.
    template <int kBytes>
    static void ReadBytes(Reader& reader, void* destination)
    {
        if constexpr (!kSwapBytes || kBytes == 1)
        {
            reader.GetCursor().Read(destination, kBytes);
        }
        else if constexpr (kBytes == 2)
        {
            uint16_t value = 0;
            reader.ValueUInt16(value);
            memcpy(destination, &value, 2);
        }
        else if constexpr (kBytes == 4)
        {
            uint32_t value = 0;
            reader.ValueUInt32(value);
            memcpy(destination, &value, 4);
        }
        else
        {
            uint64_t value = 0;
            reader.ValueUInt64(value);
            memcpy(destination, &value, 8);
        }
    }

    // One fixed-size value of a kind: a primitive, or a value class word by word (the stream
    // carries a matrix row by row, the struct holds it column by column; a Color32's bytes are
    // taken as stored).
    template <ScriptFieldKind kKind>
    static void ReadValue(Reader& reader, void* destination)
    {
        constexpr int kSize = int(LeastStoredElementBytes(kKind));
        if constexpr (kKind == FieldKindMatrix4x4)
        {
            float* matrix = static_cast<float*>(destination);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    ReadBytes<4>(reader, &matrix[4 * column + row]);
        }
        else if constexpr (kKind == FieldKindColor32)
        {
            reader.GetCursor().Read(destination, 4);
        }
        else if constexpr (kKind >= FieldKindVector3)
        {
            static_assert(kKind <= FieldKindLayerMask, "a value class");
            char* words = static_cast<char*>(destination);
            for (int i = 0; i < kSize / 4; ++i)
                ReadBytes<4>(reader, words + 4 * i);
        }
        else
        {
            ReadBytes<kSize>(reader, destination);
        }
    }

    template <int kBytes>
    static void ReadPrimitive(Reader& reader, const TransferOperand&, void* address)
    {
        ReadBytes<kBytes>(reader, address);
        if constexpr (kBytes < 4)
            reader.GetCursor().Align();
    }

    template <ScriptFieldKind kKind>
    static void ReadValueClassField(Reader& reader, const TransferOperand&, void* address)
    {
        ReadValue<kKind>(reader, address);
    }

    static bool ReadString(Reader& reader, const char*, EngineString& text)
    {
        reader.ValueString(text);
        reader.Align();
        return true;
    }

    static bool ReadReference(Reader& reader, const char*, uint32_t metaFlags, int32_t& instanceID)
    {
        TransferPPtrValue(reader, instanceID, metaFlags);
        return true;
    }

    template <class T>
    static bool ReadEngineValue(Reader& reader, const char*, T& value)
    {
        if constexpr (std::is_same_v<T, AnimationCurve>)
        {
            TransferAnimationCurve(reader, "data", value);
        }
        else if constexpr (std::is_same_v<T, GradientNEW>)
        {
            TransferGradient(reader, "data", value);
        }
        else if constexpr (std::is_same_v<T, GUIStyleRecord>)
        {
            TransferGUIStyleMembers(reader, value);
        }
        else if constexpr (kSwapBytes)
        {
            TransferRectOffsetMembers(reader, value);
        }
        else
        {
            BlockReadCursor& cursor = reader.GetCursor();
            cursor.Read(&value.left, 4);
            cursor.Read(&value.right, 4);
            cursor.Read(&value.top, 4);
            cursor.Read(&value.bottom, 4);
        }
        return true;
    }

    // The element count, bounded by the bytes left (elements that store nothing: by the most
    // elements an array of theirs holds): a count that does not fit reads as 0 and reports the
    // stream corrupted.
    static bool BeginElements(Reader& reader, const TransferOperand& operand, ScriptArraySlot&, size_t leastBytesEach,
                              int32_t& count)
    {
        count = reader.ReadElementCount(leastBytesEach, MostScriptArrayElements(operand));
        return true;
    }

    static void EndElements(Reader&) {}

    // Elements of a fixed-size kind: one block read into the array when the stored bytes are
    // the element's bytes (in the byte-swapped read: Color32 only), otherwise value by value;
    // aligned after 1- and 2-byte elements.
    template <ScriptFieldKind kKind>
    static void ReadFixedElements(Reader& reader, const ScriptArraySlot& slot, int32_t count)
    {
        constexpr int32_t kSize = int32_t(LeastStoredElementBytes(kKind));
        if constexpr (kKind == FieldKindMatrix4x4 || (kSwapBytes && kKind != FieldKindColor32))
        {
            for (int32_t i = 0; i < count; ++i)
                ReadValue<kKind>(reader, GetScriptingArrayElementAddress(slot.array, i, kSize));
        }
        else if (count > 0)
        {
            reader.ReadDirect(GetScriptingArrayElementAddress(slot.array, 0, kSize), size_t(count) * size_t(kSize));
        }
        if constexpr (kSize < 4)
            reader.GetCursor().Align();
    }
};

using StreamedReading = StreamReading<false>;
using SwappedReading = StreamReading<true>;
} // namespace

template struct ScriptFieldReadOperations<StreamedReading>;
template struct ScriptFieldReadOperations<SwappedReading>;

void RegisterStreamedReadScriptFieldOperations()
{
    ScriptFieldOperationTable table;
    ScriptFieldReadOperations<StreamedReading>::Fill(table);
    RegisterScriptFieldOperations(kTransferKindStreamedBinaryRead, table);
}

void RegisterSwappedReadScriptFieldOperations()
{
    ScriptFieldOperationTable table;
    ScriptFieldReadOperations<SwappedReading>::Fill(table);
    RegisterScriptFieldOperations(kTransferKindStreamedBinaryReadSwapped, table);
}
