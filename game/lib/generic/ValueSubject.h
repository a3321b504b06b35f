// ValueSubject<T>: keeps a list of observers and pushes values, errors and completion to them;
// the rules are ValueSubjectCore's, shared by every T. Subscribe lists an observer once and
// answers a new ValueSubscription each time; SubscribeObserver stores that handle in a
// ValueObserver<T>. Registers on first use ("Game.Generic.ValueSubject`1"). Main thread only.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/IValueSource.h"
#include "game/lib/generic/ValueObserver.h"
#include "game/lib/generic/ValueSubjectCore.h"
#include "game/lib/generic/ValueSubscription.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

template <class T>
class ValueSubject : public ValueSubjectCore, public IValueSource<T>
{
public:
    ValueSubject() {}

    System::Object* Subscribe(IValueObserver<T>* observer) override { return AddObserver(AsObject(observer)); }
    void SubscribeObserver(ValueObserver<T>* observer)
    {
        if (observer == nullptr)
            Runtime::ThrowNullReference();
        observer->set_Subscription(Subscribe(observer));
    }

    void OnNext(T value) { CallEach(&CallNext, &value); }
    void OnError(System::Exception* error) { CallEach(&CallError, &error); }
    void OnCompleted() { CallEachAndClear(&CallCompleted); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<ValueSubject>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::ValueSubject), {Runtime::ClassOf<T>()});
    }

private:
    // Observers are managed objects implementing IValueObserver<T>.
    static System::Object* AsObject(IValueObserver<T>* observer) { return dynamic_cast<System::Object*>(observer); }
    static IValueObserver<T>* AsObserver(System::Object* observer)
    {
        auto* typed = dynamic_cast<IValueObserver<T>*>(observer);
        if (typed == nullptr)
            Runtime::ThrowNullReference();
        return typed;
    }
    static void CallNext(System::Object* observer, const void* value) { AsObserver(observer)->OnNext(*static_cast<const T*>(value)); }
    static void CallError(System::Object* observer, const void* error)
    {
        AsObserver(observer)->OnError(*static_cast<System::Exception* const*>(error));
    }
    static void CallCompleted(System::Object* observer, const void*) { AsObserver(observer)->OnCompleted(); }
};
