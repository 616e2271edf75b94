#include "lib/nav.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingOpener : tl::Opener {
    std::vector<std::string> opened;
    bool fails = false;
    tl::Result<void> open(const std::string& url) override {
        opened.push_back(url);
        if (fails) return tl::fail("no handler");
        return {};
    }
};

struct Case {
    const char* url;
    bool allow;         // in-page navigation goes on
    bool open_outside;  // handed to the default handler (both handlers)
};

const Case kCases[] = {
    // our own pages
    {"app://localhost/", true, false},
    {"app://localhost/index.html", true, false},
    {"app://localhost/tasks?x=1#y", true, false},
    {"APP://LOCALHOST/", true, false},
    {"app://localhost:99/x", true, false},
    // the own scheme on another host is not our origin
    {"app://example.com/", false, false},
    {"app:/x", false, false},
    // generated documents and blank pages
    {"about:blank", true, false},
    {"about:srcdoc", true, false},
    {"blob:app://localhost/0b6d-11", true, false},
    {"data:text/html,<p>x</p>", true, false},
    {"data:application/pdf;base64,JVBERi0=", true, false},
    // outside web and mail links open outside
    {"https://example.com/", false, true},
    {"https://www.tallora.app/help", false, true},
    {"HTTPS://Example.com/a", false, true},
    {"https://user@evil.example:8443/x", false, true},
    {"mailto:someone@example.com", false, true},
    {"mailto:?subject=hi", false, true},
    // https naming our own host stays closed and opens nothing
    {"https://localhost/", false, false},
    {"https://LocalHost:8443/", false, false},
    // everything else does nothing
    {"http://example.com/", false, false},
    {"http://localhost:8080/", false, false},
    {"http://localhost/index.html", false, false},
    {"tel:+123456", false, false},
    {"file:///etc/passwd", false, false},
    {"ftp://example.com/x", false, false},
    {"ipc://localhost/take_links", false, false},
    {"tallora://auth?link=x", false, false},
    {"javascript:alert(1)", false, false},
    {"", false, false},
    {"no scheme here", false, false},
};

TEST(NavigationPolicy, DecisionTable) {
    for (const auto& c : kCases) {
        auto d = tl::decide_navigation(c.url);
        EXPECT_EQ(d.allow, c.allow) << c.url;
        EXPECT_EQ(d.open_outside, c.open_outside) << c.url;
        auto w = tl::decide_new_window(c.url);
        EXPECT_FALSE(w.allow) << c.url;
        EXPECT_EQ(w.open_outside, c.open_outside) << c.url;
    }
}

TEST(NavigationPolicy, HandlersOpenOutsideAndNeverOpenAWindow) {
    for (const auto& c : kCases) {
        RecordingOpener opener;
        EXPECT_EQ(tl::on_navigation(c.url, opener), c.allow) << c.url;
        EXPECT_FALSE(tl::on_new_window(c.url, opener)) << c.url;
        EXPECT_EQ(opener.opened.size(), c.open_outside ? 2u : 0u) << c.url;
    }
    // A failing opener changes nothing.
    RecordingOpener failing;
    failing.fails = true;
    EXPECT_FALSE(tl::on_navigation("https://example.com/", failing));
    EXPECT_FALSE(tl::on_new_window("mailto:a@b.c", failing));
    EXPECT_EQ(failing.opened.size(), 2u);
}

TEST(NavigationPolicy, SchemeAndHostAsSeenByThePolicy) {
    struct P {
        const char* url;
        const char* scheme;
        const char* host;  // nullptr: none
    } cases[] = {
        {"https://Example.COM:443/x", "https", "example.com"},
        {"https://a:b@host/x", "https", "host"},
        {"https://[::1]:8/x", "https", "[::1]"},
        {"https://host\\x", "https", "host"},
        {"mailto:a@b.c", "mailto", nullptr},
        {"file:///x", "file", nullptr},
        {"about:blank", "about", nullptr},
        {"custom+x.y-z://h", "custom+x.y-z", "h"},
    };
    for (const auto& c : cases) {
        auto p = tl::parse_for_policy(c.url);
        ASSERT_TRUE(p) << c.url;
        EXPECT_EQ(p->scheme, c.scheme) << c.url;
        if (c.host) EXPECT_EQ(p->host, std::optional<std::string>(c.host)) << c.url;
        else EXPECT_FALSE(p->host) << c.url;
    }
    for (const char* bad : {"", ":x", "1abc:x", "a b:c", "localhost"})
        EXPECT_FALSE(tl::parse_for_policy(bad)) << bad;
}

TEST(NavigationPolicy, MailLinksLoseAttachmentParameters) {
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"mailto:a@b.c?subject=Hi&body=There", "mailto:a@b.c?subject=Hi&body=There"},
        {"mailto:a@b.c?attach=/home/u/.ssh/id_rsa", "mailto:a@b.c"},
        {"mailto:a@b.c?subject=x&attach=/etc/passwd&body=y", "mailto:a@b.c?subject=x&body=y"},
        {"mailto:a@b.c?ATTACHMENT=~/x&Attach=y", "mailto:a@b.c"},
        {"mailto:a@b.c?att%61ch=/etc/shadow&cc=d@e.f", "mailto:a@b.c?cc=d@e.f"},
        {"mailto:a@b.c?attachments=kept", "mailto:a@b.c?attachments=kept"},
        {"mailto:a@b.c?subject=x&attach=y#frag", "mailto:a@b.c?subject=x#frag"},
        {"https://example.com/?attach=x", "https://example.com/?attach=x"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(tl::outside_url(in), out) << in;

    RecordingOpener opener;
    tl::on_new_window("mailto:a@b.c?attach=/etc/passwd", opener);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "mailto:a@b.c");
}

}  // namespace
