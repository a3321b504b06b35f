// Replays arbitrary bytes as a rendering command buffer's stream, twice (the second run meets the
// temporaries of the first), then returns its temporaries to the pool. Streams name the
// harness's objects by instance ID (see the setup). Any crash, sanitizer report or leak is a
// finding; the replay stopping early is the expected outcome.
#include "fuzz/CommandBufferFuzzSetup.h"

#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    InitializeReplayFuzz();
    ClearReportedMessages();
    auto* buffer = new Nuvra::RenderingCommandBuffer(bytes, size, "fuzz");
    buffer->Execute(GetGlobalShaderState());
    buffer->Execute(GetGlobalShaderState());
    buffer->ReleaseTemporaries();
    buffer->Release();
    Nuvra::GetRenderBufferManager().GarbageCollect(0);
    return 0;
}
