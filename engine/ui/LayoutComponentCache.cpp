#include "engine/ui/LayoutComponentCache.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/TempListPool.h"
#include "platform/runtime/ScannedAllocator.h"

#include <algorithm>
#include <vector>

namespace NuvraEngine::UI
{
namespace
{
using ComponentList = LayoutComponentCache::ComponentList;

// The open scopes' look-ups: the rects' lists, taken from the list pool and given back when the
// last scope closes, and an open-addressing table from each rect's instance id to its list's
// position. Both keep their storage from rebuild to rebuild, so that a rebuild allocates nothing
// once they have grown to the largest layout.
struct Lookups
{
    struct Slot
    {
        int32_t id = 0;
        int32_t list = -1; // -1: empty
    };

    int32_t depth = 0;
    std::vector<Slot> slots = std::vector<Slot>(64);
    std::vector<ComponentList*, ::Runtime::ScannedAllocator<ComponentList*>> lists;
    std::vector<int32_t> ids; // per list, for growing the table

    size_t SlotOf(int32_t id) const
    {
        const size_t mask = slots.size() - 1;
        size_t i = (static_cast<uint32_t>(id) * 2654435761u) & mask;
        while (slots[i].list >= 0 && slots[i].id != id)
            i = (i + 1) & mask;
        return i;
    }
    void Insert(int32_t id, ComponentList* list)
    {
        if ((lists.size() + 1) * 2 > slots.size())
        {
            slots.assign(slots.size() * 2, Slot{});
            for (size_t k = 0; k < ids.size(); ++k)
                slots[SlotOf(ids[k])] = Slot{ids[k], int32_t(k)};
        }
        slots[SlotOf(id)] = Slot{id, int32_t(lists.size())};
        lists.push_back(list);
        ids.push_back(id);
    }
    void Clear()
    {
        std::fill(slots.begin(), slots.end(), Slot{});
        lists.clear();
        ids.clear();
    }
};

Lookups& State()
{
    static auto* state = new Lookups();
    return *state;
}
} // namespace

LayoutComponentCache::Scope::Scope()
{
    ++State().depth;
}

LayoutComponentCache::Scope::~Scope()
{
    Lookups& state = State();
    if (--state.depth > 0)
        return;
    for (ComponentList* list : state.lists)
        TempListPool<Component*>::Return(list);
    state.Clear();
}

bool LayoutComponentCache::IsOpen()
{
    return State().depth > 0;
}

LayoutComponentCache::Lookup::Lookup(RectTransform* rect)
{
    Lookups& state = State();
    if (state.depth == 0)
    {
        m_List = TempListPool<Component*>::Take();
        m_Pooled = true;
        rect->GetComponents<Component>(m_List);
        return;
    }
    const int32_t id = rect->GetInstanceID();
    const Lookups::Slot& slot = state.slots[state.SlotOf(id)];
    if (slot.list >= 0)
    {
        m_List = state.lists[size_t(slot.list)];
        return;
    }
    m_List = TempListPool<Component*>::Take();
    state.Insert(id, m_List);
    rect->GetComponents<Component>(m_List);
}

LayoutComponentCache::Lookup::~Lookup()
{
    if (m_Pooled)
        TempListPool<Component*>::Return(m_List);
}
} // namespace NuvraEngine::UI
