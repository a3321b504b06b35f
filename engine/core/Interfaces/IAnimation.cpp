/*
 * Holds the installed animation interface and skin-matrix hook as plain pointers it does not own,
 * and recycles request memory through a single atomic slot.
 */
#include "engine/core/Interfaces/IAnimation.h"

#include <atomic>
#include <new>

namespace
{
IAnimation* gAnimation = nullptr;
SkinMatrixFunction gSkinMatrixHook = nullptr;
// The block of the last request freed, taken by the next one (any thread).
std::atomic<void*> gSpareSkinMatrixRequest{nullptr};
} // namespace

void* SkinMatrixRequest::operator new(size_t bytes)
{
    // The exchange empties the slot in one step, so two threads cannot receive the same block.
    if (bytes == sizeof(SkinMatrixRequest))
        if (void* block = gSpareSkinMatrixRequest.exchange(nullptr, std::memory_order_acquire))
            return block;
    return ::operator new(bytes);
}

void SkinMatrixRequest::operator delete(void* block, size_t bytes)
{
    if (block == nullptr)
        return;
    void* empty = nullptr;
    // The block is kept only if the slot is empty; otherwise it goes back to the heap.
    if (bytes == sizeof(SkinMatrixRequest) &&
        gSpareSkinMatrixRequest.compare_exchange_strong(empty, block, std::memory_order_release))
        return;
    ::operator delete(block);
}

IAnimation* GetIAnimation()
{
    return gAnimation;
}

void SetIAnimation(IAnimation* animation)
{
    gAnimation = animation;
}

SkinMatrixFunction GetSkinMatrixHook()
{
    return gSkinMatrixHook;
}

void SetSkinMatrixHook(SkinMatrixFunction function)
{
    gSkinMatrixHook = function;
}
