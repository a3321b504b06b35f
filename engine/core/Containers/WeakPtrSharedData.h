// The record shared by all weak pointers to one target: the atomic count of a
// `ThreadSharedObject` plus the memory label the record was allocated under. The target holds one
// reference and every weak pointer one more; the target calls `ClearTarget` when it dies, after
// which every weak pointer reads null. The last reference destroys the record (through the
// virtual destructor, or `operator delete` for records made with `new`). Any thread may add and
// drop references.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Utilities/ThreadSharedObject.h"

class WeakPtrSharedData : public ThreadSharedObject
{
public:
    MemLabel GetMemLabel() const { return m_Label; }
    // Forgets the target; each derived record knows its target's type.
    virtual void ClearTarget() = 0;

protected:
    explicit WeakPtrSharedData(MemLabel label) : m_Label(label) {}
    ~WeakPtrSharedData() override;

private:
    MemLabel m_Label;
};
