// `PlayableScratchAllocator`: where the animation playables put the temporaries of one graph
// evaluation (a mixer's weight sums and the output each input evaluates into, a clip's sampled
// curves, its start and stop values and poses). Requests are carved from a list of blocks by a
// pointer bump; `Deallocate` does nothing, and a node gives back what it took by rewinding to the
// mark it took before (`PlayableScratchScope`), so nested nodes use the memory as a stack. Blocks
// are engine allocations under the allocator's label (the animation playables' label) and stay
// until the allocator is destroyed: once one evaluation has run, the next ones of the same graph
// allocate nothing.
//
// Its owner (the Animator) evaluates its graph on one thread at a time; no locks.
#pragma once

#include "engine/modules/animation/runtime/Memory.h"

#include <cstdint>

class PlayableScratchAllocator final : public quorvin::memory::Allocator
{
public:
    // Room of the first block, and of every further block that a larger request does not size.
    static constexpr uint64_t kBlockSize = 16384;

    explicit PlayableScratchAllocator(MemLabel label = kMemAnimation) : m_Label(label) {}
    ~PlayableScratchAllocator() override;
    PlayableScratchAllocator(const PlayableScratchAllocator&) = delete;
    PlayableScratchAllocator& operator=(const PlayableScratchAllocator&) = delete;

    // Null when a block is needed and the engine allocation fails.
    void* Allocate(uint64_t size, uint64_t alignment) override;
    // Nothing: memory goes back by `Rewind`.
    void Deallocate(void*) override {}

    struct Mark
    {
        void* block = nullptr;
        uint8_t* position = nullptr;
    };
    Mark GetMark() const { return {m_Current, m_Position}; }
    // Everything allocated since `mark` is free again; the blocks stay.
    void Rewind(const Mark& mark)
    {
        m_Current = static_cast<Block*>(mark.block);
        m_Position = mark.position;
    }

    // For tests and diagnostics: the blocks held.
    uint32_t GetBlockCount() const;

private:
    struct Block
    {
        Block* next;
        uint8_t* end;
        // The data area follows, 16-byte aligned.
    };

    uint8_t* DataOf(Block* block) const;
    void* AllocateInNextBlock(uint64_t size, uint64_t alignment);

    MemLabel m_Label;
    Block* m_Head = nullptr;
    Block* m_Current = nullptr;
    uint8_t* m_Position = nullptr;
};

// Takes a mark of `scratch` (when there is one) and rewinds to it at the end of the scope.
class PlayableScratchScope
{
public:
    explicit PlayableScratchScope(PlayableScratchAllocator* scratch)
        : m_Scratch(scratch), m_Mark(scratch != nullptr ? scratch->GetMark() : PlayableScratchAllocator::Mark())
    {
    }
    ~PlayableScratchScope()
    {
        if (m_Scratch != nullptr)
            m_Scratch->Rewind(m_Mark);
    }
    PlayableScratchScope(const PlayableScratchScope&) = delete;
    PlayableScratchScope& operator=(const PlayableScratchScope&) = delete;

private:
    PlayableScratchAllocator* m_Scratch;
    PlayableScratchAllocator::Mark m_Mark;
};
