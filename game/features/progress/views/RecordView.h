// RecordView<T>: the base of a view component that shows one record of type T on a card object:
// the card's root and the names of its child parts (Bind), the record (SetData stores it and
// redraws, GetData), the card's visibility (SetVisible: the root's active state). GetOrAddView
// gives the view on an object, adding and binding it (with its own child names) when missing.
// Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

namespace System
{
template <class E>
class ArrayOf;
}

template <class T>
class RecordView : public NuvraEngine::MonoBehaviour
{
public:
    // names: the child names, one per part; null keeps the view's own.
    virtual void Bind(NuvraEngine::GameObject* rootObject, System::ArrayOf<System::String*>* childNames) = 0;
    virtual void Refresh() = 0;

    T* GetData() const { return data; }
    void SetData(T* value)
    {
        data = value;
        Refresh();
    }
    void SetVisible(bool visible)
    {
        if (NuvraEngine::Object::op_Implicit(root))
            root->SetActive(visible);
    }
    NuvraEngine::GameObject* GetRoot() const { return root; }

protected:
    NuvraEngine::GameObject* root = nullptr;
    System::ArrayOf<System::String*>* names = nullptr;
    T* data = nullptr;
};

template <class V>
V* GetOrAddView(NuvraEngine::GameObject* object)
{
    if (!NuvraEngine::Object::op_Implicit(object))
        return nullptr;
    V* view = object->GetComponent<V>();
    if (view != nullptr)
        return view;
    view = object->AddComponent<V>();
    view->Bind(object, nullptr);
    return view;
}
