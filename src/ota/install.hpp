#pragma once
// Pieces of installing what the update check found. The command bodies that
// use them are in ota/services.hpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.hpp"
#include "ota/http.hpp"

namespace tl::ota {

// Runs in the page 50 ms after a bundle swap, so the page loads "/" again.
inline constexpr std::string_view kReloadScript = "setTimeout(() => window.location.replace('/'), 50)";

// A value inside LAUNCHAPPARGS="...": quotes are doubled, and an argument
// with a blank (or an empty one) is kept whole in doubled quotes.
std::string installer_property_quote(std::string_view arg);

// The Windows Installer call for a ".msi" package: program then arguments.
// The program is %SYSTEMROOT%\System32\msiexec.exe, or bare "msiexec.exe"
// when the variable is not set.
std::vector<std::string> msiexec_command(const std::optional<std::string>& systemroot, const std::string& package,
                                         const std::vector<std::string>& start_args);

// An executable installer package is started itself.
std::vector<std::string> exe_installer_command(const std::string& package, const std::vector<std::string>& start_args);

// The arguments (everything after the program) joined by blanks for a
// Windows command line; an argument with a blank is put in quotes.
std::string windows_parameters(const std::vector<std::string>& command);

// HTTPS GET with Accept "application/octet-stream", then minisign
// verification of the bytes with the given key.
Result<std::vector<std::uint8_t>> download_verified(const std::string& url, std::string_view signature_text,
                                                    std::string_view key_text, HttpOptions http);

}  // namespace tl::ota
