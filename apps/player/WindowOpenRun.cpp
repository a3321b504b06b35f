#include "apps/player/WindowOpenRun.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/features/events/GameEventHub.h"
#include "game/net/NetClient.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <filesystem>

namespace
{
constexpr int32_t kSettleFrames = 10;
constexpr int32_t kLoadFrames = 300;

struct WindowOpen
{
    std::string dataFolder;
    int32_t id = 0;
    bool hasArgs = false;
    std::vector<int32_t> args;
    bool waitForTables = false;
    // 0 waiting for the root, 1 settling, 2 loading, 3 done.
    int32_t state = 0;
    int32_t frames = 0;
    bool served = false;
};

WindowOpen& Open()
{
    static WindowOpen open;
    return open;
}

void PrintRequest(uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length)
{
    printf_console("%s\n", RequestLine(group, subtype, body, length).c_str());
}

void PrintWindowEvent(int32_t windowId, int32_t kind)
{
    printf_console("Window: %d %s\n", windowId, kind == 1 ? "shown" : "hidden");
}

System::String* RawFileUrl(const char* name)
{
    return System::String::NewUtf8(
        (std::string(ResPath::kLocalFileScheme) + Open().dataFolder + ResPath::kRawFolder + name).c_str());
}

bool Ships(const char* name)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(Open().dataFolder + ResPath::kRawFolder + name, ignored);
}

void StartOpen(UIMgr* ui)
{
    WindowOpen& open = Open();
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&PrintWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
    if (ui->GetWindow(open.id) == nullptr && Ships(kWindowBundleFile))
    {
        ShippedBundleAssets::Install(RawFileUrl(kWindowBundleFile));
        open.served = true;
    }
    System::ArrayOf<int32_t>* args = nullptr;
    if (open.hasArgs)
    {
        args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(open.args.size()));
        for (size_t i = 0; i < open.args.size(); ++i)
            args->At(static_cast<int32_t>(i)) = open.args[i];
    }
    ui->OpenWindow(open.id, args);
}

// A window that showed keeps the window bundle as the source, so the windows it opens load from
// it too; one that did not show gives the table bundle back.
void EndLoad(UIMgr* ui)
{
    WindowOpen& open = Open();
    if (open.served && !ui->IsWindowVisible(open.id))
    {
        if (Ships(kTableBundleFile))
            ShippedBundleAssets::Install(RawFileUrl(kTableBundleFile));
        else
            ShippedBundleAssets::Uninstall();
    }
    if (!ui->IsWindowVisible(open.id))
        printf_console("Window: %d not shown\n", open.id);
}
} // namespace

std::string RequestLine(uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length)
{
    std::string line = "Request: " + std::to_string(group) + "/" + std::to_string(subtype) + ", " +
                       std::to_string(length) + (length == 1 ? " byte" : " bytes");
    const int32_t shown = length < kPrintedRequestBytes ? length : kPrintedRequestBytes;
    if (shown > 0 && body != nullptr)
    {
        line += ":";
        for (int32_t i = 0; i < shown; ++i)
        {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", body[i]);
            line += hex;
        }
        if (shown < length)
            line += " ...";
    }
    return line;
}

void ConfigureWindowOpen(const std::string& bundleFolder, int32_t id, bool hasArgs, const std::vector<int32_t>& args,
                         bool waitForTables, bool hasGameServer)
{
    if (!hasGameServer)
        NetClient::SetOfflineSendPrinter(&PrintRequest);
    WindowOpen& open = Open();
    open.dataFolder = std::filesystem::absolute(bundleFolder).lexically_normal().string() + "/Data";
    open.id = id;
    open.hasArgs = hasArgs;
    open.args = args;
    open.waitForTables = waitForTables;
}

void StepWindowOpen()
{
    WindowOpen& open = Open();
    if (open.id == 0 || open.state == 3 || !UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    switch (open.state)
    {
    case 0:
        if (ui->GetLayerRootCount() == 0 || (open.waitForTables && !IsStartupTableLoadSettled()))
            return;
        open.state = 1;
        open.frames = 0;
        return;
    case 1:
        if (++open.frames < kSettleFrames)
            return;
        StartOpen(ui);
        open.state = 2;
        open.frames = 0;
        return;
    default:
        if (!ui->IsWindowVisible(open.id) && ++open.frames < kLoadFrames)
            return;
        EndLoad(ui);
        open.state = 3;
        return;
    }
}
