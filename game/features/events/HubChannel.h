// IGameEventListener<T> and HubChannel<T>: one typed channel of the game-event hub. A class that
// listens to a channel implements IGameEventListener<T> for the channel's payload type (once per
// channel it listens to; no two channels share a payload type). HubChannel<T> keeps its listeners
// in the order they were added; adding the same object again does nothing (identity); a null
// listener is kept like any other entry and skipped when firing; RemoveListener takes out the
// first entry that is the listener, nothing when it is absent. Fire walks the entries by index
// and reads the count again before every step, so a listener added during a delivery is called in
// it. A listener removed during a delivery (by itself or by another) is not called afterwards in
// that delivery and no other listener is skipped: its entry is blanked while a delivery runs and
// the list is compacted when the outermost one ends (unlike GameEvent<T> and ListenerList<T>,
// whose walk lets the next entry miss the pass). Deliveries may nest. Value payloads are copied
// for every listener. A listener's exception leaves the delivery; the list stays sound. The
// list lives in storage the collector scans. Plain object owned by the hub; main thread only.
// With the channels' payload types, the face of the hub's channels to other features.
#pragma once

#include "game/features/events/GameEventPayloads.h"
#include "platform/runtime/ScannedAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class IGameEventListener
{
public:
    virtual void OnGameEvent(T payload) = 0;

protected:
    ~IGameEventListener() = default;
};

template <class T>
class HubChannel final
{
public:
    void AddListener(IGameEventListener<T>* listener)
    {
        if (IndexOf(listener) < 0)
            entries.push_back(Entry{listener, true});
    }

    void RemoveListener(IGameEventListener<T>* listener)
    {
        int32_t index = IndexOf(listener);
        if (index < 0)
            return;
        if (depth > 0)
        {
            entries[static_cast<size_t>(index)].live = false;
            blanked = true;
        }
        else
        {
            entries.erase(entries.begin() + index);
        }
    }

    void Fire(T payload)
    {
        if (entries.empty())
            return;
        Delivery delivery(*this);
        for (size_t i = 0; i < entries.size(); ++i)
        {
            Entry entry = entries[i];
            if (entry.live && entry.listener != nullptr)
                entry.listener->OnGameEvent(payload);
        }
    }

    // The listed entries (null ones included, blanked ones of a running delivery not).
    int32_t GetListenerCount() const
    {
        int32_t count = 0;
        for (const Entry& entry : entries)
            count += entry.live ? 1 : 0;
        return count;
    }

private:
    struct Entry
    {
        IGameEventListener<T>* listener;
        bool live;
    };

    // Counts the nesting and compacts the blanked entries when the outermost delivery ends, also
    // when a listener throws.
    class Delivery
    {
    public:
        explicit Delivery(HubChannel& channel) : owner(channel) { ++owner.depth; }
        ~Delivery()
        {
            if (--owner.depth == 0 && owner.blanked)
            {
                std::erase_if(owner.entries, [](const Entry& entry) { return !entry.live; });
                owner.blanked = false;
            }
        }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

    private:
        HubChannel& owner;
    };

    int32_t IndexOf(const IGameEventListener<T>* listener) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].live && entries[i].listener == listener)
                return static_cast<int32_t>(i);
        return -1;
    }

    // Scanned by the collector: a listener listed only here stays alive.
    std::vector<Entry, Runtime::ScannedAllocator<Entry>> entries;
    int32_t depth = 0;
    bool blanked = false;
};
