/*
 * Connects the command handlers to a temp tree and the fakes, and lets a test call them by name.
 * SetUp makes the folders and fills the handler map, but the cloud gets no root until choose_root
 * is called. Requests carry either JSON arguments or raw bytes with headers, and the helpers at
 * the end turn replies into comparable text.
 */
#pragma once
// Calls the cloud command handlers the way the dispatcher does.
#include <map>
#include <string>

#include "cloud/commands.hpp"
#include "cloud_fixture.hpp"

namespace cloudtest {

struct Commands : ::testing::Test {
    TempDir tmp;
    tl::cloud::Cloud cloud;
    tl::KnownFolders known;
    FakePicker picker;
    FakeAttrs attrs;
    FakeDrag drag;
    InlineMainThread main;
    // Must stay below the members it names, since members are initialised in order of declaration.
    tl::CloudServices services{cloud, known, picker, attrs, drag, main};
    std::map<std::string, tl::TaskHandler> handlers;

    fs::path root() const { return tmp / "root/Tallora"; }

    void SetUp() override {
        fs::create_directories(root());
        fs::create_directories(tmp / "temp");
        known.profile = tmp / "home";
        known.temp = tmp / "temp";
        for (auto& [name, h] : tl::cloud_task_handlers(services)) handlers[name] = h;
    }
    void choose_root() { cloud.set_root(root()); }

    tl::Reply call(const std::string& name, const char* json = "{}") {
        tl::Request r;
        r.name = name;
        r.args.Parse(json);
        // at throws for an unknown command, where operator[] would insert an empty handler.
        return handlers.at(name)(r);
    }
    tl::Reply call_raw(const std::string& name, const std::string& body,
                       std::vector<std::pair<std::string, std::string>> headers) {
        tl::Request r;
        r.name = name;
        r.raw = true;
        r.body.assign(body.begin(), body.end());
        r.headers = std::move(headers);
        return handlers.at(name)(r);
    }
};

// The prefix keeps a reply of the wrong kind from matching: a failure reads "FAILED: no root",
// never plain "no root".
inline std::string ok_payload(const tl::Reply& r) { return r.ok ? r.payload : "FAILED: " + r.payload; }
inline std::string fail_text(const tl::Reply& r) { return r.ok ? "OK: " + r.payload : r.payload; }

}  // namespace cloudtest
