/*
 * Turns the JSON arguments of a command into C++ values, or into a failure text that names the key
 * and the command. The typed readers fetch the value through one shared lookup, pass its failure
 * on unchanged, then check the JSON type and copy the data out. The untyped lookups instead return
 * a pointer into the request's own JSON, usable only while that request lives and is unchanged.
 */
#include "args.hpp"

namespace tl::args {

std::string invalid(std::string_view key, std::string_view cmd, std::string_view reason) {
    std::string s = "invalid args `";
    s.append(key).append("` for command `").append(cmd).append("`: ").append(reason);
    return s;
}

std::string kind_of(const rapidjson::Value& v) {
    if (v.IsNull()) return "null";
    if (v.IsBool()) return "a boolean";
    // Integers are tested before IsNumber, which is true for them too: 3 is "an integer", while
    // 3.0 is parsed as a double and falls to the next line.
    if (v.IsInt64() || v.IsUint64()) return "an integer";
    if (v.IsNumber()) return "a number with a fraction or exponent";
    if (v.IsString()) return "a text";
    if (v.IsArray()) return "a list";
    return "an object";
}

std::string expected(std::string_view what, const rapidjson::Value& v) {
    std::string s = "expected ";
    s.append(what).append(", found ").append(kind_of(v));
    return s;
}

namespace {

// The last member of that name wins, as a JSON object map would keep it.
const rapidjson::Value* find(const rapidjson::Value& obj, std::string_view key) {
    // Arguments that are not an object hold no keys, so each key then counts as missing.
    if (!obj.IsObject()) return nullptr;
    const rapidjson::Value* found = nullptr;
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
        // The name is compared by its length, so one with an embedded NUL is not cut short.
        if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == key)
            found = &it->value;
    }
    return found;
}

// A null pointer inside a successful result means the key is absent, which can happen only when
// needed is false. A bytes payload fails even for an optional key.
Result<const rapidjson::Value*> lookup(const Request& req, std::string_view key, bool needed) {
    if (req.raw) {
        std::string reason = "command ";
        reason.append(req.name).append(" expected a value for key ").append(key).append(
            " but the IPC call used a bytes payload");
        return fail(invalid(key, req.name, reason));
    }
    const rapidjson::Value* v = find(req.args, key);
    if (!v && needed) {
        std::string reason = "command ";
        reason.append(req.name).append(" missing required key ").append(key);
        return fail(invalid(key, req.name, reason));
    }
    return v;
}

}  // namespace

Result<const rapidjson::Value*> required(const Request& req, std::string_view key) {
    return lookup(req, key, true);
}

Result<const rapidjson::Value*> optional(const Request& req, std::string_view key) {
    return lookup(req, key, false);
}

Result<std::string> text(const Request& req, std::string_view key) {
    auto v = required(req, key);
    if (!v) return fail(v.error());
    if (!(*v)->IsString()) return fail(invalid(key, req.name, expected("a text", **v)));
    return std::string((*v)->GetString(), (*v)->GetStringLength());
}

Result<std::optional<std::string>> optional_text(const Request& req, std::string_view key) {
    auto v = optional(req, key);
    if (!v) return fail(v.error());
    // The pointer must be tested before IsNull, as a missing key arrives here as nullptr.
    if (!*v || (*v)->IsNull()) return std::optional<std::string>{};
    if (!(*v)->IsString()) return fail(invalid(key, req.name, expected("a text or null", **v)));
    return std::optional<std::string>{std::string((*v)->GetString(), (*v)->GetStringLength())};
}

Result<bool> boolean(const Request& req, std::string_view key) {
    auto v = required(req, key);
    if (!v) return fail(v.error());
    if (!(*v)->IsBool()) return fail(invalid(key, req.name, expected("a boolean", **v)));
    return (*v)->GetBool();
}

Result<std::vector<std::string>> text_list(const Request& req, std::string_view key) {
    auto v = required(req, key);
    if (!v) return fail(v.error());
    if (!(*v)->IsArray()) return fail(invalid(key, req.name, expected("a list", **v)));
    std::vector<std::string> out;
    out.reserve((*v)->Size());
    rapidjson::SizeType i = 0;
    // The first element that is not a text fails the whole list, with its position counted from 0:
    // ["a", 5] gives "element 1: expected a text, found an integer".
    for (const auto& e : (*v)->GetArray()) {
        if (!e.IsString()) {
            std::string reason = "element " + std::to_string(i) + ": " + expected("a text", e);
            return fail(invalid(key, req.name, reason));
        }
        out.emplace_back(e.GetString(), e.GetStringLength());
        ++i;
    }
    return out;
}

}  // namespace tl::args
