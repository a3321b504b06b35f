// BattleGroundEffects: the battle ground the battle manager owns (made by its constructor): the
// slot-anchor component of the ground once it is built, and whether its load and its slide have
// completed. Built so far: those fields; the ground's load, markers and scenery come with the
// battle presentation. A plain managed class; main thread.
#pragma once

#include "platform/runtime/System/Object.h"

class BattleSlotAnchors;

class BattleGroundEffects final : public System::Object
{
public:
    BattleGroundEffects() {}

    bool IsLoaded() const { return loaded; }
    void SetLoaded(bool value) { loaded = value; }
    bool IsSlideDone() const { return slideDone; }
    BattleSlotAnchors* GetAnchors() const { return anchors; }
    void SetAnchors(BattleSlotAnchors* value) { anchors = value; }

    static void RegisterClass(Runtime::ClassBuilder<BattleGroundEffects>& builder);

private:
    BattleSlotAnchors* anchors = nullptr;
    bool loaded = false;
    bool slideDone = false;
};
