// Clips fed by downloads: WAV and Ogg files fetched from the loopback server through the engine's
// HTTP transport, what each type hint gives, a damaged download, a download that is not complete
// yet, and the file functions the kit reads a download through.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/modules/audio/AudioModule.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
std::string Text(const std::vector<uint8_t>& bytes)
{
    // Built from the iterators, so zero bytes inside the sound data are kept.
    return std::string(bytes.begin(), bytes.end());
}

// A download the test feeds by hand, with the progress it claims.
class FedDownload : public WWW
{
public:
    explicit FedDownload(const char* url) : WWW(url) {}
    void Feed(const std::string& bytes, bool final)
    {
        FeedDownloadedBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), final);
    }
    // A finished download reports 1 whatever `progress` holds, so a test need not raise the field
    // after its final feed.
    float GetProgress() const override { return IsFinished() ? 1.0f : progress; }
    float progress = 0.0f;
};

// Serves one tone as WAV and as Ogg, under names that tell the type and names that do not. The
// fixture holds one reference on each listed download, and the clips made from them go on the base
// fixture's object list.
class DownloadTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        ASSERT_NE(manager->GetFMODSystem(), nullptr);
        tone = SoundWriter::Sine(440.0f, 0.8f, 9600, 48000);
        LoopbackHttpServer::Route wav;
        wav.body = Text(SoundWriter::WriteWav(tone, true));
        server.Add("/sounds/tone.wav", wav);
        // The same WAV bytes without an extension, so the type has to come from the hint.
        server.Add("/sounds/tone", wav);
        LoopbackHttpServer::Route ogg;
        ogg.body = Text(SoundWriter::WriteOgg(tone));
        server.Add("/sounds/tone.ogg", ogg);
        // Ogg bytes under a name that does not say so.
        server.Add("/sounds/tone.bin", ogg);
        LoopbackHttpServer::Route broken;
        broken.body = "RIFF\x24\x00\x00\x00WAVEfmt damaged beyond repair";
        server.Add("/sounds/broken.wav", broken);
        // WWW::Create in Download relies on this transport; TearDown takes it out again with a
        // null factory.
        InstallWWWTransport();
    }
    void TearDown() override
    {
        // Gives up the test's own reference. A clip that is still alive holds another one until
        // the base TearDown destroys it.
        for (WWW* download : downloads)
            download->Release();
        AudioTest::TearDown();
        WWW::SetFactory(nullptr);
    }

    // A complete download of the path from the loopback server.
    WWW* Download(const std::string& path)
    {
        WWW* download = WWW::Create(server.Url(path).c_str(), nullptr, -1, {});
        EXPECT_NE(download, nullptr);
        downloads.push_back(download);
        download->WaitUntilDone();
        EXPECT_EQ(download->GetError(), nullptr);
        return download;
    }
    AudioClip* ClipFrom(WWW* download, bool stream, int type)
    {
        AudioModule module;
        AudioClip* clip = static_cast<AudioClip*>(module.CreateAudioClipFromStream(download, stream, false, type));
        // A refused download gives null, which must stay off the list because TearDown passes its
        // entries to the destroy call.
        if (clip != nullptr)
            objects.push_back(clip);
        return clip;
    }

    LoopbackHttpServer server;
    std::vector<WWW*> downloads;
    SoundWriter::Signal tone;
};

TEST_F(DownloadTest, DownloadedWavPlaysWithTheTypeFromTheNameOrTheHint)
{
    // Type 0 leaves the choice to the extension in the URL, and 20 states it. All three cases must
    // end as type 20.
    const struct
    {
        const char* path;
        int type;
    } cases[] = {{"/sounds/tone.wav", 0}, {"/sounds/tone", 20}, {"/sounds/tone.wav", 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " type " + std::to_string(c.type));
        // A new capture for each case, so that messages are not carried over from the one before.
        LogCapture log;
        AudioClip* clip = ClipFrom(Download(c.path), false, c.type);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadLoaded);
        EXPECT_EQ(clip->GetLegacyData()->audioType, 20);
        EXPECT_EQ(clip->GetSampleCount(), tone.Frames());
        EXPECT_EQ(clip->GetChannelCount(), 1);
        EXPECT_EQ(clip->GetFrequency(), 48000u);
    }
    // The last one plays sample for sample.
    AudioSource* source = MakeSource(static_cast<AudioClip*>(objects.back()));
    source->SetVolume(0.5f);
    source->Play();
    // Updates without moving the output, so the tone begins at frame 0 of the WAV, where the
    // comparison starts.
    Frame();
    Advance(12288);
    std::vector<float> expected;
    // The mono tone is expected on both sides at the source's volume: its 0.8 peak becomes 0.4.
    for (float sample : tone.samples)
        expected.push_back(0.5f * sample);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, expected);
    ExpectChannel(out, 1, 0, expected);
}

TEST_F(DownloadTest, OggDownloadIsRefusedByItsTypeAndDecodedByItsBytesUnderAnotherHint)
{
    // With 0 the type comes from the .ogg extension and with 14 from the hint; both end in the
    // same refusal.
    for (int type : {0, 14})
    {
        LogCapture log;
        EXPECT_EQ(ClipFrom(Download("/sounds/tone.ogg"), false, type), nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].text, "Streaming of 'ogg' on this platform is not supported");
        EXPECT_EQ(log.Messages()[0].mode, kLogError);
    }
    // The hint only picks the path: the decoder goes by what the bytes are.
    AudioClip* clip = ClipFrom(Download("/sounds/tone.bin"), false, 20);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadLoaded);
    EXPECT_EQ(clip->GetSampleCount(), tone.Frames());
    std::vector<float> data(2000);
    ASSERT_TRUE(clip->GetData(data.data(), 2000, 0));
    float worst = 0.0f;
    for (size_t i = 0; i < data.size(); ++i)
        worst = std::max(worst, std::fabs(data[i] - tone.samples[i]));
    // Ogg coding is lossy, so the samples are compared within 0.05 and not exactly.
    EXPECT_LT(worst, 0.05f);
}

TEST_F(DownloadTest, RefusedDownloadsNameTheirReason)
{
    // The first case has neither an extension nor a hint to go by. The second has a hint, but one
    // that is refused because streaming is asked for.
    const struct
    {
        const char* path;
        bool stream;
        int type;
        std::string message;
    } cases[] = {
        {"/sounds/tone", false, 0,
         "Unable to determine the audio type from the URL (" + server.Url("/sounds/tone") +
             ") . Please specify the type."},
        {"/sounds/tone", true, 21,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        // Kept in a variable so that its references can be counted after the refusal; the one left
        // is the fixture's.
        WWW* download = Download(c.path);
        EXPECT_EQ(ClipFrom(download, c.stream, c.type), nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].text, c.message);
        // The destroyed clip kept no reference.
        EXPECT_EQ(download->GetReferenceCount(), 1);
        EXPECT_EQ(download->GetAudioClip(), nullptr);
    }
}

TEST_F(DownloadTest, DamagedDownloadGivesAClipWithoutSoundAndOneErrorNamingIt)
{
    LogCapture log;
    AudioClip* clip = ClipFrom(Download("/sounds/broken.wav"), false, 0);
    // Unlike a refused type, which gives null, damaged data still gives a clip, with load state 0
    // and no sound behind it.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetLoadState(), 0);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Error: Cannot create FMOD::Sound instance for resource " +
                                          server.Url("/sounds/broken.wav") + ", (Unsupported file or audio format.)");
    // Playing it is silent and harmless.
    AudioSource* source = MakeSource(clip);
    source->Play();
    Frame(2048);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, std::vector<float>(2048, 0.0f));
}

TEST_F(DownloadTest, ClipOfAnUnfinishedDownloadGetsItsSoundOnceComplete)
{
    const std::string wav = Text(SoundWriter::WriteWav(tone, true));
    FedDownload* download = new FedDownload("http://127.0.0.1/late.wav");
    downloads.push_back(download);
    // 100 bytes are far from the whole file, and `final` is false, so the download stays
    // unfinished.
    download->Feed(wav.substr(0, 100), false);
    download->progress = 0.5f;
    AudioClip* clip = ClipFrom(download, false, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(download->GetAudioClip(), clip);
    // One reference is the test's and the other is the clip's.
    EXPECT_EQ(download->GetReferenceCount(), 2);
    EXPECT_EQ(clip->GetLoadState(), 0);
    download->Feed(wav.substr(100), true);
    // The clip gets its sound here, when it is asked to load again with the rest of the data in
    // place.
    ASSERT_TRUE(clip->ReloadSound());
    EXPECT_EQ(clip->GetSampleCount(), tone.Frames());
    // Destroying the clip lets the download go.
    objects.pop_back();
    // The clip was just taken off `objects`, so TearDown will not destroy it a second time.
    DestroySingleObject(clip);
    EXPECT_EQ(download->GetReferenceCount(), 1);
    EXPECT_EQ(download->GetAudioClip(), nullptr);
}

TEST_F(DownloadTest, StreamedDownloadPlaysWhatHasArrived)
{
    const std::string wav = Text(SoundWriter::WriteWav(tone, true));
    FedDownload* download = new FedDownload("http://127.0.0.1/live.wav");
    downloads.push_back(download);
    LogCapture log;
    // Nothing has arrived: no sound yet, and nothing to report.
    AudioClip* clip = ClipFrom(download, true, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetLoadState(), 0);
    EXPECT_TRUE(log.Messages().empty());
    // The tone is mono float, 4 bytes a frame, so taking 4 * 9600 bytes off the file size leaves
    // the length of the header, whatever that is.
    const size_t half = wav.size() - 4 * tone.Frames() + 4 * 4800; // the header and 4800 frames
    download->Feed(wav.substr(0, half), false);
    download->progress = 0.5f;
    ASSERT_TRUE(clip->ReloadSound());
    // Counts the frames that have arrived, not the 9600 of the full tone.
    EXPECT_EQ(clip->GetSampleCount(), 4800u);
    AudioSource* source = MakeSource(clip);
    source->Play();
    Frame();
    Advance(6144);
    std::vector<float> expected(tone.samples.begin(), tone.samples.begin() + 4800);
    // 4800 frames of tone and then 1200 of silence: past the data that has arrived, nothing more
    // is heard.
    expected.resize(6000, 0.0f);
    ExpectChannel(ReadOutput(), 0, 0, expected);
}

TEST_F(DownloadTest, FileFunctionsReadWhatHasArrived)
{
    // Lives on the stack and is not put in `downloads`, so TearDown does not release it.
    FedDownload download("http://127.0.0.1/part.wav");
    // The file functions take the download's address in place of a file name. The cast to WWW
    // comes first so that the address is that of the base object.
    const char* name = reinterpret_cast<const char*>(static_cast<WWW*>(&download));
    unsigned size = 0;
    void* handle = nullptr;
    void* user = nullptr;
    EXPECT_EQ(AudioClip::DownloadOpen(nullptr, 0, &size, &handle, &user), FMOD_ERR_INVALID_PARAM);
    // Nothing has been fed yet, which is reported as not ready and not as an empty file.
    EXPECT_EQ(AudioClip::DownloadOpen(name, 0, &size, &handle, &user), FMOD_ERR_NOTREADY);
    download.Feed(std::string(1000, 'x'), false);
    // Unknown total size while the progress is 0.
    ASSERT_EQ(AudioClip::DownloadOpen(name, 0, &size, &handle, &user), FMOD_OK);
    EXPECT_EQ(size, 4294967295u);
    EXPECT_EQ(AudioClip::DownloadClose(handle, user), FMOD_OK);
    download.progress = 0.25f;
    ASSERT_EQ(AudioClip::DownloadOpen(name, 0, &size, &handle, &user), FMOD_OK);
    // The total is estimated from the progress: 1000 bytes at 0.25 make 4000.
    EXPECT_EQ(size, 4000u);
    std::vector<char> buffer(4096, 0);
    unsigned got = 0;
    // A read that runs past the data hands over what there is and reports the end of the file:
    // 4096 bytes asked for, 1000 given, the rest of the buffer untouched.
    EXPECT_EQ(AudioClip::DownloadRead(handle, buffer.data(), 4096, &got, user), FMOD_ERR_FILE_EOF);
    EXPECT_EQ(got, 1000u);
    EXPECT_EQ(buffer[999], 'x');
    EXPECT_EQ(buffer[1000], 0);
    // Seeking is limited by the 1000 bytes that have arrived, not by the estimated 4000.
    EXPECT_EQ(AudioClip::DownloadSeek(handle, 1001, user), FMOD_ERR_FILE_COULDNOTSEEK);
    EXPECT_EQ(AudioClip::DownloadSeek(handle, 400, user), FMOD_OK);
    // Bytes 400 to 499 are all there, so this read is complete and gives no end-of-file result.
    EXPECT_EQ(AudioClip::DownloadRead(handle, buffer.data(), 100, &got, user), FMOD_OK);
    EXPECT_EQ(got, 100u);
    EXPECT_EQ(AudioClip::DownloadRead(nullptr, buffer.data(), 100, &got, user), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(AudioClip::DownloadClose(handle, user), FMOD_OK);
}
} // namespace
