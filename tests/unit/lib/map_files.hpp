#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/file_source.hpp"

// Embedded files held in a map, for tests that serve pages or bundles.
struct MapFiles final : tl::FileSource {
    std::map<std::string, std::string, std::less<>> files;
    std::optional<tl::SharedBytes> get(std::string_view key) const override {
        auto it = files.find(key);
        if (it == files.end()) return std::nullopt;
        return std::make_shared<const std::vector<std::uint8_t>>(it->second.begin(), it->second.end());
    }
    void for_each_key(const std::function<void(std::string_view)>& fn) const override {
        for (const auto& [k, v] : files) fn(k);
    }
};
