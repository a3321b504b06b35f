// Stored forms of the runtime's constants: the streamed bytes (little-endian), the same bytes in
// the other byte order and the type tree, written by the engine's own transfers, and the reads
// back through each reading kind. Fields live below a root "Base" of a holder type name (the
// asset class that carries the constant), as in serialized files.
//
// `fields` callables take (Transfer&) and visit the fields below the root. One thread.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <cstdint>

namespace animationfixtures
{

struct StoredConstant
{
    DynamicArray<uint8_t> bytes;
    DynamicArray<uint8_t> swapped;
    TypeTree tree;
};

enum class ReadKind
{
    kStreamed,
    kSwapped,
    kSafeRead,
    kSafeReadSwapped,
};
const char* ReadKindName(ReadKind kind);
constexpr ReadKind kAllReadKinds[] = {ReadKind::kStreamed, ReadKind::kSwapped, ReadKind::kSafeRead,
                                      ReadKind::kSafeReadSwapped};

// The other byte order of `bytes` laid out as `tree` describes (every 2-, 4- and 8-byte value and
// every count reversed); `fromOtherOrder` when the bytes are in the other order already. False
// when the bytes do not follow the tree.
bool SwapStoredBytes(const TypeTree& tree, DynamicArray<uint8_t>& bytes, bool fromOtherOrder = false);

template <class Fields>
void StoreFields(StoredConstant& stored, const char* holderType, Fields&& fields)
{
    {
        TypeTreeBuildTransfer builder(stored.tree, 0);
        builder.BeginField("Base", holderType, 0);
        fields(static_cast<Transfer&>(builder));
        builder.EndField();
    }
    {
        MemoryCacheWriter sink(stored.bytes);
        StreamWriteTransfer writer(0);
        writer.GetCursor().Begin(sink);
        writer.BeginField("Base", holderType, 0);
        fields(static_cast<Transfer&>(writer));
        writer.EndField();
        writer.GetCursor().CompleteWriting();
    }
    stored.swapped = stored.bytes;
    SwapStoredBytes(stored.tree, stored.swapped);
}

// Runs `fields` over `data` (size bytes) in `kind`, with `tree` the layout for the safe reads;
// answers whether the read ended inside the data without damage.
template <class Fields>
bool ReadFields(const TypeTree& tree, const uint8_t* data, size_t size, ReadKind kind, const char* holderType,
                Fields&& fields)
{
    MemoryCacheReader source(data, size);
    if (kind == ReadKind::kStreamed || kind == ReadKind::kSwapped)
    {
        SwappedStreamReadTransfer swappedReader(kTransferSwapBytes);
        StreamReadTransfer plainReader(0);
        StreamReadTransfer& reader = kind == ReadKind::kSwapped ? swappedReader : plainReader;
        reader.GetCursor().Begin(source, 0, size);
        const bool ok = fields(static_cast<Transfer&>(reader));
        reader.GetCursor().End();
        return ok && !reader.GetCursor().IsOutOfRange();
    }
    SafeReadTransfer reader(kind == ReadKind::kSafeReadSwapped ? uint32_t(kTransferSwapBytes) : 0u);
    reader.Begin(tree.Root(), source, 0, size);
    bool ok = false;
    if (reader.BeginField("Base", holderType, 0))
    {
        ok = fields(static_cast<Transfer&>(reader));
        reader.EndField();
    }
    const bool failed = reader.HasFailed();
    reader.End();
    return ok && !failed;
}

// One constant stored as the field `name` of a holder.
template <class T>
void StoreConstant(StoredConstant& stored, quorvin::memory::Allocator& allocator, const char* holderType,
                   const char* name, T& constant)
{
    StoreFields(stored, holderType,
                [&](Transfer& transfer) { quorvin::WriteConstant(transfer, allocator, name, constant); });
}

template <class T>
T* ReadStoredConstant(const StoredConstant& stored, ReadKind kind, quorvin::memory::Allocator& allocator,
                      const char* holderType, const char* name)
{
    const DynamicArray<uint8_t>& bytes =
        kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? stored.swapped : stored.bytes;
    T* constant = nullptr;
    ReadFields(stored.tree, bytes.data(), bytes.size(), kind, holderType,
               [&](Transfer& transfer)
               {
                   constant = quorvin::ReadConstant<T>(transfer, allocator, name);
                   return constant != nullptr;
               });
    return constant;
}

} // namespace animationfixtures
