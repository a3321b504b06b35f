// BundleSlot: one asset bundle of the updater's bundle table: 0 new, 1 being fetched, 2 loaded
// (then `bundle` is the engine's bundle; null before). Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class AssetBundle;
}

class BundleSlot final : public System::Object
{
public:
    static constexpr int32_t kNew = 0;
    static constexpr int32_t kLoading = 1;
    static constexpr int32_t kLoaded = 2;

    int32_t state = kNew;
    NuvraEngine::AssetBundle* bundle = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<BundleSlot>& builder);
};
