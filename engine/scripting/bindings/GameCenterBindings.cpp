// The internal calls of NuvraEngine.SocialPlatforms.GameCenter over the host's Game Center
// services, and the host's calls back into the script classes by name.
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/social/GameCenterPlatform.h"
#include "engine/scripting/bindings/GameCenterServices.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <memory>
#include <optional>

namespace Scripting::Bindings
{
using NuvraEngine::SocialPlatforms::GameCenter::GcAchievementData;
using NuvraEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
using NuvraEngine::SocialPlatforms::GameCenter::GcLeaderboard;
using NuvraEngine::SocialPlatforms::GameCenter::GcScoreData;
using NuvraEngine::SocialPlatforms::GameCenter::GcUserProfileData;

// Ties one host leaderboard to the script board that asked for it. The script object's native
// field owns the record: StartBoardLoad creates it and ReleaseBoardRecord deletes it. The host
// receives the same pointer with the load request and uses it to address its answer in
// InvokeGameCenterBoard.
struct GameCenterBoardRecord
{
    // Stays null when the host offers no loadLeaderboard callback; GcBoardLoading then answers 0
    // and there is nothing to hand back on release.
    void* hostLeaderboard = nullptr;
    uint32_t managedBoard = 0; // strong handle of the GcLeaderboard
};

namespace
{
// Empty until SetGameCenterHostServices stores a table. Single callbacks inside a stored table can
// be null too, which is why the calls below test both the optional and the member.
std::optional<GameCenterHostServices> gGameCenterHost;

constexpr const char* kGameCenterNamespace = "NuvraEngine.SocialPlatforms.GameCenter";

// Attaches a foreign thread for the scope of one call into scripts.
class GameCenterThreadScope
{
public:
    // Remembers whether this scope did the attaching. A thread that already belongs to the
    // runtime, for instance one inside an outer scope, leaves m_Attached false, as does an attach
    // that fails.
    GameCenterThreadScope()
    {
        if (Runtime::ManagedThread::GetCurrent() == nullptr)
            m_Attached = AttachThreadToScripting(Runtime::Domain::GetRoot()) != nullptr;
    }
    // Detaches only what this scope attached. Detaching unconditionally would cut off a script
    // thread that merely passed through here.
    ~GameCenterThreadScope()
    {
        if (m_Attached)
            DetachThreadFromScripting();
    }
    // A copy would carry the same flag and detach the thread a second time.
    GameCenterThreadScope(const GameCenterThreadScope&) = delete;
    GameCenterThreadScope& operator=(const GameCenterThreadScope&) = delete;

private:
    bool m_Attached = false;
};

// The method is found by name, so a spelling that differs from the script class shows up at run
// time, not at compile time. The exception flag is set here so that each platform callback gets
// it.
ScriptingInvocation GcPlatformInvocation(const char* method)
{
    ScriptingInvocation invocation("NuvraEngine.dll", kGameCenterNamespace, "GameCenterPlatform", method);
    invocation.logException = 1;
    return invocation;
}

// A name that did not resolve leaves the method null, and the callback is then skipped without a
// message. An exception from the script is received in the local and not passed on, so the host
// code that called in carries on normally.
void GcRunInvocation(ScriptingInvocation& invocation)
{
    if (invocation.method == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Names the callbacks whose parameter is a boolean; others get the argument as an integer. A new
// wrapper that takes a boolean must be added here, or it would be invoked with the wrong argument
// type. The text is compared, not the pointer, because callers pass their own literals.
bool GcTakesBoolean(const char* method)
{
    for (const char* name : {"ProgressCallbackWrapper", "ScoreCallbackWrapper", "LeaderboardCallbackWrapper",
                             "TriggerResetAchievementCallback"})
        if (std::strcmp(method, name) == 0)
            return true;
    return false;
}

System::String* GcManagedText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// A null texture maps to a null script reference without going through the wrapper lookup.
NuvraEngine::Texture2D* GcTextureWrapper(Nuvra::Texture2D* texture)
{
    return texture != nullptr ? WrapperAs<NuvraEngine::Texture2D>(texture) : nullptr;
}

GcScoreData GcManagedScore(const GameCenterScoreRecord& score)
{
    GcScoreData data;
    data.category = GcManagedText(score.category);
    // The script struct carries the 64-bit score as two 32-bit halves. A score of 4294967301 gives
    // low 5 and high 1; a score of -1 gives -1 in both. Going through unsigned types makes the
    // shift fill with zeros, whatever the sign.
    data.valueLow = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score.value)));
    data.valueHigh = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score.value) >> 32));
    data.date = score.date;
    data.formattedValue = GcManagedText(score.formattedValue);
    data.playerID = GcManagedText(score.playerID);
    data.rank = score.rank;
    return data;
}

// No scores give an array of length 0, not null, so the receiving script can loop without a null
// test.
System::ArrayOf<GcScoreData>* GcManagedScores(const std::vector<GameCenterScoreRecord>& scores)
{
    auto* array = System::ArrayOf<GcScoreData>::New(static_cast<int32_t>(scores.size()));
    for (size_t i = 0; i < scores.size(); ++i)
        array->Data()[i] = GcManagedScore(scores[i]);
    return array;
}

// A null array gives an empty list, so a script may omit its player ids. The texts are copied out,
// and the result no longer depends on managed memory.
std::vector<std::string> GcTextsOf(System::ArrayOf<System::String*>* texts)
{
    std::vector<std::string> out;
    if (texts == nullptr)
        return out;
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        out.push_back(System::String::ToUtf8(texts->Data()[i]));
    return out;
}

// ---- GameCenterPlatform internal calls ----
void GcInternalAuthenticate()
{
    // Without a host the failure is answered at once: the script callback runs with 0 before this
    // function returns, so code waiting for the result is not left hanging. The name is not among
    // those GcTakesBoolean lists, so the 0 travels as an integer.
    if (gGameCenterHost && gGameCenterHost->authenticate != nullptr)
        gGameCenterHost->authenticate();
    else
        InvokeGameCenterPlatform("AuthenticateCallbackWrapper", 0);
}
int32_t GcInternalAuthenticated()
{
    return AsBoolean(gGameCenterHost && gGameCenterHost->authenticated != nullptr && gGameCenterHost->authenticated());
}
ScriptingStringPtr GcInternalUserName()
{
    return GcManagedText(gGameCenterHost && gGameCenterHost->userName != nullptr ? gGameCenterHost->userName()
                                                                              : std::string());
}
ScriptingStringPtr GcInternalUserID()
{
    return GcManagedText(gGameCenterHost && gGameCenterHost->userID != nullptr ? gGameCenterHost->userID()
                                                                            : std::string());
}
int32_t GcInternalUnderage()
{
    return AsBoolean(gGameCenterHost && gGameCenterHost->underage != nullptr && gGameCenterHost->underage());
}
// One shared 76 by 76 texture, created at the first request and kept from then on. A failed
// creation leaves the pointer null, so the next request tries again. Its pixels are not filled in
// here.
Nuvra::Texture2D* DefaultUserTexture()
{
    static Nuvra::Texture2D* s_Fallback = nullptr;
    if (s_Fallback == nullptr)
    {
        s_Fallback = Nuvra::CreateTexture2DObject();
        if (s_Fallback != nullptr)
            s_Fallback->InitTexture(76, 76, Nuvra::Texture2D::kFormatARGB32, false);
    }
    return s_Fallback;
}
NuvraEngine::Texture2D* GcInternalUserImage()
{
    // The fallback is for a missing callback, not for a missing picture: if the host's own
    // callback returns null, the script gets null.
    Nuvra::Texture2D* texture = gGameCenterHost && gGameCenterHost->userImage != nullptr ? gGameCenterHost->userImage()
                                                                                         : DefaultUserTexture();
    return GcTextureWrapper(texture);
}
// Like authentication, a missing host is answered immediately with 0 through the script callback.
void GcInternalLoadFriends()
{
    if (gGameCenterHost && gGameCenterHost->loadFriends != nullptr)
        gGameCenterHost->loadFriends();
    else
        InvokeGameCenterPlatform("TriggerFriendsCallbackWrapper", 0);
}
// Without a host this does nothing and no script callback is raised, unlike GcInternalLoadFriends.
// The achievement and score requests below behave the same way.
void GcInternalLoadDescriptions()
{
    if (gGameCenterHost && gGameCenterHost->loadAchievementDescriptions != nullptr)
        gGameCenterHost->loadAchievementDescriptions();
}
void GcInternalLoadAchievements()
{
    if (gGameCenterHost && gGameCenterHost->loadAchievements != nullptr)
        gGameCenterHost->loadAchievements();
}
void GcInternalReportProgress(ScriptingStringPtr identifier, double percent)
{
    if (gGameCenterHost && gGameCenterHost->reportProgress != nullptr)
        gGameCenterHost->reportProgress(Utf8Of(identifier), percent);
}
// The score arrives here as one 64-bit value; only scores travelling back to scripts are split
// into halves by GcManagedScore.
void GcInternalReportScore(int64_t value, ScriptingStringPtr category)
{
    if (gGameCenterHost && gGameCenterHost->reportScore != nullptr)
        gGameCenterHost->reportScore(value, Utf8Of(category));
}
void GcInternalLoadScores(ScriptingStringPtr category)
{
    if (gGameCenterHost && gGameCenterHost->loadScores != nullptr)
        gGameCenterHost->loadScores(Utf8Of(category));
}
void GcInternalShowAchievements()
{
    if (gGameCenterHost && gGameCenterHost->showAchievementsUI != nullptr)
        gGameCenterHost->showAchievementsUI();
}
void GcInternalShowLeaderboard()
{
    // The null pointer says that no category was chosen; the variant below passes the address of a
    // real one through the same callback.
    if (gGameCenterHost && gGameCenterHost->showLeaderboardUI != nullptr)
        gGameCenterHost->showLeaderboardUI(nullptr, 2);
}
void GcInternalShowSpecificLeaderboard(ScriptingStringPtr category, int32_t timeScope)
{
    if (gGameCenterHost && gGameCenterHost->showLeaderboardUI != nullptr)
    {
        // The host gets a pointer to this local, valid just until the callback returns, so a host
        // that shows its screen later must copy the text.
        const std::string text = Utf8Of(category);
        gGameCenterHost->showLeaderboardUI(&text, timeScope);
    }
}
void GcInternalLoadUsers(System::ArrayOf<System::String*>* playerIDs)
{
    if (gGameCenterHost && gGameCenterHost->loadUsers != nullptr)
        gGameCenterHost->loadUsers(GcTextsOf(playerIDs));
}
void GcInternalResetAchievements()
{
    if (gGameCenterHost && gGameCenterHost->resetAllAchievements != nullptr)
        gGameCenterHost->resetAllAchievements();
}
// The script's boolean arrives as a 32-bit integer, and any nonzero value counts as true.
void GcInternalShowBanner(int32_t shows)
{
    if (gGameCenterHost && gGameCenterHost->setDefaultBanner != nullptr)
        gGameCenterHost->setDefaultBanner(shows != 0);
}

// ---- GcLeaderboard internal calls ----
GameCenterBoardRecord* BoardRecordOf(GcLeaderboard* self)
{
    return self != nullptr ? static_cast<GameCenterBoardRecord*>(self->GetNativeLeaderboard()) : nullptr;
}

// Ends the link between a script board and its host leaderboard. It runs on Dispose and before
// each new load, and returns at once for a board without a record, so a repeated Dispose has no
// further effect.
void ReleaseBoardRecord(GcLeaderboard* self)
{
    GameCenterBoardRecord* record = BoardRecordOf(self);
    if (record == nullptr)
        return;
    // The field is cleared before anything is released, so a call that comes back to this board
    // during the release finds no record instead of a half-released one.
    self->SetNativeLeaderboard(nullptr);
    // The host lets go of its leaderboard before the record is deleted, because it was given the
    // record's address when the load began.
    if (record->hostLeaderboard != nullptr && gGameCenterHost && gGameCenterHost->releaseLeaderboard != nullptr)
        gGameCenterHost->releaseLeaderboard(record->hostLeaderboard);
    // Zero means that no handle was acquired. Releasing a strong handle lets the collector reclaim
    // the script board once nothing else refers to it.
    if (record->managedBoard != 0)
        ManagedHandle::Release(record->managedBoard);
    delete record;
}

// A second load on one board releases the record of the first.
void StartBoardLoad(GcLeaderboard* self, GameCenterBoardQuery query)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    // Must come before the new record is stored: storing first would overwrite the only pointer to
    // the old record and leak it together with its handle.
    ReleaseBoardRecord(self);
    auto* record = new GameCenterBoardRecord();
    self->SetNativeLeaderboard(record);
    // The strong handle keeps the script board alive while the host works. It is taken before the
    // host is called, so an answer delivered during that call already finds its target.
    record->managedBoard = ManagedHandle::Acquire(self);
    if (gGameCenterHost && gGameCenterHost->loadLeaderboard != nullptr)
        record->hostLeaderboard = gGameCenterHost->loadLeaderboard(query, record);
}

// Four of the parameters are plain integers in a different order from the query's fields, so a
// swapped pair would compile without complaint; each is therefore assigned by name.
void GcBoardLoadScores(GcLeaderboard* self, ScriptingStringPtr category, int32_t from, int32_t count,
                       int32_t playerScope, int32_t timeScope)
{
    GameCenterBoardQuery query;
    query.category = Utf8Of(category);
    query.timeScope = timeScope;
    query.playerScope = playerScope;
    query.from = from;
    query.count = count;
    StartBoardLoad(self, std::move(query));
}

// The script chooses just the category, time scope and players. The player scope is fixed at 0 and
// the range at from 1, count 10. The withPlayers flag marks this kind of query even when the
// player list turns out empty.
void GcBoardLoadScoresWithUsers(GcLeaderboard* self, ScriptingStringPtr category, int32_t timeScope,
                                System::ArrayOf<System::String*>* playerIDs)
{
    GameCenterBoardQuery query;
    query.category = Utf8Of(category);
    query.timeScope = timeScope;
    query.playerScope = 0;
    query.from = 1;
    query.count = 10;
    query.withPlayers = true;
    query.playerIDs = GcTextsOf(playerIDs);
    StartBoardLoad(self, std::move(query));
}

// The host is asked only when the board has a record with a host leaderboard; a board that was not
// loaded, or was already disposed, answers 0.
int32_t GcBoardLoading(GcLeaderboard* self)
{
    GameCenterBoardRecord* record = BoardRecordOf(self);
    return AsBoolean(record != nullptr && record->hostLeaderboard != nullptr && gGameCenterHost &&
                     gGameCenterHost->leaderboardLoading != nullptr &&
                     gGameCenterHost->leaderboardLoading(record->hostLeaderboard));
}

void GcBoardDispose(GcLeaderboard* self)
{
    ReleaseBoardRecord(self);
}
} // namespace

// The table is copied, so the caller's struct need not outlive the call, though the functions it
// points to must. Null removes the host, and the calls above then take their paths without one.
void SetGameCenterHostServices(const GameCenterHostServices* services)
{
    if (services != nullptr)
        gGameCenterHost = *services;
    else
        gGameCenterHost.reset();
}

// Points into the stored copy, which a later SetGameCenterHostServices overwrites or empties, so
// the pointer should be fetched again rather than kept.
const GameCenterHostServices* GetGameCenterHostServices()
{
    return gGameCenterHost ? &*gGameCenterHost : nullptr;
}

void InvokeGameCenterPlatform(const char* method)
{
    // Declared first and therefore destroyed last: the thread is attached before the invocation is
    // built and stays attached until the invocation is gone. The other calls into scripts below
    // rely on the same order.
    GameCenterThreadScope scope;
    ScriptingInvocation invocation = GcPlatformInvocation(method);
    GcRunInvocation(invocation);
}

void InvokeGameCenterPlatform(const char* method, int32_t argument)
{
    GameCenterThreadScope scope;
    ScriptingInvocation invocation = GcPlatformInvocation(method);
    // The one integer argument serves both kinds of callback: 1 is passed as true to
    // "ScoreCallbackWrapper" but as the number 1 to "AuthenticateCallbackWrapper".
    if (GcTakesBoolean(method))
        invocation.AddBoolean(argument != 0);
    else
        invocation.AddInt(argument);
    GcRunInvocation(invocation);
}

// Hands one user profile to the named platform method as a struct, followed by its index. The
// strings and the wrapper are created after the scope has attached the thread, since they are
// managed objects.
void InvokeGameCenterUser(const char* method, const GameCenterUserRecord& user, int32_t index)
{
    GameCenterThreadScope scope;
    GcUserProfileData data;
    data.userName = GcManagedText(user.alias);
    data.userID = GcManagedText(user.playerID);
    data.isFriend = user.isFriend;
    data.image = GcTextureWrapper(user.image);
    ScriptingInvocation invocation = GcPlatformInvocation(method);
    // Takes the struct by address, so data has to stay alive until the invocation has run; it is
    // declared in the same scope for that reason.
    invocation.AddStruct(&data);
    invocation.AddInt(index);
    GcRunInvocation(invocation);
}

void InvokeGameCenterImage(const char* method, Nuvra::Texture2D* texture, int32_t index)
{
    GameCenterThreadScope scope;
    ScriptingInvocation invocation = GcPlatformInvocation(method);
    invocation.AddObject(GcTextureWrapper(texture));
    invocation.AddInt(index);
    GcRunInvocation(invocation);
}

void InvokeGameCenterDescription(const GameCenterDescriptionRecord& description, int32_t index)
{
    GameCenterThreadScope scope;
    GcAchievementDescriptionData data;
    data.identifier = GcManagedText(description.identifier);
    data.title = GcManagedText(description.title);
    // The description goes out without a picture; InvokeGameCenterImage is the function here that
    // passes a texture together with an index.
    data.image = nullptr;
    data.achievedDescription = GcManagedText(description.achievedDescription);
    data.unachievedDescription = GcManagedText(description.unachievedDescription);
    data.hidden = description.hidden;
    data.points = description.maximumPoints;
    ScriptingInvocation invocation = GcPlatformInvocation("SetAchievementDescription");
    invocation.AddStruct(&data);
    invocation.AddInt(index);
    GcRunInvocation(invocation);
}

void InvokeGameCenterAchievements(const std::vector<GameCenterAchievementRecord>& achievements)
{
    GameCenterThreadScope scope;
    // Sized up front and filled in place through references. With no achievements the script is
    // still called, with an array of length 0, so it learns that the load has finished.
    auto* array = System::ArrayOf<GcAchievementData>::New(static_cast<int32_t>(achievements.size()));
    for (size_t i = 0; i < achievements.size(); ++i)
    {
        GcAchievementData& data = array->Data()[i];
        data.identifier = GcManagedText(achievements[i].identifier);
        data.percentCompleted = achievements[i].percentComplete;
        data.completed = achievements[i].completed;
        data.hidden = achievements[i].hidden;
        data.lastReportedDate = achievements[i].lastReportedDate;
    }
    ScriptingInvocation invocation = GcPlatformInvocation("AchievementCallbackWrapper");
    invocation.AddArray(array);
    GcRunInvocation(invocation);
}

// Delivers the whole batch in one call to the platform class. Scores that belong to a single
// leaderboard object go through InvokeGameCenterBoard instead.
void InvokeGameCenterScores(const std::vector<GameCenterScoreRecord>& scores)
{
    GameCenterThreadScope scope;
    ScriptingInvocation invocation = GcPlatformInvocation("ScoreLoaderCallbackWrapper");
    invocation.AddArray(GcManagedScores(scores));
    GcRunInvocation(invocation);
}

// Writes a finished load into the script board in the order scores, local score, maximum range,
// title. Each is a separate call by name, and GcRunInvocation keeps an exception in one from
// stopping those after it. The record must still be owned by its board, because ReleaseBoardRecord
// deletes it.
void InvokeGameCenterBoard(GameCenterBoardRecord* board, const std::vector<GameCenterScoreRecord>& scores,
                           const GameCenterScoreRecord* localScore, uint32_t maxRange, const std::string& title)
{
    if (board == nullptr || board->managedBoard == 0)
        return;
    GameCenterThreadScope scope;
    // Looked up after the thread is attached, since the handle leads to a managed object. Without
    // a target nothing is sent.
    ScriptingObjectPtr target = ManagedHandle::GetTarget(board->managedBoard);
    if (target == nullptr)
        return;
    {
        // Looks the method up on the board object itself, unlike the platform callbacks, which
        // name a class. Each block ends its invocation before the next one starts.
        ScriptingInvocation invocation(target, "SetScores");
        invocation.logException = 1;
        invocation.AddArray(GcManagedScores(scores));
        GcRunInvocation(invocation);
    }
    // The local player may have no score on the board; SetLocalScore is then not called and the
    // board keeps its previous value.
    if (localScore != nullptr)
    {
        GcScoreData data = GcManagedScore(*localScore);
        ScriptingInvocation invocation(target, "SetLocalScore");
        invocation.logException = 1;
        invocation.AddStruct(&data);
        GcRunInvocation(invocation);
    }
    {
        ScriptingInvocation invocation(target, "SetMaxRange");
        invocation.logException = 1;
        invocation.AddInt(static_cast<int32_t>(maxRange));
        GcRunInvocation(invocation);
    }
    {
        ScriptingInvocation invocation(target, "SetTitle");
        invocation.logException = 1;
        invocation.AddObject(GcManagedText(title));
        GcRunInvocation(invocation);
    }
}

void RegisterGameCenterInternalCalls()
{
// Adjacent string literals are joined by the compiler, so NUVRA_GCB "Loading" becomes the full
// script name ending in "GcLeaderboard::Loading". Both macros are undefined after the table so
// that they do not leak into later code.
#define NUVRA_GCP "NuvraEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
#define NUVRA_GCB "NuvraEngine.SocialPlatforms.GameCenter.GcLeaderboard::"
    static const InternalCallEntry entries[] = {
        {NUVRA_GCP "Internal_Authenticate", reinterpret_cast<const void*>(&GcInternalAuthenticate)},
        {NUVRA_GCP "Internal_Authenticated", reinterpret_cast<const void*>(&GcInternalAuthenticated)},
        {NUVRA_GCP "Internal_UserName", reinterpret_cast<const void*>(&GcInternalUserName)},
        {NUVRA_GCP "Internal_UserID", reinterpret_cast<const void*>(&GcInternalUserID)},
        {NUVRA_GCP "Internal_Underage", reinterpret_cast<const void*>(&GcInternalUnderage)},
        {NUVRA_GCP "Internal_UserImage", reinterpret_cast<const void*>(&GcInternalUserImage)},
        {NUVRA_GCP "Internal_LoadFriends", reinterpret_cast<const void*>(&GcInternalLoadFriends)},
        {NUVRA_GCP "Internal_LoadAchievementDescriptions", reinterpret_cast<const void*>(&GcInternalLoadDescriptions)},
        {NUVRA_GCP "Internal_LoadAchievements", reinterpret_cast<const void*>(&GcInternalLoadAchievements)},
        {NUVRA_GCP "Internal_ReportProgress", reinterpret_cast<const void*>(&GcInternalReportProgress)},
        {NUVRA_GCP "Internal_ReportScore", reinterpret_cast<const void*>(&GcInternalReportScore)},
        {NUVRA_GCP "Internal_LoadScores", reinterpret_cast<const void*>(&GcInternalLoadScores)},
        {NUVRA_GCP "Internal_ShowAchievementsUI", reinterpret_cast<const void*>(&GcInternalShowAchievements)},
        {NUVRA_GCP "Internal_ShowLeaderboardUI", reinterpret_cast<const void*>(&GcInternalShowLeaderboard)},
        {NUVRA_GCP "Internal_ShowSpecificLeaderboardUI",
         reinterpret_cast<const void*>(&GcInternalShowSpecificLeaderboard)},
        {NUVRA_GCP "Internal_LoadUsers", reinterpret_cast<const void*>(&GcInternalLoadUsers)},
        {NUVRA_GCP "Internal_ResetAllAchievements", reinterpret_cast<const void*>(&GcInternalResetAchievements)},
        {NUVRA_GCP "Internal_ShowDefaultAchievementBanner", reinterpret_cast<const void*>(&GcInternalShowBanner)},
        {NUVRA_GCB "Internal_LoadScores", reinterpret_cast<const void*>(&GcBoardLoadScores)},
        {NUVRA_GCB "Internal_LoadScoresWithUsers", reinterpret_cast<const void*>(&GcBoardLoadScoresWithUsers)},
        {NUVRA_GCB "Loading", reinterpret_cast<const void*>(&GcBoardLoading)},
        {NUVRA_GCB "Dispose", reinterpret_cast<const void*>(&GcBoardDispose)},
    };
#undef NUVRA_GCP
#undef NUVRA_GCB
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
