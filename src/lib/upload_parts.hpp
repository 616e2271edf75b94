#pragma once
// A large raw body arrives as several requests sent at once (the web view
// copies one big body between its processes slower than a few smaller ones in
// parallel). Each part names its upload by a random id, its index and the
// count; the command runs once, when every part is in.
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "command.hpp"
#include "result.hpp"

namespace tl {

inline constexpr char kUploadIdHeader[] = "x-upload-id";
inline constexpr char kUploadPartHeader[] = "x-upload-part";
inline constexpr char kUploadCountHeader[] = "x-upload-count";
inline constexpr char kUploadLengthHeader[] = "x-upload-length";

// The most parts one upload may have.
inline constexpr std::size_t kMaxUploadParts = 64;

struct UploadPart {
    std::string id;
    std::size_t index = 0;
    std::size_t count = 0;
    std::size_t total = 0;  // the whole body's length

    // Where this part sits in the whole body and how long it is: every part
    // but the last has ceil(total / count) bytes.
    std::size_t offset() const;
    std::size_t size() const;
};

// Not a part at all: nullopt. A part whose headers are unusable: a failure.
std::optional<Result<UploadPart>> upload_part_of(const Request& req);

class UploadParts {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        std::size_t uploads;           // incomplete uploads held at once
        std::size_t bytes;             // their whole bodies together
        std::size_t body;              // one whole body
        Clock::duration idle;          // an upload with no part for this long is dropped
    };

    explicit UploadParts(Limits limits) : limits_(limits) {}

    // Before a part's body is read: checks it against its upload (creating
    // it on its first part) and claims its index. A failure drops the upload.
    Result<void> admit(const std::string& command, const UploadPart& part, Clock::time_point now);

    // After the part's body is read. nullopt while parts are missing; the
    // whole body once the last one is in (the upload is then forgotten).
    Result<std::optional<Bytes>> put(const UploadPart& part, Bytes bytes, Clock::time_point now);

    // A part failed to arrive: its upload is dropped with this reason.
    void abandon(const std::string& id, const std::string& why);

    // Drops uploads idle for longer than the limit; true while some remain.
    bool expire(Clock::time_point now);

    // The page went away: nothing it started can complete.
    void clear();

    std::size_t incomplete() const { return uploads_.size(); }
    std::size_t held_bytes() const { return held_; }

private:
    struct Upload {
        std::string command;
        std::size_t count = 0;
        Bytes body;
        std::vector<char> claimed, filled;
        std::size_t filled_count = 0;
        Clock::time_point last;
    };

    Failure drop(const std::string& id, std::string why);
    void remember(const std::string& id, const std::string& why);

    Limits limits_;
    std::map<std::string, Upload> uploads_;
    std::size_t held_ = 0;
    // Uploads that failed or completed, so their late parts get an answer
    // and start nothing.
    std::deque<std::pair<std::string, std::string>> failed_;
};

}  // namespace tl
