#pragma once
// A set of interface files by key ("/" + path, "/" separators, case-sensitive).
// The embedded table and the bundle overlay both answer through this.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tl {

using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

struct FileSource {
    virtual ~FileSource() = default;
    // The file's (decompressed) bytes, or nullopt when there is no such key.
    virtual std::optional<SharedBytes> get(std::string_view key) const = 0;
    virtual void for_each_key(const std::function<void(std::string_view)>& fn) const = 0;
};

}  // namespace tl
