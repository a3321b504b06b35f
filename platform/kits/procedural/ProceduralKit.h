// The procedural texture kit's stand-in: packages of small deterministic generators, a linker
// that packs several packages into one assembly, and handles that compute an assembly's outputs
// on the calling thread. Every operation answers kOK (0) or one of the error codes below.
//
// Package layout (little-endian, nothing after the last output):
//   offset  0  uint32 magic "NPRC" (bytes 'N' 'P' 'R' 'C', the value 0x4352504E)
//           4  uint32 version, 1
//           8  uint32 input count (at most kMaxInputs)
//          12  uint32 output count (1 to kMaxOutputs)
//          16  inputs, 48 bytes each: uint32 identifier (non-zero, unique), uint32 type (0-3 float
//              of 1-4 components, 4 int, 5 image, 8-10 int of 2-4 components), float default[4],
//              char name[24] (NUL-terminated inside the 24 bytes)
//              outputs, 64 bytes each: uint32 UID (non-zero, unique), uint8 width log2 and uint8
//              height log2 (0-11), uint8 generator, uint8 0, float colour A[4], float colour B[4],
//              float scale, uint32 seed, uint32 source A, uint32 source B, uint32 parameter input
//              (an input identifier or 0), uint32 0
// Generators, evaluated at each pixel's centre (u, v) in [0, 1), colours RGBA in [0, 1]:
//   0 constant colour A (a parameter input of float kind gives the colour's first components);
//   1 linear gradient from A to B along u (source A 0) or v (source A 1), shifted by the
//     parameter input's first value (wrapping);
//   2 value noise of `scale` cells a side with `seed` (plus the parameter input's first value,
//     truncated), smoothly interpolated between A and B;
//   3 checker of `scale` cells a side, A on even cells, B on odd ones;
//   4 blend of the outputs with UIDs source A and source B (both earlier in the package) by the
//     factor `scale` plus the parameter input's first value, clamped to [0, 1];
//   5 the image input with identifier source A, sampled nearest, times colour A.
// Floats must be finite, scales in (0, 4096]. A package that breaks any rule is refused with
// kErrBadPackage: every count and offset is checked against the bytes before anything is read.
//
// Linking: packages pushed into a linker handle keep their output UIDs and input identifiers
// unless an earlier package of the same link uses them; then the later ones are renumbered and
// the linker's callback (kind 4) hears (0, old, new) for an output and (1, old, new) for an input.
// A shuffle declares one linked output: a source output UID, output format (0 RGBA 8 bits a
// channel, 7 PVRTC 4 bits a pixel, opaque), mip count (0 = full chain) and channel mapping; it
// answers the linked output's new UID. Selection keeps the shuffled outputs whose source (or own)
// UID was selected. The assembly holds the inputs of every package and the selected outputs.
//
// Computation (`substanceHandleStart`): for every pushed output UID (all outputs when none was
// pushed) the kit allocates the pixels of all its levels through the context's allocate callback
// (kind 5), fills them and calls the output-computed callback (kind 2) with the output's index;
// `substanceHandleGetOutputs` then hands the pixels over (the caller frees them with its free
// callback). Image inputs are asked for through the texture-input callback (kind 9), which answers
// RGBA, RGB or one-byte pixels of the requested size. Results are the same bytes for the same
// inputs on every run and machine.
//
// Threads: a context and its handles may be used from one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ProceduralKit
{
constexpr uint32_t kPackageMagic = 0x4352504Eu;
constexpr uint32_t kPackageVersion = 1;
constexpr uint32_t kAssemblyMagic = 0x4D534150u; // "PASM"
constexpr uint32_t kContextVersion = 65540;
constexpr uint32_t kLinkerVersion = 65537;
constexpr uint32_t kLinkerTarget = 27;
constexpr size_t kPackageHeaderBytes = 16;
constexpr size_t kPackageInputBytes = 48;
constexpr size_t kPackageOutputBytes = 64;
constexpr uint32_t kMaxInputs = 256;
constexpr uint32_t kMaxOutputs = 256;
constexpr int kMaxSizeLog2 = 11;
constexpr size_t kInputNameBytes = 24;

enum Result : int
{
    kOK = 0,
    kErrInvalidArgument = 1,
    kErrBadVersion = 2,
    kErrBadPackage = 3,
    kErrOutOfMemory = 4,
    kErrOutOfRange = 5,
    kErrNothingToLink = 6,
    kErrUnknownUID = 7,
    kErrBadBudget = 8,
    kErrUnsupportedType = 9,
};

enum CallbackKind : int
{
    kCallbackOutputComputed = 2,
    kCallbackMemoryBudget = 3,
    kCallbackUIDChanged = 4,
    kCallbackMalloc = 5,
    kCallbackFree = 6,
    kCallbackTextureInput = 9,
    kCallbackPassThrough = 10,
};

enum InputType : int
{
    kInputFloat = 0,
    kInputFloat2 = 1,
    kInputFloat3 = 2,
    kInputFloat4 = 3,
    kInputInt = 4,
    kInputImage = 5,
    kInputInt2 = 8,
    kInputInt3 = 9,
    kInputInt4 = 10,
};

enum Generator : uint8_t
{
    kGenConstant = 0,
    kGenGradient = 1,
    kGenNoise = 2,
    kGenChecker = 3,
    kGenBlend = 4,
    kGenImage = 5,
};

enum OutputFormat : int
{
    kOutputRGBA8 = 0,
    kOutputPVRTC4 = 7,
};

// Pixel formats of texture records (texture-input requests and computed outputs): 0 RGBA, 8 RGB,
// 12 luminance (one byte); 0x10 added for 16-bit channels. Output format 7 is reported as 7.
constexpr int kPixelRGBA = 0;
constexpr int kPixelRGB = 8;
constexpr int kPixelLuminance = 12;
constexpr int kPixelWide = 0x10;

// Push flags.
constexpr uint32_t kPushHint = 2048;
constexpr uint32_t kPushUIDs = 2;
// Budget records are this long; bytes 72-79 hold the budget in bytes (0 = no limit).
constexpr size_t kBudgetRecordBytes = 112;

// 32 bytes, as exchanged with the caller.
struct TextureRecord
{
    void* pixels;
    uint16_t width;
    uint16_t height;
    uint8_t pixelFormat;
    uint8_t formatByte2;
    uint8_t mipCount;
    uint8_t unused;
    uint32_t requestedWidth;
    uint32_t requestedHeight;
    uint8_t requestedFormat;
    uint8_t requestedMipCount;
    uint8_t reserved[6];
};
static_assert(sizeof(TextureRecord) == 32, "texture records are 32 bytes");

struct InputDesc
{
    uint32_t identifier;
    int32_t type;
    const char* name; // inside the handle's assembly
    float defaultValue[4];
};

struct OutputDesc
{
    uint32_t uid;
    int32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t mipCount; // as shuffled: 0 = full chain
};

// One channel of a shuffle's mapping (red, green, blue, alpha in that order).
struct ChannelSource
{
    uint32_t sourceUID;
    uint32_t sourceChannel; // 0 red, 1 green, 2 blue, 3 alpha
    float level0;           // (0, 1) passes the channel, (1, 0) inverts it
    float level1;
};
struct ChannelMapping
{
    ChannelSource channels[4];
    uint32_t levelsUsed;
};

struct Context;
struct Handle;
struct LinkerContext;
struct LinkerHandle;

using MallocCallback = void* (*)(size_t size, size_t alignment);
using FreeCallback = void (*)(void* block);
using TextureInputCallback = void (*)(Handle* handle, uint32_t inputIndex, TextureRecord* request);
using PassThroughCallback = uintptr_t (*)(uintptr_t value);
using MemoryBudgetCallback = void (*)(Handle* handle);
using OutputComputedCallback = void (*)(Handle* handle, uint32_t outputIndex);
using UIDChangedCallback = void (*)(int kind, uint32_t oldValue, uint32_t newValue);
using AnyCallback = void (*)();

// ---- Context ----
int substanceContextInit(Context** context, void* userData, uint32_t version, int reserved);
int substanceContextSetCallback(Context* context, int kind, AnyCallback function);
int substanceContextRelease(Context* context);
void* substanceContextGetUserData(const Context* context);

// ---- Handle ----
int substanceHandleInit(Handle** handle, Context* context, const void* assembly, size_t size);
int substanceHandleRelease(Handle* handle);
int substanceHandleGetInputDesc(const Handle* handle, uint32_t index, InputDesc* desc);
// `value`: 4 floats or 4 int32 by the input's type, a TextureRecord for an image input (its
// pixels are asked for at start), ignored for a hint.
int substanceHandlePushSetInput(Handle* handle, uint32_t flags, uint32_t index, int type, const void* value);
int substanceHandlePushOutputs(Handle* handle, uint32_t flags, const uint32_t* uids, uint32_t count, void* reserved);
int substanceHandleSetMemoryBudget(Handle* handle, int reserved, const uint8_t* record);
int substanceHandleApplyMemoryBudget(Handle* handle, int reserved);
int substanceHandleStart(Handle* handle, uint32_t flags);
int substanceHandleCloseBatch(Handle* handle);
int substanceHandleGetOutputDesc(const Handle* handle, uint32_t outputIndex, OutputDesc* desc);
// Hands the computed pixels of output `uid` over into `record` (pixel pointer, size, format,
// mip count); the caller owns them from then on. `count` must be 1.
int substanceHandleGetOutputs(Handle* handle, int flags, uint32_t uid, uint32_t count, TextureRecord* record);
Context* substanceHandleGetContext(const Handle* handle);
uint32_t substanceHandleGetOutputCount(const Handle* handle);
// The budget last applied (for tests): bytes, 0 = no limit.
uint64_t substanceHandleGetAppliedBudget(const Handle* handle);

// ---- Linker ----
int substanceLinkerContextInit(LinkerContext** context, uint32_t version, uint32_t target);
int substanceLinkerContextSetCallback(LinkerContext* context, int kind, AnyCallback function);
int substanceLinkerContextRelease(LinkerContext* context);
int substanceLinkerHandleInit(LinkerHandle** handle, LinkerContext* context);
int substanceLinkerHandleRelease(LinkerHandle* handle);
int substanceLinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* package, size_t size);
int substanceLinkerHandleConnectOutputs(LinkerHandle* handle, int outputFormat, int mipCount, int mode,
                                        const ChannelMapping* mapping, uint32_t* newUID);
int substanceLinkerHandleSetConstantInput(LinkerHandle* handle, uint32_t identifier, const int32_t value[4]);
// Mode 2 clears the selection; mode 1 selects `uid`.
int substanceLinkerHandleSelectOutputs(LinkerHandle* handle, int mode, uint32_t uid);
// The assembly stays owned by the linker handle until it is released or linked again.
int substanceLinkerHandleLink(LinkerHandle* handle, const void** assembly, size_t* size);
// How many packages (copies) the handle holds (for tests).
uint32_t substanceLinkerHandleGetPackageCount(const LinkerHandle* handle);

// ---- Package writing (the project's writers and tests) ----
struct PackageInput
{
    uint32_t identifier;
    int32_t type;
    float defaultValue[4];
    const char* name;
};
struct PackageOutput
{
    uint32_t uid;
    uint8_t widthLog2;
    uint8_t heightLog2;
    uint8_t generator;
    float colourA[4];
    float colourB[4];
    float scale;
    uint32_t seed;
    uint32_t sourceA;
    uint32_t sourceB;
    uint32_t parameterInput;
};
// Appends the package's bytes to `out` (no checks: a writer may make bad packages on purpose).
void WritePackage(const PackageInput* inputs, uint32_t inputCount, const PackageOutput* outputs, uint32_t outputCount,
                  uint8_t* out, size_t* size);
size_t PackageSize(uint32_t inputCount, uint32_t outputCount);
// Checks a package as the linker does.
int ValidatePackage(const void* package, size_t size);
} // namespace ProceduralKit
