// The loopback world's priced actions and shop: its price list and answers to 3/30 (entries) and
// 3/31 (perform), the shop purchase 3/10, the mystery shop's goods 3/34 and the tier table 3/101.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <string>
#include <utility>

namespace
{
// Reads two bytes, lowest first: 45 1 gives 301. There is no bounds check, so the caller must make
// sure that at + 1 lies inside the body.
uint16_t Word(const std::vector<uint8_t>& body, size_t at)
{
    return static_cast<uint16_t>(body[at] | body[at + 1] << 8);
}
} // namespace

// The map key is the action, and each entry starts with the resource and then the price. The
// star-ups cost 800 times the star reached, from 800 for action 112 to 4800 for action 117.
std::map<uint8_t, LoopbackGameWorld::PaidActionFixture> LoopbackGameWorld::DefaultPaidActions()
{
    // Actions 5 and 61 (the counted purchases, paid in resource 1), 9 (the monthly sign-in's
    // make-up, in resource 1), 28 and 29 (the unit refine's apply, paid in resource 3, and its paid
    // draw, in resource 1), 84 (the mystery shop's paid refresh, paid in resource 49), 118 to 120
    // (the legion's three offerings, in resource 1) and 137 (a scene upgrade's next level, in
    // resource 1; its third value, the highest level, 5); 112 to 117 (a unit's star-up from star 1
    // to 6, in resource 3, dearer each star); 139 (window 44's entry done at once, in resource 1).
    return {{5, {1, 100, 3, 0}},    {9, {1, 30, 0, 0}},     {28, {3, 500, 0, 0}},   {29, {1, 20, 0, 0}},
            {61, {1, 200, 0, 0}},
            {84, {49, 20, 0, 0}},   {112, {3, 800, 0, 0}},  {113, {3, 1600, 0, 0}}, {114, {3, 2400, 0, 0}},
            {115, {3, 3200, 0, 0}}, {116, {3, 4000, 0, 0}}, {117, {3, 4800, 0, 0}}, {118, {1, 50, 0, 0}},
            {119, {1, 150, 0, 0}},  {120, {1, 400, 0, 0}},  {137, {1, 120, 5, 0}},  {139, {1, 30, 0, 0}}};
}

// Adds the action or replaces it whole, which also drops any price increases PaidPerform has added
// to it.
void LoopbackGameWorld::SetPaidAction(uint8_t id, const PaidActionFixture& action)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PaidActions[id] = action;
}

// Each entry takes 27 bytes. The order on the wire is not simply the fixture's: valueB comes
// before kind and cost, while valueA closes the entry. PaidPerform's reply repeats the first four
// fields in this same order.
std::vector<uint8_t> LoopbackGameWorld::PaidEntriesBody(const std::vector<std::pair<uint8_t, PaidActionFixture>>& entries)
{
    FrameWriter w;
    w.PutByte(static_cast<uint8_t>(entries.size()));
    for (const auto& [id, action] : entries)
    {
        w.PutByte(id).PutUInt16(action.valueB).PutByte(action.kind).PutUInt32(action.cost);
        // The value store's two byte triples and timed value: none.
        for (int b = 0; b < 7; ++b)
            w.PutByte(0);
        w.PutDouble(0.0).PutUInt32(action.valueA);
    }
    return w.Body();
}

// The leading 0 is the result byte, in the place where MysteryRefresh puts 3 for a refusal. Each
// goods id is preceded by a flag, set for 202 alone.
std::vector<uint8_t> LoopbackGameWorld::MysteryGoodsBody(uint8_t freeRefreshes)
{
    FrameWriter w;
    w.PutByte(0).PutDouble(kServerTime).PutByte(freeRefreshes).PutByte(static_cast<uint8_t>(std::size(kMysteryGoods)));
    for (uint16_t id : kMysteryGoods)
        w.PutByte(id == 202 ? 1 : 0).PutUInt16(id);
    return w.Body();
}

std::vector<uint8_t> LoopbackGameWorld::TierTableBody()
{
    FrameWriter w;
    w.PutByte(static_cast<uint8_t>(kTierCount));
    // The points grow by one step per tier and start at one step, not zero: tier 0 gets
    // kTierPointStep, tier 1 twice that.
    for (int32_t tier = 0; tier < kTierCount; ++tier)
        w.PutByte(static_cast<uint8_t>(tier)).PutUInt32(kTierPointStep * static_cast<uint32_t>(tier + 1));
    return w.Body();
}

void LoopbackGameWorld::InstallPaidRules()
{
    // The tier table depends on constants only, so this rule answers without reading the request
    // or taking the lock.
    m_Server.SetReplyRule(3, 101, [this](const LoopbackGameServer::ReceivedFrame&) {
        Log("3/101 tiers: " + std::to_string(kTierCount));
        return Frames{FrameWriter::Frame(3, 101, TierTableBody())};
    });
    m_Installed.emplace_back(3, 101);
    m_Server.SetReplyRule(3, 30, [this](const LoopbackGameServer::ReceivedFrame& request) { return PaidEntries(request); });
    m_Server.SetReplyRule(3, 31, [this](const LoopbackGameServer::ReceivedFrame& request) { return PaidPerform(request); });
    m_Server.SetReplyRule(3, 10, [this](const LoopbackGameServer::ReceivedFrame& request) { return ShopBuy(request); });
    m_Server.SetReplyRule(3, 34, [this](const LoopbackGameServer::ReceivedFrame& request) { return MysteryRefresh(request); });
    // Together with the 3/101 entry above, this keeps m_Installed matching the rules set here; a
    // new rule needs its entry as well.
    for (uint8_t subtype : {uint8_t{30}, uint8_t{31}, uint8_t{10}, uint8_t{34}})
        m_Installed.emplace_back(3, subtype);
}

// The body is a count followed by three bytes per entry, of which only the first, the action id,
// is read. Ids without a price appear in the log but not in the reply, so the reply can hold fewer
// entries than were asked for.
LoopbackGameWorld::Frames LoopbackGameWorld::PaidEntries(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const size_t count = body.empty() ? 0 : body[0];
    std::vector<std::pair<uint8_t, PaidActionFixture>> listed;
    std::string ids;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The second test stops at the last complete entry when the count promises more than the
        // body holds: a count of 2 needs 7 bytes, and with 6 only the first entry is read.
        for (size_t i = 0; i < count && 1 + 3 * (i + 1) <= body.size(); ++i)
        {
            const uint8_t id = body[1 + 3 * i];
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
            const auto found = m_PaidActions.find(id);
            if (found != m_PaidActions.end())
                listed.emplace_back(id, found->second);
        }
    }
    Log("3/30 prices " + ids + ": " + std::to_string(listed.size()) + " entries");
    return {FrameWriter().PutBytes(PaidEntriesBody(listed)).Frame(3, 30)};
}

// Raises the action's price and answers with the new one. A body under three bytes or an unknown
// action gives result 2 and changes no price.
LoopbackGameWorld::Frames LoopbackGameWorld::PaidPerform(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const uint8_t id = body.empty() ? 0 : body[0];
    // A copy taken under the lock, so the reply can be built after the unlock without touching the
    // map.
    PaidActionFixture next{};
    bool known = false;
    Frames frames;
    std::string refused, detail;
    if (body.size() >= 3)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_PaidActions.find(id);
        if (found != m_PaidActions.end())
        {
            // The sign-in's make-up is played (or refused) before it is priced again.
            if (id == kSignInMakeUpAction)
                frames = SignInMakeUp(found->second, refused, detail);
            // SignInMakeUp has just run with m_Mutex held, so it must not lock that mutex itself.
            // Text in refused means it declined, and the price then stays as it was.
            if (refused.empty())
            {
                // The price rises before the copy is made, so the reply carries the price of the
                // next use: action 9, at 30 by default, answers 30 + kPaidPriceStep the first
                // time.
                found->second.cost += kPaidPriceStep;
                next = found->second;
                known = true;
            }
        }
    }
    // This early return sends the refusal alone and discards anything SignInMakeUp put in frames.
    if (!refused.empty())
    {
        Log("3/31 perform " + std::to_string(id) + ": result " + std::to_string(kMakeUpRefusedResult) + ", " + refused);
        return {FrameWriter().PutByte(kMakeUpRefusedResult).Frame(3, 31)};
    }
    Log("3/31 perform " + std::to_string(id) + ": result " + (known ? "1" : "2"));
    if (!detail.empty())
        Log(detail);
    FrameWriter reply;
    reply.PutByte(known ? 1 : 2);
    if (known)
        reply.PutByte(id).PutUInt16(next.valueB).PutByte(next.kind).PutUInt32(next.cost);
    // Appended last, so the frames of a make-up reach the client ahead of the result.
    frames.push_back(reply.Frame(3, 31));
    return frames;
}

// The two purses use different messages: the currency is 4/100 with the bare amount, while any
// other resource goes out as 4/101 with a leading byte. It reads no members, so it can be called
// with or without the lock.
std::vector<uint8_t> LoopbackGameWorld::PurseFrame(uint8_t resource, uint32_t amount)
{
    if (resource == kCurrencyResource)
        return FrameWriter().PutUInt32(amount).Frame(4, 100);
    return FrameWriter().PutByte(13).PutUInt32(amount).Frame(4, 101);
}

// Must be called with m_Mutex held, as ShopBuy does. insert reports whether the key was new, so
// finding a free key and reserving it are one step: with 0, 1 and 3 taken it reserves and returns
// 2. A full bag gives -1.
int32_t LoopbackGameWorld::TakeFreeBagKey()
{
    for (uint16_t free = 0; free < kWorldBagCapacity; ++free)
        if (m_BagKeys.insert(free).second)
            return free;
    return -1;
}

// Stores the amount under the lock and sends it after the release. Without a client the amount is
// just kept, and PurseFrames can report it later.
void LoopbackGameWorld::SetMoney(uint32_t amount)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Money = amount;
    }
    if (m_Server.HasClient())
        m_Server.SendBytes(PurseFrame(kMoneyResource, amount));
}

void LoopbackGameWorld::SetCurrency(uint32_t amount)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Currency = amount;
    }
    if (m_Server.HasClient())
        m_Server.SendBytes(PurseFrame(kCurrencyResource, amount));
}

// A purse at 0 gets no frame, so the list is empty when both are 0.
LoopbackGameWorld::Frames LoopbackGameWorld::PurseFrames()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Frames frames;
    if (m_Money != 0)
        frames.push_back(PurseFrame(kMoneyResource, m_Money));
    if (m_Currency != 0)
        frames.push_back(PurseFrame(kCurrencyResource, m_Currency));
    return frames;
}

void LoopbackGameWorld::SetShopPrice(uint16_t goodsId, uint32_t price, uint8_t resource, uint16_t item)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Any resource other than the currency is stored as money, so the stored value is one of the
    // two purses ShopBuy can charge.
    m_ShopPrices[goodsId] = {price, resource == kCurrencyResource ? kCurrencyResource : kMoneyResource};
    // Item 0 means the goods grant nothing; erasing the entry also clears an item set by an
    // earlier call for the same goods.
    if (item != 0)
        m_ShopItems[goodsId] = item;
    else
        m_ShopItems.erase(goodsId);
}

// Goods listed here are handled first in ShopBuy, so a shop price or item set for the same id is
// not used.
void LoopbackGameWorld::SetPaidGoods(uint16_t goodsId, uint32_t currency)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PaidGoods[goodsId] = currency;
}

// Tries paid goods first, then the price list. On success the purse frame comes first, then the
// item, and the 3/10 result last.
LoopbackGameWorld::Frames LoopbackGameWorld::ShopBuy(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    // The four bytes are a leading 1, the goods id in two bytes and the count. A count of 0 is
    // refused here; the size test is also what makes the call to Word below valid.
    const bool valid = body.size() == 4 && body[0] == 1 && body[3] != 0;
    if (!valid)
    {
        Log("3/10 buy refused: result 0");
        return {FrameWriter().PutByte(0).Frame(3, 10)};
    }
    const uint16_t goods = Word(body, 1);
    const std::string what = "3/10 buy " + std::to_string(goods) + " x" + std::to_string(body[3]) + ": result ";
    Frames frames;
    bool priced = false, shortOfMoney = false;
    uint8_t resource = kMoneyResource;
    uint32_t left = 0;
    bool paidGoods = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Paid goods: the payment service told the server (the world stands in for both), which
        // confirms the purchase and grants its currency.
        const auto paid = m_PaidGoods.find(goods);
        // The outcome is kept in a flag because the iterator must not be used once the lock is
        // released.
        paidGoods = paid != m_PaidGoods.end();
        if (paidGoods)
        {
            // The sum is made in 64 bits and then capped: a currency of 4294967290 plus 2 x 5
            // would be 4294967300, and is held at 4294967295 instead of wrapping to 4.
            const uint64_t granted = static_cast<uint64_t>(m_Currency) + static_cast<uint64_t>(paid->second) * body[3];
            m_Currency = granted > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(granted);
            left = m_Currency;
        }
    }
    if (paidGoods)
    {
        Log(what + "1, paid goods, currency " + std::to_string(left));
        return {PurseFrame(kCurrencyResource, left), FrameWriter().PutByte(1).Frame(3, 10)};
    }
    uint16_t item = 0;
    int32_t key = -1;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto price = m_ShopPrices.find(goods);
        priced = price != m_ShopPrices.end();
        if (priced)
            resource = price->second.second;
        // A reference to the purse being charged, so the subtraction below changes the member
        // itself. Goods without a price fall to the money purse at cost 0 and can never be short.
        uint32_t& purse = resource == kCurrencyResource ? m_Currency : m_Money;
        // The product needs 64 bits: 20000000 x 255 is 5100000000, which would wrap to 805032704
        // in 32 bits and pass as affordable.
        const uint64_t cost = priced ? static_cast<uint64_t>(price->second.first) * body[3] : 0;
        shortOfMoney = cost > purse;
        // Since the cost is known not to exceed the purse, the narrowing loses nothing and the
        // subtraction cannot go below 0.
        if (priced && !shortOfMoney)
            purse -= static_cast<uint32_t>(cost);
        left = purse;
        // The bought item goes to the lowest free key of the bag.
        if (const auto granted = m_ShopItems.find(goods); granted != m_ShopItems.end() && !shortOfMoney)
        {
            item = granted->second;
            // Reached only when the purse sufficed, so a refused purchase does not use up a bag
            // key.
            key = TakeFreeBagKey();
        }
    }
    const std::string purseName = resource == kCurrencyResource ? "currency" : "money";
    if (shortOfMoney)
    {
        Log(what + "0, " + purseName + " short");
        return {FrameWriter().PutByte(0).Frame(3, 10)};
    }
    // Goods without a price leave the purses alone, so no purse frame is sent for them.
    if (priced)
        frames.push_back(PurseFrame(resource, left));
    std::string granted;
    // The key is tested before it is cast, because -1 as a 16-bit key would become 65535.
    if (item != 0 && key >= 0)
    {
        frames.push_back(ItemPutFrame(static_cast<uint16_t>(key), item, body[3]));
        granted = ", item " + std::to_string(item) + " x" + std::to_string(body[3]) + " at key " + std::to_string(key);
    }
    else if (item != 0)
        granted = ", bag full";
    Log(what + "1" + (priced ? ", " + purseName + " " + std::to_string(left) : "") + granted);
    frames.push_back(FrameWriter().PutByte(1).Frame(3, 10));
    return frames;
}

// Operation 1 shows the goods and operation 2 spends a free refresh. A body that is not one byte
// counts as operation 0, which is refused like any other unknown one.
LoopbackGameWorld::Frames LoopbackGameWorld::MysteryRefresh(const LoopbackGameServer::ReceivedFrame& request)
{
    const uint8_t op = request.body.size() == 1 ? request.body[0] : 0;
    uint8_t free = 0;
    bool used = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The test and the decrement share one lock, so two requests cannot both spend the last
        // refresh, and the counter never goes below 0.
        if (op == 2 && m_FreeRefreshes > 0)
        {
            --m_FreeRefreshes;
            used = true;
        }
        // Read after the decrement, so the reply shows what is left: with 2 free refreshes,
        // operation 2 answers 1.
        free = m_FreeRefreshes;
    }
    // Operation 2 with no refresh left fails both tests and gets result 3.
    if (op == 1 || used)
    {
        Log("3/34 mystery goods: " + std::to_string(std::size(kMysteryGoods)) + ", " + std::to_string(free) + " free");
        return {FrameWriter().PutBytes(MysteryGoodsBody(free)).Frame(3, 34)};
    }
    Log("3/34 refresh " + std::to_string(op) + ": result 3");
    return {FrameWriter().PutByte(3).Frame(3, 34)};
}
