/*
 * Checks MD5 digests and DES encryption against fixed expected bytes, then checks that bad keys,
 * bad padding and partial blocks raise exceptions. The helpers move bytes between std::vector and
 * managed arrays, and RunCipher pushes a whole input through a CryptoStream into a MemoryStream.
 * Encryptors and decryptors come from separate providers that FipsDes sets up with the same key
 * and IV, which is what lets one undo the other.
 */
#include "platform/runtime/System/Security/Cryptography/CryptoStream.h"
#include "platform/runtime/System/Security/Cryptography/CryptographicException.h"
#include "platform/runtime/System/Security/Cryptography/DESCryptoServiceProvider.h"
#include "platform/runtime/System/Security/Cryptography/MD5.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace System::Security::Cryptography;

namespace
{
// An empty vector gives an array of length zero, not null, so the empty-input cases still pass a
// real array.
System::ArrayOf<uint8_t>* CryptoBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(int32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), array->Data());
    return array;
}
std::vector<uint8_t> CryptoVector(const System::ArrayOf<uint8_t>* array)
{
    return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
}
std::string CryptoHex(const System::ArrayOf<uint8_t>* array)
{
    std::string text;
    for (int32_t i = 0; i < array->GetLength(); ++i)
    {
        // Room for two digits and the terminating zero that snprintf writes. The 02 width keeps
        // leading zeros, so byte 0x0A becomes "0a" and each byte takes exactly two characters.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", array->Data()[i]);
        text += pair;
    }
    return text;
}

// Only the key and IV are set. Mode and padding stay at the provider's defaults, which the tests
// expect to be CBC with PKCS7.
DESCryptoServiceProvider* FipsDes()
{
    DESCryptoServiceProvider* des = Runtime::New<DESCryptoServiceProvider>();
    des->set_Key(CryptoBytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
    des->set_IV(CryptoBytes({0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF}));
    return des;
}

std::vector<uint8_t> RunCipher(SymmetricTransform* transform, const std::vector<uint8_t>& input)
{
    System::IO::MemoryStream* memory = Runtime::New<System::IO::MemoryStream>();
    CryptoStream* stream = Runtime::New<CryptoStream>(memory, transform, CryptoStreamMode::Write);
    // In two writes, the first not a whole number of blocks.
    const int32_t first = int32_t(std::min<size_t>(5, input.size()));
    System::ArrayOf<uint8_t>* bytes = CryptoBytes(input);
    // With 24 bytes the writes carry 5 and 19, so the stream has to hold a partial block between
    // calls. An empty input makes two writes of zero bytes.
    stream->Write(bytes, 0, first);
    stream->Write(bytes, first, bytes->GetLength() - first);
    // Must come before ToArray: the last block and its padding are settled only here, so bytes
    // copied earlier could lack the end. For a decryptor, this is also where bad padding or a
    // partial block can be found at the latest.
    stream->FlushFinalBlock();
    std::vector<uint8_t> out = CryptoVector(memory->ToArray());
    stream->Close();
    return out;
}
class CryptographyTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};
} // namespace

TEST_F(CryptographyTest, Md5DigestsOfKnownTexts)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& [text, digest] : cases)
    {
        MD5* md5 = MD5::Create();
        System::ArrayOf<uint8_t>* bytes = CryptoBytes(std::vector<uint8_t>(text.begin(), text.end()));
        EXPECT_EQ(CryptoHex(md5->ComputeHash(bytes)), digest);
        // The second digest comes from the same MD5 object, so ComputeHash must start afresh after
        // each result as well as agree between array and stream.
        EXPECT_EQ(CryptoHex(md5->ComputeHash(Runtime::New<System::IO::MemoryStream>(bytes, false))), digest);
    }
    MD5* cleared = MD5::Create();
    cleared->Clear();
    EXPECT_THROW(cleared->ComputeHash(CryptoBytes({1})), System::Exception*);
}

TEST_F(CryptographyTest, DesCbcMatchesTheStandardExampleAndPadsWithPkcs7)
{
    const std::string text = "Now is the time for all ";
    const std::vector<uint8_t> plain(text.begin(), text.end());
    const std::vector<uint8_t> cipher = RunCipher(FipsDes()->CreateEncryptor(), plain);
    // Covers the three blocks of text only. The fourth block, the padding, is checked by its size
    // and by decrypting back to the same text.
    const std::vector<uint8_t> expected = {0xE5, 0xC7, 0xCD, 0xDE, 0x87, 0x2B, 0xF2, 0x7C, 0x43, 0xE9, 0x34, 0x00,
                                           0x8C, 0x38, 0x9C, 0x0F, 0x68, 0x37, 0x88, 0x49, 0x9A, 0x7C, 0x05, 0xF6};
    ASSERT_EQ(cipher.size(), 32u); // a whole block of padding follows
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 24), expected);
    EXPECT_EQ(RunCipher(FipsDes()->CreateDecryptor(), cipher), plain);
    // The empty text is one block of padding.
    EXPECT_EQ(RunCipher(FipsDes()->CreateEncryptor(), {}).size(), 8u);

    // Read mode gives the same bytes back.
    CryptoStream* reader = Runtime::New<CryptoStream>(Runtime::New<System::IO::MemoryStream>(CryptoBytes(cipher), false),
                                                      FipsDes()->CreateDecryptor(), CryptoStreamMode::Read);
    // Larger than the 24 bytes of plain text, so every read of up to 3 bytes at offset total stays
    // inside the array.
    System::ArrayOf<uint8_t>* out = System::ArrayOf<uint8_t>::New(64);
    int32_t total = 0;
    // Three does not divide the block size of eight, so some reads end inside a block and the
    // reader must keep the rest for the next call. A result of zero ends the loop.
    for (int32_t got; (got = reader->Read(out, total, 3)) > 0;)
        total += got;
    EXPECT_EQ(std::vector<uint8_t>(out->Data(), out->Data() + total), plain);
}

TEST_F(CryptographyTest, DesRefusesBadKeysAndBadPadding)
{
    DESCryptoServiceProvider* des = Runtime::New<DESCryptoServiceProvider>();
    // A DES key is eight bytes long, so three are refused.
    EXPECT_THROW(des->set_Key(CryptoBytes({1, 2, 3})), CryptographicException*);
    EXPECT_THROW(des->set_IV(nullptr), System::Exception*);
    std::vector<uint8_t> cipher = RunCipher(FipsDes()->CreateEncryptor(), {'a', 'b'});
    // The two letters are padded with six bytes of 0x06 to one block. Changing a single cipher
    // byte scrambles the whole decrypted block, so its end no longer reads as valid padding. Key
    // and IV are fixed, so the outcome is the same on every run.
    cipher.back() ^= 0x55;
    EXPECT_THROW(RunCipher(FipsDes()->CreateDecryptor(), cipher), CryptographicException*);
    // Not a whole number of blocks.
    EXPECT_THROW(RunCipher(FipsDes()->CreateDecryptor(), {1, 2, 3}), CryptographicException*);
}
