// ShotStepItem: one item of the developer test panel's step list: the camera-shot step it was
// made from and the tween that played it (none while no sequencer built one). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/CameraShotStep.h"

#include <cstdint>

namespace DG::Tweening
{
class Tween;
}

class ShotStepItem final : public NuvraEngine::MonoBehaviour
{
public:
    const CameraShotStep& GetStep() const { return step; }
    void SetStep(const CameraShotStep& value) { step = value; }
    DG::Tweening::Tween* GetTween() const { return tween; }
    void SetTween(DG::Tweening::Tween* value) { tween = value; }

    static void RegisterClass(Runtime::ClassBuilder<ShotStepItem>& builder);

private:
    CameraShotStep step;
    DG::Tweening::Tween* tween = nullptr;
};
