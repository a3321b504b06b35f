// `StreamReadTransfer`: the streamed binary read. Fills an object's fields from its bytes in the
// stream, field by field in transfer order, with no names, no header and no padding other than
// the alignments the class asks for. Values are in the reader's byte order (little-endian for
// every file this player writes); `SwappedStreamReadTransfer` reads the other order.
//
// Byte layout: bool/int8 1 byte, int16 2, int32/float 4, int64/double 8; a string is an int32
// length and the bytes (the field helper aligns after it); an array is an int32 count and the
// elements; a persistent pointer is int32 "m_FileID" then int64 "m_PathID" (with
// kTransferSerializedFileIO converted from (file ID, path ID), otherwise the instance ID and eight
// ignored bytes).
//
// Damaged data: array counts and string lengths are refused (size 0, the corruption reported
// once, every later read yields zeros) when negative or larger than the bytes left in the
// object, so nothing is ever sized beyond the object. Reads never throw.
//
// Calling order: construct with the flags and the object's memory label; `GetCursor().Begin(
// source, start, size)`; optionally `GetCursor().SetResourceImages(...)`; `object.TransferFields(
// transfer)`; `GetCursor().End()` answers the position reached, which the caller compares with
// start + size. One object (or one clone) at a time, on one thread: after `End`, `Reuse` readies
// the same transfer for the next object exactly as a new one with those flags and label would be,
// so that a caller reading many objects makes the transfer once.
#pragma once

#include "engine/serialize/BlockReadCursor.h"

#include "engine/core/Objects/Transfer.h"

#include <cstddef>
#include <cstdint>

class StreamReadTransfer : public Transfer
{
public:
    explicit StreamReadTransfer(uint32_t flags, MemLabel label = kMemDefault);

    BlockReadCursor& GetCursor() { return m_Cursor; }
    // Takes the next object's flags and label and forgets the last object's companion images;
    // called between `End` and the next `Begin`.
    void Reuse(uint32_t flags, MemLabel label);

    bool IsReading() const override { return true; }
    bool IsWriting() const override { return false; }

    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override;
    void EndField() override;
    bool BeginArray(int32_t& size, uint32_t metaFlags) override;
    void EndArray() override;
    void Align() override;
    void SetVersion(int32_t version) override;

    void ValueBool(bool& value) override;
    void ValueInt8(int8_t& value) override;
    void ValueUInt8(uint8_t& value) override;
    void ValueInt16(int16_t& value) override;
    void ValueUInt16(uint16_t& value) override;
    void ValueInt32(int32_t& value) override;
    void ValueUInt32(uint32_t& value) override;
    void ValueInt64(int64_t& value) override;
    void ValueUInt64(uint64_t& value) override;
    void ValueFloat(float& value) override;
    void ValueDouble(double& value) override;
    void ValueString(EngineString& value) override;
    void ValueBytes(void* data, size_t byteCount) override;
    // The run is copied at once when the object holds it; a run the object cannot hold is read
    // element by element, so that damaged data reads and reports exactly as element reads do.
    void ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                            uint32_t metaFlags) override;

    // Raw bytes of a block of plain data (bulk path).
    void ReadDirect(void* destination, size_t size);
    // Typeless data: the int32 byte count (refused as arrays are), then the bytes. A size of 0
    // reads nothing more (no alignment); otherwise the bytes go to `destination`, or are skipped
    // when it is null, and the position is aligned.
    void TransferTypelessData(int32_t& size);
    void TransferTypelessDataBytes(int32_t size, void* destination);
    // The next int32 as the count of an array whose elements take at least `leastBytesEach`
    // stored bytes: refused as `ReadCount` refuses. Elements that store nothing (0) take no bytes
    // that could bound their count: it is refused above `mostEmptyElements` instead.
    int32_t ReadElementCount(size_t leastBytesEach, int32_t mostEmptyElements);

protected:
    // The next int32 of the stream as a count: 0 (and the corruption reported) when negative or
    // when `minimumBytesEach` × count bytes are not left (0: only a negative count is refused).
    int32_t ReadCount(size_t minimumBytesEach);
    // Copies the next `size` bytes when they lie inside the object and the stream (from the
    // locked block when it holds them, else through the bulk read); false, nothing read, when not.
    bool ReadRun(void* destination, size_t size);

    BlockReadCursor m_Cursor;
};
