/*
 * Streams a resource reference as one named record, with the same code serving reading and
 * writing.
 */
#include "engine/core/Files/StreamingInfoTransfer.h"

#include "engine/core/Files/StreamingInfo.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Strings/EngineString.h"

namespace
{
constexpr uint32_t kStreamingInfoFieldMetaFlags = 1;
}

void TransferStreamingInfo(Transfer& transfer, const char* name, StreamingInfo& info, uint32_t metaFlags)
{
    if (transfer.IsRemapping())
        return;
    if (!transfer.BeginField(name, "StreamingInfo", metaFlags))
        return;
    // The path travels through a copy that starts with the current value, so when a reader finds
    // no such field the assignment below puts the old path back.
    EngineString source(info.m_Source.data(), info.m_Source.size());
    TransferField(transfer, "m_Source", source, kStreamingInfoFieldMetaFlags);
    if (transfer.IsReading())
        info.m_Source.assign(source.data(), source.size());
    TransferField(transfer, "m_Offset", info.m_Offset, kStreamingInfoFieldMetaFlags);
    TransferField(transfer, "m_Size", info.m_Size, kStreamingInfoFieldMetaFlags);
    transfer.EndField();
}
