/* A narrow C face of the LZMA SDK's decoder, so that the SDK's type names and macros stay in one
   C unit. The caller supplies the allocation callbacks; one decoder belongs to one thread. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NuvraLzmaAllocator
{
    void* (*allocate)(size_t size);
    void (*free)(void* address);
} NuvraLzmaAllocator;

typedef struct NuvraLzmaDecoder NuvraLzmaDecoder;

/* Decodes the 5 property bytes and allocates the decoder; null with the SDK's error code in
   `error` when they are refused. */
NuvraLzmaDecoder* NuvraLzmaDecoderCreate(const unsigned char* properties, const NuvraLzmaAllocator* allocator,
                                         int* error);
/* Decodes from `input` (consumed count back in `inputLength`) into `output` (produced count in
   `outputLength`); `mustEnd` requires the stream to end with this output. The SDK's result code,
   0 on success. */
int NuvraLzmaDecoderDecode(NuvraLzmaDecoder* decoder, unsigned char* output, size_t* outputLength,
                           const unsigned char* input, size_t* inputLength, int mustEnd);
void NuvraLzmaDecoderDestroy(NuvraLzmaDecoder* decoder);

#ifdef __cplusplus
}
#endif
