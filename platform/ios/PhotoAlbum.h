// PhotoAlbum: the device's saved-photos album as the game reaches it through the native entry
// SaveImageToPhotoAlbum (host/native). In place of the system album the pictures go into a folder that the host
// sets (the application's library folder's "PhotoAlbum", or the player's -photoAlbum option):
// each saved picture is copied there as "photo-0001.png", "photo-0002.png" and so on (the first
// number not yet taken), created anew with mode 0600, since an album picture may show a login.
// Only a whole PNG file is copied: a regular file of at most kMaxFileSize bytes that starts with
// the PNG signature and ends with the image-end chunk. Anything else (no folder set, a missing,
// unreadable, truncated or foreign file) saves nothing and, as the device's entry, reports
// nothing back. Main thread.
#pragma once

#include <cstddef>
#include <string>

class PhotoAlbum
{
public:
    static constexpr size_t kMaxFileSize = size_t(64) << 20;
    static constexpr int kMaxPictures = 9999;

    // The album folder (created when missing at the first save); empty: no album.
    static void SetFolder(const std::string& folder);
    static std::string GetFolder();
    // Copies the picture at the path into the album; the album file's path, empty when nothing
    // was saved.
    static std::string Save(const std::string& path);
};

