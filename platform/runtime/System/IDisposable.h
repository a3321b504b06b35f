// System.IDisposable ("mscorlib.dll"): release of what an object holds, on request. A managed
// class implements it by deriving from this C++ interface and declaring
// builder.Implements<System::IDisposable>(). Dispose may be called more than once.
#pragma once

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;

    static void RegisterClass(Runtime::ClassBuilder<IDisposable>& builder);
};
} // namespace System
