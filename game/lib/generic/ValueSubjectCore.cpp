#include "game/lib/generic/ValueSubjectCore.h"

#include "game/lib/generic/ValueSubscription.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

ValueSubjectCore::ValueSubjectCore() : observers(Runtime::New<System::Collections::Generic::List<System::Object*>>()) {}

int32_t ValueSubjectCore::GetObserverCount() const
{
    return observers->GetCount();
}

ValueSubscription* ValueSubjectCore::AddObserver(System::Object* observer)
{
    if (!observers->Contains(observer))
        observers->Add(observer);
    return Runtime::New<ValueSubscription>(observers, observer);
}

void ValueSubjectCore::CallEach(Call call, const void* argument)
{
    auto walk = observers->GetEnumerator();
    while (walk.MoveNext())
        call(walk.GetCurrent(), argument);
}

void ValueSubjectCore::CallEachAndClear(Call call)
{
    System::ArrayOf<System::Object*>* copy = observers->ToArray();
    for (System::Object* observer : *copy)
        call(observer, nullptr);
    observers->Clear();
}
