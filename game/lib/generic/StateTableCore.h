// StateTableCore: the one body of StateTable<TKey>, a machine's registry of states by key: keys
// are boxed (value equality), states are managed objects implementing IState. AddBoxed raises
// the dictionary's ArgumentException for a key already present; GetBoxed answers null for a key
// not registered. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class IState;

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class StateTableCore : public System::Object
{
public:
    void AddBoxed(System::Object* key, IState* state);
    IState* GetBoxed(System::Object* key) const;
    int32_t GetCount() const;

protected:
    StateTableCore();

private:
    System::Collections::Generic::Dictionary<System::Object*, System::Object*>* states;
};
