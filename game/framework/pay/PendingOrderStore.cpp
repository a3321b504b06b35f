#include "game/framework/pay/PendingOrderStore.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonTokenKind.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
constexpr size_t kMaxFileBytes = 64 * 1024;

std::string PathOf(const std::string& name)
{
    const std::string folder = GetPersistentDataPath();
    return folder.empty() ? std::string() : folder + "/" + name;
}
} // namespace

void PendingOrderData::RegisterClass(Runtime::ClassBuilder<PendingOrderData>& builder)
{
    builder.Field("orderText", &PendingOrderData::orderText, Runtime::kFieldPublic);
    builder.Field("playerIdC", &PendingOrderData::playerIdC, Runtime::kFieldPublic);
    builder.Field("serverId", &PendingOrderData::serverId, Runtime::kFieldPublic);
    builder.Field("roleId", &PendingOrderData::roleId, Runtime::kFieldPublic);
}

bool PendingOrderStore::IsValidName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool PendingOrderStore::Save(const PendingOrderRecord& record, const std::string& name)
{
    if (!IsValidName(name) || record.orderText.empty())
        return false;
    const std::string path = PathOf(name);
    if (path.empty())
        return false;
    auto* data = Runtime::New<PendingOrderData>();
    data->orderText = System::String::NewUtf8(record.orderText.c_str(), static_cast<int32_t>(record.orderText.size()));
    data->playerIdC = record.playerIdC;
    data->serverId = record.serverId;
    data->roleId = record.roleId;
    const std::string text = System::String::ToUtf8(Json::JsonCodec::SerializeFormatted(data, Json::WriterFormatting::Indented));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool PendingOrderStore::Load(const std::string& name, PendingOrderRecord& record)
{
    record = PendingOrderRecord{};
    if (!IsValidName(name))
        return false;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in)
        return false;
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes)
        return false;
    try
    {
        auto* data = Json::JsonCodec::Deserialize<PendingOrderData*>(
            System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size())));
        if (data == nullptr)
            return false;
        record.orderText = data->orderText == nullptr ? std::string() : System::String::ToUtf8(data->orderText);
        record.playerIdC = data->playerIdC;
        record.serverId = data->serverId;
        record.roleId = data->roleId;
        return true;
    }
    catch (System::Exception*)
    {
        record = PendingOrderRecord{};
        return false;
    }
}

bool PendingOrderStore::Exists(const std::string& name)
{
    return IsValidName(name) && static_cast<bool>(std::ifstream(PathOf(name)));
}

void PendingOrderStore::Delete(const std::string& name)
{
    if (IsValidName(name))
        std::remove(PathOf(name).c_str());
}

bool PendingOrderStore::IsForPlayer(const std::string& name, int32_t playerIdC, int32_t serverId, int32_t roleId)
{
    PendingOrderRecord record;
    return Load(name, record) && !record.orderText.empty() && record.playerIdC == playerIdC &&
           record.serverId == serverId && record.roleId == roleId;
}
