/*
 * Carries runtime constants field by field through a wrapped engine transfer or into a blob, and
 * stops visiting at the first failure. The constructor settles which kind of transfer is held, and
 * the array, bound and overrun functions branch on that. Leaf helpers test the failure flag, align
 * where a blob needs it, then pass the value on; runs of basic values go as one block, or one by
 * one in a blob. A BeginArray that answers true must be matched by EndArray, while one that
 * answers false has already closed whatever it opened.
 */
#include "engine/modules/animation/runtime/ConstantTransfer.h"

#include "engine/modules/animation/runtime/internal/BlobTransfer.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"

namespace quorvin
{

ConstantTransfer::ConstantTransfer(Transfer& transfer, memory::Allocator& allocator)
    : m_Transfer(&transfer), m_Allocator(&allocator)
{
    // Both pointers stay null for a transfer of neither reader type, which then takes the generic
    // branches and reports no overrun and no byte bound.
    m_Stream = dynamic_cast<StreamReadTransfer*>(&transfer);
    m_Safe = dynamic_cast<SafeReadTransfer*>(&transfer);
}

ConstantTransfer::ConstantTransfer(internal::BlobTransfer& blob, memory::Allocator& allocator)
    : m_Transfer(&blob), m_Allocator(&allocator), m_Blob(&blob)
{
}

void ConstantTransfer::Fail(const char* field, const char* reason)
{
    if (m_Failed)
        return;
    m_Failed = true;
    m_Failure = std::string(field) + ": " + reason;
}

bool ConstantTransfer::RanPastData() const
{
    if (m_Stream != nullptr)
        return m_Stream->GetCursor().IsOutOfRange();
    if (m_Safe != nullptr)
        return m_Safe->HasFailed() || m_Safe->GetCursor().IsOutOfRange();
    return false;
}

size_t ConstantTransfer::GetBytesLeftBound() const
{
    if (m_Stream != nullptr)
        return m_Stream->GetCursor().GetBytesLeft();
    // Measured from the start position rather than the current one, so this is a looser upper
    // bound than the stream's.
    if (m_Safe != nullptr)
        return m_Safe->GetCursor().GetEndPosition() - m_Safe->GetCursor().GetStartPosition();
    return SIZE_MAX;
}

bool ConstantTransfer::BeginArray(const char* name, const char* typeName, int32_t& count, size_t minimumStoredBytes)
{
    if (m_Failed)
        return false;
    if (m_Stream != nullptr)
    {
        // The count is read here rather than by the stream's own array opening, so that a count
        // that cannot fit is refused with this field's name, once.
        int32_t stored = 0;
        m_Stream->ValueInt32(stored);
        if (!internal::ReadCountFits(*this, name, stored, minimumStoredBytes))
            return false;
        // Assigned only after the check, so a refused count never reaches the caller.
        count = stored;
        return true;
    }
    if (!m_Transfer->BeginField(name, typeName, 0))
    {
        count = 0;
        return false;
    }
    if (!m_Transfer->BeginArray(count, 0))
    {
        // The safe reader checks the count itself; its failure is restated here so that the
        // refusal names this field.
        if (m_Safe != nullptr && m_Safe->HasFailed())
            Fail(name, "count does not fit in the data left");
        // The field was opened even though the array was not, and the caller skips EndArray after
        // false, so it is closed here.
        m_Transfer->EndField();
        count = 0;
        return false;
    }
    // Callers cast the count to uint32_t, where -1 would become 4294967295, so it has to stop
    // here. Array and field are both open by now and are closed in reverse order.
    if (count < 0)
    {
        Fail(name, "count is negative");
        m_Transfer->EndArray();
        m_Transfer->EndField();
        return false;
    }
    return true;
}

void ConstantTransfer::EndArray()
{
    // The stream branch of BeginArray read a bare count and opened nothing, so there is nothing to
    // close.
    if (m_Stream != nullptr)
        return;
    m_Transfer->EndArray();
    m_Transfer->EndField();
}

void ConstantTransfer::BlobAlign(size_t alignment)
{
    if (m_Blob != nullptr)
        m_Blob->AlignTo(alignment);
}

namespace internal
{

bool ReadCountFits(ConstantTransfer& t, const char* name, int32_t count, size_t minimumStoredBytes)
{
    if (count < 0)
    {
        t.Fail(name, "count is negative");
        return false;
    }
    if (count == 0)
        return true;
    // Stream readers only: the bytes between the position and the object's end.
    StreamReadTransfer* stream = dynamic_cast<StreamReadTransfer*>(&t.GetTransfer());
    const size_t left = stream != nullptr ? stream->GetCursor().GetBytesLeft() : SIZE_MAX;
    // A minimum of 0 is taken as 1 so that the division below is defined.
    const size_t each = minimumStoredBytes != 0 ? minimumStoredBytes : 1;
    // Dividing the bytes left avoids the overflow that count times size could cause. With 41 bytes
    // left and 8 per element, 41 / 8 gives 5, so a count of 5 passes and 6 is refused.
    if (size_t(count) > left / each)
    {
        t.Fail(name, "count does not fit in the data left");
        return false;
    }
    return true;
}

// A true answer means the target's block is open: the caller must write the target and then call
// BlobEndBlock. A null target or a size of 0, as for an empty array, writes a pointer without a
// target and opens no block.
bool BlobPointer(ConstantTransfer& t, const void* target, size_t size, size_t alignment)
{
    BlobTransfer& blob = t.Blob();
    const bool hasTarget = target != nullptr && size != 0;
    blob.WritePointer(hasTarget, alignment);
    if (hasTarget)
        blob.BeginBlock(size, target, alignment);
    return hasTarget;
}

void BlobEndBlock(ConstantTransfer& t)
{
    t.Blob().EndBlock();
}

// Array visits pass i * sizeof(T), so element 2 of a 12-byte record starts at offset 24 even if
// the element before it wrote fewer bytes.
void BlobPadTo(ConstantTransfer& t, size_t offset)
{
    t.Blob().PadTo(offset);
}

} // namespace internal

void TransferFloat4(ConstantTransfer& t, const char* name, float4& value)
{
    if (t.HasFailed())
        return;
    t.BlobAlign(16);
    Transfer& transfer = t.GetTransfer();
    // When the field is not opened, the value keeps what it held before.
    if (!transfer.BeginField(name, float4::kTypeName, 0))
        return;
    TransferField(transfer, "x", value.x);
    TransferField(transfer, "y", value.y);
    TransferField(transfer, "z", value.z);
    TransferField(transfer, "w", value.w);
    transfer.EndField();
}

void TransferXform(ConstantTransfer& t, const char* name, xform& value)
{
    if (t.HasFailed())
        return;
    t.BlobAlign(16);
    Transfer& transfer = t.GetTransfer();
    if (!transfer.BeginField(name, xform::kTypeName, 0))
        return;
    // Each part is 16 bytes, so in a blob they land at offsets 0, 16 and 32 and the alignment
    // inside TransferFloat4 adds no padding between them.
    TransferFloat4(t, "t", value.t);
    TransferFloat4(t, "q", value.q);
    TransferFloat4(t, "s", value.s);
    transfer.EndField();
}

void TransferUInt32(ConstantTransfer& t, const char* name, uint32_t& value)
{
    // After a failure the value stays as it was instead of being filled from a position that no
    // longer matches the field.
    if (!t.HasFailed())
        TransferField(t.GetTransfer(), name, value);
}

void TransferInt32(ConstantTransfer& t, const char* name, int32_t& value)
{
    if (!t.HasFailed())
        TransferField(t.GetTransfer(), name, value);
}

void TransferFloat(ConstantTransfer& t, const char* name, float& value)
{
    if (!t.HasFailed())
        TransferField(t.GetTransfer(), name, value);
}

void TransferBool(ConstantTransfer& t, const char* name, bool& value)
{
    if (!t.HasFailed())
        TransferField(t.GetTransfer(), name, value);
}

void TransferAlign(ConstantTransfer& t)
{
    if (t.HasFailed())
        return;
    Transfer& transfer = t.GetTransfer();
    // Align runs only when AlignInPlace declines, so the padding is not applied twice.
    if (!AlignInPlace(transfer))
        transfer.Align();
}

// These plain overloads win over the record template in the header, which needs a Transfer member
// that basic types cannot have.
void TransferElement(ConstantTransfer& t, uint32_t& element)
{
    TransferUInt32(t, "data", element);
}
void TransferElement(ConstantTransfer& t, int32_t& element)
{
    TransferInt32(t, "data", element);
}
void TransferElement(ConstantTransfer& t, float& element)
{
    TransferFloat(t, "data", element);
}
void TransferElement(ConstantTransfer& t, bool& element)
{
    TransferBool(t, "data", element);
}
void TransferElement(ConstantTransfer& t, float4& element)
{
    TransferFloat4(t, "data", element);
}
void TransferElement(ConstantTransfer& t, xform& element)
{
    TransferXform(t, "data", element);
}

namespace
{
template <class T>
void TransferRun(ConstantTransfer& t, T* elements, uint32_t count)
{
    // An empty array can come with a null pointer, which must not reach the block call below.
    if (t.HasFailed() || count == 0)
        return;
    if (t.IsBlob())
    {
        for (uint32_t i = 0; i < count; ++i)
            TransferElement(t, elements[i]);
        return;
    }
    // On a read the count began as an int32_t already checked to be non-negative, so casting it
    // back loses nothing.
    TransferArrayElements(t.GetTransfer(), elements, int32_t(count));
}
} // namespace

// Float4 and xform have no overload here, so their arrays go through the header's
// element-by-element template.
void TransferElements(ConstantTransfer& t, uint32_t* elements, uint32_t count)
{
    TransferRun(t, elements, count);
}
void TransferElements(ConstantTransfer& t, int32_t* elements, uint32_t count)
{
    TransferRun(t, elements, count);
}
void TransferElements(ConstantTransfer& t, float* elements, uint32_t count)
{
    TransferRun(t, elements, count);
}
void TransferElements(ConstantTransfer& t, bool* elements, uint32_t count)
{
    TransferRun(t, elements, count);
}

} // namespace quorvin
