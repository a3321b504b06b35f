// `StatePacker`: the typed value serializer of network state messages over the kit's bit stream,
// made for one message. Without history every value is written in full (a bool as one bit, a float
// as 32 bits big-endian) and the message counts as changed. With history (a new-state buffer given)
// each value is compared with the previous state: a float within its epsilon writes one 0 bit and
// keeps the previous value, otherwise one 1 bit and the value; a bool is always written as one bit
// and counts as changed only when it differs. Values are appended to the new state in native form
// (a bool as one byte, a float as four), so it can be the next message's previous state. A previous
// state shorter than the values compares them with zero.
//
// Reading never stops at the end of the stream: it clears `Ok` and leaves the destination as it was
// (with history: the previous value). Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NetworkBitStream;

class StatePacker
{
public:
    StatePacker(NetworkBitStream& stream, bool reading);
    StatePacker(NetworkBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                int32_t previousLength, bool reading);

    void Serialize(bool& value);
    void Serialize(float& value, float epsilon);

    bool IsReading() const { return m_Reading; }
    bool Changed() const { return m_Changed; }
    bool Ok() const { return m_Ok; }

private:
    // The previous state's next `size` bytes (zeros past its end); the read position advances.
    void TakePrevious(void* out, size_t size);
    void Append(const void* bytes, size_t size);

    NetworkBitStream& m_Stream;
    const uint8_t* m_PreviousState = nullptr;
    int32_t m_PreviousLength = 0;
    int32_t m_HistoryReadPosition = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    bool m_Changed = false;
    bool m_Reading = false;
    bool m_Ok = true;
};
