// Base64 (standard alphabet, "=" padding) helpers of the native payment glue, apart from the crypto
// library's block encoder used for signatures.
//
// `Base64DecodeBuffer` is the strict decoder with exact result codes: 0 success (the output length
// is written back, 0 for input without significant characters), -16 output buffer too small (the
// needed size is written back, nothing is decoded), -18 invalid input (a character outside the
// alphabet, a lone carriage return, a third "=", or an alphabet character after an "="). CR LF
// pairs and line feeds are skipped. The needed size counts every significant character, "="
// included, as 6 bits, so "QQ==" asks for 3 bytes and decodes to one. An incomplete last group
// gives no bytes. A buffer of at least 3/4 of the input's length plus one is filled while the
// text is checked (one pass; an invalid text may leave bytes in it); a smaller one is written only
// after the whole text passed the check.
//
// `NSDataBase64Additions` holds the lenient decoder (characters outside the alphabet are skipped,
// the first "=" ends the text) and the encoder with an optional line length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kBase64Success = 0;
constexpr int kBase64BufferTooSmall = -16;
constexpr int kBase64InvalidInput = -18;

// `output` may be null only together with `*outputLength` 0 (a size query).
int Base64DecodeBuffer(std::uint8_t* output, std::size_t* outputLength, const char* input, std::ptrdiff_t inputLength);

class Base64
{
public:
    // The decoded bytes; empty when the text is invalid or has no significant characters.
    static std::vector<std::uint8_t> decodeString(const std::string& text);
};

class NSDataBase64Additions
{
public:
    // Lenient decoding; a null text gives empty data.
    static std::vector<std::uint8_t> dataWithBase64EncodedString(const char* text);
    static std::vector<std::uint8_t> initWithBase64EncodedString(const char* text) { return dataWithBase64EncodedString(text); }
    static std::string base64Encoding(const std::vector<std::uint8_t>& data) { return base64EncodingWithLineLength(data, 0); }
    // A line feed follows each group of four characters that brings the line to `lineLength` or
    // past it (lines break only between groups); 0 means no line breaks.
    static std::string base64EncodingWithLineLength(const std::vector<std::uint8_t>& data, std::size_t lineLength);
};
