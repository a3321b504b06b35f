/*
 * Parses and writes the text form of a world's settings, and plays that world by installing reply
 * rules on a LoopbackGameServer. A request reaches its rule on the server's service thread with
 * the server's lock held; the handler reads the body, takes what it needs from the shared state
 * under m_Mutex, logs a line and returns the answer frames, which the server then sends. Because
 * the server's lock is always outside m_Mutex there, no handler may call the server, and Log must
 * be called with m_Mutex free. The login answer carries the starting state in a fixed frame order,
 * and creation, quick accounts, effects and board progress change what later requests are told.
 */
#include "tools/frames/LoopbackGameWorld.h"

#include "tools/frames/FrameWriter.h"
#include "tools/frames/WorldBodyReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

namespace
{
// Bounds on a world file: the 257th line is refused, and a line is measured before its comment and
// carriage return are taken off.
constexpr size_t kMaxLines = 256;
constexpr size_t kMaxLineBytes = 256;

std::u16string Widen(const std::string& text)
{
    // Each byte becomes one code unit of the same value, with no UTF-8 decoding. For the printable
    // ASCII that ParseGameWorld lets through, this is the same text.
    std::u16string out;
    for (unsigned char c : text)
        out += static_cast<char16_t>(c);
    return out;
}

// For the log: printable ASCII as it is, anything else as "?".
std::string Printable(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return out;
}

std::string Id(uint8_t group, uint8_t subtype)
{
    return std::to_string(group) + "/" + std::to_string(subtype);
}

bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be the number: from_chars stops at the first foreign character, so "12x"
    // fails on the end pointer, and empty text, a leading space or a plus sign fails outright. The
    // value may have been overwritten even when this returns false, so callers use it only on
    // success.
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}
} // namespace

std::optional<GameWorldConfig> ParseGameWorld(const std::string& text, std::string& error)
{
    // Keys the file leaves out keep the defaults of the struct, so an empty file gives the default
    // world.
    GameWorldConfig config;
    std::set<std::string> seen;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Sets the error with the current line number and returns nullopt, so a caller can write
        // it as one return. Parsing stops at the first bad line and no partly filled config gets
        // out.
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (lineNumber > kMaxLines)
            return fail("more than 256 lines");
        if (line.size() > kMaxLineBytes)
            return fail("longer than 256 bytes");
        // Takes the carriage return off files with CRLF line ends; it would otherwise stick to the
        // value or stand as a key on a blank line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A "#" starts a comment anywhere in the line, not just at its start, so no value can
        // contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const size_t keyEnd = line.find_first_of(" \t", first);
        const std::string key = line.substr(first, keyEnd == std::string::npos ? std::string::npos : keyEnd - first);
        std::string value;
        if (keyEnd != std::string::npos)
        {
            const size_t valueStart = line.find_first_not_of(" \t", keyEnd);
            if (valueStart != std::string::npos)
            {
                const size_t valueEnd = line.find_last_not_of(" \t");
                // Outer blanks are trimmed but inner ones stay: "character  Ayla Two " gives the
                // value "Ayla Two". A key with nothing behind it gets an empty value, which the
                // numeric keys then refuse.
                value = line.substr(valueStart, valueEnd - valueStart + 1);
            }
        }
        // Also refuses a tab inside a value, so the keys with several parts can split on single
        // spaces alone.
        for (unsigned char c : value)
            if (c < 0x20 || c >= 0x7F)
                return fail("value of " + key + " is not printable ASCII");
        // Covers unknown keys too, but those end the parse below anyway. Repeats are an error
        // instead of letting the last one win.
        if (!seen.insert(key).second)
            return fail("repeated key " + key);
        int64_t number = 0;
        if (key == "account" || key == "character")
        {
            if (value.empty() || value.size() > LoopbackGameWorld::kMaxNameUnits * 2)
                return fail(key + " must have 1 to 32 characters");
            (key == "account" ? config.account : config.character) = value;
        }
        else if (key == "password")
            config.password = value;
        else if (key == "character-id")
        {
            if (!ParseNumber(value, 1, INT32_MAX, number))
                return fail("bad character-id");
            config.characterId = static_cast<int32_t>(number);
        }
        else if (key == "map" || key == "stage" || key == "probe-value" || key == "level" || key == "login-flag")
        {
            // The four 16-bit fields share one range and login-flag has a smaller one; 0 is
            // allowed there and means that no extra flag is sent.
            if (!ParseNumber(value, 0, key == "login-flag" ? 4096 : 65535, number))
                return fail("bad " + key);
            // The last branch stands for probe-value, so a key added to the condition above needs
            // its own branch here or it would overwrite that field.
            uint16_t& field = key == "map" ? config.map
                              : key == "stage" ? config.stage
                              : key == "level" ? config.level
                              : key == "login-flag" ? config.loginFlag
                                                    : config.probeValue;
            field = static_cast<uint16_t>(number);
        }
        else if (key == "script-start")
        {
            // Starts at 1 because a scriptStart of 0 means that no script is queued.
            if (!ParseNumber(value, 1, INT32_MAX, number))
                return fail("bad script-start");
            config.scriptStart = static_cast<int32_t>(number);
        }
        else if (key == "money" || key == "currency")
        {
            if (!ParseNumber(value, 0, UINT32_MAX, number))
                return fail("bad " + key);
            (key == "money" ? config.money : config.currency) = static_cast<uint32_t>(number);
        }
        else if (key == "goods")
        {
            // "<id> <price> <resource> [<item>]", single spaces.
            const size_t first = value.find(' ');
            // Each search starts only if the one before found a space, so npos carries through and
            // a missing part shows up as second being npos. For "7 120 3 302" the spaces are at 1,
            // 5 and 7, which cuts out "7", "120", "3" and "302".
            const size_t second = first == std::string::npos ? first : value.find(' ', first + 1);
            const size_t third = second == std::string::npos ? second : value.find(' ', second + 1);
            int64_t id = 0, price = 0, resource = 0, item = 0;
            // The check for second comes first since the substr arithmetic below needs it. Without
            // a third space the resource runs to the end of the value and item stays 0, meaning no
            // item. The range 1 to 3 has a hole: 2 is refused separately.
            if (second == std::string::npos || !ParseNumber(value.substr(0, first), 1, 65535, id) ||
                !ParseNumber(value.substr(first + 1, second - first - 1), 0, UINT32_MAX, price) ||
                !ParseNumber(value.substr(second + 1, third == std::string::npos ? third : third - second - 1), 1, 3, resource) ||
                resource == 2 || (third != std::string::npos && !ParseNumber(value.substr(third + 1), 1, 65535, item)))
                return fail("goods must be <id 1-65535> <price> <resource 3 or 1> [<item 1-65535>]");
            config.goodsId = static_cast<uint16_t>(id);
            config.goodsPrice = static_cast<uint32_t>(price);
            config.goodsResource = static_cast<uint8_t>(resource);
            config.goodsItem = static_cast<uint16_t>(item);
        }
        else if (key == "paid-goods")
        {
            // "<id> <currency>", a single space.
            const size_t space = value.find(' ');
            int64_t id = 0, currency = 0;
            // The number parser refuses blanks, so a doubled space or a third part fails here
            // without a check of its own.
            if (space == std::string::npos || !ParseNumber(value.substr(0, space), 1, 65535, id) ||
                !ParseNumber(value.substr(space + 1), 0, UINT32_MAX, currency))
                return fail("paid-goods must be <id 1-65535> <currency>");
            config.paidGoodsId = static_cast<uint16_t>(id);
            config.paidGoodsCurrency = static_cast<uint32_t>(currency);
        }
        else if (key == "kill")
        {
            // "<group>/<subtype> close" or "<group>/<subtype> silent".
            const size_t slash = value.find('/');
            const size_t space = slash == std::string::npos ? slash : value.find(' ', slash + 1);
            int64_t group = 0, subtype = 0;
            const std::string kind = space == std::string::npos ? std::string() : value.substr(space + 1);
            // With "2/6 close" the slash is at 1 and the space at 3, giving group "2", subtype "6"
            // and kind "close". The test for a missing space has to stay first, because the later
            // substr calls compute with both positions.
            if (space == std::string::npos || !ParseNumber(value.substr(0, slash), 1, 254, group) ||
                !ParseNumber(value.substr(slash + 1, space - slash - 1), 0, 254, subtype) ||
                (kind != "close" && kind != "silent"))
                return fail("kill must be <group 1-254>/<subtype 0-254> close or silent");
            config.kill = true;
            config.killGroup = static_cast<uint8_t>(group);
            config.killSubtype = static_cast<uint8_t>(subtype);
            config.killKind =
                kind == "close" ? LoopbackGameServer::KillKind::kClose : LoopbackGameServer::KillKind::kSilent;
        }
        else if (key == "fault")
        {
            // "<group>/<subtype> <mode>".
            const size_t slash = value.find('/');
            const size_t space = slash == std::string::npos ? slash : value.find(' ', slash + 1);
            int64_t group = 0, subtype = 0;
            const std::optional<LoopbackGameServer::FrameFault> fault =
                space == std::string::npos ? std::nullopt : FrameFaultNamed(value.substr(space + 1));
            // An absent space has already made fault empty, so the positions are used only when
            // both were found.
            if (!fault || !ParseNumber(value.substr(0, slash), 1, 254, group) ||
                !ParseNumber(value.substr(slash + 1, space - slash - 1), 0, 254, subtype))
                return fail("fault must be <group 1-254>/<subtype 0-254> shortlen, bad-magic, oversize, "
                            "unknown-message or reordered-pair");
            config.fault = true;
            config.faultGroup = static_cast<uint8_t>(group);
            config.faultSubtype = static_cast<uint8_t>(subtype);
            config.faultKind = *fault;
        }
        else if (key == "frames")
        {
            if (value != "reordered-pairs")
                return fail("frames must be reordered-pairs");
            config.reorderedPairs = true;
        }
        else if (key == "created" || key == "wrong-account" || key == "enter-scene" || key == "social" ||
                 key == "other-players" || key == "intro-done")
        {
            // One check serves all the switches; the reference chosen below falls to wrong-account
            // last, so a new switch needs its own branch there.
            if (!ParseNumber(value, 0, 1, number))
                return fail(key + " must be 0 or 1");
            (key == "created"         ? config.created
             : key == "enter-scene"   ? config.enterScene
             : key == "social"        ? config.social
             : key == "other-players" ? config.otherPlayers
             : key == "intro-done"    ? config.introDone
                                      : config.wrongAccount) = number == 1;
        }
        else
            return fail("unknown key " + key);
    }
    return config;
}

std::string WriteGameWorld(const GameWorldConfig& config)
{
    // Writes one "key value" line per setting in the spelling ParseGameWorld reads. Settings that
    // are off or unset are mostly left out, in part because their zero would be refused on
    // reading: goods, paid-goods and script-start accept no 0.
    std::ostringstream out;
    out << "# The game world of nuvra-gameserver.\n";
    out << "account " << config.account << "\n";
    // An empty password means that Login accepts any password for the account, and a missing line
    // says the same.
    if (!config.password.empty())
        out << "password " << config.password << "\n";
    out << "character " << config.character << "\n";
    out << "character-id " << config.characterId << "\n";
    out << "created " << (config.created ? 1 : 0) << "\n";
    out << "map " << config.map << "\n";
    out << "stage " << config.stage << "\n";
    out << "probe-value " << config.probeValue << "\n";
    out << "level " << config.level << "\n";
    out << "login-flag " << config.loginFlag << "\n";
    out << "wrong-account " << (config.wrongAccount ? 1 : 0) << "\n";
    out << "enter-scene " << (config.enterScene ? 1 : 0) << "\n";
    if (config.social)
        out << "social 1\n";
    if (config.otherPlayers)
        out << "other-players 1\n";
    if (config.introDone)
        out << "intro-done 1\n";
    out << "money " << config.money << "\n";
    out << "currency " << config.currency << "\n";
    // The casts to int matter: a uint8_t streamed as it is would come out as a character. The item
    // is added only when set, so the line has three or four parts, as the parser expects.
    if (config.goodsId != 0)
        out << "goods " << config.goodsId << " " << config.goodsPrice << " " << static_cast<int>(config.goodsResource)
            << (config.goodsItem != 0 ? " " + std::to_string(config.goodsItem) : std::string()) << "\n";
    if (config.paidGoodsId != 0)
        out << "paid-goods " << config.paidGoodsId << " " << config.paidGoodsCurrency << "\n";
    if (config.kill)
        out << "kill " << static_cast<int>(config.killGroup) << "/" << static_cast<int>(config.killSubtype) << " "
            << (config.killKind == LoopbackGameServer::KillKind::kClose ? "close" : "silent") << "\n";
    if (config.fault)
        out << "fault " << static_cast<int>(config.faultGroup) << "/" << static_cast<int>(config.faultSubtype) << " "
            << FrameFaultName(config.faultKind) << "\n";
    if (config.reorderedPairs)
        out << "frames reordered-pairs\n";
    if (config.scriptStart != 0)
        out << "script-start " << config.scriptStart << "\n";
    return out.str();
}

namespace
{
// The one table of the spellings, read in both directions by the two functions below, so a name
// written by WriteGameWorld is one the parser knows. A new fault kind needs a row here.
constexpr std::pair<LoopbackGameServer::FrameFault, const char*> kFrameFaultNames[] = {
    {LoopbackGameServer::FrameFault::kShortLength, "shortlen"},
    {LoopbackGameServer::FrameFault::kBadMagic, "bad-magic"},
    {LoopbackGameServer::FrameFault::kOversize, "oversize"},
    {LoopbackGameServer::FrameFault::kUnknownMessage, "unknown-message"},
    {LoopbackGameServer::FrameFault::kReorderedPair, "reordered-pair"},
};
} // namespace

const char* FrameFaultName(LoopbackGameServer::FrameFault fault)
{
    for (const auto& [kind, name] : kFrameFaultNames)
        if (kind == fault)
            return name;
    return "";
}

// Matches the exact spelling, case included; anything else gives nullopt, which the parser reports
// as a bad fault line.
std::optional<LoopbackGameServer::FrameFault> FrameFaultNamed(const std::string& name)
{
    for (const auto& [kind, spelled] : kFrameFaultNames)
        if (name == spelled)
            return kind;
    return std::nullopt;
}

std::u16string LoopbackGameWorld::WidenName(const std::string& text)
{
    return Widen(text);
}

// Fills the state the rules answer from, then installs the rules, and arms the kill and the fault
// last. The order matters when a client is already connected, since the service thread may run a
// rule as soon as it is set. The server is held by reference and must outlive the world, whose
// destructor still calls it.
LoopbackGameWorld::LoopbackGameWorld(LoopbackGameServer& server, const GameWorldConfig& config)
    : m_Server(server), m_Config(config), m_Money(config.money), m_Currency(config.currency),
      m_ScriptStart(config.scriptStart)
{
    m_PairVariables[kSignInDaysKey] = {kSignInDays, kSignInMonthDays};
    m_PairVariables[kSignInMakeUpKey] = {kSignInMakeUpsUsed, kSignInMakeUps};
    // Id 0 means no such goods, so nothing is put in the price tables for it. The item is a
    // separate entry because goods may be priced without naming one.
    if (config.goodsId != 0)
        m_ShopPrices[config.goodsId] = {config.goodsPrice, config.goodsResource};
    if (config.paidGoodsId != 0)
        m_PaidGoods[config.paidGoodsId] = config.paidGoodsCurrency;
    if (config.goodsId != 0 && config.goodsItem != 0)
        m_ShopItems[config.goodsId] = config.goodsItem;
    m_PairVariables[kGiftClaimLimitVariable] = {kDailyGiftClaims, 0};
    Install();
    if (config.kill)
    {
        // The text is built now, so the callback has only to log it. It runs with the server's
        // lock held, and so does the log sink it reaches, which therefore must not call the server
        // either.
        const std::string line = "kill at " + std::to_string(config.killGroup) + "/" + std::to_string(config.killSubtype) +
                                 (config.killKind == LoopbackGameServer::KillKind::kClose ? ": connection closed"
                                                                                          : ": no more answers");
        m_Server.SetKill(config.killGroup, config.killSubtype, config.killKind, [this, line] { Log(line); });
    }
    if (config.fault)
    {
        const std::string line = "fault at " + std::to_string(config.faultGroup) + "/" +
                                 std::to_string(config.faultSubtype) + ": " + FrameFaultName(config.faultKind);
        m_Server.SetFrameFault(config.faultGroup, config.faultSubtype, config.faultKind, [this, line] { Log(line); });
    }
    if (config.reorderedPairs)
        m_Server.SetReorderedPairs(true);
}

// The rules and callbacks capture this, so they are taken off the server before the members go.
// Each of these calls takes the server's lock, under which rules run: a rule in progress finishes
// first and none starts after its removal. m_Mutex must not be held here, as a running rule may be
// waiting for it.
LoopbackGameWorld::~LoopbackGameWorld()
{
    // Only what this world armed is cleared, so a kill, fault or pair swapping set directly on the
    // server by someone else survives a world that configured none.
    if (m_Config.kill)
        m_Server.ClearKill();
    if (m_Config.fault)
        m_Server.ClearFrameFault();
    if (m_Config.reorderedPairs)
        m_Server.SetReorderedPairs(false);
    for (const auto& [group, subtype] : m_Installed)
        m_Server.SetReplyRule(group, subtype, nullptr);
}

void LoopbackGameWorld::SetLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Sink = std::move(sink);
}

std::vector<std::string> LoopbackGameWorld::GetLog()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Log;
}

std::vector<LoopbackGameWorld::Recorded> LoopbackGameWorld::GetRecorded(uint8_t group, uint8_t subtype)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<Recorded> matching;
    // Returns copies in order of arrival, so the caller can look at them while the service thread
    // records more.
    for (const Recorded& entry : m_Recorded)
        if (entry.group == group && entry.subtype == subtype)
            matching.push_back(entry);
    return matching;
}

bool LoopbackGameWorld::HasCharacter()
{
    // Changes during the run: true from the start when the config says so, and after a successful
    // Create.
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Config.created;
}

std::string LoopbackGameWorld::GetCharacterName()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Config.character;
}

// Keeps the line, then hands it to the sink outside the lock, so a sink may call GetLog or
// SetLogSink. m_Mutex is not recursive, so a caller that still held it would deadlock; that is why
// the handlers copy what they need in a small block and log after it. A sink being replaced may
// still get the line already on its way.
void LoopbackGameWorld::Log(const std::string& line)
{
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Log.push_back(line);
        sink = m_Sink;
    }
    if (sink)
        sink(line);
}

void LoopbackGameWorld::Record(const LoopbackGameServer::ReceivedFrame& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Stores the raw body before anything is judged about it, so a refused request can be examined
    // as well.
    m_Recorded.push_back(Recorded{request.group, request.subtype, request.body});
}

std::vector<uint8_t> LoopbackGameWorld::BaseRecordBytes(int32_t id, const std::u16string& name)
{
    // A fixed layout of 229 bytes in which only the id, the name and two bytes set to 1 are not
    // zero. The name takes 32 bytes whatever its length: 16 code units, cut or padded with zeros.
    // Adding or dropping a field would shift everything LoginReplyBody writes after this record.
    FrameWriter w;
    w.PutInt32(id).PutFixedText(name, 16).PutByte(1).PutByte(1);
    for (int32_t i = 0; i < 4; ++i)
        w.PutUInt32(0);
    w.PutByte(0).PutUInt32(0);
    w.PutUInt32(0).PutByte(0);
    for (int32_t i = 0; i < 4; ++i)
        w.PutUInt32(0);
    w.PutUInt16(0).PutByte(0);
    for (int32_t i = 0; i < 4; ++i)
        w.PutUInt32(0);
    w.PutUInt16(0).PutFixedText(u"", 64);
    return w.Body();
}

// Packs flags numbered from 1 into bytes: flag n is bit (n - 1) % 8 of byte (n - 1) / 8, so flag
// 10 gives byte 1 with the value 2. The map starts each byte at 0, merges flags that share one,
// and yields the bytes in rising index order. Bytes without a flag are not listed.
std::vector<std::pair<uint16_t, uint8_t>> LoopbackGameWorld::LoginFlagBytes(bool introDone)
{
    std::map<uint16_t, uint8_t> bytes;
    std::vector<uint16_t> flags(std::begin(kLoginFlags), std::end(kLoginFlags));
    if (introDone)
        flags.push_back(kIntroDoneFlag);
    for (uint16_t flag : flags)
        bytes[static_cast<uint16_t>((flag - 1) / 8)] |= static_cast<uint8_t>(1u << ((flag - 1) % 8));
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> LoopbackGameWorld::LoginReplyBody(int32_t id, const std::u16string& name, double serverTime,
                                                       bool introDone)
{
    // Result byte 1 marks success; the refusals in Login send 9 or 3 and nothing behind it.
    FrameWriter w;
    w.PutByte(1).PutUInt16(0).PutInt32(-1).PutBytes(BaseRecordBytes(id, name));
    // The login's flag bytes, no entries.
    const std::vector<std::pair<uint16_t, uint8_t>> flags = LoginFlagBytes(introDone);
    // The count is of the bytes listed, not of the flags: flags 1, 2 and 10 would make two
    // entries.
    w.PutUInt16(static_cast<uint16_t>(flags.size()));
    for (const auto& [index, value] : flags)
        w.PutUInt16(index).PutByte(value);
    w.PutByte(0);
    w.PutDouble(serverTime).PutUInt16(0).PutUInt16(0);
    return w.Body();
}

LoopbackGameWorld::Frames LoopbackGameWorld::Login(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    // The first two fields are read only to move past them; the reads must follow the order of the
    // body.
    body.Int32();
    body.Byte();
    const uint8_t kind = body.Byte();
    const std::u16string account = body.Text();
    const std::u16string password = body.Text();
    GameWorldConfig config;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A snapshot, since Create may change the config later and the many Log calls below need
        // the lock free. Everything in this reply is built from one consistent state.
        config = m_Config;
    }
    const std::string who = "1/71 login " + Printable(account) + (kind == 1 ? " (platform)" : "");
    bool issued = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Account and password must match the same issued pair. An issued account then plays the
        // configured character, as the world has just one.
        for (const auto& [issuedAccount, issuedPassword] : m_Issued)
            issued = issued || (account == issuedAccount && password == issuedPassword);
    }
    // IsShort is asked once after all the reads, and a truncated body is refused whatever names
    // came out of it. Otherwise an issued pair passes, or the configured account with its
    // password; with no password configured any password passes.
    if (body.IsShort() ||
        (!issued && (account != Widen(config.account) || (!config.password.empty() && password != Widen(config.password)))))
    {
        Log(who + ": refused");
        return {FrameWriter().PutByte(9).Frame(1, 71)};
    }
    if (!config.created)
    {
        Log(who + ": no character");
        // A correct login without a character gets 3 and no other frame. Once Create has
        // succeeded, the same login goes through.
        return {FrameWriter().PutByte(3).Frame(1, 71)};
    }
    Log(who + ": character " + std::to_string(config.characterId) + " " + config.character);
    // The session's activities hold the timed gifts' counter entry, which the periodic reset's
    // set-up asks for.
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The entry is added once: activities outlive a login, and a second login would otherwise
        // list it twice.
        if (std::none_of(m_Activities.begin(), m_Activities.end(),
                         [](const WorldActivity& activity) { return activity.id == TimedGiftCounterActivity().id; }))
            m_Activities.push_back(TimedGiftCounterActivity());
    }
    // The order of these frames is part of the answer: the login reply, the clock, the reset, the
    // player's rows, the purse, and then what the config adds. New frames belong after the ones
    // they build on.
    Frames replies = {FrameWriter::Frame(1, 71, LoginReplyBody(config.characterId, Widen(config.character), kServerTime,
                                                                config.introDone)),
                      FrameWriter().PutDouble(kServerTime).Frame(1, 99),
                      // The server day's periodic reset (neither reset kind) before the rows: the
                      // timed gifts set themselves up on it.
                      FrameWriter().PutBool(false).PutBool(false).PutDouble(kServerTime).Frame(1, 19)};
    for (std::vector<uint8_t>& frame : PlayerRowFrames(config.level, config.loginFlag))
        replies.push_back(std::move(frame));
    Log("player rows: level " + std::to_string(config.level) + ", " + std::to_string(kWorldUnits) + " units, " +
        std::to_string(kWorldItems) + " items, flags 1-3" +
        (config.loginFlag != 0 ? ", then flag " + std::to_string(config.loginFlag) : std::string()));
    for (std::vector<uint8_t>& frame : PurseFrames())
        replies.push_back(std::move(frame));
    if (config.social)
        for (std::vector<uint8_t>& frame : SocialFrames(config.characterId))
            replies.push_back(std::move(frame));
    if (config.wrongAccount)
    {
        Log("1/71 login reply for another account sent");
        // Comes after the genuine reply and the rows, with the id 666 and another name, so a
        // client meets it when it is already logged in.
        replies.push_back(FrameWriter::Frame(1, 71, LoginReplyBody(666, u"Intruder", kServerTime)));
    }
    if (config.enterScene)
    {
        // Scene entry is the last step of the login, so the rows and flags have been sent before
        // the client is told to load the map.
        replies.push_back(EnterSceneFrame(config.map));
        Log("2/1 enter map " + std::to_string(config.map));
        // The scene's event script: queued (18/24), then started (18/1 code 1), at the first entry.
        int32_t script = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Taken and zeroed in one step under the lock, so the script starts at the first entry
            // only; a later login to the same world finds 0 and sends neither frame.
            script = std::exchange(m_ScriptStart, 0);
        }
        if (script != 0)
        {
            replies.push_back(FrameWriter().PutUInt32(static_cast<uint32_t>(script)).Frame(18, 24));
            replies.push_back(FrameWriter().PutByte(1).Frame(18, 1));
            Log("18/24 queued script " + std::to_string(script) + ", started");
        }
    }
    return replies;
}

std::vector<uint8_t> LoopbackGameWorld::EnterSceneFrame(uint16_t map)
{
    // A body of 21 bytes: the map, the entry position as two floats, and fixed values. The empty
    // text at the end still writes its 2-byte count.
    FrameWriter body;
    body.PutUInt16(map).PutSingle(kEntryX).PutSingle(kEntryZ).PutByte(1).PutUInt32(0xFFFFFFFFu).PutByte(0);
    body.PutUInt16(0).PutBool(false).PutText(u"");
    return body.Frame(2, 1);
}

namespace
{
// One item row (54 bytes): id, count (two bytes), pair[2], slots[4] of two 16-bit values,
// owner, bonus, a 32-bit value, a byte, 23 bytes.
void PutItemRow(FrameWriter& w, uint16_t id, uint8_t count, uint8_t owner)
{
    // The count is followed by a zero byte because the field is two bytes wide while the parameter
    // holds one.
    w.PutUInt16(id).PutByte(count).PutByte(0).PutUInt16(0).PutUInt16(0);
    for (int i = 0; i < 4; ++i)
        w.PutUInt16(0).PutUInt16(0);
    w.PutByte(owner).PutByte(0).PutInt32(0).PutByte(0).PutBytes(std::vector<uint8_t>(23, 0));
}

// One unit row (72 bytes): unit id, in-formation byte, star rank, the level block (level, 16
// bits unused, experience), 8 bytes, 4 skill pairs, two blocks of five 16-bit values, a 32-bit
// value, 8 bytes, 4 bytes.
void PutUnitRow(FrameWriter& w, uint16_t id, uint8_t inFormation, uint8_t rank, uint16_t level, uint32_t exp)
{
    w.PutUInt16(id).PutByte(inFormation).PutByte(rank).PutUInt16(level).PutUInt16(0).PutUInt32(exp);
    w.PutBytes(std::vector<uint8_t>(8, 0));
    // Only the first of the four skill pairs is filled: unit 12 gets skill 112 with the value 1,
    // the others stay 0 and 0.
    for (int i = 0; i < 4; ++i)
        w.PutUInt16(static_cast<uint16_t>(i == 0 ? 100 + id : 0)).PutUInt16(static_cast<uint16_t>(i == 0 ? 1 : 0));
    for (int i = 0; i < 10; ++i)
        w.PutUInt16(0);
    w.PutInt32(0).PutBytes(std::vector<uint8_t>(8, 0)).PutBytes(std::vector<uint8_t>(4, 0));
}
} // namespace

std::vector<uint8_t> LoopbackGameWorld::ItemPutFrame(uint16_t key, uint16_t id, uint8_t count)
{
    FrameWriter row;
    // One row with its key, in the same 54-byte form as the rows of the bag list, so this body is
    // always 58 bytes. The owner byte is 255, as in two of the starting rows.
    row.PutByte(1).PutUInt16(key).PutByte(1);
    PutItemRow(row, id, count, 255);
    return row.Frame(3, 2);
}

// Builds the frames that describe the player in the order item list, unit list, flag blocks, and
// last the single flag change. That change comes after the blocks because they carry the whole
// flag set it adds to.
LoopbackGameWorld::Frames LoopbackGameWorld::PlayerRowFrames(uint16_t level, uint16_t loginFlag)
{
    Frames frames;
    FrameWriter items;
    // The count sent and the size of the table below both come from kWorldItems. Raising the
    // constant without adding a row would send a row of zeros.
    items.PutUInt16(kWorldBagCapacity).PutUInt16(kWorldItems);
    const struct
    {
        uint16_t key, id;
        uint8_t count, owner;
    } itemRows[kWorldItems] = {{kWorldItemKeys[0], 301, 1, 0}, {kWorldItemKeys[1], 302, 5, 255}, {kWorldItemKeys[2], 310, 1, 255}};
    for (const auto& row : itemRows)
    {
        items.PutUInt16(row.key);
        PutItemRow(items, row.id, row.count, row.owner);
    }
    frames.push_back(items.Frame(3, 1));
    FrameWriter units;
    units.PutUInt16(kWorldUnits).PutUInt16(kWorldUnits);
    const struct
    {
        // Only the first unit follows the configured level; the other two are fixed at 8 and 5.
        uint16_t slot, id;
        uint8_t rank;
        uint16_t level;
    } unitRows[kWorldUnits] = {{0, 1, 0, level}, {1, 12, 3, 8}, {2, 13, 4, 5}};
    for (const auto& row : unitRows)
    {
        units.PutUInt16(row.slot);
        // The unit in slot 0 is the one in formation. Experience is made from the level, 8 giving
        // 8000, and the unsigned factor keeps the product in 32 bits up to level 65535.
        PutUnitRow(units, row.id, row.slot == 0 ? 1 : 0, row.rank, row.level, 1000u * row.level);
    }
    frames.push_back(units.Frame(4, 1));
    // The progress bytes (all 0) and the second flag set with flags 1 to 3.
    std::vector<uint8_t> blocks(1024, 0);
    // The second set begins at byte 512, and flags count from 1, so flags 1, 2 and 3 are the bits
    // 1 + 2 + 4 = 7 of its first byte.
    blocks[512] = 0x07;
    frames.push_back(FrameWriter().PutByte(1).PutCompressed(blocks).Frame(6, 2));
    if (loginFlag != 0)
        frames.push_back(FlagChangeFrame(1, loginFlag));
    return frames;
}

std::vector<uint8_t> LoopbackGameWorld::FlagChangeFrame(uint8_t op, uint16_t bit)
{
    // The body is 7 bytes: a zero, the operation and the flag number as it is, not as a byte and
    // bit. The login passes operation 1 to set its flag.
    return FrameWriter().PutUInt32(0).PutByte(op).PutUInt16(bit).Frame(6, 1);
}

LoopbackGameWorld::Frames LoopbackGameWorld::Create(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const std::u16string name = body.Text();
    // Refused with 4 when the text is cut off, empty or longer than kMaxNameUnits; nothing is
    // stored then.
    if (body.IsShort() || name.empty() || name.size() > size_t(kMaxNameUnits))
    {
        Log("1/72 create: refused");
        return {FrameWriter().PutByte(4).Frame(1, 72)};
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The name is kept as printable ASCII, each other code unit turned into "?", so "Zoë" is
        // stored as "Zo?" and the next login sends that. A second creation replaces the name.
        m_Config.character = Printable(name);
        m_Config.created = true;
    }
    Log("1/72 create " + Printable(name) + ": created");
    return {FrameWriter().PutByte(1).Frame(1, 72)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::QuickAccount(const LoopbackGameServer::ReceivedFrame&)
{
    int32_t number;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Counted up under the lock, so each request gets a number and thus an account name of its
        // own: guest_1, then guest_2.
        number = ++m_QuickAccounts;
    }
    const std::u16string account = Widen("guest_" + std::to_string(number));
    const std::u16string password = Widen("pw-" + std::to_string(number * 7919));
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Login looks through this list, so the pair has to be stored before the reply that tells
        // the client about it leaves.
        m_Issued.emplace_back(account, password);
    }
    Log("1/80 quick account: " + Printable(account));
    // The clock follows, as after every session request.
    return {FrameWriter().PutByte(1).PutText(account).PutText(password).PutByte(1).Frame(1, 80),
            FrameWriter().PutDouble(kServerTime).Frame(1, 99)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::Move(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const float x = body.Single();
    const float z = body.Single();
    // Values that are not finite are refused along with short bodies, since the position would be
    // echoed back as it came. A refused move gets no answer frame at all, only the log line.
    if (body.IsShort() || !std::isfinite(x) || !std::isfinite(z))
    {
        Log("2/6 move: refused (" + std::to_string(request.body.size()) + " bytes)");
        return {};
    }
    char line[64];
    // A very large float needs some 40 digits in this format, so the line can be longer than the
    // buffer; snprintf then cuts it and still ends it with a zero.
    std::snprintf(line, sizeof(line), "2/6 move (%.2f, %.2f)", x, z);
    Log(line);
    int32_t id;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        id = m_Config.characterId;
    }
    // The server's own 2/6 for the player: no approach, no speed bonus.
    return {FrameWriter().PutInt32(id).PutSingle(x).PutSingle(z).PutByte(0).PutInt32(0).Frame(2, 6)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::UseItem(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint16_t id = body.UInt16();
    const uint16_t amount = body.UInt16();
    // The exact size is asked for, so a body with bytes left over is refused like a short one. The
    // bag is not consulted: any item id with an amount above 0 succeeds.
    const bool valid = request.body.size() == 4 && amount != 0;
    Log("3/3 use " + std::to_string(id) + " x" + std::to_string(amount) + ": result " + (valid ? "1" : "0"));
    return {FrameWriter().PutByte(valid ? 1 : 0).Frame(3, 3)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::SaveLayout(const LoopbackGameServer::ReceivedFrame& request)
{
    const size_t size = request.body.size();
    const size_t count = size == 0 ? 0 : request.body[0];
    // The body is a count byte and then 4 bytes per slot, so 2 slots need exactly 9 bytes. An
    // empty body counts as 0 slots but has size 0 instead of 1, and is refused.
    bool valid = size == 1 + 4 * count;
    // Looks at the second byte of each slot entry, offsets 2 and 6 for two slots, which must not
    // exceed 9. The size test before it keeps the index inside the body, and the loop ends at the
    // first bad slot.
    for (size_t i = 0; valid && i < count; ++i)
        valid = request.body[1 + 4 * i + 1] <= 9;
    Log("3/5 layout " + std::to_string(count) + " slots: result " + (valid ? "1" : "0"));
    return {FrameWriter().PutByte(valid ? 1 : 0).Frame(3, 5)};
}

std::vector<LoopbackGameWorld::WorldTimedEffect> LoopbackGameWorld::DefaultTimedEffects()
{
    // The end times are fixed offsets from kServerTime, the same constant the login sends as its
    // clock, so the list does not depend on when the program runs.
    return {{0, 31, kServerTime + 1.0 / 24.0}, {3, 32, kServerTime + 1.0}};
}

void LoopbackGameWorld::SetTimedEffects(const std::vector<WorldTimedEffect>& effects)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces the whole list without telling the client, which sees the change with its next
    // 4/116 request.
    m_TimedEffects = effects;
}

std::vector<uint8_t> LoopbackGameWorld::TimedEffectsBody(const std::vector<WorldTimedEffect>& effects)
{
    FrameWriter w;
    // The count is one byte, so a list must stay within 255 effects. Each takes 11 bytes: two
    // effects make a body of 23.
    w.PutByte(static_cast<uint8_t>(effects.size()));
    for (const WorldTimedEffect& effect : effects)
        w.PutByte(effect.slot).PutUInt16(effect.effectId).PutDouble(effect.end);
    return w.Body();
}

LoopbackGameWorld::Frames LoopbackGameWorld::EffectList()
{
    std::vector<WorldTimedEffect> effects;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        effects = m_TimedEffects;
    }
    Log("4/116 effects: " + std::to_string(effects.size()));
    return {FrameWriter::Frame(4, 116, TimedEffectsBody(effects))};
}

LoopbackGameWorld::Frames LoopbackGameWorld::RemoveEffect(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint8_t slot = body.Byte();
    const uint16_t id = body.UInt16();
    // The results are 1 for removed, 2 for a body of the wrong size, and 3 when no held effect has
    // both this slot and this id. A right slot with another id therefore removes nothing.
    int result = 2;
    if (request.body.size() == 3)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto held = std::find_if(m_TimedEffects.begin(), m_TimedEffects.end(),
                                       [&](const WorldTimedEffect& effect) { return effect.slot == slot && effect.effectId == id; });
        result = held != m_TimedEffects.end() ? 1 : 3;
        if (held != m_TimedEffects.end())
            m_TimedEffects.erase(held);
    }
    Log("4/117 remove " + std::to_string(slot) + " (" + std::to_string(id) + "): result " + std::to_string(result));
    Frames frames;
    // The slot emptied first, so that the client's list has lost the effect when the result comes.
    if (result == 1)
        frames.push_back(FrameWriter::Frame(4, 116, TimedEffectsBody({{slot, 0, 0.0}})));
    frames.push_back(FrameWriter().PutByte(static_cast<uint8_t>(result)).Frame(4, 117));
    return frames;
}

LoopbackGameWorld::Frames LoopbackGameWorld::BoardFetch(const LoopbackGameServer::ReceivedFrame&)
{
    // Result 1, then each slot {slot, category, pool row, expiry}.
    FrameWriter w;
    // The count comes from the size of kBoardRows, so rows can be added there without a change
    // here; the slot number is the index in that array, which BoardFeed uses again.
    w.PutByte(1).PutByte(static_cast<uint8_t>(std::size(kBoardRows)));
    for (size_t i = 0; i < std::size(kBoardRows); ++i)
        w.PutByte(static_cast<uint8_t>(i)).PutByte(kBoardCategory).PutUInt16(kBoardRows[i]).PutDouble(kServerTime + 1.0);
    Log("3/21 board: " + std::to_string(std::size(kBoardRows)) + " slots");
    return {w.Frame(3, 21)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::BoardFeed(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint16_t row = body.UInt16();
    const uint16_t item = body.UInt16();
    const uint16_t amount = body.UInt16();
    // Checks the form only. A row that is not on the board still gets result 1, but no progress
    // frame, as the loop finds no slot for it.
    const bool valid = request.body.size() == 6 && amount != 0;
    Record(request);
    Frames frames;
    std::string progress;
    for (size_t slot = 0; valid && slot < std::size(kBoardRows); ++slot)
    {
        if (kBoardRows[slot] != row)
            continue;
        // Stays 0 for an item that is no board material, so the feed succeeds and the slot's
        // unchanged progress is sent.
        uint32_t perUnit = 0;
        for (const BoardMaterial& material : kBoardMaterials)
            if (material.item == item)
                perUnit = material.perUnit;
        uint16_t value = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Progress 100 fed with 3 of a material worth 10 becomes 130. The sum is formed in 32
            // bits and held at 65535, as a plain cast would wrap it back to a small number.
            // Progress belongs to the world, so it survives a new login.
            value = static_cast<uint16_t>(std::min<uint32_t>(m_BoardProgress[slot] + perUnit * amount, UINT16_MAX));
            m_BoardProgress[slot] = value;
        }
        // The slot's new progress (4/113: one slot) goes before the result.
        frames.push_back(FrameWriter().PutByte(1).PutByte(static_cast<uint8_t>(slot)).PutUInt16(value).Frame(4, 113));
        progress = ", progress " + std::to_string(value);
    }
    Log("3/22 feed row " + std::to_string(row) + ": " + std::to_string(item) + " x" + std::to_string(amount) + ": result " +
        (valid ? "1" : "0") + progress);
    frames.push_back(FrameWriter().PutByte(valid ? 1 : 0).Frame(3, 22));
    return frames;
}

// Sets the rule for each request the world answers, partly here and partly through the group
// installers called below. An id without a rule or a scripted reply gets no answer, and a client
// waiting for it runs into its own timeout. The server keeps one rule per id, so setting an id
// twice leaves the later one.
void LoopbackGameWorld::Install()
{
    // Sets the rule and notes its id, because the destructor takes off exactly the ids in
    // m_Installed. A rule set past this helper would stay on the server with a dangling this.
    auto rule = [this](uint8_t group, uint8_t subtype, LoopbackGameServer::ReplyRule answer) {
        m_Server.SetReplyRule(group, subtype, std::move(answer));
        m_Installed.emplace_back(group, subtype);
    };
    // Answers the configured value whatever account is named; the name is used only in the log.
    rule(1, 50, [this](const LoopbackGameServer::ReceivedFrame& request) {
        WorldBodyReader body(request.body);
        const std::u16string account = body.Text();
        uint16_t value;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            value = m_Config.probeValue;
        }
        Log("1/50 probe " + Printable(account) + ": " + std::to_string(value));
        return Frames{FrameWriter().PutUInt16(value).Frame(1, 50)};
    });
    rule(1, 71, [this](const LoopbackGameServer::ReceivedFrame& request) { return Login(request); });
    rule(1, 72, [this](const LoopbackGameServer::ReceivedFrame& request) { return Create(request); });
    rule(1, 80, [this](const LoopbackGameServer::ReceivedFrame& request) { return QuickAccount(request); });
    rule(2, 6, [this](const LoopbackGameServer::ReceivedFrame& request) { return Move(request); });
    rule(2, 2, [this](const LoopbackGameServer::ReceivedFrame&) {
        uint16_t map;
        bool social = false;
        bool others = false;
        uint32_t ownId = 0;
        std::u16string ownName;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // All fields are copied in one locked block, so the map, the switches and the
            // character belong to the same moment, and Log can take the lock afterwards.
            map = m_Config.map;
            social = m_Config.social;
            others = m_Config.otherPlayers;
            ownId = static_cast<uint32_t>(m_Config.characterId);
            ownName = Widen(m_Config.character);
        }
        Log("2/2 arrived on map " + std::to_string(map) + ": " + std::to_string(others ? kOtherActorCount : 0) +
            " other actors, " + std::to_string(kSceneUnits) + " units, 1 map object, 1 area");
        // The scene's other players, its units, its map object and its area.
        FrameWriter units;
        units.PutByte(kSceneUnits);
        // Ids count up from kFirstSceneUnitId and the third field from 31; the units stand in a
        // row 5 apart, at x 60, 65, 70 and so on with z 75.
        for (uint16_t i = 0; i < kSceneUnits; ++i)
            units.PutUInt16(static_cast<uint16_t>(kFirstSceneUnitId + i)).PutUInt16(0).PutUInt16(static_cast<uint16_t>(31 + i))
                .PutUInt16(0).PutSingle(60.0f + 5.0f * i).PutSingle(75.0f).PutInt32(0);
        FrameWriter objects;
        objects.PutByte(1).PutUInt16(kMapObjectId).PutUInt16(kMapObjectType).PutSingle(kMapObjectX).PutSingle(kMapObjectZ);
        FrameWriter areas;
        // One area with its id and the four bounds from kSceneArea in array order; the leading
        // byte is the number of areas and has to match what follows.
        areas.PutByte(1).PutUInt16(kSceneAreaId).PutInt32(0);
        areas.PutInt32(kSceneArea[0]).PutInt32(kSceneArea[1]).PutInt32(kSceneArea[2]).PutInt32(kSceneArea[3]).PutUInt32(0);
        // The arrival's own answer (an empty 2/2) first: the client waits for it as for any reply.
        Frames frames{FrameWriter().Frame(2, 2), others ? FrameWriter::Frame(2, 3, SceneActorsBody(ownId, ownName)) : FrameWriter().PutUInt16(0).Frame(2, 3), units.Frame(2, 7),
                      objects.Frame(2, 31), areas.Frame(2, 30)};
        // Chat lines come last, after the frames that fill the scene.
        if (social)
            for (std::vector<uint8_t>& line : ChatLineFrames())
                frames.push_back(std::move(line));
        return frames;
    });
    // A started script's reports: its queued start (18/3) and its end (18/254), each answered 1.
    for (const uint8_t report : {uint8_t{3}, uint8_t{254}})
        rule(18, report, [this, report](const LoopbackGameServer::ReceivedFrame& request) {
            // Both reports carry the script's id, which is logged but not compared with the one
            // that was started. A body too short for it gets no answer.
            WorldBodyReader body(request.body);
            const int32_t script = body.Int32();
            if (body.IsShort())
            {
                Log("18/" + std::to_string(report) + " report: refused");
                return Frames{};
            }
            Log("18/" + std::to_string(report) + " script " + std::to_string(script) + ": result 1");
            return Frames{FrameWriter().PutByte(1).Frame(18, report)};
        });
    // These installers run before the rules below them, so where an id were set in both places the
    // one below would hold.
    InstallVariableRules();
    InstallLineupRules();
    InstallActivityRules();
    InstallPaidRules();
    rule(3, 3, [this](const LoopbackGameServer::ReceivedFrame& request) { return UseItem(request); });
    rule(3, 5, [this](const LoopbackGameServer::ReceivedFrame& request) { return SaveLayout(request); });
    rule(3, 21, [this](const LoopbackGameServer::ReceivedFrame& request) { return BoardFetch(request); });
    rule(3, 22, [this](const LoopbackGameServer::ReceivedFrame& request) { return BoardFeed(request); });
    rule(4, 116, [this](const LoopbackGameServer::ReceivedFrame&) { return EffectList(); });
    rule(4, 117, [this](const LoopbackGameServer::ReceivedFrame& request) { return RemoveEffect(request); });
    rule(4, 25, [this](const LoopbackGameServer::ReceivedFrame&) {
        Log("4/25 slot levels: 0");
        // A count of 0 is a complete answer; leaving the request unanswered would keep the client
        // waiting.
        return Frames{FrameWriter().PutByte(0).Frame(4, 25)};
    });
    // The task data (asked for at every login), a done task's report and the talent point total
    // (the main screen's function badge asks for it): the client waits for each, and unanswered
    // they timed out as a lost connection ten seconds later.
    rule(4, 17, [this](const LoopbackGameServer::ReceivedFrame&) {
        bool social = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            social = m_Config.social;
        }
        // A social world names the first daily tasks of the demo's task table.
        FrameWriter tasks;
        // The count and the loop below both depend on social, so a world without it sends a single
        // zero byte and no ids.
        tasks.PutByte(social ? static_cast<uint8_t>(std::size(kSocialTasks)) : 0);
        for (uint16_t task : kSocialTasks)
            if (social)
                tasks.PutUInt16(task);
        Log("4/17 tasks: " + std::to_string(social ? std::size(kSocialTasks) : 0));
        return Frames{tasks.Frame(4, 17)};
    });
    rule(4, 18, [this](const LoopbackGameServer::ReceivedFrame& request) {
        // Read by hand, low byte first: 2C 01 is task 300. A body under 2 bytes is logged as task
        // 0 and still answered with 1, so the client is not left waiting.
        const uint16_t task = request.body.size() >= 2 ? static_cast<uint16_t>(request.body[0] | request.body[1] << 8) : 0;
        Log("4/18 task " + std::to_string(task) + " done: 1");
        return Frames{FrameWriter().PutByte(1).Frame(4, 18)};
    });
    rule(4, 60, [this](const LoopbackGameServer::ReceivedFrame&) {
        Log("4/60 talent points: 0");
        return Frames{FrameWriter().PutUInt16(0).Frame(4, 60)};
    });
    InstallPartyRules();
    InstallChatRules();
    InstallGuildRules();
    InstallBattleRules();
    InstallMarketRules();
    InstallBoardRules();
    InstallActorRules();
    InstallSocialRules();
    rule(1, 78, [this](const LoopbackGameServer::ReceivedFrame&) {
        Log("1/78 start choice: confirmed");
        return Frames{FrameWriter().PutByte(2).Frame(1, 78)};
    });
    // Recorded, and acknowledged with a frame of their own id.
    struct Acknowledged
    {
        uint8_t subtype;
        const char* what;
    };
    // The entries live in a temporary list that ends with the loop, while the rules stay on the
    // server. That is why the subtype and the text are copied into locals first and captured by
    // value.
    for (const Acknowledged& entry : {Acknowledged{60, "push token"}, Acknowledged{86, "creation follow-up"},
                                      Acknowledged{100, "text submission"}, Acknowledged{101, "problem report"},
                                      Acknowledged{9, "logout"}})
    {
        const uint8_t subtype = entry.subtype;
        const std::string what = entry.what;
        rule(1, subtype, [this, subtype, what](const LoopbackGameServer::ReceivedFrame& request) {
            // The body is kept for GetRecorded, while the log gets only its size, so what a user
            // submitted does not show in the output.
            Record(request);
            Log(Id(1, subtype) + " " + what + ": " + std::to_string(request.body.size()) + " bytes recorded");
            // Logout is the exception: it is recorded and logged but gets no frame back.
            if (subtype == 9)
                return Frames{};
            if (subtype == 86)
                return Frames{FrameWriter().Frame(1, 86)};
            // This id is answered with three zero bytes, where 86 and 101 get an empty body and 60
            // a single 1.
            if (subtype == 100)
                return Frames{FrameWriter().PutUInt16(0).PutByte(0).Frame(1, 100)};
            if (subtype == 60)
                return Frames{FrameWriter().PutByte(1).Frame(1, 60)};
            // Whatever has no case above ends here and is answered as 1/101, so an id added to the
            // list needs a case of its own.
            return Frames{FrameWriter().Frame(1, 101)};
        });
    }
}
