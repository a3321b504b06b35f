#include "game/lib/generic/ValueSubscription.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void ValueSubscription::Dispose()
{
    if (observer != nullptr && observers != nullptr && observers->Contains(observer))
        observers->Remove(observer);
    observers = nullptr;
    observer = nullptr;
}

void ValueSubscription::RegisterClass(Runtime::ClassBuilder<ValueSubscription>& builder)
{
    builder.Implements<System::IDisposable>();
}
