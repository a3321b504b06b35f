// A recording behaviour (class 295) for the behaviour and update-manager tests: it joins the one
// manager the test installs, with its own execution order, and logs each pass call by name.
#pragma once

#include "engine/core/Objects/BaseBehaviourManager.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <functional>
#include <string>
#include <vector>

// The list node carries a pointer back to this object, which is how a manager's pass reaches it.
// The three pass methods log different letters, so an entry such as "b:U" tells who was called and
// by which pass.
class RecordingBehaviour : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 295;
    RecordingBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}
    int32_t GetClassID() const override { return kClassID; }

    void Update() override { Call("U"); }
    void FixedUpdate() override { Call("F"); }
    void LateUpdate() override { Call("L"); }
    // Without an installed manager this does nothing, so the behaviour can also be used in tests
    // that have none.
    void AddToManager() override
    {
        if (s_Manager != nullptr)
            s_Manager->AddBehaviour(node, executionOrder);
    }
    // Removes from the manager installed now, not from the one joined earlier, so s_Manager must
    // not be switched to another manager while a behaviour is filed.
    void RemoveFromManager() override
    {
        if (s_Manager != nullptr)
            s_Manager->RemoveBehaviour(node);
    }

    // The entry is written before the hook runs, so the log keeps the call order even if the hook
    // changes the managers.
    void Call(const char* pass)
    {
        s_Log.push_back(label + ":" + pass);
        if (onCall)
            onCall();
    }

    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "RecordingBehaviour",
                              sizeof(RecordingBehaviour), &ProduceObjectOfClass<RecordingBehaviour>, false);
    }

    Nuvra::BehaviourListNode node;
    int32_t executionOrder = 0;
    std::string label;
    std::function<void()> onCall;

    // Not owned. Whoever sets it must reset it before the manager is destroyed.
    static inline Nuvra::BaseBehaviourManager* s_Manager = nullptr;
    static inline std::vector<std::string> s_Log;
};

inline void RegisterBehaviourTestClasses()
{
    RegisterGameObjectTestClasses();
    // Makes repeated calls harmless: registering an ID a second time is reported as an error. The
    // registry is initialized again afterwards because a late class has no derivation bits until
    // then.
    if (FindClassByID(RecordingBehaviour::kClassID) == nullptr)
    {
        RegisterClassCallback(RecordingBehaviour::kClassID, &RecordingBehaviour::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
}

// A detached behaviour named `label`; the caller destroys it.
inline RecordingBehaviour* MakeDetachedBehaviour(const char* label)
{
    RegisterBehaviourTestClasses();
    auto* behaviour = static_cast<RecordingBehaviour*>(
        Nuvra::Object::Produce(RecordingBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->label = label;
    return behaviour;
}
