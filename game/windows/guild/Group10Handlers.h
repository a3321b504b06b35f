// Group10Handlers: the guild replies of message group 10 built so far: the own guild (10/11), the
// member list (10/12), the rights (10/16), the join settings (10/17) and the guild ranking
// (10/30). Each reads its body positionally (a value past the body reads as 0, a text as empty);
// a counted list never announces more records than the body's bytes hold (the count is cut to
// what is left), so no record is invented from missing bytes. A result a handler does not list
// changes nothing and shows nothing; messages are shown with the prompt manager in style 7.
// Static; main thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

struct Packet;

class Group10Handlers
{
public:
    static constexpr uint8_t kGroup = 10;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kNoticeLength = 50;
    static constexpr int32_t kMemberBytes = 71;
    static constexpr int32_t kRankEntryBytes = 7;
    static constexpr int32_t kRankEntries = 30;
    static constexpr int32_t kFeatureStateKind = 8;
    static constexpr uint32_t kJoinSettingsText = 210036;
    static constexpr const char* kRankingRefusedText = "The legion ranking cannot be shown now.";

    static void Register();
    static constexpr int32_t kHandlerCount = 5;

    static void OnOwnGuild(Packet& packet);
    static void OnMembers(Packet& packet);
    static void OnRights(Packet& packet);
    static void OnJoinSettings(Packet& packet);
    static void OnRanking(Packet& packet);
};

// Registers the guild's classes and the ranking's in the game's assembly; later calls do nothing.
void RegisterGroup10Classes();
