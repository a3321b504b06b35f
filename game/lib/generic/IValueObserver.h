// IValueObserver<T>: what a value subject pushes to: completion, an error, the next value (in
// this slot order).
#pragma once

namespace System
{
class Exception;
}

template <class T>
class IValueObserver
{
public:
    virtual ~IValueObserver() = default;
    virtual void OnCompleted() = 0;
    virtual void OnError(System::Exception* error) = 0;
    virtual void OnNext(T value) = 0;
};
