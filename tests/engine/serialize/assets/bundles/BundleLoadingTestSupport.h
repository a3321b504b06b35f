// Shared pieces of the asset-bundle tests: the asset-loading fixture with the in-memory file
// system and the bundle classes registered, bundle files written by the serialized-file builder
// (a bundle object at path ID 1 and asset things after it), packed into bundle streams and fed
// into web streams. Main thread.
#pragma once

#include "engine/core/Files/FileSystemEntry.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManifest.h"
#include "engine/serialize/assets/AssetBundleUtility.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"
#include "tools/serialize/BundleStreamWriter.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct BundleAssetEntry
{
    std::string key;
    int64_t pathID;
    // Path IDs of the slice (the asset itself usually among them).
    std::vector<int64_t> preload;
};

class BundleLoadingTest : public AssetLoadingTest
{
protected:
    void SetUp() override
    {
        if (GetFileSystem() == nullptr || GetFileSystem()->MemoryFileSystem() == nullptr)
        {
            DestroyFileSystem();
            InstallMemoryFileSystemFactory();
            CreateFileSystem();
        }
        AssetLoadingTest::SetUp();
        // Each class on its own: another test may have registered one of them already.
        bool registered = false;
        if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
        {
            RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            registered = true;
        }
        if (FindClassByID(Nuvra::AssetBundleManifest::kClassID) == nullptr)
        {
            RegisterClassCallback(Nuvra::AssetBundleManifest::kClassID, &Nuvra::AssetBundleManifest::RegisterClassRecord,
                                  nullptr, nullptr, nullptr);
            registered = true;
        }
        if (registered)
            InitializeClassRegistry();
    }

    void TearDown() override
    {
        DeletePreloadManager();
        // Bundles first: they hold the streams whose memory files the manager's files read.
        std::vector<int32_t> bundles;
        for (const auto& item : Nuvra::Object::GetInstanceIDTable())
            if (IsObjectDerivedFrom(item.second, Nuvra::AssetBundle::kClassID))
                bundles.push_back(item.first);
        for (int32_t id : bundles)
            DestroyObjectWithInstanceID(id);
        for (WebStream* stream : m_Streams)
            stream->Release();
        m_Streams.clear();
        AssetLoadingTest::TearDown();
    }

    // A bundle file: the bundle object (path ID 1, name `bundleName`) and asset things
    // (count = path ID x 10) at every path ID its entries and slices name.
    static SerializedFileBuilder BundleFile(const char* bundleName, const std::vector<BundleAssetEntry>& entries,
                                            const std::vector<std::string>& dependencies = {})
    {
        SerializedFileBuilder builder;
        std::set<int64_t> things;
        AddFixtureObject<Nuvra::AssetBundle>(builder, 1, [&](Nuvra::AssetBundle& bundle) {
            bundle.m_AssetBundleName = bundleName;
            for (const std::string& dependency : dependencies)
                bundle.m_Dependencies.push_back(EngineString(dependency.c_str()));
            for (const BundleAssetEntry& entry : entries)
            {
                Nuvra::AssetInfo info;
                info.preloadIndex = int32_t(bundle.m_PreloadTable.size());
                info.preloadSize = int32_t(entry.preload.size());
                info.asset = FixtureReference(0, entry.pathID);
                for (int64_t pathID : entry.preload)
                {
                    bundle.m_PreloadTable.PushBack(FixtureReference(0, pathID));
                    things.insert(pathID);
                }
                things.insert(entry.pathID);
                bundle.m_Container.emplace(entry.key, info);
                if (bundle.m_Container.size() == 1)
                    bundle.m_MainAsset = info;
            }
        });
        for (int64_t pathID : things)
            AddAssetThing(builder, pathID, int32_t(pathID * 10));
        return builder;
    }

    // The stream of a bundle of these files (first file first), fed whole and waited for.
    WebStream* Download(const std::vector<BundleStreamFile>& files, bool compressed = true)
    {
        BundleStreamWriter writer;
        writer.SetCompressed(compressed);
        for (const BundleStreamFile& file : files)
            writer.AddFile(file.name, file.bytes);
        const std::vector<uint8_t> container = writer.Build();
        WebStream* stream = new WebStream(nullptr, Hash128(), 0);
        stream->Retain();
        for (size_t at = 0; at < container.size(); at += 65536)
        {
            const size_t count = std::min<size_t>(65536, container.size() - at);
            stream->FeedDownloadedData(container.data() + at, count, at + count == container.size());
        }
        stream->WaitAndUpdate();
        m_Streams.push_back(stream);
        return stream;
    }

    static bool RunPreloadUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 5000; ++frame)
        {
            if (done())
                return true;
            GetPreloadManager().UpdatePerFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static std::vector<std::string> ErrorTexts(const LogCapture& log)
    {
        std::vector<std::string> texts;
        for (const CapturedMessage& message : log.Messages())
            texts.push_back(message.text);
        return texts;
    }

    static bool PathPresentInMemory(const char* path)
    {
        FileSystemEntry entry(path);
        return entry.Exists();
    }

    std::vector<WebStream*> m_Streams;
};
