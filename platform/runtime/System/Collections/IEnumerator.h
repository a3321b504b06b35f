// System.Collections.IEnumerator ("mscorlib.dll"): the non-generic enumerator interface that
// coroutines and the engine's child enumerations step. A managed class implements it by deriving
// from this C++ interface and declaring builder.Implements<System::Collections::IEnumerator>();
// MoveNext and get_Current are abstract, Reset raises NotSupportedException unless a class
// overrides it (as compiler-made iterators do). One thread at a time per enumerator.
#pragma once

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class Object;

namespace Collections
{
class IEnumerator
{
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual Object* get_Current() = 0;
    virtual void Reset();

    static void RegisterClass(Runtime::ClassBuilder<IEnumerator>& builder);
};
} // namespace Collections
} // namespace System
