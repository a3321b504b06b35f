/*
 * Links small procedural texture packages into one binary assembly and renders the outputs of such
 * an assembly on the CPU. The linker half parses packages, renames ids that clash with those
 * already held, adds channel-mapped outputs and serialises the selected ones. The handle half
 * reads those bytes back, takes input values and a queue of outputs, then evaluates the node graph
 * at each mip size. Both halves share the same input and node records and the same graph check, so
 * the write order in linking must match the read order in handle creation. Finished pixels pass to
 * the caller during the output callback, and those not taken by then are freed before rendering
 * returns.
 */
#include "platform/kits/procedural/ProceduralKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ProceduralKit
{
namespace
{
constexpr uint32_t kAssemblyVersion = 1;
constexpr size_t kAssemblyHeaderBytes = 20;
// An output record is 80 bytes: uid, format and mip count (12), four channels of 16 bytes each,
// then the levels flag (4).
constexpr size_t kAssemblyOutputBytes = 12 + 4 * 16 + 4;
// This bit lies above the known type numbers, which end at 10, so it can be added to a type and
// masked off again without changing it.
constexpr uint32_t kFixedInputFlag = 0x100;
// Package nodes must have uids below this value and linked outputs are numbered from it upwards,
// so one uid can't mean both a node and an output.
constexpr uint32_t kFirstShuffledUID = 0x40000000u;
// The largest budget accepted is 1,073,741,824 bytes.
constexpr uint64_t kMaxBudget = uint64_t(1) << 30;
constexpr uint32_t kMaxImageRequestSide = 256;

// Builds the value byte by byte, lowest first, so the result depends on neither the host's byte
// order nor the pointer's alignment. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float ReadF32(const uint8_t* p)
{
    const uint32_t bits = ReadU32(p);
    float value;
    // Copying the bits avoids reading an integer through a float pointer, which the language's
    // aliasing rules forbid.
    std::memcpy(&value, &bits, 4);
    return value;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(value >> (8 * k)));
}

void PutF32(std::vector<uint8_t>& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

// The four values are held as floats even for integer types, so whole numbers are exact only up to
// 16,777,216. Identifier 0 is refused by CheckGraph, which leaves 0 free to mean "no input" in a
// node.
struct Input
{
    uint32_t identifier = 0;
    uint32_t type = 0; // kFixedInputFlag marks an input fixed into the assembly
    float value[4] = {};
    std::string name;
};

// What sourceA means depends on the generator: a node uid for a blend, an input identifier for an
// image, and the axis (0 or 1) for a gradient. Code that renames or checks ids has to look at the
// generator first. A parameterInput of 0 means the node has no parameter.
struct Node
{
    uint32_t uid = 0;
    uint8_t widthLog2 = 0;
    uint8_t heightLog2 = 0;
    uint8_t generator = 0;
    float colourA[4] = {};
    float colourB[4] = {};
    float scale = 1.0f;
    uint32_t seed = 0;
    uint32_t sourceA = 0;
    uint32_t sourceB = 0;
    uint32_t parameterInput = 0;
};

struct LinkedOutput
{
    uint32_t uid = 0;
    // Repeats the source uid of channel 0. That node alone decides the output's size, even when
    // the other channels read from different nodes.
    uint32_t source = 0;
    int32_t format = 0;
    uint32_t mipCount = 0;
    ChannelMapping mapping{};
};

bool IsKnownType(uint32_t type)
{
    // Types 6 and 7 are refused; 0 to 5 and 8 to 10 pass. Callers mask off kFixedInputFlag first,
    // since a flagged type would fail here.
    return type <= 5 || (type >= 8 && type <= 10);
}

int ComponentCount(uint32_t type)
{
    switch (type)
    {
    case kInputFloat:
    case kInputInt:
        return 1;
    case kInputFloat2:
    case kInputInt2:
        return 2;
    case kInputFloat3:
    case kInputInt3:
        return 3;
    case kInputFloat4:
    case kInputInt4:
        return 4;
    default:
        // Types without numeric components, such as images, give 0, so loops over the components
        // copy nothing.
        return 0;
    }
}

bool IsIntegerType(uint32_t type)
{
    return type == kInputInt || (type >= 8 && type <= 10);
}

bool Finite4(const float* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3]);
}

// The record holds the identifier at byte 0, the type at 4, four floats from 8 and the name from
// 24. Callers first check that the name field contains a terminator.
void ReadInputRecord(const uint8_t* p, Input& input)
{
    input.identifier = ReadU32(p);
    input.type = ReadU32(p + 4);
    for (int k = 0; k < 4; ++k)
        input.value[k] = ReadF32(p + 8 + 4 * k);
    const char* name = reinterpret_cast<const char*>(p + 24);
    input.name.assign(name, strnlen(name, kInputNameBytes));
}

// Byte 7 and the word at byte 60 are padding and are not read here; ParsePackage requires them to
// be zero.
void ReadNodeRecord(const uint8_t* p, Node& node)
{
    node.uid = ReadU32(p);
    node.widthLog2 = p[4];
    node.heightLog2 = p[5];
    node.generator = p[6];
    for (int k = 0; k < 4; ++k)
    {
        node.colourA[k] = ReadF32(p + 8 + 4 * k);
        node.colourB[k] = ReadF32(p + 24 + 4 * k);
    }
    node.scale = ReadF32(p + 40);
    node.seed = ReadU32(p + 44);
    node.sourceA = ReadU32(p + 48);
    node.sourceB = ReadU32(p + 52);
    node.parameterInput = ReadU32(p + 56);
}

void WriteInputRecord(std::vector<uint8_t>& out, const Input& input)
{
    PutU32(out, input.identifier);
    PutU32(out, input.type);
    for (float v : input.value)
        PutF32(out, v);
    char name[kInputNameBytes] = {};
    // A long name is cut to leave at least one zero byte in the field. Both readers refuse a name
    // field without a terminator.
    std::memcpy(name, input.name.data(), std::min(input.name.size(), kInputNameBytes - 1));
    out.insert(out.end(), name, name + kInputNameBytes);
}

void WriteNodeRecord(std::vector<uint8_t>& out, const Node& node)
{
    PutU32(out, node.uid);
    out.push_back(node.widthLog2);
    out.push_back(node.heightLog2);
    out.push_back(node.generator);
    // This zero byte and the zero word at the end fill the padding that ParsePackage checks, and
    // keep the record at the offsets ReadNodeRecord uses.
    out.push_back(0);
    for (float v : node.colourA)
        PutF32(out, v);
    for (float v : node.colourB)
        PutF32(out, v);
    PutF32(out, node.scale);
    PutU32(out, node.seed);
    PutU32(out, node.sourceA);
    PutU32(out, node.sourceB);
    PutU32(out, node.parameterInput);
    PutU32(out, 0);
}

// Checks inputs and nodes as one package or assembly holds them: unique non-zero names, known
// kinds, finite values, references to earlier nodes and existing inputs only.
bool CheckGraph(const std::vector<Input>& inputs, const std::vector<Node>& nodes, bool package)
{
    // Filled while duplicates are being looked for, then used again below to confirm that a node's
    // parameterInput exists.
    std::set<uint32_t> identifiers;
    for (const Input& input : inputs)
    {
        // With package set, an input may not arrive already fixed and a node uid may not lie in
        // the range of linked outputs. An assembly is checked without the first rule because
        // linking may have fixed some inputs.
        if (input.identifier == 0 || !identifiers.insert(input.identifier).second ||
            !IsKnownType(input.type & ~kFixedInputFlag) || (package && (input.type & kFixedInputFlag) != 0) ||
            !Finite4(input.value))
            return false;
    }
    // Holds only the nodes already passed, so a blend can refer backwards but never to itself or
    // to a later node. This rules out cycles, and the recursion in Evaluator::NodePixels relies on
    // it to end.
    std::set<uint32_t> earlier;
    for (const Node& node : nodes)
    {
        if (node.uid == 0 || (package && node.uid >= kFirstShuffledUID) || earlier.count(node.uid) != 0 ||
            node.widthLog2 > kMaxSizeLog2 || node.heightLog2 > kMaxSizeLog2 || node.generator > kGenImage ||
            !Finite4(node.colourA) || !Finite4(node.colourB) || !std::isfinite(node.scale))
            return false;
        if (node.parameterInput != 0 && identifiers.count(node.parameterInput) == 0)
            return false;
        // Noise and checker multiply coordinates by the scale and convert the result to integers,
        // so the range is limited here. The other generators accept any finite scale.
        if ((node.generator == kGenNoise || node.generator == kGenChecker) &&
            !(node.scale > 0.0f && node.scale <= 4096.0f))
            return false;
        if (node.generator == kGenGradient && node.sourceA > 1)
            return false;
        if (node.generator == kGenBlend && (earlier.count(node.sourceA) == 0 || earlier.count(node.sourceB) == 0))
            return false;
        if (node.generator == kGenImage)
        {
            // An image node must name an input of image type. The flag is masked off so that a
            // fixed image input still counts as one.
            const auto found = std::find_if(inputs.begin(), inputs.end(),
                                            [&](const Input& in) { return in.identifier == node.sourceA; });
            if (found == inputs.end() || (found->type & ~kFixedInputFlag) != kInputImage)
                return false;
        }
        earlier.insert(node.uid);
    }
    return true;
}

bool ParsePackage(const void* data, size_t size, std::vector<Input>& inputs, std::vector<Node>& nodes)
{
    if (data == nullptr || size < kPackageHeaderBytes)
        return false;
    const auto* p = static_cast<const uint8_t*>(data);
    if (ReadU32(p) != kPackageMagic || ReadU32(p + 4) != kPackageVersion)
        return false;
    const uint32_t inputCount = ReadU32(p + 8);
    const uint32_t outputCount = ReadU32(p + 12);
    // The counts are limited before they are used for the size sum and the allocations. A package
    // may have no inputs but needs at least one output.
    if (inputCount > kMaxInputs || outputCount == 0 || outputCount > kMaxOutputs)
        return false;
    // The size must match exactly, neither shorter nor longer, which is what lets the loops below
    // advance the cursor without a bounds test of their own.
    if (size != PackageSize(inputCount, outputCount))
        return false;
    inputs.assign(inputCount, Input());
    nodes.assign(outputCount, Node());
    const uint8_t* cursor = p + kPackageHeaderBytes;
    for (Input& input : inputs)
    {
        if (std::memchr(cursor + 24, 0, kInputNameBytes) == nullptr)
            return false;
        ReadInputRecord(cursor, input);
        cursor += kPackageInputBytes;
    }
    for (Node& node : nodes)
    {
        if (cursor[7] != 0 || ReadU32(cursor + 60) != 0)
            return false;
        ReadNodeRecord(cursor, node);
        cursor += kPackageOutputBytes;
    }
    return CheckGraph(inputs, nodes, true);
}

// Counts levels until both sides have shrunk to 1, so the longer side decides. For 256 x 64 the
// loop stops when 256 >> 8 reaches 1, giving 9 levels.
int LevelCount(uint32_t width, uint32_t height)
{
    int levels = 1;
    while ((width >> (levels - 1)) > 1 || (height >> (levels - 1)) > 1)
        ++levels;
    return levels;
}

size_t LevelBytes(int format, uint32_t width, uint32_t height)
{
    // PVRTC at 4 bits a pixel stores at least 8 x 8 pixels, so a 4 x 4 level still takes 8 * 8 / 2
    // = 32 bytes. EncodePVRTC applies the same minimum, and the two must agree or it would write
    // past its level.
    if (format == kOutputPVRTC4)
        return size_t(std::max(width, 8u)) * std::max(height, 8u) / 2;
    return size_t(width) * height * 4;
}

// Scrambles the bits so that neighbouring inputs give unrelated results. Each step can be undone,
// so two different inputs never give the same output; unsigned arithmetic makes the overflow well
// defined.
uint32_t Mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Lattice(int32_t x, int32_t y, uint32_t seed)
{
    const uint32_t h = Mix(uint32_t(x) * 0x9E3779B1u ^ Mix(uint32_t(y) * 0x85EBCA77u ^ Mix(seed)));
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The result is at
    // least 0 and always below 1.
    return float(h >> 8) * (1.0f / 16777216.0f);
}

// Eases t from 0 to 1 with zero slope at both ends, which hides the cell edges in the noise. For
// example 0.25 gives 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
float Smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

uint8_t ToByte(float v)
{
    // Adding 0.5 before the cut to a whole number rounds to the nearest byte: 0.5 gives 127.5 +
    // 0.5 = 128.
    return uint8_t(Clamp01(v) * 255.0f + 0.5f);
}

struct Pixel
{
    float c[4];
};

// The pixels an image input answered, as RGBA bytes.
struct InputImage
{
    // Both sides stay 0 when no usable picture was supplied; the image generator tests the width
    // before it samples.
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};
} // namespace

// Handles keep a plain pointer to their context and do not own it, so it has to outlive each
// handle made from it. The rendered pixels are allocated and freed through the malloc and free
// callbacks held here.
struct Context
{
    void* userData = nullptr;
    MallocCallback malloc = nullptr;
    FreeCallback free = nullptr;
    TextureInputCallback textureInput = nullptr;
    PassThroughCallback passThrough = nullptr;
    MemoryBudgetCallback memoryBudget = nullptr;
    OutputComputedCallback outputComputed = nullptr;
};

struct Handle
{
    Context* context = nullptr;
    std::vector<Input> inputs; // values are the current ones
    std::vector<Node> nodes;
    std::vector<LinkedOutput> outputs;
    std::vector<uint32_t> listed; // indices of the inputs GetInputDesc lists
    // Outputs queued for rendering, without duplicates. Rendering does not empty the queue;
    // substanceHandleCloseBatch does.
    std::vector<uint32_t> pushedOutputs;
    // Rendered pixels the handle still owns, by output uid. A null pixel pointer means the caller
    // has taken them.
    std::map<uint32_t, TextureRecord> computed;
    // A budget that is set waits here and has no effect until it is applied.
    uint64_t pendingBudget = 0;
    uint64_t appliedBudget = 0;
};

struct LinkerContext
{
    UIDChangedCallback uidChanged = nullptr;
};

struct LinkerHandle
{
    LinkerContext* context = nullptr;
    std::vector<Input> inputs;
    std::vector<Node> nodes;
    std::vector<LinkedOutput> shuffled;
    std::set<uint32_t> selected;
    uint32_t packages = 0;
    // Only ever counts up, so a uid is not given out twice by one linker handle.
    uint32_t nextShuffled = kFirstShuffledUID;
    // Owns the bytes whose address substanceLinkerHandleLink returns.
    std::vector<uint8_t> assembly;
};

// ---- Context ----

int substanceContextInit(Context** context, void* userData, uint32_t version, int)
{
    if (context == nullptr)
        return kErrInvalidArgument;
    *context = nullptr;
    // The caller's pointer was cleared just before, so after a version mismatch it holds null
    // rather than a stale address.
    if (version != kContextVersion)
        return kErrBadVersion;
    *context = new Context();
    (*context)->userData = userData;
    return kOK;
}

// Callbacks arrive under one common function type and are cast back according to kind. The
// function must really have the signature that belongs to its kind, because calling it through
// another type is undefined.
int substanceContextSetCallback(Context* context, int kind, AnyCallback function)
{
    if (context == nullptr)
        return kErrInvalidArgument;
    switch (kind)
    {
    case kCallbackOutputComputed:
        context->outputComputed = reinterpret_cast<OutputComputedCallback>(function);
        return kOK;
    case kCallbackMemoryBudget:
        context->memoryBudget = reinterpret_cast<MemoryBudgetCallback>(function);
        return kOK;
    case kCallbackMalloc:
        context->malloc = reinterpret_cast<MallocCallback>(function);
        return kOK;
    case kCallbackFree:
        context->free = reinterpret_cast<FreeCallback>(function);
        return kOK;
    case kCallbackTextureInput:
        context->textureInput = reinterpret_cast<TextureInputCallback>(function);
        return kOK;
    case kCallbackPassThrough:
        context->passThrough = reinterpret_cast<PassThroughCallback>(function);
        return kOK;
    default:
        return kErrInvalidArgument;
    }
}

int substanceContextRelease(Context* context)
{
    if (context == nullptr)
        return kErrInvalidArgument;
    // Release the handles first: substanceHandleRelease still reads the free callback from the
    // context.
    delete context;
    return kOK;
}

void* substanceContextGetUserData(const Context* context)
{
    return context != nullptr ? context->userData : nullptr;
}

// ---- Handle ----

int substanceHandleInit(Handle** handle, Context* context, const void* assembly, size_t size)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    *handle = nullptr;
    if (context == nullptr || assembly == nullptr || size < kAssemblyHeaderBytes)
        return kErrInvalidArgument;
    const auto* p = static_cast<const uint8_t*>(assembly);
    if (ReadU32(p) != kAssemblyMagic || ReadU32(p + 4) != kAssemblyVersion)
        return kErrBadPackage;
    const uint32_t inputCount = ReadU32(p + 8);
    const uint32_t nodeCount = ReadU32(p + 12);
    const uint32_t outputCount = ReadU32(p + 16);
    // The counts are capped before anything is allocated, and the total size has to match to the
    // byte. The output cap grows with the nodes: 3 nodes allow at most 3 * 4 + 16 = 28 outputs.
    if (inputCount > kMaxInputs * 64 || nodeCount > kMaxOutputs * 64 || outputCount > nodeCount * 4 + 16 ||
        size != kAssemblyHeaderBytes + size_t(inputCount) * kPackageInputBytes +
                    size_t(nodeCount) * kPackageOutputBytes + size_t(outputCount) * kAssemblyOutputBytes)
        return kErrBadPackage;
    // Held by a unique_ptr so that each early return below frees the half-built handle.
    auto made = std::make_unique<Handle>();
    made->context = context;
    made->inputs.resize(inputCount);
    made->nodes.resize(nodeCount);
    made->outputs.resize(outputCount);
    const uint8_t* cursor = p + kAssemblyHeaderBytes;
    for (Input& input : made->inputs)
    {
        if (std::memchr(cursor + 24, 0, kInputNameBytes) == nullptr)
            return kErrBadPackage;
        ReadInputRecord(cursor, input);
        cursor += kPackageInputBytes;
    }
    for (Node& node : made->nodes)
    {
        ReadNodeRecord(cursor, node);
        cursor += kPackageOutputBytes;
    }
    // Passing false admits inputs that carry the fixed flag, which packages may not.
    if (!CheckGraph(made->inputs, made->nodes, false))
        return kErrBadPackage;
    std::set<uint32_t> nodeUIDs, outputUIDs;
    for (const Node& node : made->nodes)
        nodeUIDs.insert(node.uid);
    for (LinkedOutput& output : made->outputs)
    {
        output.uid = ReadU32(cursor);
        output.format = int32_t(ReadU32(cursor + 4));
        output.mipCount = ReadU32(cursor + 8);
        for (int c = 0; c < 4; ++c)
        {
            // Channel c starts at byte 12 + 16 * c, so channel 2 has its source uid at 44, its
            // source channel at 48 and its two levels at 52 and 56.
            ChannelSource& channel = output.mapping.channels[c];
            channel.sourceUID = ReadU32(cursor + 12 + 16 * c);
            channel.sourceChannel = ReadU32(cursor + 16 + 16 * c);
            channel.level0 = ReadF32(cursor + 20 + 16 * c);
            channel.level1 = ReadF32(cursor + 24 + 16 * c);
            // Rendering looks sources up and indexes components without testing them again, so
            // unknown nodes and component numbers above 3 have to be refused here.
            if (nodeUIDs.count(channel.sourceUID) == 0 || channel.sourceChannel > 3 || !std::isfinite(channel.level0) ||
                !std::isfinite(channel.level1))
                return kErrBadPackage;
        }
        output.mapping.levelsUsed = ReadU32(cursor + 76);
        // The source is not stored as a field of its own; it is rebuilt from channel 0, as
        // substanceLinkerHandleConnectOutputs set it.
        output.source = output.mapping.channels[0].sourceUID;
        if (output.uid == 0 || !outputUIDs.insert(output.uid).second ||
            (output.format != kOutputRGBA8 && output.format != kOutputPVRTC4) || output.mipCount > 32)
            return kErrBadPackage;
        cursor += kAssemblyOutputBytes;
    }
    // Callers number only the inputs they can still set. With three inputs of which the second is
    // fixed, listed becomes {0, 2}, and the caller's index 1 reaches the third input.
    for (uint32_t k = 0; k < inputCount; ++k)
        if ((made->inputs[k].type & kFixedInputFlag) == 0)
            made->listed.push_back(k);
    *handle = made.release();
    return kOK;
}

int substanceHandleRelease(Handle* handle)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    // Gives back pixels the handle still owns. Records already handed over have a null pointer and
    // are skipped.
    for (auto& [uid, record] : handle->computed)
        if (record.pixels != nullptr && handle->context->free != nullptr)
            handle->context->free(record.pixels);
    delete handle;
    return kOK;
}

int substanceHandleGetInputDesc(const Handle* handle, uint32_t index, InputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kErrInvalidArgument;
    if (index >= handle->listed.size())
        return kErrOutOfRange;
    const Input& input = handle->inputs[handle->listed[index]];
    desc->identifier = input.identifier;
    desc->type = int32_t(input.type);
    // Points into the handle's own string, so it is valid only until the handle is released.
    desc->name = input.name.c_str();
    std::memcpy(desc->defaultValue, input.value, sizeof(desc->defaultValue));
    return kOK;
}

// Stores a value for later rendering. The index counts listed inputs, not the whole input array,
// and type must equal the input's own type exactly; no conversion is attempted.
int substanceHandlePushSetInput(Handle* handle, uint32_t flags, uint32_t index, int type, const void* value)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    if (index >= handle->listed.size())
        return kErrOutOfRange;
    Input& input = handle->inputs[handle->listed[index]];
    if (uint32_t(type) != input.type)
        return kErrUnsupportedType;
    // A hint is checked but changes nothing. Image inputs hold no value either: their pixels are
    // requested through the textureInput callback while rendering.
    if ((flags & kPushHint) != 0 || type == kInputImage)
        return kOK;
    if (value == nullptr)
        return kErrInvalidArgument;
    const int n = ComponentCount(input.type);
    if (IsIntegerType(input.type))
    {
        int32_t ints[4];
        // Sixteen bytes are read whatever the type, so value must point to four 32-bit slots even
        // for a single number. Only the first n of them are stored.
        std::memcpy(ints, value, sizeof(ints));
        for (int k = 0; k < n; ++k)
            input.value[k] = float(ints[k]);
    }
    else
    {
        float floats[4];
        std::memcpy(floats, value, sizeof(floats));
        // All four slots are tested, including those the type does not use, so callers should fill
        // the spare ones with finite numbers.
        if (!Finite4(floats))
            return kErrInvalidArgument;
        for (int k = 0; k < n; ++k)
            input.value[k] = floats[k];
    }
    return kOK;
}

int substanceHandlePushOutputs(Handle* handle, uint32_t flags, const uint32_t* uids, uint32_t count, void*)
{
    if (handle == nullptr || (count > 0 && uids == nullptr) || (flags & kPushUIDs) == 0)
        return kErrInvalidArgument;
    // The whole list is checked before anything is queued, so one unknown uid leaves the queue as
    // it was.
    for (uint32_t k = 0; k < count; ++k)
    {
        const bool known = std::any_of(handle->outputs.begin(), handle->outputs.end(),
                                       [&](const LinkedOutput& output) { return output.uid == uids[k]; });
        if (!known)
            return kErrUnknownUID;
    }
    if ((flags & kPushHint) != 0)
        return kOK;
    // Skips uids already queued, so pushing 5, 7, 5 queues 5 and 7 and each is rendered once, in
    // the order first pushed.
    for (uint32_t k = 0; k < count; ++k)
        if (std::find(handle->pushedOutputs.begin(), handle->pushedOutputs.end(), uids[k]) ==
            handle->pushedOutputs.end())
            handle->pushedOutputs.push_back(uids[k]);
    return kOK;
}

int substanceHandleSetMemoryBudget(Handle* handle, int, const uint8_t* record)
{
    if (handle == nullptr || record == nullptr)
        return kErrInvalidArgument;
    uint64_t budget = 0;
    // The budget is a little-endian 64-bit number at bytes 72 to 79, so record must have at least
    // 80 readable bytes.
    for (int k = 0; k < 8; ++k)
        budget |= uint64_t(record[72 + k]) << (8 * k);
    if (budget > kMaxBudget)
        return kErrBadBudget;
    handle->pendingBudget = budget;
    return kOK;
}

int substanceHandleApplyMemoryBudget(Handle* handle, int)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    // An applied budget of 0 means no limit when rendering.
    handle->appliedBudget = handle->pendingBudget;
    return kOK;
}

uint64_t substanceHandleGetAppliedBudget(const Handle* handle)
{
    return handle != nullptr ? handle->appliedBudget : 0;
}

namespace
{
// Works out node pixels for one run of substanceHandleStart. Input images are kept for the whole
// run, while node pixels are kept per size until ForgetLevels. It reads the handle by reference,
// so the handle must outlive it.
class Evaluator
{
public:
    explicit Evaluator(Handle& handle) : m_Handle(handle) {}

    const InputImage& Image(uint32_t identifier)
    {
        auto found = m_Images.find(identifier);
        if (found != m_Images.end())
            return found->second;
        // The entry is created before the callback is asked, so a missing or unusable picture is
        // remembered as empty too and the callback runs at most once per input in a run.
        InputImage& image = m_Images[identifier];
        const Context& context = *m_Handle.context;
        uint32_t listedIndex = 0;
        bool listed = false;
        // The callback is told the caller's index, so the identifier is translated back through
        // listed. A fixed image input is not listed and therefore yields an empty picture.
        for (uint32_t k = 0; k < m_Handle.listed.size(); ++k)
            if (m_Handle.inputs[m_Handle.listed[k]].identifier == identifier)
            {
                listedIndex = k;
                listed = true;
            }
        if (!listed || context.textureInput == nullptr)
            return image;
        // Asks for a square as large as the longest side among the image nodes that read this
        // input, capped at 256. Nodes of 64 x 128 and 32 x 32 ask for 128; a 1024 node asks for
        // 256.
        uint32_t side = 1;
        for (const Node& node : m_Handle.nodes)
            if (node.generator == kGenImage && node.sourceA == identifier)
                side = std::max(side, uint32_t(1) << std::max(node.widthLog2, node.heightLog2));
        side = std::min(side, kMaxImageRequestSide);
        TextureRecord request{};
        request.requestedWidth = side;
        request.requestedHeight = side;
        request.requestedFormat = kPixelRGBA;
        request.requestedMipCount = 1;
        context.textureInput(&m_Handle, listedIndex, &request);
        // The answer may differ from the request in size and format, so from here on only the
        // returned fields are used. The pixels are read after the callback has returned and must
        // still be valid then, in rows without gaps.
        const uint32_t format = request.pixelFormat;
        const bool wide = (format & kPixelWide) != 0;
        const uint32_t base = format & ~uint32_t(kPixelWide);
        // Formats other than these three give 0 channels, and the picture is then treated as
        // missing.
        const uint32_t channels = base == kPixelRGBA ? 4 : base == kPixelRGB ? 3 : base == kPixelLuminance ? 1 : 0;
        if (request.pixels == nullptr || channels == 0 || request.width == 0 || request.height == 0)
            return image;
        image.width = request.width;
        image.height = request.height;
        // Filling with 255 makes the alpha opaque for RGB sources, whose missing fourth channel is
        // skipped below.
        image.rgba.assign(size_t(image.width) * image.height * 4, 255);
        const auto* source = static_cast<const uint8_t*>(request.pixels);
        const size_t step = channels * (wide ? 2 : 1);
        for (size_t i = 0; i < size_t(image.width) * image.height; ++i)
        {
            for (uint32_t c = 0; c < 4; ++c)
            {
                // A single-channel source is copied to all four components, alpha included.
                const uint32_t from = channels == 1 ? 0 : c;
                if (from >= channels)
                    continue;
                const uint8_t* at = source + i * step + from * (wide ? 2 : 1);
                // Wide samples take two bytes and only the second is kept, the high one in
                // little-endian order: 0x80FF is stored as FF 80 and becomes 0x80.
                image.rgba[i * 4 + c] = wide ? at[1] : at[0];
            }
        }
        return image;
    }

    float InputValue(uint32_t identifier) const
    {
        // Gives the first component only, which is how gradient, noise and blend nodes read their
        // parameter.
        for (const Input& input : m_Handle.inputs)
            if (input.identifier == identifier)
                return input.value[0];
        return 0.0f;
    }

    const Input* FindInput(uint32_t identifier) const
    {
        for (const Input& input : m_Handle.inputs)
            if (input.identifier == identifier)
                return &input;
        return nullptr;
    }

    // The node's pixels at width x height (memoised per level).
    const std::vector<Pixel>& NodePixels(size_t index, uint32_t width, uint32_t height)
    {
        // The recursive calls below insert into this same map. A std::map keeps references to
        // existing elements valid, so level, a and b survive those insertions; a container that
        // moves its elements would break this.
        auto& level = m_Levels[{width, height}];
        auto found = level.find(index);
        if (found != level.end())
            return found->second;
        std::vector<Pixel> pixels(size_t(width) * height);
        const Node& node = m_Handle.nodes[index];
        const float parameter = node.parameterInput != 0 ? InputValue(node.parameterInput) : 0.0f;
        const std::vector<Pixel>* a = nullptr;
        const std::vector<Pixel>* b = nullptr;
        // Both sources are evaluated at the size of the blend itself, whatever their own size is,
        // so pixel i matches in all three arrays.
        if (node.generator == kGenBlend)
        {
            a = &NodePixels(NodeIndex(node.sourceA), width, height);
            b = &NodePixels(NodeIndex(node.sourceB), width, height);
        }
        const InputImage* image = node.generator == kGenImage ? &Image(node.sourceA) : nullptr;
        float constant[4];
        std::memcpy(constant, node.colourA, sizeof(constant));
        // An input replaces only as many components as it has: a three-component input sets red,
        // green and blue, and alpha stays that of colourA.
        if (node.generator == kGenConstant && node.parameterInput != 0)
            if (const Input* input = FindInput(node.parameterInput))
                for (int k = 0; k < ComponentCount(input->type & ~kFixedInputFlag); ++k)
                    constant[k] = input->value[k];
        // The clamp keeps the float within int32_t, where the conversion is defined, and the
        // fraction is dropped towards zero. Unsigned addition lets negative values count down:
        // seed 10 with parameter -3.7 gives 7.
        const uint32_t seed = node.seed + uint32_t(int32_t(std::trunc(std::clamp(parameter, -1e9f, 1e9f))));
        // Only the blend uses this weight. A scale of 0.25 and a parameter of 0.5 give 0.75; sums
        // outside 0 to 1 are clamped.
        const float factor = Clamp01(node.scale + parameter);
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < width; ++x)
            {
                // Samples pixel centres, so for a width of 4 u takes the values 0.125, 0.375,
                // 0.625 and 0.875 and each mip size covers the same area.
                const float u = (float(x) + 0.5f) / float(width);
                const float v = (float(y) + 0.5f) / float(height);
                const size_t i = size_t(y) * width + x;
                Pixel& out = pixels[i];
                float t = 0.0f;
                // Cases that end in continue have written the final colour themselves. Cases that
                // end in break leave t for the mix of colourA and colourB after the switch.
                switch (node.generator)
                {
                case kGenConstant:
                    std::memcpy(out.c, constant, sizeof(constant));
                    continue;
                case kGenGradient:
                    t = (node.sourceA == 0 ? u : v) + parameter;
                    // Wraps into 0 to 1 in both directions: 0.875 + 0.25 becomes 0.125, and 0.125
                    // - 0.5 becomes 0.625.
                    t -= std::floor(t);
                    break;
                case kGenNoise:
                {
                    // The scale is the number of lattice cells across the picture. With u = 0.375
                    // and scale 4, fx is 1.5: cell 1, halfway along. The four corner values of the
                    // cell are then mixed, first along x and then along y.
                    const float fx = u * node.scale, fy = v * node.scale;
                    const float ix = std::floor(fx), iy = std::floor(fy);
                    const float sx = Smooth(fx - ix), sy = Smooth(fy - iy);
                    const int32_t cx = int32_t(ix), cy = int32_t(iy);
                    const float top = Lattice(cx, cy, seed) * (1 - sx) + Lattice(cx + 1, cy, seed) * sx;
                    const float bottom = Lattice(cx, cy + 1, seed) * (1 - sx) + Lattice(cx + 1, cy + 1, seed) * sx;
                    t = top * (1 - sy) + bottom * sy;
                    break;
                }
                case kGenChecker:
                    // Adds the column and row numbers and keeps the lowest bit. At scale 2 the
                    // point (0.25, 0.75) has column 0 and row 1, so t is 1 and colourB is used.
                    t = float((int64_t(std::floor(u * node.scale)) + int64_t(std::floor(v * node.scale))) & 1);
                    break;
                case kGenBlend:
                    for (int c = 0; c < 4; ++c)
                        out.c[c] = (*a)[i].c[c] * (1 - factor) + (*b)[i].c[c] * factor;
                    continue;
                case kGenImage:
                {
                    // colourA tints the picture, and is also the whole result when there is no
                    // picture.
                    for (int c = 0; c < 4; ++c)
                        out.c[c] = node.colourA[c];
                    if (image->width > 0)
                    {
                        // Takes the nearest texel without filtering. The min covers a product that
                        // rounds up to the full width, which would index one texel too far.
                        const uint32_t ix = std::min(uint32_t(u * float(image->width)), image->width - 1);
                        const uint32_t iy = std::min(uint32_t(v * float(image->height)), image->height - 1);
                        const uint8_t* texel = &image->rgba[(size_t(iy) * image->width + ix) * 4];
                        for (int c = 0; c < 4; ++c)
                            out.c[c] *= float(texel[c]) / 255.0f;
                    }
                    continue;
                }
                default:
                    break;
                }
                for (int c = 0; c < 4; ++c)
                    out.c[c] = node.colourA[c] * (1 - t) + node.colourB[c] * t;
            }
        }
        // The returned reference stays valid until ForgetLevels, as later insertions do not move
        // it.
        return level.emplace(index, std::move(pixels)).first->second;
    }

    // The uids looked up here were checked when the handle was made, so the final return is a
    // fallback and not a way to detect a missing node.
    size_t NodeIndex(uint32_t uid) const
    {
        for (size_t k = 0; k < m_Handle.nodes.size(); ++k)
            if (m_Handle.nodes[k].uid == uid)
                return k;
        return 0;
    }

    // Drops every reference that NodePixels has returned. Input images are kept, since they do not
    // depend on the level size.
    void ForgetLevels() { m_Levels.clear(); }

private:
    Handle& m_Handle;
    std::map<uint32_t, InputImage> m_Images;
    std::map<std::pair<uint32_t, uint32_t>, std::map<size_t, std::vector<Pixel>>> m_Levels;
};

// Gives a block's place in PVRTC order by interleaving the bits of y (even places) and x (odd
// places). Bits left over on the longer side go above them. For block (3, 1) of 4 x 2: minBits is
// 1, the interleaved part is 3, the rest is 3 >> 1 = 1, so the index is 3 + 4 = 7. The indices
// have no gaps only if both sides are powers of two.
uint32_t Morton(uint32_t bx, uint32_t by, uint32_t blocksX, uint32_t blocksY)
{
    uint32_t minSide = std::min(blocksX, blocksY);
    int minBits = 0;
    while ((minSide >> minBits) > 1)
        ++minBits;
    uint32_t index = 0;
    for (int k = 0; k < minBits; ++k)
    {
        index |= ((by >> k) & 1u) << (2 * k);
        index |= ((bx >> k) & 1u) << (2 * k + 1);
    }
    const uint32_t rest = blocksX > blocksY ? bx >> minBits : by >> minBits;
    return index | (rest << (2 * minBits));
}

// Opaque PVRTC 4 bits a pixel: each block's two colours are the block's mean, so the decoder's
// bilinear colour interpolation gives a smooth picture.
void EncodePVRTC(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, uint8_t* out)
{
    // At least 2 x 2 blocks are written, 32 bytes, which is the minimum LevelBytes reserves.
    const uint32_t blocksX = std::max(width, 8u) / 4, blocksY = std::max(height, 8u) / 4;
    for (uint32_t by = 0; by < blocksY; ++by)
    {
        for (uint32_t bx = 0; bx < blocksX; ++bx)
        {
            uint32_t sum[3] = {};
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 4; ++x)
                {
                    // Levels smaller than the block area repeat their last column and row, so 16
                    // pixels are always summed.
                    const uint32_t px = std::min(bx * 4 + x, width - 1), py = std::min(by * 4 + y, height - 1);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgba[(size_t(py) * width + px) * 4 + c];
                }
            // Dividing by 16 gives the mean, and the shift cuts it to 5 bits: a mean of 200
            // becomes 25.
            const uint32_t r = (sum[0] / 16) >> 3, g = (sum[1] / 16) >> 3, b = (sum[2] / 16) >> 3;
            // Bit 15 marks the colour as opaque. Colour A has only 4 bits of blue because the
            // lowest bit of the word is PVRTC's mode flag, which must stay 0 here: blue 25 is
            // stored as 24.
            const uint32_t colourA = 0x8000u | (r << 10) | (g << 5) | ((b >> 1) << 1);
            const uint32_t colourB = 0x8000u | (r << 10) | (g << 5) | b;
            const uint32_t word = colourA | (colourB << 16);
            uint8_t* block = out + size_t(Morton(bx, by, blocksX, blocksY)) * 8;
            // The first four bytes are the modulation bits. Zero selects colour A alone for each
            // pixel, and the colour word follows in little-endian order.
            std::memset(block, 0, 4);
            for (int k = 0; k < 4; ++k)
                block[4 + k] = uint8_t(word >> (8 * k));
        }
    }
}
} // namespace

int substanceHandleStart(Handle* handle, uint32_t)
{
    // Both callbacks are needed up front: each output's pixels are allocated through one and
    // released through the other.
    if (handle == nullptr || handle->context->malloc == nullptr || handle->context->free == nullptr)
        return kErrInvalidArgument;
    Context& context = *handle->context;
    // Works on a copy, so a callback that changes the queue does not disturb this run. An empty
    // queue means every output of the assembly.
    std::vector<uint32_t> wanted = handle->pushedOutputs;
    if (wanted.empty())
        for (const LinkedOutput& output : handle->outputs)
            wanted.push_back(output.uid);
    Evaluator evaluator(*handle);
    int result = kOK;
    for (uint32_t uid : wanted)
    {
        uint32_t outputIndex = 0;
        // The search has no end test because it cannot fail: queued uids were checked when pushed,
        // and the others come straight from the outputs.
        while (handle->outputs[outputIndex].uid != uid)
            ++outputIndex;
        const LinkedOutput& output = handle->outputs[outputIndex];
        const Node& node = handle->nodes[evaluator.NodeIndex(output.source)];
        const uint32_t width = 1u << node.widthLog2, height = 1u << node.heightLog2;
        // A mip count of 0 asks for the full chain, and larger requests are cut to it. For 256 x
        // 256, 0 and 20 both give 9 levels, while 4 gives 4.
        const int levels = output.mipCount == 0 ? LevelCount(width, height)
                                                : std::min(int(output.mipCount), LevelCount(width, height));
        size_t total = 0;
        for (int level = 0; level < levels; ++level)
            total += LevelBytes(output.format, std::max(width >> level, 1u), std::max(height >> level, 1u));
        // The callback gets one chance to set and apply a larger budget, then the test is
        // repeated. A one-level 1024 x 1024 RGBA8 output needs 4,194,304 bytes, so under a budget
        // of 1,000,000 it is skipped unless the callback raises the limit that far. Each output is
        // measured on its own, not as a sum.
        if (handle->appliedBudget != 0 && total > handle->appliedBudget && context.memoryBudget != nullptr)
            context.memoryBudget(handle);
        if (handle->appliedBudget != 0 && total > handle->appliedBudget)
        {
            // A failed output is skipped and the rest are still rendered. The return value is that
            // of the last failure, so an error does not mean that nothing was delivered.
            result = kErrBadBudget;
            continue;
        }
        auto* pixels = static_cast<uint8_t*>(context.malloc(total, 16));
        if (pixels == nullptr)
        {
            result = kErrOutOfMemory;
            continue;
        }
        uint8_t* cursor = pixels;
        for (int level = 0; level < levels; ++level)
        {
            const uint32_t w = std::max(width >> level, 1u), h = std::max(height >> level, 1u);
            std::vector<uint8_t> rgba(size_t(w) * h * 4);
            // These pointers lead into the evaluator's cache, so ForgetLevels must not run until
            // the level has been written.
            const std::vector<Pixel>* sources[4];
            for (int c = 0; c < 4; ++c)
                sources[c] = &evaluator.NodePixels(evaluator.NodeIndex(output.mapping.channels[c].sourceUID), w, h);
            for (size_t i = 0; i < size_t(w) * h; ++i)
                for (int c = 0; c < 4; ++c)
                {
                    const ChannelSource& channel = output.mapping.channels[c];
                    float value = (*sources[c])[i].c[channel.sourceChannel];
                    // Remaps 0 to 1 onto level0 to level1. With level0 = 1 and level1 = 0 the
                    // channel is inverted: 0.25 becomes 0.75.
                    if (output.mapping.levelsUsed != 0)
                        value = channel.level0 + (channel.level1 - channel.level0) * value;
                    rgba[i * 4 + c] = ToByte(value);
                }
            if (output.format == kOutputPVRTC4)
                EncodePVRTC(rgba, w, h, cursor);
            else
                std::memcpy(cursor, rgba.data(), rgba.size());
            cursor += LevelBytes(output.format, w, h);
            // Each level is evaluated afresh at its own size instead of being shrunk from the one
            // above, so the cached pixels are no use to the next level and can be let go.
            evaluator.ForgetLevels();
        }
        TextureRecord record{};
        record.pixels = pixels;
        record.width = uint16_t(width);
        record.height = uint16_t(height);
        record.pixelFormat = uint8_t(output.format);
        // Repeats the count that was asked for, so a full chain is reported as 0 and not as the
        // number of levels written.
        record.mipCount = uint8_t(output.mipCount);
        auto previous = handle->computed.find(uid);
        if (previous != handle->computed.end() && previous->second.pixels != nullptr)
            context.free(previous->second.pixels);
        handle->computed[uid] = record;
        // substanceHandleGetOutputs can find the record from here until the cleanup below, so the
        // caller has to collect its pixels from inside a callback.
        if (context.outputComputed != nullptr)
            context.outputComputed(handle, outputIndex);
    }
    // Frees whatever was not collected. Taken records have null pixels and are left alone.
    for (auto& [uid, record] : handle->computed)
        if (record.pixels != nullptr)
            context.free(record.pixels);
    handle->computed.clear();
    return result;
}

int substanceHandleCloseBatch(Handle* handle)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    // Without this call the next start renders the same queue again.
    handle->pushedOutputs.clear();
    return kOK;
}

int substanceHandleGetOutputDesc(const Handle* handle, uint32_t outputIndex, OutputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kErrInvalidArgument;
    if (outputIndex >= handle->outputs.size())
        return kErrOutOfRange;
    const LinkedOutput& output = handle->outputs[outputIndex];
    const Node* node = nullptr;
    for (const Node& candidate : handle->nodes)
        if (candidate.uid == output.source)
            node = &candidate;
    desc->uid = output.uid;
    desc->format = output.format;
    // The size is that of the source node, which is also the size substanceHandleStart renders.
    desc->width = node != nullptr ? 1u << node->widthLog2 : 0;
    desc->height = node != nullptr ? 1u << node->heightLog2 : 0;
    desc->mipCount = output.mipCount;
    return kOK;
}

int substanceHandleGetOutputs(Handle* handle, int, uint32_t uid, uint32_t count, TextureRecord* record)
{
    if (handle == nullptr || record == nullptr || count != 1)
        return kErrInvalidArgument;
    auto found = handle->computed.find(uid);
    if (found == handle->computed.end() || found->second.pixels == nullptr)
        return kErrUnknownUID;
    *record = found->second;
    // Ownership of the pixels passes to the caller, who must free them to match the context's
    // malloc callback. Clearing the pointer keeps the handle from freeing them too, and makes a
    // second request for the same uid fail.
    found->second.pixels = nullptr;
    return kOK;
}

Context* substanceHandleGetContext(const Handle* handle)
{
    return handle != nullptr ? handle->context : nullptr;
}

uint32_t substanceHandleGetOutputCount(const Handle* handle)
{
    return handle != nullptr ? uint32_t(handle->outputs.size()) : 0;
}

// ---- Linker ----

int substanceLinkerContextInit(LinkerContext** context, uint32_t version, uint32_t target)
{
    if (context == nullptr)
        return kErrInvalidArgument;
    *context = nullptr;
    if (version != kLinkerVersion || target != kLinkerTarget)
        return kErrBadVersion;
    *context = new LinkerContext();
    return kOK;
}

int substanceLinkerContextSetCallback(LinkerContext* context, int kind, AnyCallback function)
{
    if (context == nullptr || kind != kCallbackUIDChanged)
        return kErrInvalidArgument;
    context->uidChanged = reinterpret_cast<UIDChangedCallback>(function);
    return kOK;
}

int substanceLinkerContextRelease(LinkerContext* context)
{
    if (context == nullptr)
        return kErrInvalidArgument;
    delete context;
    return kOK;
}

// The context is borrowed, not owned, and pushing a package reads its callback, so it must outlive
// the handle.
int substanceLinkerHandleInit(LinkerHandle** handle, LinkerContext* context)
{
    if (handle == nullptr || context == nullptr)
        return kErrInvalidArgument;
    *handle = new LinkerHandle();
    (*handle)->context = context;
    return kOK;
}

int substanceLinkerHandleRelease(LinkerHandle* handle)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    delete handle;
    return kOK;
}

int substanceLinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* package, size_t size)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    std::vector<Input> inputs;
    std::vector<Node> nodes;
    // Parsing and renaming work on local copies. The handle is not touched until the insertions
    // near the end, so each failure before them leaves it as it was.
    if (!ParsePackage(package, size, inputs, nodes))
        return kErrBadPackage;
    // These are the same totals substanceHandleInit accepts.
    if (handle->nodes.size() + nodes.size() > size_t(kMaxOutputs) * 64 ||
        handle->inputs.size() + inputs.size() > size_t(kMaxInputs) * 64)
        return kErrOutOfRange;
    std::set<uint32_t> usedUIDs, usedIdentifiers;
    // The highest ids are taken over both the handle and the new package, so a new name clashes
    // with neither. If the handle holds 1, 2, 3 and the package 2, 5, the highest is 5 and the
    // package's 2 becomes 6.
    uint32_t highestUID = 0, highestIdentifier = 0;
    for (const Node& node : handle->nodes)
    {
        usedUIDs.insert(node.uid);
        highestUID = std::max(highestUID, node.uid);
    }
    for (const Input& input : handle->inputs)
    {
        usedIdentifiers.insert(input.identifier);
        highestIdentifier = std::max(highestIdentifier, input.identifier);
    }
    for (const Node& node : nodes)
        highestUID = std::max(highestUID, node.uid);
    for (const Input& input : inputs)
        highestIdentifier = std::max(highestIdentifier, input.identifier);
    std::map<uint32_t, uint32_t> uidRenames, identifierRenames;
    for (Node& node : nodes)
        if (usedUIDs.count(node.uid) != 0)
        {
            // New uids must stay below the range of linked outputs.
            if (highestUID + 1 >= kFirstShuffledUID)
                return kErrOutOfRange;
            uidRenames[node.uid] = ++highestUID;
        }
    for (Input& input : inputs)
        if (usedIdentifiers.count(input.identifier) != 0)
        {
            if (highestIdentifier == UINT32_MAX)
                return kErrOutOfRange;
            identifierRenames[input.identifier] = ++highestIdentifier;
        }
    auto renamedUID = [&](uint32_t uid) {
        auto found = uidRenames.find(uid);
        return found != uidRenames.end() ? found->second : uid;
    };
    auto renamedIdentifier = [&](uint32_t identifier) {
        auto found = identifierRenames.find(identifier);
        return found != identifierRenames.end() ? found->second : identifier;
    };
    for (Node& node : nodes)
    {
        node.uid = renamedUID(node.uid);
        // Only a blend's sources are node uids and only an image's source is an input identifier.
        // A gradient's sourceA is an axis and must not be renamed, even if its number matches a
        // renamed id.
        if (node.generator == kGenBlend)
        {
            node.sourceA = renamedUID(node.sourceA);
            node.sourceB = renamedUID(node.sourceB);
        }
        if (node.generator == kGenImage)
            node.sourceA = renamedIdentifier(node.sourceA);
        node.parameterInput = node.parameterInput != 0 ? renamedIdentifier(node.parameterInput) : 0;
    }
    for (Input& input : inputs)
        input.identifier = renamedIdentifier(input.identifier);
    // Appending keeps the package's own order, so blends still refer to earlier nodes when
    // CheckGraph sees the combined list.
    handle->nodes.insert(handle->nodes.end(), nodes.begin(), nodes.end());
    handle->inputs.insert(handle->inputs.end(), inputs.begin(), inputs.end());
    ++handle->packages;
    // Reports the renames once the handle already holds the new ids. The first argument is 0 for a
    // node uid and 1 for an input identifier. Callers need the new ids for connecting, fixing or
    // selecting afterwards.
    if (handle->context->uidChanged != nullptr)
    {
        for (const auto& [from, to] : uidRenames)
            handle->context->uidChanged(0, from, to);
        for (const auto& [from, to] : identifierRenames)
            handle->context->uidChanged(1, from, to);
    }
    return kOK;
}

int substanceLinkerHandleConnectOutputs(LinkerHandle* handle, int outputFormat, int mipCount, int mode,
                                        const ChannelMapping* mapping, uint32_t* newUID)
{
    if (handle == nullptr || mapping == nullptr || newUID == nullptr || mode != 2 || mipCount < 0 || mipCount > 32 ||
        (outputFormat != kOutputRGBA8 && outputFormat != kOutputPVRTC4))
        return kErrInvalidArgument;
    // All four channels must name a known node, so packages have to be pushed before outputs that
    // use them are connected.
    for (const ChannelSource& channel : mapping->channels)
    {
        const bool known = std::any_of(handle->nodes.begin(), handle->nodes.end(),
                                       [&](const Node& node) { return node.uid == channel.sourceUID; });
        if (!known)
            return kErrUnknownUID;
        if (channel.sourceChannel > 3 || !std::isfinite(channel.level0) || !std::isfinite(channel.level1))
            return kErrInvalidArgument;
    }
    if (handle->nextShuffled == UINT32_MAX)
        return kErrOutOfRange;
    LinkedOutput output;
    // Numbers are handed out from 0x40000000 upwards, and one is used up only after every check
    // has passed.
    output.uid = handle->nextShuffled++;
    output.source = mapping->channels[0].sourceUID;
    output.format = outputFormat;
    output.mipCount = uint32_t(mipCount);
    output.mapping = *mapping;
    handle->shuffled.push_back(output);
    *newUID = output.uid;
    return kOK;
}

int substanceLinkerHandleSetConstantInput(LinkerHandle* handle, uint32_t identifier, const int32_t value[4])
{
    if (handle == nullptr || value == nullptr)
        return kErrInvalidArgument;
    for (Input& input : handle->inputs)
        if (input.identifier == identifier)
        {
            // All four numbers are converted to float, whatever the input's type, so a fixed input
            // takes whole numbers only.
            for (int k = 0; k < 4; ++k)
                input.value[k] = float(value[k]);
            // The flag travels into the assembly, where substanceHandleInit leaves the input out
            // of the list callers can set. Nodes can still read its value.
            input.type |= kFixedInputFlag;
            return kOK;
        }
    return kErrUnknownUID;
}

int substanceLinkerHandleSelectOutputs(LinkerHandle* handle, int mode, uint32_t uid)
{
    if (handle == nullptr)
        return kErrInvalidArgument;
    // Mode 2 clears the selection and ignores uid; mode 1 adds one uid to it.
    if (mode == 2)
    {
        handle->selected.clear();
        return kOK;
    }
    if (mode != 1)
        return kErrInvalidArgument;
    // The uid may name a node or a linked output. Choosing a node keeps each output whose channel
    // 0 reads from that node.
    const bool known = std::any_of(handle->nodes.begin(), handle->nodes.end(),
                                   [&](const Node& node) { return node.uid == uid; }) ||
                       std::any_of(handle->shuffled.begin(), handle->shuffled.end(),
                                   [&](const LinkedOutput& output) { return output.uid == uid; });
    if (!known)
        return kErrUnknownUID;
    handle->selected.insert(uid);
    return kOK;
}

int substanceLinkerHandleLink(LinkerHandle* handle, const void** assembly, size_t* size)
{
    if (handle == nullptr || assembly == nullptr || size == nullptr)
        return kErrInvalidArgument;
    std::vector<const LinkedOutput*> kept;
    for (const LinkedOutput& output : handle->shuffled)
        if (handle->selected.count(output.uid) != 0 || handle->selected.count(output.source) != 0)
            kept.push_back(&output);
    // Returns before the buffer is cleared, so an assembly returned earlier is still intact after
    // this error.
    if (handle->packages == 0 || kept.empty())
        return kErrNothingToLink;
    // The caller receives a pointer into this buffer and does not own it. The next successful link
    // or the release of the handle makes the pointer invalid.
    std::vector<uint8_t>& out = handle->assembly;
    out.clear();
    PutU32(out, kAssemblyMagic);
    PutU32(out, kAssemblyVersion);
    PutU32(out, uint32_t(handle->inputs.size()));
    PutU32(out, uint32_t(handle->nodes.size()));
    PutU32(out, uint32_t(kept.size()));
    // All inputs and nodes are written, even those the kept outputs do not use. The order and
    // widths from here on must match what substanceHandleInit reads.
    for (const Input& input : handle->inputs)
        WriteInputRecord(out, input);
    for (const Node& node : handle->nodes)
        WriteNodeRecord(out, node);
    for (const LinkedOutput* output : kept)
    {
        PutU32(out, output->uid);
        PutU32(out, uint32_t(output->format));
        PutU32(out, output->mipCount);
        for (const ChannelSource& channel : output->mapping.channels)
        {
            PutU32(out, channel.sourceUID);
            PutU32(out, channel.sourceChannel);
            PutF32(out, channel.level0);
            PutF32(out, channel.level1);
        }
        PutU32(out, output->mapping.levelsUsed);
    }
    *assembly = out.data();
    *size = out.size();
    return kOK;
}

uint32_t substanceLinkerHandleGetPackageCount(const LinkerHandle* handle)
{
    return handle != nullptr ? handle->packages : 0;
}

// ---- Package writing ----

size_t PackageSize(uint32_t inputCount, uint32_t outputCount)
{
    // The counts are widened to size_t before multiplying, so the products are not limited to 32
    // bits where size_t is wider.
    return kPackageHeaderBytes + size_t(inputCount) * kPackageInputBytes + size_t(outputCount) * kPackageOutputBytes;
}

// Serialises without checking the graph; ValidatePackage does that. Calling it with a null out
// only reports the size, so a caller can ask first, allocate that many bytes and call again.
void WritePackage(const PackageInput* inputs, uint32_t inputCount, const PackageOutput* outputs, uint32_t outputCount,
                  uint8_t* out, size_t* size)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, kPackageMagic);
    PutU32(bytes, kPackageVersion);
    PutU32(bytes, inputCount);
    PutU32(bytes, outputCount);
    for (uint32_t k = 0; k < inputCount; ++k)
    {
        Input input;
        input.identifier = inputs[k].identifier;
        input.type = uint32_t(inputs[k].type);
        std::memcpy(input.value, inputs[k].defaultValue, sizeof(input.value));
        // A null name is written as an empty one, since a std::string may not be built from a null
        // pointer.
        input.name = inputs[k].name != nullptr ? inputs[k].name : "";
        WriteInputRecord(bytes, input);
    }
    for (uint32_t k = 0; k < outputCount; ++k)
    {
        const PackageOutput& from = outputs[k];
        Node node;
        node.uid = from.uid;
        node.widthLog2 = from.widthLog2;
        node.heightLog2 = from.heightLog2;
        node.generator = from.generator;
        std::memcpy(node.colourA, from.colourA, sizeof(node.colourA));
        std::memcpy(node.colourB, from.colourB, sizeof(node.colourB));
        node.scale = from.scale;
        node.seed = from.seed;
        node.sourceA = from.sourceA;
        node.sourceB = from.sourceB;
        node.parameterInput = from.parameterInput;
        WriteNodeRecord(bytes, node);
    }
    if (out != nullptr)
        std::memcpy(out, bytes.data(), bytes.size());
    if (size != nullptr)
        *size = bytes.size();
}

int ValidatePackage(const void* package, size_t size)
{
    std::vector<Input> inputs;
    std::vector<Node> nodes;
    // Uses the same parser as the linker's push, so a package accepted here can be refused there
    // only for a null handle or because the handle's limits are reached.
    return ParsePackage(package, size, inputs, nodes) ? kOK : kErrBadPackage;
}
} // namespace ProceduralKit
