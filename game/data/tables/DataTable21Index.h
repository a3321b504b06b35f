// DataTable21Index: the quest index of the world presentation, one instance (get_Instance, made
// on first use and kept for the process). Register files a quest under every nonzero id its
// objectives target, each id's list holding the quest once, in registration order. Built so
// far: registering and reading back. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}

class DataTable21Object;

class DataTable21Index final : public System::Object
{
public:
    DataTable21Index() {}

    static DataTable21Index* get_Instance();

    // A null object raises NullReferenceException.
    void Register(DataTable21Object* quest);
    // The quests filed under the id; null when none is.
    System::Collections::Generic::List<DataTable21Object*>* GetQuests(uint16_t targetId) const;
    // Quests registered since the start or the last Clear, repeats counted.
    int32_t GetRegisteredCount() const { return registeredCount; }
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<DataTable21Index>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, System::Collections::Generic::List<DataTable21Object*>*>* byTarget =
        nullptr;
    int32_t registeredCount = 0;
};
