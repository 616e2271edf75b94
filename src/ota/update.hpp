#pragma once
// Asking the update services whether something newer can be installed:
// an application release first, then an interface bundle.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.hpp"
#include "lib/semver.hpp"
#include "ota/http.hpp"

namespace tl::ota {

// Service addresses and keys, passed in from the built-in settings.
struct OtaSettings {
    std::string app_version;       // the running application's version
    std::string identifier;        // names the per-user data folder
    std::string release_endpoint;  // https://<host>/windows/latest.json
    std::string release_pubkey;    // 152-character Base64 minisign key
    std::string ota_base_url;      // https://<host>/windows/ota
    std::string bundle_pubkey;     // 152-character Base64 minisign key
    std::string platform_key = "windows-x86_64";  // entry of "platforms" to use
    std::size_t max_description_bytes = 1 << 20;
    std::size_t max_release_bytes = 512u * 1024u * 1024u;  // a release package, held in memory
    std::string tls_ca_file;       // test builds only
};

// The interface-update service: its base URL and the bundle key.
struct OtaConfig {
    std::string base_url;
    std::string pubkey;
};
inline OtaConfig ota_config(const OtaSettings& s) { return {s.ota_base_url, s.bundle_pubkey}; }

using Semver = tl::SemVer;
using tl::parse_semver;
using tl::semver_compare;

struct Release {
    std::string version;
    std::string url;
    std::string signature;
    std::string notes;
    std::string pub_date;
};

// The release description: "version" plus "url" and "signature" directly or
// under "platforms"[platform_key].
Result<Release> parse_release_description(std::string_view json, std::string_view platform_key);

using VersionRule = std::function<bool(const Semver& announced)>;

struct UpdateComponent {
    std::vector<std::string> endpoints;
    std::string pubkey;
    VersionRule accepts;
    HttpOptions http;
    std::string platform_key;

    // The announced release when the rule accepts it, none otherwise.
    Result<std::optional<Release>> check() const;
};

// Whether the text parses as an https URL with a host.
bool is_https_url(const std::string& url);

// The application-release component; fails on a bad endpoint or key.
Result<UpdateComponent> prepare_release_component(const OtaSettings& s);

// base + "/" + version + "/latest.json"
std::string bundle_update_url(std::string_view base, std::string_view version);

// The announced patch number must be above current and not the rejected one.
bool bundle_version_accepts(std::uint64_t current, std::uint64_t bad, const Semver& announced);
bool bundle_version_accepts(std::uint64_t current, std::uint64_t bad, std::string_view announced);

Result<std::optional<Release>> check_app_release(const OtaSettings& s);
Result<std::optional<Release>> check_bundle_update(const OtaSettings& s, std::uint64_t current, std::uint64_t bad);

HttpOptions description_http(const OtaSettings& s);

}  // namespace tl::ota
