#include "engine/core/Objects/DelayedCallManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace Nuvra
{
namespace
{
void DestroyDelayedObject(Object* object, void* /*userData*/)
{
    DestroyObjectHighLevel(object);
}
} // namespace

DelayedCallManager::DelayedCallManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextEntry(m_CallObjects.end())
{
}

DelayedCallManager::~DelayedCallManager() = default;

void DelayedCallManager::CleanupBeforeDestroy()
{
    ClearAll();
    GlobalGameManager::CleanupBeforeDestroy();
}

void DelayedCallManager::CallDelayed(Callback callback, int32_t objectInstanceID, void* userData,
                                     CleanupCallback cleanup, int32_t mode, float delay, float repeatRate)
{
    const TimeManager& time = GetTimeManager();
    double base = std::numeric_limits<double>::max();
    if (mode & kRunFixedFrameRate)
        base = time.GetFixedTime().m_CurFrameTime;
    if (mode & kRunDynamicFrameRate)
        base = std::min(base, time.GetDynamicTime().m_CurFrameTime);
    if ((mode & (kRunFixedFrameRate | kRunDynamicFrameRate)) == 0)
        base = time.GetCurTime();

    DelayedCall call;
    call.time = base + double(delay);
    call.frame = (mode & kWaitForNextFrame) ? time.GetFrameCount() + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.objectInstanceID = objectInstanceID;
    call.mode = mode;
    call.stamp = m_UpdateCount;
    m_CallObjects.insert(call);
}

void DelayedCallManager::Remove(Container::iterator entry)
{
    if (entry == m_NextEntry)
        ++m_NextEntry;
    m_CallObjects.erase(entry);
}

void DelayedCallManager::Update(int mask)
{
    const TimeManager& time = GetTimeManager();
    const double now = time.GetCurTime();
    const int32_t frameCount = time.GetFrameCount();
    ++m_UpdateCount;

    Container::iterator entry = m_CallObjects.begin();
    while (entry != m_CallObjects.end() && entry->time <= now)
    {
        m_NextEntry = std::next(entry);
        const DelayedCall& call = *entry;
        if ((call.mode & mask) != 0 && call.stamp != m_UpdateCount && call.frame <= frameCount)
        {
            Object* object = Object::IDToPointer(call.objectInstanceID);
            if (object != nullptr && call.repeat)
            {
                DelayedCall again = call;
                again.time += double(again.repeatRate);
                if (again.mode & kWaitForNextFrame)
                    again.frame = time.GetFrameCount() + 1;
                m_CallObjects.insert(again);
                Remove(entry);
                again.callback(object, again.userData);
            }
            else
            {
                const DelayedCall done = call;
                Remove(entry);
                if (object != nullptr)
                    done.callback(object, done.userData);
                if (done.cleanup != nullptr)
                    done.cleanup(done.userData);
            }
        }
        entry = m_NextEntry;
    }
    m_NextEntry = m_CallObjects.end();
}

void DelayedCallManager::CancelCallDelayed(int32_t objectInstanceID, Callback callback, MatchCallback match,
                                           void* matchData)
{
    for (Container::iterator entry = m_CallObjects.begin(); entry != m_CallObjects.end();)
    {
        Container::iterator current = entry++;
        if (current->objectInstanceID != objectInstanceID || current->callback != callback)
            continue;
        if (match != nullptr && !match(current->userData, matchData))
            continue;
        const DelayedCall done = *current;
        Remove(current);
        if (done.cleanup != nullptr)
            done.cleanup(done.userData);
    }
}

void DelayedCallManager::CancelCallDelayedEither(int32_t objectInstanceID, Callback a, Callback b)
{
    for (Container::iterator entry = m_CallObjects.begin(); entry != m_CallObjects.end();)
    {
        Container::iterator current = entry++;
        if (current->objectInstanceID != objectInstanceID || (current->callback != a && current->callback != b))
            continue;
        const DelayedCall done = *current;
        Remove(current);
        if (done.cleanup != nullptr)
            done.cleanup(done.userData);
    }
}

bool DelayedCallManager::HasDelayedCall(int32_t objectInstanceID, Callback callback, MatchCallback match,
                                        void* matchData) const
{
    for (const DelayedCall& call : m_CallObjects)
    {
        if (call.objectInstanceID == objectInstanceID && call.callback == callback &&
            (match == nullptr || match(call.userData, matchData)))
            return true;
    }
    return false;
}

void DelayedCallManager::ClearAll()
{
    // The entries are taken out first, so that callbacks and cleanups that add or cancel entries
    // never touch the list being walked.
    Container entries(std::move(m_CallObjects));
    m_CallObjects.clear();
    m_NextEntry = m_CallObjects.end();
    for (const DelayedCall& call : entries)
    {
        if (call.mode & kRunOnClearAll)
        {
            Object* object = Object::IDToPointer(call.objectInstanceID);
            if (object != nullptr)
                call.callback(object, call.userData);
        }
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

void DelayedCallManager::DestroyObjectDelayed(Object* object, float delay)
{
    CallDelayed(&DestroyDelayedObject, object != nullptr ? object->GetInstanceID() : 0, nullptr, nullptr,
                kRunFixedFrameRate | kRunDynamicFrameRate | kRunOnClearAll, delay, 0.0f);
}

void DelayedCallManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "DelayedCallManager", int32_t(sizeof(DelayedCallManager)),
                          &ProduceObjectOfClass<DelayedCallManager>, false);
}

DelayedCallManager& GetDelayedCallManager()
{
    return *GetDelayedCallManagerPtr();
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
}
} // namespace Nuvra
