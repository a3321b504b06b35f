/* SHA-1 through OpenSSL, in a C unit of its own: OpenSSL's type names (its `UI` among them) stay
   out of the C++ sources. Any thread. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The 20-byte digest; 0 when OpenSSL refused. */
int NuvraSha1Digest(const void* bytes, size_t length, unsigned char digest[20]);

#ifdef __cplusplus
}
#endif
