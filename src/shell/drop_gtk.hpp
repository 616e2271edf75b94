#pragma once
// Files dropped on the window from other programs. The web view shows such a
// drop to the page only as an empty file list, so the host notes the files of
// each drop on its web view and lets the page read exactly those.
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <vector>

#include "lib/command.hpp"

namespace tl::shell {

class DroppedFiles {
public:
    // The local files of the latest drag over the window (other URIs are ignored).
    void note(std::vector<std::filesystem::path> paths);
    // The files of the latest drag, when it was less than `max_age` ago.
    std::vector<std::filesystem::path> recent(std::chrono::seconds max_age = std::chrono::seconds(60)) const;

private:
    mutable std::mutex mu_;
    std::vector<std::filesystem::path> paths_;
    std::chrono::steady_clock::time_point at_{};
};

void attach_file_drops(WebKitWebView* view, DroppedFiles& files);

// "dropped_files" -> [{id, name, size}]; "dropped_read" {id} -> the bytes in Base64.
TaskHandlers drop_task_handlers(DroppedFiles& files);

}  // namespace tl::shell
