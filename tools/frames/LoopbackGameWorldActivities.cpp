// The loopback world's activities and achievements: the timed activities it keeps (id, kind,
// start and end as server times), its answers to the activity requests of group 15 (15/1 all
// records, 15/2 one record (the step chain's progress entry and the monthly sign-in's among them)
// or "unavailable", 15/3
// use, 15/4 claim, 15/101 the remote value of window 88's and the task grid's conditions or a
// board's own entry, 15/24 the timed gifts' and the counter reward's
// state), to the crafting window's make request (3/26), to
// the scene upgrade choice (3/60: result 1 for a positive entry id, then 3/62 setting the level
// table's first byte to 0x21, slot 1 at level 1 and slot 2 at level 2; else result 2), to the
// achievement report (4/14) and to the achievement reward claim (4/15).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <chrono>
#include <string>

namespace
{
uint16_t WorldUInt16(const std::vector<uint8_t>& body, size_t at)
{
    return body.size() >= at + 2 ? static_cast<uint16_t>(body[at] | body[at + 1] << 8) : 0;
}

void PutActivityRecord(FrameWriter& w, const LoopbackGameWorld::WorldActivity& activity)
{
    w.PutByte(activity.kind).PutByte(0).PutByte(activity.state).PutByte(0).PutUInt32(0);
    w.PutDouble(activity.start).PutDouble(activity.end).PutDouble(activity.start).PutDouble(activity.end);
    w.PutByte(0);
    for (uint32_t value : activity.values)
        w.PutUInt32(value);
}
} // namespace

std::vector<LoopbackGameWorld::WorldActivity> LoopbackGameWorld::DefaultActivities()
{
    // Running around the world's clock: the prize track (15, kind 1), the level rewards (11,
    // kind 2) and the fund (10, kind 3); the event of id 20 (kind 4) has ended.
    return {{15, 1, 1, kServerTime - 1.0, kServerTime + 2.0},
            {11, 2, 1, kServerTime - 3.0, kServerTime + 5.25},
            {10, 3, 1, kServerTime - 0.5, kServerTime + 0.5},
            {20, 4, 0, kServerTime - 9.0, kServerTime - 2.0}};
}

std::vector<LoopbackGameWorld::WorldActivity> LoopbackGameWorld::Window88Activities(uint8_t firstKey)
{
    // The ids window 88's kinds 1 to 7 are served by; kinds 8 to 18 are served by kind + 46.
    static constexpr uint16_t kFirstSeven[] = {11, 12, 10, 15, 9, 14, 13};
    std::vector<WorldActivity> activities;
    for (int kind = 1; kind <= 18; ++kind)
        activities.push_back({kind <= 7 ? kFirstSeven[kind - 1] : static_cast<uint16_t>(kind + 46),
                              static_cast<uint8_t>(firstKey + kind - 1), 1, kServerTime - 1.0, kServerTime + kHubActivityDays});
    return activities;
}

void LoopbackGameWorld::SetActivities(const std::vector<WorldActivity>& activities)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Activities = activities;
}

std::vector<uint8_t> LoopbackGameWorld::ActivityListBody(const std::vector<WorldActivity>& activities)
{
    FrameWriter w;
    w.PutByte(static_cast<uint8_t>(activities.size()));
    for (const WorldActivity& activity : activities)
        PutActivityRecord(w, activity);
    return w.Body();
}

LoopbackGameWorld::Frames LoopbackGameWorld::ActivityRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    std::vector<WorldActivity> activities;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        activities = m_Activities;
    }
    if (request.subtype == 1)
    {
        Log("15/1 activities: " + std::to_string(activities.size()));
        return {FrameWriter::Frame(15, 1, ActivityListBody(activities))};
    }
    const uint16_t id = WorldUInt16(request.body, 0);
    activities.push_back(ChainProgressActivity());
    activities.push_back(SignInActivity());
    for (const WorldActivity& activity : activities)
        if (activity.id == id && request.body.size() == 2)
        {
            Log("15/2 activity " + std::to_string(id) + ": kind " + std::to_string(activity.kind));
            // The record, then the request's own reply (result 1, which the client passes over)
            // that ends its wait.
            return {FrameWriter::Frame(15, 1, ActivityListBody({activity})), FrameWriter().PutByte(1).PutUInt16(id).Frame(15, 2)};
        }
    Log("15/2 activity " + std::to_string(id) + ": unavailable");
    return {FrameWriter().PutByte(2).PutUInt16(id).Frame(15, 2)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::ActivityAction(const LoopbackGameServer::ReceivedFrame& request)
{
    const uint16_t value = WorldUInt16(request.body, 0);
    if (value == kSignInEntry && request.body.size() >= 2)
        return SignInAction(request);
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const WorldActivity& activity : m_Activities)
            known = known || (activity.id == value && activity.end > kServerTime);
    }
    // Unknown or ended: result 3 (the activity is not open).
    const uint8_t result = request.body.size() >= 2 && known ? 1 : 3;
    const std::string what = request.subtype == 3 ? " use " : " claim ";
    Log("15/" + std::to_string(request.subtype) + what + std::to_string(value) + " (" +
        std::to_string(request.body.size() - (request.body.size() >= 2 ? 2 : 0)) + " bytes): result " +
        std::to_string(result));
    FrameWriter reply;
    reply.PutByte(result).PutUInt16(value);
    if (request.subtype == 4 && result == 1 && value == 19)
        reply.PutByte(request.body.size() > 2 ? request.body[2] : 0);
    if (request.subtype == 4 && result == 1 && value == 20)
        reply.PutByte(request.body.size() > 2 ? request.body[2] : 0).PutBool(true);
    return {reply.Frame(15, request.subtype)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::RemoteValueRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    if (request.body.size() != 3)
    {
        Log("15/101 value: refused (" + std::to_string(request.body.size()) + " bytes)");
        return {};
    }
    const uint8_t kind = request.body[0];
    const uint16_t id = WorldUInt16(request.body, 1);
    if (kind != kRemoteValueKind)
    {
        // A board's own entry: the character's place and score among every board's entries.
        GameWorldConfig config;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            config = m_Config;
        }
        const uint32_t character = static_cast<uint32_t>(config.characterId);
        const std::vector<WorldBoardEntry> entries = BoardEntries(character, WidenName(config.character), config.level);
        uint16_t place = 0;
        uint32_t score = 0;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].id == character)
            {
                place = static_cast<uint16_t>(i + 1);
                score = entries[i].score;
            }
        Log("15/101 board " + std::to_string(id) + ": place " + std::to_string(place) + ", score " + std::to_string(score));
        return {FrameWriter().PutByte(kind).PutUInt16(id).PutUInt16(place).PutUInt32(score).Frame(15, 101)};
    }
    const uint16_t value = id == 18 ? kRemoteValue : 0;
    Log("15/101 value " + std::to_string(id) + ": " + std::to_string(value));
    return {FrameWriter().PutByte(kind).PutUInt16(id).PutUInt16(value).PutUInt32(0).Frame(15, 101)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::MakeRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    const uint8_t mode = request.body.empty() ? 0 : request.body[0];
    const uint16_t recipe = WorldUInt16(request.body, 1);
    const uint8_t result = request.body.size() >= 4 && mode != 0 && recipe != 0 ? 1 : 2;
    Log("3/26 make " + std::to_string(recipe) + " (mode " + std::to_string(mode) + "): result " + std::to_string(result));
    return {FrameWriter().PutByte(result).Frame(3, 26)};
}

LoopbackGameWorld::WorldActivity LoopbackGameWorld::ChainProgressActivity()
{
    WorldActivity chain{kChainProgressEntry, 1, 1, kServerTime - 1.0, kServerTime + kHubActivityDays};
    chain.values[0] = kChainCounter;
    chain.values[2] = kChainSteps;
    return chain;
}

namespace
{
// The world clock's sign-in day as a date: OLE Automation dates count from 30 December 1899, and a
// sign-in day starts at 06:00.
constexpr std::chrono::sys_days kOleEpoch{std::chrono::year{1899} / std::chrono::December / 30};
constexpr double kSignInDayStart = 6.0 / 24.0;
std::chrono::year_month_day SignInDate()
{
    return std::chrono::year_month_day{kOleEpoch + std::chrono::days{static_cast<int>(LoopbackGameWorld::kServerTime - kSignInDayStart)}};
}
} // namespace

int32_t LoopbackGameWorld::SignInToday() { return static_cast<int32_t>(static_cast<unsigned>(SignInDate().day())); }

LoopbackGameWorld::WorldActivity LoopbackGameWorld::SignInActivity()
{
    // The sign-in month's first day and the next month's, from 06:00.
    using namespace std::chrono;
    const year_month_day today = SignInDate();
    const sys_days first{today.year() / today.month() / 1};
    const sys_days next{(today.year() / today.month() + months{1}) / 1};
    return {kSignInEntry, kSignInKind, 1, static_cast<double>((first - kOleEpoch).count()) + kSignInDayStart,
            static_cast<double>((next - kOleEpoch).count()) + kSignInDayStart};
}

LoopbackGameWorld::WorldActivity LoopbackGameWorld::TimedGiftCounterActivity()
{
    return {21, 4, 1, kServerTime - 1.0, kServerTime + kHubActivityDays};
}

LoopbackGameWorld::Frames LoopbackGameWorld::TimedGiftState(const LoopbackGameServer::ReceivedFrame& request)
{
    const uint8_t mode = request.body.size() == 1 ? request.body[0] : 0;
    if (mode == 1)
    {
        Log("15/24 gifts: " + std::to_string(kGiftElapsed) + " s, marks " + std::to_string(kGiftMarks));
        return {FrameWriter().PutByte(1).PutUInt32(kGiftElapsed).PutByte(kGiftMarks).Frame(15, 24)};
    }
    if (mode == 2)
    {
        Log("15/24 counter: " + std::to_string(kCounterElapsed) + " s, " + std::to_string(kCounterCount) + " today");
        return {FrameWriter().PutByte(2).PutUInt32(kCounterElapsed).PutUInt16(kCounterCount).Frame(15, 24)};
    }
    Log("15/24 state: refused (" + std::to_string(request.body.size()) + " bytes, mode " + std::to_string(mode) + ")");
    return {};
}

void LoopbackGameWorld::InstallActivityRules()
{
    m_Activities = DefaultActivities();
    for (uint8_t subtype : {uint8_t{1}, uint8_t{2}})
        m_Server.SetReplyRule(15, subtype, [this](const LoopbackGameServer::ReceivedFrame& request) { return ActivityRequest(request); });
    for (uint8_t subtype : {uint8_t{3}, uint8_t{4}})
        m_Server.SetReplyRule(15, subtype, [this](const LoopbackGameServer::ReceivedFrame& request) { return ActivityAction(request); });
    // An achievement reached: answered with result 0 and the row id for a two-byte body.
    m_Server.SetReplyRule(4, 14, [this](const LoopbackGameServer::ReceivedFrame& request) {
        const uint16_t id = WorldUInt16(request.body, 0);
        const uint8_t result = request.body.size() == 2 && id != 0 ? 0 : 1;
        Log("4/14 reached " + std::to_string(id) + ": result " + std::to_string(result));
        return Frames{FrameWriter().PutByte(result).PutUInt16(id).Frame(4, 14)};
    });
    // A title worn (UInt16 title id; 0 takes it off): the character's actor wears it, told back as
    // 4/118 with the character's id; a body of another size is refused and not answered.
    m_Server.SetReplyRule(4, 118, [this](const LoopbackGameServer::ReceivedFrame& request) {
        if (request.body.size() != 2)
        {
            Log("4/118 title: refused (" + std::to_string(request.body.size()) + " bytes)");
            return Frames{};
        }
        const uint16_t title = WorldUInt16(request.body, 0);
        int32_t character = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            character = m_Config.characterId;
        }
        Log("4/118 title " + std::to_string(title) + (title == 0 ? ": taken off" : ": worn"));
        return Frames{FrameWriter().PutUInt32(static_cast<uint32_t>(character)).PutUInt16(title).Frame(4, 118)};
    });
    // A reward claimed: the same answer for the claim.
    m_Server.SetReplyRule(4, 15, [this](const LoopbackGameServer::ReceivedFrame& request) {
        const uint16_t id = WorldUInt16(request.body, 0);
        const uint8_t result = request.body.size() == 2 && id != 0 ? 0 : 1;
        Log("4/15 claimed " + std::to_string(id) + ": result " + std::to_string(result));
        return Frames{FrameWriter().PutByte(result).PutUInt16(id).Frame(4, 15)};
    });
    m_Server.SetReplyRule(15, 101, [this](const LoopbackGameServer::ReceivedFrame& request) { return RemoteValueRequest(request); });
    m_Server.SetReplyRule(3, 26, [this](const LoopbackGameServer::ReceivedFrame& request) { return MakeRequest(request); });
    m_Server.SetReplyRule(15, 24, [this](const LoopbackGameServer::ReceivedFrame& request) { return TimedGiftState(request); });
    m_Server.SetReplyRule(3, 60, [this](const LoopbackGameServer::ReceivedFrame& request) {
        const int16_t entry = static_cast<int16_t>(WorldUInt16(request.body, 0));
        const uint8_t result = request.body.size() == 2 && entry > 0 ? 1 : 2;
        Log("3/60 select " + std::to_string(entry) + ": result " + std::to_string(result));
        Frames frames{FrameWriter().PutByte(result).Frame(3, 60)};
        if (result == 1)
            frames.push_back(FrameWriter().PutByte(1).PutByte(0x21).Frame(3, 62));
        return frames;
    });
    for (uint8_t subtype : {uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}, uint8_t{24}, uint8_t{101}})
        m_Installed.emplace_back(15, subtype);
    m_Installed.emplace_back(4, 14);
    m_Installed.emplace_back(4, 15);
    m_Installed.emplace_back(4, 118);
    m_Installed.emplace_back(3, 26);
    m_Installed.emplace_back(3, 60);
}
