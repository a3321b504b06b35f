/*
 * Tells the vector field templates, from the dynamic type of the transfer, how large a stored
 * count can be and whether elements may move as one block.
 */
#include "engine/gfx/mesh/MeshTransferUtility.h"

#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include <limits>

size_t TransferBytesLeft(Transfer& transfer)
{
    if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
        return read->GetCursor().GetBytesLeft();
    if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
        return safe->GetCursor().GetBytesLeft();
    // With no stream to measure, the count bound refuses only negative sizes.
    return std::numeric_limits<size_t>::max();
}

bool TransferMovesBlocks(Transfer& transfer)
{
    if (dynamic_cast<StreamWriteTransfer*>(&transfer) != nullptr)
        return true;
    // A swapped read must go value by value, since a block copy would keep the stored byte order.
    return dynamic_cast<StreamReadTransfer*>(&transfer) != nullptr && !transfer.NeedsSwapBytes();
}

bool TransferByteVectorField(Transfer& transfer, const char* name, std::vector<uint8_t>& bytes, uint32_t metaFlags,
                             bool* found)
{
    const bool ok = TransferBasicVectorField(transfer, name, bytes, metaFlags, found);
    transfer.Align();
    return ok;
}
