// LoginMgr: the account side of the login, a plain singleton. Built so far: the login-pending
// flag (the login steps wait while it is set; closing the connection clears it), the logged-in
// flag set when the login reply hands over the player's base record (kept by the player data),
// the account and password issued by the quick-account reply with their flag, and the account
// check of the login reply, the reset of the stored account (also installed as the account
// reset of the content update, run when the content folder changed under a running game) and the
// follow-up routine of the start choice, which counts its runs (its steps come with the login
// scene's hand-over to the game). The
// account and the password are never logged or shown. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine::Events
{
class EngineAction;
}

namespace System::Collections
{
class IEnumerator;
}

struct PlayerBaseRecord;

class LoginMgr final : public Singleton<LoginMgr>
{
public:
    // The accounts that pass the check: 4 to 32 letters, digits, '_', '.', '@' or '-' (nothing
    // after them, not even a line break).
    static constexpr char16_t kAccountPattern[] = u"^[A-Za-z0-9_.@-]{4,32}\\z";

    LoginMgr() {}

    void SetLoginPending(bool pending) { loginPending = pending; }
    bool IsLoginPending() const { return loginPending; }

    // Sets the logged-in flag and hands the record to the player data.
    void ApplyPlayerRecord(const PlayerBaseRecord& record);
    bool IsLoggedIn() const { return loggedIn; }
    void SetLoggedIn(bool value) { loggedIn = value; }

    // The account text the player logs in with.
    void SetAccount(System::String* text) { account = text; }
    void SetPassword(System::String* text) { password = text; }
    void SetIssuedCredentials(System::String* issuedAccount, System::String* issuedPassword);
    // The login mode flag: set with issued credentials (and by the quick start); the login reply
    // chooses its branch by it.
    bool HasIssuedCredentials() const { return issuedCredentials; }
    void SetIssuedFlag(bool value) { issuedCredentials = value; }
    // The account text of the login (the issued one once issued); null before any.
    System::String* GetAccount() const { return account; }
    System::String* GetPassword() const { return password; }

    // The special account form (such accounts skip the login window's account checks; the quick
    // start sets it).
    void SetSpecialForm(bool value) { specialForm = value; }
    bool IsSpecialForm() const { return specialForm; }

    // Clears the logged-in and login-pending flags and both texts. With logOut the social login
    // is logged out as well when it reports a user (the account list has no part here yet).
    void Reset(bool logOut);

    // True when the text does not match the account pattern (null and empty included).
    static bool AccountFailsCheck(System::String* text);
    // The same for passwords: 4 to 32 visible ASCII characters (no spaces).
    static constexpr char16_t kPasswordPattern[] = u"^[!-~]{4,32}\\z";
    static bool PasswordFailsCheck(System::String* text);

    static constexpr int32_t kProbePort = 15800;
    static constexpr uint8_t kProbeGroup = 1;
    static constexpr uint8_t kProbeSubtype = 50;

    // Splits "host:port" (a port of 1 to 65535 digits after the last colon) into its two parts;
    // any other text is all host, with the default port.
    static System::String* SplitHostPort(System::String* text, int32_t defaultPort, int32_t& port);

    // Probes the hosts in order on the port (a host may name its own as "host:port"), each
    // with the text, then runs done (may be null).
    // The results start at 0, one per host; no hosts: done runs at once. A probe already running
    // is replaced.
    void StartProbe(System::ArrayOf<System::String*>* hosts, int32_t port, System::String* probeText,
                    NuvraEngine::Events::EngineAction* done);
    // The answer of the server being probed: recorded, the connection closed quietly, the next
    // server probed (or the completion run). Nothing outside a probe.
    void OnProbeResult(uint16_t value);
    bool IsProbing() const;
    // The index of the server being probed; -1 outside a probe.
    int32_t GetProbeIndex() const { return probeIndex; }
    // One value per host of the last probe (null before any).
    System::ArrayOf<uint16_t>* GetProbeResults() const { return probeResults; }

    // A new, unstarted follow-up routine (for StartRoutine); each one counts once when it runs.
    System::Collections::IEnumerator* CreateFollowUpRoutine();
    int32_t GetFollowUpRunCount() const { return followUpRuns; }
    void CountFollowUpRun() { ++followUpRuns; }

    static void RegisterClass(Runtime::ClassBuilder<LoginMgr>& builder);

private:
    int32_t followUpRuns = 0;
    bool loginPending = false;
    bool loggedIn = false;
    bool issuedCredentials = false;
    bool specialForm = false;
    System::String* account = nullptr;
    System::String* password = nullptr;
    int32_t probeIndex = -1;
    int32_t probeCount = 0;
    int32_t probePort = kProbePort;
    System::ArrayOf<System::String*>* probeHosts = nullptr;
    System::ArrayOf<uint16_t>* probeResults = nullptr;
    System::String* probeText = nullptr;
    NuvraEngine::Events::EngineAction* probeDone = nullptr;

    void ProbeCurrent();
    void FinishProbe();
    static void OnProbeConnected(bool connected);
    static void OnProbeWait(bool waiting);
};

// Registers the login manager's class in the game's assembly, clears the login-pending flag
// (and refreshes the login window's social buttons) whenever the network client closes its
// connection and installs the account reset of the
// content update; later calls do nothing.
void RegisterLoginClasses();
