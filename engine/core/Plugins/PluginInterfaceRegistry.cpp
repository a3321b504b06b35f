#include "engine/core/Plugins/PluginInterfaceRegistry.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <new>

namespace
{
// The map: entries in a singly linked list kept sorted by identifier. Plugins register a
// handful of interfaces, so a list serves the ordered map. The map record and the first
// kStaticNodeCount entries live in static storage, so creating the registry and the engine's own
// registrations during the start-up pass take no heap memory; later entries are allocated under
// kMemPermanent.
struct InterfaceNode
{
    InterfaceGUID guid;
    void* ptr;
    InterfaceNode* next;
};

struct InterfaceMap
{
    InterfaceNode* first;
    int staticNodesUsed;
};

constexpr MemLabel kInterfaceLabel = kMemPermanent;
constexpr int kStaticNodeCount = 8;

InterfaceMap gMapStorage{};
InterfaceNode gStaticNodes[kStaticNodeCount]{};
InterfaceMap* gMap = nullptr;

bool IsStaticNode(const InterfaceNode* node)
{
    return node >= gStaticNodes && node < gStaticNodes + kStaticNodeCount;
}

void* AllocateNode()
{
    if (gMap->staticNodesUsed < kStaticNodeCount)
        return &gStaticNodes[gMap->staticNodesUsed++];
    return AllocateMemory(sizeof(InterfaceNode), alignof(InterfaceNode), kInterfaceLabel);
}
PluginInterfaceRegistry gRegistry{};

void* GetInterfaceImpl(InterfaceGUID guid)
{
    if (gMap == nullptr)
        return nullptr;
    for (InterfaceNode* node = gMap->first; node != nullptr && !(guid < node->guid); node = node->next)
        if (node->guid == guid)
            return node->ptr;
    return nullptr;
}

void RegisterInterfaceImpl(InterfaceGUID guid, void* ptr)
{
    if (gMap == nullptr)
        return;
    InterfaceNode** link = &gMap->first;
    while (*link != nullptr && (*link)->guid < guid)
        link = &(*link)->next;
    if (*link != nullptr && (*link)->guid == guid)
        return; // the first registration stays
    void* memory = AllocateNode();
    if (memory == nullptr)
        return;
    *link = new (memory) InterfaceNode{guid, ptr, *link};
}

void CreateRegistryStep(void*)
{
    CreatePluginInterfaceRegistry();
}

void DestroyRegistryStep(void*)
{
    DestroyPluginInterfaceRegistry();
}

[[maybe_unused]] const bool gRegistryRegistered =
    (RegisterRuntimeStatic(&CreateRegistryStep, &DestroyRegistryStep, -1, nullptr), true);
} // namespace

PluginInterfaceRegistry& GetPluginInterfaceRegistry()
{
    return gRegistry;
}

void CreatePluginInterfaceRegistry()
{
    if (gMap == nullptr)
        gMap = new (&gMapStorage) InterfaceMap{nullptr, 0};
    gRegistry.GetInterface = &GetInterfaceImpl;
    gRegistry.RegisterInterface = &RegisterInterfaceImpl;
}

void DestroyPluginInterfaceRegistry()
{
    if (gMap == nullptr)
        return;
    for (InterfaceNode* node = gMap->first; node != nullptr;)
    {
        InterfaceNode* next = node->next;
        if (!IsStaticNode(node))
            FreeMemory(node, kInterfaceLabel);
        node = next;
    }
    gMap = nullptr;
}
