// The device command stream between the command client (`GfxDeviceClient`) and the device worker
// (`GfxDeviceWorker`): a 32-bit command id, then its payload. Payload parts are placed by the
// stream's own rule: a part holding a pointer or a 64-bit value starts at the next multiple of
// 8, every other part at the next multiple of 4; every part takes a multiple of 4 bytes. Both
// sides read and write the parts in the same order, so a reader that aligned one part
// differently would misread everything after it.
//
// Data blocks travel by reference (an address; the bytes stay the sender's), in place (padded to
// 4) or, when larger than half the ring and not recorded into a display list, streamed in chunks
// of 4096 bytes. A name is its zero-terminated text padded to the text length plus 4 rounded
// down to 4, after a length field holding the text length plus 1.
//
// The helpers here are used by one side each; the stream is single-producer single-consumer.
#pragma once

#include "engine/core/Threads/ThreadedStreamBuffer.h"

#include <cstdint>
#include <cstring>

struct ComputeResourceTables;

enum GfxCommand : uint32_t
{
    kGfxCmdFirst = 10001,
    kGfxCmdInvalidateState = 10001,
    kGfxCmdSetGlobalDeviceValue = 10003,
    kGfxCmdClear = 10004,
    kGfxCmdSetGlobalFrontFaceFlip = 10005,
    kGfxCmdSetForceCullMode = 10006,
    kGfxCmdSetInvertProjectionMatrix = 10007,
    kGfxCmdBlendBarrier = 10008,
    kGfxCmdCreateBlendState = 10009,
    kGfxCmdCreateDepthState = 10010,
    kGfxCmdCreateStencilState = 10011,
    kGfxCmdCreateRasterState = 10012,
    kGfxCmdSetBlendState = 10013,
    kGfxCmdSetDepthState = 10014,
    kGfxCmdSetStencilState = 10015,
    kGfxCmdSetRasterState = 10016,
    kGfxCmdSetSRGBWrite = 10017,
    kGfxCmdSetWorldMatrix = 10018,
    kGfxCmdSetViewMatrix = 10019,
    kGfxCmdSetProjectionMatrix = 10020,
    kGfxCmdSetLODFade = 10021,
    kGfxCmdSetFrontFaceFlip = 10022,
    kGfxCmdSetViewport = 10023,
    kGfxCmdSetScissorRect = 10024,
    kGfxCmdDisableScissor = 10025,
    kGfxCmdSetTextures = 10026,
    kGfxCmdSetTextureParams = 10027,
    kGfxCmdSetShaderProperties = 10028,
    kGfxCmdCreateGpuProgram = 10029,
    kGfxCmdSetShaders = 10030,
    kGfxCmdDestroySubProgram = 10031,
    kGfxCmdAddConstantBuffer = 10032,
    kGfxCmdEndAllGeometryJobs = 10033,
    kGfxCmdEndGeometryJob = 10034,
    kGfxCmdScheduleGeometryJobs = 10035,
    kGfxCmdScheduleDynamicVBOGeometryJobs = 10036,
    kGfxCmdBeginDynamicBatching = 10037,
    kGfxCmdAddBatchStats = 10038,
    kGfxCmdDynamicBatchMesh = 10039,
    kGfxCmdDynamicBatchShapeInstances = 10040,
    kGfxCmdDynamicBatchSprite = 10041,
    kGfxCmdEndDynamicBatching = 10042,
    kGfxCmdAddStaticBatchStats = 10043,
    kGfxCmdAddSetPassStat = 10044,
    kGfxCmdReleaseSharedMeshData = 10045,
    kGfxCmdReleaseSharedTextureData = 10046,
    kGfxCmdReleaseThreadSharedObject = 10047,
    kGfxCmdCreateGPUSkinPoseBuffer = 10048,
    kGfxCmdDeleteGPUSkinPoseBuffer = 10049,
    kGfxCmdUpdateGPUSkinPoseBuffer = 10050,
    kGfxCmdSkinOnGPU = 10051,
    kGfxCmdCreateRenderColorSurface = 10052,
    kGfxCmdCreateRenderDepthSurface = 10053,
    kGfxCmdDestroyRenderSurface = 10054,
    kGfxCmdDiscardContents = 10055,
    kGfxCmdSetRenderTargets = 10056,
    kGfxCmdResolveColorSurface = 10057,
    kGfxCmdResolveDepthIntoTexture = 10058,
    kGfxCmdSetRenderSurfaceFlags = 10059,
    kGfxCmdRegisterNativeTexture = 10060,
    kGfxCmdUnregisterNativeTexture = 10061,
    kGfxCmdUploadTexture2D = 10062,
    kGfxCmdUploadTextureSubData2D = 10063,
    kGfxCmdUploadTextureCube = 10064,
    kGfxCmdUploadTexture3D = 10065,
    kGfxCmdDeleteTexture = 10066,
    kGfxCmdQueryTextureResult = 10067,
    kGfxCmdUploadTextureRaw = 10068,
    kGfxCmdBeginFrame = 10069,
    kGfxCmdEndFrame = 10070,
    kGfxCmdPresentFrame = 10071,
    kGfxCmdHandleInvalidState = 10072,
    kGfxCmdFinishRendering = 10073,
    kGfxCmdInsertCPUFence = 10074,
    kGfxCmdImmediateVertex = 10075,
    kGfxCmdImmediateNormal = 10076,
    kGfxCmdImmediateColor = 10077,
    kGfxCmdImmediateTexCoordAll = 10078,
    kGfxCmdImmediateTexCoord = 10079,
    kGfxCmdImmediateBegin = 10080,
    kGfxCmdImmediateEnd = 10081,
    kGfxCmdCaptureScreenshot = 10082,
    kGfxCmdReadbackImage = 10083,
    kGfxCmdGrabIntoRenderTexture = 10084,
    kGfxCmdSetActiveContext = 10085,
    kGfxCmdResetFrameStats = 10086,
    kGfxCmdBeginStatsTiming = 10087,
    kGfxCmdEndStatsTiming = 10088,
    kGfxCmdSaveFrameStats = 10089,
    kGfxCmdRestoreFrameStats = 10090,
    kGfxCmdFetchFrameStats = 10091,
    kGfxCmdSetGlobalDepthBias = 10092,
    kGfxCmdSetWireframe = 10094,
    kGfxCmdQuit = 10095,
    kGfxCmdCreateIndexBuffer = 10096,
    kGfxCmdUpdateIndexBuffer = 10097,
    kGfxCmdEndIndexBufferWrite = 10098,
    kGfxCmdDeleteIndexBuffer = 10099,
    kGfxCmdCreateVertexBuffer = 10100,
    kGfxCmdUpdateVertexBuffer = 10101,
    kGfxCmdEndVertexBufferWrite = 10102,
    kGfxCmdDeleteVertexBuffer = 10103,
    kGfxCmdGetVertexDeclaration = 10104,
    kGfxCmdDrawBuffers = 10105,
    kGfxCmdDynamicVBOChunk = 10106,
    kGfxCmdDynamicVBODraw = 10107,
    kGfxCmdEndDynamicVBOFrame = 10108,
    kGfxCmdCallDisplayList = 10109,
    kGfxCmdEndDisplayList = 10110,
    kGfxCmdAllocRenderSurface = 10117,
    kGfxCmdCopyRenderSurfaceDesc = 10118,
    kGfxCmdDeallocRenderSurface = 10119,
    kGfxCmdReleaseThreadOwnership = 10120,
    kGfxCmdAcquireThreadOwnership = 10121,
    kGfxCmdIssuePluginEvent = 10131,
    kGfxCmdRunPluginCallback = 10132,
    kGfxCmdSetComputeBufferData = 10133,
    kGfxCmdGetComputeBufferData = 10134,
    kGfxCmdCopyComputeBufferCount = 10135,
    kGfxCmdSetRandomWriteTargetTexture = 10136,
    kGfxCmdSetRandomWriteTargetBuffer = 10137,
    kGfxCmdClearRandomWriteTargets = 10138,
    kGfxCmdCreateComputeProgram = 10139,
    kGfxCmdDestroyComputeProgram = 10140,
    kGfxCmdResolveComputeProgramResources = 10141,
    kGfxCmdCreateConstantBuffers = 10142,
    kGfxCmdDestroyConstantBuffers = 10143,
    kGfxCmdCreateComputeBuffer = 10144,
    kGfxCmdDestroyComputeBuffer = 10145,
    kGfxCmdUpdateConstantBuffers = 10146,
    kGfxCmdComputeProgramHook = 10147,
    kGfxCmdSetComputeResources = 10148,
    kGfxCmdDispatchComputeProgram = 10149,
    kGfxCmdDrawNullGeometry = 10150,
    kGfxCmdDrawNullGeometryIndirect = 10151,
    kGfxCmdSetColorDrawBufferEnabled = 10154,
    kGfxCmdNotifyVRDevice1 = 10155,
    kGfxCmdNotifyVRDevice3 = 10156,
    kGfxCmdNotifyVRDevice2 = 10157,
    kGfxCmdSetTextureName = 10158,
    kGfxCmdSetRenderSurfaceName = 10159,
    kGfxCmdSetIndexBufferName = 10160,
    kGfxCmdSetVertexBufferName = 10161,
    kGfxCmdSetGpuProgramName = 10162,
    kGfxCmdSetStereoTargetIndex = 10163,
    kGfxCmdLast = 10163,
};

// The fixed payload of a command: up to four parts, each a byte count and its alignment (4, or 8
// for a part holding an address or a 64-bit value). `known` false: the payload has no fixed form
// (counted arrays, data blocks, names).
struct GfxCommandPayloadShape
{
    struct Part
    {
        uint16_t size;
        uint8_t alignment;
    };
    bool known;
    uint8_t partCount;
    Part parts[4];
};
// The fixed shape of a command's payload, as written by the client; unknown for variable ones.
GfxCommandPayloadShape GetGfxCommandPayloadShape(uint32_t id);
// Reads (and drops) a payload of that shape.
void SkipGfxCommandPayload(ThreadedStreamBuffer& stream, const GfxCommandPayloadShape& shape);

// ---- Writer side ----

inline void WriteGfxCommand(ThreadedStreamBuffer& stream, uint32_t id)
{
    stream.WriteValueType<uint32_t>(id);
}
template <class T>
inline void WriteGfxValue(ThreadedStreamBuffer& stream, const T& value)
{
    stream.WriteValueType<T>(value);
}
inline void WriteGfxPointer(ThreadedStreamBuffer& stream, const void* pointer)
{
    stream.WriteValueType<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}
// Bytes copied at the next 4-aligned position, padded to a multiple of 4.
inline void WriteGfxBytes(ThreadedStreamBuffer& stream, const void* data, uint32_t size)
{
    if (size == 0)
        return;
    if (void* slot = stream.GetWriteDataPointer(size, 4))
    {
        memcpy(slot, data, size);
        const uint32_t padded = (size + 3u) & ~3u;
        memset(static_cast<char*>(slot) + size, 0, padded - size);
    }
}
// A data block: by reference, in place or streamed (see above). `recording`: the stream is a
// display list's, whose blocks are always in place.
void WriteGfxDataBlock(ThreadedStreamBuffer& stream, const void* data, uint32_t size, bool byReference,
                       bool recording, uint32_t alignment = 4);
// A length field (text length plus 1) then the padded text.
void WriteGfxName(ThreadedStreamBuffer& stream, const char* name);
// The padded text alone (its length travels elsewhere).
void WriteGfxNameText(ThreadedStreamBuffer& stream, const char* name);
inline uint32_t GfxNameLengthField(const char* name)
{
    return (name != nullptr ? static_cast<uint32_t>(strlen(name)) : 0u) + 1u;
}

// A dispatch's resource tables: for each of the three groups (textures, buffers, random-write
// targets) an int32 count, a uint32 mask of the group's arrays that are given, then each given
// array's count x 4 bytes. An array not given reads back as null.
void WriteComputeResourceTables(ThreadedStreamBuffer& stream, const ComputeResourceTables& tables);

// ---- Reader side ----

inline uint32_t ReadGfxCommand(ThreadedStreamBuffer& stream)
{
    return stream.ReadValueType<uint32_t>();
}
template <class T>
inline T ReadGfxValue(ThreadedStreamBuffer& stream)
{
    return stream.ReadValueType<T>();
}
template <class T>
inline T* ReadGfxPointer(ThreadedStreamBuffer& stream)
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(stream.ReadValueType<uint64_t>()));
}
// A record read in place: valid until the read position is released.
template <class T>
inline const T* ReadGfxRecord(ThreadedStreamBuffer& stream)
{
    return static_cast<const T*>(stream.GetReadDataPointer(sizeof(T), alignof(T) >= 8 ? 8 : 4));
}
inline const void* ReadGfxBytes(ThreadedStreamBuffer& stream, uint32_t size)
{
    return size == 0 ? nullptr : stream.GetReadDataPointer(size, 4);
}
// The text of a name written by `WriteGfxName` (in place, valid until released).
const char* ReadGfxName(ThreadedStreamBuffer& stream);
const char* ReadGfxNameText(ThreadedStreamBuffer& stream, uint32_t lengthField);
// The tables written by `WriteComputeResourceTables`, their arrays in place (valid until released).
void ReadComputeResourceTables(ThreadedStreamBuffer& stream, ComputeResourceTables& tables);
