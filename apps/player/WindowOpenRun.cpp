#include "apps/player/WindowOpenRun.h"

#include "apps/player/PlayerOptions.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/serialize/DataFileFailures.h"
#include "game/features/events/GameEventHub.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/NetClient.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/ios/UIApplication.h"
#include "platform/kits/pay/PayKit.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

namespace
{
constexpr int32_t kSettleFrames = 10;
constexpr int32_t kLoadFrames = 300;

struct WindowOpen
{
    int64_t tick = 0; // 0: once the start-up is over
    int32_t id = 0;
    bool hasArgs = false;
    std::vector<int32_t> args;
    // 0 waiting, 1 loading, 2 done.
    int32_t state = 0;
    int32_t frames = 0;
    bool served = false; // the window bundle is served for its load
};

// A scenario's "await" line: its tick's events wait until the window is shown.
struct WindowAwait
{
    int64_t tick = 0;
    int32_t id = 0;
    int32_t frames = 0;
    bool done = false;
};

struct WindowOpens
{
    std::string dataFolder;
    bool waitForTables = false;
    std::vector<WindowOpen> opens;
    // 0 waiting for the root, 3 loading the UI sprite lists, 1 settling, 2 the start-up is over.
    int32_t startup = 0;
    // The UI sprite cache's load count when the lists' loads started.
    float spriteLoadsFrom = 0.0f;
    int32_t frames = 0;
    bool listening = false;
    // Windows loading while the window bundle is served.
    int32_t served = 0;
    // Whether the sprite lists are loaded before the first opening: not in a session, whose main
    // screen loads its windows from its own bundle once the tables are in and the lists after
    // them (a preload then took the asset loads from under the main screen's).
    bool preloadSprites = true;
    // Frames in a row the scenario has waited for a window.
    int32_t waitedFrames = 0;
    std::vector<WindowAwait> awaits;
    // A scenario's "quit" line: the run ends at the end of the frame its tick comes in (0: none).
    int64_t quitTick = 0;
};

WindowOpens& Opens()
{
    static WindowOpens opens;
    return opens;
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
        (std::string(ResPath::kLocalFileScheme) + Opens().dataFolder + ResPath::kRawFolder + name).c_str());
}

bool Ships(const char* name)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(Opens().dataFolder + ResPath::kRawFolder + name, ignored);
}

// Whether the shipped bundle `name` is the installed source of the asset loads.
bool IsTheSource(const char* name)
{
    System::String* installed = ShippedBundleAssets::GetBundleUrl();
    return installed != nullptr && installed->ToUtf8() == RawFileUrl(name)->ToUtf8();
}

// Returns whether the window bundle is served for this opening.
bool StartOpen(UIMgr* ui, const WindowOpen& open)
{
    WindowOpens& opens = Opens();
    if (!opens.listening)
    {
        GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
            System::Delegate::Of<&PrintWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
        opens.listening = true;
    }
    const bool serve = ui->GetWindow(open.id) == nullptr && Ships(kWindowBundleFile);
    // The window bundle stays the source after a window of it showed: the next window loads from
    // the bundle already read, not from a second reading of the file.
    if (serve && opens.served++ == 0 && !IsTheSource(kWindowBundleFile))
        ShippedBundleAssets::Install(RawFileUrl(kWindowBundleFile));
    System::ArrayOf<int32_t>* args = nullptr;
    if (open.hasArgs)
    {
        args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(open.args.size()));
        for (size_t i = 0; i < open.args.size(); ++i)
            args->At(static_cast<int32_t>(i)) = open.args[i];
    }
    ui->OpenWindow(open.id, args);
    return serve;
}

// The last window loading while the window bundle is served gives the table bundle back, unless it
// showed: then the bundle stays the source, so the windows it opens load from it too.
void EndLoad(UIMgr* ui, const WindowOpen& open)
{
    WindowOpens& opens = Opens();
    if (open.served && --opens.served == 0 && !ui->IsWindowVisible(open.id))
    {
        if (Ships(kTableBundleFile))
            ShippedBundleAssets::Install(RawFileUrl(kTableBundleFile));
        else
            ShippedBundleAssets::Uninstall();
    }
    if (!ui->IsWindowVisible(open.id))
    {
        printf_console("Window: %d not shown\n", open.id);
        // The -window option's window is what the run is for: the run fails, naming the bundle
        // it was looked for in.
        if (open.tick == 0)
        {
            const std::string bundle = opens.dataFolder + ResPath::kRawFolder + kWindowBundleFile;
            ReportDataFileFailure(Ships(kWindowBundleFile) ? bundle : opens.dataFolder,
                                  Ships(kWindowBundleFile)
                                      ? "window " + std::to_string(open.id) + " did not show from it"
                                      : "no window bundle to load window " + std::to_string(open.id) + " from");
        }
    }
}

// Whether the start-up is over: the root built, the tables in (when waited for) and the settling
// frames run.
bool StartupOver(UIMgr* ui)
{
    WindowOpens& opens = Opens();
    switch (opens.startup)
    {
    case 0:
        if (ui->GetLayerRootCount() == 0 || (opens.waitForTables && !IsStartupTableLoadSettled()))
            return false;
        opens.frames = 0;
        opens.startup = 1;
        // The UI sprite lists the data ships are loaded from their bundle during the settling
        // frames, so that the windows' cells find their icons and frames (once the tables are in:
        // the lists' bundle takes the table bundle's place as the source of the asset loads).
        if (opens.preloadSprites && Ships(kSpriteBundleFile) && IsStartupTableLoadSettled())
        {
            ShippedBundleAssets::Install(RawFileUrl(kSpriteBundleFile));
            opens.spriteLoadsFrom = UIAssetCache::GetLoadedCount();
            for (const char* name : UIAssetCache::kSpriteListNames)
                CoroutineMgr::StartRoutine(UIAssetCache::LoadSpriteList(System::String::NewUtf8(name)));
            opens.startup = 3;
        }
        return false;
    case 3:
        // The frames the lists take count among the settling ones.
        ++opens.frames;
        if (UIAssetCache::GetLoadedCount() < opens.spriteLoadsFrom + float(UIAssetCache::kSpriteListCount) &&
            opens.frames < kLoadFrames)
            return false;
        if (Ships(kTableBundleFile))
            ShippedBundleAssets::Install(RawFileUrl(kTableBundleFile));
        else
            ShippedBundleAssets::Uninstall();
        opens.startup = 1;
        return false;
    case 1:
        if (++opens.frames < kSettleFrames)
            return false;
        opens.startup = 2;
        return true;
    default: return true;
    }
}

// A blank-separated word of `line` from `at` on (empty at the end or at a comment's "#").
std::string NextWord(const std::string& line, size_t& at)
{
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos || line[at] == '#')
    {
        at = std::string::npos;
        return std::string();
    }
    const size_t end = line.find_first_of(" \t", at);
    std::string word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end;
    return word;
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

void ConfigureWindowOpen(const std::string& bundleFolder, bool waitForTables, bool hasGameServer)
{
    if (!hasGameServer)
        NetClient::SetOfflineSendPrinter(&PrintRequest);
    WindowOpens& opens = Opens();
    opens.dataFolder = std::filesystem::absolute(bundleFolder).lexically_normal().string() + "/Data";
    opens.waitForTables = waitForTables;
    opens.preloadSprites = !hasGameServer;
}

void AddWindowOpen(int64_t tick, int32_t id, bool hasArgs, const std::vector<int32_t>& args)
{
    WindowOpen open;
    open.tick = tick;
    open.id = id;
    open.hasArgs = hasArgs;
    open.args = args;
    Opens().opens.push_back(std::move(open));
}

bool HasWindowOpens()
{
    return !Opens().opens.empty();
}

void AddWindowAwait(int64_t tick, int32_t id)
{
    WindowAwait await;
    await.tick = tick;
    await.id = id;
    Opens().awaits.push_back(await);
}

bool HoldForWindowAwaits(int64_t clock, const std::function<bool(int32_t)>& shown)
{
    for (WindowAwait& await : Opens().awaits)
    {
        // The clock stands at the tick before the line's: the events of its tick come with the
        // tick that follows the showing.
        if (await.done || await.tick > clock + 1)
            continue;
        if (shown(await.id))
        {
            await.done = true;
            continue;
        }
        if (++await.frames > kLoadFrames)
        {
            const std::string line = "Scenario: window " + std::to_string(await.id) + " not shown by tick " +
                                     std::to_string(await.tick) + " after " + std::to_string(kLoadFrames) + " frames";
            NUVRA_ERROR_MSG(line.c_str());
            await.done = true;
            continue;
        }
        return true;
    }
    return false;
}

void StepWindowOpen()
{
    WindowOpens& opens = Opens();
    if (opens.opens.empty() && opens.awaits.empty())
        return;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    const int64_t clock = UIApplication::scriptClock();
    if (ui != nullptr && StartupOver(ui))
    {
        for (WindowOpen& open : opens.opens)
        {
            switch (open.state)
            {
            case 0:
                if (open.tick > clock)
                    break;
                open.served = StartOpen(ui, open);
                open.frames = 0;
                open.state = 1;
                break;
            case 1:
                if (!ui->IsWindowVisible(open.id) && ++open.frames < kLoadFrames)
                    break;
                EndLoad(ui, open);
                open.state = 2;
                break;
            default: break;
            }
        }
    }
    // A window takes as many frames to load as its bundle's reading takes: the scenario's clock
    // stands while a window line's window is not shown yet or the game loads a window, so that the
    // taps that follow find it however long that was (for at most the frames a load may take).
    bool waiting = !opens.opens.empty() && ui != nullptr && ui->IsLoadingAnyWindow();
    for (const WindowOpen& open : opens.opens)
        waiting = waiting || (open.state != 2 && open.tick <= clock);
    opens.waitedFrames = waiting ? opens.waitedFrames + 1 : 0;
    const bool awaiting =
        HoldForWindowAwaits(clock, [ui](int32_t id) { return ui != nullptr && ui->IsWindowVisible(id); });
    UIApplication::holdScriptClock((waiting && opens.waitedFrames <= kLoadFrames) || awaiting);
}

namespace
{
// The tick of a player line ("<tick> <name> ..."): false with the error when it is not one.
bool ReadLineTick(const std::string& tickText, int64_t& tick, std::string& error)
{
    bool valid = !tickText.empty() && tickText.size() <= 12;
    for (char c : tickText)
        valid = valid && c >= '0' && c <= '9';
    tick = valid ? std::stoll(tickText) : 0;
    if (tick >= 1)
        return true;
    error = "the tick must be a whole number of at least 1, not \"" + tickText + "\"";
    return false;
}
} // namespace

bool ParseScenarioAwaitLine(const std::string& line, int64_t& tick, int32_t& id, std::string& error)
{
    size_t at = 0;
    const std::string tickText = NextWord(line, at);
    if (NextWord(line, at) != "await")
        return false;
    if (!ReadLineTick(tickText, tick, error))
        return true;
    const std::string value = NextWord(line, at);
    bool hasArgs = false;
    std::vector<int32_t> args;
    std::string reason;
    if (value.empty() || !NextWord(line, at).empty() || !ParseWindowOption(value, id, hasArgs, args, reason) || hasArgs)
        error = "\"await\" takes one window id from 1 to 999";
    return true;
}

bool ParseScenarioWindowLine(const std::string& line, int64_t& tick, int32_t& id, bool& hasArgs,
                             std::vector<int32_t>& args, std::string& error)
{
    size_t at = 0;
    const std::string tickText = NextWord(line, at);
    const std::string name = NextWord(line, at);
    if (name != "window")
        return false;
    if (!ReadLineTick(tickText, tick, error))
        return true;
    const std::string value = NextWord(line, at);
    if (value.empty())
    {
        error = "\"window\" needs <id>[:<arguments>]";
        return true;
    }
    if (!NextWord(line, at).empty())
    {
        error = "\"window\" takes one argument";
        return true;
    }
    std::string reason;
    if (!ParseWindowOption(value, id, hasArgs, args, reason))
        error = "window " + reason;
    return true;
}

bool TakeScenarioWindowLines(const std::string& text, std::string& rest, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int64_t lastTick = 0;
    int lastTickLine = 0;
    bool lastTickIsWindow = false;
    rest.clear();
    error.clear();
    while (std::getline(lines, line))
    {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        int64_t tick = 0;
        int32_t id = 0;
        bool hasArgs = false;
        std::vector<int32_t> args;
        std::string reason;
        {
            // "<tick> payResult <code>": the outcome the payment service's stand-in gives the
            // run's payments (0 paid, -2 cancelled, any other code failed).
            size_t at = 0;
            NextWord(line, at);
            if (NextWord(line, at) == "payResult")
            {
                const std::string code = NextWord(line, at);
                const bool number = !code.empty() && code.size() <= 6 &&
                                    code.find_first_not_of("0123456789", code[0] == '-' ? 1 : 0) == std::string::npos &&
                                    code != "-";
                if (!number || !NextWord(line, at).empty())
                {
                    error = where + "\"payResult\" takes one whole number";
                    return false;
                }
                PayKit::SetResultCode(std::stoi(code));
                rest += '\n';
                continue;
            }
        }
        {
            // "<tick> quit": the run ends with that tick's frame, as with the last -frames frame.
            size_t at = 0;
            const std::string tickText = NextWord(line, at);
            if (NextWord(line, at) == "quit")
            {
                if (!ReadLineTick(tickText, tick, reason))
                {
                    error = where + reason;
                    return false;
                }
                if (!NextWord(line, at).empty())
                {
                    error = where + "\"quit\" takes no argument";
                    return false;
                }
                if (tick < lastTick)
                {
                    error = where + "the tick " + tickText + " comes before the tick " + std::to_string(lastTick) +
                            " of line " + std::to_string(lastTickLine) + " (ticks must not decrease)";
                    return false;
                }
                WindowOpens& opens = Opens();
                if (opens.quitTick != 0)
                {
                    error = where + "a second \"quit\" line";
                    return false;
                }
                opens.quitTick = tick;
                lastTick = tick;
                lastTickLine = number;
                lastTickIsWindow = true;
                rest += '\n';
                continue;
            }
        }
        const bool awaitLine = ParseScenarioAwaitLine(line, tick, id, reason);
        if (!awaitLine && !ParseScenarioWindowLine(line, tick, id, hasArgs, args, reason))
        {
            // An event's tick before a window line's: the event script cannot see it.
            size_t at = 0;
            const std::string first = NextWord(line, at);
            if (!first.empty() && first.size() <= 12 && first.find_first_not_of("0123456789") == std::string::npos)
            {
                tick = std::stoll(first);
                if (tick < lastTick && lastTickIsWindow)
                {
                    error = where + "the tick " + first + " comes before the tick " + std::to_string(lastTick) +
                            " of line " + std::to_string(lastTickLine) + " (ticks must not decrease)";
                    return false;
                }
                if (tick >= lastTick)
                {
                    lastTick = tick;
                    lastTickLine = number;
                    lastTickIsWindow = false;
                }
            }
            rest += line;
            rest += '\n';
            continue;
        }
        if (reason.empty() && tick < lastTick)
            reason = "the tick " + std::to_string(tick) + " comes before the tick " + std::to_string(lastTick) +
                     " of line " + std::to_string(lastTickLine) + " (ticks must not decrease)";
        if (!reason.empty())
        {
            error = where + reason;
            return false;
        }
        if (awaitLine)
            AddWindowAwait(tick, id);
        else
            AddWindowOpen(tick, id, hasArgs, args);
        lastTick = tick;
        lastTickLine = number;
        lastTickIsWindow = true;
        // Left blank, so that the event script's errors keep their line numbers.
        rest += '\n';
    }
    return true;
}

bool ScenarioQuitReached()
{
    const WindowOpens& opens = Opens();
    if (opens.quitTick == 0 || UIApplication::scriptClock() < opens.quitTick)
        return false;
    // Not while a window opened before it is still loading: it shows or is given up first.
    for (const WindowOpen& open : opens.opens)
        if (open.state != 2 && open.tick <= opens.quitTick)
            return false;
    return true;
}

std::vector<std::string> TakeWindowOpensForTesting()
{
    std::vector<std::string> described;
    for (const WindowOpen& open : Opens().opens)
    {
        std::string text = std::to_string(open.tick) + " " + std::to_string(open.id);
        for (size_t i = 0; i < open.args.size(); ++i)
            text += (i == 0 ? ":" : ",") + std::to_string(open.args[i]);
        if (open.hasArgs && open.args.empty())
            text += ":";
        described.push_back(text);
    }
    for (const WindowAwait& await : Opens().awaits)
        described.push_back(std::to_string(await.tick) + " await " + std::to_string(await.id));
    if (Opens().quitTick != 0)
        described.push_back(std::to_string(Opens().quitTick) + " quit");
    Opens() = WindowOpens();
    return described;
}
