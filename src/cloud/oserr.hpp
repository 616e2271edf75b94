#pragma once
// File-system failures as the cloud commands report them: either a fixed word
// raised by the host ("no parent", "exists", ...) or an errno.
#include <string>
#include <utility>
#include <variant>

namespace tl::cloud {

// "<message> (os error <n>)", with the untranslated system message.
std::string os_error_text(int err);

struct FsError {
    int code = 0;        // errno, 0 for a word of our own
    std::string word;    // set when code == 0

    static FsError os(int e) { return FsError{e, {}}; }
    static FsError of(std::string w) { return FsError{0, std::move(w)}; }
    std::string text() const { return code ? os_error_text(code) : word; }
};

bool is_not_found(const FsError& e);       // ENOENT, ENOTDIR
bool is_already_exists(const FsError& e);  // EEXIST
bool is_cross_volume(const FsError& e);    // EXDEV
bool is_full(const FsError& e);            // ENOSPC, EDQUOT

// A value or an FsError.
template <class T>
class FsResult {
public:
    FsResult(T v) : v_(std::in_place_index<0>, std::move(v)) {}
    FsResult(FsError e) : v_(std::in_place_index<1>, std::move(e)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const FsError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, FsError> v_;
};

struct Done {};
using FsStatus = FsResult<Done>;
inline FsStatus fs_ok() { return Done{}; }

}  // namespace tl::cloud
