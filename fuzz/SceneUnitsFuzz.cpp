// The scene's unit lists (2/7), object lists (2/20) and area updates (2/30) with arbitrary
// bodies through the client's dispatch. The first input byte picks the message (mod 3); after an
// area update the areas of the ids it names (the low four bits, so at most 16 area objects) are
// created, which applies any waiting update to a fresh box. A crash, a sanitizer report, a unit
// batch waiting for a negative or impossible number of models, or an area box of a size that is
// not whole units within 0..65535 is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/physics/Physics.h"
#include "game/net/NetClient.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr uint8_t kSubtypes[] = {7, 20, 30};
constexpr uint16_t kAreaIdMask = 15;

bool InitializeSceneUnitsFuzz()
{
    InitializeGameFuzzEngine("Scene Units Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

bool WholeSize(float v)
{
    return std::isfinite(v) && v >= 0.0f && v <= static_cast<float>(AreaBox::kLargestSize) && v == std::floor(v);
}

void CheckArea(uint16_t id)
{
    SceneArea* area = SceneAreaMgr::get_Instance()->GetArea(id);
    AreaBox* box = area != nullptr ? area->GetBox() : nullptr;
    if (box == nullptr || !NuvraEngine::Object::op_Implicit(box->GetBox()))
        return;
    const NuvraEngine::Vector3 size = box->GetBox()->get_size();
    if (!WholeSize(size.x) || !WholeSize(size.z) || size.y != 1.0f)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeSceneUnitsFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t subtype = kSubtypes[data[0] % std::size(kSubtypes)];
    DispatchGameFuzzFrame(SceneObjectHandlers::kGroup, subtype, data + 1, size - 1);
    const SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    if (units->IsBatchActive() && (units->GetPendingModels() < 0 || units->GetPendingModels() > 255))
        std::abort();
    if (subtype != 30 || size < 2)
        return 0;
    // The ids of the update's entries, as far as the body holds them.
    const uint8_t count = data[1];
    for (size_t i = 0, at = 2; i < count && at + SceneObjectHandlers::kAreaEntrySize <= size;
         ++i, at += SceneObjectHandlers::kAreaEntrySize)
    {
        const uint16_t id = static_cast<uint16_t>((data[at] | (data[at + 1] << 8)) & kAreaIdMask);
        SceneAreaMgr::get_Instance()->CreateArea(id);
        CheckArea(id);
    }
    return 0;
}
