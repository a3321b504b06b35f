// Feeds arbitrary bytes to both base64 decoders of the native payment glue; the first byte picks
// the output buffer's size for the strict decoder. The strict decoder must never write past the
// buffer, must agree with its own size query whatever the buffer's size, and a text the encoder
// wrote must decode back.
#include "host/native/Base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    const std::size_t bufferSize = data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<std::ptrdiff_t>(size - 1);
    std::vector<std::uint8_t> buffer(bufferSize + 1, 0xA5);
    std::size_t outLength = bufferSize;
    const int code = Base64DecodeBuffer(buffer.data(), &outLength, text, length);
    if (buffer[bufferSize] != 0xA5 || (code == 0 && outLength > bufferSize))
        std::abort();
    std::size_t needed = 0;
    const int query = Base64DecodeBuffer(nullptr, &needed, text, length);
    if ((code == -18) != (query == -18))
        std::abort();
    const std::vector<std::uint8_t> strict = Base64::decodeString(std::string(text, static_cast<std::size_t>(length)));
    const std::string nulTerminated(text, static_cast<std::size_t>(length));
    const std::vector<std::uint8_t> lenient = NSDataBase64Additions::dataWithBase64EncodedString(nulTerminated.c_str());
    const std::vector<std::uint8_t> raw(data + 1, data + size);
    const std::string encoded = NSDataBase64Additions::base64EncodingWithLineLength(raw, bufferSize % 80);
    if (Base64::decodeString(encoded) != raw || NSDataBase64Additions::dataWithBase64EncodedString(encoded.c_str()) != raw)
        std::abort();
    if (!strict.empty() && strict.size() > needed)
        std::abort();
    // A buffer of the asked size (checked first, then decoded) gives what a roomy one does.
    if (query == -16)
    {
        std::vector<std::uint8_t> exact(needed);
        std::size_t exactLength = needed;
        if (Base64DecodeBuffer(exact.data(), &exactLength, text, length) != 0)
            std::abort();
        exact.resize(exactLength);
        if (exact != strict)
            std::abort();
    }
    static_cast<void>(lenient);
    return 0;
}
