// ValueSubscription: the handle of one subscription to a value subject: the subject's observer
// list and the observer. Dispose removes the observer from the list when the list still holds it,
// then forgets both, so a second Dispose does nothing. The same for every value type. Managed
// object; main thread only.
#pragma once

#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ValueSubscription final : public System::Object, public System::IDisposable
{
public:
    using ObserverList = System::Collections::Generic::List<System::Object*>;

    ValueSubscription() {}
    ValueSubscription(ObserverList* observers, System::Object* observer) : observers(observers), observer(observer) {}

    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<ValueSubscription>& builder);

private:
    ObserverList* observers;
    System::Object* observer;
};
