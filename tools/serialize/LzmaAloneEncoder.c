/*
 * Runs the LZMA SDK's encoder over a whole buffer in one call, with `malloc` and `free` as its
 * allocator.
 */
#include "tools/serialize/LzmaAloneEncoder.h"

#include <lzma/LzmaEnc.h>

#include <stdlib.h>

static void* NuvraEncoderAlloc(void* unused, size_t size)
{
    (void)unused;
    return malloc(size);
}

static void NuvraEncoderFree(void* unused, void* address)
{
    (void)unused;
    free(address);
}

size_t NuvraLzmaAloneCompress(const unsigned char* input, size_t length, unsigned char* output, size_t capacity,
                              unsigned dictionarySize)
{
    ISzAlloc alloc = {NuvraEncoderAlloc, NuvraEncoderFree};
    CLzmaEncProps props;
    SizeT propsSize = LZMA_PROPS_SIZE;
    SizeT destLength;
    int i;
    if (capacity < 13)
        return 0;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = dictionarySize;
    /* Goes in as the room left after the header and comes back as the bytes produced. */
    destLength = capacity - 13;
    if (LzmaEncode(output + 13, &destLength, input, length, &props, output, &propsSize, 0, NULL, &alloc, &alloc) !=
        SZ_OK)
        return 0;
    /* The size follows the 5 property bytes, lowest byte first: 300 becomes 44, 1 and six zeros. */
    for (i = 0; i < 8; ++i)
        output[5 + i] = (unsigned char)(i < 8 ? ((unsigned long long)length >> (8 * i)) & 0xFF : 0);
    return destLength + 13;
}
