// Property value lookups for drawing: a built-in property id is answered from the graphics
// device's built-in values; any other id from the given sheet (normally the drawing material's),
// then from the global sheet of the `GlobalShaderState`. Each lookup reports where the value came
// from as a 64-bit location: high half 0 first sheet, 1 global sheet (low half: entry index), 2
// device built-ins (low half: built-in index), 3 the id was -1, 4 not found and the default
// returned (low half all ones for 3 and 4).
//
// Also the update of the built-in time and colour-space vectors before each camera renders.
// Main thread: the built-in values are the device's own.
#pragma once

#include <cstdint>

struct BuiltinShaderValues;
struct BuiltinTextureSlot;
class GlobalShaderState;

namespace Marliq
{
class PropertySheet;
class TextureSlot;

enum PropertyLocationSource : uint32_t
{
    kLocationFirstSheet = 0,
    kLocationGlobalSheet = 1,
    kLocationBuiltin = 2,
    kLocationUninitialized = 3,
    kLocationNotFound = 4,
};

constexpr uint64_t MakePropertyLocation(uint32_t source, uint32_t index)
{
    return (uint64_t(source) << 32) | index;
}
constexpr uint32_t kLocationNoIndex = 0xFFFFFFFFu;

struct LookupVector
{
    float v[4];
};

struct LookupMatrix
{
    float m[16];
};

// A looked-up texture: from a sheet or the default slots (`slot`), or from the device's built-in
// values (`builtin`); exactly one is set, and the default slot of the wanted dimension when
// nothing is found (null only before the shader globals exist).
struct LookupTexture
{
    const TextureSlot* slot = nullptr;
    const BuiltinTextureSlot* builtin = nullptr;
};

// `first` may be null. `location` may be null.
float LookupFloatProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                          uint64_t* location);
LookupVector LookupVectorProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                                  uint64_t* location);
LookupMatrix LookupMatrixProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                                  uint64_t* location);
int32_t LookupBufferProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                             uint64_t* location);
// dimension 5 accepts a texture of any dimension.
LookupTexture LookupTextureProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                                    int32_t dimension, uint64_t* location);

// Sets "_Time", "_SinTime", "_CosTime", "_PiTime", "nuvra_DeltaTime" and the colour-space vectors
// on the graphics device (when one exists). A negative time stands for the time since level load.
void UpdateBuiltinTimeValues(float time);
// The same into the given values: t the time, dt and smoothDt the delta times (each clamped to
// [0.005, 0.2]), colorSpace as `GetActiveColorSpace` answers.
void WriteBuiltinTimeValues(BuiltinShaderValues& values, float t, float dt, float smoothDt, int32_t colorSpace);
} // namespace Marliq
