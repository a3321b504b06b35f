// Crc32Helper: the game's CRC-32 (the reflected polynomial 0xEDB88320 of zip and PNG, zlib's
// table-driven one), updated into a register that starts at all ones; the checksum is the
// register's complement. One register per helper; any thread for distinct helpers.
#pragma once

#include <cstddef>
#include <cstdint>

class Crc32Helper
{
public:
    void Reset() { m_Register = 0xFFFFFFFFu; }
    void Update(const uint8_t* bytes, size_t count);
    uint32_t GetRegister() const { return m_Register; }
    uint32_t GetChecksum() const { return ~m_Register; }

private:
    uint32_t m_Register = 0xFFFFFFFFu;
};
