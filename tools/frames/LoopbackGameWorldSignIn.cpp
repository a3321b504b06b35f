// The loopback world's monthly sign-in: today's sign-in (15/3 of entry 1), a signed day's tier
// bonus (15/4 of entry 1 and the day's index) and the make-up of a missed day (paid action 9), over
// the demo tables' days and reward packages, as a server plays them for the client's steps: the
// flags and counters the client reads again after the reply, the package granted, the price
// charged.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/tables/ListRowTableFiles.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
// A 4/103 that sets the player's flag.
std::vector<uint8_t> FlagSetFrame(uint16_t flag) { return FrameWriter().PutByte(1).PutUInt16(flag).Frame(4, 103); }

std::vector<uint8_t> SignInReply(uint8_t subtype, uint8_t result)
{
    return FrameWriter().PutByte(result).PutUInt16(LoopbackGameWorld::kSignInEntry).Frame(15, subtype);
}
} // namespace

bool LoopbackGameWorld::GetSignedInToday()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SignedInToday;
}

std::vector<uint8_t> LoopbackGameWorld::PairVariableFrame(std::initializer_list<uint8_t> ids)
{
    FrameWriter update;
    update.PutByte(static_cast<uint8_t>(ids.size()));
    for (uint8_t id : ids)
    {
        const std::pair<uint8_t, uint8_t> pair = m_PairVariables[id];
        update.PutByte(id).PutByte(pair.first).PutByte(pair.second);
    }
    return update.Frame(4, 106);
}

LoopbackGameWorld::Frames LoopbackGameWorld::SignInGrantFrames(size_t dayIndex, std::string& what)
{
    const std::vector<LinkItem> days = ListRowTableFiles::SignInDemoDays();
    const std::vector<FixedRowTableFiles::RewardDemoRow> packages = FixedRowTableFiles::RewardDemoRows();
    const uint16_t package = dayIndex < days.size() ? days[dayIndex].tableId : 0;
    const auto row = std::find_if(packages.begin(), packages.end(),
                                  [&](const FixedRowTableFiles::RewardDemoRow& candidate) { return candidate.id == package; });
    what = "package " + std::to_string(package);
    Frames frames;
    FrameWriter list;
    uint8_t listed = 0;
    for (const QuestRewardEntry& entry : row != packages.end() ? row->entries : std::vector<QuestRewardEntry>{})
    {
        if (entry.wordA != 0)
        {
            // An item into the bag; a full bag drops it.
            const int32_t key = TakeFreeBagKey();
            if (key < 0)
            {
                what += ", bag full";
                continue;
            }
            frames.push_back(ItemPutFrame(static_cast<uint16_t>(key), entry.wordA, static_cast<uint8_t>(std::min<uint32_t>(entry.value, 255))));
            list.PutUInt16(entry.wordA).PutUInt32(entry.value);
        }
        else
        {
            if (entry.byteA == kMoneyResource || entry.byteA == kCurrencyResource)
            {
                uint32_t& purse = entry.byteA == kMoneyResource ? m_Money : m_Currency;
                const uint64_t total = static_cast<uint64_t>(purse) + entry.value;
                purse = total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
                frames.push_back(PurseFrame(entry.byteA, purse));
            }
            list.PutUInt16(entry.byteA).PutUInt32(entry.value);
        }
        ++listed;
    }
    FrameWriter grant;
    grant.PutByte(kSignInGrantKind).PutByte(listed).PutBytes(list.Body());
    frames.push_back(grant.Frame(3, 100));
    return frames;
}

LoopbackGameWorld::Frames LoopbackGameWorld::SignInAction(const LoopbackGameServer::ReceivedFrame& request)
{
    const bool claim = request.subtype == 4;
    Frames frames;
    std::string refused, what;
    size_t day = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::pair<uint8_t, uint8_t>& signedDays = m_PairVariables[kSignInDaysKey];
        if (!claim)
        {
            day = signedDays.first;
            if (m_SignedInToday)
                refused = "signed today";
            else if (static_cast<int32_t>(signedDays.first) >= SignInToday())
                refused = "every day signed";
            else
            {
                m_SignedInToday = true;
                ++signedDays.first;
                frames.push_back(FlagSetFrame(kSignInTodayFlag));
                frames.push_back(PairVariableFrame({kSignInDaysKey}));
            }
        }
        else
        {
            // The day's index after the entry; its bonus is held with its flag.
            day = request.body.size() >= 3 ? request.body[2] : SIZE_MAX;
            const std::vector<LinkItem> days = ListRowTableFiles::SignInDemoDays();
            if (day >= days.size() || day >= signedDays.first)
                refused = "not signed";
            else if (days[day].value == 0 || days[day].flagId == 0)
                refused = "no bonus";
            else if (!m_SignInBonusFlags.insert(days[day].flagId).second)
                refused = "bonus held";
            else
                frames.push_back(FlagSetFrame(days[day].flagId));
        }
        if (refused.empty())
            for (std::vector<uint8_t>& frame : SignInGrantFrames(day, what))
                frames.push_back(std::move(frame));
    }
    // A claim names the day asked for; a sign-in the day it signed.
    std::string head = claim ? "15/4 bonus" : "15/3 sign-in";
    if (claim ? day != SIZE_MAX : refused.empty())
        head += " day " + std::to_string(day + 1);
    if (!refused.empty())
    {
        Log(head + ": result " + std::to_string(kSignInRefusedResult) + ", " + refused);
        return {SignInReply(request.subtype, kSignInRefusedResult)};
    }
    Log(head + ": result 1, " + what);
    frames.push_back(SignInReply(request.subtype, 1));
    return frames;
}

LoopbackGameWorld::Frames LoopbackGameWorld::SignInMakeUp(const PaidActionFixture& action, std::string& refused, std::string& detail)
{
    std::pair<uint8_t, uint8_t>& signedDays = m_PairVariables[kSignInDaysKey];
    std::pair<uint8_t, uint8_t>& makeUps = m_PairVariables[kSignInMakeUpKey];
    // The world keeps purses of money and currency only; an action priced in another resource
    // costs nothing here.
    uint32_t* purse = action.kind == kMoneyResource ? &m_Money : action.kind == kCurrencyResource ? &m_Currency : nullptr;
    const std::string purseName = action.kind == kMoneyResource ? "money" : "currency";
    // Today, signed or not, is not made up: the missed days lie before it.
    if (makeUps.first >= makeUps.second)
        refused = "no make-up left";
    else if (static_cast<int32_t>(signedDays.first) + (m_SignedInToday ? 0 : 1) >= SignInToday())
        refused = "no day missed";
    else if (purse != nullptr && *purse < action.cost)
        refused = purseName + " short";
    if (!refused.empty())
        return {};
    Frames frames;
    if (purse != nullptr)
    {
        *purse -= action.cost;
        frames.push_back(PurseFrame(action.kind, *purse));
    }
    const size_t day = signedDays.first;
    ++signedDays.first;
    ++makeUps.first;
    frames.push_back(PairVariableFrame({kSignInDaysKey, kSignInMakeUpKey}));
    std::string what;
    for (std::vector<uint8_t>& frame : SignInGrantFrames(day, what))
        frames.push_back(std::move(frame));
    detail = "make-up day " + std::to_string(day + 1) + ": " + what +
             (purse != nullptr ? ", " + purseName + " " + std::to_string(*purse) : std::string());
    return frames;
}
