// ModelDesc: the description of a character model to load: the 16-bit model id that names the
// model's cached assets (ModelAssetCache::GetModelKey). Built so far: the model id. A managed
// object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class ModelDesc final : public System::Object
{
public:
    ModelDesc() {}
    explicit ModelDesc(uint16_t id) : modelId(id) {}

    uint16_t modelId = 0;

    static void RegisterClass(Runtime::ClassBuilder<ModelDesc>& builder);
};
