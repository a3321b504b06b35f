/*
 * Hands out write positions for shader constants inside a ring of GPU buffers. A block is laid out
 * by BeginLayout, then AddStage per stage, then AlignBlock; StageData and BindStage are used after
 * that, since AlignBlock may move to another buffer. CommitBlock carries the finished block on to
 * the next position, and Reset starts over in the next slot.
 */
#include "engine/gfx/metal/ConstantBufferRingMetal.h"

#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <cstring>
#include <string>

void ConstantBufferRingMetal::NextBuffer()
{
    m_Current = (m_Current + 1) % kBufferCount;
    const uint32_t frame = GfxDeviceMetal::GetFrameCounter();
    // The stamp is the frame of last use: a slot stamped 7 is reused once the completed frame is
    // 7, but replaced while it is still 6.
    if (!m_Buffers[m_Current] || m_UsedInFrame[m_Current] > GfxDeviceMetal::GetCompletedFrame())
    {
        m_Buffers[m_Current] = m_Device->NewBuffer(kBufferSize);
        m_Buffers[m_Current]->SetLabel("ConstBuffer_" + std::to_string(frame));
    }
    m_UsedInFrame[m_Current] = frame;
    m_Contents = m_Buffers[m_Current]->Contents();
    m_WritePosition = 0;
}

void ConstantBufferRingMetal::Reset()
{
    NextBuffer();
    std::memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
    m_BlockSize = 0;
}

void ConstantBufferRingMetal::BeginLayout()
{
    // m_BlockSize still holds the old block's size here, so this add must come before the zeroing.
    m_WritePosition += m_BlockSize;
    m_BlockSize = 0;
    std::memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
}

void ConstantBufferRingMetal::AddStage(int stage, int32_t size)
{
    if (stage < 1 || stage > 5 || size < 0 || size > kBufferSize)
        return;
    m_StageOffsets[stage - 1] = m_BlockSize;
    m_BlockSize += size;
}

void ConstantBufferRingMetal::AlignBlock()
{
    // Rounds up to a multiple of 64: 100 becomes 128, and 128 stays.
    m_BlockSize = (m_BlockSize + 63) & ~63;
    if (m_BlockSize > kBufferSize)
        m_BlockSize = kBufferSize;
    if (int64_t(m_WritePosition) + m_BlockSize > kBufferSize)
        NextBuffer();
}

void ConstantBufferRingMetal::BindStage(int stage, MTLRenderCommandEncoder& encoder) const
{
    if (stage < 1 || stage > 5 || !m_Buffers[m_Current])
        return;
    if (stage == 1)
        encoder.Record("setVertexBuffer:offset:atIndex:", {double(m_WritePosition + m_StageOffsets[0]), 0},
                       {m_Buffers[m_Current]});
    else
        encoder.Record("setFragmentBuffer:offset:atIndex:", {double(m_WritePosition + m_StageOffsets[1]), 0},
                       {m_Buffers[m_Current]});
}

void ConstantBufferRingMetal::CommitBlock()
{
    if (m_BlockSize <= 0)
        return;
    const int32_t oldPosition = m_WritePosition;
    // Fetched before NextBuffer can change m_Current, because the copy below reads from the old
    // slot.
    std::shared_ptr<MTLBuffer> oldBuffer = m_Buffers[m_Current];
    m_WritePosition += m_BlockSize;
    if (int64_t(m_WritePosition) + m_BlockSize > kBufferSize)
        NextBuffer();
    std::memmove(m_Contents + m_WritePosition, oldBuffer->Contents() + oldPosition, size_t(m_BlockSize));
}

uint8_t* ConstantBufferRingMetal::StageData(int stage) const
{
    if (m_Contents == nullptr || stage < 1 || stage > 5)
        return nullptr;
    return m_Contents + m_WritePosition + m_StageOffsets[stage - 1];
}

void ConstantBufferRingMetal::Release()
{
    for (auto& buffer : m_Buffers)
        buffer.reset();
    m_Contents = nullptr;
}
