/*
 * Builds serialized font files in memory and writes them to a folder: two in the engine's current
 * layout and two in older ones. Current fonts are real Font objects; the old layouts come from
 * OldFontRecord, which transfers the fields of version 1 or 3 and is stored under the font's class
 * ID, so a reader meets it as a font. Each object is produced, reset, filled and handed to
 * Serialize, which also destroys it. The record's class has to be registered before one is
 * produced.
 */
#include "tools/fonts/FontFixtureWriter.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/ui/text/Font.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <fstream>
#include <iterator>

namespace
{
using TextRenderingPrivate::CharacterInfo;
using TextRenderingPrivate::Font;

constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A font record in a stored layout older than the engine's: version 3 (with or without the grid
// fields) or version 1. Written as class 128; the writer registers it under a class ID of its own.
class OldFontRecord : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 311;
    OldFontRecord(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }

    // The same calls describe the type tree and write the values, so the order, names and
    // alignment here are the stored layout, and moving a line changes the file. The version
    // selects the tail: font bytes for 1, grid fields and kerning pairs for 3.
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        transfer.SetVersion(version);
        TransferField(transfer, "m_AsciiStartOffset", asciiStartOffset);
        TransferField(transfer, "m_Kerning", kerning);
        TransferField(transfer, "m_LineSpacing", lineSpacing);
        TransferField(transfer, "m_CharacterSpacing", characterSpacing);
        TransferField(transfer, "m_CharacterPadding", characterPadding);
        TransferField(transfer, "m_ConvertCase", convertCase);
        // One zero serves both references: the record points to no material and no texture.
        int32_t noPointer = 0;
        TransferPPtr(transfer, "m_DefaultMaterial", "PPtr<Material>", noPointer);
        if (transfer.BeginField("m_CharacterRects", "vector", 0))
        {
            int32_t size = 0;
            if (transfer.BeginArray(size, 0))
                transfer.EndArray();
            transfer.EndField();
        }
        TransferPPtr(transfer, "m_Texture", "PPtr<Texture>", noPointer, 1);
        TransferField(transfer, "m_PixelScale", pixelScale, 1);
        transfer.Align();
        if (version == 1)
        {
            // The face file's bytes, one "char" field each.
            if (transfer.BeginField("m_FontData", "vector", 1))
            {
                // While the type tree is built, one element is visited whatever the data holds, as
                // that is how the element's type gets described. The prototype takes its place, so
                // an empty vector is never indexed.
                int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(fontData.size());
                if (transfer.BeginArray(size, 1))
                {
                    for (int32_t i = 0; i < size; ++i)
                    {
                        uint8_t prototype = 0;
                        uint8_t& value = transfer.IsBuildingTypeTree() ? prototype : fontData[size_t(i)];
                        if (!transfer.BeginField("data", "char", 1))
                            continue;
                        transfer.ValueUInt8(value);
                        transfer.EndField();
                    }
                    transfer.EndArray();
                }
                transfer.EndField();
            }
            // The byte count can be any number, so the stream is aligned again after the array.
            transfer.Align();
        }
        if (version == 3)
        {
            TransferField(transfer, "m_GridFont", grid);
            TransferField(transfer, "m_FontCountX", countX);
            TransferField(transfer, "m_FontCountY", countY);
            if (transfer.BeginField("m_PerCharacterKerning", "vector", 0))
            {
                int32_t size = int32_t(perCharacter.size());
                if (transfer.BeginArray(size, 0))
                {
                    // BeginArray has been given the real count; only the loop is forced to one
                    // pass, so the pair's fields are described even when there are no pairs.
                    if (transfer.IsBuildingTypeTree())
                        size = 1;
                    for (int32_t i = 0; i < size; ++i)
                    {
                        std::pair<int32_t, float> prototype;
                        std::pair<int32_t, float>& entry =
                            transfer.IsBuildingTypeTree() ? prototype : perCharacter[size_t(i)];
                        if (!transfer.BeginField("data", "pair", 0))
                            continue;
                        TransferField(transfer, "first", entry.first);
                        TransferField(transfer, "second", entry.second);
                        transfer.EndField();
                    }
                    transfer.EndArray();
                }
                transfer.EndField();
            }
        }
    }

    // Callers look the class ID up first, so this runs once whichever builder is called first.
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::NamedObject::kClassID, "OldFontRecord", int32_t(sizeof(OldFontRecord)),
                      &ProduceObjectOfClass<OldFontRecord>, false);
    }

    int32_t version = 3;
    int32_t asciiStartOffset = 0;
    float kerning = 1.0f;
    float lineSpacing = 1.0f;
    int32_t characterSpacing = 1;
    int32_t characterPadding = 0;
    int32_t convertCase = 0;
    float pixelScale = 0.1f;
    bool grid = false;
    int32_t countX = 0, countY = 0;
    std::vector<std::pair<int32_t, float>> perCharacter;
    std::vector<uint8_t> fontData; // version 1 only
};

// The cast isn't checked: the class ID must be that of T, and registered. Reset comes before the
// caller fills in fields, so it can't undo their values.
template <class T>
T* Produce(int32_t classID)
{
    auto* object = static_cast<T*>(Nuvra::Object::Produce(classID, 0, kMemFont, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Takes over the object: it is destroyed once the bytes are built, and the caller's pointer or
// reference must not be used afterwards. Old records pass the font's class ID here in place of
// their own.
std::vector<uint8_t> Serialize(Nuvra::Object& object, int32_t classID = -1)
{
    SerializedFileBuilder builder;
    builder.AddObject(1, object, classID);
    std::vector<uint8_t> bytes = builder.Build();
    DestroySingleObject(&object);
    return bytes;
}
} // namespace

std::vector<uint8_t> ReadDejaVuSans()
{
    // A missing file gives an empty vector, not an error, and the font made from it then has no
    // face data.
    std::ifstream in(kDejaVuSansPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The face data is DejaVu Sans under the name Arial. The caller owns the font; BuildFontFixtures
// passes it to Serialize, which destroys it.
Font* MakeBuiltinArialFont()
{
    Font* arial = Produce<Font>(Font::kClassID);
    arial->SetName("Arial");
    arial->m_ConvertCase = Font::kDynamicFont;
    arial->m_FontSize = 16;
    arial->m_FontData = ReadDejaVuSans();
    arial->m_FontNames = {"Arial", "WenQuanYi Micro Hei"};
    return arial;
}

std::vector<uint8_t> BuildGridFontFile(int32_t countX, int32_t countY)
{
    // This function can be called without BuildFontFixtures, so it makes sure of the registration
    // itself.
    if (FindClassByID(OldFontRecord::kClassID) == nullptr)
        OldFontRecord::RegisterClassRecord();
    auto* grid = Produce<OldFontRecord>(OldFontRecord::kClassID);
    grid->SetName("GridVersion3");
    grid->version = 3;
    grid->asciiStartOffset = 32;
    grid->lineSpacing = 1.0f;
    grid->grid = true;
    grid->countX = countX;
    grid->countY = countY;
    grid->perCharacter = {{'W', 0.5f}};
    return Serialize(*grid, Font::kClassID);
}

std::vector<FontFixture> BuildFontFixtures()
{
    if (FindClassByID(OldFontRecord::kClassID) == nullptr)
        OldFontRecord::RegisterClassRecord();
    std::vector<FontFixture> fixtures;

    fixtures.push_back({"Arial.ttf", Serialize(*MakeBuiltinArialFont())});

    Font* kerning = Produce<Font>(Font::kClassID);
    kerning->SetName("StaticKerning");
    kerning->m_FontSize = 16;
    kerning->m_LineSpacing = 16.0f;
    std::vector<CharacterInfo> rects;
    // Codes 32 to 126, the 95 printable ASCII characters.
    for (uint32_t c = 32; c < 127; ++c)
    {
        CharacterInfo info;
        info.index = c;
        info.width = 10.0f;
        info.vert = Rectf(0.0f, 0.0f, 8.0f, -12.0f);
        // Each character has a cell in a sheet of 16 columns and 8 rows, placed by its code. 'A'
        // is 65: column 1, row 4, so its cell starts at (0.0625, 0.5) and measures 0.0625 x 0.125.
        info.uv = Rectf(float(c % 16) / 16.0f, float(c / 16) / 8.0f, 1.0f / 16.0f, 1.0f / 8.0f);
        rects.push_back(info);
    }
    kerning->SetCharacterInfo(rects);
    kerning->m_KerningValues = {{'A', 'V', -2.0f}, {'T', 'o', -1.5f}};
    fixtures.push_back({"StaticKerning", Serialize(*kerning)});

    fixtures.push_back({"GridVersion3", BuildGridFontFile(16, 16)});

    auto* old = Produce<OldFontRecord>(OldFontRecord::kClassID);
    old->SetName("Version1");
    old->version = 1;
    old->lineSpacing = 12.0f;
    // Each byte is computed from its index, so the expected contents can be worked out again
    // without the file.
    for (int i = 0; i < kVersion1FontDataSize; ++i)
        old->fontData.push_back(Version1FontByte(i));
    fixtures.push_back({"Version1", Serialize(*old, Font::kClassID)});
    return fixtures;
}

// Existing files are overwritten. The first failure ends the run with its path in the error, and
// files already written stay. The folder must exist, as opening a file doesn't create it.
bool WriteFontFixtures(const std::string& folder, std::string& error)
{
    for (const FontFixture& fixture : BuildFontFixtures())
    {
        const std::string path = folder + "/" + fixture.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(fixture.file.data()), std::streamsize(fixture.file.size()));
        // A failed open leaves the stream in a failed state and the write does nothing, so this
        // one test catches both.
        if (!out)
        {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
