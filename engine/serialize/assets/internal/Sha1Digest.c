/*
 * Hashes the range in one call and accepts only a 20-byte result.
 */
#include "engine/serialize/assets/internal/Sha1Digest.h"

#include <openssl/evp.h>

int NuvraSha1Digest(const void* bytes, size_t length, unsigned char digest[20])
{
    unsigned int size = 0;
    return EVP_Digest(bytes, length, digest, &size, EVP_sha1(), NULL) == 1 && size == 20;
}
