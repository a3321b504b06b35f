/*
 * Decodes one market listing from a server message and tells the runtime the field names of the
 * market's value records. Read consumes the body strictly in wire order, so its sequence of reads
 * is the message layout; the register functions only describe the structs.
 */
#include "game/features/market/MarketRecords.h"

#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/System/String.h"

// The body's position moves past exactly one listing, so a caller can read several in a row. With
// 54 bytes of goods that is 4 + 54 + 4 + 4 + 8 = 74 bytes, the value of kWireBytes; a field added
// here must be added there too.
MarketListing MarketListing::Read(PacketReader& body)
{
    MarketListing listing{};
    listing.listingId = PacketCodec::ReadUInt32(body);
    // A short body leaves the rest of the goods zeroed and reads its missing fields as 0.
    if (!listing.goods.Read(body))
        body.position = body.length;
    listing.price = PacketCodec::ReadUInt32(body);
    listing.sellerId = PacketCodec::ReadInt32(body);
    listing.expiry = PacketCodec::ReadDouble(body);
    return listing;
}

void MarketListing::RegisterClass(Runtime::ClassBuilder<MarketListing>& builder)
{
    builder.Field("listingId", &MarketListing::listingId, Runtime::kFieldPublic);
    builder.Field("price", &MarketListing::price, Runtime::kFieldPublic);
    builder.Field("sellerId", &MarketListing::sellerId, Runtime::kFieldPublic);
    builder.Field("expiry", &MarketListing::expiry, Runtime::kFieldPublic);
}

void MarketFilterEntry::RegisterClass(Runtime::ClassBuilder<MarketFilterEntry>& builder)
{
    builder.Field("kind", &MarketFilterEntry::kind, Runtime::kFieldPublic);
    builder.Field("value", &MarketFilterEntry::value, Runtime::kFieldPublic);
    builder.Field("textId", &MarketFilterEntry::textId, Runtime::kFieldPublic);
}

void MarketCategoryRow::RegisterClass(Runtime::ClassBuilder<MarketCategoryRow>& builder)
{
    builder.Field("type", &MarketCategoryRow::type, Runtime::kFieldPublic);
    builder.Field("id", &MarketCategoryRow::id, Runtime::kFieldPublic);
    builder.Field("selected", &MarketCategoryRow::selected, Runtime::kFieldPublic);
    builder.Field("text", &MarketCategoryRow::text, Runtime::kFieldPublic);
}
