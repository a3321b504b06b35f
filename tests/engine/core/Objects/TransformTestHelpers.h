// Scene building for the transform and rect-transform tests: the class and message set-up they
// need, a listener component (class 271, which no engine class uses) that records the hierarchy
// messages its game object receives, and a scene that creates game objects with a transform and
// destroys everything it created when it goes.
#pragma once

#include "ObjectTestClasses.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transform.h"

#include <string>
#include <vector>

class TransformListener : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 271;
    TransformListener(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "TransformListener",
                              sizeof(TransformListener), &ProduceObjectOfClass<TransformListener>, false);
    }
    static void RegisterMessages()
    {
        RegisterMessage(kClassID, kOnTransformChanged, &Record, kMessageArgumentInt);
        RegisterMessage(kClassID, kOnTransformParentChanged, &Record, 0);
        RegisterMessage(kClassID, kOnBeforeTransformParentChanged, &Record, 0);
        RegisterMessage(kClassID, kOnTransformChildrenChanged, &Record, 0);
        RegisterMessage(kClassID, kOnRectTransformDimensionsChange, &Record, 0);
    }
    // "<game object name> <message>[ <mask>]".
    static inline std::vector<std::string> s_Events;

private:
    static void Record(Nuvra::Object* receiver, int32_t messageID, MessageData& data)
    {
        const auto* self = static_cast<TransformListener*>(receiver);
        std::string line = std::string(self->GetGameObject().GetName()) + " " + GetMessageName(messageID);
        if (messageID == kOnTransformChanged.messageID)
            line += " " + std::to_string(data.intValue);
        s_Events.push_back(line);
    }
};

// Class registry, message IDs, the game-object lists and the handlers, once per process.
inline void EnsureTransformTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    RegisterObjectTestClasses();
    if (FindClassByID(TransformListener::kClassID) == nullptr)
    {
        RegisterClassCallback(TransformListener::kClassID, &TransformListener::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    UI::RectTransform::InitializeClass();
    TransformListener::RegisterMessages();
    BuildMessageMasks();
    ready = true;
}

class TransformTestScene
{
public:
    TransformTestScene()
    {
        EnsureTransformTestEnvironment();
        TransformListener::s_Events.clear();
    }
    ~TransformTestScene()
    {
        for (size_t i = m_Objects.size(); i-- > 0;)
            DestroySingleObject(m_Objects[i]);
        TransformListener::s_Events.clear();
    }

    // An active game object named `name` with a transform of `classID` (4 or 224) and, when asked,
    // a listener; optionally re-parented under `parent` keeping its local values.
    Nuvra::Transform* Make(const char* name, Nuvra::Transform* parent = nullptr, bool listener = false,
                           int32_t classID = Nuvra::Transform::kClassID, bool active = true)
    {
        auto* go = static_cast<Nuvra::GameObject*>(Produce(Nuvra::GameObject::kClassID));
        go->SetName(name);
        auto* t = static_cast<Nuvra::Transform*>(Produce(classID));
        go->AddComponentInternal(*t);
        if (listener)
            go->AddComponentInternal(*static_cast<Nuvra::Component*>(Produce(TransformListener::kClassID)));
        if (active)
            go->Activate();
        if (parent != nullptr)
            t->SetParent(parent, kLocalPositionStays);
        return t;
    }
    // A transform without a game object.
    Nuvra::Transform* MakeBare(int32_t classID = Nuvra::Transform::kClassID)
    {
        return static_cast<Nuvra::Transform*>(Produce(classID));
    }
    // Links `child` under `parent` without messages or checks (for chains too long for SetParent's
    // per-call walks).
    static void Link(Nuvra::Transform& child, Nuvra::Transform& parent)
    {
        child.SetParentPointerInternal(&parent);
        parent.AddChildSlot(&child);
    }

private:
    Nuvra::Object* Produce(int32_t classID)
    {
        Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        object->OnAfterLoad(kLoadModeCreatedAtRunTime);
        m_Objects.push_back(object);
        return object;
    }

    std::vector<Nuvra::Object*> m_Objects;
};
