/*
 * Fetches release descriptions as JSON and decides whether they announce something to install.
 * UpdateComponent::check does the asking for application releases and bundles alike;
 * check_bundle_update takes the component built by prepare_release_component and swaps in its own
 * endpoint, key and acceptance rule. An empty optional means that nothing is offered, an error
 * that no usable answer was obtained. Packages are neither downloaded nor verified here.
 */
#include "lib/json_depth.hpp"
#include "ota/update.hpp"

#include <curl/curl.h>
#include <rapidjson/document.h>

#include <memory>

#include "ota/minisign.hpp"

namespace tl::ota {
namespace {

std::string member_text(const rapidjson::Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    // A missing member and one of another type both read as empty, so callers need to test only
    // for that.
    if (it == obj.MemberEnd() || !it->value.IsString()) return {};
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

Result<Release> parse_release_description(std::string_view json, std::string_view platform_key) {
    // Runs before the parser, which recurses into nested values and could exhaust the stack on
    // very deep input.
    if (json_too_deep(json)) return fail("bad release description: not JSON");
    rapidjson::Document d;
    // The flag makes badly encoded strings a parse error. The length is passed because the view
    // need not end in a null.
    d.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (d.HasParseError()) return fail("bad release description: not JSON");
    if (!d.IsObject()) return fail("bad release description: not an object");
    Release r;
    r.version = member_text(d, "version");
    if (r.version.empty()) return fail("bad release description: missing field `version`");
    if (!parse_semver(r.version)) return fail("bad release description: `version` is not a semantic version");
    r.notes = member_text(d, "notes");
    r.pub_date = member_text(d, "pub_date");
    r.url = member_text(d, "url");
    r.signature = member_text(d, "signature");
    // The top-level pair counts only when complete. Otherwise both values come from the platform
    // entry, so a URL is never paired with a signature from the other place.
    if (r.url.empty() || r.signature.empty()) {
        auto p = d.FindMember("platforms");
        if (p == d.MemberEnd() || !p->value.IsObject())
            return fail("no release for platform " + std::string(platform_key));
        // This Value refers to the key's characters without copying them, so it needs no
        // allocator.
        auto e = p->value.FindMember(rapidjson::Value(platform_key.data(),
                                                      static_cast<rapidjson::SizeType>(platform_key.size())));
        if (e == p->value.MemberEnd() || !e->value.IsObject())
            return fail("no release for platform " + std::string(platform_key));
        r.url = member_text(e->value, "url");
        r.signature = member_text(e->value, "signature");
        if (r.url.empty() || r.signature.empty())
            return fail("bad release description: the platform entry needs `url` and `signature`");
    }
    return r;
}

bool is_https_url(const std::string& url) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
    // With no flags set, curl guesses no scheme, so a bare "host/path" is refused.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    bool ok = curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              curl_url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && std::string_view(scheme) == "https" &&
              host && *host;
    // Either pointer may still be null here, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    return ok;
}

// Endpoints are tried in order, moving on after a failed request or a status outside 200 to 299.
// The first one that answers within that range decides, even if its description is bad. So 503
// followed by 204 means nothing is announced, while 503 from the last endpoint is returned as the
// error.
Result<std::optional<Release>> UpdateComponent::check() const {
    std::string last_error = "request failed: no endpoint";
    for (const auto& ep : endpoints) {
        auto resp = http_get(ep, http);
        if (!resp) {
            last_error = resp.error();
            continue;
        }
        if (resp->status == 204) return std::optional<Release>{};  // nothing announced
        if (resp->status < 200 || resp->status > 299) {
            last_error = "request failed with status: " + std::to_string(resp->status);
            continue;
        }
        auto rel = parse_release_description(
            std::string_view(reinterpret_cast<const char*>(resp->body.data()), resp->body.size()), platform_key);
        if (!rel) return fail(rel.error());
        auto v = parse_semver(rel->version);
        // A component without an acceptance rule offers nothing.
        if (!v || !accepts || !accepts(*v)) return std::optional<Release>{};
        return std::optional<Release>{std::move(*rel)};
    }
    return fail(last_error);
}

HttpOptions description_http(const OtaSettings& s) {
    HttpOptions o;
    o.accept = "application/json";
    o.max_bytes = s.max_description_bytes;
    o.total_timeout_s = 60;
    o.ca_file = s.tls_ca_file;
    return o;
}

// Checks URL, key and application version before any request, so that bad settings are reported
// apart from network trouble.
Result<UpdateComponent> prepare_release_component(const OtaSettings& s) {
    if (!is_https_url(s.release_endpoint)) return fail("bad url");
    auto key_text = decode_base64_lenient(s.release_pubkey);
    if (!key_text) return fail(key_text.error());
    if (auto k = parse_public_key(*key_text); !k) return fail(k.error());
    auto app = parse_semver(s.app_version);
    if (!app) return fail("the application version is not a semantic version");
    UpdateComponent c;
    c.endpoints = {s.release_endpoint};
    c.pubkey = s.release_pubkey;
    // The version is captured by value, so the rule does not depend on the settings staying alive.
    // An equal version is not accepted.
    c.accepts = [app = *app](const Semver& v) { return semver_compare(v, app) > 0; };
    c.http = description_http(s);
    c.platform_key = s.platform_key;
    return c;
}

std::string bundle_update_url(std::string_view base, std::string_view version) {
    // Base "B" and version "1.2.0" give "B/1.2.0/latest.json", so each application version has its
    // own bundle announcement.
    return std::string(base) + "/" + std::string(version) + "/latest.json";
}

bool bundle_version_accepts(std::uint64_t current, std::uint64_t bad, const Semver& v) {
    // Only the patch part counts: with current 6, "0.0.7" is accepted unless 7 is the bad number.
    // Major and minor are compared later, when install_bundle demands the exact "0.0.N" form.
    return v.patch > current && v.patch != bad;
}

bool bundle_version_accepts(std::uint64_t current, std::uint64_t bad, std::string_view announced) {
    auto v = parse_semver(announced);
    return v && bundle_version_accepts(current, bad, *v);
}

Result<std::optional<Release>> check_app_release(const OtaSettings& s) {
    auto c = prepare_release_component(s);
    if (!c) return fail(c.error());
    return c->check();
}

Result<std::optional<Release>> check_bundle_update(const OtaSettings& s, std::uint64_t current, std::uint64_t bad) {
    const OtaConfig cfg = ota_config(s);
    const auto url = bundle_update_url(cfg.base_url, s.app_version);
    // Tested here because prepare_release_component checks only the release endpoint, which is
    // replaced below.
    if (!is_https_url(url)) return fail("bad url");
    // Supplies the HTTP options and platform key too. As a result, invalid release settings also
    // stop bundle checks.
    auto c = prepare_release_component(s);
    if (!c) return fail(c.error());
    c->endpoints = {url};
    c->pubkey = cfg.pubkey;
    c->accepts = [current, bad](const Semver& v) { return bundle_version_accepts(current, bad, v); };
    return c->check();
}

}  // namespace tl::ota
