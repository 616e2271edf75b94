/*
 * Checks the update rules that need no server: which bundle number is accepted, how versions are
 * ordered, how a release description is read, which addresses are allowed and how the installer
 * command is built. Most tests walk a table of inputs and expected results and print the input on
 * a mismatch. Error texts are compared in full, so rewording one breaks a test here. The command
 * tests go in two steps: msiexec_command builds the argument list and windows_parameters turns it
 * into one string.
 */
#include <gtest/gtest.h>

#include "ota/install.hpp"
#include "ota/update.hpp"

using namespace tl::ota;

namespace {

TEST(BundleVersionRule, OnlyThePatchNumberCounts) {
    struct Case {
        // current is the bundle number in use and bad is a rejected number; the patch must be
        // above the first and differ from the second.
        std::uint64_t current, bad;
        const char* announced;
        bool want;
    };
    // With current 180, 1.2.181 passes because 181 > 180 and the leading 1.2 is ignored, as is the
    // -beta suffix. 0.0.181 fails once 181 is the bad number. Text without a readable patch number
    // is refused rather than reported as an error.
    const Case cases[] = {
        {180, 0, "0.0.180", false},  {180, 0, "0.0.181", true},   {180, 181, "0.0.181", false},
        {180, 0, "1.2.181", true},   {179, 0, "0.0.180", true},   {UINT64_MAX, 0, "0.0.18446744073709551615", false},
        {180, 0, "0.0.181-beta", true}, {180, 0, "0.0", false},  {180, 0, "banana", false},
        {0, 0, "0.0.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bundle_version_accepts(c.current, c.bad, std::string_view(c.announced)), c.want)
            << c.announced << " current " << c.current << " bad " << c.bad;
}

TEST(Semver, ParsesAndOrdersVersions) {
    for (const char* bad : {"1.7", "1.7.3.4", "01.7.3", "1.7.x", "", "v1.7.3", "1.7.3-", "1.7.3-01", "1..3", "-1.7.3"})
        EXPECT_FALSE(parse_semver(bad).has_value()) << bad;
    // Ascending order. Numeric identifiers compare as numbers (beta.2 before beta.11) and rank
    // below words (alpha.1 before alpha.beta), a shorter list comes before its extension, and a
    // pre-release comes before its release.
    const char* ordered[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.7.3", "1.7.10", "1.10.0", "2.0.0"};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        auto a = parse_semver(ordered[i]), b = parse_semver(ordered[i + 1]);
        // Stops before the dereferences below if either version did not parse.
        ASSERT_TRUE(a && b) << ordered[i];
        EXPECT_LT(semver_compare(*a, *b), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(semver_compare(*b, *a), 0);
    }
    // Build metadata takes no part in the ordering, so the two compare as equal.
    EXPECT_EQ(semver_compare(*parse_semver("1.7.3+build.5"), *parse_semver("1.7.3")), 0);
    // Numeric identifiers too long for 64 bits still order by value.
    EXPECT_LT(semver_compare(*parse_semver("1.0.0-99999999999999999998"), *parse_semver("1.0.0-99999999999999999999")), 0);
}

TEST(ReleaseDescription, ReadsDirectAndPerPlatformForms) {
    auto direct = parse_release_description(
        R"({"version":"0.0.180","notes":"n","pub_date":"2026-12-20T10:00:00Z","url":"https://u/b.tgz","signature":"c2ln"})",
        "windows-x86_64");
    ASSERT_TRUE(direct.ok()) << direct.error();
    EXPECT_EQ(direct->version, "0.0.180");
    EXPECT_EQ(direct->url, "https://u/b.tgz");
    EXPECT_EQ(direct->signature, "c2ln");
    EXPECT_EQ(direct->notes, "n");
    EXPECT_EQ(direct->pub_date, "2026-12-20T10:00:00Z");

    // The entry is picked by the platform name passed in, so the Linux address listed first must
    // not be returned.
    auto platforms = parse_release_description(
        R"({"version":"1.8.0","platforms":{"linux-x86_64":{"url":"https://l","signature":"bA"},
            "windows-x86_64":{"url":"https://w/app.msi","signature":"dw"}}})",
        "windows-x86_64");
    ASSERT_TRUE(platforms.ok()) << platforms.error();
    EXPECT_EQ(platforms->url, "https://w/app.msi");
    EXPECT_EQ(platforms->signature, "dw");

    // A description with neither a direct url nor a platforms object gets the same error as one
    // that lacks this platform. An entry that exists but is incomplete gets a different one.
    const std::pair<const char*, const char*> bad[] = {
        {"not json", "bad release description: not JSON"},
        {"[]", "bad release description: not an object"},
        {R"({"url":"https://u","signature":"s"})", "bad release description: missing field `version`"},
        {R"({"version":"1.8","url":"https://u","signature":"s"})",
         "bad release description: `version` is not a semantic version"},
        {R"({"version":"1.8.0"})", "no release for platform windows-x86_64"},
        {R"({"version":"1.8.0","platforms":{"linux-x86_64":{"url":"https://l","signature":"s"}}})",
         "no release for platform windows-x86_64"},
        {R"({"version":"1.8.0","platforms":{"windows-x86_64":{"url":"https://l"}}})",
         "bad release description: the platform entry needs `url` and `signature`"},
    };
    for (auto [json, want] : bad) {
        auto r = parse_release_description(json, "windows-x86_64");
        ASSERT_FALSE(r.ok()) << json;
        EXPECT_EQ(r.error(), want) << json;
    }
}

TEST(UpdateUrls, BuildsTheBundleAddressAndRefusesBadOnes) {
    EXPECT_EQ(bundle_update_url("https://updates.example/windows/ota", "1.7.3"),
              "https://updates.example/windows/ota/1.7.3/latest.json");
    EXPECT_TRUE(is_https_url("https://updates.example/windows/ota/1.7.3/latest.json"));
    EXPECT_TRUE(is_https_url("https://127.0.0.1:8443/x"));
    for (const char* bad : {"http://updates.example/x", "file:///etc/passwd", "not a url", "", "https://"})
        EXPECT_FALSE(is_https_url(bad)) << bad;
    // The address built from this base is "not a url/1.7.3/latest.json". The expected error shows
    // that it is turned down as an address, not as a failed request.
    OtaSettings s;
    s.app_version = "1.7.3";
    s.ota_base_url = "not a url";
    auto r = check_bundle_update(s, 179, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "bad url");
}

TEST(WindowsInstaller, BuildsTheMsiexecCall) {
    // The space in this path makes windows_parameters put quotes around it; the package path
    // without a space further down stays bare.
    const std::string pkg = "C:\\Users\\A B\\AppData\\Local\\Temp\\tallora-update-1\\package.msi";
    struct Case {
        std::optional<std::string> systemroot;
        std::vector<std::string> args;
        std::string program;
        std::string launch;
    };
    // An argument that is empty or has a space is quoted, the arguments are joined with spaces,
    // quotes inside the value are doubled and the whole is wrapped in quotes. So a and b c give a
    // "b c", then a ""b c"", then "a ""b c""". Without a system root the program is the bare name
    // msiexec.exe.
    const Case cases[] = {
        {"C:\\Windows", {}, "C:\\Windows\\System32\\msiexec.exe", "LAUNCHAPPARGS=\"\""},
        {std::nullopt, {"--minimized"}, "msiexec.exe", "LAUNCHAPPARGS=\"--minimized\""},
        {"D:\\WIN", {"a", "b c"}, "D:\\WIN\\System32\\msiexec.exe", "LAUNCHAPPARGS=\"a \"\"b c\"\"\""},
        {"C:\\Windows", {"say \"hi\""}, "C:\\Windows\\System32\\msiexec.exe",
         "LAUNCHAPPARGS=\"\"\"say \"\"hi\"\"\"\"\""},
        {"C:\\Windows", {"x\"y"}, "C:\\Windows\\System32\\msiexec.exe", "LAUNCHAPPARGS=\"x\"\"y\""},
        {"C:\\Windows", {""}, "C:\\Windows\\System32\\msiexec.exe", "LAUNCHAPPARGS=\"\"\"\"\"\""},
    };
    for (const auto& c : cases) {
        auto cmd = msiexec_command(c.systemroot, pkg, c.args);
        const std::vector<std::string> want = {c.program, "/i", pkg, "/passive", "/promptrestart",
                                               "AUTOLAUNCHAPP=True", c.launch};
        EXPECT_EQ(cmd, want);
    }
    // The program name is left out of the parameter string. LAUNCHAPPARGS contains spaces but
    // already carries its own quotes, so it is passed on unchanged; a second round of quoting
    // would alter the value.
    EXPECT_EQ(windows_parameters(msiexec_command("C:\\Windows", "C:\\T\\p.msi", {"a", "b c"})),
              "/i C:\\T\\p.msi /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"a \"\"b c\"\"\"");
    EXPECT_EQ(windows_parameters(msiexec_command(std::nullopt, pkg, {})),
              "/i \"" + pkg + "\" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"\"");
}

TEST(WindowsInstaller, AnExecutablePackageIsStartedItself) {
    // Here the start arguments stay separate elements after /ARGS, so y z has no quotes at this
    // stage.
    const std::vector<std::string> want = {"C:\\T\\package.exe", "/PASSIVE", "/UPDATE", "/ARGS", "--x", "y z"};
    EXPECT_EQ(exe_installer_command("C:\\T\\package.exe", {"--x", "y z"}), want);
}

TEST(ReloadScript, IsTheFixedText) {
    EXPECT_EQ(kReloadScript, "setTimeout(() => window.location.replace('/'), 50)");
}

}  // namespace
