// ValueSubjectCore: the one body of ValueSubject<T>: the list of observers (each once) and the
// three pushes. Next and Error walk the live list: an observer that subscribes or unsubscribes
// while a value is delivered makes the walk raise InvalidOperationException (collection changed)
// and the observers after it are not called; Completed walks a copy, then empties the list. An
// exception of an observer leaves the push at once. The typed face hands the per-observer call
// in. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class ValueSubscription;

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ValueSubjectCore : public System::Object
{
public:
    int32_t GetObserverCount() const;

protected:
    using Call = void (*)(System::Object* observer, const void* argument);

    ValueSubjectCore();

    // Lists the observer unless listed; a new handle for (list, observer) every time.
    ValueSubscription* AddObserver(System::Object* observer);
    void CallEach(Call call, const void* argument);
    void CallEachAndClear(Call call);

private:
    System::Collections::Generic::List<System::Object*>* observers;
};
