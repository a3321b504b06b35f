/*
 * Publishes the host record's fields and two of its getters to the script runtime by name; the
 * getters are inline in the class and read the fields directly.
 */
#include "engine/scripting/api/web/HostData.h"

#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
void HostData::RegisterClass(Runtime::ClassBuilder<HostData>& builder)
{
    // Registered as the int32 it is stored as: get_useNat turns it into a bool, so 0 answers false
    // and any other number true. m_PasswordProtected below is read the same way.
    builder.Field("m_Nat", &HostData::m_Nat, Runtime::kFieldPrivate);
    builder.Field("m_GameType", &HostData::m_GameType, Runtime::kFieldPrivate);
    builder.Field("m_GameName", &HostData::m_GameName, Runtime::kFieldPrivate);
    builder.Field("m_ConnectedPlayers", &HostData::m_ConnectedPlayers, Runtime::kFieldPrivate);
    builder.Field("m_PlayerLimit", &HostData::m_PlayerLimit, Runtime::kFieldPrivate);
    builder.Field("m_IP", &HostData::m_IP, Runtime::kFieldPrivate);
    builder.Field("m_Port", &HostData::m_Port, Runtime::kFieldPrivate);
    builder.Field("m_PasswordProtected", &HostData::m_PasswordProtected, Runtime::kFieldPrivate);
    builder.Field("m_Comment", &HostData::m_Comment, Runtime::kFieldPrivate);
    builder.Field("m_GUID", &HostData::m_GUID, Runtime::kFieldPrivate);
    builder.Method<&HostData::get_gameName>("get_gameName");
    builder.Method<&HostData::get_port>("get_port");
}
} // namespace NuvraEngine
