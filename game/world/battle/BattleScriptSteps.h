// The battle's side of the staged steps the event scripts append to the battle's sequence.
//
// BattleStepTarget finds the battle targets: kind 5 the battle field object, 6 and 7 the body of
// the unit standing in slot id (0..8) of the first and second side; none for an empty slot, a
// unit without a body, a slot outside 0..8 or any other kind. The steps' motions (a move, a turn,
// a shake) move those bodies.
//
// RunBattleStepCommand carries out a step's command on a unit: 1 its speech bubble (text extra
// 0, style 126, the step's duration), 3 its animation (targetId2 0..15 through the motion map;
// larger ones play nothing), and answers true; a speech or animation on a missing unit or body is
// quietly nothing (true as well). Other commands answer false: the scene's runner carries out the
// effects (2, 10) and the layer (19) on the target the battle's resolver finds. The field object
// has no speech or animation of its own here. The battle's own commands, on any target, answer
// true as well: 16 the unit operation (extra 0 the side, 1 = the second; extra 1 the slot 0..8;
// extra 2 and 3 its values) and 18 the staged spawn (extra 0 the side 0..1, 1 the slot 0..8, 2
// the kind 0..2, 3 the id; the step's duration) go to the battle manager's line-up changes
// (nothing without a battle manager or for values outside those ranges); 17 sets the battle
// presentation's mode (extra 0, 1..3) over the step's duration.
//
// InstallBattleScriptSteps installs both as the staged steps' battle hooks (the battle
// presentation's class registration does). Main thread.
#pragma once

#include "game/script/SequenceStep.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}
class SequencePlayer;

NuvraEngine::Transform* BattleStepTarget(uint8_t kind, uint16_t id);
bool RunBattleStepCommand(const SequenceStep& step, SequencePlayer* owner);
void InstallBattleScriptSteps();
