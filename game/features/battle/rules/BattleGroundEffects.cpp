/*
 * Holds the references to the battle ground's objects and switches or places them on request.
 * Roots, anchors and markers are handed in through setters, and each method here tests an object
 * for being alive before using it, so calls made before the ground is built or after its objects
 * are destroyed do nothing.
 */
#include "game/features/battle/rules/BattleGroundEffects.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void BattleGroundEffects::SetRoots(NuvraEngine::GameObject* ground, NuvraEngine::GameObject* scenery)
{
    // Only the references change: the new objects are neither parented nor activated, and earlier
    // ones are not destroyed.
    root = ground;
    sceneryRoot = scenery;
}

void BattleGroundEffects::SetVisible(bool visible)
{
    if (NuvraEngine::Object::op_Implicit(anchors))
        anchors->get_gameObject()->SetActive(visible);
    if (NuvraEngine::Object::op_Implicit(sceneryRoot))
        sceneryRoot->SetActive(visible);
}

void BattleGroundEffects::HideMarkers()
{
    for (NuvraEngine::GameObject* marker : {markerB, markerA})
        if (NuvraEngine::Object::op_Implicit(marker))
            marker->SetActive(false);
}

void BattleGroundEffects::PlaceScenery(System::Collections::Generic::List<NuvraEngine::GameObject*>* objects)
{
    if (objects == nullptr || !NuvraEngine::Object::op_Implicit(sceneryRoot))
        return;
    for (int32_t i = 0; i < objects->GetCount(); ++i)
    {
        NuvraEngine::GameObject* object = (*objects)[i];
        if (!NuvraEngine::Object::op_Implicit(object))
            continue;
        object->get_transform()->SetParent(sceneryRoot->get_transform(), false);
        // The offset follows the list index, not the number of objects placed, so a dead entry
        // leaves a gap: with entry 1 gone, entries 0 and 2 stand at z 0 and 180.
        object->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, kSceneryStep * static_cast<float>(i)});
        // Activated last, so the object does not show at its former place.
        object->SetActive(true);
    }
}

void BattleGroundEffects::RegisterClass(Runtime::ClassBuilder<BattleGroundEffects>& builder)
{
    builder.Field("root", &BattleGroundEffects::root);
    builder.Field("sceneryRoot", &BattleGroundEffects::sceneryRoot);
    builder.Field("anchors", &BattleGroundEffects::anchors);
    builder.Field("markerA", &BattleGroundEffects::markerA);
    builder.Field("markerB", &BattleGroundEffects::markerB);
    builder.Field("markerHandleA", &BattleGroundEffects::markerHandleA);
    builder.Field("markerHandleB", &BattleGroundEffects::markerHandleB);
    builder.Field("loaded", &BattleGroundEffects::loaded);
    builder.Field("slideDone", &BattleGroundEffects::slideDone);
}
