// GPU skinning through transform feedback on OpenGL ES 3: pose uploads into a pose buffer, the
// generated skinning vertex shaders with their program cache, and the queue of skinning
// requests that runs as one batch (sorted by program) with rasterisation discarded, under depth,
// stencil and blend states of its own (no tests, no blending; the caller's put back), capturing
// position, normal and tangent into the destination vertex buffer. GL thread only: the queue
// and the cache belong to the thread that owns the GL context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class GLDispatchGLES;
class Matrix4x4f;
class TransformFeedbackSkinPoseBuffer;
class VertexBuffer;
struct VertexStreamSource;

// Engine shader channels of a skinning request's channel mask.
constexpr uint32_t kSkinChannelPosition = 1u << 0;
constexpr uint32_t kSkinChannelNormal = 1u << 1;
constexpr uint32_t kSkinChannelTangent = 1u << 7;

// Rounds the bone count up to a multiple of 8, keeps or replaces the pose's upload method for
// that capacity and writes the first three rows of each bone matrix (column-major 4x4) into it.
void UpdateSkinPoseBuffer(TransformFeedbackSkinPoseBuffer& pose, const Matrix4x4f* bones, int boneCount);

// Queues one skinning request (bones per vertex 1, 2 or 4) after finding or building its
// program; with `runNow` the queued batch runs. A request whose program cannot be built is
// reported and dropped.
void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinStream, TransformFeedbackSkinPoseBuffer& pose,
               VertexBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelMask, bool runNow);

// Runs every queued request in program order, then empties the queue.
void RunPendingSkinJobs();
size_t PendingSkinJobCount();
// Drops the queued requests of a pose buffer that is going away.
void DropSkinJobsOfPose(const TransformFeedbackSkinPoseBuffer& pose);

// The skinning vertex shader for a bone capacity, bones per vertex, channel mask and upload
// method kind (0 uniform array, 1 uniform buffer, 2 texture).
std::string GenerateSkinningVertexShader(int boneCapacity, int bonesPerVertex, uint32_t channelMask, int methodKind);

// Bytes one skinned vertex takes in the destination: position, then normal and tangent as the
// mask says.
int SkinnedVertexStride(uint32_t channelMask);

// Deletes the shared fragment shader and every cached program with its vertex shader; drops the
// queued requests.
void ReleaseSkinningPrograms(GLDispatchGLES& dispatch);
