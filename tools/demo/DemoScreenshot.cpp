/*
 * Counts frames in a behaviour, asks the engine for one capture, then looks in the documents
 * folder every frame until the picture can be read. The size it logs comes from the PNG header and
 * not from the screen, so the line shows what was really written. RegisterDemoScreenshotScripts
 * has to run before StartDemoScreenshot, which adds the behaviour as a registered class.
 */
#include "tools/demo/DemoScreenshot.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>
#include <cstring>
#include <fstream>

const char* const kDemoScreenshotTakerClassName = "ScreenshotTaker";

namespace
{
constexpr char kShotName[] = "demo-shot.png";

// The width and height of a PNG file's header; false while the file is missing or too short.
bool ReadPngSize(const std::string& path, uint32_t& width, uint32_t& height)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height at 16 and 20.
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header)))
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, kSignature, sizeof(kSignature)) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores its numbers high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080.
    auto big = [](const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; };
    width = big(header + 16);
    height = big(header + 20);
    return true;
}
} // namespace

namespace Demo
{
void ScreenshotTaker::Update()
{
    if (m_Reported)
        return;
    // Calls 1 to 99 end here; the 100th asks for the capture and later ones look for the file.
    if (++m_Frames < kShotFrame)
        return;
    // Asking for the folder makes it exist (a fresh HOME has none) before the writer needs it.
    const std::string folder = System::String::ToUtf8(NuvraEngine::Application::get_persistentDataPath());
    if (m_Frames == kShotFrame)
    {
        NuvraEngine::Application::CaptureScreenshot(System::String::NewUtf8(kShotName));
        return;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    if (folder.empty() || !ReadPngSize(folder + "/" + kShotName, width, height))
        return; // the writer has not finished yet
    // Set once the size is known, so the file is not opened again and the line is logged once.
    m_Reported = true;
    char line[96];
    std::snprintf(line, sizeof(line), "Demo screenshot: Documents/%s %ux%u", kShotName, unsigned(width),
                  unsigned(height));
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void ScreenshotTaker::RegisterClass(Runtime::ClassBuilder<ScreenshotTaker>& builder)
{
    builder.Method<&ScreenshotTaker::Update>("Update");
}
} // namespace Demo

void RegisterDemoScreenshotScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // A second call finds the class and registers nothing.
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoScreenshotTakerClassName) == nullptr)
        Runtime::RegisterClass<Demo::ScreenshotTaker, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                 kDemoScreenshotTakerClassName);
}

bool StartDemoScreenshot(std::string& error)
{
    auto* taker = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Screenshot"));
    if (taker == nullptr || taker->GetCachedPtr() == nullptr || taker->AddComponent<Demo::ScreenshotTaker>() == nullptr)
    {
        error = "cannot make the screenshot demo's behaviour";
        return false;
    }
    return true;
}
