// Asset loads by name against the loopback content server, for the tests of the loads and of
// the code above them: a recorder of what the loads hand back, text-asset bundles written with the
// serialized-file builder and the bundle stream writer, and a fixture that serves them, finishes
// the process-wide content update once and pumps frames (web transfers, bundle streams and the
// loading thread's results included). Main thread.
#pragma once

#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace NuvraEngine
{
class Object;
}

class ResUpdater;

System::String* LoadText(const std::string& text);

// What the loads handed back, in order.
class BundleLoadingHost;

class LoadRecorder : public System::Object
{
public:
    void OnAsset(System::String* name, NuvraEngine::Object* asset)
    {
        names.push_back(System::String::ToUtf8(name));
        assets.push_back(asset);
    }
    void OnLoaded(NuvraEngine::Object* asset) { assets.push_back(asset); }
    void OnDone() { ++done; }

    static void RegisterClass(Runtime::ClassBuilder<LoadRecorder>& builder)
    {
        builder.Method<&LoadRecorder::OnAsset>("OnAsset");
        builder.Method<&LoadRecorder::OnLoaded>("OnLoaded");
        builder.Method<&LoadRecorder::OnDone>("OnDone");
    }

    AssetCallback* AssetSink()
    {
        return static_cast<AssetCallback*>(
            System::Delegate::Of<&LoadRecorder::OnAsset>(Runtime::ClassOf<AssetCallback>(), this));
    }
    AssetLoadedCallback* LoadedSink()
    {
        return static_cast<AssetLoadedCallback*>(
            System::Delegate::Of<&LoadRecorder::OnLoaded>(Runtime::ClassOf<AssetLoadedCallback>(), this));
    }
    LoadDoneCallback* DoneSink()
    {
        return static_cast<LoadDoneCallback*>(
            System::Delegate::Of<&LoadRecorder::OnDone>(Runtime::ClassOf<LoadDoneCallback>(), this));
    }

    std::vector<std::string> names;
    std::vector<NuvraEngine::Object*> assets;
    int done = 0;
};

// The text of a loaded text asset ("" for none).
std::string TextOf(NuvraEngine::Object* asset);
// A "NuvraWeb" bundle of text assets: each name is an asset whose text is "text of <name>".
std::string BundleBytes(const std::string& bundleName, const std::vector<std::string>& names);
// The route of a group's bundle on the content server.
std::string BundleRoute(const std::string& group);

class AssetLoadTest : public SceneTest
{
protected:
    // The served bundle holds a text asset for each of assetNames.
    explicit AssetLoadTest(const std::vector<std::string>& assetNames = {"hero", "villain", "sage"});
    ~AssetLoadTest() override;

    // The process-wide update has run once (with no lists on the server it ends at once, with
    // ListFailed), as every load waits for it.
    void FinishTheUpdate();
    // Frames (with the web transfers, the bundle streams and the loading thread's results) until
    // done or 5000 frames.
    bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = nullptr);
    // Names the remote list knows: each (name, group), replacing the group any earlier test gave
    // the name; the bundle served for each group.
    void Know(const std::vector<std::pair<std::string, std::string>>& entries);
    void ServeBundle(const std::string& group, int delayMilliseconds = 0);

    ResUpdater* Updater();

    std::unique_ptr<BundleLoadingHost> m_Host;
    std::string m_Bundle;
    std::string m_Folder;
    LoadRecorder* m_Recorder = nullptr;
    uint32_t m_RecorderHandle = 0;
};
