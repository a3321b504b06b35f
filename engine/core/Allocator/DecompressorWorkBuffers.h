// Work buffers of the stream decompressor of compressed file streams. The decompressor asks for
// its 8 MiB dictionary buffer once per stream; one such buffer is cached process-wide and lent
// to one stream at a time, so opening stream after stream does not take 8 MiB from the heap each
// time. Every other request (and an 8 MiB request while the cached buffer is lent out) is an
// ordinary block of label 47 "File", alignment 16.
//
// Any thread may call these; the cached buffer is guarded by one process-wide mutex. A block
// belongs to the caller until `DecompressorFree`. `DecompressorWorkBuffersCleanup` runs as a
// runtime static's destroy step at shutdown.
#pragma once

#include <cstddef>

// Null when the memory manager cannot serve the request.
void* DecompressorAllocate(size_t size);
// Gives the cached buffer back for the next 8 MiB request; frees any other block. Null does
// nothing.
void DecompressorFree(void* p);
// Frees the cached buffer and forgets it. A buffer that is lent out at that moment is only
// forgotten: its holder's `DecompressorFree` then frees it as an ordinary block.
void DecompressorWorkBuffersCleanup(void* unused);

// The size of the cached buffer: the only request size that is served from it.
constexpr size_t kDecompressorCachedBufferSize = 0x800000;
