/*
 * Drives web requests without a network: a test transport receives bytes or an error straight from
 * the test, and the request decides from the first bytes whether it is a plain file or a bundle
 * with a web stream. The tests follow the reference counts between request, stream and bundle, and
 * the rules for headers, sizes and priorities. Requests made by WWW::Create go through the
 * installed factory, while direct calls to TestTransport::Make or its constructor skip it and its
 * header handling. Bundles are asked for only after StartManager.
 */
#include "engine/serialize/assets/WWW.h"
#include "engine/serialize/assets/CachedWWW.h"
#include "engine/serialize/assets/FileStream.h"
#include "tests/engine/serialize/assets/bundles/BundleLoadingTestSupport.h"
#include "tests/engine/serialize/assets/bundles/BundleTestSupport.h"

namespace
{
// A transport whose bytes the test hands over.
class TestTransport : public WWW
{
public:
    explicit TestTransport(const char* url) : WWW(url) {}
    // Hands over the half-open range from `from` to `to`, so the end of one call is the start of
    // the next. `to` must not exceed the size of the bytes, and `final` marks the last piece.
    void Feed(const std::vector<uint8_t>& bytes, size_t from, size_t to, bool final)
    {
        FeedDownloadedBytes(bytes.data() + from, to - from, final);
    }
    // Matches the factory signature and keeps only the URL and the headers. The new request
    // carries one reference, which the caller has to release.
    static WWW* Make(const char* url, const void*, int, const Headers& headers, bool)
    {
        s_LastHeaders = headers;
        return new TestTransport(url);
    }
    // Shared by all tests and overwritten by each Make call, so read it right after the request it
    // belongs to.
    static inline Headers s_LastHeaders;
    void Fail(const char* text) { SetTransportError(text); }
};

class WWWTest : public BundleLoadingTest
{
protected:
    void TearDown() override
    {
        // The factory is process-wide. Left installed, it would break the test that expects Create
        // to return null without one.
        WWW::SetFactory(nullptr);
        BundleLoadingTest::TearDown();
    }
};

TEST_F(WWWTest, CreateGoesThroughTheInstalledFactory)
{
    EXPECT_EQ(WWW::Create("http://x/a", nullptr, -1, {}), nullptr);
    WWW::SetFactory(&TestTransport::Make);
    WWW* request = WWW::Create("http://x/a", nullptr, -1, {});
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->GetURL(), "http://x/a");
    EXPECT_EQ(request->GetKind(), WWW::kKindNormal);
    // A new request starts with a count of 1, so this makes 2 and both releases below are needed.
    request->Retain();
    EXPECT_EQ(request->GetReferenceCount(), 2);
    request->Release();
    request->Release();
}

TEST_F(WWWTest, OnlyWebURLsGetTheVersionHeaderAndItReplacesTheCallers)
{
    WWW::SetFactory(&TestTransport::Make);
    struct Case
    {
        const char* url;
        bool versioned;
    };
    // A URL that is not http or https keeps the caller's value. The shortened "htt" and the empty
    // URL check that the prefix test copes with text shorter than the prefix.
    const Case cases[] = {{"http://x/a", true}, {"https://x/a", true}, {"file:///tmp/a", false}, {"htt", false},
                          {"", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        // The header is replaced in Create, before the factory sees the list. Other headers pass
        // through unchanged.
        WWW* request = WWW::Create(c.url, nullptr, -1, {{"X-Nuvra-Version", "old"}, {"Accept", "*/*"}});
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(TestTransport::s_LastHeaders["X-Nuvra-Version"], c.versioned ? "5.2.5f1" : "old");
        EXPECT_EQ(TestTransport::s_LastHeaders["Accept"], "*/*");
        request->Release();
    }
}

TEST_F(WWWTest, TheStreamSizeAndThreadPriorityFollowTheStreamOnceItExists)
{
    const std::vector<uint8_t> file = BundleFile("hero", {{"assets/hero.prefab", 2, {2}}}).Build();
    BundleStreamWriter writer;
    writer.AddFile("CAB-size", file);
    const std::vector<uint8_t> container = writer.Build();
    auto* transport = static_cast<TestTransport*>(TestTransport::Make("http://x/hero.bundle", nullptr, -1, {}, true));
    EXPECT_EQ(transport->GetThreadPriority(), kNormalPriority);
    // Set while there is no stream, so the request has to remember the value and pass it on when
    // the stream is made.
    transport->SetThreadPriority(kLowPriority);
    // Ten bytes are too few to recognise a bundle. Until then the request's size is just the bytes
    // received.
    transport->Feed(container, 0, 10, false);
    EXPECT_EQ(transport->GetStreamSize(), 0u) << "no stream yet";
    EXPECT_EQ(transport->GetSize(), 10u);
    transport->Feed(container, 10, container.size() / 2, false);
    ASSERT_NE(transport->GetWebStream(), nullptr);
    // Only half the container has arrived, so the full size must come from its header.
    EXPECT_EQ(transport->GetStreamSize(), container.size());
    EXPECT_EQ(transport->GetWebStream()->GetThreadPriority(), kLowPriority) << "set before the stream existed";
    // From here on a change reaches the existing stream at once.
    transport->SetThreadPriority(kBelowNormalPriority);
    EXPECT_EQ(transport->GetWebStream()->GetThreadPriority(), kBelowNormalPriority);
    transport->Feed(container, container.size() / 2, container.size(), true);
    transport->WaitUntilDone();
    EXPECT_TRUE(transport->IsDone());

    // A plain download has no stream size.
    TestTransport plain("http://x/readme.txt");
    // The request lives on the stack, so an extra reference keeps paired Retain and Release calls
    // from bringing its count to zero.
    plain.Retain();
    const std::vector<uint8_t> text = TextBytes(100, "plain ");
    plain.Feed(text, 0, text.size(), true);
    EXPECT_EQ(plain.GetStreamSize(), 0u);
    transport->Release();
}

TEST_F(WWWTest, PlainFilesStayPlainAndBundlesGetAStream)
{
    TestTransport plain("http://x/readme.txt");
    plain.Retain();
    const std::vector<uint8_t> text = TextBytes(3000, "plain text ");
    // The first 1000 bytes settle that this is no bundle; the second piece must follow them in one
    // continuous block, as the comparison with the whole text shows.
    plain.Feed(text, 0, 1000, false);
    plain.Feed(text, 1000, 3000, true);
    EXPECT_TRUE(plain.IsPlainFile());
    EXPECT_EQ(plain.GetWebStream(), nullptr);
    EXPECT_TRUE(plain.IsDone());
    EXPECT_EQ(plain.GetSize(), 3000u);
    EXPECT_EQ(std::vector<uint8_t>(plain.GetData(), plain.GetData() + plain.GetSize()), text);
    EXPECT_EQ(plain.GetAssetBundle(), nullptr);

    const std::vector<uint8_t> file = BundleFile("hero", {{"assets/hero.prefab", 2, {2}}}).Build();
    BundleStreamWriter writer;
    writer.AddFile("CAB-www", file);
    const std::vector<uint8_t> container = writer.Build();
    WWW* bundle = TestTransport::Make("http://x/hero.bundle", nullptr, -1, {}, true);
    auto* transport = static_cast<TestTransport*>(bundle);
    // The header split over two pieces: nothing is made for the first.
    transport->Feed(container, 0, 20, false);
    EXPECT_EQ(bundle->GetWebStream(), nullptr);
    // Too few bytes leave the kind open: there is no stream yet, but the request is not taken for
    // a plain file either.
    EXPECT_FALSE(bundle->IsPlainFile());
    transport->Feed(container, 20, container.size() / 2, false);
    ASSERT_NE(bundle->GetWebStream(), nullptr);
    // Once a stream exists, GetSize reports the size of the whole container although only half was
    // fed.
    EXPECT_EQ(bundle->GetSize(), container.size());
    transport->Feed(container, container.size() / 2, container.size(), true);
    bundle->WaitUntilDone();
    EXPECT_TRUE(bundle->IsDone());
    EXPECT_EQ(bundle->GetError(), nullptr);
    EXPECT_EQ(FileBytes(bundle->GetWebStream()->GetFileStream()->GetEntries()[0].path), file);
    // The manager has to run before the bundle is asked for, since getting it loads objects from
    // the downloaded file.
    StartManager();
    Nuvra::AssetBundle* asset = bundle->GetAssetBundle();
    ASSERT_NE(asset, nullptr);
    // A second call returns the same bundle instead of loading it again.
    EXPECT_EQ(bundle->GetAssetBundle(), asset);
    // The bundle keeps the stream after the request is gone.
    WebStream* stream = bundle->GetWebStream();
    // One reference belongs to the request and one to the bundle. Releasing the request leaves the
    // bundle's, which lasts until TearDown destroys the bundle.
    EXPECT_EQ(stream->GetReferenceCount(), 2);
    bundle->Release();
    EXPECT_EQ(stream->GetReferenceCount(), 1);
}
// The cached kind: the inner download's bundle while it has no error, else the bundle the cache
// gave the request (then marked as handed out), else none.
TEST_F(WWWTest, CachedRequestsHandOutTheInnerDownloadsBundleOrTheCachedOne)
{
    const std::vector<uint8_t> file = BundleFile("hero", {{"assets/hero.prefab", 2, {2}}}).Build();
    BundleStreamWriter writer;
    writer.AddFile("CAB-cached", file);
    const std::vector<uint8_t> container = writer.Build();
    auto* download = static_cast<TestTransport*>(TestTransport::Make("http://x/hero.bundle", nullptr, -1, {}, true));
    // The whole container arrives in one final call, so the download is complete before it is
    // wrapped.
    download->Feed(container, 0, container.size(), true);
    StartManager();

    auto* fetching = new CachedWWW("http://x/hero.bundle", download);
    EXPECT_EQ(fetching->GetKind(), WWW::kKindCached);
    // The cached request takes its own reference next to the test's.
    EXPECT_EQ(download->GetReferenceCount(), 2);
    Nuvra::AssetBundle* fetched = GetCachedDownloadAssetBundle(*fetching);
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched, download->GetAssetBundle());
    EXPECT_TRUE(fetching->IsDone());
    // The bundle came from the download, so the mark for a bundle from the cache stays unset.
    EXPECT_FALSE(fetching->IsCachedBundleHandedOut());
    fetching->Release();
    EXPECT_EQ(download->GetReferenceCount(), 1);
    // Drops the test's own reference. The bundle stays loaded and serves below as the one from the
    // cache.
    download->Release();

    auto* failed = static_cast<TestTransport*>(TestTransport::Make("http://x/hero.bundle", nullptr, -1, {}, true));
    failed->Fail("Could not resolve host");
    auto* fromCache = new CachedWWW("http://x/hero.bundle", failed);
    // The wrapper now holds the only reference, so `failed` is valid just as long as `fromCache`.
    failed->Release();
    EXPECT_STREQ(fromCache->GetError(), "Could not resolve host");
    // With a failed download and no bundle ID set, there is nothing to hand out, and the failure
    // alone does not set the mark.
    EXPECT_EQ(GetCachedDownloadAssetBundle(*fromCache), nullptr);
    // The bundle is named by instance ID and looked up when asked for, so it must still be loaded
    // at that moment.
    fromCache->SetCachedBundleInstanceID(fetched->GetInstanceID());
    EXPECT_EQ(GetCachedDownloadAssetBundle(*fromCache), fetched);
    EXPECT_TRUE(fromCache->IsCachedBundleHandedOut());
    fromCache->Release();

    // Without an inner download there is nothing to wait for: the request is done from the start
    // and has no bundle.
    auto* empty = new CachedWWW("http://x/none.bundle", nullptr);
    EXPECT_TRUE(empty->IsDone());
    EXPECT_EQ(GetCachedDownloadAssetBundle(*empty), nullptr);
    empty->Release();
}
} // namespace
