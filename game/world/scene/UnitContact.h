// UnitContact: sits on the collider of a scene unit's model and hands what touches it to the unit
// manager (SceneObjectMgr::OnUnitContact) under the unit's id; id 0 (a model given back to the
// pool) hands nothing. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
}

class UnitContact final : public CachedBehaviour
{
public:
    UnitContact() {}

    uint16_t GetUnitId() const { return unitId; }
    void SetUnitId(uint16_t id) { unitId = id; }
    void OnTriggerEnter(NuvraEngine::Collider* other);

    static void RegisterClass(Runtime::ClassBuilder<UnitContact>& builder);

private:
    uint16_t unitId = 0;
};
