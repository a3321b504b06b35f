// `SwappedStreamReadTransfer`: the streamed read of data stored in the other byte order (a
// big-endian file). Every 2-, 4- and 8-byte value is reversed as a whole (an 8-byte value's
// halves are reversed and exchanged; floats are swapped as 32-bit words); 1-byte values, string
// bytes and raw or typeless bytes are taken as stored. Everything else, including the refusal of
// damaged counts, is as `StreamReadTransfer`. One object per transfer object; one thread.
#pragma once

#include "engine/serialize/StreamReadTransfer.h"

class SwappedStreamReadTransfer : public StreamReadTransfer
{
public:
    explicit SwappedStreamReadTransfer(uint32_t flags, MemLabel label = kMemDefault);

    void ValueInt16(int16_t& value) override;
    void ValueUInt16(uint16_t& value) override;
    void ValueInt32(int32_t& value) override;
    void ValueUInt32(uint32_t& value) override;
    void ValueInt64(int64_t& value) override;
    void ValueUInt64(uint64_t& value) override;
    void ValueFloat(float& value) override;
    void ValueDouble(double& value) override;
    // The run read at once as the unswapped read does, then each value reversed.
    void ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                            uint32_t metaFlags) override;
};
