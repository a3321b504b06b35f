/*
 * Runs DES passes on OpenSSL's EVP cipher interface. DESCryptoServiceProvider holds an 8-byte key
 * and IV and hands them to SymmetricTransform::NewDes, which builds a cipher context for one
 * direction. The transform owns that context from then on: TransformBlock feeds it, and
 * TransformFinalBlock ends the pass and frees it. Finalize frees the context of a pass that was
 * never ended. A finished transform cannot be restarted, so each message needs a new one.
 */
#include "platform/runtime/System/Security/Cryptography/DESCryptoServiceProvider.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Security/Cryptography/CryptographicException.h"
#include "platform/runtime/System/String.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

namespace System::Security::Cryptography
{
namespace
{
[[noreturn]] void ThrowCryptographic(const char* message)
{
    Runtime::Throw(Runtime::New<CryptographicException>(String::NewUtf8(message)));
}

ArrayOf<uint8_t>* RandomDesBytes()
{
    ArrayOf<uint8_t>* bytes = ArrayOf<uint8_t>::New(8);
    if (RAND_bytes(bytes->Data(), 8) != 1)
        ThrowCryptographic("No random bytes for a key.");
    return bytes;
}

// Takes a copy so that later changes to the caller's array do not reach the stored key or IV. The
// name in what is used for the null error alone.
ArrayOf<uint8_t>* CopyDesBytes(ArrayOf<uint8_t>* bytes, const char* what)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull(what);
    if (bytes->GetLength() != 8)
        ThrowCryptographic("Specified key is not a valid size for this algorithm.");
    ArrayOf<uint8_t>* copy = ArrayOf<uint8_t>::New(8);
    std::memcpy(copy->Data(), bytes->Data(), 8);
    return copy;
}
} // namespace

const char* CryptographicException::GetDefaultMessage()
{
    return "Error occurred during a cryptographic operation.";
}

SymmetricTransform* SymmetricTransform::NewDes(const uint8_t key[8], const uint8_t iv[8], bool encrypt)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (context == nullptr)
        Runtime::ThrowOutOfMemory();
    uint8_t tripleKey[24];
    // Triple DES encrypts, decrypts and encrypts again. With three equal keys the first two steps
    // cancel out, which leaves one DES encryption.
    for (int i = 0; i < 3; ++i)
        std::memcpy(tripleKey + 8 * i, key, 8);
    const int ok = EVP_CipherInit_ex(context, EVP_des_ede3_cbc(), nullptr, tripleKey, iv, encrypt ? 1 : 0);
    // Wiped before the result is looked at, so the key copy is cleared from the stack on success
    // and failure alike.
    OPENSSL_cleanse(tripleKey, sizeof tripleKey);
    if (ok != 1)
    {
        // No transform owns the context yet, so it has to be freed here before raising.
        EVP_CIPHER_CTX_free(context);
        ThrowCryptographic("The cipher could not be set up.");
    }
    SymmetricTransform* transform = Runtime::New<SymmetricTransform>();
    transform->m_Context = context;
    transform->m_Encrypt = encrypt;
    return transform;
}

// The output length can differ from count because the context buffers partial blocks: encrypting
// 12 bytes returns 8 and keeps 4 for the next call. A count of zero returns 0 without touching the
// cipher.
int32_t SymmetricTransform::TransformBlock(const uint8_t* input, int32_t count, uint8_t* output)
{
    if (m_Done || m_Context == nullptr)
        ThrowCryptographic("The transform has already ended.");
    int length = 0;
    if (count > 0 && EVP_CipherUpdate(static_cast<EVP_CIPHER_CTX*>(m_Context), output, &length, input, count) != 1)
        ThrowCryptographic("The cipher failed.");
    return length;
}

ArrayOf<uint8_t>* SymmetricTransform::TransformFinalBlock(const uint8_t* input, int32_t count)
{
    if (m_Done || m_Context == nullptr)
        ThrowCryptographic("The transform has already ended.");
    auto* context = static_cast<EVP_CIPHER_CTX*>(m_Context);
    // Leaves room for the update's output plus one final block. With a count of 0 when encrypting,
    // the final step alone writes up to 8 bytes.
    ArrayOf<uint8_t>* scratch = ArrayOf<uint8_t>::New(count + 2 * kBlockSize);
    int length = 0;
    if (count > 0 && EVP_CipherUpdate(context, scratch->Data(), &length, input, count) != 1)
        ThrowCryptographic("The cipher failed.");
    int tail = 0;
    const int ok = EVP_CipherFinal_ex(context, scratch->Data() + length, &tail);
    // The pass is closed and the context freed before ok is tested, so a padding failure leaks
    // nothing, and the null pointer keeps Finalize from freeing it twice.
    m_Done = true;
    EVP_CIPHER_CTX_free(context);
    m_Context = nullptr;
    if (ok != 1)
        ThrowCryptographic(m_Encrypt ? "The cipher failed." : "Padding is invalid and cannot be removed.");
    // Trimmed to the real length. Decrypting 16 bytes that hold 13 bytes of text gives 8 from the
    // update and 5 from the final step.
    ArrayOf<uint8_t>* result = ArrayOf<uint8_t>::New(length + tail);
    std::memcpy(result->Data(), scratch->Data(), static_cast<size_t>(length + tail));
    return result;
}

void SymmetricTransform::Finalize()
{
    if (m_Context != nullptr)
    {
        EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(m_Context));
        m_Context = nullptr;
    }
    Object::Finalize();
}

void SymmetricTransform::RegisterClass(Runtime::ClassBuilder<SymmetricTransform>&) {}

// Starts with a random key and IV, so a new instance can encrypt at once; whoever decrypts needs
// both values.
DESCryptoServiceProvider::DESCryptoServiceProvider()
{
    m_Key = RandomDesBytes();
    m_IV = RandomDesBytes();
}

void DESCryptoServiceProvider::set_Key(ArrayOf<uint8_t>* key)
{
    m_Key = CopyDesBytes(key, "value");
}

void DESCryptoServiceProvider::set_IV(ArrayOf<uint8_t>* iv)
{
    m_IV = CopyDesBytes(iv, "value");
}

// The cipher context takes its own copy of the key and IV, so later calls to set_Key, set_IV or
// Clear do not affect a transform already handed out.
SymmetricTransform* DESCryptoServiceProvider::CreateEncryptor()
{
    return SymmetricTransform::NewDes(m_Key->Data(), m_IV->Data(), true);
}

SymmetricTransform* DESCryptoServiceProvider::CreateDecryptor()
{
    return SymmetricTransform::NewDes(m_Key->Data(), m_IV->Data(), false);
}

// Overwrites the arrays in place, so a reference obtained earlier from get_Key or get_IV sees the
// wiped bytes too. OPENSSL_cleanse is used because a compiler may drop a plain memset.
void DESCryptoServiceProvider::Clear()
{
    OPENSSL_cleanse(m_Key->Data(), 8);
    OPENSSL_cleanse(m_IV->Data(), 8);
}

void DESCryptoServiceProvider::RegisterClass(Runtime::ClassBuilder<DESCryptoServiceProvider>& builder)
{
    builder.Field("KeyValue", &DESCryptoServiceProvider::m_Key);
    builder.Field("IVValue", &DESCryptoServiceProvider::m_IV);
}
} // namespace System::Security::Cryptography
