// `TFProgramCache`: the transform-feedback skinning programs, one per key of channel mask, bones
// per vertex, upload method kind and bone capacity, with the fragment shader they all share. A
// process-wide object registered with the runtime statics; the OpenGL ES device empties it when
// it goes. GL thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

class GLDispatchGLES;

struct TFProgramEntry
{
    uint32_t program;
    uint32_t vertexShader;
    // The uniform location of "bones" (uniform and texture methods) or the block index of
    // "MtxBlock" (uniform-buffer method).
    int32_t bonesLocation;
};

class TFProgramCache
{
public:
    // channel mask + bones per vertex x 2^16 + method kind x 2^19 + bone capacity x 2^25.
    static uint64_t Key(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCapacity);

    // The process-wide cache (created on first use when the creation pass has not run).
    static TFProgramCache& Get();

    TFProgramEntry* Find(uint64_t key);
    TFProgramEntry* Insert(uint64_t key, const TFProgramEntry& entry);
    size_t Count() const { return m_Programs.size(); }

    uint32_t fragmentShader = 0;

    // Deletes the shared fragment shader and every program with its vertex shader; empties the
    // cache.
    void Release(GLDispatchGLES& dispatch);

private:
    std::map<uint64_t, TFProgramEntry> m_Programs;
};
