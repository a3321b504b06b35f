// `quorvin::ConstantTransfer`: how the runtime's records travel through the engine's transfer
// kinds (type-tree build, safe read, streamed read, byte-swapped read, streamed write) and into
// relocatable blobs (`RelocatableBlobWriter`). Each record type has one `Transfer(ConstantTransfer&)`
// member visiting its fields in stored order; the helpers below give pointers, arrays and static
// vectors their stored form:
// - an `OffsetPtr` is its target inline (type "OffsetPtr", child "data"); readers create a missing
//   target from the transfer's allocator before reading it, the writer writes a default target
//   for a null pointer, so a written tree never holds a null;
// - a `BlobArray` is a count and the elements (type "vector"); readers allocate the stored count;
// - a static vector is its capacity as a count and the elements (type "staticvector").
// In a blob the records keep their in-memory layout: values at natural alignment, pointers as
// 16-byte self-relative offsets to data appended behind.
//
// Damaged data: every count is bounded by the bytes left in the stream (at the least each stored
// element can take) before anything is allocated; a count that cannot fit, an allocation that
// fails, or an index that points outside its array fails the whole read with one error naming
// the field (`Fail`); after a failure nothing more is read or allocated and the caller drops the
// constant. The transfer's allocator is normally the asset's chained allocator, so a failed
// read's records go away with its next reset.
//
// One transfer object per read or write, on one thread.
#pragma once

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/animation/runtime/Float4.h"
#include "engine/modules/animation/runtime/Memory.h"
#include "engine/modules/animation/runtime/OffsetPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>

class RelocatableBlobWriter;
class SafeReadTransfer;
class StreamReadTransfer;

namespace quorvin
{
namespace internal
{
class BlobTransfer;
}

class ConstantTransfer
{
public:
    ConstantTransfer(Transfer& transfer, memory::Allocator& allocator);
    // A blob write: the records go into `writer` in their in-memory layout.
    ConstantTransfer(internal::BlobTransfer& blob, memory::Allocator& allocator);

    Transfer& GetTransfer() { return *m_Transfer; }
    memory::Allocator& GetAllocator() { return *m_Allocator; }

    bool IsBuildingTypeTree() const { return m_Transfer->IsBuildingTypeTree(); }
    bool IsReading() const { return m_Transfer->IsReading(); }
    bool IsWriting() const { return m_Transfer->IsWriting(); }
    bool IsSafeRead() const { return m_Safe != nullptr; }
    bool IsStreamRead() const { return m_Stream != nullptr; }
    bool IsBlob() const { return m_Blob != nullptr; }
    internal::BlobTransfer& Blob() { return *m_Blob; }
    bool IsStoredVersionAtMost(int32_t version) const { return m_Transfer->IsStoredVersionAtMost(version); }

    // The first failure wins; every later visit does nothing.
    void Fail(const char* field, const char* reason);
    bool HasFailed() const { return m_Failed; }
    // The field and reason of the failure, e.g. "m_Node: count does not fit in the data left".
    const std::string& GetFailure() const { return m_Failure; }
    // Whether the read ran past its data (the engine's reader reported that itself).
    bool RanPastData() const;

    // At most how many stored bytes the rest of the read can take (the object's bytes left for
    // the readers; unbounded for the other kinds).
    size_t GetBytesLeftBound() const;

    // Opens an array field of `typeName` and gives its count: the stored one for readers (0 for
    // an absent field, which then answers false), `count` otherwise. `minimumStoredBytes` is the
    // least one stored element takes.
    bool BeginArray(const char* name, const char* typeName, int32_t& count, size_t minimumStoredBytes);
    void EndArray();

    // Blob alignment of the next value or record (a no-op for the other kinds).
    void BlobAlign(size_t alignment);

private:
    Transfer* m_Transfer;
    memory::Allocator* m_Allocator;
    StreamReadTransfer* m_Stream = nullptr;
    SafeReadTransfer* m_Safe = nullptr;
    internal::BlobTransfer* m_Blob = nullptr;
    bool m_Failed = false;
    std::string m_Failure;
};

// ---- Leaves ----
void TransferFloat4(ConstantTransfer& t, const char* name, float4& value);
void TransferXform(ConstantTransfer& t, const char* name, xform& value);
void TransferUInt32(ConstantTransfer& t, const char* name, uint32_t& value);
void TransferInt32(ConstantTransfer& t, const char* name, int32_t& value);
void TransferFloat(ConstantTransfer& t, const char* name, float& value);
void TransferBool(ConstantTransfer& t, const char* name, bool& value);
// Pads the stream to 4 bytes after the preceding field (marks it aligned in a type tree).
void TransferAlign(ConstantTransfer& t);

// ---- Records ----
// A record field of T's type name, visiting `T::Transfer`.
template <class T>
void TransferRecord(ConstantTransfer& t, const char* name, T& record)
{
    if (t.HasFailed())
        return;
    Transfer& transfer = t.GetTransfer();
    t.BlobAlign(alignof(T));
    if (!transfer.BeginField(name, T::kTypeName, 0))
        return;
    record.Transfer(t);
    transfer.EndField();
}

namespace internal
{
// Blob pieces (ConstantTransfer.cpp): a pointer field with or without a target, the begin and
// end of the target's block, and the element stride of a record array.
bool BlobPointer(ConstantTransfer& t, const void* target, size_t size, size_t alignment);
void BlobEndBlock(ConstantTransfer& t);
void BlobPadTo(ConstantTransfer& t, size_t offset);
bool ReadCountFits(ConstantTransfer& t, const char* name, int32_t count, size_t minimumStoredBytes);
} // namespace internal

// A member `OffsetPtr<T>` holding one record of T.
template <class T>
void TransferPointer(ConstantTransfer& t, const char* name, OffsetPtr<T>& pointer)
{
    if (t.HasFailed())
        return;
    Transfer& transfer = t.GetTransfer();
    if (t.IsBlob())
    {
        if (internal::BlobPointer(t, pointer.Get(), sizeof(T), alignof(T)))
        {
            pointer->Transfer(t);
            internal::BlobEndBlock(t);
        }
        return;
    }
    if (!transfer.BeginField(name, "OffsetPtr", 0))
        return;
    if (t.IsBuildingTypeTree())
    {
        T prototype;
        TransferRecord(t, "data", prototype);
    }
    else if (t.IsWriting() && pointer.IsNull())
    {
        T defaults;
        TransferRecord(t, "data", defaults);
    }
    else
    {
        if (pointer.IsNull())
        {
            T* target = memory::New<T>(t.GetAllocator());
            if (target == nullptr)
            {
                t.Fail(name, "cannot be allocated");
                transfer.EndField();
                return;
            }
            pointer.Set(target);
        }
        TransferRecord(t, "data", *pointer);
    }
    transfer.EndField();
}

// Element visits of arrays: records by value, or basic values.
template <class T>
void TransferElement(ConstantTransfer& t, T& element)
{
    TransferRecord(t, "data", element);
}
void TransferElement(ConstantTransfer& t, uint32_t& element);
void TransferElement(ConstantTransfer& t, int32_t& element);
void TransferElement(ConstantTransfer& t, float& element);
void TransferElement(ConstantTransfer& t, bool& element);
void TransferElement(ConstantTransfer& t, float4& element);
void TransferElement(ConstantTransfer& t, xform& element);
template <class T>
void TransferElement(ConstantTransfer& t, OffsetPtr<T>& element)
{
    TransferPointer(t, "data", element);
}

// Basic-value runs go as one block where the transfer allows.
template <class T>
void TransferElements(ConstantTransfer& t, T* elements, uint32_t count)
{
    for (uint32_t i = 0; i < count && !t.HasFailed(); ++i)
    {
        if (t.IsBlob())
            internal::BlobPadTo(t, size_t(i) * sizeof(T));
        TransferElement(t, elements[i]);
    }
}
void TransferElements(ConstantTransfer& t, uint32_t* elements, uint32_t count);
void TransferElements(ConstantTransfer& t, int32_t* elements, uint32_t count);
void TransferElements(ConstantTransfer& t, float* elements, uint32_t count);
void TransferElements(ConstantTransfer& t, bool* elements, uint32_t count);

// The type name of an array's elements in type trees.
template <class T>
struct ElementTypeName
{
    static constexpr const char* kName = T::kTypeName;
};
template <class T>
struct ElementTypeName<OffsetPtr<T>>
{
    static constexpr const char* kName = "OffsetPtr";
};
template <>
struct ElementTypeName<uint32_t>
{
    static constexpr const char* kName = "unsigned int";
};
template <>
struct ElementTypeName<int32_t>
{
    static constexpr const char* kName = "int";
};
template <>
struct ElementTypeName<float>
{
    static constexpr const char* kName = "float";
};
template <>
struct ElementTypeName<bool>
{
    static constexpr const char* kName = "bool";
};

// The least bytes one stored element of T takes (bounds counts before allocation).
template <class T>
struct MinimumStoredBytes
{
    static constexpr size_t kBytes = T::kMinimumStoredBytes;
};
template <class T>
struct MinimumStoredBytes<OffsetPtr<T>>
{
    static constexpr size_t kBytes = T::kMinimumStoredBytes;
};
template <>
struct MinimumStoredBytes<float4>
{
    static constexpr size_t kBytes = 16;
};
template <>
struct MinimumStoredBytes<xform>
{
    static constexpr size_t kBytes = 48;
};
template <>
struct MinimumStoredBytes<uint32_t>
{
    static constexpr size_t kBytes = 4;
};
template <>
struct MinimumStoredBytes<int32_t>
{
    static constexpr size_t kBytes = 4;
};
template <>
struct MinimumStoredBytes<float>
{
    static constexpr size_t kBytes = 4;
};
template <>
struct MinimumStoredBytes<bool>
{
    static constexpr size_t kBytes = 1;
};

// The elements of an array whose count lives in `count` (shared counts pass the same word to
// each array; `keepCount` then leaves it alone when reading the second one).
template <class T>
void TransferArrayData(ConstantTransfer& t, const char* name, uint32_t& count, OffsetPtr<T>& data,
                       const char* containerType = "vector")
{
    if (t.HasFailed())
        return;
    if (t.IsBlob())
    {
        t.BlobAlign(4);
        uint32_t stored = data.IsNull() ? 0 : count;
        TransferUInt32(t, name, stored);
        if (internal::BlobPointer(t, data.Get(), size_t(stored) * sizeof(T), alignof(T)))
        {
            TransferElements(t, data.Get(), stored);
            internal::BlobEndBlock(t);
        }
        return;
    }
    int32_t size = int32_t(count);
    if (!t.BeginArray(name, containerType, size, MinimumStoredBytes<T>::kBytes))
        return;
    Transfer& transfer = t.GetTransfer();
    if (t.IsBuildingTypeTree())
    {
        T prototype{};
        TransferElement(t, prototype);
    }
    else if (t.IsReading())
    {
        T* elements = memory::NewArray<T>(t.GetAllocator(), uint32_t(size));
        if (size != 0 && elements == nullptr)
            t.Fail(name, "cannot be allocated");
        else
        {
            data.Set(elements);
            count = uint32_t(size);
            TransferElements(t, elements, count);
        }
    }
    else
        TransferElements(t, data.Get(), data.IsNull() ? 0 : count);
    t.EndArray();
    (void)transfer;
}

template <class T>
void TransferArray(ConstantTransfer& t, const char* name, BlobArray<T>& array)
{
    if (t.IsBlob())
        t.BlobAlign(8);
    TransferArrayData(t, name, array.m_Count, array.m_Data);
}

// A static vector of `capacity` inline elements, stored as its capacity and the elements.
template <class T>
void TransferStaticVector(ConstantTransfer& t, const char* name, T* elements, uint32_t capacity)
{
    if (t.HasFailed())
        return;
    if (t.IsBlob())
    {
        t.BlobAlign(alignof(T));
        TransferElements(t, elements, capacity);
        return;
    }
    int32_t size = int32_t(capacity);
    if (!t.BeginArray(name, "staticvector", size, MinimumStoredBytes<T>::kBytes))
        return;
    if (t.IsBuildingTypeTree())
    {
        T prototype{};
        TransferElement(t, prototype);
    }
    else
    {
        const uint32_t stored = uint32_t(size);
        const uint32_t kept = stored < capacity ? stored : capacity;
        TransferElements(t, elements, kept);
        // Surplus elements of a stream are read past; a safe read never reaches them.
        for (uint32_t i = kept; i < stored && t.IsStreamRead() && !t.HasFailed(); ++i)
        {
            T surplus{};
            TransferElement(t, surplus);
        }
    }
    t.EndArray();
}

} // namespace quorvin
