// IValueSource<T>: a source of values an IValueObserver<T> subscribes to; the handle it answers
// removes the observer again when disposed.
#pragma once

#include "game/lib/generic/IValueObserver.h"

namespace System
{
class Object;
}

template <class T>
class IValueSource
{
public:
    virtual ~IValueSource() = default;
    // The subscription handle (a managed object implementing System::IDisposable).
    virtual System::Object* Subscribe(IValueObserver<T>* observer) = 0;
};
