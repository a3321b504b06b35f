// `NetworkViewID`: the address of a networked object on the wire. Scene identifiers (`m_Type` 1)
// are stored with the object in the scene and carry a level prefix set at load; allocated
// identifiers (`m_Type` 0) are handed out at run time from batches. The zero identifier means none.
//
// Compressed encoding (the first form that fits; bits in order):
//   scene, id <= 1023, prefix <= 15:       0, 0, 4 bits prefix, 10 bits id        (16 bits)
//   scene, id <= 16383, prefix <= 32767:   1, 0, 0, 15 bits prefix, 14 bits id   (32 bits)
//   allocated, id <= 16383:                0, 1, 14 bits id                      (16 bits)
//   allocated, id <= 2^29 - 1:             1, 0, 1, 29 bits id                   (32 bits)
// The first bit selects 16 bits or longer, the second (longer) 32 or 64 bits (64 is read, never
// written: it carries only the type bit); then the type bit, 1 = allocated. An identifier that fits
// no form writes nothing. Plain value type.
#pragma once

#include <cstdint>
#include <string>

class NetworkBitStream;

struct NetworkViewID
{
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = 0;

    static NetworkViewID Scene(uint32_t id) { return NetworkViewID{0, id, 1}; }
    static NetworkViewID Allocated(uint32_t id) { return NetworkViewID{0, id, 0}; }

    bool IsNone() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == 0; }
    bool IsScene() const { return m_Type == 1; }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }

    // "SceneID: %u Level Prefix: %u" or "AllocatedID: %u".
    std::string ToString() const;
    // Whether the identifier fits a form (otherwise nothing was written).
    bool Write(NetworkBitStream& stream) const;
    // On failure the identifier is the zero identifier.
    bool Read(NetworkBitStream& stream);

    friend bool operator==(const NetworkViewID&, const NetworkViewID&) = default;
};
