// ActorBodyBase: the base component of every actor body. It holds the actor info the body shows,
// a set of 16-bit ids its owners attach to it, and the trigger flag the body's creator sets (the
// scene actor adds its proximity triggers when it is set). Reads of the info answer fixed values
// without an info (move speed 8.0, radius and height 0, an empty name, shown 0); writes then do
// nothing and run no hook. The hooks OnSpeedChanged and OnInfoChanged run after the move speed
// and the shown byte are written; they do nothing here and the scene body overrides them. A
// script component over the cached component base; main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

class ActorInfo;

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class HashSet;
}
} // namespace System

class ActorBodyBase : public CachedBehaviour
{
public:
    ActorBodyBase() {}

    bool GetTriggerFlag() const { return triggerFlag; }
    void SetTriggerFlag(bool value) { triggerFlag = value; }
    ActorInfo* GetInfo() const { return info; }

    int32_t GetInfoId() const;
    System::String* GetName() const;
    float GetMoveSpeed() const;
    void SetMoveSpeed(float value);
    uint8_t GetInfoShown() const;
    void SetInfoShown(uint8_t value);
    float GetBodyRadius() const;
    float GetBodyHeight() const;
    float GetSizeValue() const;

    virtual void OnSpeedChanged(float speed);
    virtual void OnInfoChanged();

    void AddId(uint16_t id);
    void RemoveId(uint16_t id);
    void ClearIds();
    bool HasId(uint16_t id);
    int32_t GetIdCount();

    static void RegisterClass(Runtime::ClassBuilder<ActorBodyBase>& builder);

protected:
    System::Collections::Generic::HashSet<uint16_t>* GetIdSet();

    bool triggerFlag = false;
    ActorInfo* info = nullptr;
    System::Collections::Generic::HashSet<uint16_t>* idSet = nullptr;
};
