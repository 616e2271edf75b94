#include "lib/links.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Records what the intake does to the window, in order.
struct FakeWindow : tl::WindowOps {
    tl::Shared* shared = nullptr;
    std::vector<std::string> log;
    bool emit_fails = false;
    bool has_window() override { return true; }
    void show_main_window() override { log.push_back("show"); }
    tl::Result<void> emit(const std::string& event, const std::string& payload) override {
        std::string pending;
        if (shared) {  // what is pending when the event goes out
            auto links = shared->take_links();
            pending = " pending=" + std::to_string(links.size());
            shared->append_links(links);
        }
        log.push_back("emit " + event + " " + payload + pending);
        if (emit_fails) return tl::fail("no page");
        return {};
    }
    tl::Result<void> reload() override { return {}; }
};

TEST(LinkAcceptance, OnlyExactSchemePrefixPasses) {
    const std::pair<const char*, bool> cases[] = {
        {"tallora://", true},
        {"tallora://auth?link=x", true},
        {"tallora:/auth", false},
        {"tallora:auth", false},
        {"TALLORA://auth", false},
        {"Tallora://auth", false},
        {"mailto:a@b.c", false},
        {"https://tallora.app/", false},
        {"tallora:/", false},
        {"", false},
        {" tallora://x", false},
    };
    for (auto& [text, ok] : cases) EXPECT_EQ(tl::is_accepted_link(text), ok) << text;
    EXPECT_EQ(tl::accept_links({"mailto:x", "tallora://a", "tallora:/b", "tallora://c"}),
              (std::vector<std::string>{"tallora://a", "tallora://c"}));
}

TEST(LinkIntake, AppendsThenAnnouncesThenShowsTheWindow) {
    tl::Shared shared;
    FakeWindow w;
    w.shared = &shared;
    EXPECT_TRUE(tl::handle_links(shared, w, {"tallora://a", "mailto:x", "tallora://b\"c"}));
    EXPECT_EQ(w.log, (std::vector<std::string>{
                         R"(emit tallora-link ["tallora://a","tallora://b\"c"] pending=2)", "show"}));
    EXPECT_TRUE(tl::handle_links(shared, w, {"tallora://d"}));
    EXPECT_EQ(shared.take_links(),
              (std::vector<std::string>{"tallora://a", "tallora://b\"c", "tallora://d"}));
}

TEST(LinkIntake, NothingAcceptedMeansNoEventAndNoShow) {
    tl::Shared shared;
    FakeWindow w;
    EXPECT_FALSE(tl::handle_links(shared, w, {"tallora:/x", "https://a"}));
    EXPECT_FALSE(tl::handle_links(shared, w, {}));
    EXPECT_TRUE(w.log.empty());
    EXPECT_TRUE(shared.take_links().empty());
}

TEST(LinkIntake, AFailedEmitStillKeepsTheLinksAndShows) {
    tl::Shared shared;
    FakeWindow w;
    w.emit_fails = true;
    EXPECT_TRUE(tl::handle_links(shared, w, {"tallora://a"}));
    EXPECT_EQ(w.log.back(), "show");
    EXPECT_EQ(shared.take_links(), std::vector<std::string>{"tallora://a"});
}

TEST(LinkIntake, NewUrlEventPayloads) {
    struct Case {
        const char* payload;
        std::vector<std::string> pending;  // after the event
    } cases[] = {
        {R"(["tallora://a"])", {"tallora://a"}},
        {R"(["TALLORA://a","tallora://b"])", {"tallora://a", "tallora://b"}},
        {R"([" tallora://a/x/../y "])", {"tallora://a/y"}},
        {R"(["tallora://a","mailto:x"])", {"tallora://a"}},
        {R"(["tallora:/a"])", {}},
        {R"([])", {}},
        {R"("tallora://a")", {}},
        {R"({"url":"tallora://a"})", {}},
        {R"(["tallora://a",1])", {}},
        {R"(["tallora://a","not a url"])", {}},
        {R"(["tallora://a"] x)", {}},
        {R"(["tallora://a"])" "\n", {"tallora://a"}},
        {R"(["tallora://a")", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        tl::Shared shared;
        FakeWindow w;
        tl::on_new_url_event(shared, w, c.payload);
        EXPECT_EQ(shared.take_links(), c.pending) << c.payload;
        EXPECT_EQ(w.log.size(), c.pending.empty() ? 0u : 2u) << c.payload;
    }
}

TEST(LinkIntake, StartLinkNeedsExactlyOneArgumentOfARegisteredScheme) {
    const std::vector<std::string> schemes{"tallora"};
    struct Case {
        std::vector<std::string> argv;
        std::optional<std::string> link;
    } cases[] = {
        {{"/usr/bin/tallora"}, std::nullopt},
        {{"/usr/bin/tallora", "tallora://auth?link=x"}, "tallora://auth?link=x"},
        {{"/usr/bin/tallora", "TALLORA://auth"}, "tallora://auth"},
        {{"/usr/bin/tallora", "tallora:/x"}, "tallora:/x"},
        {{"/usr/bin/tallora", "tallora://a", "tallora://b"}, std::nullopt},
        {{"/usr/bin/tallora", "--automation"}, std::nullopt},
        {{"/usr/bin/tallora", "https://tallora.app/"}, std::nullopt},
        {{"/usr/bin/tallora", "/home/u/file.pdf"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string shown = c.argv.empty() ? "(none)" : c.argv.back();
        EXPECT_EQ(tl::link_from_args(c.argv, schemes), c.link) << shown;
    }
    EXPECT_FALSE(tl::link_from_args({"t", "tallora://a"}, {"other"}));
    EXPECT_EQ(tl::link_from_args({"t", "tallora://a"}, {"Other", "TALLORA"}),
              std::optional<std::string>("tallora://a"));

    // Through the intake: a link of the scheme that fails the filter is dropped.
    tl::Shared shared;
    FakeWindow w;
    tl::handle_start_links(shared, w, {"t", "tallora:/x"}, schemes);
    EXPECT_TRUE(w.log.empty());
    tl::handle_start_links(shared, w, {"t", "Tallora://x"}, schemes);
    EXPECT_EQ(shared.take_links(), std::vector<std::string>{"tallora://x"});
}

TEST(UrlTextForm, NormalisationTable) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"tallora://auth?link=https%3A%2F%2Fx", "tallora://auth?link=https%3A%2F%2Fx"},
        {"TaLLoRa://Auth/Path", "tallora://Auth/Path"},
        {"tallora://", "tallora://"},
        {"tallora:", "tallora:"},
        {"tallora:/x", "tallora:/x"},
        {"tallora:x", "tallora:x"},
        {"tallora:///x", "tallora:///x"},
        {" \ttallora://a\n/b\r \x01", "tallora://a/b"},
        {"tallora://a/b/../c/./d", "tallora://a/c/d"},
        {"tallora://a/%2e%2E/x/%2e", "tallora://a/x/"},
        {"tallora://a/..", "tallora://a/"},
        {"tallora://a/b/", "tallora://a/b/"},
        {"tallora://a/b c", "tallora://a/b%20c"},
        {"tallora://a/\xc3\xa9", "tallora://a/%C3%A9"},
        {"tallora://a/{x}\"<>`", "tallora://a/%7Bx%7D%22%3C%3E%60"},
        {"tallora://a/a\\b", "tallora://a/a\\b"},
        {"tallora://a/^|", "tallora://a/^|"},
        {"tallora://a/\x01" "x\x7f", "tallora://a/%01x%7F"},
        {"tallora://a/%zz", "tallora://a/%zz"},
        {"tallora://a?q=\xc3\xa9 &x=\"'", "tallora://a?q=%C3%A9%20&x=%22'"},
        {"tallora://a?", "tallora://a?"},
        {"tallora://a#", "tallora://a#"},
        {"tallora://a#f g`#h", "tallora://a#f%20g%60#h"},
        {"tallora://a/p?q#f", "tallora://a/p?q#f"},
        {"tallora://\xc3\xa9/", "tallora://%C3%A9/"},
        {"tallora://user:pa:ss@host:0080/x", "tallora://user:pa%3Ass@host:80/x"},
        {"tallora://a@b@host/", "tallora://a%40b@host/"},
        {"tallora://@host/", "tallora://host/"},
        {"tallora://h:/x", "tallora://h/x"},
        {"tallora://h:65535", "tallora://h:65535"},
        {"tallora:/.//x", "tallora:/.//x"},
        {"tallora:/a/..//x", "tallora:/.//x"},
        {"tallora:a b ?c", "tallora:a b%20?c"},
        {"mailto:A@B.c?subject=x y", "mailto:A@B.c?subject=x%20y"},
        {"tallora://h:65536/", std::nullopt},
        {"tallora://h:8a/", std::nullopt},
        {"tallora://a b/", std::nullopt},
        {"tallora://a<b/", std::nullopt},
        {"tallora://u@/", std::nullopt},
        {"tallora://:80/", std::nullopt},
        {"tallora://h/\xff", std::nullopt},
        {"://x", std::nullopt},
        {"1tallora://x", std::nullopt},
        {"tallora", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (auto& [in, out] : cases) {
        EXPECT_EQ(tl::normalize_url(in), out) << in;
        // The text form is stable.
        if (out) {
            EXPECT_EQ(tl::normalize_url(*out), out) << in;
        }
    }
}

// Reads an Exec value the way a desktop reads it: key-file escapes, then
// the quoting rules, then "%%".
std::optional<std::vector<std::string>> read_exec(const std::string& value) {
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            char n = value[++i];
            unescaped += n == 's' ? ' ' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
        } else {
            unescaped += value[i];
        }
    }
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < unescaped.size()) {
        if (unescaped[i] == ' ') { ++i; continue; }
        std::string arg;
        if (unescaped[i] == '"') {
            ++i;
            while (i < unescaped.size() && unescaped[i] != '"') {
                if (unescaped[i] == '\\' && i + 1 < unescaped.size()) {
                    char n = unescaped[i + 1];
                    if (n != '"' && n != '`' && n != '$' && n != '\\') return std::nullopt;
                    arg += n;
                    i += 2;
                } else {
                    char c = unescaped[i];
                    if (c == '`' || c == '$') return std::nullopt;  // must be escaped
                    arg += c;
                    ++i;
                }
            }
            if (i >= unescaped.size()) return std::nullopt;
            ++i;
        } else {
            while (i < unescaped.size() && unescaped[i] != ' ') arg += unescaped[i++];
        }
        std::string expanded;
        for (std::size_t k = 0; k < arg.size(); ++k) {
            if (arg[k] == '%') {
                if (k + 1 >= arg.size()) return std::nullopt;
                if (arg[k + 1] == '%') expanded += '%';
                else expanded += "<%" + std::string(1, arg[k + 1]) + ">";
                ++k;
            } else {
                expanded += arg[k];
            }
        }
        args.push_back(expanded);
    }
    return args;
}

TEST(SchemeRegistration, ExecLineQuotesTheProgramPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tallora", R"("/usr/bin/tallora")"},
        {"/opt/My Apps/tallora", R"("/opt/My Apps/tallora")"},
        {"/opt/a\"b/tallora", R"("/opt/a\\"b/tallora")"},
        {"/opt/100%/tallora", R"("/opt/100%%/tallora")"},
        {"/opt/$HOME/`id`/t", R"("/opt/\\$HOME/\\`id\\`/t")"},
        {"/opt/a\\b/t", R"("/opt/a\\\\b/t")"},
        {"/opt/it's;&|<>*?#()~/t", R"("/opt/it's;&|<>*?#()~/t")"},
        {"/opt/\xd7\xa9/t", "\"/opt/\xd7\xa9/t\""},
    };
    for (auto& [exe, quoted] : cases) {
        auto arg = tl::desktop_exec_arg(exe);
        ASSERT_TRUE(arg.ok()) << exe;
        EXPECT_EQ(*arg, quoted) << exe;
        auto entry = tl::desktop_entry_text("Tallora", exe, {"tallora"});
        ASSERT_TRUE(entry.ok()) << exe;
        std::string text = *entry;
        auto at = text.find("\nExec=");
        ASSERT_NE(at, std::string::npos);
        std::string value = text.substr(at + 6, text.find('\n', at + 1) - at - 6);
        auto argv = read_exec(value);
        ASSERT_TRUE(argv) << value;
        EXPECT_EQ(*argv, (std::vector<std::string>{exe, "<%u>"})) << value;
    }
    for (const char* bad : {"/opt/a\nb", "/opt/a\tb", "/opt/\x7f", "/opt/\xff\xfe"})
        EXPECT_FALSE(tl::desktop_exec_arg(bad).ok()) << bad;
}

TEST(SchemeRegistration, DesktopEntryNamesTheSchemeHandler) {
    auto entry = tl::desktop_entry_text("Tallora", "/usr/bin/tallora", {"tallora"});
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(*entry,
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tallora\n"
              "Exec=\"/usr/bin/tallora\" %u\n"
              "MimeType=x-scheme-handler/tallora;\n"
              "NoDisplay=true\n"
              "Terminal=false\n");
    auto two = tl::desktop_entry_text("Tallora", "/usr/bin/tallora", {"tallora", "Other+x"});
    ASSERT_TRUE(two.ok());
    EXPECT_NE(two->find("\nMimeType=x-scheme-handler/tallora;x-scheme-handler/other+x;\n"), std::string::npos);
    EXPECT_FALSE(tl::desktop_entry_text("Tallora", "/usr/bin/tallora", {"bad scheme"}).ok());
    EXPECT_FALSE(tl::desktop_entry_text("Tallora", "/usr/bin/tallora", {""}).ok());
    EXPECT_FALSE(tl::desktop_entry_text("Tallora", "/usr/bin/tallora", {}).ok());
    EXPECT_FALSE(tl::desktop_entry_text("Tal\x01lora", "/usr/bin/tallora", {"tallora"}).ok());
}

TEST(SchemeRegistration, MimeappsListKeepsEverythingElse) {
    const std::string line = "x-scheme-handler/tallora=com.x.desktop";
    const std::pair<std::string, std::string> cases[] = {
        {"", "[Default Applications]\n" + line + "\n"},
        {"[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n" + line + "\n"},
        {"[Default Applications]\ntext/html=b.desktop\n\n[Added Associations]\nx=y\n",
         "[Default Applications]\ntext/html=b.desktop\n" + line + "\n\n[Added Associations]\nx=y\n"},
        {"# mine\n[Default Applications]\nx-scheme-handler/tallora=old.desktop\nx-scheme-handler/tallora = older.desktop\ntext/html=b.desktop",
         "# mine\n[Default Applications]\n" + line + "\ntext/html=b.desktop\n"},
        {"[Default Applications]\n#x-scheme-handler/tallora=commented.desktop\n",
         "[Default Applications]\n#x-scheme-handler/tallora=commented.desktop\n" + line + "\n"},
        {"[Added Associations]\nx-scheme-handler/tallora=kept.desktop;\n[Default Applications]\n",
         "[Added Associations]\nx-scheme-handler/tallora=kept.desktop;\n[Default Applications]\n" + line + "\n"},
    };
    for (auto& [before, after] : cases) {
        std::string got = tl::mimeapps_with_default(before, "tallora", "com.x.desktop");
        EXPECT_EQ(got, after) << before;
        EXPECT_EQ(tl::mimeapps_with_default(got, "tallora", "com.x.desktop"), got) << before;
    }
}

struct FakeRegistrar : tl::SchemeRegistrar {
    std::vector<std::string> asked;
    std::string failing;
    tl::Result<void> register_scheme(const std::string& scheme) override {
        asked.push_back(scheme);
        if (scheme == failing) return tl::fail("cannot write");
        return {};
    }
};

TEST(SchemeRegistration, TheFirstFailureEndsTheRegistration) {
    FakeRegistrar r;
    EXPECT_TRUE(tl::register_schemes(r, {"a", "b"}).ok());
    EXPECT_EQ(r.asked, (std::vector<std::string>{"a", "b"}));
    FakeRegistrar f;
    f.failing = "b";
    auto res = tl::register_schemes(f, {"a", "b", "c"});
    ASSERT_FALSE(res.ok());
    EXPECT_EQ(res.error(), "cannot write");
    EXPECT_EQ(f.asked, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
