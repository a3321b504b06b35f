/*
 * Maps a packed key to a linked skinning program. Callers try Find first and Insert what they
 * build. Map nodes do not move, so the entry pointers both return stay valid while other keys are
 * added, until Release empties the map.
 */
#include "engine/gfx/gles/skinning/TFProgramCache.h"

#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/gles/GLDispatchGLES.h"

namespace
{
constinit RuntimeStatic<TFProgramCache> g_TFProgramCache(kMemGfxDevice);
[[maybe_unused]] const bool g_TFProgramCacheRegistered =
    (g_TFProgramCache.Register("TFProgramCache", "GfxDeviceGLES", kRuntimeStaticCreateInPass, 0), true);
} // namespace

uint64_t TFProgramCache::Key(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCapacity)
{
    // Bits 0-15 hold the mask, 16-18 the bones per vertex, 19-24 the method kind and 25 up the
    // capacity. Mask 1, 4 bones, kind 2 and capacity 8 give 1 + 262144 + 1048576 + 268435456 =
    // 269746177. A field that outgrows its bits would run into the next.
    return static_cast<uint64_t>(channelMask) + static_cast<uint64_t>(bonesPerVertex) * (uint64_t{1} << 16) +
           static_cast<uint64_t>(methodKind) * (uint64_t{1} << 19) +
           static_cast<uint64_t>(boneCapacity) * (uint64_t{1} << 25);
}

TFProgramCache& TFProgramCache::Get()
{
    if (!g_TFProgramCache.IsCreated())
        g_TFProgramCache.Create();
    return *g_TFProgramCache;
}

TFProgramEntry* TFProgramCache::Find(uint64_t key)
{
    const auto found = m_Programs.find(key);
    return found != m_Programs.end() ? &found->second : nullptr;
}

TFProgramEntry* TFProgramCache::Insert(uint64_t key, const TFProgramEntry& entry)
{
    return &m_Programs.insert_or_assign(key, entry).first->second;
}

void TFProgramCache::Release(GLDispatchGLES& dispatch)
{
    dispatch.DeleteShader(fragmentShader);
    fragmentShader = 0;
    for (auto& [key, entry] : m_Programs)
    {
        dispatch.DeleteProgram(entry.program);
        dispatch.DeleteShader(entry.vertexShader);
    }
    m_Programs.clear();
}
