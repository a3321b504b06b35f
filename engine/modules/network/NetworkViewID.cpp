/*
 * Turns identifiers into readable text and into a compact bit form. Write picks the shortest
 * layout that holds the values, and Read uses the same leading flag bits to find the field widths,
 * so both must change together, bit for bit.
 */
#include "engine/modules/network/NetworkViewID.h"

#include "platform/kits/network/NetworkBitStream.h"

#include <cstdio>

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (m_Type == 1)
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", m_ID);
    return text;
}

bool NetworkViewID::Write(NetworkBitStream& stream) const
{
    if (m_Type != 0)
    {
        // Both limits must hold: id 5 with prefix 16 needs five prefix bits and falls through to
        // the 32-bit form.
        if (m_ID <= 1023 && m_LevelPrefix <= 15)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            stream.WriteBits(m_LevelPrefix, 4);
            stream.WriteBits(m_ID, 10);
            return true;
        }
        if (m_ID <= 16383 && m_LevelPrefix <= 32767)
        {
            stream.WriteBit(true);
            stream.WriteBit(false);
            stream.WriteBit(false);
            stream.WriteBits(m_LevelPrefix, 15);
            stream.WriteBits(m_ID, 14);
            return true;
        }
        return false;
    }
    // The zero identifier takes this form too, so none can be sent: 0, 1, then 14 zero bits.
    if (m_ID <= 16383)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        stream.WriteBits(m_ID, 14);
        return true;
    }
    if (m_ID <= 536870911u)
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(true);
        stream.WriteBits(m_ID, 29);
        return true;
    }
    return false;
}

bool NetworkViewID::Read(NetworkBitStream& stream)
{
    *this = NetworkViewID{};
    if (stream.GetUnreadBits() < 16)
        return false;
    bool longer = false, bit = false;
    stream.ReadBit(longer);
    size_t size = 16;
    if (longer)
    {
        stream.ReadBit(bit);
        size = bit ? 64 : 32;
        // Two bits are already consumed, so the 32-bit form needs 30 more: the type bit, then 29
        // bits of id, or 15 of prefix and 14 of id.
        if (stream.GetUnreadBits() < size - 2)
            return false;
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    uint64_t prefix = 0, id = 0;
    if (allocated)
    {
        if (size == 32)
            stream.ReadBits(id, 29);
        else if (size == 16)
            stream.ReadBits(id, 14);
    }
    else if (size == 32)
    {
        stream.ReadBits(prefix, 15);
        stream.ReadBits(id, 14);
    }
    else if (size == 16)
    {
        stream.ReadBits(prefix, 4);
        stream.ReadBits(id, 10);
    }
    // Write treats every nonzero type as a scene identifier, so such a type comes back as 1.
    m_Type = allocated ? 0 : 1;
    m_LevelPrefix = uint32_t(prefix);
    m_ID = uint32_t(id);
    return true;
}
