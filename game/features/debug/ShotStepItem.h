// ShotStepItem: one item of the developer test panel's step list: the camera-shot step it was
// made from and the tween that played it (none while no sequencer built one).
//
// CameraShotStep: one camera-shot step as the data tables hold it (48 bytes): the 16-bit target
// id and second target id, the duration in milliseconds, the position x, y, z and rotation x, y,
// z in thousandths, five bytes (target kind, second target kind and three more) and ten 32-bit
// parameters. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace DG::Tweening
{
class Tween;
}

struct CameraShotStep
{
    static constexpr int32_t kValueCount = 6;
    static constexpr int32_t kByteCount = 5;
    static constexpr int32_t kParameterCount = 10;

    uint16_t targetId = 0;
    uint16_t secondTargetId = 0;
    int32_t durationMs = 0;
    // Position x, y, z then rotation x, y, z, in thousandths.
    int32_t values[kValueCount] = {};
    // Target kind, second target kind and three more.
    uint8_t bytes[kByteCount] = {};
    System::ArrayOf<int32_t>* parameters = nullptr;
};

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
