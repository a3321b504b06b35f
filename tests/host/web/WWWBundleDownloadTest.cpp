// A "NuvraWeb" bundle served over HTTP becomes an asset bundle through the request.
#include "host/web/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/engine/serialize/assets/bundles/BundleLoadingTestSupport.h"

#include <chrono>
#include <thread>

namespace
{
// Leaves the file system as it found it: the other host tests start the player on the default one.
class WWWBundleDownloadTest : public BundleLoadingTest
{
protected:
    void SetUp() override
    {
        m_HadFileSystem = GetFileSystem() != nullptr;
        BundleLoadingTest::SetUp();
    }
    void TearDown() override
    {
        BundleLoadingTest::TearDown();
        DestroyFileSystem();
        SetMemoryFileSystemFactory(nullptr);
        if (m_HadFileSystem)
            CreateFileSystem();
    }
    bool m_HadFileSystem = false;
};
} // namespace

TEST_F(WWWBundleDownloadTest, ServedBundleBecomesAnAssetBundle)
{
    const std::vector<uint8_t> file = BundleFile("hero", {{"assets/hero.prefab", 2, {2}}}).Build();
    BundleStreamWriter writer;
    writer.AddFile("CAB-http", file);
    const std::vector<uint8_t> container = writer.Build();
    ASSERT_EQ(std::string(container.begin(), container.begin() + 8), "NuvraWeb");
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    route.body.assign(container.begin(), container.end());
    server.Add("/hero.bundle", route);

    WWW* request = iPhoneWWW::Make(server.Url("/hero.bundle").c_str(), nullptr, -1, {}, true);
    request->WaitUntilDone();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), nullptr);
    ASSERT_NE(request->GetWebStream(), nullptr);
    StartManager();
    Nuvra::AssetBundle* bundle = request->GetAssetBundle();
    EXPECT_NE(bundle, nullptr);
    request->Release();
}

// Without a length from the server the bundle header's size is the expected length.
TEST_F(WWWBundleDownloadTest, AStreamedBundleWithoutALengthShowsProgressByItsHeader)
{
    const std::vector<uint8_t> file = BundleFile("hero", {{"assets/hero.prefab", 2, {2}}}).Build();
    BundleStreamWriter writer;
    writer.AddFile("CAB-http", file);
    const std::vector<uint8_t> container = writer.Build();
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    route.body.assign(container.begin(), container.end());
    route.sendLength = false;
    route.holdAfter = static_cast<long long>(container.size() / 2);
    server.Add("/hero.bundle", route);

    auto* request = static_cast<iPhoneWWW*>(iPhoneWWW::Make(server.Url("/hero.bundle").c_str(), nullptr, -1, {}, true));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (request->GetConnectionDataLength() < container.size() / 2 && std::chrono::steady_clock::now() < deadline)
    {
        PumpWWWConnections();
        std::this_thread::yield();
    }
    ASSERT_NE(request->GetWebStream(), nullptr);
    EXPECT_FALSE(request->IsDone());
    ASSERT_GT(request->GetStreamSize(), 0u);
    EXPECT_FLOAT_EQ(request->GetProgress(),
                    float(double(request->GetConnectionDataLength()) / double(request->GetStreamSize())));
    EXPECT_GT(request->GetProgress(), 0.0f);
    EXPECT_LT(request->GetProgress(), 1.0f);
    server.Release();
    request->WaitUntilDone();
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    request->Release();
}
