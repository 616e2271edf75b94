/*
 * Turns two JSON texts, the application configuration and the settings, into one checked Context,
 * and writes parts of them back out as JSON for the deep-link and updater plugins. Small typed
 * readers fetch members from the parsed document, the parsers add checks on URLs, hosts and keys,
 * and build_context joins the results with the interface files. The first problem found ends the
 * work and travels up as a text that starts with the name of the input at fault. The JSON writers
 * rely on values that have passed these checks.
 */
#include "json_depth.hpp"
#include "config.hpp"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base64.hpp"

namespace tl {

namespace {

using rapidjson::Value;

Result<rapidjson::Document> parse_object(std::string_view json, std::string_view what) {
    // The depth is checked before parsing because rapidjson's default parser recurses for each
    // level, so deeply nested text could exhaust the stack.
    if (json_too_deep(json)) return fail(std::string(what) + ": nesting too deep");
    rapidjson::Document d;
    // Anything but white space after the object is an error too.
    d.Parse(json.data(), json.size());
    if (d.HasParseError())
        return fail(std::string(what) + ": " + rapidjson::GetParseError_En(d.GetParseError()));
    if (!d.IsObject()) return fail(std::string(what) + ": not an object");
    return d;
}

// A missing member and one of the wrong type give the same message. The explicit length keeps a
// text with an embedded NUL whole.
Result<std::string> str(const Value& obj, const char* key, std::string_view what) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsString())
        return fail(std::string(what) + ": \"" + key + "\" must be a text");
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// One element that is not a text fails the whole list. An empty list is accepted here, so callers
// that need entries check the size themselves.
Result<std::vector<std::string>> str_list(const Value& obj, const char* key, std::string_view what) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsArray())
        return fail(std::string(what) + ": \"" + key + "\" must be a list of texts");
    std::vector<std::string> out;
    for (const auto& e : it->value.GetArray()) {
        if (!e.IsString()) return fail(std::string(what) + ": \"" + key + "\" must be a list of texts");
        out.emplace_back(e.GetString(), e.GetStringLength());
    }
    return out;
}

// The pointer refers into the parsed document and is valid only while that document lives. Missing
// and wrongly typed members both give nullptr.
const Value* obj_at(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsObject()) return nullptr;
    return &it->value;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The length test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool ends_with(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// "https://" and a non-empty host part without blanks.
bool is_https_url(std::string_view u) {
    if (!starts_with(u, "https://") || u.size() <= 8) return false;
    for (char c : u)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == ';' || c == '\'') return false;
    return u[8] != '/';
}

// One policy source: no blanks, quotes or semicolons that would change the policy.
bool is_policy_source(std::string_view s) {
    if (s.empty()) return false;
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
    // be refused as blanks. A semicolon would start a new directive and a comma a new policy.
    for (char c : s)
        if (static_cast<unsigned char>(c) <= 0x20 || c == ';' || c == ',' || c == '\'' || c == '"') return false;
    return true;
}

// Only the bare name passes: "Example.com" fails on its capital and "example.com:443" on its
// colon.
bool is_host_name(std::string_view h) {
    if (h.empty()) return false;
    for (char c : h) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool is_public_key_text(std::string_view b64) {
    // The length is that of the encoded text, line breaks of the key file included, and is a
    // multiple of four as the padded decoder requires.
    if (b64.size() != 152) return false;
    auto text = decode_base64_padded(b64);
    if (!text) return false;
    // An untrusted-comment line and the key line.
    auto nl = text->find('\n');
    if (nl == std::string::npos || !starts_with(*text, "untrusted comment:")) return false;
    // What follows the comment must be one line with at most one line break at its end: "KEY" and
    // "KEY\n" pass, "KEY\n\n" and "KEY\nmore" do not. The key line itself is not decoded here.
    std::string_view rest = std::string_view(*text).substr(nl + 1);
    if (rest.empty() || rest == "\n") return false;
    return rest.find('\n') == std::string_view::npos || rest.find('\n') == rest.size() - 1;
}

Result<AppConfig> parse_app_config(std::string_view json) {
    constexpr std::string_view what = "application configuration";
    auto d = parse_object(json, what);
    if (!d) return fail(d.error());
    AppConfig a;
    // Writes to its target only on success and hands the reader's error on unchanged.
    auto get = [&](const char* k, std::string& out) -> Result<void> {
        auto v = str(*d, k, what);
        if (!v) return fail(v.error());
        out = std::move(*v);
        return {};
    };
    // The first pair is spelled out to fix the element type; the braced ones after it convert to
    // that type. Fields are read in this order, so the first bad one is the one reported.
    for (auto [k, out] : {std::pair{"productName", &a.product_name}, {"version", &a.version},
                          {"identifier", &a.identifier}, {"publisher", &a.publisher},
                          {"description", &a.description}})
        if (auto r = get(k, *out); !r) return fail(r.error());
    auto sv = parse_semver(a.version);
    if (!sv) return fail("application configuration: version \"" + a.version + "\" is not a semantic version");
    a.semver = *sv;
    if (a.product_name.empty() || a.identifier.empty())
        return fail("application configuration: empty product name or identifier");
    auto icons = str_list(*d, "icons", what);
    if (!icons) return fail(icons.error());
    a.icons = std::move(*icons);
    auto gi = d->FindMember("globalScriptInterface");
    // Optional, unlike the fields above: a missing or non-boolean value means off rather than an
    // error.
    a.global_script_interface = gi != d->MemberEnd() && gi->value.IsBool() && gi->value.GetBool();
    const Value* dl = obj_at(*d, "deepLink");
    // A missing outer object skips the inner lookup, so either one being absent ends in the same
    // message.
    const Value* desk = dl ? obj_at(*dl, "desktop") : nullptr;
    if (!desk) return fail("application configuration: \"deepLink\" needs \"desktop\"");
    auto schemes = str_list(*desk, "schemes", what);
    if (!schemes) return fail(schemes.error());
    if (schemes->empty()) return fail("application configuration: no deep-link scheme");
    a.deep_link_schemes = std::move(*schemes);
    const Value* up = obj_at(*d, "updater");
    const Value* win = up ? obj_at(*up, "windows") : nullptr;
    if (!win) return fail("application configuration: \"updater\" needs \"windows\"");
    auto mode = str(*win, "installMode", what);
    if (!mode) return fail(mode.error());
    // Any text is accepted as the mode, even an empty one; updater_plugin_json passes it on as it
    // stands.
    a.install_mode = std::move(*mode);
    return a;
}

Result<Settings> parse_settings(std::string_view json) {
    constexpr std::string_view what = "settings";
    auto d = parse_object(json, what);
    if (!d) return fail(d.error());
    Settings s;
    for (auto [k, out] : {std::pair{"releaseEndpoint", &s.release_endpoint},
                          {"releasePubkey", &s.release_pubkey},
                          {"otaBaseUrl", &s.ota_base_url},
                          {"bundlePubkey", &s.bundle_pubkey}}) {
        auto v = str(*d, k, what);
        if (!v) return fail(v.error());
        *out = std::move(*v);
    }
    // The endpoint must satisfy the general URL rules and also end in the fixed path, whereas the
    // base URL below only needs the former.
    if (!is_https_url(s.release_endpoint) || !ends_with(s.release_endpoint, "/windows/latest.json"))
        return fail("settings: \"releaseEndpoint\" must be an https URL ending in /windows/latest.json");
    if (!is_https_url(s.ota_base_url)) return fail("settings: \"otaBaseUrl\" must be an https URL");
    if (!is_public_key_text(s.release_pubkey))
        return fail("settings: \"releasePubkey\" is not the Base64 of a minisign public-key file");
    if (!is_public_key_text(s.bundle_pubkey))
        return fail("settings: \"bundlePubkey\" is not the Base64 of a minisign public-key file");
    auto hosts = str_list(*d, "webHosts", what);
    if (!hosts) return fail(hosts.error());
    if (hosts->size() != 3) return fail("settings: \"webHosts\" must name three hosts");
    for (const auto& h : *hosts)
        if (!is_host_name(h)) return fail("settings: \"" + h + "\" is not a lower-case host name");
    // Moved only after each name has passed, and kept in the order given.
    s.web_hosts = std::move(*hosts);
    const Value* ph = obj_at(*d, "policyHosts");
    if (!ph) return fail("settings: \"policyHosts\" must be an object");
    for (auto [k, out] : {std::pair{"fontStyles", &s.policy.font_styles},
                          {"fontFiles", &s.policy.font_files},
                          {"ipcOrigin", &s.policy.ipc_origin},
                          {"api", &s.policy.api},
                          {"database", &s.policy.database},
                          {"functions", &s.policy.functions},
                          {"containers", &s.policy.containers},
                          {"databaseSockets", &s.policy.database_sockets},
                          {"website", &s.policy.website},
                          {"updateHost", &s.policy.update_host},
                          {"exchangeRates", &s.policy.exchange_rates}}) {
        auto v = str(*ph, k, what);
        // The reader's error already starts with "settings: ", so what.size() + 2, here 8 + 2 = 10
        // characters, is cut off before the longer prefix goes on. A bad "api" thus reads:
        // settings: "policyHosts": "api" must be a text.
        if (!v) return fail("settings: \"policyHosts\": " + v.error().substr(what.size() + 2));
        // Each host ends up inside the content security policy, so a value that could add a second
        // source or directive is refused here.
        if (!is_policy_source(*v)) return fail(std::string("settings: policy host \"") + k + "\" is not one source");
        *out = std::move(*v);
    }
#ifdef TALLORA_TEST_BUILD
    // Exists in test builds only; a missing or non-text value leaves the field as it was.
    if (auto ca = d->FindMember("tlsCaFile"); ca != d->MemberEnd() && ca->value.IsString())
        s.tls_ca_file = ca->value.GetString();
#endif
    return s;
}

// Takes ownership of the files, which are destroyed with the parameter when a step fails.
Result<Context> build_context(std::string_view app_json, std::string_view settings_json,
                              std::unique_ptr<FileSource> files) {
    auto app = parse_app_config(app_json);
    if (!app) return fail(app.error());
    auto settings = parse_settings(settings_json);
    if (!settings) return fail(settings.error());
    if (!files) return fail("no interface files");
    Context c;
    c.app = std::move(*app);
    c.settings = std::move(*settings);
    // Must follow the move of the settings above, since it builds the policy from the hosts now
    // held in the context.
    c.csp = content_security_policy(c.settings.policy);
    c.files = std::move(files);
    return c;
}

Result<Context> build_context(std::unique_ptr<FileSource> files) {
    std::string settings(builtin_settings_json());
#ifdef TALLORA_TEST_BUILD
    // In test builds the named file replaces the built-in settings as a whole and goes through the
    // same checks. An empty variable counts as unset, and an empty file fails later as invalid
    // JSON.
    if (const char* path = std::getenv("TALLORA_TEST_SETTINGS"); path && *path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail(std::string("cannot read the settings file ") + path);
        std::ostringstream ss;
        ss << in.rdbuf();
        settings = ss.str();
    }
#endif
    return build_context(builtin_app_json(), settings, std::move(files));
}

// Produces {"desktop":{"schemes":[...]}}, the nesting parse_app_config reads under "deepLink". The
// writer escapes a NUL inside a text, so returning the buffer as a C string cuts nothing off.
std::string deep_link_plugin_json(const AppConfig& app) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("desktop");
    w.StartObject();
    w.Key("schemes");
    w.StartArray();
    for (const auto& s : app.deep_link_schemes) w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    w.EndArray();
    w.EndObject();
    w.EndObject();
    return buf.GetString();
}

// Produces {"endpoints":[...],"pubkey":"...","windows":{"installMode":"..."}}. The list holds the
// single release endpoint, and the key stays in its Base64 form.
std::string updater_plugin_json(const AppConfig& app, const Settings& s) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("endpoints");
    w.StartArray();
    w.String(s.release_endpoint.c_str(), static_cast<rapidjson::SizeType>(s.release_endpoint.size()));
    w.EndArray();
    w.Key("pubkey");
    w.String(s.release_pubkey.c_str(), static_cast<rapidjson::SizeType>(s.release_pubkey.size()));
    w.Key("windows");
    w.StartObject();
    w.Key("installMode");
    w.String(app.install_mode.c_str(), static_cast<rapidjson::SizeType>(app.install_mode.size()));
    w.EndObject();
    w.EndObject();
    return buf.GetString();
}

}  // namespace tl
