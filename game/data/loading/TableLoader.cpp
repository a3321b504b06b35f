/*
 * Turns the bytes of one table asset into typed rows and passes them to the owner's store. Load
 * inflates if needed, then counts the bytes, parses, stores and finally counts the table; failures
 * are logged through one helper and reported as false.
 */
#include "game/data/loading/TableLoader.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace
{
void LogTableLoadFailure(const std::string& assetName, const std::string& reason)
{
    const std::string text = "Failed to load the table \"" + assetName + "\": " + reason;
    ReportEngineMessage(text.c_str(), 0, "", 0, kLogError);
}
} // namespace

template <class T>
bool TableLoader<T>::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    // This branch lies outside the try, so an error from the store leaves Load here instead of
    // being logged.
    if (assetBytes == nullptr)
    {
        (m_Owner->*m_Store)(System::ArrayOf<T>::New(0));
        return false;
    }
    if (m_Parser == nullptr)
        return false;
    try
    {
        System::ArrayOf<uint8_t>* bytes = assetBytes;
        if (m_Compressed)
        {
            // A refused inflate comes back as null and is logged directly, before any counter has
            // changed.
            bytes = PacketCodec::Decompress(assetBytes, 0, assetBytes->GetLength(), PacketCodec::kTableInflateLimit);
            if (bytes == nullptr)
            {
                LogTableLoadFailure(m_AssetName, "the data does not inflate");
                return false;
            }
        }
        // Added ahead of the parser, so a table whose parser or store fails has still raised the
        // byte count.
        m_Owner->loadedByteCount += bytes->GetLength();
        System::ArrayOf<T>* rows = m_Parser(bytes);
        (m_Owner->*m_Store)(rows);
    }
    catch (System::Exception* error)
    {
        LogTableLoadFailure(m_AssetName, System::String::ToUtf8(error->GetMessage()));
        return false;
    }
    // Reached only after the store has returned without an error.
    m_Owner->loadedTableCount += 1.0f;
    return true;
}

template class TableLoader<TextTable>;
template class TableLoader<ForbiddenWordRow>;
template class TableLoader<PlayerLevelRow>;
