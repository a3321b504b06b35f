/*
 * Moves typed values between a message's bit stream and, when a new-state buffer is given, a byte
 * history that saves resending unchanged values. Each history-based call takes its slot from the
 * previous state, codes the value, then appends the result to the new state. Slots carry no names
 * or types, so writer and reader must make the same calls in the same order and start from equal
 * previous states. The changed flag is raised only while writing, and the ok flag is cleared only
 * by a failed read.
 */
#include "engine/modules/network/StatePacker.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/modules/network/NetworkViewID.h"
#include "platform/kits/network/NetworkBitStream.h"

#include <cmath>
#include <cstring>

StatePacker::StatePacker(NetworkBitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

// A null previous state forces the length to 0, so the bounds test in TakePrevious fails and the
// pointer is never read.
StatePacker::StatePacker(NetworkBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                         int32_t previousLength, bool reading)
    : m_Stream(stream), m_PreviousState(previousState), m_PreviousLength(previousState != nullptr ? previousLength : 0),
      m_NewState(newState), m_Reading(reading)
{
}

void StatePacker::TakePrevious(void* out, size_t size)
{
    // A value that would run past the end is left entirely zero, not partly copied: with 6 bytes
    // of history, a second float at offset 4 reads as 0.
    std::memset(out, 0, size);
    if (m_HistoryReadPosition >= 0 && int64_t(m_HistoryReadPosition) + int64_t(size) <= int64_t(m_PreviousLength))
        std::memcpy(out, m_PreviousState + m_HistoryReadPosition, size);
    // Advances even when nothing was copied, which keeps later values on the same offsets that
    // Append gives them in the new state.
    m_HistoryReadPosition += int32_t(size);
}

void StatePacker::Append(const void* bytes, size_t size)
{
    // Needs a new-state buffer; the forms without history return before they get here.
    const auto* begin = static_cast<const uint8_t*>(bytes);
    m_NewState->insert(m_NewState->end(), begin, begin + size);
}

void StatePacker::Serialize(bool& value)
{
    if (m_NewState == nullptr)
    {
        if (!m_Reading)
        {
            m_Stream.WriteBit(value);
            m_Changed = true;
        }
        else if (bool bit = false; m_Stream.ReadBit(bit))
            value = bit;
        else
            m_Ok = false;
        return;
    }
    uint8_t previous = 0;
    TakePrevious(&previous, 1);
    if (!m_Reading)
    {
        m_Stream.WriteBit(value);
        // Once raised, the flag stays raised for the rest of the message.
        m_Changed = m_Changed || uint8_t(value ? 1 : 0) != previous;
    }
    else if (bool bit = false; m_Stream.ReadBit(bit))
        value = bit;
    else
        m_Ok = false;
    const uint8_t stored = value ? 1 : 0;
    Append(&stored, 1);
}

void StatePacker::Serialize(float& value, float epsilon)
{
    if (m_NewState == nullptr)
    {
        if (!m_Reading)
        {
            m_Stream.WriteFloat(value);
            m_Changed = true;
        }
        else if (!m_Stream.ReadFloat(value))
            m_Ok = false;
        return;
    }
    float previous = 0.0f;
    TakePrevious(&previous, sizeof(previous));
    if (!m_Reading)
    {
        // A NaN difference counts as changed.
        const bool unchanged = std::fabs(value - previous) <= epsilon;
        m_Stream.WriteBit(!unchanged);
        if (unchanged)
        {
            // Keeps the previous value rather than the current one, because that is what the
            // reader ends up with. Small steps therefore cannot drift unseen: with epsilon 0.1 and
            // 1.0 sent, 1.06 is held back, but 1.12 is still compared with 1.0 and goes out.
            Append(&previous, sizeof(previous));
            return;
        }
        m_Stream.WriteFloat(value);
        Append(&value, sizeof(value));
        m_Changed = true;
        return;
    }
    float result = previous;
    bool changed = false;
    if (!m_Stream.ReadBit(changed))
        m_Ok = false;
    else if (changed && !m_Stream.ReadFloat(result))
    {
        m_Ok = false;
        // Undoes whatever a failed read left in the result, so the new state records the previous
        // value.
        result = previous;
    }
    value = result;
    Append(&value, sizeof(value));
}

template <typename T, typename Write, typename Read>
void StatePacker::SerializeEqualityValue(T& value, Write write, Read read)
{
    if (m_NewState == nullptr)
    {
        if (!m_Reading)
        {
            write(value);
            m_Changed = true;
        }
        else if (T result = value; read(result))
            value = result;
        else
            m_Ok = false;
        return;
    }
    T previous{};
    TakePrevious(&previous, sizeof(previous));
    if (!m_Reading)
    {
        // Compares raw bytes, so T has to be a type without padding whose equal values have equal
        // bytes.
        const bool unchanged = std::memcmp(&value, &previous, sizeof(T)) == 0;
        m_Stream.WriteBit(!unchanged);
        if (unchanged)
        {
            Append(&previous, sizeof(previous));
            return;
        }
        write(value);
        Append(&value, sizeof(value));
        m_Changed = true;
        return;
    }
    T result = previous;
    bool changed = false;
    if (!m_Stream.ReadBit(changed))
        m_Ok = false;
    else if (changed && !read(result))
    {
        m_Ok = false;
        result = previous;
    }
    value = result;
    Append(&value, sizeof(value));
}

void StatePacker::Serialize(uint8_t& value)
{
    SerializeEqualityValue(
        value, [this](uint8_t v) { m_Stream.WriteByte(v); }, [this](uint8_t& v) { return m_Stream.ReadByte(v); });
}

void StatePacker::Serialize(int32_t& value)
{
    SerializeEqualityValue(
        value, [this](int32_t v) { m_Stream.WriteInt32(v); }, [this](int32_t& v) { return m_Stream.ReadInt32(v); });
}

void StatePacker::Serialize(NetworkViewID& value)
{
    // An identifier that fits no encoding writes nothing.
    SerializeEqualityValue(
        value, [this](const NetworkViewID& v) { v.Write(m_Stream); },
        [this](NetworkViewID& v) { return v.Read(m_Stream); });
}

void StatePacker::Serialize(Vector3f& value, float epsilon)
{
    Serialize(value.x, epsilon);
    Serialize(value.y, epsilon);
    Serialize(value.z, epsilon);
}

void StatePacker::Serialize(Quaternionf& value, float epsilon)
{
    Serialize(value.x, epsilon);
    Serialize(value.y, epsilon);
    Serialize(value.z, epsilon);
    Serialize(value.w, epsilon);
}

void StatePacker::Serialize(uint8_t* bytes, size_t length)
{
    // Blocks leave the history position and the new state alone, so they can sit between other
    // values without shifting their slots.
    if (!m_Reading)
    {
        m_Stream.WriteBytes(bytes, length);
        m_Changed = true;
    }
    else if (!m_Stream.ReadBytes(bytes, length))
        m_Ok = false;
}
