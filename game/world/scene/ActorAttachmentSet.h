// ActorAttachmentSet: the ordered objects (followers and the like) that walk behind a body in a
// chain. Items implement IActorAttachment. Add appends an item not yet present and relinks; Remove
// tells a present item it is removed, takes it out and relinks. Relinking drops null (and
// destroyed) entries from the last to the first, sorts the rest by order key (ascending) and
// makes the first item follow the owner and every other the body of the item before it. Find
// answers the first item of a kind whose order key is the key (any key for -1). SetShown and
// SetMoveSpeed reach every item (the speed goes to each item's body); Clear releases every item
// and empties the set. A managed object; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class ActorBody;

namespace System::Collections::Generic
{
template <class T>
class List;
}

class IActorAttachment
{
public:
    virtual ~IActorAttachment() = default;
    virtual int32_t GetOrderKey() = 0;
    virtual void SetAttachmentShown(bool shown) = 0;
    virtual ActorBody* GetAttachmentBody() = 0;
    virtual void SetLeader(ActorBody* leader) = 0;
    virtual int32_t GetAttachmentKind() = 0;
    virtual void Release() = 0;
    virtual void OnRemoved() = 0;
};

class ActorAttachmentSet : public System::Object
{
public:
    ActorAttachmentSet() {}
    ActorAttachmentSet(ActorBody* owner, float sizeValue);

    // Items must implement IActorAttachment (others are refused: false).
    bool Add(System::Object* item);
    void Remove(System::Object* item);
    System::Object* Find(int32_t kind, int32_t key);
    void SetShown(bool shown);
    void SetMoveSpeed(float speed);
    void Clear();
    NuvraEngine::Vector3 GetOwnerPosition();
    float GetSizeValue() const { return sizeValue; }
    virtual ActorBody* GetOwner() { return owner; }
    int32_t GetCount();
    System::Object* GetAt(int32_t index);

    static void RegisterClass(Runtime::ClassBuilder<ActorAttachmentSet>& builder);

private:
    void Relink();
    System::Collections::Generic::List<System::Object*>* Items();

    float sizeValue = 0.0f;
    ActorBody* owner = nullptr;
    System::Collections::Generic::List<System::Object*>* items = nullptr;
};
