/*
 * Stores an effect's data in the singleton and then shows window 139. The data must be in place
 * before ShowWindow, since the argument array is empty and carries none of it. There is one set of
 * fields, so a second Show replaces the first one's values.
 */
#include "game/features/overlay/OverlayEffectMgr.h"

#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

void OverlayEffectMgr::Show(System::String* assetName, int32_t effectValue, System::Object* effectTag, float x, float y,
                            float z, float effectScale)
{
    UIMgr* ui = UIMgr::get_Instance();
    asset = UIMgr::GetCachedAsset(assetName);
    position = NuvraEngine::Vector3{x, y, z};
    value = effectValue;
    scale = effectScale;
    tag = effectTag;
    ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void OverlayEffectMgr::RegisterClass(Runtime::ClassBuilder<OverlayEffectMgr>& builder)
{
    builder.Field("asset", &OverlayEffectMgr::asset);
    builder.Field("position", &OverlayEffectMgr::position);
    builder.Field("tag", &OverlayEffectMgr::tag);
    builder.Field("scale", &OverlayEffectMgr::scale);
    builder.Field("value", &OverlayEffectMgr::value);
}
