// Two-way dependency links between engine objects (animation assets and the animators that use
// them): an object that others depend on embeds a `UserList`, and so does every dependant that
// follows several targets; a dependant that follows exactly one target embeds a `UserListNode`.
// Each entry names the other party and the index of the matching entry on its side (-1 when the
// other party is a node), so removal on either side is constant time and both sides stay
// consistent. Objects clear their lists in their clean-up before destruction, so no party keeps
// a pointer to a destroyed object (the destructors clear as well).
//
// Main thread only. The lists own nothing but their entry arrays.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

namespace Nuvra
{
class Object;
}
class UserListNode;

class UserList : public NonCopyable
{
public:
    explicit UserList(Nuvra::Object* owner);
    ~UserList();

    // Appends an entry to each list pointing at the other (a list is not linked to itself).
    void AddUser(UserList& other);
    // Moves the last entry into the slot (fixing its party's back index), then shrinks by one.
    void RemoveEntry(size_t index);
    // Detaches every node and removes every twin entry, then frees the array.
    void Clear();
    // Sends the message without argument to every party whose class handles it, from the last
    // entry to the first; handlers may remove entries while the walk runs.
    void SendMessage(const MessageIdentifier& message);

    size_t size() const { return m_Entries.size(); }
    Nuvra::Object* GetOwner() const { return m_Owner; }
    // The owner of the party of entry `index`.
    Nuvra::Object* GetPartyOwner(size_t index) const;

private:
    friend class UserListNode;

    struct Entry
    {
        // A `UserList` when `index` is not -1, else a `UserListNode`.
        void* party;
        int32_t index;
    };

    void Append(void* party, int32_t index);

    DynamicArray<Entry> m_Entries;
    Nuvra::Object* m_Owner;
};

class UserListNode : public NonCopyable
{
public:
    explicit UserListNode(Nuvra::Object* owner);
    ~UserListNode();

    // Detaches from the current target, then (for a non-null list) appends itself to it.
    void SetTarget(UserList* list);
    // Detaches (target null, index -1).
    void Clear();

    bool IsConnected() const { return m_Target != nullptr; }
    UserList* GetTarget() const { return m_Target; }
    int32_t GetIndex() const { return m_Index; }
    Nuvra::Object* GetOwner() const { return m_Owner; }

private:
    friend class UserList;

    UserList* m_Target;
    int32_t m_Index;
    Nuvra::Object* m_Owner;
};
