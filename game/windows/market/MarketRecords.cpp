/*
 * Decodes market records from a packet body and describes them to the runtime. Reading goes field
 * by field because the wire has no padding, unlike the structs: a listing takes 4 + 54 + 4 + 4 + 8
 * = 74 bytes. MarketListing::Read calls MarketGoodsRecord::Read midway on the same reader, so the
 * goods must consume exactly their own bytes for the price, seller and expiry to line up.
 */
#include "game/windows/market/MarketRecords.h"

#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/System/String.h"

MarketGoodsRecord MarketGoodsRecord::Empty()
{
    MarketGoodsRecord record{};
    // This sets the record apart from a value-initialised one: operator== compares byteB, so the
    // two are unequal.
    record.byteB = 255;
    return record;
}

MarketGoodsRecord MarketGoodsRecord::Read(PacketReader& body)
{
    // The reads below add up to kWireBytes: 2 + 1 + 1 + 4 + 16 + 1 + 1 + 4 + 1 + 23 = 54. Adding,
    // dropping or moving one shifts the values read after it.
    MarketGoodsRecord record{};
    record.tableId = PacketCodec::ReadUInt16(body);
    record.amount = PacketCodec::ReadByte(body);
    record.byteA = PacketCodec::ReadByte(body);
    for (uint16_t& value : record.valuesA)
        value = PacketCodec::ReadUInt16(body);
    for (uint32_t& value : record.valuesB)
        value = PacketCodec::ReadUInt32(body);
    // A body that ends before this byte gives 0 here, so the result still differs from Empty().
    record.byteB = PacketCodec::ReadByte(body);
    record.byteC = PacketCodec::ReadByte(body);
    record.valueC = PacketCodec::ReadUInt32(body);
    record.byteD = PacketCodec::ReadByte(body);
    for (uint8_t& value : record.tail)
        value = PacketCodec::ReadByte(body);
    return record;
}

MarketListing MarketListing::Read(PacketReader& body)
{
    MarketListing listing{};
    listing.listingId = PacketCodec::ReadUInt32(body);
    listing.goods = MarketGoodsRecord::Read(body);
    listing.price = PacketCodec::ReadUInt32(body);
    listing.sellerId = PacketCodec::ReadInt32(body);
    listing.expiry = PacketCodec::ReadDouble(body);
    return listing;
}

void MarketGoodsRecord::RegisterClass(Runtime::ClassBuilder<MarketGoodsRecord>& builder)
{
    // valuesA, valuesB and tail are read and compared but not registered as fields.
    builder.Field("tableId", &MarketGoodsRecord::tableId, Runtime::kFieldPublic);
    builder.Field("amount", &MarketGoodsRecord::amount, Runtime::kFieldPublic);
    builder.Field("byteA", &MarketGoodsRecord::byteA, Runtime::kFieldPublic);
    builder.Field("byteB", &MarketGoodsRecord::byteB, Runtime::kFieldPublic);
    builder.Field("byteC", &MarketGoodsRecord::byteC, Runtime::kFieldPublic);
    builder.Field("valueC", &MarketGoodsRecord::valueC, Runtime::kFieldPublic);
    builder.Field("byteD", &MarketGoodsRecord::byteD, Runtime::kFieldPublic);
}

void MarketListing::RegisterClass(Runtime::ClassBuilder<MarketListing>& builder)
{
    builder.Field("listingId", &MarketListing::listingId, Runtime::kFieldPublic);
    builder.Field("goods", &MarketListing::goods, Runtime::kFieldPublic);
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
    // callback stays unregistered, though operator== compares it.
    builder.Field("type", &MarketCategoryRow::type, Runtime::kFieldPublic);
    builder.Field("id", &MarketCategoryRow::id, Runtime::kFieldPublic);
    builder.Field("selected", &MarketCategoryRow::selected, Runtime::kFieldPublic);
    builder.Field("text", &MarketCategoryRow::text, Runtime::kFieldPublic);
}
