/*
 * Every reader gets the list size through one helper that counts a missing list as zero, so
 * counting, querying and issuing events all work before the first registration. The bounds tests
 * built on that size are also what keeps the list pointer from being dereferenced while it is
 * null.
 */
#include "engine/gfx/device/NativePluginRecord.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/device/GfxDevice.h"

#include <vector>

namespace
{
using NativePluginList = std::vector<NativePluginRecord>;

constinit RuntimeStatic<NativePluginList> gNativePlugins(kMemGfxDevice);
// The bool exists only so that its initialiser runs `Register` during static initialisation; the
// comma expression discards that call's result and yields true.
[[maybe_unused]] const bool gNativePluginsRegistered =
    (gNativePlugins.Register("NativePlugins", "", kRuntimeStaticCreateInPass, 0), true);

int NativePluginListSize()
{
    const NativePluginList* list = gNativePlugins.Get();
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}
} // namespace

void RegisterNativePlugin(const NativePluginRecord& record)
{
    if (!gNativePlugins.IsCreated())
        gNativePlugins.Create();
    if (NativePluginList* list = gNativePlugins.Get())
        list->push_back(record);
}

void ClearNativePlugins()
{
    if (NativePluginList* list = gNativePlugins.Get())
        list->clear();
}

int GetNativePluginCount()
{
    return NativePluginListSize();
}

int GetPluginAudioEffectDefinitions(int index, void*** outDefinitions)
{
    // With no list the size is 0, so every index is rejected here and the dereference below needs
    // no null test.
    if (index < 0 || index >= NativePluginListSize())
        return 0;
    const NativePluginRecord& record = (*gNativePlugins.Get())[static_cast<size_t>(index)];
    return record.audioEffectDefinitions != nullptr ? record.audioEffectDefinitions(outDefinitions) : 0;
}

void IssuePluginEvent(int eventID)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetRealGfxDevice();
    // The count is read again after every callback: a callback may add plugins.
    for (int i = 0; i < NativePluginListSize(); ++i)
    {
        // Copied: a registration during the callback may move the list.
        const NativePluginRecord record = (*gNativePlugins.Get())[static_cast<size_t>(i)];
        if (record.renderEvent == nullptr)
            continue;
        // Begin and end stay inside the loop, after the null test, so a record without a rendering
        // callback causes no device calls.
        device.BeginPluginRendering();
        record.renderEvent(eventID);
        device.EndPluginRendering();
    }
}
