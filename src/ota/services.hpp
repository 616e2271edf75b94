#pragma once
// The update commands as the rest of the host sees them: the start-up load,
// the inline `ota_ready` effect and the two task commands.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/command.hpp"
#include "lib/file_source.hpp"
#include "lib/platform.hpp"
#include "lib/result.hpp"
#include "ota/live.hpp"
#include "ota/bundle.hpp"
#include "ota/update.hpp"

namespace tl::ota {

struct OtaServices {
    OtaSettings settings;
    KnownFolders folders;
    Live live;
    BuiltIn built_in;                      // filled by load_bundle_at_start
    WindowOps* window = nullptr;           // the main window; null when there is none
    MainThread* main_thread = nullptr;     // null: call window operations directly
    Installer* installer = nullptr;        // application releases
    std::vector<std::string> start_args;   // the program's arguments, without its path
    std::optional<std::string> systemroot; // for the Windows installer call
    // Ends the process once a release installer has started (the shell's
    // clean-up runs first).
    // The default leaves at once without running static destructors, which
    // is safe from a worker thread while the window's loop still runs.
    std::function<void()> exit_process = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };

    std::optional<std::filesystem::path> folder() const { return ota_folder(folders, settings.identifier); }
};

enum class StartChoice { no_folder, no_file, refused, guard_refused, bundle };

// At start, before the window exists: collects the built-in files, opens
// "update.bin" under the start-attempt guard and stores the choice in the
// live cell. Nothing is reported; the built-in files serve on any failure.
StartChoice load_bundle_at_start(OtaServices& s, const FileSource& embedded);

// The effect of `ota_ready`; never fails.
void ota_ready(OtaServices& s);
Reply ota_ready_reply(OtaServices& s);

// The announced version of what can be installed, or none. Never fails.
std::optional<std::string> check_update(OtaServices& s);

// Success for a bundle; an application release ends the process instead.
Result<void> install_update(OtaServices& s);

// `check_update` and `install_update` for the dispatcher.
TaskHandlers ota_task_handlers(OtaServices& s);

}  // namespace tl::ota
