// ValueObserver<T>: an observer made of up to three callbacks (next: one T argument; completed:
// none; error: the exception) that subscribes itself to a source and can be disposed. Subscribe
// disposes the current subscription, subscribes to the new source when there is one, and keeps
// the callbacks; each push calls its callback when set; completion calls its callback and then
// disposes the observer; Dispose disposes the subscription and forgets it and the callbacks.
// Registers on first use ("Game.Generic.ValueObserver`1"). Managed object; main thread only.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/IValueSource.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

template <class T>
class ValueObserver final : public System::Object, public IValueObserver<T>, public System::IDisposable
{
public:
    ValueObserver() {}

    void Subscribe(IValueSource<T>* source, System::Delegate* next) { Subscribe(source, next, nullptr, nullptr); }
    void Subscribe(IValueSource<T>* source, System::Delegate* next, System::Delegate* completed)
    {
        Subscribe(source, next, completed, nullptr);
    }
    void Subscribe(IValueSource<T>* source, System::Delegate* next, System::Delegate* completed, System::Delegate* error)
    {
        DisposeSubscription();
        if (source != nullptr)
            subscription = source->Subscribe(this);
        onNext = next;
        onCompleted = completed;
        onError = error;
    }

    void OnNext(T value) override
    {
        if (onNext != nullptr)
            onNext->Invoke(value);
    }
    void OnError(System::Exception* error) override
    {
        if (onError != nullptr)
            onError->Invoke(error);
    }
    void OnCompleted() override
    {
        if (onCompleted != nullptr)
            onCompleted->Invoke();
        Dispose();
    }
    void Dispose() override
    {
        DisposeSubscription();
        onNext = nullptr;
        onCompleted = nullptr;
        onError = nullptr;
    }

    // The handle of the current subscription (a managed object implementing IDisposable), or null.
    System::Object* get_Subscription() const { return subscription; }
    void set_Subscription(System::Object* handle) { subscription = handle; }

    static void RegisterGenericInstance(Runtime::ClassBuilder<ValueObserver>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::ValueObserver), {Runtime::ClassOf<T>()});
    }

private:
    void DisposeSubscription()
    {
        System::Object* handle = subscription;
        subscription = nullptr;
        if (auto* disposable = dynamic_cast<System::IDisposable*>(handle))
            disposable->Dispose();
    }

    System::Object* subscription;
    System::Delegate* onNext;
    System::Delegate* onCompleted;
    System::Delegate* onError;
};
