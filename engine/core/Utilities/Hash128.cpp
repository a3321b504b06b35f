#include "engine/core/Utilities/Hash128.h"

#include "engine/core/Objects/Transfer.h"

namespace
{
uint64_t HalfAt(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

bool Hash128::IsZero() const
{
    for (uint8_t byte : bytes)
        if (byte != 0)
            return false;
    return true;
}

uint64_t Hash128::FirstHalf() const
{
    return HalfAt(bytes);
}

uint64_t Hash128::SecondHalf() const
{
    return HalfAt(bytes + 8);
}

bool Hash128::operator<(const Hash128& other) const
{
    if (FirstHalf() != other.FirstHalf())
        return FirstHalf() < other.FirstHalf();
    return SecondHalf() < other.SecondHalf();
}

bool Hash128::operator==(const Hash128& other) const
{
    return FirstHalf() == other.FirstHalf() && SecondHalf() == other.SecondHalf();
}

void TransferHash128(Transfer& transfer, const char* name, Hash128& hash, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "Hash128", metaFlags))
        return;
    static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                           "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                           "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        TransferField(transfer, kNames[i], hash.bytes[i]);
    transfer.EndField();
}
