// ModelDesc: the description of a character model to load: the 16-bit model id that names the
// model's cached assets (ModelAssetCache::GetModelKey), a kind byte, the display name, two size
// values (A, B; the spawner places a model within min(B, A / 2) of its point), an integer value,
// the layer the model shows on and its relation mark. A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ModelDesc final : public System::Object
{
public:
    ModelDesc() {}
    explicit ModelDesc(uint16_t id) : modelId(id) {}

    uint16_t modelId = 0;
    uint8_t kind = 0;
    System::String* name = nullptr;
    float sizeA = 0.0f;
    float sizeB = 0.0f;
    int32_t value = 0;
    int32_t layer = 0;
    // The relation mark the name over the model shows (0 none, 1 or 2).
    uint8_t mark = 0;

    static void RegisterClass(Runtime::ClassBuilder<ModelDesc>& builder);
};
