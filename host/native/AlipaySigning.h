// The order text and signatures of Alipay payments: `Order` (eleven key="value" pairs joined by
// "&", values written as given), `RSADataSigner` (RSA PKCS #1 v1.5 over SHA-1 with the merchant's
// private key, or over SHA-256 for the sign type "RSA2", base64 and URL-escaped), `MD5DataSigner`
// and `RSADataVerifier`, over OpenSSL's EVP
// interface. The private key is configuration from the payment settings and never part of this
// code; it is parsed in memory only and never logged. Signing on the device is the design of this
// payment. Keys over 2048 bits are refused (the signature buffer holds 256 bytes). Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Order
{
public:
    std::optional<std::string> partner, seller, tradeNO, productName, productDescription, amount, notifyURL, service,
        paymentType, inputCharset, itBPay;

    // The "sign_type" of the signed order: "RSA" (SHA-1) or "RSA2" (SHA-256). Not in the text.
    std::string signType = "RSA";

    // The set properties in table order as key="value" pairs joined by "&"; null ones left out.
    std::string description() const;
    // The text, then the pairs "sign" with the escaped signature and "sign_type".
    std::string signedString(const std::string& escapedSignature) const;
};

// Encodes bytes as base64 without line breaks.
std::string Base64EncodeData(const std::uint8_t* data, std::size_t length);
// Decodes a base64 text; the length drops one byte for each trailing "=". Empty for bad text.
std::string Base64DecodeText(std::string_view text);

constexpr std::size_t kRsaSignatureCapacity = 256;

typedef struct evp_pkey_st EVP_PKEY;
// The RSA private key of a PEM text after the key check; null (logged when unreadable) for a key
// that does not read, fails the check or is over 2048 bits.
std::shared_ptr<EVP_PKEY> LoadRsaSigningKey(const char* pemKey);
// The sign types "RSA" (PKCS #1 v1.5 over SHA-1) and "RSA2" (over SHA-256); any other type signs
// and verifies nothing.
int RsaSignWithKey(EVP_PKEY* key, const std::uint8_t* data, std::size_t length, std::uint8_t* signature,
                   unsigned* signatureLength, std::string_view signType = "RSA");

// Signs `data` with the PEM private key; writes the signature (at most 256 bytes) and its length.
// 1 on success, 0 for an unreadable key, a failed key check, a key over 2048 bits, an unknown
// sign type or a failed signature.
int RsaSignPem(const std::uint8_t* data, std::size_t length, std::uint8_t* signature, unsigned* signatureLength,
               const char* pemKey, std::string_view signType = "RSA");
// 1 when the signature over the bytes verifies with the public key of the PEM file, else 0.
int RsaVerifyPem(const std::uint8_t* data, std::size_t length, const std::uint8_t* signature,
                 std::size_t signatureLength, const char* pemPath, std::string_view signType = "RSA");
int RsaVerifyText(std::string_view text, std::string_view base64Signature, const char* pemPath,
                  std::string_view signType = "RSA");

class RSADataSigner
{
public:
    // The base64 body of a PKCS #1 RSA private key; line breaks in it are ignored. The sign type
    // "RSA" signs over SHA-1, "RSA2" over SHA-256.
    explicit RSADataSigner(std::string privateKey, std::string signType = "RSA")
        : m_PrivateKey(std::move(privateKey)), m_SignType(std::move(signType))
    {
    }
    static RSADataSigner initWithPrivateKey(std::string privateKey) { return RSADataSigner(std::move(privateKey)); }

    static const char* algorithmName() { return "RSA"; }
    // The URL-escaped base64 signature of the text (up to its first NUL), or nothing. The key is
    // read and checked at the first signature and kept for the signer's life.
    std::optional<std::string> signString(std::string_view text) const;
    // Header line, the body without CR and LF in lines of 79 characters, footer line.
    static std::string formatPrivateKey(std::string_view body);
    // Percent-encodes every character but letters, digits and "-._~".
    static std::string urlEncodedString(std::string_view text);

private:
    std::string m_PrivateKey;
    std::string m_SignType;
    mutable std::shared_ptr<EVP_PKEY> m_Key;
    mutable bool m_KeyRead = false;
};

RSADataSigner CreateRsaSigner(std::string privateKey, std::string signType = "RSA");

class MD5DataSigner
{
public:
    static const char* algorithmName() { return "MD5"; }
    std::string signString(std::string_view) const { return {}; }
};

class RSADataVerifier
{
public:
    // The base64 body of an RSA public key in SubjectPublicKeyInfo form.
    explicit RSADataVerifier(std::string publicKey, std::string signType = "RSA")
        : m_PublicKey(std::move(publicKey)), m_SignType(std::move(signType))
    {
    }
    static RSADataVerifier initWithPublicKey(std::string publicKey) { return RSADataVerifier(std::move(publicKey)); }

    static const char* algorithmName() { return "RSA"; }
    // Header, the body in lines of 76 characters, footer and a line feed.
    static std::string formatPublicKey(std::string_view body);
    // Writes the key as "AlixPay-RSAPublicKey" in the documents folder and verifies against it.
    bool verifyString(std::string_view text, std::string_view base64Signature) const;

private:
    std::string m_PublicKey;
    std::string m_SignType;
};
