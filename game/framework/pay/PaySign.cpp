#include "game/framework/pay/PaySign.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cerrno>
#include <sys/random.h>

namespace PaySign
{
namespace
{
// The MD5 implementation fetched once, and a digest context per thread, reused.
const EVP_MD* Md5()
{
    static EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md5;
}

struct ContextHolder
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~ContextHolder() { EVP_MD_CTX_free(context); }
};

std::string Hex(const unsigned char* digest, unsigned int length, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i)
    {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 15];
    }
    return hex;
}

std::string DigestOf(std::initializer_list<std::string_view> pieces, bool upper)
{
    thread_local ContextHolder holder;
    if (holder.context == nullptr || Md5() == nullptr || EVP_DigestInit_ex(holder.context, Md5(), nullptr) != 1)
        return std::string();
    for (std::string_view piece : pieces)
        EVP_DigestUpdate(holder.context, piece.data(), piece.size());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(holder.context, digest, &length) != 1)
        return std::string();
    return Hex(digest, length, upper);
}
} // namespace

std::string Md5HexOf(std::initializer_list<std::string_view> pieces)
{
    return DigestOf(pieces, false);
}

std::string Md5Hex(std::string_view text, bool upper)
{
    return DigestOf({text}, upper);
}

bool SignaturesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string XmlEscape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value)
    {
        switch (c)
        {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

bool RandomLetters(int32_t count, std::string& out)
{
    out.clear();
    while (static_cast<int32_t>(out.size()) < count)
    {
        unsigned char bytes[64];
        const ssize_t got = getrandom(bytes, sizeof bytes, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t i = 0; i < got && static_cast<int32_t>(out.size()) < count; ++i)
        {
            // 52 letters; bytes of 208 and above are dropped so every letter is equally likely.
            if (bytes[i] >= 208)
                continue;
            const int letter = bytes[i] % 52;
            out += letter < 26 ? static_cast<char>('A' + letter) : static_cast<char>('a' + letter - 26);
        }
    }
    return true;
}
} // namespace PaySign
