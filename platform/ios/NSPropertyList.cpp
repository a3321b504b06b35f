/*
 * Converts between libplist node trees and Foundation values, and moves them from and to files.
 * Reading loads the whole file, picks the binary or XML parser by its first bytes, converts the
 * tree with FromPlistNode and frees it, so the result shares nothing with libplist. Writing goes
 * the other way: ToPlistNode builds a tree, which is turned into XML in memory and freed before
 * the file is opened. In both directions a child belongs to its parent node, so freeing the root
 * frees the whole tree.
 */
#include "platform/ios/NSPropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace
{
id FromPlistNode(plist_t node, int depth)
{
    // Limits the recursion: the root has depth 0, and a node more than 64 levels below it becomes
    // nil.
    if (node == nullptr || depth > 64)
        return nullptr;
    switch (plist_get_node_type(node))
    {
    case PLIST_BOOLEAN:
    {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return MakeBool(value != 0);
    }
    case PLIST_UINT:
    {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The 64 bits are taken as signed, so a value with all of them set reads as -1. As a
        // double, whole numbers beyond 2^53 may be rounded.
        return MakeNumber(static_cast<double>(static_cast<int64_t>(value)));
    }
    case PLIST_REAL:
    {
        double value = 0;
        plist_get_real_val(node, &value);
        return MakeNumber(value);
    }
    case PLIST_STRING:
    case PLIST_KEY:
    {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        id result = MakeString(text != nullptr ? text : "");
        // libplist hands out a copy of the text, which the caller must free; the data bytes below
        // follow the same rule.
        std::free(text);
        return result;
    }
    case PLIST_DATA:
    {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        auto data = std::make_shared<NSData>(std::vector<uint8_t>(bytes, bytes + length));
        std::free(bytes);
        return data;
    }
    case PLIST_ARRAY:
    {
        auto array = std::make_shared<NSArray>();
        const uint32_t size = plist_array_get_size(node);
        // An item of a type not handled here is stored as nil, which keeps the later items at
        // their index.
        for (uint32_t i = 0; i < size; ++i)
            array->items.push_back(FromPlistNode(plist_array_get_item(node, i), depth + 1));
        return array;
    }
    case PLIST_DICT:
    {
        auto dictionary = std::make_shared<NSDictionary>();
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;)
        {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            // The end of the dictionary shows as a null key. Each key is a copy to be freed, while
            // the value still belongs to the tree.
            if (key == nullptr)
                break;
            dictionary->setObject(key, FromPlistNode(value, depth + 1));
            std::free(key);
        }
        std::free(iterator);
        return dictionary;
    }
    default: return nullptr;
    }
}

plist_t ToPlistNode(const id& value)
{
    if (const NSString* text = AsString(value))
        return plist_new_string(text->utf8.c_str());
    if (const NSNumber* number = AsNumber(value))
    {
        // Must come before the test for whole numbers, or true would be written as the integer 1.
        if (number->isBoolean)
            return plist_new_bool(number->boolValue() ? 1 : 0);
        // A number that survives the trip through an integer is written as one: 3.0 becomes 3,
        // while 2.5 is cut to 2, differs and stays real.
        if (number->value == static_cast<double>(static_cast<int64_t>(number->value)))
            return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(number->value)));
        return plist_new_real(number->value);
    }
    if (const auto* data = dynamic_cast<const NSData*>(value.get()))
        return plist_new_data(reinterpret_cast<const char*>(data->bytes.data()), data->bytes.size());
    if (const auto* array = dynamic_cast<const NSArray*>(value.get()))
    {
        plist_t node = plist_new_array();
        // Items without a property-list form are left out, so later ones move up in the written
        // array.
        for (const id& item : array->items)
            if (plist_t child = ToPlistNode(item))
                plist_array_append_item(node, child);
        return node;
    }
    if (const NSDictionary* dictionary = AsDictionary(value))
    {
        plist_t node = plist_new_dict();
        for (const auto& entry : dictionary->entries)
            if (plist_t child = ToPlistNode(entry.second))
                plist_dict_set_item(node, entry.first.c_str(), child);
        return node;
    }
    return nullptr;
}
} // namespace

id ReadPropertyListFile(const std::string& path, std::string& error, bool missingIsError)
{
    error.clear();
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
    {
        // With missingIsError false only a file that does not exist is excused; a refused
        // permission, for example, is still reported.
        if (missingIsError || errno != ENOENT)
            error = "cannot read '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > 16 * 1024 * 1024)
    {
        error = "'" + path + "' is not a property-list file";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened: the stream has then failed without being at its
    // end.
    if (!in.good() && !in.eof())
    {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    plist_t root = nullptr;
    if (bytes.compare(0, 6, "bplist") == 0)
        plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    else if (!bytes.empty())
        plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // An empty file ends here as well, since neither parser was called for it.
    if (root == nullptr)
    {
        error = "'" + path + "' is not a well-formed property list";
        return nullptr;
    }
    id result = FromPlistNode(root, 0);
    plist_free(root);
    return result;
}

bool WritePropertyListFile(const std::string& path, const id& value, std::string& error)
{
    plist_t root = ToPlistNode(value);
    if (root == nullptr)
    {
        error = "nothing to write";
        return false;
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(xml, 1, length, file) == length;
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (file != nullptr && std::fclose(file) != 0)
        error = "cannot write '" + path + "'";
    std::free(xml);
    if (!written)
        error = "cannot write '" + path + "'";
    return written && error.empty();
}
