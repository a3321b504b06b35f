// Loopback sessions of legacy networking in one process: each `NetSide` is a network manager of its
// own (server or client); the manager-context slot points at the side being driven, as the views
// and the event broadcast reach the manager through it. `NetworkEventRecorder` (class 299) records
// every network event it hears with the side that sent it. Main thread.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/network/NetworkClassRegistration.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "tests/engine/scripting/LogCapture.h"

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HeardEvent
{
    Nuvra::NetworkManager* side;
    std::string name;
    int32_t value;
};

class NetworkEventRecorder : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 299;
    NetworkEventRecorder(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "NetworkEventRecorder", sizeof(NetworkEventRecorder),
                      &ProduceObjectOfClass<NetworkEventRecorder>, false);
    }
    static void RegisterMessages()
    {
        for (MessageIdentifier* message : {&kOnServerInitialized, &kOnPlayerConnected, &kOnPlayerDisconnected,
                                           &kOnDisconnectedFromServer, &kOnFailedToConnect, &kOnMasterServerEvent,
                                           &kOnFailedToConnectToMasterServer, &kOnDisconnectedFromMasterServer})
            RegisterMessage(kClassID, *message, &RecordInt, kMessageArgumentInt);
        RegisterMessage(kClassID, kOnConnectedToServer, &RecordNone, kMessageArgumentNone);
    }
    static std::vector<HeardEvent>& Heard()
    {
        static std::vector<HeardEvent> heard;
        return heard;
    }
    static int Count(Nuvra::NetworkManager* side, const std::string& name, int32_t value)
    {
        int count = 0;
        for (const HeardEvent& event : Heard())
            count += event.side == side && event.name == name && event.value == value;
        return count;
    }

private:
    static void RecordInt(Nuvra::Object*, int32_t messageID, MessageData& data)
    {
        Heard().push_back({Nuvra::GetNetworkManagerPtr(), MessageNameOf(messageID), data.intValue});
    }
    static void RecordNone(Nuvra::Object*, int32_t messageID, MessageData&)
    {
        Heard().push_back({Nuvra::GetNetworkManagerPtr(), MessageNameOf(messageID), 0});
    }
    static std::string MessageNameOf(int32_t messageID)
    {
        for (const MessageIdentifier* message :
             {&kOnServerInitialized, &kOnPlayerConnected, &kOnPlayerDisconnected, &kOnDisconnectedFromServer,
              &kOnFailedToConnect, &kOnConnectedToServer, &kOnMasterServerEvent, &kOnFailedToConnectToMasterServer,
              &kOnDisconnectedFromMasterServer})
            if (message->messageID == messageID)
                return message->messageName;
        return "?";
    }
};

// Stands in for the physics module's rigid body (class 54) in this process: its state lives in
// `RecordingPhysics`, installed as the physics interface by the test that needs it.
class FakeRigidbody : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 54;
    FakeRigidbody(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "Rigidbody", sizeof(FakeRigidbody),
                      &ProduceObjectOfClass<FakeRigidbody>, false);
    }
};

// Registered before the class registry is initialised.
inline void RegisterNetworkTestClasses()
{
    RegisterNetworkClassCallbacks();
    RegisterClassCallback(FakeRigidbody::kClassID, &FakeRigidbody::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The recorder's messages are registered by its class initialisation, before the masks are built.
    RegisterClassCallback(NetworkEventRecorder::kClassID, &NetworkEventRecorder::RegisterClassRecord,
                          &NetworkEventRecorder::RegisterMessages, nullptr, nullptr);
}

// One manager; its game objects are destroyed with the slot pointing at it, newest first.
class NetSide
{
public:
    NetSide()
    {
        m_Manager = static_cast<Nuvra::NetworkManager*>(
            Nuvra::Object::Produce(Nuvra::NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        m_Manager->SetSendrate(1000.0f);
    }
    ~NetSide()
    {
        Select();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        m_Manager->Disconnect(0, true);
        DestroySingleObject(m_Manager);
        SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
    }
    NetSide(const NetSide&) = delete;
    NetSide& operator=(const NetSide&) = delete;

    Nuvra::NetworkManager& operator*() { return *m_Manager; }
    Nuvra::NetworkManager* operator->() { return m_Manager; }
    Nuvra::NetworkManager* get() { return m_Manager; }

    void Select() { SetManagerInContext(ManagerContext::kNetworkManager, m_Manager); }
    void Pump()
    {
        Select();
        m_Manager->NetworkUpdate();
    }
    // A game object with a Transform and a network view of that mode and identifier.
    Nuvra::NetworkView& MakeView(const char* name, int32_t mode, const NetworkViewID& id)
    {
        Select();
        Nuvra::GameObject* object = NewGameObjectWithTransform(name);
        m_Objects.push_back(object->GetInstanceID());
        auto* view = static_cast<Nuvra::NetworkView*>(
            AddComponentWithClassID(*object, Nuvra::NetworkView::kClassID, nullptr, nullptr, nullptr));
        view->SetStateSynchronization(mode);
        view->SetViewID(id);
        return *view;
    }
    // The object is destroyed with this side's.
    void Adopt(Nuvra::GameObject& object) { m_Objects.push_back(object.GetInstanceID()); }
    Nuvra::GameObject& MakeListener()
    {
        Select();
        Nuvra::GameObject* object = NewGameObjectWithTransform("Listener");
        m_Objects.push_back(object->GetInstanceID());
        AddComponentWithClassID(*object, NetworkEventRecorder::kClassID, nullptr, nullptr, nullptr);
        return *object;
    }

private:
    Nuvra::NetworkManager* m_Manager = nullptr;
    std::vector<int32_t> m_Objects;
};

inline Nuvra::Transform& TransformOf(Nuvra::NetworkView& view) { return view.GetGameObject().GetTransform(); }

// Drives every side until `done` holds (waiting on the sides' sockets, at most about 8 s).
inline bool PumpUntil(std::vector<NetSide*> sides, const std::function<bool()>& done)
{
    for (int round = 0; round < 4000; ++round)
    {
        if (done())
            return true;
        for (NetSide* side : sides)
        {
            if ((*side)->GetPeer().IsActive())
                (*side)->GetPeer().WaitForTraffic(1);
            side->Pump();
        }
    }
    return done();
}

// Drives one server of nuvra-netmaster (its `WaitForTraffic` and `Pump`) and the sides until `done`
// holds (at most about 8 s).
template <class Server>
bool PumpWithServer(Server& server, std::vector<NetSide*> sides, const std::function<bool()>& done)
{
    for (int round = 0; round < 4000; ++round)
    {
        if (done())
            return true;
        server.WaitForTraffic(1);
        server.Pump();
        for (NetSide* side : sides)
            side->Pump();
    }
    return done();
}

inline SystemAddress LoopbackAddress(uint16_t port)
{
    SystemAddress address;
    address.SetHost("127.0.0.1");
    address.port = port;
    return address;
}

// Pumps a fixed number of rounds (for checks that nothing arrives).
inline void PumpRounds(std::vector<NetSide*> sides, int rounds)
{
    PumpUntil(std::move(sides), [&rounds] { return rounds-- <= 0; });
}

inline int CountExact(const LogCapture& capture, const std::string& text)
{
    return int(std::count_if(capture.Messages().begin(), capture.Messages().end(),
                             [&](const CapturedMessage& m) { return m.text == text; }));
}

inline int CountPrefix(const LogCapture& capture, const std::string& prefix)
{
    return int(std::count_if(capture.Messages().begin(), capture.Messages().end(),
                             [&](const CapturedMessage& m) { return m.text.rfind(prefix, 0) == 0; }));
}
