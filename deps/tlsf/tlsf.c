#include "tlsf.h"

#include <stdint.h>
#include <string.h>

/* Layout.
 *
 * The control structure sits at the start of the heap's memory, the pool right after it. Every
 * block starts with a header: a pointer to the physically previous block (only valid while that
 * block is free, and stored in the last word of its payload), then the size word whose low two
 * bits flag "this block is free" and "the previous block is free". A free block keeps its free
 * list links in the first two words of its payload. The payload of a block starts 16 bytes after
 * its header address, so a used block costs 8 bytes (the size word) and a free one needs room
 * for its two links plus the next block's back pointer: 24 bytes.
 *
 * The first block's back pointer overlaps the control structure's last word; it is never read
 * because the first block's previous-free flag is never set. The pool ends with a used sentinel
 * block of size 0, so merging never runs past the end.
 *
 * Size classes: first level = floor(log2 size) (sizes below 256 share level 0), second level =
 * the next five bits below the leading one (for level 0: size / 8). */

_Static_assert(sizeof(void*) == 8 && sizeof(size_t) == 8, "the heap assumes a 64-bit target");

enum
{
    ALIGN_SIZE_LOG2 = 3,
    ALIGN_SIZE = 1 << ALIGN_SIZE_LOG2,
    SL_INDEX_COUNT_LOG2 = 5,
    SL_INDEX_COUNT = 1 << SL_INDEX_COUNT_LOG2,
    FL_INDEX_MAX = 32,
    FL_INDEX_SHIFT = SL_INDEX_COUNT_LOG2 + ALIGN_SIZE_LOG2,
    FL_INDEX_COUNT = FL_INDEX_MAX - FL_INDEX_SHIFT + 1,
    SMALL_BLOCK_SIZE = 1 << FL_INDEX_SHIFT,
};

typedef struct block_header
{
    struct block_header* prev_phys;
    size_t size;
    struct block_header* next_free;
    struct block_header* prev_free;
} block_header;

typedef struct control_t
{
    /* The empty-list marker. Only its two list links are ever written; its size field holds the
     * pool's payload size, which bounds the check and the walk. */
    block_header block_null;
    unsigned int fl_bitmap;
    unsigned int sl_bitmap[FL_INDEX_COUNT];
    block_header* blocks[FL_INDEX_COUNT][SL_INDEX_COUNT];
} control_t;

#define BLOCK_FREE_BIT ((size_t)1)
#define BLOCK_PREV_FREE_BIT ((size_t)2)
#define BLOCK_HEADER_OVERHEAD sizeof(size_t)
#define BLOCK_START_OFFSET (offsetof(block_header, size) + sizeof(size_t))
#define BLOCK_SIZE_MIN (sizeof(block_header) - sizeof(block_header*))
#define BLOCK_SIZE_MAX ((size_t)1 << FL_INDEX_MAX)
#define POOL_OVERHEAD (2 * BLOCK_HEADER_OVERHEAD)
/* The smallest leading gap that can become a free block of its own. */
#define GAP_MINIMUM sizeof(block_header)

_Static_assert(BLOCK_SIZE_MIN == TLSF_BLOCK_SIZE_MIN, "minimum block size");
_Static_assert(sizeof(control_t) + POOL_OVERHEAD + BLOCK_SIZE_MIN == TLSF_MIN_HEAP_SIZE,
               "minimum heap size");
_Static_assert(sizeof(control_t) % ALIGN_SIZE == 0, "the pool must start 8-aligned");

/* Bit scans. */

static int ffs_u32(unsigned int word)
{
    return word ? __builtin_ctz(word) : -1;
}

static int fls_size(size_t size)
{
    return size ? 63 - __builtin_clzll((unsigned long long)size) : -1;
}

/* Block header access. */

static size_t block_size(const block_header* block)
{
    return block->size & ~(BLOCK_FREE_BIT | BLOCK_PREV_FREE_BIT);
}

static void block_set_size(block_header* block, size_t size)
{
    block->size = size | (block->size & (BLOCK_FREE_BIT | BLOCK_PREV_FREE_BIT));
}

static int block_is_free(const block_header* block)
{
    return (block->size & BLOCK_FREE_BIT) != 0;
}

static void block_set_free(block_header* block)
{
    block->size |= BLOCK_FREE_BIT;
}

static void block_set_used(block_header* block)
{
    block->size &= ~BLOCK_FREE_BIT;
}

static int block_is_prev_free(const block_header* block)
{
    return (block->size & BLOCK_PREV_FREE_BIT) != 0;
}

static void block_set_prev_free(block_header* block)
{
    block->size |= BLOCK_PREV_FREE_BIT;
}

static void block_set_prev_used(block_header* block)
{
    block->size &= ~BLOCK_PREV_FREE_BIT;
}

static block_header* block_from_ptr(const void* ptr)
{
    return (block_header*)((uintptr_t)ptr - BLOCK_START_OFFSET);
}

static void* block_to_ptr(const block_header* block)
{
    return (void*)((uintptr_t)block + BLOCK_START_OFFSET);
}

/* The address of the block that physically follows, as a number, so that a trampled size can be
 * tested against the pool's end before it is followed. */
static uintptr_t block_next_address(const block_header* block)
{
    return (uintptr_t)block_to_ptr(block) + block_size(block) - BLOCK_HEADER_OVERHEAD;
}

static block_header* block_next(const block_header* block)
{
    return (block_header*)block_next_address(block);
}

static block_header* block_link_next(block_header* block)
{
    block_header* next = block_next(block);
    next->prev_phys = block;
    return next;
}

static void block_mark_as_free(block_header* block)
{
    block_header* next = block_link_next(block);
    block_set_prev_free(next);
    block_set_free(block);
}

static void block_mark_as_used(block_header* block)
{
    block_header* next = block_next(block);
    block_set_prev_used(next);
    block_set_used(block);
}

/* Pool bounds. */

static block_header* pool_first_block(const control_t* control)
{
    return (block_header*)((uintptr_t)control + sizeof(control_t) - BLOCK_HEADER_OVERHEAD);
}

static block_header* pool_sentinel(const control_t* control)
{
    return (block_header*)((uintptr_t)control + sizeof(control_t) + control->block_null.size);
}

/* Size arithmetic. */

static size_t align_up(size_t x, size_t align)
{
    return (x + (align - 1)) & ~(align - 1);
}

static size_t align_down(size_t x, size_t align)
{
    return x - (x & (align - 1));
}

static uintptr_t align_address(uintptr_t address, size_t align)
{
    return (address + (align - 1)) & ~(uintptr_t)(align - 1);
}

/* A request rounded up to `align` and to the minimum block size; 0 when it cannot be a block. */
static size_t adjust_request_size(size_t size, size_t align)
{
    if (size >= BLOCK_SIZE_MAX)
        return 0;
    const size_t aligned = align_up(size, align);
    if (aligned >= BLOCK_SIZE_MAX)
        return 0;
    return aligned < BLOCK_SIZE_MIN ? BLOCK_SIZE_MIN : aligned;
}

static void mapping_insert(size_t size, int* fli, int* sli)
{
    if (size < SMALL_BLOCK_SIZE)
    {
        *fli = 0;
        *sli = (int)size / (SMALL_BLOCK_SIZE / SL_INDEX_COUNT);
        return;
    }
    const int fl = fls_size(size);
    *sli = (int)(size >> (fl - SL_INDEX_COUNT_LOG2)) ^ SL_INDEX_COUNT;
    *fli = fl - (FL_INDEX_SHIFT - 1);
}

/* The class from which every block is large enough: the request rounded up to its next class
 * boundary (a request on a boundary stays in its class). */
static void mapping_search(size_t size, int* fli, int* sli)
{
    if (size >= SMALL_BLOCK_SIZE)
        size += ((size_t)1 << (fls_size(size) - SL_INDEX_COUNT_LOG2)) - 1;
    mapping_insert(size, fli, sli);
}

/* Free lists. */

static block_header* search_suitable_block(control_t* control, int* fli, int* sli)
{
    int fl = *fli;
    int sl = *sli;
    unsigned int sl_map = control->sl_bitmap[fl] & (~0U << sl);
    if (!sl_map)
    {
        const unsigned int fl_map = control->fl_bitmap & (~0U << (fl + 1));
        if (!fl_map)
            return NULL;
        fl = ffs_u32(fl_map);
        sl_map = control->sl_bitmap[fl];
    }
    sl = ffs_u32(sl_map);
    *fli = fl;
    *sli = sl;
    return control->blocks[fl][sl];
}

static void remove_free_block(control_t* control, block_header* block, int fl, int sl)
{
    block_header* prev = block->prev_free;
    block_header* next = block->next_free;
    next->prev_free = prev;
    prev->next_free = next;
    if (control->blocks[fl][sl] != block)
        return;
    control->blocks[fl][sl] = next;
    if (next != &control->block_null)
        return;
    control->sl_bitmap[fl] &= ~(1U << sl);
    if (!control->sl_bitmap[fl])
        control->fl_bitmap &= ~(1U << fl);
}

static void insert_free_block(control_t* control, block_header* block, int fl, int sl)
{
    block_header* current = control->blocks[fl][sl];
    block->next_free = current;
    block->prev_free = &control->block_null;
    current->prev_free = block;
    control->blocks[fl][sl] = block;
    control->fl_bitmap |= 1U << fl;
    control->sl_bitmap[fl] |= 1U << sl;
}

static void block_remove(control_t* control, block_header* block)
{
    int fl, sl;
    mapping_insert(block_size(block), &fl, &sl);
    remove_free_block(control, block, fl, sl);
}

static void block_insert(control_t* control, block_header* block)
{
    int fl, sl;
    mapping_insert(block_size(block), &fl, &sl);
    insert_free_block(control, block, fl, sl);
}

/* Splitting and merging. */

static int block_can_split(const block_header* block, size_t size)
{
    return block_size(block) >= sizeof(block_header) + size;
}

/* Cuts `block` to `size` and returns the rest as a free block (not yet in a list). */
static block_header* block_split(block_header* block, size_t size)
{
    block_header* remaining = (block_header*)((uintptr_t)block_to_ptr(block) + size - BLOCK_HEADER_OVERHEAD);
    const size_t remain_size = block_size(block) - (size + BLOCK_HEADER_OVERHEAD);
    remaining->size = 0;
    block_set_size(remaining, remain_size);
    block_set_size(block, size);
    block_mark_as_free(remaining);
    return remaining;
}

/* Appends `block` to `prev`, its physical predecessor. */
static block_header* block_absorb(block_header* prev, block_header* block)
{
    prev->size += block_size(block) + BLOCK_HEADER_OVERHEAD;
    block_link_next(prev);
    return prev;
}

static block_header* block_merge_prev(control_t* control, block_header* block)
{
    if (!block_is_prev_free(block))
        return block;
    block_header* prev = block->prev_phys;
    block_remove(control, prev);
    return block_absorb(prev, block);
}

static block_header* block_merge_next(control_t* control, block_header* block)
{
    block_header* next = block_next(block);
    if (!block_is_free(next))
        return block;
    block_remove(control, next);
    return block_absorb(block, next);
}

/* Gives back the tail of a free block taken off its list. */
static void block_trim_free(control_t* control, block_header* block, size_t size)
{
    if (!block_can_split(block, size))
        return;
    block_header* remaining = block_split(block, size);
    block_link_next(block);
    block_set_prev_free(remaining);
    block_insert(control, remaining);
}

/* Gives back the tail of a used block, merged with a free successor. */
static void block_trim_used(control_t* control, block_header* block, size_t size)
{
    if (!block_can_split(block, size))
        return;
    block_header* remaining = block_split(block, size);
    block_set_prev_used(remaining);
    remaining = block_merge_next(control, remaining);
    block_insert(control, remaining);
}

/* Gives back the first `size` bytes of a free block taken off its list; returns the rest. */
static block_header* block_trim_free_leading(control_t* control, block_header* block, size_t size)
{
    if (!block_can_split(block, size - BLOCK_HEADER_OVERHEAD))
        return block;
    block_header* remaining = block_split(block, size - BLOCK_HEADER_OVERHEAD);
    block_set_prev_free(remaining);
    block_link_next(block);
    block_insert(control, block);
    return remaining;
}

static block_header* block_locate_free(control_t* control, size_t size)
{
    int fl, sl;
    mapping_search(size, &fl, &sl);
    if (fl >= FL_INDEX_COUNT)
        return NULL;
    block_header* block = search_suitable_block(control, &fl, &sl);
    if (block)
        remove_free_block(control, block, fl, sl);
    return block;
}

static void* block_prepare_used(control_t* control, block_header* block, size_t size)
{
    block_trim_free(control, block, size);
    block_mark_as_used(block);
    return block_to_ptr(block);
}

/* Public operations. */

tlsf_t tlsf_create_with_pool(void* mem, size_t bytes)
{
    if (!mem || bytes > TLSF_MAX_HEAP_SIZE)
        return NULL;
    const uintptr_t start = (uintptr_t)mem;
    const size_t lost = (size_t)(align_address(start, ALIGN_SIZE) - start);
    if (bytes < lost || bytes - lost < TLSF_MIN_HEAP_SIZE)
        return NULL;
    bytes -= lost;

    control_t* control = (control_t*)(start + lost);
    control->block_null.prev_phys = NULL;
    control->block_null.next_free = &control->block_null;
    control->block_null.prev_free = &control->block_null;
    control->fl_bitmap = 0;
    for (int fl = 0; fl < FL_INDEX_COUNT; ++fl)
    {
        control->sl_bitmap[fl] = 0;
        for (int sl = 0; sl < SL_INDEX_COUNT; ++sl)
            control->blocks[fl][sl] = &control->block_null;
    }

    const size_t pool_bytes = align_down(bytes - sizeof(control_t) - POOL_OVERHEAD, ALIGN_SIZE);
    control->block_null.size = pool_bytes;

    block_header* block = pool_first_block(control);
    block->size = pool_bytes | BLOCK_FREE_BIT;
    block_insert(control, block);

    block_header* sentinel = block_link_next(block);
    sentinel->size = BLOCK_PREV_FREE_BIT;
    return control;
}

void tlsf_destroy(tlsf_t tlsf)
{
    (void)tlsf;
}

void* tlsf_memalign(tlsf_t tlsf, size_t align, size_t bytes)
{
    control_t* control = (control_t*)tlsf;
    if (!control)
        return NULL;
    if (align < ALIGN_SIZE)
        align = ALIGN_SIZE;
    if (align & (align - 1))
        return NULL;
    const size_t adjust = adjust_request_size(bytes, ALIGN_SIZE);
    if (!adjust)
        return NULL;

    /* An alignment above 8 searches for room to cut off a leading gap that is either empty or
     * large enough to become a free block of its own. */
    size_t search = adjust;
    if (align > ALIGN_SIZE)
    {
        if (align >= BLOCK_SIZE_MAX)
            return NULL;
        search = adjust_request_size(adjust + align + GAP_MINIMUM, align);
        if (!search)
            return NULL;
    }

    block_header* block = block_locate_free(control, search);
    if (!block)
        return NULL;

    if (align > ALIGN_SIZE)
    {
        const uintptr_t ptr = (uintptr_t)block_to_ptr(block);
        uintptr_t aligned = align_address(ptr, align);
        size_t gap = (size_t)(aligned - ptr);
        if (gap && gap < GAP_MINIMUM)
        {
            const size_t gap_remain = GAP_MINIMUM - gap;
            const size_t offset = gap_remain > align ? gap_remain : align;
            aligned = align_address(aligned + offset, align);
            gap = (size_t)(aligned - ptr);
        }
        if (gap)
            block = block_trim_free_leading(control, block, gap);
    }
    return block_prepare_used(control, block, adjust);
}

void* tlsf_realloc_aligned(tlsf_t tlsf, void* ptr, size_t align, size_t bytes)
{
    control_t* control = (control_t*)tlsf;
    if (!ptr)
        return tlsf_memalign(tlsf, align, bytes);
    if (!control)
        return NULL;
    if (align < ALIGN_SIZE)
        align = ALIGN_SIZE;
    if (align & (align - 1))
        return NULL;
    const size_t adjust = adjust_request_size(bytes, ALIGN_SIZE);
    if (!adjust)
        return NULL;

    block_header* block = block_from_ptr(ptr);
    const size_t cursize = block_size(block);
    if (((uintptr_t)ptr & (align - 1)) == 0)
    {
        if (adjust <= cursize)
        {
            block_trim_used(control, block, adjust);
            return ptr;
        }
        const block_header* next = block_next(block);
        if (block_is_free(next) && adjust <= cursize + block_size(next) + BLOCK_HEADER_OVERHEAD)
        {
            block_merge_next(control, block);
            block_mark_as_used(block);
            block_trim_used(control, block, adjust);
            return ptr;
        }
    }

    void* moved = tlsf_memalign(tlsf, align, bytes);
    if (!moved)
        return NULL;
    memcpy(moved, ptr, cursize < bytes ? cursize : bytes);
    tlsf_free(tlsf, ptr);
    return moved;
}

void tlsf_free(tlsf_t tlsf, void* ptr)
{
    control_t* control = (control_t*)tlsf;
    if (!control || !ptr)
        return;
    block_header* block = block_from_ptr(ptr);
    block_mark_as_free(block);
    block = block_merge_prev(control, block);
    block = block_merge_next(control, block);
    block_insert(control, block);
}

size_t tlsf_block_size(void* ptr)
{
    return ptr ? block_size(block_from_ptr(ptr)) : 0;
}

/* Consistency check. */

static int pool_holds_block(const control_t* control, const block_header* block)
{
    const uintptr_t address = (uintptr_t)block;
    return address >= (uintptr_t)pool_first_block(control) && address < (uintptr_t)pool_sentinel(control)
           && (address & (ALIGN_SIZE - 1)) == 0;
}

/* A block's size is sane when it is a multiple of 8, at least the minimum, and the block ends at
 * or before the sentinel. */
static int block_size_is_sane(const control_t* control, const block_header* block)
{
    const size_t size = block_size(block);
    return size >= BLOCK_SIZE_MIN && (size & (ALIGN_SIZE - 1)) == 0 && size <= control->block_null.size
           && block_next_address(block) <= (uintptr_t)pool_sentinel(control);
}

static int check_free_lists(const control_t* control, size_t* listed)
{
    int faults = 0;
    const size_t max_blocks = control->block_null.size / sizeof(block_header) + 1;
    if (control->fl_bitmap >> FL_INDEX_COUNT)
        ++faults;
    for (int fl = 0; fl < FL_INDEX_COUNT; ++fl)
    {
        const int fl_map = (control->fl_bitmap >> fl) & 1;
        if (fl_map != (control->sl_bitmap[fl] != 0))
            ++faults;
        for (int sl = 0; sl < SL_INDEX_COUNT; ++sl)
        {
            const int sl_map = (control->sl_bitmap[fl] >> sl) & 1;
            const block_header* block = control->blocks[fl][sl];
            if (sl_map != (block != &control->block_null))
                ++faults;
            const block_header* prev = &control->block_null;
            size_t steps = 0;
            while (block != &control->block_null)
            {
                if (!pool_holds_block(control, block) || ++steps > max_blocks)
                {
                    ++faults;
                    break;
                }
                if (block->prev_free != prev || !block_is_free(block) || block_is_prev_free(block))
                    ++faults;
                if (!block_size_is_sane(control, block))
                {
                    ++faults;
                    break;
                }
                int block_fl, block_sl;
                mapping_insert(block_size(block), &block_fl, &block_sl);
                if (block_fl != fl || block_sl != sl)
                    ++faults;
                const block_header* next = block_next(block);
                if (block_is_free(next) || !block_is_prev_free(next) || next->prev_phys != block)
                    ++faults;
                ++*listed;
                prev = block;
                block = block->next_free;
            }
        }
    }
    return faults;
}

static int check_physical_blocks(const control_t* control, size_t* free_blocks)
{
    int faults = 0;
    const block_header* sentinel = pool_sentinel(control);
    const block_header* block = pool_first_block(control);
    int prev_free = 0;
    while (block != sentinel)
    {
        if (!block_size_is_sane(control, block))
            return faults + 1;
        if (block_is_prev_free(block) != prev_free)
            ++faults;
        const block_header* next = block_next(block);
        if (block_is_free(block))
        {
            ++*free_blocks;
            if (prev_free || next->prev_phys != block)
                ++faults;
        }
        prev_free = block_is_free(block);
        block = next;
    }
    if (block_size(sentinel) != 0 || block_is_free(sentinel) || block_is_prev_free(sentinel) != prev_free)
        ++faults;
    return faults;
}

int tlsf_check(tlsf_t tlsf)
{
    const control_t* control = (const control_t*)tlsf;
    if (!control)
        return 1;
    size_t listed = 0;
    size_t free_blocks = 0;
    int faults = check_free_lists(control, &listed);
    faults += check_physical_blocks(control, &free_blocks);
    if (listed != free_blocks)
        ++faults;
    return faults;
}

void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    const control_t* control = (const control_t*)tlsf;
    if (!control || !walker)
        return;
    const block_header* sentinel = pool_sentinel(control);
    const block_header* block = pool_first_block(control);
    while (block != sentinel && block_size_is_sane(control, block))
    {
        walker(block_to_ptr(block), block_size(block), !block_is_free(block), user);
        block = block_next(block);
    }
}
