// BattleActionPresenter: the turn controller's presenter. Each resolved action of a batch becomes
// one action queue on a game object of its own, filled with the unit views' steps in their fixed
// order: the follow-up's begin, the approach, the follow-up's cast, the cast, the follow-up's
// effects, the effects, the follow-up's return, the triggered action's cast, effects and end, the
// end-of-turn lines (when there are any), the close, the follow-up's close-up pose, the turn end,
// and, for the last action of the batch only, the batch end that clears presenting. Only the last
// queue counts its time into the battle's play time. The follow-up's steps are bound when its
// slot holds a unit and the follow-up action is present (comboActive says so); the triggered
// action's likewise. The queues of one batch play side by side; the results list is emptied.
// Main thread.
#pragma once

#include <cstdint>

class FightInfoBox;
class BattleActionQueue;

namespace System::Collections::Generic
{
template <class T>
class List;
}

class BattleActionPresenter
{
public:
    static constexpr const char* kQueueObjectName = "BattleAction";

    // Makes this the turn controller's presenter, and the opening routine its opening.
    static void Install();
    static void Present(System::Collections::Generic::List<FightInfoBox*>* results);
    // The queue of one result (the presenter's work for a result), started.
    static BattleActionQueue* Build(FightInfoBox* result, bool last);
};
