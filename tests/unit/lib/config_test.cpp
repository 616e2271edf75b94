/*
 * Checks the configuration built into the program and the rules that reject a bad one. The
 * built-in JSON texts are parsed, build_context joins them with a file source, and the results are
 * compared with exact values. Failing inputs are made by editing those same valid texts, so each
 * case departs from a good configuration in one place. Further tests fix the full content security
 * policy text and the ordering of semantic versions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lib/assets.hpp"
#include "lib/config.hpp"

namespace {

// Changes the first occurrence only. If `from` is absent the test is marked as failed, so a
// pattern that no longer fits the built-in text can't quietly leave a case unmodified.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto p = text.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
}

std::unique_ptr<tl::FileSource> no_files() {
    // Static, so the table outlives every source built on it.
    static const tl::EmbeddedTable empty{};
    return std::make_unique<tl::EmbeddedFiles>(empty);
}

TEST(BuiltInConfig, Identity) {
    auto app = tl::parse_app_config(tl::builtin_app_json());
    ASSERT_TRUE(app) << app.error();
    EXPECT_EQ(app->product_name, "Tallora");
    EXPECT_EQ(app->version, "1.7.3");
    EXPECT_EQ(app->identifier, "com.pellwick.tallora.desktop");
    EXPECT_EQ(app->publisher, "Pellwick");
    EXPECT_EQ(app->description, "Tallora \u2013 tasks, lists and projects in one place");
    // Size counts bytes: the text has 48 characters, and its en dash takes three bytes in UTF-8,
    // giving 50.
    EXPECT_EQ(app->description.size(), 50u);
    EXPECT_EQ(app->icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                                    "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_TRUE(app->global_script_interface);
    EXPECT_EQ(tl::deep_link_plugin_json(*app), R"({"desktop":{"schemes":["tallora"]}})");
    EXPECT_FALSE(tl::builtin_window_icon_png().empty());
}

TEST(BuiltInConfig, SettingsBuildAContext) {
    auto ctx = tl::build_context(tl::builtin_app_json(), tl::builtin_settings_json(), no_files());
    ASSERT_TRUE(ctx) << ctx.error();
    EXPECT_EQ(ctx->settings.web_hosts.size(), 3u);
    EXPECT_EQ(ctx->settings.release_pubkey.size(), 152u);
    EXPECT_EQ(ctx->settings.bundle_pubkey.size(), 152u);
    // Catches one key being copied into both fields, which the two length checks would miss.
    EXPECT_NE(ctx->settings.release_pubkey, ctx->settings.bundle_pubkey);
    std::string updater = tl::updater_plugin_json(ctx->app, ctx->settings);
    EXPECT_EQ(updater, "{\"endpoints\":[\"" + ctx->settings.release_endpoint + "\"],\"pubkey\":\"" +
                           ctx->settings.release_pubkey + "\",\"windows\":{\"installMode\":\"passive\"}}");
    EXPECT_EQ(ctx->csp, tl::content_security_policy(ctx->settings.policy));
    std::string perms(tl::builtin_permissions_json());
    // The closing quote in the first pattern matters: "plugin:event|emit" is also the start of
    // emit_to, so without it the emit_to entry alone would satisfy the check.
    for (const char* op : {"plugin:event|emit\"", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten"})
        EXPECT_NE(perms.find(op), std::string::npos) << op;
}

TEST(ConfigChecks, InconsistentValuesFailTheBuild) {
    const std::string app(tl::builtin_app_json());
    const std::string set(tl::builtin_settings_json());
    // Parsed here only to learn the key texts that the cases below replace.
    auto s = tl::parse_settings(set);
    ASSERT_TRUE(s);
    struct Case {
        const char* name;
        std::string app, settings;
        const char* error_part;
    };
    // Faults are kept narrow. The key of 152 exclamation marks has the right length, so only its
    // alphabet can fail it, while the short key is cut to 151. The policy host with a semicolon
    // would end its own directive and start a new script-src, so it must be refused, not pasted
    // in.
    const Case cases[] = {
        {"version not semantic", replaced(app, "\"1.7.3\"", "\"1.7\""), set, "not a semantic version"},
        {"version with leading zero", replaced(app, "\"1.7.3\"", "\"1.07.3\""), set, "not a semantic version"},
        {"no scheme", replaced(app, "[\"tallora\"]", "[]"), set, "no deep-link scheme"},
        {"trailing text", app + "x", set, "application configuration"},
        {"release endpoint over http", app, replaced(set, "https://get.pellwick.com/windows/latest.json",
                                                     "http://get.pellwick.com/windows/latest.json"), "releaseEndpoint"},
        {"release endpoint path", app, replaced(set, "/windows/latest.json", "/latest.json"), "releaseEndpoint"},
        {"short key", app, replaced(set, s->release_pubkey, s->release_pubkey.substr(0, 151)), "releasePubkey"},
        {"key not Base64", app, replaced(set, s->bundle_pubkey, std::string(152, '!')), "bundlePubkey"},
        {"two web hosts", app, replaced(set, ", \"app.tallora.pellwick.com\"", ""), "three hosts"},
        {"policy host that adds a directive", app,
         replaced(set, "\"https://fonts.pellwick.com\"", "\"https://x; script-src *\""), "fontStyles"},
        {"policy host missing", app, replaced(set, "\"exchangeRates\"", "\"exchangeRate\""), "exchangeRates"},
    };
    for (const auto& c : cases) {
        auto ctx = tl::build_context(c.app, c.settings, no_files());
        ASSERT_FALSE(ctx) << c.name;
        // The message must name the faulty part, so a case can't pass by failing for some other
        // reason.
        EXPECT_NE(ctx.error().find(c.error_part), std::string::npos) << c.name << ": " << ctx.error();
    }
}

TEST(ConfigChecks, TestBuildsReadTheSettingsFileNamedInTheEnvironment) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("tl-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "settings.json";
    std::string set(tl::builtin_settings_json());
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // build_context reads it.
        std::ofstream(file) << replaced(set, "\"tallora.pellwick.com\",", "\"probe.test\",");
    }
    ::setenv("TALLORA_TEST_SETTINGS", file.c_str(), 1);
    auto ctx = tl::build_context(no_files());
    ::setenv("TALLORA_TEST_SETTINGS", (dir / "missing.json").c_str(), 1);
    auto missing = tl::build_context(no_files());
    ::unsetenv("TALLORA_TEST_SETTINGS");
    // The variable is unset and the folder removed before the first assertion, since a failed
    // ASSERT returns from the test and would skip the cleanup.
    std::filesystem::remove_all(dir);
#ifdef TALLORA_TEST_BUILD
    ASSERT_TRUE(ctx) << ctx.error();
    EXPECT_EQ(ctx->settings.web_hosts[0], "probe.test");
    // In a test build an unreadable settings file is an error, not a reason to fall back on the
    // built-in settings.
    EXPECT_FALSE(missing);
#else
    // Without the test flag the variable has no effect and the built-in host stays.
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->settings.web_hosts[0], "tallora.pellwick.com");
#endif
}

TEST(ContentSecurityPolicy, ExactText) {
    // Values are given by position and all differ, so two swapped fields would show in the text.
    // The first goes to style-src, the second to font-src, and the other nine to connect-src in
    // this order.
    tl::PolicyHosts h{"https://fonts.example", "https://fontfiles.example", "http://ipc.localhost",
                      "https://*.api.example", "https://*.db.example", "https://*.fn.example",
                      "https://*.run.example", "wss://*.db.example", "https://www.example",
                      "https://get.example", "https://rates.example"};
    EXPECT_EQ(tl::content_security_policy(h),
              "default-src 'self'; "
              "script-src 'self' 'wasm-unsafe-eval' 'unsafe-inline' blob:; "
              "worker-src 'self' blob:; "
              "child-src 'self' blob:; "
              "style-src 'self' 'unsafe-inline' https://fonts.example; "
              "font-src 'self' data: blob: https://fontfiles.example; "
              "img-src 'self' data: blob: https:; "
              "media-src 'self' data: blob:; "
              "connect-src 'self' ipc: http://ipc.localhost blob: data: https://*.api.example "
              "https://*.db.example https://*.fn.example https://*.run.example wss://*.db.example "
              "https://www.example https://get.example https://rates.example; "
              "frame-src 'self' blob: data:; "
              "object-src 'none'; "
              "base-uri 'self'; "
              "form-action 'self'");
}

TEST(SemVer, ParseAndOrder) {
    for (const char* bad : {"1.7", "1.7.3.4", "01.7.3", "1.7.3-", "1.7.3-01", "a.b.c", "1.7.3+", " 1.7.3", "-1.7.3"})
        EXPECT_FALSE(tl::parse_semver(bad)) << bad;
    auto v = tl::parse_semver("1.7.3-rc.1+build.5");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 1u);
    // The build part after the plus sign is left out of the pre-release list.
    EXPECT_EQ(v->pre, (std::vector<std::string>{"rc", "1"}));
    // Each neighbour pair tests a rule: beta.2 comes before beta.11 because numeric parts compare
    // as numbers, alpha.1 before alpha.beta because numbers rank below words, and rc.1 before the
    // plain 1.0.0.
    const char* ordered[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.0.1", "1.2.0", "1.10.0", "2.0.0"};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        auto a = *tl::parse_semver(ordered[i]);
        auto b = *tl::parse_semver(ordered[i + 1]);
        EXPECT_TRUE(tl::semver_less(a, b)) << ordered[i] << " < " << ordered[i + 1];
        // Asking the reverse too catches a comparison that says true for everything.
        EXPECT_FALSE(tl::semver_less(b, a)) << ordered[i + 1] << " !< " << ordered[i];
    }
    // Versions that differ only in build metadata rank equal.
    EXPECT_FALSE(tl::semver_less(*tl::parse_semver("1.0.0+a"), *tl::parse_semver("1.0.0+b")));
}

}  // namespace
