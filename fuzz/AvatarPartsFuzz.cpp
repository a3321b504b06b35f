// The avatar atlas's rectangle bin packer over arbitrary sizes: the first two bytes give the bin
// (1 to 256 pixels a side each), the third the rotation flag (bit 0), whether the sizes go in
// one InsertAll (bit 1) and the placement rule (the rest, 0 to 63: most of them refused); then
// pairs of signed bytes are the sizes, negative and zero ones included. After the placements
// every placed rectangle must lie in the bin, no two may overlap, no free rectangle may lie
// inside another and the occupancy must stay within 0 to 1; a breach traps. (The skinned mesh
// combiner joins this harness when it is built.)
#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool Initialize()
{
    if (!Runtime::ManagedRuntime::Initialize("Avatar Fuzz Domain"))
        return false;
    System::RegisterClassLibrary();
    RegisterNuvraEngineMathTypes();
    RegisterAvatarMiscClasses();
    return true;
}

bool Overlap(const NuvraEngine::Rect& a, const NuvraEngine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = Initialize();
    if (!initialized || size < 3 || size > 4096)
        return 0;
    const int32_t width = 1 + data[0];
    const int32_t height = 1 + data[1];
    const bool rotation = (data[2] & 1) != 0;
    const bool all = (data[2] & 2) != 0;
    const auto method = static_cast<FreeRectChoice>(data[2] >> 2);
    auto* packer = Runtime::New<MaxRectsPacker>(width, height, rotation);
    auto* sizes = Runtime::New<MaxRectsPacker::RectList>();
    for (size_t i = 3; i + 1 < size; i += 2)
    {
        const float w = static_cast<float>(static_cast<int8_t>(data[i]));
        const float h = static_cast<float>(static_cast<int8_t>(data[i + 1]));
        if (all)
            sizes->Add(NuvraEngine::Rect{0, 0, w, h});
        else
            packer->Insert(static_cast<int32_t>(w), static_cast<int32_t>(h), method);
    }
    if (all)
        packer->InsertAll(sizes, Runtime::New<MaxRectsPacker::RectList>(), method);

    MaxRectsPacker::RectList* used = packer->GetUsedRectangles();
    for (int32_t i = 0; i < used->GetCount(); ++i)
    {
        const NuvraEngine::Rect a = used->Get(i);
        if (a.width < 1 || a.height < 1 || a.x < 0 || a.y < 0 || a.x + a.width > width || a.y + a.height > height)
            __builtin_trap();
        for (int32_t j = i + 1; j < used->GetCount(); ++j)
            if (Overlap(a, used->Get(j)))
                __builtin_trap();
    }
    MaxRectsPacker::RectList* free = packer->GetFreeRectangles();
    for (int32_t i = 0; i < free->GetCount(); ++i)
        for (int32_t j = 0; j < free->GetCount(); ++j)
            if (i != j && MaxRectsPacker::IsContainedIn(free->Get(i), free->Get(j)))
                __builtin_trap();
    const float occupancy = packer->Occupancy();
    if (!(occupancy >= 0.0f && occupancy <= 1.0f))
        __builtin_trap();
    return 0;
}
