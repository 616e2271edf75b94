/*
 * Checks how a content security policy is written into the start page as a meta element. Each test
 * fills an in-memory file set, asks for the page and compares the whole text, or expects no page
 * at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lib/start_page.hpp"
#include "map_files.hpp"

namespace {


const char kMeta[] = R"(<meta http-equiv="Content-Security-Policy" content="default-src 'self'">)";

TEST(StartPage, PolicyIsTheFirstElementOfTheHead) {
    const std::string m = kMeta;
    const char* cases[] = {
        "<!doctype html><html><head><script type=module src=/a.js></script></head><body></body></html>",
        "<!doctype html><html lang=\"en\"><HEAD><title>t</title></HEAD></html>",
        "<html><head lang=\"he\" dir=\"rtl\">\n<title>t</title></head></html>",
        "<html><head\n><title>t</title></head></html>",
        "<!-- <head> --><html><head><title>t</title></head></html>",
    };
    // The element goes right after the closing bracket of the head tag, even when a line break
    // stands inside that tag. Letter case and attributes do not matter, and a head tag within a
    // comment is passed over.
    const std::string expected[] = {
        "<!doctype html><html><head>" + m + "<script type=module src=/a.js></script></head><body></body></html>",
        "<!doctype html><html lang=\"en\"><HEAD>" + m + "<title>t</title></HEAD></html>",
        "<html><head lang=\"he\" dir=\"rtl\">" + m + "\n<title>t</title></head></html>",
        "<html><head\n>" + m + "<title>t</title></head></html>",
        "<!-- <head> --><html><head>" + m + "<title>t</title></head></html>",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        MapFiles f;
        f.files["/index.html"] = cases[i];
        auto got = tl::start_page_html(f, "default-src 'self'");
        ASSERT_TRUE(got) << cases[i];
        EXPECT_EQ(*got, expected[i]);
    }
}

TEST(StartPage, NoPageOrNoHeadIsLeftToTheHandler) {
    // In turn: no head tag, a longer tag name that merely starts with head, a tag that never
    // closes, a comment that never closes, and an empty page.
    for (const char* page : {"<!doctype html><title>no head</title>", "<html><header>x</header></html>",
                             "<html><head", "<!-- <head></head>", ""}) {
        MapFiles f;
        f.files["/index.html"] = page;
        EXPECT_FALSE(tl::start_page_html(f, "default-src 'self'")) << page;
    }
    MapFiles none;
    // The text would do as a page, but only /index.html is looked up.
    none.files["/main.js"] = "<head>";
    EXPECT_FALSE(tl::start_page_html(none, "default-src 'self'"));
}

TEST(StartPage, PolicyCannotLeaveItsAttribute) {
    MapFiles f;
    f.files["/index.html"] = "<html><head></head></html>";
    auto got = tl::start_page_html(f, "connect-src https://a.example/?x=\"><script>alert(1)</script>&y");
    ASSERT_TRUE(got);
    // Quotes, angle brackets and ampersands become entities, so the policy stays one attribute
    // value. Single quotes pass unchanged, as 'self' in the first test shows.
    EXPECT_EQ(*got,
              "<html><head><meta http-equiv=\"Content-Security-Policy\" content=\"connect-src "
              "https://a.example/?x=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&amp;y\"></head></html>");
}

}  // namespace
