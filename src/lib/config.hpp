#pragma once
// The application configuration built into the executable: identity, plugin
// settings and the settings left to the build (service addresses, keys, web
// host names, policy hosts). Built once at start-up, read-only afterwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csp.hpp"
#include "file_source.hpp"
#include "result.hpp"
#include "semver.hpp"

namespace tl {

struct AppConfig {
    std::string product_name;
    std::string version;
    SemVer semver;
    std::string identifier;
    std::string publisher;
    std::string description;
    std::vector<std::string> icons;
    bool global_script_interface = true;
    std::vector<std::string> deep_link_schemes;
    std::string install_mode;
};

struct Settings {
    std::string release_endpoint;  // https, path ends in /windows/latest.json
    std::string release_pubkey;    // 152 Base64 characters of a minisign public-key file
    std::string ota_base_url;      // https
    std::string bundle_pubkey;     // same form as release_pubkey
    std::vector<std::string> web_hosts;  // exactly three host names
    PolicyHosts policy;
    std::string tls_ca_file;       // test builds only: extra CA for the update services
};

// The JSON texts compiled in from config/ (generated at build time).
std::string_view builtin_app_json();
std::string_view builtin_settings_json();
std::string_view builtin_permissions_json();
std::span<const std::uint8_t> builtin_window_icon_png();

Result<AppConfig> parse_app_config(std::string_view json);
Result<Settings> parse_settings(std::string_view json);

// A 152-character standard Base64 text whose bytes are a two-line text.
bool is_public_key_text(std::string_view b64);

struct Context {
    AppConfig app;
    Settings settings;
    std::string csp;
    std::unique_ptr<FileSource> files;  // the embedded interface files
};

// Builds the context from the built-in texts (test builds: the settings file
// named by TALLORA_TEST_SETTINGS replaces the built-in settings). Every
// inconsistency fails.
Result<Context> build_context(std::unique_ptr<FileSource> files);
Result<Context> build_context(std::string_view app_json, std::string_view settings_json,
                              std::unique_ptr<FileSource> files);

// The JSON each plugin receives.
std::string deep_link_plugin_json(const AppConfig& app);
std::string updater_plugin_json(const AppConfig& app, const Settings& settings);

}  // namespace tl
