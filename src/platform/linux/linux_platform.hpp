#pragma once
// Linux stand-ins for the desktop services the host core asks for:
// notifications (libnotify), opening outside links (gio), the deep-link scheme
// registration (a desktop entry for the current user) and the known folders.
#include <filesystem>
#include <string>
#include <vector>

#include "lib/platform.hpp"
#include "lib/result.hpp"

namespace tl {

// Desktop notifications through the session's notification server. Construct
// it on the main thread (it initialises libnotify once); show() may then be
// called from the alert thread. Title and body only; the body is escaped when
// the server reads markup.
class LibnotifyNotifier final : public Notifier {
public:
    explicit LibnotifyNotifier(const std::string& app_name);
    void show(const std::string& title, const std::string& body) override;

private:
    std::string app_name_;
};

// Opens https and mail links with the user's default handler through gio,
// which starts the handler with an argument vector, never a shell. Other
// schemes are refused.
class GioOpener final : public Opener {
public:
    Result<void> open(const std::string& url) override;
};

// Registers the program as the handler of a scheme for the current user: a
// desktop entry "<desktop_id>" in <data_home>/applications whose Exec runs
// `exe` with the link as its only argument, and the default handler in
// <config_home>/mimeapps.list. Both files are replaced whole (temporary file,
// flush, rename).
class DesktopSchemeRegistrar final : public SchemeRegistrar {
public:
    DesktopSchemeRegistrar(std::string app_name, std::string desktop_id, std::filesystem::path exe,
                           std::filesystem::path data_home, std::filesystem::path config_home);
    Result<void> register_scheme(const std::string& scheme) override;

private:
    std::string app_name_, desktop_id_;
    std::filesystem::path exe_, data_home_, config_home_;
    std::vector<std::string> schemes_;  // registered so far; one entry names them all
};

// "<identifier>.desktop", the name the registration uses.
std::string desktop_id_for(const std::string& identifier);

// The running executable's absolute path (from /proc/self/exe).
Result<std::filesystem::path> current_executable();

// Home, the XDG documents, data and config folders, and a temporary base only
// this user can enter (mode 0700, owner checked; never a shared name in /tmp).
KnownFolders linux_known_folders();

// Writes a whole file through a temporary file in the same folder, a flush and
// a rename, so readers see the old or the new content, never a part.
Result<void> write_file_replacing(const std::filesystem::path& path, const std::string& content);

}  // namespace tl
