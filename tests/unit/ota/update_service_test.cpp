/*
 * Runs the update service end to end against a local HTTPS server, with a temporary home folder,
 * freshly made signing keys and fakes for the window, the installer and the process exit. A test
 * announces a release or a bundle on the server, calls check_update or install_update, and then
 * looks at the result, the files on disk, the live bundle, the fakes and the request log. The
 * application release is asked for first, and a bundle counts when no newer release exists. The
 * server is shared by the suite, while folders, keys and service state are new for each test.
 */
#include <gtest/gtest.h>

#include "https_fixture.hpp"
#include "ota/boot.hpp"
#include "ota/bundle.hpp"
#include "ota/install.hpp"
#include "ota/services.hpp"

using namespace ota_test;
using namespace tl::ota;

namespace {

// Stands in for the main window: present decides whether one exists, and reloads counts how often
// the page was told to reload.
struct FakeWindow : tl::WindowOps {
    bool present = true;
    int reloads = 0;
    bool has_window() override { return present; }
    void show_main_window() override {}
    tl::Result<void> emit(const std::string&, const std::string&) override { return {}; }
    tl::Result<void> reload() override {
        ++reloads;
        return {};
    }
};

struct FakeInstaller : tl::Installer {
    std::vector<std::vector<std::string>> calls;
    std::optional<std::string> failure;
    tl::Result<void> start(const std::vector<std::string>& argv) override {
        // The call is recorded before the failure is returned, so a failed start also leaves an
        // entry in calls.
        calls.push_back(argv);
        if (failure) return tl::fail(*failure);
        return {};
    }
};

class UpdateService : public ::testing::Test {
public:
    // Starting the server once keeps the suite fast. NO_PROXY keeps loopback requests away from a
    // proxy set in the environment. If the start fails, the reason is kept and server_ stays null,
    // which SetUp turns into a failure of each test.
    static void SetUpTestSuite() {
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        server_ = new HttpsServer();
        std::string why;
        if (!server_->start(why)) {
            start_error_ = why;
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use server_
        // without checking it.
        if (!server_) GTEST_FAIL() << start_error_;
        server_->reset();
        // The built-in files carry bundle number 179, so 180 is the lowest number that counts as
        // newer throughout these tests.
        embedded_.files = {{"/index.html", "<html>built-in</html>"},
                           {"/logo.png", "PNG"},
                           {"/desktop-build.json", R"({"version":"1.7.3","update":"179"})"}};
        auto& st = s_.settings;
        st.app_version = "1.7.3";
        st.identifier = "com.pellwick.tallora.desktop";
        st.release_endpoint = server_->url("/windows/latest.json");
        // Releases and bundles are checked against different keys, so a signature made with one
        // must not pass for the other.
        st.release_pubkey = release_key_.public_key_b64();
        st.ota_base_url = server_->url("/windows/ota");
        st.bundle_pubkey = bundle_key_.public_key_b64();
        st.tls_ca_file = server_->ca_file();
        s_.folders.local_app_data = home_.path / "share";
        s_.folders.temp = home_.path / "tmp";
        // The service holds plain pointers to the two fakes, which belong to the fixture and have
        // to outlive its use of them.
        s_.window = &window_;
        s_.installer = &installer_;
        s_.start_args = {"--flag", "two words"};
        s_.systemroot = "C:\\Windows";
        // Counts the exit instead of ending the test process.
        s_.exit_process = [this] { ++exits_; };
        // Comes last because the settings and folders have to be filled in before a stored bundle
        // can be looked for. The home folder is new, so nothing is live after this call.
        load_bundle_at_start(s_, embedded_);
    }

    // The result is dereferenced without a check, so local_app_data must be set when this is
    // called.
    std::filesystem::path folder() const { return *s_.folder(); }

    // Announces an application release of `version` (no release when empty).
    void app_release(const std::string& version, const Bytes& package = bytes_of("MSI PACKAGE"),
                     const std::string& name = "app.msi") {
        // The signature in the description covers exactly these bytes. Replacing the file later
        // without calling this again leaves a signature that no longer matches.
        server_->put("/" + name, text_of(package));
        server_->put("/windows/latest.json",
                     R"({"version":")" + version + R"(","platforms":{"windows-x86_64":{"url":")" +
                         server_->url("/" + name) + R"(","signature":")" + release_key_.signature_b64(package) +
                         R"("}}})");
    }
    // Announces bundle `bytes` as `version`.
    void bundle_release(const std::string& version, const Bytes& bytes, const Signer* key = nullptr) {
        // The signature is made over the compressed archive as downloaded, with bundle_key_ unless
        // another key is passed. The description sits under 1.7.3 because the application version
        // is part of its address.
        server_->put("/bundles/b.tgz", text_of(bytes));
        server_->put("/windows/ota/1.7.3/latest.json",
                     R"({"version":")" + version + R"(","url":")" + server_->url("/bundles/b.tgz") +
                         R"(","signature":")" + (key ? key : &bundle_key_)->signature_b64(bytes) + R"("})");
    }
    // Reads a file the way the page would get it: from the live bundle if it has one, else from
    // the built-in files. The overlay is built anew on each call, so it reflects what is live at
    // that moment.
    std::string served(std::string_view k) {
        BundleOverlay o(s_.live, embedded_);
        auto b = o.get(k);
        return b ? text_of(**b) : "<none>";
    }

    static HttpsServer* server_;
    static std::string start_error_;
    TempDir home_;
    Signer release_key_, bundle_key_;
    MapSource embedded_;
    FakeWindow window_;
    FakeInstaller installer_;
    int exits_ = 0;
    // Declared after the fakes and exits_, so it is destroyed before the things it points to.
    OtaServices s_;
};

HttpsServer* UpdateService::server_ = nullptr;
std::string UpdateService::start_error_;

HttpOptions test_http(const std::string& ca) {
    HttpOptions o;
    o.ca_file = ca;
    // Short limits make a hanging request fail the test instead of blocking the run.
    o.connect_timeout_s = 5;
    o.total_timeout_s = 20;
    return o;
}

TEST_F(UpdateService, HttpGetSendsAcceptFollowsHttpsRedirectsAndCapsTheBody) {
    server_->put("/a.txt", "hello");
    server_->routes(R"({"/moved":{"status":302,"location":")" + server_->url("/a.txt") +
                    R"("},"/to-http":{"status":302,"location":"http://127.0.0.1:9/a.txt"},)"
                    R"("/to-file":{"status":302,"location":"file:///etc/hostname"}})");
    auto o = test_http(server_->ca_file());
    o.accept = "application/x-test";
    auto r = http_get(server_->url("/moved"), o);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(text_of(r->body), "hello");
    // The logged request is the one for the redirect target, which shows that the Accept header
    // survives the redirect.
    EXPECT_NE(server_->log().find(R"({"path": "/a.txt", "accept": "application/x-test"})"), std::string::npos)
        << server_->log();

    // A redirect may not leave https, so both targets end in an error rather than an answer with
    // status 302.
    for (const char* path : {"/to-http", "/to-file"}) {
        auto bad = http_get(server_->url(path), o);
        ASSERT_FALSE(bad.ok()) << path;
        EXPECT_EQ(bad.error().rfind("request failed: ", 0), 0u) << bad.error();
    }
    EXPECT_FALSE(http_get("http://127.0.0.1:9/a.txt", o).ok());

    // "hello" has five bytes, one more than this cap. Going over it is an error and does not
    // return a shortened body.
    o.max_bytes = 4;
    auto capped = http_get(server_->url("/a.txt"), o);
    ASSERT_FALSE(capped.ok());
    EXPECT_EQ(capped.error(), "request failed: the answer is larger than 4 bytes");

    // An HTTP error status is still a successful call, so callers have to look at status
    // themselves.
    auto missing = http_get(server_->url("/nothing"), test_http(server_->ca_file()));
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing->status, 404);
}

TEST_F(UpdateService, HttpGetRefusesAServerItCannotTrust) {
    server_->put("/a.txt", "hello");
    auto r = http_get(server_->url("/a.txt"), test_http(""));  // the system store knows no test CA
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().rfind("request failed: ", 0), 0u);
}

TEST_F(UpdateService, ANewerApplicationReleaseHidesAnyBundle) {
    app_release("1.8.0");
    bundle_release("0.0.180", make_bundle("1.7.3", 180));
    // Both offers are valid and newer than what is installed. The log check proves that the bundle
    // address was not even asked for.
    EXPECT_EQ(check_update(s_), "1.8.0");
    EXPECT_EQ(server_->log().find("/windows/ota/"), std::string::npos) << server_->log();
}

TEST_F(UpdateService, CheckFindsABundleWhenNoNewerReleaseExists) {
    // The release equals the running version 1.7.3, so it is not newer and the check moves on to
    // the bundle.
    app_release("1.7.3");
    bundle_release("0.0.180", make_bundle("1.7.3", 180));
    EXPECT_EQ(check_update(s_), "0.0.180");
    const auto log = server_->log();
    EXPECT_NE(log.find(R"({"path": "/windows/latest.json")"), std::string::npos);
    EXPECT_NE(log.find(R"({"path": "/windows/ota/1.7.3/latest.json")"), std::string::npos);
}

TEST_F(UpdateService, CheckAnswersNullWhenNothingIsOfferedOrTheServiceFails) {
    // Nothing on the server: both descriptions are 404.
    EXPECT_EQ(check_update(s_), std::nullopt);
    // A rejected bundle number is never offered again.
    bundle_release("0.0.181", make_bundle("1.7.3", 181));
    // The three numbers are update, fails and bad. With 181 as the bad number, the announced 181
    // is skipped although it is above 179.
    ASSERT_TRUE(write_boot_state(folder(), {181, 0, 181}).ok());
    EXPECT_EQ(check_update(s_), std::nullopt);
    // The same bundle as the one loaded is not newer.
    ASSERT_TRUE(write_boot_state(folder(), {0, 0, 0}).ok());
    // The current number is read from desktop-build.json in the live bundle, so storing this map
    // raises it from 179 to 181. The bad number was cleared just before, leaving this as the
    // reason for the refusal.
    s_.live.store(std::make_shared<const BundleMap>(BundleMap{
        {"/desktop-build.json", std::make_shared<const std::vector<std::uint8_t>>(
                                    bytes_of(R"({"version":"1.7.3","update":"181"})"))}}));
    EXPECT_EQ(check_update(s_), std::nullopt);
    // A broken description and an unreachable service give null too.
    s_.live.store(nullptr);
    // With no live bundle the current number is 179 again, so an unreadable description is what
    // makes the answer null here.
    server_->put("/windows/ota/1.7.3/latest.json", "{not json");
    EXPECT_EQ(check_update(s_), std::nullopt);
    s_.settings.release_endpoint = "https://127.0.0.1:9/windows/latest.json";
    s_.settings.ota_base_url = "https://127.0.0.1:9/windows/ota";
    EXPECT_EQ(check_update(s_), std::nullopt);
}

TEST_F(UpdateService, InstallsABundleCountsItAndReloadsThePage) {
    const Bytes b = make_bundle("1.7.3", 180, {"/index.html", "/app.js", "/logo.png"});
    bundle_release("0.0.180", b);
    // 77 is there to show that an install and a confirmed start both keep the rejected number.
    ASSERT_TRUE(write_boot_state(folder(), {0, 0, 77}).ok());
    auto r = install_update(s_);
    ASSERT_TRUE(r.ok()) << r.error();
    // The stored file is the signature, a newline and then the archive bytes unchanged, which
    // keeps the signature next to the data it covers.
    EXPECT_EQ(read_file(folder() / "update.bin"), bundle_key_.signature_b64(b) + "\n" + text_of(b));
    // The install itself counts as one failed start. ota_ready sets the count back to 0 once the
    // page has come up, so a bundle that never gets that far keeps its count.
    EXPECT_EQ(read_file(folder() / "state.json"), R"({"update":180,"fails":1,"bad":77})");
    EXPECT_EQ(served("/index.html"), "<html>bundle 180</html>");
    // This is the content of the built-in logo.
    EXPECT_EQ(served("/logo.png"), "PNG");
    EXPECT_EQ(window_.reloads, 1);
    EXPECT_NE(server_->log().find(R"({"path": "/bundles/b.tgz", "accept": "application/octet-stream"})"),
              std::string::npos);
    // The reloaded page confirms its start.
    ota_ready(s_);
    EXPECT_EQ(read_file(folder() / "state.json"), R"({"update":180,"fails":0,"bad":77})");
    // Now 180 is current: the same announcement is no update.
    EXPECT_EQ(install_update(s_).error(), "no update");
}

TEST_F(UpdateService, InstallWithoutAWindowStillInstallsAndCounts) {
    window_.present = false;
    bundle_release("0.0.180", make_bundle("1.7.3", 180));
    auto r = install_update(s_);
    // An error here does not mean that nothing was installed: the bundle is already stored,
    // counted and live when the missing window is noticed.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "no window");
    EXPECT_EQ(window_.reloads, 0);
    EXPECT_EQ(read_file(folder() / "state.json"), R"({"update":180,"fails":1,"bad":0})");
    EXPECT_EQ(served("/index.html"), "<html>bundle 180</html>");
}

TEST_F(UpdateService, BundleInstallFailuresWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(UpdateService&)> prepare;
        std::string want;
    };
    // The expected texts also pin the order of the checks. In the case with 180 announced and 179
    // inside, the answer is "not newer" and not a mismatch, so the number is compared with the
    // current one first. 1.2.181 passes as an announcement, since the patch number decides there,
    // but is refused later because it has to equal 0.0.181 in full.
    const Case cases[] = {
        {"no description", [](UpdateService&) {}, "request failed with status: 404"},
        {"nothing newer announced",
         [](UpdateService& t) { t.bundle_release("0.0.179", make_bundle("1.7.3", 179)); }, "no update"},
        {"announcement differs from the bundle",
         [](UpdateService& t) { t.bundle_release("0.0.181", make_bundle("1.7.3", 182)); },
         "announced 0.0.181, bundle is 182"},
        {"patch number only matches",
         [](UpdateService& t) { t.bundle_release("1.2.181", make_bundle("1.7.3", 181)); },
         "announced 1.2.181, bundle is 181"},
        {"bundle not newer than the built-in files",
         [](UpdateService& t) { t.bundle_release("0.0.180", make_bundle("1.7.3", 179)); },
         "update 179 is not newer than 179"},
        {"download missing",
         [](UpdateService& t) {
             t.bundle_release("0.0.180", make_bundle("1.7.3", 180));
             // The route for this path takes the place of the file put there by bundle_release, so
             // the description is found and the download is not.
             t.server_->routes(R"({"/bundles/b.tgz":{"status":404}})");
         },
         "Download request failed with status: 404"},
        {"signed with another key",
         [](UpdateService& t) {
             Signer other;
             t.bundle_release("0.0.180", make_bundle("1.7.3", 180), &other);
         },
         "signature key id does not match the public key"},
        {"no data folder",
         [](UpdateService& t) {
             t.bundle_release("0.0.180", make_bundle("1.7.3", 180));
             t.s_.folders.local_app_data.clear();
         },
         "no data folder"},
    };
    for (const auto& c : cases) {
        // Cases change the server and one of them clears the data folder, so both are put back
        // before the next one is prepared.
        server_->reset();
        s_.folders.local_app_data = home_.path / "share";
        c.prepare(*this);
        auto r = install_update(s_);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error(), c.want) << c.what;
        // The path is spelled out because folder() cannot be used after the case that clears
        // local_app_data.
        EXPECT_FALSE(std::filesystem::exists(home_.path / "share" / "com.pellwick.tallora.desktop" / "quick-update"))
            << c.what;
        EXPECT_FALSE(s_.live.loaded()) << c.what;
        EXPECT_EQ(window_.reloads, 0) << c.what;
    }
}

TEST_F(UpdateService, AnApplicationReleaseIsVerifiedWrittenAndHandedToTheInstaller) {
    const Bytes pkg = bytes_of("MSI PACKAGE BYTES");
    app_release("1.8.0", pkg);
    auto r = install_update(s_);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(exits_, 1);
    ASSERT_EQ(installer_.calls.size(), 1u);
    const auto& argv = installer_.calls[0];
    ASSERT_EQ(argv.size(), 7u);
    EXPECT_EQ(argv[0], "C:\\Windows\\System32\\msiexec.exe");
    EXPECT_EQ(argv[1], "/i");
    const std::filesystem::path package = argv[2];
    EXPECT_EQ(package.filename(), "package.msi");
    // The package lies in a folder of its own inside the temporary folder, not directly in it.
    EXPECT_EQ(package.parent_path().parent_path(), home_.path / "tmp");
    EXPECT_EQ(read_file(package), text_of(pkg));
    EXPECT_EQ(std::vector<std::string>(argv.begin() + 3, argv.end()),
              (std::vector<std::string>{"/passive", "/promptrestart", "AUTOLAUNCHAPP=True",
                                        "LAUNCHAPPARGS=\"--flag \"\"two words\"\"\""}));
    EXPECT_NE(server_->log().find(R"({"path": "/app.msi", "accept": "application/octet-stream"})"),
              std::string::npos);
}

TEST_F(UpdateService, AnExecutablePackageIsStartedWithItsOwnSwitches) {
    app_release("2.0.0", bytes_of("EXE"), "setup.exe");
    ASSERT_TRUE(install_update(s_).ok());
    ASSERT_EQ(installer_.calls.size(), 1u);
    const auto& argv = installer_.calls[0];
    // The download named setup.exe is saved as package.exe and is itself the program to start,
    // without msiexec in front.
    EXPECT_EQ(std::filesystem::path(argv[0]).filename(), "package.exe");
    EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.end()),
              (std::vector<std::string>{"/PASSIVE", "/UPDATE", "/ARGS", "--flag", "two words"}));
}

TEST_F(UpdateService, ReleaseInstallFailuresKeepTheProgramRunning) {
    // The installer cannot start.
    app_release("1.8.0");
    // The release verifies and is written to disk first, so this failure comes at the last step
    // before the exit.
    installer_.failure = "installer not available";
    EXPECT_EQ(install_update(s_).error(), "installer not available");
    EXPECT_EQ(exits_, 0);
    EXPECT_TRUE(std::filesystem::is_empty(home_.path / "tmp"));  // the package is not left behind
    // A package that does not match its signature never reaches the installer.
    installer_.calls.clear();
    // With the fake working again and its record emptied, an empty calls list proves that the
    // installer was not reached.
    installer_.failure.reset();
    server_->put("/app.msi", "TAMPERED");
    EXPECT_EQ(install_update(s_).error(), "signature verification failed");
    EXPECT_TRUE(installer_.calls.empty());
    // A bad release key fails before anything is asked.
    s_.settings.release_pubkey = "not a key!";
    EXPECT_EQ(install_update(s_).error(), "bad base64");
    EXPECT_EQ(exits_, 0);
}

TEST_F(UpdateService, TaskHandlersAnswerAsTheCommandsDo) {
    auto handlers = ota_task_handlers(s_);
    ASSERT_EQ(handlers.size(), 2u);
    // The order matters to this test, which picks the handlers by index below.
    EXPECT_EQ(handlers[0].first, "check_update");
    EXPECT_EQ(handlers[1].first, "install_update");
    tl::Request req;
    // Both descriptions are 404 here. The check hides that and answers null, while the install
    // reports it as a failure.
    EXPECT_EQ(handlers[0].second(req).payload, "null");
    auto failed = handlers[1].second(req);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.payload, "request failed with status: 404");
    bundle_release("0.0.180", make_bundle("1.7.3", 180));
    // A successful answer is JSON, so the version comes with quotes, and an install without a
    // value gives null. A failure carries the bare message instead.
    EXPECT_EQ(handlers[0].second(req).payload, "\"0.0.180\"");
    auto ok = handlers[1].second(req);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.payload, "null");
}

}  // namespace
