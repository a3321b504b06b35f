/*
 * Wraps the LZMA SDK decoder in one heap record that also carries the caller's allocator, through
 * which the SDK's own allocations go. Create, then decode repeatedly with successive input, then
 * destroy; the state carries over between decode calls.
 */
#include "engine/serialize/assets/internal/LzmaStreamDecoder.h"

#include <lzma/LzmaDec.h>

struct NuvraLzmaDecoder
{
    /* Must stay the first member: the callbacks cast the `ISzAlloc` address straight to the
       record. */
    ISzAlloc alloc;
    CLzmaDec state;
    const NuvraLzmaAllocator* allocator;
};

/* The SDK hands the ISzAlloc back: the decoder record begins with it. */
static void* NuvraLzmaAllocate(void* self, size_t size)
{
    return ((struct NuvraLzmaDecoder*)self)->allocator->allocate(size);
}

static void NuvraLzmaFree(void* self, void* address)
{
    ((struct NuvraLzmaDecoder*)self)->allocator->free(address);
}

NuvraLzmaDecoder* NuvraLzmaDecoderCreate(const unsigned char* properties, const NuvraLzmaAllocator* allocator,
                                         int* error)
{
    struct NuvraLzmaDecoder* decoder = (struct NuvraLzmaDecoder*)allocator->allocate(sizeof(struct NuvraLzmaDecoder));
    SRes result;
    if (decoder == NULL)
    {
        *error = SZ_ERROR_MEM;
        return NULL;
    }
    decoder->alloc.Alloc = NuvraLzmaAllocate;
    decoder->alloc.Free = NuvraLzmaFree;
    decoder->allocator = allocator;
    /* Clears the state's pointers, which `LzmaDec_Allocate` inspects before allocating. */
    LzmaDec_Construct(&decoder->state);
    result = LzmaDec_Allocate(&decoder->state, properties, LZMA_PROPS_SIZE, &decoder->alloc);
    if (result != SZ_OK)
    {
        allocator->free(decoder);
        *error = result;
        return NULL;
    }
    LzmaDec_Init(&decoder->state);
    *error = SZ_OK;
    return decoder;
}

int NuvraLzmaDecoderDecode(NuvraLzmaDecoder* decoder, unsigned char* output, size_t* outputLength,
                           const unsigned char* input, size_t* inputLength, int mustEnd)
{
    ELzmaStatus status;
    /* The SDK's `SizeT` may be a different type from `size_t`, so the counts pass through locals.
       Each goes in as a capacity and comes back as the amount used. */
    SizeT out = *outputLength;
    SizeT in = *inputLength;
    SRes result = LzmaDec_DecodeToBuf(&decoder->state, output, &out, input, &in,
                                      mustEnd ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
    *outputLength = out;
    *inputLength = in;
    return result;
}

void NuvraLzmaDecoderDestroy(NuvraLzmaDecoder* decoder)
{
    const NuvraLzmaAllocator* allocator = decoder->allocator;
    /* The free callback reads `allocator` from the record, so the record itself must go last. */
    LzmaDec_Free(&decoder->state, &decoder->alloc);
    allocator->free(decoder);
}
