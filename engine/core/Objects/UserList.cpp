/*
 * Keeps links between objects in step from both ends. A link between two lists is a pair of
 * entries, each holding the other's slot; a link to a node is one entry with index -1, while the
 * node stores the slot in m_Index. RemoveEntry is the shared primitive: it fills a freed slot with
 * the last entry and repairs that entry's back index, so the order of entries is not kept.
 */
#include "engine/core/Objects/UserList.h"

#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Object.h"

UserList::UserList(Nuvra::Object* owner) : m_Entries(kMemBaseObject), m_Owner(owner) {}

UserList::~UserList()
{
    Clear();
}

void UserList::Append(void* party, int32_t index)
{
    m_Entries.PushBack(Entry{party, index});
}

void UserList::AddUser(UserList& other)
{
    if (&other == this)
        return;
    // With 2 entries here and 5 in other, this list stores 5 in its slot 2, then other stores 2 in
    // its slot 5. The second index needs the -1 because this list has already grown.
    Append(&other, int32_t(other.m_Entries.size()));
    other.Append(this, int32_t(m_Entries.size()) - 1);
}

// Changes this side only; the caller deals with the removed entry's party, as both Clear methods
// do. With 4 entries, removing 1 moves entry 3 into slot 1 and sets its party's back index to 1.
void UserList::RemoveEntry(size_t index)
{
    if (index >= m_Entries.size())
        return;
    const size_t last = m_Entries.size() - 1;
    if (index != last)
    {
        const Entry moved = m_Entries[last];
        m_Entries[index] = moved;
        if (moved.index == -1)
            static_cast<UserListNode*>(moved.party)->m_Index = int32_t(index);
        else
            static_cast<UserList*>(moved.party)->m_Entries[size_t(moved.index)].index = int32_t(index);
    }
    m_Entries.Resize(last);
}

void UserList::Clear()
{
    // Entries are read afresh each step: removing a twin may fix back indices in this list.
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry entry = m_Entries[i];
        if (entry.index == -1)
        {
            UserListNode* node = static_cast<UserListNode*>(entry.party);
            node->m_Target = nullptr;
            node->m_Index = -1;
        }
        else
        {
            static_cast<UserList*>(entry.party)->RemoveEntry(size_t(entry.index));
        }
    }
    m_Entries.ClearDealloc();
}

Nuvra::Object* UserList::GetPartyOwner(size_t index) const
{
    const Entry& entry = m_Entries[index];
    if (entry.index == -1)
        return static_cast<const UserListNode*>(entry.party)->m_Owner;
    return static_cast<const UserList*>(entry.party)->m_Owner;
}

void UserList::SendMessage(const MessageIdentifier& message)
{
    const MessageRegistry& registry = GetGameObjectMessageRegistry();
    int64_t i = int64_t(m_Entries.size()) - 1;
    while (i >= 0)
    {
        Nuvra::Object* owner = GetPartyOwner(size_t(i));
        if (owner != nullptr && registry.HandlesMessage(owner->GetCachedClassID(), message.messageID))
        {
            MessageData empty;
            if (const MessageForwarder* forwarder = registry.GetForwarder(owner->GetCachedClassID()))
                forwarder->HandleMessage(owner, message.messageID, empty);
        }
        const int64_t lastIndex = int64_t(m_Entries.size()) - 1;
        // Handlers may have shortened the list: if 3 of 5 entries went during i = 4, the last
        // index is 1 and the walk resumes at 1, not 3.
        i = i - 1 < lastIndex ? i - 1 : lastIndex;
    }
}

UserListNode::UserListNode(Nuvra::Object* owner) : m_Target(nullptr), m_Index(-1), m_Owner(owner) {}

UserListNode::~UserListNode()
{
    Clear();
}

void UserListNode::SetTarget(UserList* list)
{
    // Leaving the old target first keeps the node in at most one list, as it can store just one
    // slot number.
    Clear();
    if (list == nullptr)
        return;
    list->Append(this, -1);
    m_Target = list;
    m_Index = int32_t(list->m_Entries.size()) - 1;
}

void UserListNode::Clear()
{
    if (m_Target == nullptr)
        return;
    m_Target->RemoveEntry(size_t(m_Index));
    m_Target = nullptr;
    m_Index = -1;
}
