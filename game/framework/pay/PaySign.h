// PaySign: the digests and texts of payment orders: the MD5 digest of a text's UTF-8 bytes as 32
// hexadecimal digits (OpenSSL's EVP digest), the comparison of two signatures in constant time
// (OpenSSL's CRYPTO_memcmp: a reply signature never leaks how much of it matched), the escaping
// of XML's five special characters in a value, and random letters from the system's CSPRNG
// (getrandom). Stateless; any thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace PaySign
{
std::string Md5Hex(std::string_view text, bool upper = false);
// The digest of the pieces joined, without joining them (lower case).
std::string Md5HexOf(std::initializer_list<std::string_view> pieces);
// False for signatures of different lengths.
bool SignaturesEqual(std::string_view a, std::string_view b);
std::string XmlEscape(std::string_view value);
// count letters, each of either case with equal chance; the empty text for 0 or less. The bytes
// come from getrandom; a failing source gives false (and the text so far).
bool RandomLetters(int32_t count, std::string& out);
} // namespace PaySign
