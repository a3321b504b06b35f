#include "game/lib/generic/StateTableCore.h"

#include "game/lib/generic/IState.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

StateTableCore::StateTableCore()
    : states(Runtime::New<System::Collections::Generic::Dictionary<System::Object*, System::Object*>>())
{
}

void StateTableCore::AddBoxed(System::Object* key, IState* state)
{
    // States are managed objects; the dictionary keeps the object itself.
    states->Add(key, dynamic_cast<System::Object*>(state));
}

IState* StateTableCore::GetBoxed(System::Object* key) const
{
    System::Object* state = nullptr;
    if (!states->TryGetValue(key, state))
        return nullptr;
    return dynamic_cast<IState*>(state);
}

int32_t StateTableCore::GetCount() const
{
    return states->GetCount();
}
