// System::Security::Cryptography::MD5 ("System.Security.Cryptography.MD5"): the MD5 digest
// (16 bytes) over OpenSSL's libcrypto. ComputeHash of a byte range or of a stream read to its
// end; Clear releases the digest state (a later ComputeHash raises ObjectDisposedException).
// One thread at a time per instance.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::IO
{
class Stream;
}

namespace System::Security::Cryptography
{
class MD5 final : public Object
{
public:
    static MD5* Create();

    // A null buffer raises ArgumentNullException.
    ArrayOf<uint8_t>* ComputeHash(ArrayOf<uint8_t>* buffer);
    ArrayOf<uint8_t>* ComputeHash(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    ArrayOf<uint8_t>* ComputeHash(IO::Stream* input);
    void Clear() { m_Cleared = true; }

    // The digest of raw bytes, for native callers.
    static void Digest(const uint8_t* bytes, size_t count, uint8_t out[16]);

    static void RegisterClass(Runtime::ClassBuilder<MD5>& builder);

private:
    void CheckOpen() const;

    bool m_Cleared;
};
} // namespace System::Security::Cryptography
