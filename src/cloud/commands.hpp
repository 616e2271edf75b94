#pragma once
// The cloud-folder and drag commands as task handlers for the dispatcher.
// Each handler runs off the main thread and blocks for its file work.
#include "cloud/paths.hpp"
#include "cloud/root.hpp"
#include "lib/command.hpp"
#include "lib/platform.hpp"

namespace tl::cloud {

struct CloudServices {
    Cloud& cloud;
    const KnownFolders& known;
    FolderPicker& picker;
    FileAttrs& attrs;
    DragSource& drag;
    MainThread& main;
    EnvLookup env = system_env();
};

}  // namespace tl::cloud

namespace tl {

using CloudServices = cloud::CloudServices;

// cloud_root, cloud_tree, cloud_read, cloud_read_text, cloud_write,
// cloud_write_text, cloud_mkdir, cloud_move, cloud_trash_remove,
// cloud_file_path, drag_temp, drag_clear, drag_out.
TaskHandlers cloud_task_handlers(CloudServices& services);

// Empties the drag staging folder; called once at start before the window opens.
void clear_drag_staging(const KnownFolders& known);

}  // namespace tl
