// `ConstantBufferRingMetal`: the ring of four shared buffers (512 KiB each) that carries the
// programs' constants. Each draw gets a 64-byte aligned block holding the constants of every
// active stage; after the draw the block is copied forward so the next draw starts from the same
// values without touching what the GPU may still read. A buffer is rewritten only once the frame
// that last used it has completed; otherwise a new one takes its slot.
#pragma once

#include <cstdint>
#include <memory>

class MTLBuffer;
class MTLDevice;
class MTLRenderCommandEncoder;

class ConstantBufferRingMetal
{
public:
    static constexpr int kBufferCount = 4;
    static constexpr int32_t kBufferSize = 0x80000;

    explicit ConstantBufferRingMetal(std::shared_ptr<MTLDevice> device) : m_Device(std::move(device)) {}

    // Moves to the next slot (a new buffer when the slot's is still in flight).
    void NextBuffer();
    // A fresh buffer with an empty block (at construction and every frame).
    void Reset();
    // Starts the layout of the next block behind the current one.
    void BeginLayout();
    void AddStage(int stage, int32_t size);
    // Rounds the block up to 64 bytes; moves to the next buffer when it does not fit.
    void AlignBlock();
    // Binds the stage's constants at buffer index 0 (stage 1 vertex, others fragment).
    void BindStage(int stage, MTLRenderCommandEncoder& encoder) const;
    // After a draw: the block is copied forward to where the next draw's block starts.
    void CommitBlock();

    // Where the stage's constants of the current block are written (null without a buffer).
    uint8_t* StageData(int stage) const;
    int32_t GetWritePosition() const { return m_WritePosition; }
    int32_t GetBlockSize() const { return m_BlockSize; }
    int GetCurrent() const { return m_Current; }
    const std::shared_ptr<MTLBuffer>& GetBuffer(int slot) const { return m_Buffers[slot]; }
    void Release();

private:
    std::shared_ptr<MTLDevice> m_Device;
    int32_t m_WritePosition = 0;
    int32_t m_StageOffsets[5] = {};
    int32_t m_BlockSize = 0;
    std::shared_ptr<MTLBuffer> m_Buffers[kBufferCount];
    uint8_t* m_Contents = nullptr;
    int m_Current = kBufferCount - 1;
    uint32_t m_UsedInFrame[kBufferCount] = {};
};
