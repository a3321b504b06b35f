/*
 * Runs a two-sided network test chosen on the command line: one process hosts and moves a cube,
 * another joins and reports the position it receives. StartDemoNetwork parses the options, gets
 * the network manager, and creates the cube with its network view on both sides.
 * NetworkDemo::Update then takes the server or the client path each frame. It reaches the cube
 * through the view's instance ID kept in gCubeView, which is set before the behaviour is added.
 */
#include "tools/demo/DemoNetwork.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>
#include <cstdlib>

const char* const kDemoNetworkClassName = "NetworkDemo";

namespace
{
const char* const kCubeName = "Demo Network Cube";
int32_t gCubeView = 0; // the cube's network view (instance ID)

// Looks the ID up on each call instead of keeping a pointer, and checks the class before the cast.
// Zero means no cube has been made yet.
Nuvra::NetworkView* CubeView()
{
    Nuvra::Object* object = gCubeView != 0 ? Nuvra::Object::IDToPointer(gCubeView) : nullptr;
    return IsObjectDerivedFrom(object, Nuvra::NetworkView::kClassID) ? static_cast<Nuvra::NetworkView*>(object)
                                                                      : nullptr;
}

// A port 1..65535, the whole text.
bool ParsePort(const std::string& text, uint16_t& port)
{
    // strtol stops at the first character it cannot use, so "80x" leaves end on the x and is
    // refused. Values too large for a long come back as its limits and fail the range test. The
    // range is checked before the cast, which would turn 65536 into 0. The port is written only on
    // success.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0' || value < 1 || value > 65535)
        return false;
    port = uint16_t(value);
    return true;
}

// Uses the manager that is already there, or else makes one. The new one is reset before it is put
// in the context, where other code can find it.
Nuvra::NetworkManager& EnsureNetworkManager()
{
    if (Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr())
        return *manager;
    auto* manager = static_cast<Nuvra::NetworkManager*>(
        Nuvra::Object::Produce(Nuvra::NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    SetManagerInContext(ManagerContext::kNetworkManager, manager);
    return *manager;
}
} // namespace

namespace Demo
{
void NetworkDemo::Update()
{
    Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr();
    Nuvra::NetworkView* view = CubeView();
    if (manager == nullptr || view == nullptr)
        return;
    Nuvra::Transform& cube = view->GetGameObject().GetTransform();
    ++m_Frames;
    if (manager->IsServer())
    {
        // Worked out from the frame count rather than added up: frame 100 gives (1, 1, 2). The
        // count is at least 1 here, so x is above zero from the first frame.
        cube.SetLocalPosition(Vector3f(0.01f * float(m_Frames), 1.0f, 2.0f));
        return;
    }
    const Vector3f position = cube.GetLocalPosition();
    // The server's x is positive from its first update, so a value above zero shows that its
    // movement has arrived, not just the initial state.
    if (m_Reported || !view->HasReceivedInitialState() || position.x <= 0.0f)
        return;
    m_Reported = true;
    char line[96];
    std::snprintf(line, sizeof(line), "Demo network: synced cube at (%.2f, %.2f, %.2f)", position.x, position.y,
                  position.z);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void NetworkDemo::RegisterClass(Runtime::ClassBuilder<NetworkDemo>& builder)
{
    builder.Method<&NetworkDemo::Update>("Update");
}
} // namespace Demo

void RegisterDemoNetworkScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoNetworkClassName) == nullptr)
        Runtime::RegisterClass<Demo::NetworkDemo, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                             kDemoNetworkClassName);
}

bool StartDemoNetwork(std::string& error)
{
    const bool host = CommandLineHasOption("netServer");
    const bool join = CommandLineHasOption("netConnect");
    // With neither option the demo is off, which counts as success, and nothing is created.
    if (!host && !join)
        return true;
    uint16_t port = 0;
    std::string address;
    if (host && !ParsePort(CommandLineFirstValue("netServer"), port))
    {
        error = "-netServer needs a port 1-65535";
        return false;
    }
    // When both options are given hosting wins, and the netConnect value is not read.
    if (!host)
    {
        const std::string target = CommandLineFirstValue("netConnect");
        // Splits at the last colon, so a host that contains colons stays whole: "::1:7000" gives
        // "::1" and port 7000. A colon in first place would mean an empty host.
        const size_t colon = target.rfind(':');
        if (colon == std::string::npos || colon == 0 || !ParsePort(target.substr(colon + 1), port))
        {
            error = "-netConnect needs host:port";
            return false;
        }
        address = target.substr(0, colon);
    }
    Nuvra::NetworkManager& manager = EnsureNetworkManager();
    if (host && !manager.InitializeServer(4, port))
    {
        error = "cannot host a network game on port " + std::to_string(port);
        return false;
    }
    Nuvra::GameObject* cube = NewGameObjectWithTransform(kCubeName);
    auto* view = static_cast<Nuvra::NetworkView*>(
        AddComponentWithClassID(*cube, Nuvra::NetworkView::kClassID, nullptr, nullptr, nullptr));
    if (view == nullptr)
    {
        error = "cannot make the network demo's cube";
        return false;
    }
    // Host and client each make their own cube, and the same scene ID on both sides pairs the two
    // views.
    view->SetViewID(NetworkViewID::Scene(1));
    gCubeView = view->GetInstanceID();
    // The client connects only after its view has an ID, so the view is in place when state comes
    // in. Zero is the success result.
    if (!host && manager.ConnectToAddress(address, port, "") != 0)
    {
        error = "cannot join the network game at " + address + ":" + std::to_string(port);
        return false;
    }
    auto* demo = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Network"));
    if (demo == nullptr || demo->GetCachedPtr() == nullptr || demo->AddComponent<Demo::NetworkDemo>() == nullptr)
    {
        error = "cannot make the network demo's behaviour";
        return false;
    }
    return true;
}
