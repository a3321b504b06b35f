/*
 * Runs the path functions over tables of input and exact expected text, with many rows at the
 * edges: empty text, lone or repeated slashes, a trailing slash. Joining and splitting come first,
 * then prefix and directory matching, and last the conversions that rewrite a whole path.
 * Treatment of backslashes differs: IsPathUnderDirectory does not take one as a separator, while
 * ConvertToUnixPath and ResolvePath turn them into slashes.
 */
#include "engine/core/Utilities/PathUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
struct PathCase
{
    const char* in;
    const char* out;
};
} // namespace

TEST(PathUtilitiesTest, AppendPathNamePutsExactlyOneSlashBetween)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    };
    // At most one slash goes at the joint: "a/" and "/b" lose one of their two, while "a//" and
    // "/b" keep two of three. No slash is added when either side is empty, so "a" and "" stay "a".
    const Case cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"},     {"a", "/b", "a/b"},
        {"a/", "/b", "a/b"},   {"a//", "/b", "a//b"},  {"", "b", "b"},
        {"a", "", "a"},        {"", "", ""},           {"/", "b", "/b"},
        {"a", "b/", "a/b/"},   {"a/", "//b", "a//b"},  {"", "/b", "/b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.joined, AppendPathName(c.a, c.b)) << '"' << c.a << "\" + \"" << c.b << '"';
}

TEST(PathUtilitiesTest, Extensions)
{
    EXPECT_EQ("file.txt", AppendPathNameExtension("file", "txt"));
    EXPECT_EQ("file", AppendPathNameExtension("file", ""));
    EXPECT_EQ("a.b.c", AppendPathNameExtension("a.b", "c"));

    // Only a dot after the last slash counts, so "dir.d/file" has no extension, and the last such
    // dot decides, so "file.tar.gz" gives "gz". A name that begins with its only dot is all
    // extension.
    const PathCase extensions[] = {
        {"file.txt", "txt"},   {"dir/file.tar.gz", "gz"}, {"dir.d/file", ""},
        {"file.", ""},         {".hidden", "hidden"},     {"file", ""},
        {"", ""},              {"a.b/c.d", "d"},          {"dir.d/", ""},
    };
    for (const PathCase& c : extensions)
        EXPECT_EQ(c.out, GetPathNameExtension(c.in)) << '"' << c.in << '"';

    // The dot goes together with the extension: "file." becomes "file", and ".hidden" leaves an
    // empty text.
    const PathCase deleted[] = {
        {"file.txt", "file"},          {"dir/file.tar.gz", "dir/file.tar"}, {"dir.d/file", "dir.d/file"},
        {"file.", "file"},             {".hidden", ""},                     {"file", "file"},
        {"", ""},                      {"a.b/c.d", "a.b/c"},
    };
    for (const PathCase& c : deleted)
        EXPECT_EQ(c.out, DeletePathNameExtension(c.in)) << '"' << c.in << '"';
}

TEST(PathUtilitiesTest, LastComponentAndParent)
{
    // A trailing slash means an empty last component; it is not skipped to reach the name before
    // it.
    const PathCase last[] = {
        {"a/b/c", "c"}, {"c", "c"}, {"a/b/", ""}, {"/a", "a"}, {"", ""}, {"/", ""},
    };
    for (const PathCase& c : last)
        EXPECT_EQ(c.out, GetLastPathNameComponent(c.in)) << '"' << c.in << '"';

    // Unlike the last component, the parent ignores trailing slashes: "a/b//c/" loses the end
    // slash, then "c", then the slashes before it, leaving "a/b". A lead made of slashes alone
    // shrinks to one, so "//a" gives "/", but a path with no name in it gives an empty text.
    const PathCase parents[] = {
        {"/a", "/"},          {"a/b//c/", "a/b"}, {"a", ""},         {"a/b/c", "a/b"},
        {"a/b/", "a"},        {"/", ""},          {"///", ""},       {"", ""},
        {"//a", "/"},         {"/a/b", "/a"},     {"a//b", "a"},
    };
    for (const PathCase& c : parents)
        EXPECT_EQ(c.out, DeleteLastPathNameComponent(c.in)) << '"' << c.in << '"';
}

TEST(PathUtilitiesTest, RemoveSingleLeadingSlash)
{
    // The slash goes only when a character other than a slash follows it, so "/" and "//a" stay
    // whole.
    const PathCase cases[] = {
        {"/a", "a"}, {"//a", "//a"}, {"/", "/"}, {"a", "a"}, {"", ""}, {"/a/b", "a/b"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.out, RemoveSingleLeadingSlash(c.in)) << '"' << c.in << '"';
}

TEST(PathUtilitiesTest, ConvertBackslashesInPlace)
{
    std::string text = "C:\\Data\\x/y\\";
    ConvertBackslashes(text);
    EXPECT_EQ("C:/Data/x/y/", text);
}

TEST(PathUtilitiesTest, SkipPathPrefix)
{
    struct Case
    {
        const char* path;
        const char* prefix;
        bool anchored;
        const char* rest;
    };
    const Case cases[] = {
        {"archive:/CAB-1/file", "archive:", true, "CAB-1/file"},
        {"x/archive://CAB-1", "archive:", true, "x/archive://CAB-1"}, // anchored: must start with it
        {"x/archive://CAB-1", "archive:", false, "CAB-1"},
        {"data/file", "archive:", false, "data/file"},                 // absent: nothing skipped
        {"//data", "archive:", true, "data"},                          // the "/" run is skipped anyway
        {"/a", "", true, "a"},
        {"abab/x", "ab", false, "ab/x"},                               // through the first occurrence
    };
    for (const Case& c : cases)
    {
        const char* rest = SkipPathPrefix(c.path, c.prefix, std::strlen(c.prefix), c.anchored);
        EXPECT_STREQ(c.rest, rest) << c.path << " / " << c.prefix;
        EXPECT_GE(rest, c.path);
    }
    // Only prefixLength characters of the prefix count.
    EXPECT_STREQ("x", SkipPathPrefix("ab/x", "abZZZ", 2, true));
}

TEST(PathUtilitiesTest, IsPathUnderDirectory)
{
    struct Case
    {
        const char* path;
        const char* directory;
        bool under;
    };
    // Case is ignored, but the match has to end at a slash or at the end of the path, which keeps
    // "Database" out of "Data". A directory written with its slash needs that slash in the path
    // too, so "Data" is not under "Data/". An empty directory matches even the empty path.
    const Case cases[] = {
        {"Data/x", "data", true},   {"Database", "Data", false}, {"Data", "Data", true},
        {"Data/x", "Data/", true},  {"Data", "Data/", false},    {"anything", "", true},
        {"Dat", "Data", false},     {"DATA/X", "data", true},    {"Data\\x", "Data", false},
        {"Data/", "Data", true},    {"", "", true},              {"/a/b", "/a", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.under, IsPathUnderDirectory(c.path, c.directory)) << c.path << " under " << c.directory;
}

TEST(PathUtilitiesTest, ConvertToUnixPathStripsForeignPrefixes)
{
    // Backslashes become slashes before the lead is cut: "\\server\share\dir\x" turns into
    // "//server/share/dir/x" and then "/dir/x". In "//./pipe/name" the "." and "pipe" stand in the
    // places of server and share, which leaves "/name".
    const PathCase cases[] = {
        {"//?/UNC/server/share/dir", "/dir"},
        {"//?/C:/dir", "/dir"},
        {"//server/share/dir", "/dir"},
        {"C:/dir", "/dir"},
        {"C:\\dir\\file.txt", "/dir/file.txt"},
        {"\\\\server\\share\\dir\\x", "/dir/x"},
        {"\\\\?\\C:\\dir", "/dir"},
        {"//./pipe/name", "/name"},
        {"/usr/local", "/usr/local"},
        {"relative/path", "relative/path"},
        {"", ""},
        {"//server", "server"},         // no "/" after the server to keep
        {"//server/share", "/share"},   // one "/" passed after the server
        {"//", ""},
        {"//?/", ""},
        {"mem:/file", "/file"},         // everything through the first ":" goes
        {"a:b:c", "b:c"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.out, ConvertToUnixPath(c.in)) << '"' << c.in << '"';
}

TEST(PathUtilitiesTest, ResolvePathRemovesDotComponents)
{
    struct Case
    {
        const char* path;
        bool relative;
        const char* resolved;
    };
    // With relative false, a leading slash and a ".." that has nothing to remove are kept; with
    // true both are dropped. A trailing slash survives only after a component: "a/b/../../c/"
    // loses b, then a, and gives "c/", while "/a/.." has no component left and gives an empty
    // text.
    const Case cases[] = {
        {"/a/./b/../c", false, "/a/c"},
        {"a/b/", false, "a/b/"},
        {"/a/..", false, ""},
        {"../x", false, "../x"},
        {"../x", true, "x"},
        {"../../x", false, "x"},  // the second ".." removes the kept first one
        {"../../x", true, "x"},
        {"/", false, ""},
        {"/", true, ""},
        {"", false, ""},
        {"a//b///c", false, "a/b/c"},
        {"/a/b", true, "a/b"},
        {"/a/b/", true, "a/b/"},
        {"./a/.", false, "a"},
        {"a/b/../../c/", false, "c/"},
        {"a/../..", false, ".."},
        {"/..", false, "/.."},
        {"/..", true, ""},
        {"C:\\a\\..\\b", false, "/b"},
        {"//server/share/a/../b", false, "/b"},
        {"...", false, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.resolved, ResolvePath(c.path, c.relative)) << '"' << c.path << "\" relative " << c.relative;
}
