/*
 * Builds the command lines that run a downloaded Windows installer and fetches the package itself.
 * Commands are kept as lists with the program first; a separate step joins the rest into one
 * parameter string. The download returns bytes only after a success status and a valid signature.
 */
#include "ota/install.hpp"

#include "ota/minisign.hpp"

namespace tl::ota {
namespace {

bool has_blank(std::string_view s) { return s.find_first_of(" \t") != std::string_view::npos; }

}  // namespace

// The result goes inside a value that is itself quoted, so each quote is doubled, the enclosing
// ones included. The argument a b becomes ""a b"", and an empty one becomes four quotes so that it
// is not lost.
std::string installer_property_quote(std::string_view arg) {
    std::string out;
    for (char c : arg) {
        if (c == '"')
            out += "\"\"";
        else
            out += c;
    }
    if (arg.empty() || has_blank(arg)) out = "\"\"" + out + "\"\"";
    return out;
}

std::vector<std::string> msiexec_command(const std::optional<std::string>& systemroot, const std::string& package,
                                         const std::vector<std::string>& start_args) {
    std::string program = systemroot ? *systemroot + "\\System32\\msiexec.exe" : "msiexec.exe";
    std::string launch = "LAUNCHAPPARGS=\"";
    // The arguments --x and a b give LAUNCHAPPARGS="--x ""a b""".
    for (std::size_t i = 0; i < start_args.size(); ++i) {
        if (i) launch += ' ';
        launch += installer_property_quote(start_args[i]);
    }
    launch += '"';
    return {program, "/i", package, "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", launch};
}

std::vector<std::string> exe_installer_command(const std::string& package, const std::vector<std::string>& start_args) {
    std::vector<std::string> cmd = {package, "/PASSIVE", "/UPDATE", "/ARGS"};
    cmd.insert(cmd.end(), start_args.begin(), start_args.end());
    return cmd;
}

std::string windows_parameters(const std::vector<std::string>& command) {
    std::string out;
    // Starts at 1 because element 0 is the program, not a parameter.
    for (std::size_t i = 1; i < command.size(); ++i) {
        if (i > 1) out += ' ';
        const auto& a = command[i];
        // LAUNCHAPPARGS carries its own quotes; other arguments with blanks
        // (a package path under a user folder) are quoted whole.
        if (has_blank(a) && a.find('"') == std::string::npos)
            out += "\"" + a + "\"";
        else
            out += a;
    }
    return out;
}

Result<std::vector<std::uint8_t>> download_verified(const std::string& url, std::string_view signature_text,
                                                    std::string_view key_text, HttpOptions http) {
    // The options were passed by value, so this replaces any accept value without changing the
    // caller's copy.
    http.accept = "application/octet-stream";
    auto resp = http_get(url, http);
    if (!resp) return fail(resp.error());
    if (resp->status < 200 || resp->status > 299)
        return fail("Download request failed with status: " + std::to_string(resp->status));
    if (auto ok = verify_texts(key_text, signature_text, resp->body); !ok) return fail(ok.error());
    return std::move(resp->body);
}

}  // namespace tl::ota
