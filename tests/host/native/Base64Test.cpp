// The strict decoder's result codes and sizes, the lenient decoder and the wrapping encoder.
#include "host/native/Base64.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
} // namespace

TEST(Base64DecodeBufferTest, ResultCodesAndSizes)
{
    struct Case
    {
        const char* input;
        int code;
        std::size_t needed; // the size asked for by a size query (0 when the query succeeds)
        std::string decoded;
    };
    const std::string longText(76, 'Q');
    const Case cases[] = {
        {"QQ==", kBase64BufferTooSmall, 3, "A"},
        {"QQ", kBase64BufferTooSmall, 2, ""},
        {"QUJD", kBase64BufferTooSmall, 3, "ABC"},
        {"QUI=", kBase64BufferTooSmall, 3, "AB"},
        {"QU\r\nJD\n", kBase64BufferTooSmall, 3, "ABC"},
        {"\r\n\n", kBase64Success, 0, ""},
        {"QQ===", kBase64InvalidInput, 0, ""},
        {"QQ=A", kBase64InvalidInput, 0, ""},
        {"QU\rJD", kBase64InvalidInput, 0, ""},
        {"QU JD", kBase64InvalidInput, 0, ""},
        {"QU\xc3\xa9JD", kBase64InvalidInput, 0, ""},
        {"QUJDQUJDQUJDQUJDQQ==", kBase64BufferTooSmall, 15, "ABCABCABCABCA"},
        {"QUJDQU\nJDQUJDQUJD", kBase64BufferTooSmall, 12, "ABCABCABCABC"},
        {"QUJDQUJDQUJDQ*JD", kBase64InvalidInput, 0, ""},
        {"QUJDQUJDQQ==QUJDQUJD", kBase64InvalidInput, 0, ""},
        {"QUJDQUJD\x80UJDQUJD", kBase64InvalidInput, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        const auto length = static_cast<std::ptrdiff_t>(std::string(c.input).size());
        std::size_t size = 0;
        ASSERT_EQ(Base64DecodeBuffer(nullptr, &size, c.input, length), c.code);
        EXPECT_EQ(size, c.needed);
        // A buffer with room for any outcome is decoded while it is checked: the same outcome.
        std::vector<std::uint8_t> roomy(static_cast<std::size_t>(length) + 8);
        std::size_t roomyLength = roomy.size();
        const int roomyCode = Base64DecodeBuffer(roomy.data(), &roomyLength, c.input, length);
        EXPECT_EQ(roomyCode, c.code == kBase64InvalidInput ? kBase64InvalidInput : kBase64Success);
        if (roomyCode == kBase64Success)
        {
            EXPECT_EQ(std::string(roomy.begin(), roomy.begin() + static_cast<std::ptrdiff_t>(roomyLength)), c.decoded);
        }
        if (c.code != kBase64BufferTooSmall)
            continue;
        std::vector<std::uint8_t> out(size + 1, 0xEE);
        std::size_t outLength = size;
        ASSERT_EQ(Base64DecodeBuffer(out.data(), &outLength, c.input, length), kBase64Success);
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(outLength)), c.decoded);
        EXPECT_EQ(out[size], 0xEE) << "wrote past the needed size";
        EXPECT_EQ(Base64::decodeString(c.input), Bytes(c.decoded));
    }
    // A buffer one byte short is refused without a write; an empty input asks nothing.
    std::uint8_t shortBuffer[2] = {0xEE, 0xEE};
    std::size_t shortLength = 2;
    EXPECT_EQ(Base64DecodeBuffer(shortBuffer, &shortLength, "QUJD", 4), kBase64BufferTooSmall);
    EXPECT_EQ(shortLength, 3u);
    EXPECT_EQ(shortBuffer[0], 0xEE);
    EXPECT_EQ(Base64DecodeBuffer(nullptr, &shortLength, "", 0), kBase64Success);
    EXPECT_TRUE(Base64::decodeString("QQ=A").empty());
}

TEST(Base64DecodeBufferTest, WrappedLinesDecodeLikeOneLine)
{
    std::vector<std::uint8_t> data(200);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const std::string oneLine = NSDataBase64Additions::base64Encoding(data);
    std::string wrapped;
    for (std::size_t i = 0; i < oneLine.size(); i += 76)
        wrapped += oneLine.substr(i, 76) + "\r\n";
    EXPECT_EQ(Base64::decodeString(wrapped), data);
    EXPECT_EQ(Base64::decodeString(oneLine), data);
    EXPECT_EQ(NSDataBase64Additions::dataWithBase64EncodedString(wrapped.c_str()), data);
}

TEST(Base64AdditionsTest, LenientDecoding)
{
    struct Case
    {
        const char* input;
        std::string decoded;
    };
    const Case cases[] = {
        {"QQ==", "A"},         {"QQ", ""},     {"QUI=", "AB"},           {"Q U\tJ*D", "ABC"},
        {"=QUJD", ""},         {"QUJDQ=", "ABC\x40"}, {"QUJD=QUJD", "ABC"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSDataBase64Additions::initWithBase64EncodedString(c.input), Bytes(c.decoded)) << c.input;
    EXPECT_TRUE(NSDataBase64Additions::dataWithBase64EncodedString(nullptr).empty());
}

TEST(Base64AdditionsTest, EncodingAndLineLengths)
{
    EXPECT_EQ(NSDataBase64Additions::base64Encoding(Bytes("A")), "QQ==");
    EXPECT_EQ(NSDataBase64Additions::base64Encoding(Bytes("AB")), "QUI=");
    EXPECT_EQ(NSDataBase64Additions::base64Encoding(Bytes("\xff\xfe\xfd")), "//79");
    EXPECT_EQ(NSDataBase64Additions::base64Encoding({}), "");

    const std::vector<std::uint8_t> bytes57(57, 0x5A);
    const std::string line = NSDataBase64Additions::base64EncodingWithLineLength(bytes57, 76);
    ASSERT_EQ(line.size(), 77u);
    EXPECT_EQ(line.find('\n'), 76u);
    // A line length that is not a multiple of 4 breaks after the group that reaches or passes it.
    const std::string odd = NSDataBase64Additions::base64EncodingWithLineLength(Bytes("ABCDEFGHI"), 5);
    EXPECT_EQ(odd, "QUJDREVG\nR0hJ");
    EXPECT_EQ(NSDataBase64Additions::base64EncodingWithLineLength(Bytes("ABCDEF"), 0), "QUJDREVG");
}
