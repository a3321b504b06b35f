// `StatePacker`: the typed value serializer of network state messages over the kit's bit stream,
// made for one message. Without history every value is written in full (a bool as one bit, a byte
// as 8 bits, an integer and a float as 32 bits big-endian, a view ID compressed, a byte block as
// its bytes without the length) and the message counts as changed. With history (a new-state buffer given)
// each value is compared with the previous state: a float within its epsilon writes one 0 bit and
// keeps the previous value, otherwise one 1 bit and the value (bytes, integers and view IDs the
// same, unchanged when equal); a bool is always written as one bit and counts as changed only when
// it differs. Vectors and quaternions are independent floats (x y z w). Values are appended to the
// new state in native form (a bool as one byte, a byte as one, an integer and a float as four, a
// view ID as its twelve bytes), so it can be the next message's previous state. Byte blocks are
// always written in full and never kept in the new state. A previous
// state shorter than the values compares them with zero.
//
// Reading never stops at the end of the stream: it clears `Ok` and leaves the destination as it was
// (with history: the previous value). Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NetworkBitStream;
struct NetworkViewID;
struct Quaternionf;
struct Vector3f;

class StatePacker
{
public:
    StatePacker(NetworkBitStream& stream, bool reading);
    StatePacker(NetworkBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                int32_t previousLength, bool reading);

    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float epsilon);
    void Serialize(Vector3f& value, float epsilon);
    void Serialize(Quaternionf& value, float epsilon);
    void Serialize(NetworkViewID& value);
    // Exactly `length` bytes; a short stream leaves the block as it was.
    void Serialize(uint8_t* bytes, size_t length);

    bool IsReading() const { return m_Reading; }
    bool Changed() const { return m_Changed; }
    bool Ok() const { return m_Ok; }

private:
    // The previous state's next `size` bytes (zeros past its end); the read position advances.
    void TakePrevious(void* out, size_t size);
    void Append(const void* bytes, size_t size);
    // The byte, integer and view ID forms: `write` and `read` move one value to or from the stream.
    template <typename T, typename Write, typename Read>
    void SerializeEqualityValue(T& value, Write write, Read read);

    NetworkBitStream& m_Stream;
    const uint8_t* m_PreviousState = nullptr;
    int32_t m_PreviousLength = 0;
    int32_t m_HistoryReadPosition = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    bool m_Changed = false;
    bool m_Reading = false;
    bool m_Ok = true;
};
