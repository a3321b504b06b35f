/* A two-level segregated-fit heap living inside one block of memory that the caller provides.
 *
 * Every operation is O(1) (two bitmaps, find-first-set / find-last-set) except the check and the
 * walk, which visit every block. Block sizes are multiples of 8 and at least 24 bytes. Free
 * blocks are binned in 32 size classes per power of two: a size of 256 or more falls in classes
 * of 2^(floor(log2 size) - 5) bytes, a smaller size in classes of 8 bytes. A request whose size
 * is already on a class boundary is served from exactly that class, so callers that round their
 * sizes the same way waste nothing to rounding.
 *
 * Ownership: the caller owns the memory block and keeps it alive while the heap is in use; the
 * heap never allocates anything itself. Threads: none of these functions lock; the caller
 * serialises all calls on one heap.
 */
#ifndef NUVRA_TLSF_H
#define NUVRA_TLSF_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The smallest block `tlsf_create_with_pool` accepts: the heap's control structure, the pool's
 * two boundary words and one minimum block. */
#define TLSF_MIN_HEAP_SIZE 6576
/* The largest block `tlsf_create_with_pool` accepts. */
#define TLSF_MAX_HEAP_SIZE ((size_t)0xFFFFFFFFu)
#define TLSF_BLOCK_SIZE_MIN 24

typedef void* tlsf_t;
typedef void (*tlsf_walker)(void* ptr, size_t size, int used, void* user);

/* Creates a heap inside [mem, mem + bytes) and makes the rest of the block one free block. The
 * heap starts at the first 8-aligned address of the block. Null when less than
 * TLSF_MIN_HEAP_SIZE bytes remain from there, or when the block exceeds TLSF_MAX_HEAP_SIZE. */
tlsf_t tlsf_create_with_pool(void* mem, size_t bytes);
/* Nothing to release: the memory block goes back to its owner. */
void tlsf_destroy(tlsf_t tlsf);

/* A block of at least `bytes` bytes whose address is a multiple of `align`. `align` must be a
 * power of two; values below 8 give 8. A size of 0 gives a minimum block. Null when the alignment
 * is not a power of two or no free block is large enough. */
void* tlsf_memalign(tlsf_t tlsf, size_t align, size_t bytes);
/* Resizes a block. When `ptr` is already aligned to `align` the block shrinks in place, or grows
 * in place into the free block that follows it; otherwise a new aligned block is taken, the
 * smaller of the two sizes copied and the old block freed. Null when no block can be found: the
 * old block then stays valid and unchanged. A null `ptr` is `tlsf_memalign`; a size of 0 resizes
 * to a minimum block. */
void* tlsf_realloc_aligned(tlsf_t tlsf, void* ptr, size_t align, size_t bytes);
/* Returns a block to the heap, merging it with free neighbours. Null does nothing. */
void tlsf_free(tlsf_t tlsf, void* ptr);

/* The usable size of a block (0 for null). */
size_t tlsf_block_size(void* ptr);

/* 0 when the heap is consistent (bitmaps, free lists, size classes, physical links, coalescing),
 * otherwise the number of faults found. Never follows a link outside the heap's memory. */
int tlsf_check(tlsf_t tlsf);
/* Calls `walker` for every block in address order, free or used. Stops early at a block whose
 * size would run past the end of the heap. */
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);

#ifdef __cplusplus
}
#endif

#endif
