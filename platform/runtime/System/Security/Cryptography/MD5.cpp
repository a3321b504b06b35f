/*
 * Computes MD5 digests with a fresh OpenSSL context per call, so nothing carries over from one
 * hash to the next. The ComputeHash overloads check their arguments, feed the context and let
 * FinishMd5 build the 16-byte result array. Digest does the same for raw memory and writes into
 * the caller's buffer. The instance's one piece of state is the cleared flag, which CheckOpen
 * tests.
 */
#include "platform/runtime/System/Security/Cryptography/MD5.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <openssl/evp.h>

#include <memory>

namespace System::Security::Cryptography
{
namespace
{
struct Md5ContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Md5Context = std::unique_ptr<EVP_MD_CTX, Md5ContextDeleter>;

// Returns a context ready for updates. A failed allocation and a failed initialisation are both
// reported as out of memory.
Md5Context NewMd5Context()
{
    Md5Context context(EVP_MD_CTX_new());
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        Runtime::ThrowOutOfMemory();
    return context;
}

// Ends the digest but does not free the context, which stays with the caller's Md5Context.
ArrayOf<uint8_t>* FinishMd5(EVP_MD_CTX* context)
{
    ArrayOf<uint8_t>* digest = ArrayOf<uint8_t>::New(16);
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest->Data(), &length);
    return digest;
}
} // namespace

MD5* MD5::Create()
{
    return Runtime::New<MD5>();
}

void MD5::CheckOpen() const
{
    if (m_Cleared)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(String::NewUtf8("MD5")));
}

void MD5::Digest(const uint8_t* bytes, size_t count, uint8_t out[16])
{
    Md5Context context = NewMd5Context();
    EVP_DigestUpdate(context.get(), bytes, count);
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), out, &length);
}

ArrayOf<uint8_t>* MD5::ComputeHash(ArrayOf<uint8_t>* buffer)
{
    // Checked here because the length is read before the other overload gets to run its own
    // checks.
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    return ComputeHash(buffer, 0, buffer->GetLength());
}

ArrayOf<uint8_t>* MD5::ComputeHash(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckOpen();
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    // Written as a subtraction because offset + count could overflow. With a length of 10, offset
    // 4 and count 7 fail since 4 > 3, while offset 10 with count 0 passes and hashes an empty
    // range.
    if (offset < 0 || count < 0 || offset > buffer->GetLength() - count)
        Runtime::ThrowArgument("Offset and length were out of bounds for the array.");
    Md5Context context = NewMd5Context();
    EVP_DigestUpdate(context.get(), buffer->Data() + offset, static_cast<size_t>(count));
    return FinishMd5(context.get());
}

// Hashes from the stream's current position and leaves the stream open, without rewinding it.
ArrayOf<uint8_t>* MD5::ComputeHash(IO::Stream* input)
{
    CheckOpen();
    if (input == nullptr)
        Runtime::ThrowArgumentNull("inputStream");
    Md5Context context = NewMd5Context();
    ArrayOf<uint8_t>* piece = ArrayOf<uint8_t>::New(4096);
    // A short read does not end the loop; a result of zero or less does. Just the got bytes are
    // hashed, as the rest of piece may hold data from an earlier read.
    for (int32_t got; (got = input->Read(piece, 0, piece->GetLength())) > 0;)
        EVP_DigestUpdate(context.get(), piece->Data(), static_cast<size_t>(got));
    return FinishMd5(context.get());
}

void MD5::RegisterClass(Runtime::ClassBuilder<MD5>&) {}
} // namespace System::Security::Cryptography
