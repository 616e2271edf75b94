#include "json.hpp"

#include <cctype>
#include <cmath>
#include <cstring>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <set>
#include <string_view>

namespace ts {

static const Map kEmptyMap;
static constexpr size_t kKeptDumpBytes = 1 << 20;  // a larger buffer is given back after use
static const Arr kEmptyArr;

const Val* Val::get(const std::string& k) const {
  if (kind != Kind::Map || !m) return nullptr;
  auto it = m->find(k);
  return it == m->end() ? nullptr : &it->second;
}
Val* Val::getMut(const std::string& k) {
  if (kind != Kind::Map) return nullptr;
  auto& mm = mapMut();
  auto it = mm.find(k);
  return it == mm.end() ? nullptr : &it->second;
}
Map& Val::mapMut() {
  if (!m) m = std::make_shared<Map>();
  else if (m.use_count() > 1) m = std::make_shared<Map>(*m);
  return *m;
}
Arr& Val::arrMut() {
  if (!a) a = std::make_shared<Arr>();
  else if (a.use_count() > 1) a = std::make_shared<Arr>(*a);
  return *a;
}
const Map& Val::mapRef() const { return m ? *m : kEmptyMap; }
const Arr& Val::arrRef() const { return a ? *a : kEmptyArr; }

bool operator==(const Val& x, const Val& y) {
  if (x.isNumber() && y.isNumber()) return x.num() == y.num();
  if (x.kind != y.kind) return false;
  switch (x.kind) {
    case Kind::Null: return true;
    case Kind::Bool: return x.b == y.b;
    case Kind::String: return x.s == y.s;
    case Kind::Time: return x.i == y.i;
    case Kind::Array: return x.arrRef() == y.arrRef();
    case Kind::Map: return x.mapRef() == y.mapRef();
    case Kind::Sentinel: return x.sv == y.sv && x.arrRef() == y.arrRef();
    default: return false;
  }
}

namespace {

Val convert(const rapidjson::Value& j, bool allowSentinels, int depth) {
  if (depth > 64) throw ParseError{"nesting too deep"};
  switch (j.GetType()) {
    case rapidjson::kNullType: return Val::null();
    case rapidjson::kFalseType: return Val::boolean(false);
    case rapidjson::kTrueType: return Val::boolean(true);
    case rapidjson::kStringType: {
      // A lone low surrogate written as an escape passes the reader's own check.
      std::string text(j.GetString(), j.GetStringLength());
      if (!validUtf8(text)) throw ParseError{"invalid UTF-8 in a text"};
      return Val::str(std::move(text));
    }
    case rapidjson::kNumberType:
      if (j.IsInt64()) return Val::integer(j.GetInt64());
      if (j.IsUint64()) return Val::number(double(j.GetUint64()));
      return Val::number(j.GetDouble());
    case rapidjson::kArrayType: {
      Arr out;
      out.reserve(j.Size());
      for (auto& e : j.GetArray()) out.push_back(convert(e, allowSentinels, depth + 1));
      return Val::array(std::move(out));
    }
    case rapidjson::kObjectType: {
      Map out;
      bool tagged = false;
      for (auto& mem : j.GetObject())
        if (mem.name.GetStringLength() > 0 && mem.name.GetString()[0] == '$') tagged = true;
      if (tagged) {
        // Tagged objects are small: their keys are checked against each other directly.
        for (auto a = j.MemberBegin(); a != j.MemberEnd(); ++a) {
          std::string k(a->name.GetString(), a->name.GetStringLength());
          if (!validUtf8(k)) throw ParseError{"invalid UTF-8 in a text"};
          for (auto b = j.MemberBegin(); b != a; ++b)
            if (b->name == a->name) throw ParseError{"duplicate key"};
        }
        if (j.MemberCount() == 1 && j.HasMember("$t") && j["$t"].IsInt64())
          return Val::time(j["$t"].GetInt64());
        if (allowSentinels && j.HasMember("$sv") && j["$sv"].IsString()) {
          std::string n = j["$sv"].GetString();
          Val v;
          v.kind = Kind::Sentinel;
          if (n == "serverTimestamp" && j.MemberCount() == 1) v.sv = Sv::ServerTime;
          else if (n == "delete" && j.MemberCount() == 1) v.sv = Sv::Delete;
          else if ((n == "arrayUnion" || n == "arrayRemove") && j.MemberCount() == 2 && j.HasMember("v") &&
                   j["v"].IsArray()) {
            v.sv = n == "arrayUnion" ? Sv::Union : Sv::Remove;
            Arr els;
            for (auto& e : j["v"].GetArray()) els.push_back(convert(e, false, depth + 1));
            v.a = std::make_shared<Arr>(std::move(els));
          } else
            throw ParseError{"bad sentinel"};
          return v;
        }
        throw ParseError{"keys may not start with $"};
      }
      // Keys are checked before any value is converted, so the first fault found is the same as before.
      std::vector<Map::iterator> slots;
      slots.reserve(j.MemberCount());
      for (auto& mem : j.GetObject()) {
        std::string k(mem.name.GetString(), mem.name.GetStringLength());
        if (!validUtf8(k)) throw ParseError{"invalid UTF-8 in a text"};
        auto [it, fresh] = out.emplace(std::move(k), Val());
        if (!fresh) throw ParseError{"duplicate key"};
        slots.push_back(it);
      }
      size_t n = 0;
      for (auto& mem : j.GetObject()) slots[n++]->second = convert(mem.value, allowSentinels, depth + 1);
      return Val::map(std::move(out));
    }
  }
  return Val::null();
}

template <class W>
void write(W& w, const Val& v) {
  switch (v.kind) {
    case Kind::Null: w.Null(); break;
    case Kind::Bool: w.Bool(v.b); break;
    case Kind::Int: w.Int64(v.i); break;
    case Kind::Double:
      if (std::isfinite(v.d)) w.Double(v.d);
      else w.Null();
      break;
    case Kind::String: w.String(v.s.data(), rapidjson::SizeType(v.s.size())); break;
    case Kind::Time:
      w.StartObject();
      w.Key("$t");
      w.Int64(v.i);
      w.EndObject();
      break;
    case Kind::Array:
      w.StartArray();
      for (auto& e : v.arrRef()) write(w, e);
      w.EndArray();
      break;
    case Kind::Map:
      w.StartObject();
      for (auto& [k, e] : v.mapRef()) {
        w.Key(k.data(), rapidjson::SizeType(k.size()));
        write(w, e);
      }
      w.EndObject();
      break;
    case Kind::Sentinel: {
      w.StartObject();
      w.Key("$sv");
      const char* n = v.sv == Sv::ServerTime ? "serverTimestamp"
                      : v.sv == Sv::Delete   ? "delete"
                      : v.sv == Sv::Union    ? "arrayUnion"
                                             : "arrayRemove";
      w.String(n);
      if (v.sv == Sv::Union || v.sv == Sv::Remove) {
        w.Key("v");
        w.StartArray();
        for (auto& e : v.arrRef()) write(w, e);
        w.EndArray();
      }
      w.EndObject();
      break;
    }
  }
}

// Values may nest 64 levels below the root; the parse and every walk over its
// result recurse, so deeper text is refused before it can exhaust the stack.
constexpr int kMaxDepth = 65;

// Where the text whose opening quote is just before `i` ends: its closing
// quote (the first one after an even run of backslashes), or the end.
size_t closingQuote(std::string_view t, size_t i) {
  while (i < t.size()) {
    auto* q = static_cast<const char*>(std::memchr(t.data() + i, '"', t.size() - i));
    if (!q) break;
    size_t k = size_t(q - t.data()), b = k;
    while (b > i && t[b - 1] == '\\') --b;
    if ((k - b) % 2 == 0) return k;
    i = k + 1;
  }
  return t.size();
}

// The exact number reader of the JSON library gets some zeros wrong ("0e-70"
// read as 1.7e243, a zero with 28 decimals as -1.3e-197), so zeros written
// with an exponent or decimals are made plain before it reads them.
// Answers false, leaving out alone, when nothing needs changing. The same
// pass finds text nested too deep for the reader (deep: then nothing else is done).
bool zerosPlain(const std::string& text, std::string& out, bool& deep) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto blobChar = [&](char c) { return digit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; };
  // Text between changes is copied in runs, up to where a changed number starts.
  size_t copied = 0;
  bool changed = false;
  int depth = 0;
  deep = false;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"') {
      i = closingQuote(text, i + 1) + 1;
      continue;
    }
    if (c != '-' && !digit(c)) {
      if (c == '[' || c == '{') {
        if (++depth > kMaxDepth) {
          deep = true;
          return false;
        }
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      }
      ++i;
      continue;
    }
    // The whole run of number characters, then the number the reader would take from its start.
    size_t end = i;
    while (end < text.size() && blobChar(text[end])) ++end;
    size_t j = i;
    bool neg = text[j] == '-';
    if (neg) ++j;
    bool zeroForm = j < end && text[j] == '0';
    size_t k = j + 1;
    if (zeroForm && k < end && text[k] == '.') {
      size_t f = k + 1;
      while (f < end && text[f] == '0') ++f;
      zeroForm = f > k + 1 && !(f < end && digit(text[f]));
      k = f;
    }
    size_t taken = zeroForm && k > j + 1 ? k : 0;  // a zero with a fraction of zeros
    if (zeroForm && k < end && (text[k] == 'e' || text[k] == 'E')) {
      size_t e = k + 1;
      if (e < end && (text[e] == '+' || text[e] == '-')) ++e;
      size_t d = e;
      while (d < end && digit(text[d])) ++d;
      if (d > e) taken = d;
    }
    if (taken) {
      out.append(text, copied, i - copied);
      // A blank keeps what follows from joining the new number.
      out += neg ? "-0.0 " : "0.0 ";
      out.append(text, taken, end - taken);
      changed = true;
      i = copied = end;
      continue;
    }
    i = end;
  }
  if (!changed) return false;
  out.append(text, copied, std::string::npos);
  return true;
}

// No byte past 0x7F and no \u escape (which may stand for any character):
// every text read from it is plain ASCII, valid UTF-8 by itself.
bool plainAscii(const std::string& t) {
  size_t i = 0, n = t.size();
  uint64_t w;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&w, t.data() + i, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(t[i]) >= 0x80) return false;
  const char* end = t.data() + n;
  for (const char* p = t.data(); (p = static_cast<const char*>(std::memchr(p, '\\', size_t(end - p)))); ++p)
    if (p + 1 < end && p[1] == 'u') return false;
  return true;
}

// Builds values straight from the reader's events, without a document tree
// in between. It gives up (answers false) at anything but plain, valid
// values, times and the simple write sentinels; the tree reader then answers
// instead, so every fault keeps the error it always had.
class Builder {
 public:
  // ascii: the text holds no byte past 0x7F and no \u escape, so every string in it is plain ASCII.
  Builder(bool allowSentinels, bool ascii) : allow_(allowSentinels), ascii_(ascii) { stack_.reserve(8); }
  Val root;

  bool Null() { return put(Val()); }
  bool Bool(bool b) { return put(Val::boolean(b)); }
  bool Int(int i) { return put(Val::integer(i)); }
  bool Uint(unsigned u) { return put(Val::integer(u)); }
  bool Int64(int64_t i) { return put(Val::integer(i)); }
  bool Uint64(uint64_t u) {
    return put(u <= uint64_t(INT64_MAX) ? Val::integer(int64_t(u)) : Val::number(double(u)));
  }
  bool Double(double d) { return put(Val::number(d)); }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    std::string text(s, n);
    if (!ascii_ && !validUtf8(text)) return false;
    return put(Val::str(std::move(text)));
  }
  bool StartObject() { return open(true); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    Frame& f = stack_.back();
    f.key.assign(s, n);
    if (!ascii_ && !validUtf8(f.key)) return false;
    if (n > 0 && s[0] == '$') f.tagged = true;
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    if (!f.tagged) return put(Val::map(std::move(f.map)));
    auto& m = f.map;
    if (m.size() == 1 && m.begin()->first == "$t") {
      const Val& t = m.begin()->second;
      return t.kind == Kind::Int && put(Val::time(t.i));
    }
    auto sv = m.find("$sv");
    if (!allow_ || sv == m.end() || !sv->second.isString()) return false;
    const std::string& n = sv->second.s;
    Val v;
    v.kind = Kind::Sentinel;
    if (n == "serverTimestamp" && m.size() == 1) {
      v.sv = Sv::ServerTime;
    } else if (n == "delete" && m.size() == 1) {
      v.sv = Sv::Delete;
    } else if ((n == "arrayUnion" || n == "arrayRemove") && m.size() == 2) {
      auto els = m.find("v");
      // Elements are plain values: a sentinel among them is left to the tree reader to refuse.
      if (els == m.end() || !els->second.isArray() || holdsSentinel(els->second)) return false;
      v.sv = n == "arrayUnion" ? Sv::Union : Sv::Remove;
      v.a = els->second.a;
    } else {
      return false;
    }
    return put(std::move(v));
  }
  bool StartArray() { return open(false); }
  bool EndArray(rapidjson::SizeType) {
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    return put(Val::array(std::move(f.arr)));
  }

 private:
  struct Frame {
    bool object = false, tagged = false;
    Map map;
    Arr arr;
    std::string key;
  };

  static bool holdsSentinel(const Val& v) {
    if (v.kind == Kind::Sentinel) return true;
    for (auto& e : v.arrRef())
      if (holdsSentinel(e)) return true;
    for (auto& [_, e] : v.mapRef())
      if (holdsSentinel(e)) return true;
    return false;
  }

  // A value at the depth the tree reader refuses is left to it.
  bool open(bool object) {
    if (stack_.size() > 64) return false;
    auto& f = stack_.emplace_back();
    f.object = object;
    return true;
  }

  bool put(Val v) {
    if (stack_.empty()) {
      root = std::move(v);
      return true;
    }
    if (stack_.size() > 64) return false;
    Frame& f = stack_.back();
    if (!f.object) {
      f.arr.push_back(std::move(v));
      return true;
    }
    return f.map.try_emplace(std::move(f.key), std::move(v)).second;  // a second value for a key: a fault
  }

  bool allow_, ascii_;
  std::vector<Frame> stack_;
};

}  // namespace

Val parse(const std::string& raw, bool allowSentinels) {
  std::string plain;
  bool deep = false;
  bool changed = zerosPlain(raw, plain, deep);
  if (deep) throw ParseError{"nesting too deep"};
  const std::string& text = changed ? plain : raw;
  constexpr unsigned kFlags = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag;
  // The builder checks every text and key for UTF-8 itself; the reader then
  // copies plain runs of text in blocks. It reads up to a NUL byte, so a text
  // holding one (never valid outside a string) goes to the tree reader.
  if (!std::memchr(text.data(), 0, text.size())) {
    Builder b(allowSentinels, plainAscii(text));
    rapidjson::Reader reader;
    rapidjson::StringStream in(text.c_str());
    if (!reader.Parse<rapidjson::kParseFullPrecisionFlag>(in, b).IsError()) return std::move(b.root);
  }
  rapidjson::Document d;
  // Texts must be valid UTF-8: listeners receive them as WebSocket text frames,
  // which clients drop when they are not, so one bad value would stall a share.
  d.Parse<kFlags>(text.data(), text.size());
  if (d.GetParseError() == rapidjson::kParseErrorStringInvalidEncoding ||
      d.GetParseError() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid)
    throw ParseError{"invalid UTF-8 in a text"};
  if (d.HasParseError()) throw ParseError{std::string("malformed JSON: ") + rapidjson::GetParseError_En(d.GetParseError())};
  return convert(d, allowSentinels, 0);
}

bool validUtf8(const std::string& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    // Plain ASCII eight bytes at a time.
    uint64_t w;
    while (i + 8 <= n && (std::memcpy(&w, s.data() + i, 8), (w & 0x8080808080808080ull) == 0)) i += 8;
    if (i >= n) break;
    unsigned char c = s[i];
    size_t len;
    uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::string dump(const Val& v) {
  // The buffer and the writer are kept for the thread's next text (nothing in a dump dumps again).
  thread_local rapidjson::StringBuffer sb;
  thread_local rapidjson::Writer<rapidjson::StringBuffer> w(sb);
  sb.Clear();
  w.Reset(sb);
  write(w, v);
  std::string out(sb.GetString(), sb.GetSize());
  if (sb.GetSize() > kKeptDumpBytes) sb.ShrinkToFit();
  return out;
}

std::string quote(const std::string& s) { return dump(Val::str(s)); }

namespace {

// Where the value of stored text starting at i ends (one past it), or npos at
// anything dump would not have written there. depth: the brackets open around
// it; text nested past the reader's limit is left to the reader.
size_t valueEnd(std::string_view t, size_t i, int depth) {
  const size_t n = t.size();
  if (i >= n) return std::string::npos;
  char c = t[i];
  if (c == '"') {
    size_t q = closingQuote(t, i + 1);
    return q < n ? q + 1 : std::string::npos;
  }
  if (c == '{' || c == '[') {
    // Brackets counted outside texts; a text inside is skipped whole.
    int open = 0;
    for (size_t k = i; k < n; ++k) {
      char e = t[k];
      if (e == '"') {
        k = closingQuote(t, k + 1);
        if (k >= n) return std::string::npos;
      } else if (e == '{' || e == '[') {
        if (depth + ++open > kMaxDepth - 1) return std::string::npos;
      } else if (e == '}' || e == ']') {
        if (--open == 0) return k + 1;
      }
    }
    return std::string::npos;
  }
  // A number, true, false or null: up to what ends it in compact text.
  size_t k = i;
  while (k < n && (std::isalnum(static_cast<unsigned char>(t[k])) || t[k] == '-' || t[k] == '+' || t[k] == '.')) ++k;
  if (k == i || k >= n || (t[k] != ',' && t[k] != '}' && t[k] != ']')) return std::string::npos;
  return k;
}

// An integer of up to 18 digits as JSON writes it (no leading zeros), which
// parse reads as that integer.
bool smallInt(std::string_view s, int64_t& out) {
  size_t k = !s.empty() && s[0] == '-';
  size_t digits = s.size() - k;
  if (digits == 0 || digits > 18 || (s[k] == '0' && digits > 1)) return false;
  int64_t v = 0;
  for (size_t j = k; j < s.size(); ++j) {
    if (s[j] < '0' || s[j] > '9') return false;
    v = v * 10 + (s[j] - '0');
  }
  out = k ? -v : v;
  return true;
}

// The value of stored text as parse reads it; times and integers, most of
// what queries compare, are read straight away.
Val readValue(std::string_view t, size_t from, size_t to) {
  std::string_view s(t.data() + from, to - from);
  int64_t n;
  constexpr std::string_view kTime = "{\"$t\":";
  if (s.size() > kTime.size() + 1 && s.substr(0, kTime.size()) == kTime && s.back() == '}' &&
      smallInt(s.substr(kTime.size(), s.size() - kTime.size() - 1), n))
    return Val::time(n);
  if (smallInt(s, n)) return Val::integer(n);
  return parse(std::string(s));
}

}  // namespace

Peek peekField(std::string_view t, const std::vector<std::string>& path, Val& out) {
  const size_t n = t.size();
  if (path.empty() || n < 2 || t[0] != '{') return Peek::Unsure;
  size_t i = 1;  // just inside the map being searched
  int depth = 1;
  std::string decoded;
  for (size_t seg = 0;; ) {
    const std::string& want = path[seg];
    size_t vs = std::string::npos, ve = 0;
    if (i < n && t[i] == '}') return Peek::Absent;
    while (true) {
      if (i >= n || t[i] != '"') return Peek::Unsure;
      size_t q = closingQuote(t, i + 1);
      if (q >= n) return Peek::Unsure;
      std::string_view key(t.data() + i + 1, q - i - 1);
      if (key.find('\\') != std::string_view::npos) {
        // Keys are compared as the reader would hand them over.
        try {
          Val k = parse(std::string(t.substr(i, q + 1 - i)));
          if (!k.isString()) return Peek::Unsure;
          decoded = std::move(k.s);
        } catch (const ParseError&) {
          return Peek::Unsure;
        }
        key = decoded;
      }
      // A tagged map (a time) is no map to a field path.
      if (!key.empty() && key[0] == '$') return Peek::Unsure;
      if (q + 1 >= n || t[q + 1] != ':') return Peek::Unsure;
      size_t v = q + 2;
      size_t e = valueEnd(t, v, depth);
      if (e == std::string::npos) return Peek::Unsure;
      if (key == want) {
        vs = v;
        ve = e;
        break;
      }
      if (t[e] == ',') {
        i = e + 1;
      } else if (t[e] == '}') {
        return Peek::Absent;
      } else {
        return Peek::Unsure;
      }
    }
    if (++seg < path.size()) {
      // Only a map has fields; an array is left to the reader.
      if (t[vs] == '[') return Peek::Unsure;
      if (t[vs] != '{') return Peek::Absent;
      i = vs + 1;
      ++depth;
      continue;
    }
    try {
      out = readValue(t, vs, ve);
    } catch (const ParseError&) {
      return Peek::Unsure;
    }
    return Peek::Found;
  }
}

const Val* pathGet(const Val& root, const std::vector<std::string>& path) {
  const Val* cur = &root;
  for (auto& seg : path) {
    cur = cur->get(seg);
    if (!cur) return nullptr;
  }
  return cur;
}

std::string getStr(const Val& m, const std::string& k, const std::string& dflt) {
  auto* v = m.get(k);
  return v && v->isString() ? v->s : dflt;
}

}  // namespace ts
