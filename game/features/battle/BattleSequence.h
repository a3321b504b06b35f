// BattleSequence: the battle's own staging, a plain singleton: the sequence the staged battle
// actions append to (the run does not wait for it) and the battle field object that target kind
// 5 names (none until the battle's presentation sets it). ScriptTweenPlayer plays the sequence
// (the battle's opening hands it its start action); here it is only filled. Main thread.
#pragma once

#include "game/framework/Singleton.h"

namespace NuvraEngine
{
class GameObject;
}
class SequencePlayer;
class WindowStep;

class BattleSequence final : public Singleton<BattleSequence>
{
public:
    BattleSequence() {}

    void OnInit();

    SequencePlayer* GetSequence() const { return sequence; }
    // The window step joins the battle's sequence (SequencePlayer::AppendWindowStep).
    void AppendWindowStep(WindowStep* step);
    NuvraEngine::GameObject* GetFieldObject() const { return fieldObject; }
    void SetFieldObject(NuvraEngine::GameObject* value) { fieldObject = value; }
    // Whether the field object is set and alive.
    bool HasFieldObject() const;

    static void RegisterClass(Runtime::ClassBuilder<BattleSequence>& builder);

private:
    SequencePlayer* sequence = nullptr;
    NuvraEngine::GameObject* fieldObject = nullptr;
};
