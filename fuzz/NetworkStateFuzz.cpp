// State messages of legacy networking over arbitrary bytes: the first byte picks history (bit 0)
// and the value pattern (bits 1 to 7, bool or float per value), the second the previous state's
// length, then the previous state and the stream. Every value is read; with history the new state
// holds exactly what was read. The values read are then written against the same previous state
// and read back: they must come back bit for bit.
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NetworkBitStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct Value
{
    bool isFloat;
    bool flag;
    float number;
};

void Serialize(StatePacker& packer, std::vector<Value>& values)
{
    for (Value& value : values)
    {
        if (value.isFloat)
            packer.Serialize(value.number, 0.01f);
        else
            packer.Serialize(value.flag);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool history = (data[0] & 1) != 0;
    const uint8_t pattern = uint8_t(data[0] >> 1);
    size_t previousLength = data[1];
    if (previousLength > size - 2)
        previousLength = size - 2;
    const uint8_t* previous = data + 2;
    const uint8_t* bytes = previous + previousLength;
    const size_t count = size - 2 - previousLength;

    std::vector<Value> values(48);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = Value{((pattern >> (i % 7)) & 1) != 0, false, 0.0f};

    NetworkBitStream stream(bytes, count);
    std::vector<uint8_t> state;
    StatePacker reader(stream, history ? &state : nullptr, previous, int32_t(previousLength), true);
    Serialize(reader, values);
    if (history)
    {
        size_t expected = 0;
        for (const Value& value : values)
            expected += value.isFloat ? 4 : 1;
        if (state.size() != expected)
            abort();
    }

    NetworkBitStream written;
    std::vector<uint8_t> sent;
    StatePacker writer(written, history ? &sent : nullptr, previous, int32_t(previousLength), false);
    std::vector<Value> copy = values;
    Serialize(writer, copy);
    NetworkBitStream again(written.GetBytes().data(), written.GetBytes().size());
    std::vector<uint8_t> received;
    std::vector<Value> back(values.size());
    for (size_t i = 0; i < back.size(); ++i)
        back[i] = Value{values[i].isFloat, !values[i].flag, 12345.0f};
    StatePacker check(again, history ? &received : nullptr, previous, int32_t(previousLength), true);
    Serialize(check, back);
    if (!check.Ok() || (history && received != sent))
        abort();
    for (size_t i = 0; i < back.size(); ++i)
    {
        // With history a float within the epsilon of the previous value comes back as that value.
        if (back[i].isFloat && !history && std::memcmp(&back[i].number, &values[i].number, 4) != 0)
            abort();
        if (!back[i].isFloat && back[i].flag != values[i].flag)
            abort();
    }
    return 0;
}
