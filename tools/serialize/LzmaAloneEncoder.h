/* LZMA-alone compression for fixtures: the 13-byte header (properties, dictionary size, the
   64-bit uncompressed size) and the LZMA SDK encoder's data, in one C unit so that the SDK's
   names stay out of the C++ sources. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes at most `capacity` bytes into `output`; the bytes written, 0 on failure. */
size_t NuvraLzmaAloneCompress(const unsigned char* input, size_t length, unsigned char* output, size_t capacity,
                              unsigned dictionarySize);

#ifdef __cplusplus
}
#endif
