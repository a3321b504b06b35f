/*
 * Carries a stage's asset load across frames and reports through two plain function pointers, one
 * that can refuse before anything is loaded and one that takes the result.
 */
#include "game/world/stages/StageLoadRoutine.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"

bool StageLoadRoutine::MoveNext()
{
    const int32_t acting = state;
    // Marked ended before any work, so each path that does not set a new state, a refusal by begin
    // included, makes later calls return false.
    state = -1;
    if (acting == 0)
    {
        if (begin != nullptr && !begin())
            return false;
        holder = Runtime::New<ObjectHolder>();
        current = dynamic_cast<System::Object*>(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(assetName, holder));
        state = 1;
        return true;
    }
    if (acting != 1)
        return false;
    current = nullptr;
    NuvraEngine::GameObject* stage = nullptr;
    auto* asset = dynamic_cast<NuvraEngine::GameObject*>(holder->get_Value());
    if (NuvraEngine::Object::op_Implicit(asset))
    {
        stage = NuvraEngine::Object::Instantiate(asset);
        // The parent may have gone during the wait; the instance then stays unparented and finish
        // still receives it.
        if (NuvraEngine::Object::op_Implicit(parent))
            stage->get_transform()->SetParent(parent, true);
    }
    // Released only after Instantiate has made its copy from the asset held here.
    holder->Clear();
    holder = nullptr;
    if (finish != nullptr)
        finish(stage);
    return false;
}

void StageLoadRoutine::RegisterClass(Runtime::ClassBuilder<StageLoadRoutine>& builder)
{
    builder.Field("assetName", &StageLoadRoutine::assetName);
    builder.Field("parent", &StageLoadRoutine::parent);
    builder.Field("holder", &StageLoadRoutine::holder);
    builder.Field("current", &StageLoadRoutine::current);
    builder.Field("state", &StageLoadRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&StageLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&StageLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
