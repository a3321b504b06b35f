// Hexadecimal text of byte strings, digests and GUID words. Pure functions: any thread may call
// them. Output buffers are the caller's and are written without a terminating zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Two lower-case digits per byte, high nibble first: 2 x count characters.
void BytesToHex(const void* bytes, size_t count, char* characters);
std::string BytesToHexString(const void* bytes, size_t count);

// Reads 2 x byteCount characters, high nibble first. "0"-"9", "A"-"Z" and "a"-"z" count as
// digit - "0", letter - "A" + 10 and letter - "a" + 10; nothing is validated, so other characters
// give meaningless (but defined) bytes.
void HexToBytes(const char* characters, size_t byteCount, void* bytes);

// The 32-character text of a 16-byte digest.
std::string HashToHexString(const uint8_t digest[16]);

// Each of the four words as 8 lower-case digits, least significant nibble first (0x12345678
// gives "87654321"), words in order: 32 characters.
void GUIDToString(const uint32_t words[4], char characters[32]);
std::string GUIDToString(const uint32_t words[4]);
