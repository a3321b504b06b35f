// ListenerList<T>: the listeners of one kind of notification carrying a value of type T, called
// in the order of addition; the list does not own them. Add, Remove and Dispatch are
// overridable; the behaviour is ListenerListCore's. A managed object (Runtime::New); one
// thread at a time.
#pragma once

#include "game/lib/generic/GenericHelperClasses.h"
#include "game/lib/generic/IListener.h"
#include "game/lib/generic/ListenerListCore.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

template <class T>
class ListenerList : public System::Object
{
public:
    ListenerList() : m_Listeners(Runtime::New<ListenerListCore::Listeners>()) {}

    virtual void Add(IListener<T>* listener) { ListenerListCore::Add(m_Listeners, AsObject(listener)); }
    virtual void Remove(IListener<T>* listener) { ListenerListCore::Remove(m_Listeners, AsObject(listener)); }
    virtual void Dispatch(T value) { ListenerListCore::Dispatch(m_Listeners, &value, &NotifyOne); }
    void Clear() { ListenerListCore::Clear(m_Listeners); }

    int32_t GetCount() const { return m_Listeners->GetCount(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<ListenerList>& builder)
    {
        builder.InstanceOf(GetHelperDefinition(HelperDefinition::ListenerList), {Runtime::ClassOf<T>()});
        builder.Field("listeners", &ListenerList::m_Listeners);
    }

private:
    static System::Object* AsObject(IListener<T>* listener) { return dynamic_cast<System::Object*>(listener); }
    static void NotifyOne(System::Object* listener, const void* value)
    {
        dynamic_cast<IListener<T>*>(listener)->Notify(*static_cast<const T*>(value));
    }

    ListenerListCore::Listeners* m_Listeners;
};
