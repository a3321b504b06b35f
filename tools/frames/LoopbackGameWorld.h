// LoopbackGameWorld: a scripted game world on a LoopbackGameServer, answering the game client by
// a table of rules, one per (group, subtype) of request, each writing its reply frames with the
// frame writer. Group 1 (account and session) and the player variables of group 4:
// - 1/50 probe: the world's probe value (UInt16);
// - 1/71 login: an account other than the world's (or one it issued), or a wrong password, is
//   refused (result 9);
//   the world's account without a character gets result 3, with one result 1 with the player's
//   base data (the character's id and name), no flags or entries and the server time, followed by
//   the clock (1/99), the periodic reset (1/19, neither kind) and the player's rows: 3/1 three item rows (capacity 8), 4/1 three units
//   (the main unit at the world's level, units 12 and 13), 6/2 the progress bytes and the
//   second flag set with flags 1-3, then, unless login-flag is 0, 6/1 setting that flag. With
//   wrongAccount set, a second login reply (result 1) for another player
//   follows the first, as a server mixing up its sessions would send;
// - 1/72 character creation: the name is taken (result 1) unless empty or over 16 units
//   (result 4); the world then has its character under that name; 1/86 is recorded and
//   acknowledged;
// - 1/78 start choice: answered with 2 (confirmed);
// - 1/80 quick account: a new account "guest_<n>" with a password, flag 1, then the clock;
// - 1/60 push token, 1/100 text submission, 1/101 problem report: recorded and acknowledged;
// - 1/9 logout: recorded;
// - with enter-scene set, the login of result 1 is followed by 2/1 into the world's map at
//   (kEntryX, kEntryZ), line 1, no arrival time, no return point; 2/2 (arrived) is logged and
//   answered with an empty 2/2 (the arrival's reply), 2/3 listing the scene's actors (none; with
//   other-players set the player's own and OtherActors, SceneActorsBody), 2/7 with its kSceneUnits units
//   (objects 31, 32 and 33 of the data ids from kFirstSceneUnitId, 500 to 502, at (60, 75),
//   (65, 75) and (70, 75)), 2/31 with its map object (kMapObjectId of type kMapObjectType at
//   (kMapObjectX, kMapObjectZ)) and 2/30 with its area (kSceneAreaId,
//   shown, no script, corners kSceneArea in thousandths: the ground around the units); with
//   script-start set, the first 2/1 is followed by 18/24 queueing that event script and 18/1
//   code 1 starting it ("18/24 queued script 9201, started"); the script's reports, 18/3 (its
//   queued start) and 18/254 (its end), are answered with 1 ("18/3 script 9201: result 1");
// - 2/6 move (float x, float z): logged ("2/6 move (12.50, 3.00)") and answered with the server's
//   2/6 for the player at that point; a short body or a coordinate that is not finite is logged
//   as refused and not answered;
// - 4/106, 4/114, 4/119, 4/130 variable requests (count byte, ids): answered with the update
//   reply of the same id, one record per id asked for with the value the world holds (0 unless
//   set; the monthly sign-in's two counters are set from the start, and 4/106 value 131 starts as
//   the daily gift claims, kDailyGiftClaims), logged ("4/114 variables 73: 1 record"); ids past
//   the body's bytes are not answered;
// - 3/3 item use (UInt16 item id, UInt16 amount): logged ("3/3 use 302 x2: result 1") and
//   answered with result 1; a body of another size, or an amount of 0, gets result 0;
// - 3/5 equipment layout (byte n, then n x {byte role, byte slot, UInt16 item}): logged ("3/5
//   layout 2 slots: result 1") and answered with result 1; a body whose size does not match its
//   count, or a slot above 9, gets result 0;
// - 3/21 the slot board (bool first fetch): result 1 and the world's board, slots 0 and 1 of
//   category kBoardCategory holding pool rows kBoardRows, expiring a day after kServerTime ("3/21
//   board: 2 slots"); 3/22 feed (UInt16 pool row, UInt16 item, UInt16 amount): recorded, logged
//   ("3/22 feed row 7: 41 x3: result 1, progress 25") and answered with result 1, after a feed
//   of a board row by the slot's new progress (4/113 of one slot: kBoardProgress raised by the
//   material's kBoardMaterials value per unit); a body of another size, or an amount of 0, gets
//   result 0 and changes nothing;
// - 4/25 slot-level request (empty body, sent once a login): answered with no levels, count 0
//   ("4/25 slot levels: 0"); 4/17 the task data: answered with no tasks (count 0, "4/17 tasks:
//   0"), in a social world with kSocialTasks ("4/17 tasks: 3"); 4/18 a done task's report (UInt16
//   task): answered with 1 ("4/18 task 7 done: 1"); 4/60
//   the talent point total: answered with 0 (UInt16, "4/60 talent points: 0");
// - 4/116 effect list request (empty body): answered with the world's timed effects (none
//   unless SetTimedEffects gives some; "4/116 effects: 2");
// - 4/117 effect removal (byte slot, UInt16 effect id): the effect of that id in that slot is
//   taken off, the slot sent emptied (4/116 of one line: the slot, id 0, end 0) before result 1
//   ("4/117 remove 3 (31): result 1"); an effect the world does not hold gets result 3, a body of
//   another size result 2;
// - 4/40 the timed reward process (LoopbackGameWorldVariables.cpp): mode 1 (bool on) switches it,
//   keeping its start in double variable 11 (the world's clock when switched on, 0 when off),
//   and answers the variable's update (4/130 of variable 11) and {1, running} ("4/40 switch on:
//   running"); mode 2 (a tick's settling) while it
//   runs answers the gains of a tick (TimedRewardGains; an item is put into the bag at the
//   lowest free key first, as a 3/2 row, and its gain names that key; a full bag drops it)
//   ("4/40 collect: 5 gains"), while stopped no gains ("4/40 collect: not running"); another
//   mode or body is logged as refused and not answered;
// - the party (group 7) with two fixture players, Brin (7101) and Cato (7102): 7/6 of kind 1 or 2
//   lists both (other kinds: result 2); 7/1 inviting one of them adds them to the party and
//   answers 7/1 result 0, then the whole party (7/3, reason 1: the player in slot 1, the invited
//   players after, state 1); an unknown id gets 7/1 result 3; 7/5 removes a member (the
//   player's own id: everybody) and answers the departure (result 1, kind, id, name), an id not
//   in the party gets result 2;
// - 4/55, the guide's report (UInt16 flag): recorded, logged and answered with result 1 for a
//   flag of 751-850, else 2;
// - 6/6, a result board (UInt32 board): status 1 and the two fixture players' places (name, one
//   entry {level, 1, 0}, value level x 100);
// - 10/11, 10/12, 10/13, 10/23, 10/30 the fixture guild (its record, its members, applicants,
//   event log and the guild ranking, whose slots are the legion's feats: feat, times, holder),
//   1/5 of requester 138 the names of the feats' holders (each asked id's summary with the
//   guild member's name), 15/27 the state of the legion's call (a byte, 0 off at first), 15/5
//   naming the call's kind (UInt16 kLegionCallKind) switches the call on and answers result 1
//   and the kind ("15/5 call 38: on"; another id or a short body is logged and not answered),
//   each member record carries the member's points (the fourth UInt32 value), 10/1 the guilds offered for joining; 10/3 apply: result 1
//   for an offered guild, else 3; 10/5 cancel: result 1 for an offered guild, else 4; 10/19
//   search by id or name: result 1, tag 1 and the offered guild, else result 2; 10/4 and
//   10/6 answer an application: result 1 for an applicant (taken off; 10/4 makes a rank-3
//   member of it and logs "joined"), else 3; 10/16
//   and 10/17 the rights and join settings sent, stored and answered with result 2 and the
//   stored values; a short body is logged as refused and not answered;
// - the guild's territories (group 15): 15/29 the territory the guild has claimed (result 1 and
//   its UInt16 id, kClaimedTerritory at first; "15/29 claimed 581"); 15/30 the claimants of a
//   territory (UInt16 id): result 1, their count and each one's id, name and three bytes (the
//   third its standing; "15/30 territory 581: 3 claimants"), result 2 for id 0 or a short body;
// - 4/9, 4/12, 4/13 lineups: the world keeps three lineups (item Int32, six (slot, cell) bytes),
//   two of them filled (lineup 0: the units of slots 0 and 1 on cells 4 and 1; lineup 1: slot 1 on
//   cell 7),
//   and the active index (0). 4/12 (empty body) answers the active index and the three; 4/13
//   (index byte) makes the index active ("4/13 active 2: result 1") and answers one byte; 4/9
//   (index byte, lineup) stores the lineup and answers (1, index) ("4/9 lineup 1: result 1"); a
//   body of another size, an index above 2, a cell above 8 (255 = none) or a cell named twice
//   get result 0 and change nothing; 4/52 (slot number, mode byte: the item slots' state) answers
//   the slot empty in the mode asked: mode 1 (the slot windows) with owner 255 and item row
//   0xFFFF, mode 2 (the main screen) with content 255 ("4/52 slot 1 (mode 1): empty"); a body of
//   another size is logged as refused and not answered; 4/31 (the unit refine window's ask)
//   answers the three refine targets the world offers (kRefineTargets at first, "4/31 refine
//   targets 1,2,3"); 4/30 (a free draw) moves each target on to the next of the world's
//   kRefineTargetKeys keys and answers 4/30 {1}, then 4/31 of the new targets ("4/30 refine draw:
//   result 1"). See LoopbackGameWorldLineups.cpp.
// - 15/1 and 15/2 the timed activities (DefaultActivities; Window88Activities those of window 88's
//   eighteen kinds for SetActivities): 15/1 (empty body) answers every
//   record, 15/2 (UInt16 id) the record of that id as a 15/1 of one followed by 15/2 {1, id}, or
//   15/2 {2, id} for an id the world does not hold (a login adds the timed gifts' counter entry,
//   TimedGiftCounterActivity, to the activities; the step chain's progress entry,
//   ChainProgressActivity, and the monthly sign-in's entry 1, SignInActivity, are held whatever
//   the activities); 15/3 use and 15/4 claim (UInt16 value, optional bytes) of the monthly
//   sign-in's entry play the sign-in (SignInAction, below), of another value answer result
//   1 and the value for a running activity (15/4 of value 19 adds the first byte sent, of 20 that
//   byte and true), result 3 for another; 4/14 (UInt16 row id) answers result 0 and the id;
//   4/118 (UInt16 title id, 0 none) answers 4/118 {the character's id, the title} ("4/118 title
//   1: worn", "...: taken off"; a body of another size is logged as refused and not answered);
//   15/101 (byte kind, UInt16 value id) of kind 2 answers {kind, id, the world's remote value
//   kRemoteValue for id 18 (0 for others), 0} ("15/101 value 18: 3"); of another kind it asks
//   for the character's own entry on board `id`: {kind, id, its place and UInt32 score among the
//   boards' entries} ("15/101 board 300: place 10, score 44100"); a body of another size is
//   logged as refused and not answered; 3/26 make (byte mode, UInt16 recipe, byte batches,
//   materials) answers result 1 for a mode and a recipe that are not 0 ("3/26 make 5 (mode 1):
//   result 1"), result 2 for another or a body shorter than four bytes; 15/24 the timed gifts'
//   state (signed byte mode): mode 1 answers {1, kGiftElapsed seconds, kGiftMarks} ("15/24 gifts:
//   1800 s, marks 1"), mode 2 the counter reward's {2, kCounterElapsed seconds, kCounterCount}
//   ("15/24 counter: 1800 s, 2 today"), another mode or body is logged as refused and not
//   answered (the counter's dated entry is TimedGiftCounterActivity). See
//   LoopbackGameWorldActivities.cpp.
// - the battle (group 5, LoopbackGameWorldBattle.cpp): 5/1 battle request (UInt32 stage id) is
//   answered with the battle-mode table (5/100: kind 4 automatic at speed 1), the start reply
//   (code 1, the client paces the rounds, mode 5 against Rook and mode 1, a stage battle whose
//   win opens the result window, for a stage of waves, kind 4, the world's seed), the two sides as player lists (5/35: the character's three heroes, then
//   Rook's three) and 5/30 (start) ("5/1 battle 70001: started"; a short body or stage 0 is
//   answered with code 2); the battle writer's wave stage (70002) has monster waves in place of
//   Rook's list (5/31: groups 7201 and 7202, "5/1 battle 70002: started, 2 waves"); 5/2 the
//   result report (count, six-byte commands, UInt16 seconds) is logged ("5/2 report: 4
//   commands, elapsed 12 s") and answered with 5/2 code 2 (the next wave) while waves are left,
//   else with code 1 and the win followed by the battle's rewards (3/100 of kind 1, BattleRewards)
//   (a report whose size does not match its count gets code 3); 5/22 round commands are answered
//   with an empty round (5/20 code 2, no actions), 5/21 with 5/21 and 5/20 code 1;
// - 3/101 the tier table (TierTableBody: count byte, then a key byte and the UInt32 points of
//   each tier; "3/101 tiers: 20"), see LoopbackGameWorldPaid.cpp;
// - 3/30, 3/31 priced actions (LoopbackGameWorldPaid.cpp): the world's price list (DefaultPaidActions
//   unless SetPaidAction changes it); 3/30 answers every id asked for that the list holds (an id
//   it lacks is left out; none at all: count 0); 3/31 performs a listed action (result 1 with its
//   next price, kPaidPriceStep more; action 9 is the sign-in's make-up, below) and answers result
//   2 for another id; 3/10 a shop purchase
//   (byte 1, UInt16 goods id, byte quantity) is logged and answered with result 1 (another size:
//   result 0); goods given a money price (SetShopPrice) are paid from the character's money
//   (SetMoney): the money left goes first (4/101 of kind 13, "3/10 buy 100 x1: result 1, money
//   490"), and money short of price times quantity is answered with result 0 ("..., money short");
//   goods priced in currency (resource 1, SetCurrency) are paid the same way from the currency,
//   its amount left going first as 4/100 ("..., currency 460", "..., currency short"); goods that
//   name an item put it into the bag after the price is paid, at the lowest free key below the
//   capacity, as a 3/2 row before the result ("..., item 301 x1 at key 2"; a full bag: "..., bag
//   full", no row); paid goods (SetPaidGoods: bought with money through a payment service, which
//   tells the operator's server; the world stands in for both) are confirmed and granted: the
//   currency they give per unit is added and pushed first ("3/10 buy 502 x1: result 1, paid
//   goods, currency 560"); 3/34 the mystery shop: 1 answers result 0 with its goods, 2 uses a free refresh
//   (result 0 with the goods) or, with none left, answers result 3;
// - the market (group 9, LoopbackGameWorldMarket.cpp): the world's listings (DefaultListings)
//   and the character's own; 9/4 search (lowest, highest, page, optional goods ids) answers the
//   listings of page 0 (a later page: none, appended), 9/3 buy (UInt32 id) removes another
//   seller's listing (result 0; the character's own: 5; unknown: 1), 9/1 sell (1, Int32 instance,
//   UInt32 amount, UInt32 price of at least 10) adds an own listing (result 0, then 9/9; a bad
//   body or a sixth listing: result 1), 9/2 withdraw (UInt32 id) removes an own listing (result 0,
//   then 9/9; unknown: 1); each logged ("9/3 buy 501: result 0");
// - 8/2 voice messages (LoopbackGameWorldChat.cpp): sub 1 (permission) is granted (8/2 {1, 1}),
//   after 8/2 sub 3 with the voice file server's address when SetVoiceAddress named one (only
//   "127.x.x.x:port"); sub 2 (upload) keeps the bytes under a new key "loopback_<7 digits>" (at
//   most 32 kept, the oldest dropped; GetVoiceFile) and answers it; an empty upload or another
//   sub gets 8/2 {255, 0}; 8/1 chat lines of wire channels 1, 2, 3 and 5 of kind 1 (text) or 2
//   (voice: the key and the payload's length) come back as the channel's 8/1 line from the
//   character ("8/1 line on channel 1 kind 2: sent back"); private lines, shares and short
//   bodies are logged as refused and not answered;
// - the leaderboards (15/102, LoopbackGameWorldBoards.cpp): (byte kind, UInt16 board, UInt16 first
//   place) answers every board with the same places (BoardEntries: eleven players of the world
//   and the character in the tenth) from the first place asked, then the character's own entry
//   ("15/102 board 300 from 1: 12 entries"); a first place past the list gets count 0 and a body
//   of another size is logged as refused and not answered;
// - with social set (LoopbackGameWorldSocial.cpp), the login of result 1 is followed (after the
//   purses) by the character's mail (8/11 kind 1: DefaultMails), notices (8/11 kind 3:
//   DefaultNotices), a letter from Brin (8/53, a player's letter: kind 1), the contacts (8/3:
//   DefaultContacts) and the gifts claimed today (8/12 kind 13: kGiftClaimsToday) ("social: 3
//   mails, 2 notices, 1 letter, 3 contacts"), the 2/2 answer by three chat lines on wire channel 2
//   (8/1, ChatLineFrames); 8/12 kind 4 (byte count, ids) is answered with the briefs of the world's
//   contacts among them (8/12 code 3: name, level, class, head, online; "8/12 briefs of 2: 2 known"), kind 6 with four suggested
//   ids (8/12 code 4), kind 12 (byte count, ids: claims of the contacts' gifts) with a kind-12
//   change per contact among them whose gift waits, while the day's claims stay within
//   kDailyGiftClaims, then the day's claims (kind 13; "8/12 claims of 1: 1 claimed, 2 today");
//   another kind or a body of another size is logged as refused;
// Every answered request is logged as one line ("1/71 login ayla: result 3", ...; passwords and
// submitted texts are never in it) through the installed log sink and kept. The rest of the
// scene (group 2), rows (3, 4, 6), battle (5) and the feature groups add their rules later. Rules
// run on the server's service thread; every member may be called from any thread.
//
// The world file: "key value" lines (at most 256 lines of at most 256 bytes; "#" starts a
// comment; blank lines are skipped): account, password (empty: any), character (the name once
// created), character-id, created (0 or 1: the character exists from the start), map, stage (the
// scene the character is in, for the scene rules), probe-value, wrong-account (0 or 1), level
// (the main unit's, 0-65535), login-flag (the flag of the 6/1 after the login's rows, 0-4096;
// 0: none), enter-scene (0 or 1: the login takes the character into the map), money and
// currency (0-4294967295: the character's purses, pushed after the login's rows when not 0),
// goods ("<id> <price> <resource> [<item>]": a goods id of 1-65535 the shop's 3/10 charges its
// price for, paid in resource 3 or 1, and the item of 1-65535 a purchase puts into the bag),
// paid-goods ("<id> <currency>": a goods id of 1-65535 whose 3/10 the world confirms as paid,
// granting that much currency per unit), kill ("<group>/<subtype> close" or "... silent": the scripted kill at
// the first request of that id, logged as "kill at 3/10: connection closed" or "...: no more
// answers"; the next connection is served again), fault ("<group>/<subtype> <mode>", the mode one
// of shortlen, bad-magic, oversize, unknown-message and reordered-pair: the answer to the first
// request of that id sent damaged as LoopbackGameServer::SetFrameFault tells, logged as "fault at
// 3/3: bad-magic"), frames ("reordered-pairs": every frame the server sends swapped with the
// next, across answers, as LoopbackGameServer::SetReorderedPairs tells), script-start (an event
// script id of 1-2147483647, started after the first 2/1), social (0 or 1: mail, notices, a
// letter, contacts and chat lines after the login), other-players (0 or 1: the
// arrival's 2/3 lists the player's own actor and OtherActors), intro-done (0 or 1: the login's
// flags hold flag 1996, the introduction's end). A missing key keeps its default; an unknown key, a repeated key, a bad number or a bad line is
// an error naming its line.
#pragma once

#include "tools/frames/LoopbackGameServer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct GameWorldConfig
{
    std::string account = "ayla";
    std::string password;
    std::string character = "Ayla";
    int32_t characterId = 7001;
    bool created = false;
    uint16_t map = 1;
    uint16_t stage = 1;
    uint16_t probeValue = 1;
    bool wrongAccount = false;
    uint16_t level = 12;
    uint16_t loginFlag = 12;
    bool enterScene = false;
    // The character's money (resource 3) and currency (resource 1): after a login of result 1
    // each one that is not 0 is pushed (4/101 of kind 13; 4/100).
    uint32_t money = 0;
    uint32_t currency = 0;
    // One goods row of the shop with its price and the resource that pays it (3 money, 1
    // currency); id 0: none.
    uint16_t goodsId = 0;
    uint32_t goodsPrice = 0;
    uint8_t goodsResource = 3;
    // One paid goods row (bought with money through a payment channel) and the currency it
    // grants when its purchase is confirmed; id 0: none.
    uint16_t paidGoodsId = 0;
    uint32_t paidGoodsCurrency = 0;
    // The item a purchase of the goods puts into the character's bag (0: none).
    uint16_t goodsItem = 0;
    // The scripted kill (LoopbackGameServer::SetKill) at the first request of this id, when set.
    bool kill = false;
    uint8_t killGroup = 0;
    uint8_t killSubtype = 0;
    LoopbackGameServer::KillKind killKind = LoopbackGameServer::KillKind::kClose;
    // The scripted frame fault (LoopbackGameServer::SetFrameFault) at the first request of this
    // id, when set.
    bool fault = false;
    uint8_t faultGroup = 0;
    uint8_t faultSubtype = 0;
    LoopbackGameServer::FrameFault faultKind = LoopbackGameServer::FrameFault::kShortLength;
    // Every frame the server sends swapped with the next (LoopbackGameServer::SetReorderedPairs).
    bool reorderedPairs = false;
    // The event script the world starts once the login entered the map (0: none).
    int32_t scriptStart = 0;
    // The login of result 1 is followed by the character's mail, notices, a letter, contacts and
    // chat lines (LoopbackGameWorldSocial.cpp).
    bool social = false;
    // The arrival's 2/3 lists the player's own actor and the scene's other players
    // (LoopbackGameWorld::SceneActorsBody) instead of none.
    bool otherPlayers = false;
    // The login's flags hold the introduction's end (flag 1996, kIntroDoneFlag): the client then
    // makes every actor of the arrival's 2/3, its own the main actor.
    bool introDone = false;
};

// The world file's name of a frame fault ("shortlen", "bad-magic", "oversize", "unknown-message",
// "reordered-pair"), and the fault of a name (std::nullopt: none).
const char* FrameFaultName(LoopbackGameServer::FrameFault fault);
std::optional<LoopbackGameServer::FrameFault> FrameFaultNamed(const std::string& name);

// Reads a world file's text; std::nullopt with the error ("line N: ...") when it is not one.
std::optional<GameWorldConfig> ParseGameWorld(const std::string& text, std::string& error);
// The world file of the config (every key), as fixtures and the demo write it.
std::string WriteGameWorld(const GameWorldConfig& config);

class LoopbackGameWorld
{
public:
    static constexpr int32_t kMaxNameUnits = 16;
    static constexpr double kServerTime = 46000.5;
    // The remote value 15/101 answers for value id 18 (window 88's and the task grid's
    // conditions of kind 10).
    static constexpr uint16_t kRemoteValue = 3;
    // The kind byte of 15/101 that asks for a remote value; any other kind asks for a board's own
    // entry.
    static constexpr uint8_t kRemoteValueKind = 2;
    // The slot board 3/21 answers: the pool rows of its slots 0 and 1, of one category.
    static constexpr uint8_t kBoardCategory = 101;
    static constexpr uint16_t kBoardRows[2] = {7, 8};
    // The progress the board's slots start at, and what one unit of a material adds to it (the
    // fixtures' materials: item 41 gives 5, item 42 gives 4; any other item nothing).
    static constexpr uint16_t kBoardProgress[2] = {10, 48};
    struct BoardMaterial
    {
        uint16_t item = 0;
        uint16_t perUnit = 0;
    };
    static constexpr BoardMaterial kBoardMaterials[2] = {{41, 5}, {42, 4}};

    struct Recorded
    {
        uint8_t group = 0;
        uint8_t subtype = 0;
        std::vector<uint8_t> body;
    };

    LoopbackGameWorld(LoopbackGameServer& server, const GameWorldConfig& config);
    LoopbackGameWorld(const LoopbackGameWorld&) = delete;
    LoopbackGameWorld& operator=(const LoopbackGameWorld&) = delete;
    // Removes the world's rules from the server.
    ~LoopbackGameWorld();

    // Called with each line of the log as it is written (from the service thread).
    void SetLogSink(std::function<void(const std::string&)> sink);
    std::vector<std::string> GetLog();
    // The recorded requests of one id (push tokens, submissions, reports, logouts, feeds), in order.
    std::vector<Recorded> GetRecorded(uint8_t group, uint8_t subtype);
    bool HasCharacter();
    std::string GetCharacterName();

    // The base record bytes of a player (229 bytes) and the login reply body of result 1.
    static std::vector<uint8_t> BaseRecordBytes(int32_t id, const std::u16string& name);
    static std::vector<uint8_t> LoginReplyBody(int32_t id, const std::u16string& name, double serverTime,
                                               bool introDone = false);
    // The flags the login reply sets (its flag bytes): the demo's first title's (the player owns
    // it), the demo's unlock list's group and its three records (both tabs' groups and every
    // record listed), and the bench's first scene upgrade's done flag.
    static constexpr uint16_t kLoginFlags[] = {901, 920, 921, 922, 923, 931};
    // kLoginFlags as the login reply's flag bytes: (byte index, byte) pairs in index order, flag
    // n bit (n - 1) % 8 of byte (n - 1) / 8.
    static std::vector<std::pair<uint16_t, uint8_t>> LoginFlagBytes(bool introDone = false);
    // The flag of the introduction's end, among the login's flags with intro-done set.
    static constexpr uint16_t kIntroDoneFlag = 1996;
    static constexpr uint16_t kWorldUnits = 3;
    static constexpr uint16_t kWorldItems = 3;
    // The bag's capacity and the keys the login's item rows take.
    static constexpr uint16_t kWorldBagCapacity = 8;
    static constexpr uint16_t kWorldItemKeys[kWorldItems] = {0, 1, 7};
    // A 3/2 frame that puts a row of the item (count, in the bag) at the key, its notify byte set.
    static std::vector<uint8_t> ItemPutFrame(uint16_t key, uint16_t id, uint8_t count);
    // The player's rows after a login (3/1, 4/1, 6/2 and the 6/1 of loginFlag unless it is 0).
    static std::vector<std::vector<uint8_t>> PlayerRowFrames(uint16_t level, uint16_t loginFlag);
    // A 6/1 frame: op 1 sets the flag of the second set, 2 clears it.
    static std::vector<uint8_t> FlagChangeFrame(uint8_t op, uint16_t bit);
    // Where the login's 2/1 places the character: the middle of cell 202.
    static constexpr float kEntryX = 67.5f;
    static constexpr float kEntryZ = 67.5f;
    static constexpr uint16_t kSceneUnits = 3;
    // The scene units' data ids (their model ids): kFirstSceneUnitId and those after it.
    static constexpr uint16_t kFirstSceneUnitId = 500;
    static constexpr uint16_t kSceneAreaId = 1;
    static constexpr int32_t kSceneArea[4] = {55000, 70000, 75000, 80000};
    static constexpr uint16_t kMapObjectId = 7;
    static constexpr uint16_t kMapObjectType = 1;
    static constexpr float kMapObjectX = 72.0f;
    static constexpr float kMapObjectZ = 72.0f;
    static std::vector<uint8_t> EnterSceneFrame(uint16_t map);
    // The scene's other players, listed by the arrival's 2/3 (kOtherActorCount actor records: id,
    // name, a value not used, x, z, title id, the three body codes, title text, two 16-bit
    // values), standing a few units from the entry point. Their first body codes, and the player's
    // own (kOwnBodyCode), are actor rows of the demo tables (kActorModels: code, model), which
    // give each its model; tables without those rows give the client's default body.
    struct WorldOtherActor
    {
        uint32_t id = 0;
        std::u16string name;
        float x = 0.0f;
        float z = 0.0f;
        uint32_t bodyCode = 0;
    };
    static constexpr uint16_t kOtherActorCount = 2;
    static constexpr uint32_t kOtherActorIds[kOtherActorCount] = {8201, 8202};
    static constexpr uint32_t kOwnBodyCode = 9001;
    static constexpr uint32_t kOtherActorBodyCodes[kOtherActorCount] = {9002, 9003};
    static constexpr uint16_t kActorModels[kOtherActorCount + 1][2] = {{9001, 1}, {9002, 31}, {9003, 32}};
    static std::vector<WorldOtherActor> OtherActors();
    // The 2/3 body: the player's own actor (the character's id and name at the entry point, the
    // default body), then OtherActors.
    static std::vector<uint8_t> SceneActorsBody(uint32_t ownId, const std::u16string& ownName);
    // 5/10 interaction with another player's actor (UInt32 actor id): one code byte, kInteractDone
    // for an actor of the scene ("5/10 interact with 8201: code 1"), kInteractNoActor for any other
    // id (the client's result table shows nothing for either); a body of another size is refused.
    static constexpr uint8_t kInteractDone = 1;
    static constexpr uint8_t kInteractNoActor = 0;

    // A timed effect the world runs for the character: its slot (0-19), its effect id and its
    // end (a server time).
    struct WorldTimedEffect
    {
        uint8_t slot = 0;
        uint16_t effectId = 0;
        double end = 0.0;
    };
    // Effect 31 in slot 0 for an hour after the world's clock, effect 32 in slot 3 for a day.
    static std::vector<WorldTimedEffect> DefaultTimedEffects();
    void SetTimedEffects(const std::vector<WorldTimedEffect>& effects);
    // The 4/116 body of the effects (count byte, then slot, UInt16 id, double end each).
    static std::vector<uint8_t> TimedEffectsBody(const std::vector<WorldTimedEffect>& effects);
    // The timed reward process: the variable holding its start, and the gains one tick's
    // settling reports (kind, amount; a kind of 100 or more is the id of an item gained).
    static constexpr uint8_t kTimedRewardStartVariable = 11;
    struct TimedRewardGain
    {
        uint16_t kind = 0;
        uint32_t amount = 0;
    };
    static std::vector<TimedRewardGain> TimedRewardGains();

    // The player variables the world answers 4/106, 4/114, 4/119 and 4/130 with (count byte, ids):
    // one record per id asked for, in order, with the value set here (0 for any other id).
    void SetPairVariable(uint8_t id, uint8_t first, uint8_t second);
    void SetShortVariable(uint8_t id, uint16_t value);
    void SetIntVariable(uint8_t id, uint32_t value);
    void SetDoubleVariable(uint8_t id, double value);

    static constexpr uint32_t kPartyFixtureIds[] = {7101, 7102};
    // The fixture players invited so far, in the order they joined.
    std::vector<uint32_t> GetPartyMembers();
    // The 7/3 frame of the party as the world holds it (count 0 while nobody joined).
    std::vector<uint8_t> PartyFrame(uint8_t reason);
    // The fixture guild: its record as the own-guild reply carries it and its members (the
    // world's character leads it).
    struct GuildFixtureMember
    {
        uint32_t id = 0;
        std::u16string name;
        uint8_t role = 0;
        uint16_t level = 0;
        // The member's points in the legion's activities (the record's fourth UInt32 value).
        uint32_t points = 0;
    };
    struct GuildFixture
    {
        uint16_t id = 12;
        std::u16string name = u"Wardens";
        uint8_t level = 3;
        std::u16string notice = u"Muster at dawn.";
        uint8_t featureValue = 1;
        uint8_t limits[3] = {2, 4, 31};
        uint8_t rights[27] = {};
        uint8_t joinMode = 2;
        uint8_t joinLevelIndex = 0;
        std::vector<GuildFixtureMember> members;
        // (id, name) of the applicants and of the guilds offered for joining.
        std::vector<std::pair<uint32_t, std::u16string>> applicants;
        std::vector<std::pair<uint16_t, std::u16string>> offered;
        // Log lines of type 2: (template text id, name).
        std::vector<std::pair<uint32_t, std::u16string>> log;
        // 30 slots of (legion id or feat, value, score or holder); score 0 slots are empty.
        std::vector<std::tuple<uint16_t, uint8_t, uint32_t>> ranking;
        // The territory the guild has claimed (0: none) and the legions claiming a territory
        // (id, name, standing), the same for every territory.
        uint16_t claimedTerritory = 0;
        // Whether the legion's call is on: what 15/27 answers (0 off, 1 on).
        bool callOn = false;
        std::vector<std::tuple<uint16_t, std::u16string, uint8_t>> claimants;
    };
    static constexpr uint16_t kClaimedTerritory = 581;
    // The activity kind of the legion's call: a 15/5 naming it switches the call on.
    static constexpr uint16_t kLegionCallKind = 38;
    // The requester byte of the name query (1/5) the world answers: the legion's feat holders.
    static constexpr uint8_t kFeatHoldersRequester = 138;
    // 1/5's reply: the requester, the count and a player summary of each id asked (86 bytes: the
    // id, the name of the guild member of that id, empty for one the guild does not hold, the
    // rest 0).
    static std::vector<uint8_t> GuildMemberNamesBody(const GuildFixture& guild, uint8_t requester,
                                                     const std::vector<uint32_t>& ids);
    static std::vector<uint8_t> TerritoryClaimantsBody(const GuildFixture& guild);
    static GuildFixture DefaultGuild(uint32_t leaderId, const std::u16string& leaderName);
    // The bodies of the guild replies (result byte first), as the world writes them.
    static std::vector<uint8_t> OwnGuildBody(const GuildFixture& guild);
    static std::vector<uint8_t> GuildMemberBytes(const GuildFixtureMember& member);
    static std::vector<uint8_t> GuildMembersBody(const std::vector<GuildFixtureMember>& members);
    static std::vector<uint8_t> GuildRankingBody(const GuildFixture& guild);
    static std::vector<uint8_t> GuildListBody(const GuildFixture& guild);
    static std::vector<uint8_t> GuildApplicantsBody(const GuildFixture& guild);
    static std::vector<uint8_t> GuildLogBody(const GuildFixture& guild);
    static constexpr uint32_t kJoinedLogText = 210600;
    void SetGuild(const GuildFixture& guild);
    // One action of the world's price list.
    struct PaidActionFixture
    {
        uint8_t kind = 0;
        uint32_t cost = 0;
        uint32_t valueA = 0;
        uint16_t valueB = 0;
    };
    static constexpr uint32_t kPaidPriceStep = 10;
    static std::map<uint8_t, PaidActionFixture> DefaultPaidActions();
    void SetPaidAction(uint8_t id, const PaidActionFixture& action);
    // The character's money, also pushed to a connected client (4/101 of kind 13); the money
    // price of a shop goods id.
    void SetMoney(uint32_t amount);
    // The same for the character's currency (resource 1, pushed as 4/100).
    void SetCurrency(uint32_t amount);
    // The price of a shop goods id and the resource that pays it (3 money, 1 currency), and the
    // item a purchase puts into the bag (0: none).
    void SetShopPrice(uint16_t goodsId, uint32_t price, uint8_t resource = 3, uint16_t item = 0);
    // Goods the world confirms as paid, granting the currency per unit.
    void SetPaidGoods(uint16_t goodsId, uint32_t currency);
    // A 3/30 reply body listing the (id, action) entries.
    static std::vector<uint8_t> PaidEntriesBody(const std::vector<std::pair<uint8_t, PaidActionFixture>>& entries);
    // The mystery shop's goods (sold-out flag, goods id) and stored free refreshes.
    static constexpr uint16_t kMysteryGoods[] = {201, 202, 203};
    static std::vector<uint8_t> MysteryGoodsBody(uint8_t freeRefreshes);
    static constexpr int32_t kLineupBytes = 4 + 2 * 6;
    // The battle's seed record (table index, position, step) and the frames that answer a
    // battle request of the character (id, name): without wave ids the enemy side is Rook's
    // player list, with them the stage's waves (5/31, one wave per id, no marks).
    static constexpr uint8_t kBattleSeed[3] = {1, 5, 3};
    static constexpr uint32_t kBattleOpponentId = 8800;
    static std::vector<std::vector<uint8_t>> BattleStartFrames(int32_t characterId, const std::u16string& name,
                                                               const std::vector<uint16_t>& waveIds = {});
    // The monster waves of a stage (the battle writer's wave stage; none for another stage).
    static std::vector<uint16_t> StageWaveIds(uint32_t stageId);
    // The world's lineup (kLineupBytes as 4/9 and 4/12 carry it) and active index.
    std::vector<uint8_t> GetLineup(uint8_t index);
    // The 4/12 frame of the active index and the three lineups (the world's answer to 4/12), for
    // handing a client the character's lineups.
    std::vector<uint8_t> LineupsFrame();
    // The refine targets the world offers (keys of the refine target table: the demo's and the
    // bench's rows 1 to kRefineTargetKeys), and those it offers now.
    static constexpr uint16_t kRefineTargetKeys = 3;
    static constexpr uint16_t kRefineTargets[3] = {1, 2, 3};
    std::vector<uint16_t> GetRefineTargets();
    uint8_t GetActiveLineup();
    // A timed activity of the world: its id, its kind (the client's definition key), its state
    // byte and its start and end as server times.
    struct WorldActivity
    {
        uint16_t id = 0;
        uint8_t kind = 0;
        uint8_t state = 0;
        double start = 0.0;
        double end = 0.0;
        // The record's four values.
        uint32_t values[4] = {};
    };
    static std::vector<WorldActivity> DefaultActivities();
    // The step chain's progress entry, which 15/2 answers beside the activities held: its id,
    // its values the player counter whose value is the chain's current step (kChainCounter) and
    // the chain's step count (kChainSteps, the third value), running around the world's clock.
    static constexpr uint16_t kChainProgressEntry = 9781;
    static constexpr uint16_t kChainCounter = 9783;
    static constexpr uint32_t kChainSteps = 5;
    static WorldActivity ChainProgressActivity();
    // The monthly sign-in's entry (kSignInEntry), which 15/2 answers beside the activities held: a
    // record of kind kSignInKind (the demo tables' definition of that key, server-timed, names the
    // flag of today's sign-in, kSignInTodayFlag, and the counter keys below; its link row,
    // kSignInLink, lists the days) running from 06:00 on the 1st of the world clock's month to
    // 06:00 on the 1st of the next. 4/106 answers its counters from the start: kSignInDaysKey with
    // kSignInDays days signed (of kSignInMonthDays) and kSignInMakeUpKey with kSignInMakeUpsUsed of
    // kSignInMakeUps make-ups used.
    static constexpr uint16_t kSignInEntry = 1;
    static constexpr uint8_t kSignInKind = 87;
    static constexpr uint16_t kSignInLink = 87;
    static constexpr uint16_t kSignInTodayFlag = 870;
    static constexpr uint8_t kSignInDaysKey = 41;
    static constexpr uint8_t kSignInMakeUpKey = 42;
    static constexpr uint8_t kSignInDays = 6;
    static constexpr uint8_t kSignInMonthDays = 31;
    static constexpr uint8_t kSignInMakeUpsUsed = 1;
    static constexpr uint8_t kSignInMakeUps = 3;
    static WorldActivity SignInActivity();
    // The sign-in day of the world's clock, its day of the month (a day starts at 06:00).
    static int32_t SignInToday();
    // The monthly sign-in played by the world (LoopbackGameWorldSignIn.cpp); its days are the demo
    // tables' (ListRowTableFiles::SignInDemoDays over FixedRowTableFiles' reward packages):
    // - 15/3 of entry 1 signs today in once: today's flag set (4/103 of kSignInTodayFlag), the
    //   signed-days counter up (4/106 of kSignInDaysKey), the next day's package granted
    //   (SignInGrantFrames), then 15/3 {1, 1} ("15/3 sign-in day 7: result 1, package 1"); a
    //   second sign-in the same day, or every day up to today signed, gets {kSignInRefusedResult,
    //   1} ("15/3 sign-in: result 4, signed today");
    // - 15/4 of entry 1 and a day's index claims that signed day's tier bonus once: its bonus flag
    //   set (4/103) and its package granted again, then 15/4 {1, 1} ("15/4 bonus day 5: result 1,
    //   package 2");
    //   a day not signed, without a bonus, or whose bonus is held gets {kSignInRefusedResult, 1}
    //   (the world keeps no tier: the client asks only once the player's tier reaches the bonus);
    // - 3/31 of paid action 9 (kSignInMakeUpAction), the make-up, with a chance left and a day
    //   missed before today: the price charged from the purse of the action's resource (its amount
    //   left pushed first), a chance used and the missed day signed (4/106 of both counters), that
    //   day's package granted, then the perform's result 1 with the next price ("3/31 perform 9:
    //   result 1", then "make-up day 8: package 2, currency 70"); without a chance, without a missed day or
    //   short of the price it gets result kMakeUpRefusedResult and changes nothing ("3/31 perform
    //   9: result 3, no make-up left").
    static constexpr uint8_t kSignInRefusedResult = 4;
    static constexpr uint8_t kSignInMakeUpAction = 9;
    static constexpr uint8_t kMakeUpRefusedResult = 3;
    // A day's package as the player receives it: each item into the bag at the lowest free key (a
    // 3/2 row; a full bag drops it), an amount of resource 3 or 1 (an entry without an item, of that
    // kind) added to its purse and pushed, then the grant list of kind kSignInGrantKind (3/100: the
    // items, and the resources by their kind) that shows the player the rewards.
    static constexpr uint8_t kSignInGrantKind = 3;
    static constexpr uint8_t kMoneyResource = 3;
    static constexpr uint8_t kCurrencyResource = 1;
    // Whether the world's character signed in today.
    bool GetSignedInToday();
    // The tier table 3/101 answers: kTierCount tiers (key 0 to 19), tier t reached with
    // kTierPointStep x (t + 1) points.
    static constexpr int32_t kTierCount = 20;
    static constexpr uint32_t kTierPointStep = 500;
    static std::vector<uint8_t> TierTableBody();
    // The activities of window 88's kinds 1 to 18, in kind order, each under the id the hub asks
    // for it (11, 12, 10, 15, 9, 14, 13, then 54 to 64), of definition key `firstKey` + kind - 1,
    // running from a day before the world's clock to kHubActivityDays after it.
    static constexpr double kHubActivityDays = 30.0;
    static std::vector<WorldActivity> Window88Activities(uint8_t firstKey = 1);
    // The timed gifts' state 15/24 answers: the seconds since the gifts started and the marks of
    // the taken ones (bit i: gift i), the counter reward's seconds and its count today; and the
    // counter's dated entry (id 21, kind 4) running from a day before the world's clock to
    // kHubActivityDays after it.
    static constexpr uint32_t kGiftElapsed = 1800;
    static constexpr uint8_t kGiftMarks = 1;
    static constexpr uint32_t kCounterElapsed = 1800;
    static constexpr uint16_t kCounterCount = 2;
    static WorldActivity TimedGiftCounterActivity();
    void SetActivities(const std::vector<WorldActivity>& activities);
    // The 15/1 body of the records (count byte, 57-byte records).
    static std::vector<uint8_t> ActivityListBody(const std::vector<WorldActivity>& activities);
    // A listing of the world's market: its id, the goods' table id and amount, the price, the
    // seller and the expiry (server time).
    struct WorldListing
    {
        uint32_t id = 0;
        uint16_t goodsId = 0;
        uint8_t amount = 0;
        uint32_t price = 0;
        int32_t sellerId = 0;
        double expiry = 0.0;
    };
    static std::vector<WorldListing> DefaultListings();
    // The 74 bytes of a listing, the 9/4 body of status 0 and the 9/9 body (slots from 1).
    static std::vector<uint8_t> MarketListingBytes(const WorldListing& listing);
    static std::vector<uint8_t> MarketSearchBody(uint8_t append, const std::vector<WorldListing>& listings);
    static std::vector<uint8_t> OwnListingsBody(const std::vector<WorldListing>& listings);
    std::vector<WorldListing> GetOwnListings();
    // Voice messages: the file server named after a permission (empty: none; false and unchanged
    // for an address not on this machine), and an upload's bytes by key (empty when unknown).
    static constexpr const char* kVoiceKeyPrefix = "loopback";
    static constexpr size_t kMaxVoiceFiles = 32;
    bool SetVoiceAddress(const std::string& address);
    std::vector<uint8_t> GetVoiceFile(const std::string& key);
    // A place of the world's leaderboards (15/102): the player, name, level, score and power.
    struct WorldBoardEntry
    {
        uint32_t id = 0;
        std::u16string name;
        int16_t level = 0;
        uint32_t score = 0;
        uint32_t power = 0;
    };
    // The places every board lists, best first: eleven players of the world with the character
    // (at `level`) in the tenth place.
    static std::vector<WorldBoardEntry> BoardEntries(uint32_t characterId, const std::u16string& name, uint16_t level);
    // The 15/102 body of the entries from `firstPlace` (0 or 1: all), then the character's own
    // entry; a first place past the list: count 0 and nothing after it.
    static std::vector<uint8_t> BoardPageBody(uint8_t kind, uint16_t board, uint16_t firstPlace,
                                              const std::vector<WorldBoardEntry>& entries, uint32_t characterId);
    // The character's mail (8/11 kind 1): its server id, title and body text ids, expiry
    // (server time) and up to four attachments (item, count).
    struct WorldMail
    {
        uint32_t serverId = 0;
        uint32_t titleText = 0;
        uint32_t bodyText = 0;
        double expiry = 0.0;
        std::vector<std::pair<uint16_t, uint32_t>> attachments;
    };
    // A notice (8/11 kind 3): its server id, title, text, expiry and attachments.
    struct WorldNotice
    {
        uint32_t serverId = 0;
        std::u16string title;
        std::u16string text;
        double expiry = 0.0;
        std::vector<std::pair<uint16_t, uint32_t>> attachments;
    };
    // A contact (8/3): its id, name, state (3 confirmed, 1 asking), level and whether online.
    struct WorldContact
    {
        uint32_t id = 0;
        std::u16string name;
        uint8_t state = 0;
        uint16_t level = 0;
        bool online = false;
        // The class (1..9) and the head (a character id) the briefs carry.
        uint8_t roleClass = 0;
        uint16_t head = 0;
        // The contact's gift marks (a value of 32 or more: a gift of the contact waits to be claimed).
        uint8_t status = 0;
    };
    // The mails' title and body texts (text ids of the demo's text table, kMailTextRows).
    static constexpr uint32_t kMailTexts[6] = {937420, 937421, 937422, 937423, 937424, 937425};
    static std::vector<std::pair<uint32_t, std::u16string>> MailTextRows();
    static std::vector<WorldMail> DefaultMails();
    static std::vector<WorldNotice> DefaultNotices();
    static std::vector<WorldContact> DefaultContacts();
    // The four players the world suggests (8/12 kind 4), none of them a contact, whose briefs it
    // holds too.
    static std::vector<WorldContact> SuggestedPlayers();
    // The bodies the social frames carry: 8/11 kinds 1 and 3, one 8/53 letter (sent a little
    // before the world's clock), 8/3 and the 8/12 briefs (code 3) of the contacts given.
    static std::vector<uint8_t> MailListBody(const std::vector<WorldMail>& mails);
    static std::vector<uint8_t> NoticeListBody(const std::vector<WorldNotice>& notices);
    static std::vector<uint8_t> LetterBody(int32_t recipientId, uint32_t senderId, const std::u16string& text);
    static std::vector<uint8_t> ContactListBody(const std::vector<WorldContact>& contacts);
    static std::vector<uint8_t> ContactBriefsBody(const std::vector<WorldContact>& contacts);
    // The gifts of contacts the character may claim a day (the first byte of variable 131, 4/106)
    // and those it claimed today (8/12 kind 13, sent after the contacts): 4 left.
    static constexpr uint8_t kGiftClaimLimitVariable = 131;
    static constexpr uint8_t kDailyGiftClaims = 5;
    static constexpr uint8_t kGiftClaimsToday = 1;
    static std::vector<uint8_t> GiftClaimsBody(uint8_t claimed);
    // The three chat lines of the world's contacts on wire channel kWorldChatChannel (8/1).
    static constexpr uint8_t kWorldChatChannel = 2;
    // The tasks a social world's 4/17 names (the first rows of the demo's daily task table).
    static constexpr uint16_t kSocialTasks[3] = {1, 2, 3};
    static std::vector<std::vector<uint8_t>> ChatLineFrames();
    // The rewards (kind, amount) the world's 3/100 of kind 1 grants after a won battle.
    static std::vector<std::pair<uint16_t, uint32_t>> BattleRewards();

private:
    using Frames = std::vector<std::vector<uint8_t>>;
    void Install();
    void Log(const std::string& line);
    void Record(const LoopbackGameServer::ReceivedFrame& request);
    Frames Login(const LoopbackGameServer::ReceivedFrame& request);
    Frames Create(const LoopbackGameServer::ReceivedFrame& request);
    Frames QuickAccount(const LoopbackGameServer::ReceivedFrame& request);
    Frames Move(const LoopbackGameServer::ReceivedFrame& request);
    void InstallVariableRules();
    Frames Variables(const LoopbackGameServer::ReceivedFrame& request);
    Frames UseItem(const LoopbackGameServer::ReceivedFrame& request);
    Frames SaveLayout(const LoopbackGameServer::ReceivedFrame& request);
    Frames EffectList();
    Frames RemoveEffect(const LoopbackGameServer::ReceivedFrame& request);
    Frames TimedRewards(const LoopbackGameServer::ReceivedFrame& request);
    Frames BoardFetch(const LoopbackGameServer::ReceivedFrame& request);
    Frames BoardFeed(const LoopbackGameServer::ReceivedFrame& request);
    void InstallPartyRules();
    Frames PartyCandidates(const LoopbackGameServer::ReceivedFrame& request);
    Frames PartyInvite(const LoopbackGameServer::ReceivedFrame& request);
    Frames PartyLeave(const LoopbackGameServer::ReceivedFrame& request);
    Frames TrioPick(const LoopbackGameServer::ReceivedFrame& request);
    static std::u16string WidenName(const std::string& text);
    void InstallGuildRules();
    Frames Guild(const LoopbackGameServer::ReceivedFrame& request);
    void InstallLineupRules();
    void InstallBattleRules();
    Frames BattleRequest(const LoopbackGameServer::ReceivedFrame& request);
    Frames BattleReport(const LoopbackGameServer::ReceivedFrame& request);
    Frames SaveLineup(const LoopbackGameServer::ReceivedFrame& request);
    Frames SlotState(const LoopbackGameServer::ReceivedFrame& request);
    Frames ActivateLineup(const LoopbackGameServer::ReceivedFrame& request);
    Frames AllLineups();
    Frames RefineTargets();
    Frames RefineDraw();
    void InstallActivityRules();
    Frames ActivityRequest(const LoopbackGameServer::ReceivedFrame& request);
    Frames ActivityAction(const LoopbackGameServer::ReceivedFrame& request);
    Frames RemoteValueRequest(const LoopbackGameServer::ReceivedFrame& request);
    Frames MakeRequest(const LoopbackGameServer::ReceivedFrame& request);
    Frames TimedGiftState(const LoopbackGameServer::ReceivedFrame& request);
    void InstallPaidRules();
    Frames PaidEntries(const LoopbackGameServer::ReceivedFrame& request);
    Frames PaidPerform(const LoopbackGameServer::ReceivedFrame& request);
    Frames ShopBuy(const LoopbackGameServer::ReceivedFrame& request);
    Frames MysteryRefresh(const LoopbackGameServer::ReceivedFrame& request);
    void InstallMarketRules();
    Frames MarketRequest(const LoopbackGameServer::ReceivedFrame& request);
    void InstallSocialRules();
    Frames SocialFrames(int32_t characterId);
    Frames ContactCommand(const LoopbackGameServer::ReceivedFrame& request);
    Frames ClaimGifts(const std::vector<WorldContact>& asked, uint8_t count);
    void InstallBoardRules();
    Frames BoardRequest(const LoopbackGameServer::ReceivedFrame& request);
    void InstallChatRules();
    void InstallActorRules();
    Frames InteractRequest(const LoopbackGameServer::ReceivedFrame& request);
    Frames Voice(const LoopbackGameServer::ReceivedFrame& request);
    Frames ChatLine(const LoopbackGameServer::ReceivedFrame& request);

    LoopbackGameServer& m_Server;
    GameWorldConfig m_Config;
    std::mutex m_Mutex;
    std::function<void(const std::string&)> m_Sink;
    std::vector<std::string> m_Log;
    std::vector<Recorded> m_Recorded;
    int32_t m_QuickAccounts = 0;
    // The quick accounts issued so far (account, password): they log in as the world's account.
    std::vector<std::pair<std::u16string, std::u16string>> m_Issued;
    std::vector<std::pair<uint8_t, uint8_t>> m_Installed;
    std::map<uint8_t, std::pair<uint8_t, uint8_t>> m_PairVariables;
    std::map<uint8_t, uint16_t> m_ShortVariables;
    std::map<uint8_t, uint32_t> m_IntVariables;
    std::map<uint8_t, double> m_DoubleVariables;
    std::vector<WorldTimedEffect> m_TimedEffects;
    // The gifts of contacts claimed today (8/12 kind 12) and the contacts whose gift was claimed.
    uint8_t m_GiftClaims = kGiftClaimsToday;
    std::set<uint32_t> m_ClaimedGifts;
    std::vector<uint32_t> m_PartyMembers;
    GuildFixture m_Guild;
    std::vector<std::vector<uint8_t>> m_Lineups;
    uint8_t m_ActiveLineup = 0;
    uint16_t m_RefineTargets[3] = {kRefineTargets[0], kRefineTargets[1], kRefineTargets[2]};
    std::vector<WorldActivity> m_Activities;
    std::map<uint8_t, PaidActionFixture> m_PaidActions = DefaultPaidActions();
    uint8_t m_FreeRefreshes = 2;
    uint32_t m_Money = 0;
    uint32_t m_Currency = 0;
    // The event script the next entry of the map starts (0: none, or started).
    int32_t m_ScriptStart = 0;
    // The item each goods id puts into the bag, and the bag's keys taken.
    std::map<uint16_t, uint16_t> m_ShopItems;
    std::set<uint16_t> m_BagKeys = {kWorldItemKeys[0], kWorldItemKeys[1], kWorldItemKeys[2]};
    // Goods id -> (price, paying resource).
    std::map<uint16_t, std::pair<uint32_t, uint8_t>> m_ShopPrices;
    std::map<uint16_t, uint32_t> m_PaidGoods;
    // The login's pushes of the purses (4/101 of kind 13, 4/100) of the amounts not 0.
    Frames PurseFrames();
    // The push of a purse's amount: 4/101 of kind 13 for the money, 4/100 for the currency.
    static std::vector<uint8_t> PurseFrame(uint8_t resource, uint32_t amount);
    // The lowest free key of the bag, taken; -1 when the bag is full. The caller holds m_Mutex.
    int32_t TakeFreeBagKey();
    Frames SignInAction(const LoopbackGameServer::ReceivedFrame& request);
    // The make-up of a 3/31 of action 9 at the action's price (the caller holds m_Mutex): its
    // frames before the perform's result, `refused` the reason it is refused (nothing changed),
    // else `detail` the log's line.
    Frames SignInMakeUp(const PaidActionFixture& action, std::string& refused, std::string& detail);
    // The frames that grant the package of the day at the index (the caller holds m_Mutex);
    // `what` gets the log's words.
    Frames SignInGrantFrames(size_t dayIndex, std::string& what);
    // The 4/106 push of the pair variables of the ids (the caller holds m_Mutex).
    std::vector<uint8_t> PairVariableFrame(std::initializer_list<uint8_t> ids);
    bool m_SignedInToday = false;
    std::set<uint16_t> m_SignInBonusFlags;
    // The waves of the running battle still to fight after the current one.
    size_t m_BattleWavesLeft = 0;
    std::vector<WorldListing> m_Listings;
    std::vector<WorldListing> m_OwnListings;
    uint32_t m_NextListingId = 601;
    std::string m_VoiceAddress;
    std::map<std::string, std::vector<uint8_t>> m_VoiceFiles;
    uint32_t m_NextVoice = 1;
    // The progress of the board's slots (kBoardRows), raised by the feeds.
    uint16_t m_BoardProgress[2] = {kBoardProgress[0], kBoardProgress[1]};
};
