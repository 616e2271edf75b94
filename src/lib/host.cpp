/*
 * Runs a job on a thread with a chosen stack size, and drives setup through callbacks. Setup reads
 * the built-in paths and build number first, because the bundle step takes them as input. The
 * window is then created before start links are forwarded, and only the window and alert-thread
 * steps can make setup return a failure.
 */
#include "json_depth.hpp"
#include "host.hpp"

#include <pthread.h>
#include <rapidjson/document.h>

#include <charconv>
#include <exception>

namespace tl {

namespace {

struct ThreadJob {
    // Borrowed from the caller of run_on_thread, which joins the thread before this job leaves its
    // stack.
    const std::function<void()>* fn;
};

// Nothing catches an exception from the job here, and one would end the process, so the job must
// report failure through what it captures.
void* thread_entry(void* p) {
    auto* job = static_cast<ThreadJob*>(p);
    (*job->fn)();
    return nullptr;
}

}  // namespace

Result<void> run_on_thread(std::size_t stack_size, const std::function<void()>& fn) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return fail("unable to create thread with 8MiB stack");
    pthread_t t;
    ThreadJob job{&fn};
    bool ok = pthread_attr_setstacksize(&attr, stack_size) == 0 &&
              pthread_create(&t, &attr, &thread_entry, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!ok) return fail("unable to create thread with 8MiB stack");
    pthread_join(t, nullptr);
    return {};
}

std::string start_failure_text(std::string_view description) {
    std::string s = "Tallora failed to start: ";
    s.append(description);
    return s;
}

std::set<std::string> collect_paths(const FileSource& files) {
    std::set<std::string> out;
    files.for_each_key([&](std::string_view k) {
        if (!k.empty() && k.front() == '/') out.emplace(k);
        else out.insert("/" + std::string(k));
    });
    return out;
}

std::uint64_t build_number_of(std::string_view json) {
    // Checked before Parse, whose default mode recurses once per nesting level and could exhaust
    // the stack.
    if (json_too_deep(json)) return kNoBuiltInNumber;
    rapidjson::Document d;
    d.Parse(json.data(), json.size());
    if (d.HasParseError() || !d.IsObject()) return kNoBuiltInNumber;
    auto it = d.FindMember("update");
    if (it == d.MemberEnd() || !it->value.IsString()) return kNoBuiltInNumber;
    std::string_view s(it->value.GetString(), it->value.GetStringLength());
    if (s.empty()) return kNoBuiltInNumber;
    for (char c : s)
        if (c < '0' || c > '9') return kNoBuiltInNumber;
    std::uint64_t v = 0;
    // Leading zeros are accepted, so "007" gives 7. A value of 18446744073709551616 does not fit
    // and sets ec.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return kNoBuiltInNumber;
    return v;
}

BuiltInSet read_built_in(const FileSource& files) {
    BuiltInSet b;
    b.paths = collect_paths(files);
    if (auto bytes = files.get("/desktop-build.json"))
        b.number = build_number_of(std::string_view(reinterpret_cast<const char*>((*bytes)->data()), (*bytes)->size()));
    return b;
}

Result<void> run_setup(const FileSource& built_in_files, const SetupSteps& s, BuiltInSet& built_in) {
    if (s.clear_drag_staging) {
        // Only this step is guarded; an exception from a later one leaves run_setup.
        try {
            s.clear_drag_staging();
        } catch (...) {
        }
    }
    built_in = read_built_in(built_in_files);
    if (s.load_bundle) s.load_bundle(built_in);
    if (s.create_window)
        if (auto r = s.create_window(); !r) return r;
    if (s.register_schemes) (void)s.register_schemes();
    if (s.forward_start_links) s.forward_start_links();
    if (s.listen_for_links) s.listen_for_links();
    if (s.start_alert_thread)
        if (auto r = s.start_alert_thread(); !r) return r;
    return {};
}

}  // namespace tl
