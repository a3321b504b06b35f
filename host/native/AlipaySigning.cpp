#include "host/native/AlipaySigning.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ApplicationFolders.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
struct KeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

std::string WrapPem(std::string_view header, std::string_view body, std::size_t lineLength, std::string_view footer)
{
    std::string pem(header);
    pem += '\n';
    std::size_t written = 0;
    for (const char c : body)
    {
        if (c == '\r' || c == '\n')
            continue;
        pem += c;
        if (++written % lineLength == 0)
            pem += '\n';
    }
    pem += '\n';
    pem += footer;
    return pem;
}

void AppendPair(std::string& text, const char* key, const std::optional<std::string>& value)
{
    if (!value)
        return;
    if (!text.empty())
        text += '&';
    text += key;
    text += "=\"";
    text += *value;
    text += '"';
}

const EVP_MD* DigestOfSignType(std::string_view signType)
{
    if (signType == "RSA")
        return EVP_sha1();
    if (signType == "RSA2")
        return EVP_sha256();
    return nullptr;
}
} // namespace

std::string Order::description() const
{
    std::string text;
    AppendPair(text, "partner", partner);
    AppendPair(text, "seller_id", seller);
    AppendPair(text, "out_trade_no", tradeNO);
    AppendPair(text, "subject", productName);
    AppendPair(text, "body", productDescription);
    AppendPair(text, "total_fee", amount);
    AppendPair(text, "notify_url", notifyURL);
    AppendPair(text, "service", service);
    AppendPair(text, "payment_type", paymentType);
    AppendPair(text, "_input_charset", inputCharset);
    AppendPair(text, "it_b_pay", itBPay);
    return text;
}

std::string Order::signedString(const std::string& escapedSignature) const
{
    std::string text = description();
    AppendPair(text, "sign", escapedSignature);
    AppendPair(text, "sign_type", signType);
    return text;
}

std::string Base64EncodeData(const std::uint8_t* data, std::size_t length)
{
    std::string text((length + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(length));
    text.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return text;
}

std::string Base64DecodeText(std::string_view text)
{
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (decoded < 0)
        return {};
    std::size_t length = static_cast<std::size_t>(decoded);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && length > 0; --i)
        --length;
    bytes.resize(length);
    return bytes;
}

std::shared_ptr<EVP_PKEY> LoadRsaSigningKey(const char* pemKey)
{
    BIO* bio = BIO_new_mem_buf(pemKey, -1);
    KeyPtr key(bio == nullptr ? nullptr : PEM_read_bio_PrivateKey(bio, nullptr, nullptr, const_cast<char*>("")));
    BIO_free(bio);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
    {
        printf_console("rsa_private read error : private key is NULL\n");
        return nullptr;
    }
    EVP_PKEY_CTX* check = EVP_PKEY_CTX_new(key.get(), nullptr);
    const bool sound = check != nullptr && EVP_PKEY_check(check) == 1;
    EVP_PKEY_CTX_free(check);
    if (!sound || EVP_PKEY_get_size(key.get()) > static_cast<int>(kRsaSignatureCapacity))
        return nullptr;
    return std::shared_ptr<EVP_PKEY>(key.release(), KeyDeleter());
}

int RsaSignWithKey(EVP_PKEY* key, const std::uint8_t* data, std::size_t length, std::uint8_t* signature,
                   unsigned* signatureLength, std::string_view signType)
{
    const EVP_MD* digest = DigestOfSignType(signType);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t size = kRsaSignatureCapacity;
    const bool signedOk = key != nullptr && digest != nullptr && context != nullptr &&
                          EVP_DigestSignInit(context, nullptr, digest, nullptr, key) == 1 &&
                          EVP_DigestSign(context, signature, &size, data, length) == 1;
    EVP_MD_CTX_free(context);
    if (!signedOk)
        return 0;
    *signatureLength = static_cast<unsigned>(size);
    return 1;
}

int RsaSignPem(const std::uint8_t* data, std::size_t length, std::uint8_t* signature, unsigned* signatureLength,
               const char* pemKey, std::string_view signType)
{
    const std::shared_ptr<EVP_PKEY> key = LoadRsaSigningKey(pemKey);
    return RsaSignWithKey(key.get(), data, length, signature, signatureLength, signType);
}

int RsaVerifyPem(const std::uint8_t* data, std::size_t length, const std::uint8_t* signature,
                 std::size_t signatureLength, const char* pemPath, std::string_view signType)
{
    const EVP_MD* digest = DigestOfSignType(signType);
    if (digest == nullptr)
        return 0;
    std::FILE* file = std::fopen(pemPath, "rb");
    if (file == nullptr)
        return 0;
    KeyPtr key(PEM_read_PUBKEY(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    if (!key)
        return 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool verified = context != nullptr &&
                          EVP_DigestVerifyInit(context, nullptr, digest, nullptr, key.get()) == 1 &&
                          EVP_DigestVerify(context, signature, signatureLength, data, length) == 1;
    EVP_MD_CTX_free(context);
    return verified ? 1 : 0;
}

int RsaVerifyText(std::string_view text, std::string_view base64Signature, const char* pemPath, std::string_view signType)
{
    const std::string signature = Base64DecodeText(base64Signature);
    return RsaVerifyPem(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                        reinterpret_cast<const std::uint8_t*>(signature.data()), signature.size(), pemPath, signType);
}

std::string RSADataSigner::formatPrivateKey(std::string_view body)
{
    return WrapPem("-----BEGIN RSA PRIVATE KEY-----", body, 79, "-----END RSA PRIVATE KEY-----");
}

std::string RSADataSigner::urlEncodedString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~')
            escaped += c;
        else
        {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        }
    }
    return escaped;
}

std::optional<std::string> RSADataSigner::signString(std::string_view text) const
{
    // The key is read and checked once for this signer and kept in memory only.
    if (!m_KeyRead)
    {
        m_KeyRead = true;
        m_Key = LoadRsaSigningKey(formatPrivateKey(m_PrivateKey).c_str());
    }
    const std::size_t end = text.find('\0');
    const std::string_view data = end == std::string_view::npos ? text : text.substr(0, end);
    std::uint8_t signature[kRsaSignatureCapacity];
    unsigned length = 0;
    if (RsaSignWithKey(m_Key.get(), reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), signature, &length,
                       m_SignType) != 1)
        return std::nullopt;
    return urlEncodedString(Base64EncodeData(signature, length));
}

RSADataSigner CreateRsaSigner(std::string privateKey, std::string signType)
{
    return RSADataSigner(std::move(privateKey), std::move(signType));
}

std::string RSADataVerifier::formatPublicKey(std::string_view body)
{
    return WrapPem("-----BEGIN PUBLIC KEY-----", body, 76, "-----END PUBLIC KEY-----\n");
}

bool RSADataVerifier::verifyString(std::string_view text, std::string_view base64Signature) const
{
    const std::string folder = GetDocumentsFolder();
    if (folder.empty())
        return false;
    const std::filesystem::path path = std::filesystem::path(folder) / "AlixPay-RSAPublicKey";
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << formatPublicKey(m_PublicKey);
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        return false;
    return RsaVerifyText(text, base64Signature, path.c_str(), m_SignType) == 1;
}
