// System::Security::Cryptography::DESCryptoServiceProvider: DES with 64-bit blocks and a 64-bit
// key, in CBC mode with PKCS#7 padding (the class library's defaults, the only ones offered
// here). Key and IV are 8 bytes each (other sizes raise CryptographicException); CreateEncryptor
// and CreateDecryptor hand out a SymmetricTransform for CryptoStream. Single DES is run as
// triple DES with the key repeated three times (the same cipher), which OpenSSL's default
// provider offers. One thread at a time per instance.
//
// SymmetricTransform: one pass of the cipher. TransformBlock takes whole blocks and returns the
// output bytes it could produce; TransformFinalBlock takes the rest, pads (encrypting) or checks
// and removes the padding (decrypting; bad padding raises CryptographicException) and ends the
// pass. The OpenSSL state is freed at the end of the pass or at finalization.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Security::Cryptography
{
class SymmetricTransform final : public Object
{
public:
    static constexpr int32_t kBlockSize = 8;

    // Writes the output of count input bytes to output (room for count + 8 bytes); returns
    // its length.
    int32_t TransformBlock(const uint8_t* input, int32_t count, uint8_t* output);
    ArrayOf<uint8_t>* TransformFinalBlock(const uint8_t* input, int32_t count);
    bool IsEncryptor() const { return m_Encrypt; }
    void Finalize() override;

    // Made by DESCryptoServiceProvider.
    static SymmetricTransform* NewDes(const uint8_t key[8], const uint8_t iv[8], bool encrypt);
    static void RegisterClass(Runtime::ClassBuilder<SymmetricTransform>& builder);

private:
    void* m_Context;
    bool m_Encrypt;
    bool m_Done;
};

class DESCryptoServiceProvider final : public Object
{
public:
    DESCryptoServiceProvider();

    ArrayOf<uint8_t>* get_Key() const { return m_Key; }
    void set_Key(ArrayOf<uint8_t>* key);
    ArrayOf<uint8_t>* get_IV() const { return m_IV; }
    void set_IV(ArrayOf<uint8_t>* iv);
    SymmetricTransform* CreateEncryptor();
    SymmetricTransform* CreateDecryptor();
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<DESCryptoServiceProvider>& builder);

private:
    ArrayOf<uint8_t>* m_Key;
    ArrayOf<uint8_t>* m_IV;
};
} // namespace System::Security::Cryptography
