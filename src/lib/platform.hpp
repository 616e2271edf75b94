#pragma once
// The operating-system services the host core needs, as small interfaces.
// The Linux layers live in src/platform/linux and src/shell; tests pass fakes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "result.hpp"

namespace tl {

// Desktop notifications for due reminders.
struct Notifier {
    virtual ~Notifier() = default;
    virtual void show(const std::string& title, const std::string& body) = 0;
};

// Opens a web or mail address with the user's default handler.
struct Opener {
    virtual ~Opener() = default;
    virtual Result<void> open(const std::string& url) = 0;
};

// Makes the system hand links of a scheme to this executable.
struct SchemeRegistrar {
    virtual ~SchemeRegistrar() = default;
    virtual Result<void> register_scheme(const std::string& scheme) = 0;
};

// Well-known folders of the current user.
struct KnownFolders {
    std::filesystem::path profile;         // home
    std::filesystem::path documents;       // the user's documents folder
    std::filesystem::path local_app_data;  // per-user data (XDG data home)
    std::filesystem::path config;          // per-user settings (XDG config home)
    std::filesystem::path temp;            // a temporary base private to the user
    // Drive letter to folder; empty on Linux, filled by tests.
    std::map<char, std::filesystem::path> volumes;
};

// The folder chooser child program.
struct FolderPicker {
    virtual ~FolderPicker() = default;
    struct Outcome {
        bool failed_to_run = false;
        std::string stdout_text;
    };
    virtual Outcome run(const std::filesystem::path& start) = 0;
};

// Starts a release installer; the process ends after a successful start.
struct Installer {
    virtual ~Installer() = default;
    virtual Result<void> start(const std::vector<std::string>& argv) = 0;
};

// What a listing has just read of a file: enough to tell it unchanged since.
struct FileIdentity {
    unsigned long dev = 0;
    unsigned long long ino = 0;
    long long ctime_sec = 0;
    long ctime_nsec = 0;
};

// Whether a directory entry is a cloud placeholder whose bytes are not local.
struct FileAttrs {
    virtual ~FileAttrs() = default;
    // name is a regular file in dirfd, on device dev.
    virtual bool cloud_only(int dirfd, const std::string& name, unsigned long dev) = 0;
    // The same for a file the caller has just read the status of; an answer
    // may be remembered while the file's change time stays the same.
    virtual bool cloud_only_seen(int dirfd, const std::string& name, const FileIdentity& id) {
        return cloud_only(dirfd, name, id.dev);
    }
    // True when several threads may call at once.
    virtual bool safe_in_parallel() const { return false; }
};

// Runs work on the main (window) thread.
struct MainThread {
    virtual ~MainThread() = default;
    virtual void post(std::function<void()> fn) = 0;
};

// The main window as the core sees it. Called on the main thread.
struct WindowOps {
    virtual ~WindowOps() = default;
    virtual bool has_window() = 0;
    virtual void show_main_window() = 0;
    // Emits a page event with a JSON payload (passed as data, never as code).
    virtual Result<void> emit(const std::string& event, const std::string& json_payload) = 0;
    virtual Result<void> reload() = 0;
};

// Dragging files out of the window; done is called once with the outcome.
struct DragSource {
    virtual ~DragSource() = default;
    virtual void start(const std::vector<std::string>& paths,
                       std::function<void(Result<void>)> done) = 0;
};

}  // namespace tl
