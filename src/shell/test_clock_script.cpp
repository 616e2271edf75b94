#include "shell.hpp"

#include <chrono>
#include <cstdlib>

namespace tl::shell {

namespace {

// Test builds only: the page's clock starts at TALLORA_TEST_CLOCK (milliseconds
// since 1970 or a local "YYYY-MM-DDTHH:MM" text) when the host starts and runs
// on from there, across reloads. Journeys move it with window.__tlClock.
const char kClock[] = R"js(
(() => {
  if (window.top !== window || location.origin !== 'app://localhost') return;
  const RealDate = Date;
  const realNow = RealDate.now.bind(RealDate);
  const text = __TARGET__;
  const target = /^-?\d+$/.test(text) ? Number(text) : new RealDate(text).getTime();
  if (!Number.isFinite(target)) return;
  const base = target - __HOST_START__;
  const KEY = 'tallora.testClock.extra';
  let extra = Number(sessionStorage.getItem(KEY) || 0) || 0;
  const now = () => realNow() + base + extra;
  const keep = () => sessionStorage.setItem(KEY, String(extra));
  class TestDate extends RealDate {
    constructor(...a) {
      if (a.length === 0) super(now());
      else super(...a);
    }
    static now() { return now(); }
  }
  // Date() called without new gives the current time as text.
  const D = new Proxy(TestDate, { apply: () => new RealDate(now()).toString() });
  Object.defineProperty(window, 'Date', { value: D, writable: true, configurable: true });
  Object.defineProperty(window, '__tlClock', {
    value: Object.freeze({
      now,
      advance(ms) { extra += Number(ms) || 0; keep(); return now(); },
      set(ms) { extra += Number(ms) - now(); keep(); return now(); },
    }),
    enumerable: false, configurable: false, writable: false,
  });
})();
)js";

void replace_once(std::string& s, const char* what, const std::string& with) {
    auto pos = s.find(what);
    if (pos != std::string::npos) s.replace(pos, std::char_traits<char>::length(what), with);
}

}  // namespace

std::string test_clock_script() {
#ifdef TALLORA_TEST_BUILD
    const char* target = std::getenv("TALLORA_TEST_CLOCK");
    if (!target || !*target) return {};
    static const auto host_start = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
    std::string s(kClock);
    replace_once(s, "__TARGET__", json_quote(target));
    replace_once(s, "__HOST_START__", std::to_string(host_start));
    return s;
#else
    return {};
#endif
}

}  // namespace tl::shell
