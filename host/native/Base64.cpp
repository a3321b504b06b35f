#include "host/native/Base64.h"

namespace
{
constexpr std::uint8_t kInvalid = 127;
constexpr std::uint8_t kPad = 64;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable
{
    std::uint8_t entries[128];
    constexpr DecodeTable() : entries()
    {
        for (auto& entry : entries)
            entry = kInvalid;
        for (int i = 0; i < 64; ++i)
            entries[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
        entries[static_cast<unsigned char>('=')] = kPad;
    }
};
constexpr DecodeTable kTable;

// True for the line-break bytes the strict decoder skips at `i`: a line feed, or a carriage return
// directly followed by a line feed (then `i` steps over the pair).
bool SkipLineBreak(const char* input, std::ptrdiff_t length, std::ptrdiff_t& i)
{
    if (input[i] == '\n')
        return true;
    if (input[i] == '\r' && i + 1 < length && input[i + 1] == '\n')
    {
        ++i;
        return true;
    }
    return false;
}
} // namespace

int Base64DecodeBuffer(std::uint8_t* output, std::size_t* outputLength, const char* input, std::ptrdiff_t inputLength)
{
    if (inputLength <= 0 || input == nullptr || outputLength == nullptr)
        return kBase64Success;
    std::size_t significant = 0;
    int pads = 0;
    const auto* scan = reinterpret_cast<const unsigned char*>(input);
    for (std::ptrdiff_t i = 0; i < inputLength; ++i)
    {
        // Runs of eight plain alphabet characters are counted at once.
        while (pads == 0 && i + 8 <= inputLength &&
               ((scan[i] | scan[i + 1] | scan[i + 2] | scan[i + 3] | scan[i + 4] | scan[i + 5] | scan[i + 6] | scan[i + 7]) & 0x80) == 0 &&
               (kTable.entries[scan[i]] | kTable.entries[scan[i + 1]] | kTable.entries[scan[i + 2]] | kTable.entries[scan[i + 3]] |
                kTable.entries[scan[i + 4]] | kTable.entries[scan[i + 5]] | kTable.entries[scan[i + 6]] | kTable.entries[scan[i + 7]]) < 64)
        {
            significant += 8;
            i += 8;
        }
        if (i >= inputLength)
            break;
        const auto code = scan[i];
        if (code < 128 && kTable.entries[code] < 64 && pads == 0)
        {
            ++significant;
            continue;
        }
        if (SkipLineBreak(input, inputLength, i))
            continue;
        if (code >= 128 || kTable.entries[code] == kInvalid)
            return kBase64InvalidInput;
        if (kTable.entries[code] == kPad)
        {
            if (++pads > 2)
                return kBase64InvalidInput;
        }
        else if (pads > 0)
            return kBase64InvalidInput;
        ++significant;
    }
    if (significant == 0)
    {
        *outputLength = 0;
        return kBase64Success;
    }
    const std::size_t needed = (significant * 6 + 7) / 8;
    if (output == nullptr || *outputLength < needed)
    {
        *outputLength = needed;
        return kBase64BufferTooSmall;
    }
    std::size_t written = 0;
    std::uint32_t bits = 0;
    int inGroup = 0;
    int groupPads = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input);
    for (std::ptrdiff_t i = 0; i < inputLength;)
    {
        // Whole groups of four alphabet characters (the input is valid by now, so every byte
        // below 128 has its entry) decode in one step.
        if (inGroup == 0 && i + 4 <= inputLength)
        {
            const std::uint8_t a = kTable.entries[bytes[i]], b = kTable.entries[bytes[i + 1]],
                               c = kTable.entries[bytes[i + 2]], d = kTable.entries[bytes[i + 3]];
            if ((a | b | c | d) < 64)
            {
                const std::uint32_t group = std::uint32_t{a} << 18 | std::uint32_t{b} << 12 | std::uint32_t{c} << 6 | d;
                output[written] = static_cast<std::uint8_t>(group >> 16);
                output[written + 1] = static_cast<std::uint8_t>(group >> 8);
                output[written + 2] = static_cast<std::uint8_t>(group);
                written += 3;
                i += 4;
                continue;
            }
        }
        const char character = input[i++];
        if (character == '\r' || character == '\n')
            continue;
        const std::uint8_t value = kTable.entries[static_cast<unsigned char>(character)];
        if (value == kPad)
            ++groupPads;
        bits = (bits << 6) | (value == kPad ? 0u : value);
        if (++inGroup < 4)
            continue;
        const int count = 3 - groupPads;
        for (int k = 0; k < count; ++k)
            output[written++] = static_cast<std::uint8_t>(bits >> (16 - 8 * k));
        bits = 0;
        inGroup = 0;
        groupPads = 0;
    }
    *outputLength = written;
    return kBase64Success;
}

std::vector<std::uint8_t> Base64::decodeString(const std::string& text)
{
    std::size_t length = 0;
    const auto inputLength = static_cast<std::ptrdiff_t>(text.size());
    if (Base64DecodeBuffer(nullptr, &length, text.data(), inputLength) != kBase64BufferTooSmall)
        return {};
    std::vector<std::uint8_t> bytes(length);
    if (Base64DecodeBuffer(bytes.data(), &length, text.data(), inputLength) != kBase64Success)
        return {};
    bytes.resize(length);
    return bytes;
}

std::vector<std::uint8_t> NSDataBase64Additions::dataWithBase64EncodedString(const char* text)
{
    std::vector<std::uint8_t> bytes;
    if (text == nullptr)
        return bytes;
    std::uint8_t group[4] = {};
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        const auto code = static_cast<unsigned char>(*p);
        const std::uint8_t value = code < 128 ? kTable.entries[code] : kInvalid;
        if (value == kInvalid)
            continue;
        if (value == kPad)
        {
            if (count == 1 || count == 2)
                bytes.push_back(static_cast<std::uint8_t>(group[0] << 2 | group[1] >> 4));
            else if (count == 3)
            {
                bytes.push_back(static_cast<std::uint8_t>(group[0] << 2 | group[1] >> 4));
                bytes.push_back(static_cast<std::uint8_t>(group[1] << 4 | group[2] >> 2));
            }
            return bytes;
        }
        group[count++] = value;
        if (count < 4)
            continue;
        bytes.push_back(static_cast<std::uint8_t>(group[0] << 2 | group[1] >> 4));
        bytes.push_back(static_cast<std::uint8_t>(group[1] << 4 | group[2] >> 2));
        bytes.push_back(static_cast<std::uint8_t>(group[2] << 6 | group[3]));
        count = 0;
        group[1] = group[2] = 0;
    }
    return bytes;
}

std::string NSDataBase64Additions::base64EncodingWithLineLength(const std::vector<std::uint8_t>& data, std::size_t lineLength)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4 + (lineLength > 0 ? data.size() / lineLength + 1 : 0));
    std::size_t lineCount = 0;
    for (std::size_t i = 0; i < data.size(); i += 3)
    {
        const std::size_t present = data.size() - i < 3 ? data.size() - i : 3;
        const std::uint32_t bits = std::uint32_t{data[i]} << 16 | (present > 1 ? std::uint32_t{data[i + 1]} << 8 : 0u) |
                                   (present > 2 ? std::uint32_t{data[i + 2]} : 0u);
        text += kAlphabet[bits >> 18 & 63];
        text += kAlphabet[bits >> 12 & 63];
        text += present > 1 ? kAlphabet[bits >> 6 & 63] : '=';
        text += present > 2 ? kAlphabet[bits & 63] : '=';
        lineCount += 4;
        if (lineLength > 0 && lineCount >= lineLength)
        {
            text += '\n';
            lineCount = 0;
        }
    }
    return text;
}
