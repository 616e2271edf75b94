// Typed document values and their JSON wire form.
// Timestamps travel as {"$t": ms}; write sentinels as {"$sv": name, "v": [...]}.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

struct Val;
using Arr = std::vector<Val>;
using Map = std::map<std::string, Val>;

enum class Kind { Null, Bool, Int, Double, String, Time, Array, Map, Sentinel };
enum class Sv { None, ServerTime, Delete, Union, Remove };

struct Val {
  Kind kind = Kind::Null;
  bool b = false;
  int64_t i = 0;
  double d = 0;
  std::string s;
  Sv sv = Sv::None;
  std::shared_ptr<Arr> a;   // Array, or the elements of a Union/Remove sentinel
  std::shared_ptr<Map> m;

  Val() = default;
  static Val null() { return Val(); }
  static Val boolean(bool v) { Val x; x.kind = Kind::Bool; x.b = v; return x; }
  static Val integer(int64_t v) { Val x; x.kind = Kind::Int; x.i = v; return x; }
  static Val number(double v) { Val x; x.kind = Kind::Double; x.d = v; return x; }
  static Val str(std::string v) { Val x; x.kind = Kind::String; x.s = std::move(v); return x; }
  static Val time(int64_t ms) { Val x; x.kind = Kind::Time; x.i = ms; return x; }
  static Val array(Arr v = {}) { Val x; x.kind = Kind::Array; x.a = std::make_shared<Arr>(std::move(v)); return x; }
  static Val map(Map v = {}) { Val x; x.kind = Kind::Map; x.m = std::make_shared<Map>(std::move(v)); return x; }

  bool isNull() const { return kind == Kind::Null; }
  bool isMap() const { return kind == Kind::Map; }
  bool isArray() const { return kind == Kind::Array; }
  bool isString() const { return kind == Kind::String; }
  bool isTime() const { return kind == Kind::Time; }
  bool isNumber() const { return kind == Kind::Int || kind == Kind::Double; }
  double num() const { return kind == Kind::Int ? double(i) : d; }

  // Map access; returns nullptr when absent or not a map.
  const Val* get(const std::string& k) const;
  Val* getMut(const std::string& k);
  // Copy-on-write before changing a shared map or array.
  Map& mapMut();
  Arr& arrMut();
  const Map& mapRef() const;
  const Arr& arrRef() const;
};

bool operator==(const Val& x, const Val& y);
inline bool operator!=(const Val& x, const Val& y) { return !(x == y); }

struct ParseError { std::string message; };

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool validUtf8(const std::string& s);

// allowSentinels: write data may hold $sv sentinels; stored and read data never do.
// Throws ParseError on malformed JSON, duplicate keys, or client keys that start with "$".
Val parse(const std::string& text, bool allowSentinels = false);
std::string dump(const Val& v);

// Convenience for building answers.
std::string quote(const std::string& s);

// What the stored text of a document (as dump writes it) says of one field,
// read without parsing the rest. Found: out is the value there, as parse
// gives it; Absent: the field is not there; Unsure: the text holds something
// this look does not follow (spacing, tags, arrays on the way, deep nesting):
// only a full parse tells.
enum class Peek { Found, Absent, Unsure };
Peek peekField(std::string_view text, const std::vector<std::string>& path, Val& out);

const Val* pathGet(const Val& root, const std::vector<std::string>& path);
std::string getStr(const Val& m, const std::string& k, const std::string& dflt = "");

}  // namespace ts
