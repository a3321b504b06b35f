/*
 * Turns base64 text into bytes and bytes into base64 text, with one lookup table, built at compile
 * time, behind both decoders. The strict path runs from Base64::decodeString through
 * Base64DecodeBuffer to DecodeChecked, which validates and writes in a single pass. Where the
 * caller's buffer might be too small for that, Base64DecodeBuffer first scans the text for
 * validity and size, then runs DecodeChecked on text it knows to be good. The scan and the decoder
 * must therefore accept exactly the same texts. The lenient decoder in NSDataBase64Additions
 * shares the table but skips what the strict one refuses.
 */
#include "host/native/Base64.h"

namespace
{
// Both markers have the bit of value 64 set while alphabet values stay below 64, so OR-ing several
// entries and comparing with 64 finds a marker among them in one test.
constexpr std::uint8_t kInvalid = 127;
constexpr std::uint8_t kPad = 64;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte value has its entry, so no lookup needs a range check first.
struct DecodeTable
{
    std::uint8_t entries[256];
    constexpr DecodeTable() : entries()
    {
        // The fill comes first, so whatever the two later steps do not overwrite stays invalid.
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
    // The caller still advances by one afterwards, which moves past the line feed in both cases.
    if (input[i] == '\n')
        return true;
    if (input[i] == '\r' && i + 1 < length && input[i + 1] == '\n')
    {
        ++i;
        return true;
    }
    return false;
}

// The most bytes a text of the length can decode to (every byte significant).
std::size_t DecodedBound(std::ptrdiff_t inputLength)
{
    // The quarter is rounded down and one is added, so the bound is never short: 8 characters give
    // 8 - 2 + 1 = 7 for at most 6 bytes.
    const auto length = static_cast<std::size_t>(inputLength);
    return length - length / 4 + 1;
}

// Checks and decodes in one pass into an output known to hold every byte the text can give;
// `written` counts the bytes written before the text turned out invalid, if it did.
int DecodeChecked(std::uint8_t* output, const char* input, std::ptrdiff_t inputLength, std::size_t& written)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(input);
    written = 0;
    std::uint32_t bits = 0;
    int inGroup = 0;
    int groupPads = 0;
    int pads = 0;
    for (std::ptrdiff_t i = 0; i < inputLength;)
    {
        // Whole groups of four alphabet characters decode in one step, two at a time where they
        // can (after an "=" the byte-wise path below refuses them).
        if (inGroup == 0 && pads == 0)
        {
            std::uint8_t* out = output + written;
            for (; i + 8 <= inputLength; i += 8, out += 6)
            {
                const unsigned char* p = bytes + i;
                const std::uint32_t a = kTable.entries[p[0]], b = kTable.entries[p[1]], c = kTable.entries[p[2]],
                                    d = kTable.entries[p[3]], e = kTable.entries[p[4]], f = kTable.entries[p[5]],
                                    g = kTable.entries[p[6]], h = kTable.entries[p[7]];
                // A line break, pad or bad character among the eight ends the run with none of
                // them consumed; the steps below find out which it was.
                if ((a | b | c | d | e | f | g | h) >= 64)
                    break;
                const std::uint32_t first = a << 18 | b << 12 | c << 6 | d;
                const std::uint32_t second = e << 18 | f << 12 | g << 6 | h;
                out[0] = static_cast<std::uint8_t>(first >> 16);
                out[1] = static_cast<std::uint8_t>(first >> 8);
                out[2] = static_cast<std::uint8_t>(first);
                out[3] = static_cast<std::uint8_t>(second >> 16);
                out[4] = static_cast<std::uint8_t>(second >> 8);
                out[5] = static_cast<std::uint8_t>(second);
            }
            for (; i + 4 <= inputLength; i += 4, out += 3)
            {
                const std::uint32_t a = kTable.entries[bytes[i]], b = kTable.entries[bytes[i + 1]],
                                    c = kTable.entries[bytes[i + 2]], d = kTable.entries[bytes[i + 3]];
                if ((a | b | c | d) >= 64)
                    break;
                // Four 6-bit values make 24 bits, cut into three bytes: "TWFu" is 19, 22, 5, 46,
                // which joins to 0x4D616E, the text "Man".
                const std::uint32_t group = a << 18 | b << 12 | c << 6 | d;
                out[0] = static_cast<std::uint8_t>(group >> 16);
                out[1] = static_cast<std::uint8_t>(group >> 8);
                out[2] = static_cast<std::uint8_t>(group);
            }
            // The byte-wise path appends at `written`, so the count has to catch up before it
            // takes over.
            written = static_cast<std::size_t>(out - output);
            // The groups may have used up the text, and SkipLineBreak reads the byte at `i`
            // without a bound check of its own.
            if (i >= inputLength)
                break;
        }
        if (SkipLineBreak(input, inputLength, i))
        {
            ++i;
            continue;
        }
        const std::uint8_t value = kTable.entries[bytes[i++]];
        if (value == kInvalid)
            return kBase64InvalidInput;
        if (value == kPad)
        {
            // `pads` counts over the whole text and is not reset with the group, so after "QQQ=" a
            // further letter is refused and the fast path stays off. `groupPads` tells how many
            // bytes the current group loses.
            if (++pads > 2)
                return kBase64InvalidInput;
            ++groupPads;
        }
        else if (pads > 0)
            return kBase64InvalidInput;
        // A pad shifts in zero bits, which keeps the real bits of a short group at the positions
        // the byte extraction expects.
        bits = (bits << 6) | (value == kPad ? 0u : value);
        if (++inGroup < 4)
            continue;
        // For "QQ==" the two pads leave one byte: 16 and 16 put 0x41 in the top eight bits, the
        // letter "A".
        const int count = 3 - groupPads;
        for (int k = 0; k < count; ++k)
            output[written++] = static_cast<std::uint8_t>(bits >> (16 - 8 * k));
        bits = 0;
        inGroup = 0;
        groupPads = 0;
    }
    return kBase64Success;
}
} // namespace

int Base64DecodeBuffer(std::uint8_t* output, std::size_t* outputLength, const char* input, std::ptrdiff_t inputLength)
{
    if (inputLength <= 0 || input == nullptr || outputLength == nullptr)
        return kBase64Success;
    std::size_t written = 0;
    // With room for any outcome the text is checked while it is decoded; an invalid text leaves
    // the buffer's contents unspecified.
    if (output != nullptr && *outputLength >= DecodedBound(inputLength))
    {
        const int code = DecodeChecked(output, input, inputLength, written);
        if (code == kBase64Success)
            *outputLength = written;
        return code;
    }
    // The buffer is absent or below the bound, so this pass only counts and checks, and nothing is
    // written until the whole text is accepted.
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
        // The run above may have stopped exactly at the end of the text, where reading another
        // byte would be out of bounds.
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
    // Rounds the bits up to whole bytes, so it can exceed the final length: "abcdef" asks for (36
    // + 7) / 8 = 5 bytes but decodes to 3, as its last two characters form no full group.
    const std::size_t needed = (significant * 6 + 7) / 8;
    if (output == nullptr || *outputLength < needed)
    {
        *outputLength = needed;
        return kBase64BufferTooSmall;
    }
    // The result code needs no look here, because the scan above has already applied the same
    // rules to the same text.
    DecodeChecked(output, input, inputLength, written);
    *outputLength = written;
    return kBase64Success;
}

std::vector<std::uint8_t> Base64::decodeString(const std::string& text)
{
    const auto inputLength = static_cast<std::ptrdiff_t>(text.size());
    // Base64DecodeBuffer leaves the length as it was for empty input, so without this return the
    // one spare byte of the bound would come back as data.
    if (inputLength == 0)
        return {};
    std::vector<std::uint8_t> bytes(DecodedBound(inputLength));
    std::size_t length = bytes.size();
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
            // The characters gathered before the pad decide the bytes: one or two give one byte,
            // three give two, none gives nothing.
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
        // A pad after a single character still reads the second slot, which must then be zero and
        // not a value of the previous group.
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
        // The last group may hold one or two bytes; the missing ones count as zero bits and their
        // characters become "=".
        const std::size_t present = data.size() - i < 3 ? data.size() - i : 3;
        const std::uint32_t bits = std::uint32_t{data[i]} << 16 | (present > 1 ? std::uint32_t{data[i + 1]} << 8 : 0u) |
                                   (present > 2 ? std::uint32_t{data[i + 2]} : 0u);
        text += kAlphabet[bits >> 18 & 63];
        text += kAlphabet[bits >> 12 & 63];
        text += present > 1 ? kAlphabet[bits >> 6 & 63] : '=';
        text += present > 2 ? kAlphabet[bits & 63] : '=';
        lineCount += 4;
        // With a line length of 6 the break comes after 8 characters, since 4 is still below it
        // and groups are not split. A last group that fills its line gets a line feed too.
        if (lineLength > 0 && lineCount >= lineLength)
        {
            text += '\n';
            lineCount = 0;
        }
    }
    return text;
}
