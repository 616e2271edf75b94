// Reading JSON into values: a table of tricky texts with the value or the
// error each one gives (escapes, UTF-8, numbers, duplicates, tags and write
// sentinels, nesting, malformed texts), and one field read from stored text.
#include <gtest/gtest.h>

#include "json.hpp"

using namespace ts;

// Feeds JSON texts to the reader and compares what comes back with the answer written beside each
// one. The first test sends every text through parse and dump and checks the result, or the
// message of the ParseError, as one string. The second looks inside parsed values for the kind
// each was given. The third asks peekField for a single field, checks the answer against a table,
// and then checks it again against parse followed by pathGet on the same text. The tests share no
// state, and the order of the cases in a table does not matter.
TEST(Json, TrickyTextsGiveTheirValueOrError) {
  struct Case {
    std::string in;
    // Passed on to parse as its second argument. With false, {"$sv":"serverTimestamp"} is refused
    // like any other key starting with $; with true it is read as a write sentinel. A {"$t":1} is
    // a time either way.
    bool sentinels;
    // This is the text dump writes, not the text that went in: keys come back sorted, spacing is
    // gone and escapes are resolved, so \/ returns as a plain slash. A whole number outside the
    // signed 64-bit range returns as a double: 9223372036854775807 stays as it is, but
    // 9223372036854775808 becomes 9223372036854776000.0.
    std::string want;  // "ok " and the value written back, or "error " and the message
  };
  // Some cases pin which error wins: a repeated key is reported even when its second value is bad
  // UTF-8. The nesting cases pin the limit exactly: a value may have at most 64 arrays or maps
  // around it. So 64 brackets around a 1 pass and 65 fail, while 65 empty brackets pass, because
  // the innermost array has only 64 around it. A time counts as one value: under a map and 63
  // arrays it sits at 64 and passes, although the number inside its tag is one level further down.
  const std::vector<Case> cases = {
      {R"({"b":1,"a":[1,2,{"c":null,"d":true,"e":false}]})", false, "ok {\"a\":[1,2,{\"c\":null,\"d\":true,\"e\":false}],\"b\":1}"},
      {R"({"s":"a\"b\\c\/d\b\f\n\r\t\u0041\u00e9\u4e2d"})", false, "ok {\"s\":\"a\\\"b\\\\c/d\\b\\f\\n\\r\\tA\xc3""\xa9""\xe4""\xb8""\xad""\"}"},
      {R"({"s":"\ud83d\ude00","k\u00e9y":"x"})", false, "ok {\"k\xc3""\xa9""y\":\"x\",\"s\":\"\xf0""\x9f""\x98""\x80""\"}"},
      {R"({"s":"\udc00"})", false, "error invalid UTF-8 in a text"},
      {R"({"s":"\ud800"})", false, "error invalid UTF-8 in a text"},
      {R"({"s":"\ud800\u0041"})", false, "error invalid UTF-8 in a text"},
      {"{\"s\":\"\xff\"}", false, "error invalid UTF-8 in a text"},
      {"{\"s\":\"\xc0\xaf\"}", false, "error invalid UTF-8 in a text"},
      {"{\"s\":\"\xed\xa0\x80\"}", false, "error invalid UTF-8 in a text"},
      {"{\"\xff\":1}", false, "error invalid UTF-8 in a text"},
      {"{\"s\":\"\xe4\xb8\xad\xf0\x9f\x98\x80\"}", false, "ok {\"s\":\"\xe4""\xb8""\xad""\xf0""\x9f""\x98""\x80""\"}"},
      {R"({"s":"a\u0000b","k\u0000":1})", false, "ok {\"k\\u0000\":1,\"s\":\"a\\u0000b\"}"},
      {"{\"s\":\"\x01\"}", false, "error malformed JSON: Invalid escape character in string."},
      {R"([0,-0,1.5,-1e3,0.1,1e-7,2.5E+10,123456789012345678901234567890])", false, "ok [0,0,1.5,-1000.0,0.1,1e-7,25000000000.0,1.2345678901234568e29]"},
      {R"([9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809,18446744073709551615,18446744073709551616])", false, "ok [9223372036854775807,9223372036854776000.0,-9223372036854775808,-9223372036854776000.0,18446744073709553000.0,18446744073709553000.0]"},
      {R"([4294967295,4294967296,-2147483648,-2147483649,2147483647,2147483648])", false, "ok [4294967295,4294967296,-2147483648,-2147483649,2147483647,2147483648]"},
      {R"([0e-70,-0.000,0.0e5,-0E+3,0.000000000000000000000000001,1e400])", false, "error malformed JSON: Number too big to be stored in double."},
      {R"([0e-70,-0.000,0.0e5,-0E+3,0.000000000000000000000000001])", false, "ok [0.0,-0.0,0.0,-0.0,1e-27]"},
      {R"([1.7976931348623157e308,4.9e-324,0.30000000000000004,1e22,1e23])", false, "ok [1.7976931348623157e308,5e-324,0.30000000000000007,1e22,9.999999999999999e22]"},
      {R"({"a":1,"a":2})", false, "error duplicate key"},
      {R"({"x":{"a":1,"a":{}}})", false, "error duplicate key"},
      {R"({"a":1,"a":"\udc00"})", false, "error duplicate key"},
      {R"({"$t":1,"$t":2})", false, "error duplicate key"},
      {R"({"$t":5})", false, "ok {\"$t\":5}"},
      {R"([{"$t":-5},{"$t":1767000000000}])", false, "ok [{\"$t\":-5},{\"$t\":1767000000000}]"},
      {R"({"$t":5.5})", false, "error keys may not start with $"},
      {R"({"$t":"x"})", false, "error keys may not start with $"},
      {R"({"$t":9223372036854775808})", false, "error keys may not start with $"},
      {R"({"$t":1,"x":2})", false, "error keys may not start with $"},
      {R"({"x":2,"$t":1})", false, "error keys may not start with $"},
      {R"({"$x":1})", false, "error keys may not start with $"},
      {R"({"a":{"$sv":"serverTimestamp"}})", false, "error keys may not start with $"},
      {R"({"a":{"$sv":"serverTimestamp"}})", true, "ok {\"a\":{\"$sv\":\"serverTimestamp\"}}"},
      {R"({"a":{"$sv":"delete"},"b":[{"$t":3}]})", true, "ok {\"a\":{\"$sv\":\"delete\"},\"b\":[{\"$t\":3}]}"},
      {R"({"a":{"$sv":"arrayUnion","v":[1,{"$t":3},"x",[2],{"k":null}]}})", true, "ok {\"a\":{\"$sv\":\"arrayUnion\",\"v\":[1,{\"$t\":3},\"x\",[2],{\"k\":null}]}}"},
      {R"({"a":{"v":[],"$sv":"arrayRemove"}})", true, "ok {\"a\":{\"$sv\":\"arrayRemove\",\"v\":[]}}"},
      {R"({"a":{"$sv":"arrayUnion","v":[{"$sv":"delete"}]}})", true, "error keys may not start with $"},
      {R"({"a":{"$sv":"arrayUnion","v":[[{"$sv":"serverTimestamp"}]]}})", true, "error keys may not start with $"},
      {R"({"a":{"$sv":"arrayUnion","v":1}})", true, "error bad sentinel"},
      {R"({"a":{"$sv":"arrayUnion","w":[]}})", true, "error bad sentinel"},
      {R"({"a":{"$sv":"bogus"}})", true, "error bad sentinel"},
      {R"({"a":{"$sv":"serverTimestamp","x":1}})", true, "error bad sentinel"},
      {R"({"a":{"$sv":5}})", true, "error keys may not start with $"},
      {R"({"a":{"$sv":"serverTimestamp\u0000x"}})", true, "ok {\"a\":{\"$sv\":\"serverTimestamp\"}}"},
      {R"({"a":[{"$sv":"serverTimestamp"}]})", true, "ok {\"a\":[{\"$sv\":\"serverTimestamp\"}]}"},
      {R"({"a":{"$sv":"serverTimestamp","$sv":"delete"}})", true, "error duplicate key"},
      {R"({"a":{"$t":1}})", true, "ok {\"a\":{\"$t\":1}}"},
      {"", false, "error malformed JSON: The document is empty."},
      {" ", false, "error malformed JSON: The document is empty."},
      {"{", false, "error malformed JSON: Missing a name for object member."},
      {R"({"a":})", false, "error malformed JSON: Invalid value."},
      {R"({"a":1,})", false, "error malformed JSON: Missing a name for object member."},
      {"[1,]", false, "error malformed JSON: Invalid value."},
      {R"({"a" 1})", false, "error malformed JSON: Missing a colon after a name of object member."},
      {"[1] x", false, "error malformed JSON: The document root must not be followed by other values."},
      {"nul", false, "error malformed JSON: Invalid value."},
      {R"("abc)", false, "error malformed JSON: Missing a closing quotation mark in string."},
      {"{'a':1}", false, "error malformed JSON: Missing a name for object member."},
      {"01", false, "error malformed JSON: The document root must not be followed by other values."},
      {"1.", false, "error malformed JSON: Miss fraction part in number."},
      {"-", false, "error malformed JSON: Invalid value."},
      {"[1e]", false, "error malformed JSON: Miss exponent in number."},
      {R"({"a":1}{"b":2})", false, "error malformed JSON: The document root must not be followed by other values."},
      {R"("x")", false, "ok \"x\""},
      {"5", false, "ok 5"},
      {"null", false, "ok null"},
      {"true", false, "ok true"},
      {"{}", false, "ok {}"},
      {"[]", false, "ok []"},
      {R"({"a":{},"":[],"b":[[]]})", false, "ok {\"\":[],\"a\":{},\"b\":[[]]}"},
      {" \n{ \"a\" : 1 ,\t\"b\":[ ] }\r\n", false, "ok {\"a\":1,\"b\":[]}"},
      {std::string(64, '[') + "1" + std::string(64, ']'), false, "ok [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"},
      {std::string(65, '[') + "1" + std::string(65, ']'), false, "error nesting too deep"},
      {std::string(65, '[') + std::string(65, ']'), false, "ok [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"},
      {std::string(66, '[') + std::string(66, ']'), false, "error nesting too deep"},
      {"{\"a\":" + std::string(63, '[') + "{\"$t\":1}" + std::string(63, ']') + "}", false, "ok {\"a\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[{\"$t\":1}]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}"},
      {"{\"a\":" + std::string(64, '[') + "{\"$t\":1}" + std::string(64, ']') + "}", false, "error nesting too deep"},
      {"{\"writes\":[{\"op\":\"set\",\"path\":\"users/u/items/k\",\"data\":{\"j\":\"{\\\"x\\\":1}\",\"at\":{\"$sv\":\"serverTimestamp\"},\"by\":\"u\"}}],\"reads\":[{\"path\":\"users/u/items/q\",\"updateTime\":12}]}", true, "ok {\"reads\":[{\"path\":\"users/u/items/q\",\"updateTime\":12}],\"writes\":[{\"data\":{\"at\":{\"$sv\":\"serverTimestamp\"},\"by\":\"u\",\"j\":\"{\\\"x\\\":1}\"},\"op\":\"set\",\"path\":\"users/u/items/k\"}]}"},
  };
  for (auto& c : cases) {
    // Both outcomes go into one string, so a value where an error was expected, or the reverse,
    // shows up as an ordinary mismatch with both texts printed.
    std::string got;
    try {
      // Only ParseError is turned into text. Any other exception leaves the loop, and the
      // remaining cases do not run.
      got = "ok " + dump(parse(c.in, c.sentinels));
    } catch (const ParseError& e) {
      got = "error " + e.message;
    }
    // An EXPECT lets the loop go on after a mismatch, so one run reports every wrong case. The
    // input is printed because the cases have no names.
    EXPECT_EQ(got, c.want) << "input: " << c.in;
  }
}

// A time is written back as {"$t":7} and a sentinel as {"$sv":...}, just as a plain map with those
// keys would look, so comparing text cannot tell whether the tag was recognised. Here the kind is
// read directly.
TEST(Json, ValuesKeepTheirKinds) {
  Val v = parse(R"({"i":7,"d":7.0,"big":18446744073709551615,"t":{"$t":7},"s":"7","n":null,"a":[{"$t":1}]})");
  EXPECT_EQ(v.get("i")->kind, Kind::Int);
  // The fraction decides the kind, not the value: 7 is an Int, while 7.0 is a Double although it
  // is equally whole.
  EXPECT_EQ(v.get("d")->kind, Kind::Double);
  // 18446744073709551615 would fit an unsigned 64-bit integer, but Int is signed and ends at
  // 9223372036854775807, so the value is kept as a Double.
  EXPECT_EQ(v.get("big")->kind, Kind::Double);
  EXPECT_EQ(v.get("t")->kind, Kind::Time);
  // A time keeps its number in the same member i that an Int uses, so kind must be checked before
  // i is given a meaning.
  EXPECT_EQ(v.get("t")->i, 7);
  EXPECT_EQ(v.get("s")->kind, Kind::String);
  EXPECT_EQ(v.get("n")->kind, Kind::Null);
  // Tags are recognised at any depth, here in an element of an array and not just in a field of
  // the root map.
  EXPECT_EQ(v.get("a")->arrRef().at(0).kind, Kind::Time);
  // The second argument must be true here: without it the first $sv key would throw and none of
  // the checks below would run.
  Val w = parse(R"({"u":{"$sv":"arrayUnion","v":[1,"x"]},"s":{"$sv":"serverTimestamp"},"d":{"$sv":"delete"}})", true);
  EXPECT_EQ(w.get("u")->kind, Kind::Sentinel);
  EXPECT_EQ(w.get("u")->sv, Sv::Union);
  // The sentinel's operands, 1 and "x", are reached through arrRef just like the elements of an
  // ordinary array; sv alone says what is to be done with them.
  EXPECT_EQ(w.get("u")->arrRef().size(), 2u);
  EXPECT_EQ(w.get("s")->sv, Sv::ServerTime);
  EXPECT_EQ(w.get("d")->sv, Sv::Delete);
  // A value read twice is the same value.
  std::string text = R"({"k":[1,2.5,"x",{"y":{"$t":3}}]})";
  // The two sides come from separate calls, so == has to compare contents all the way down,
  // through the array and the map to the time inside. Comparing identities would fail here.
  EXPECT_EQ(parse(text), parse(text));
}

// A look at one field of stored text, without parsing the rest: the value
// there, its absence, or (at anything it does not follow) a full parse. Every
// answer that is not "unsure" must agree with the full parse.
TEST(Json, PeekingAFieldAgreesWithTheFullParse) {
  // A text field holding escaped JSON: quotes after runs of backslashes, brackets, and a trailing backslash.
  std::string inner = R"({"k":"v\\\"}{[","\\":["\\\\"],"q":"\""}\)";
  // Dump escapes inner once more, doubling each backslash and putting one before each quote. The
  // three backslashes and a quote after v thus become seven backslashes and a quote: an odd run,
  // so the quote belongs to the text. The single backslash at the end of inner becomes two: an
  // even run, so the next quote closes the text. Inner also holds a "k" of its own, so a scan that
  // lost its place in j could return that one instead of "after".
  const std::string escaped =
      dump(Val::map({{"a", Val::integer(1)}, {"j", Val::str(inner)}, {"k", Val::str("after")},
                     {"z", Val::str(inner + "\\")}}));
  // Going through parse and dump gives the text exactly the form dump writes, the one the peek is
  // made to follow. The text in j holds a } before a {, so counting brackets inside texts as
  // nesting would lose the end of the field.
  const std::string stored = dump(parse(
      R"({"at":{"$t":1700000000000},"by":"uid","j":"{\"x\":\"a\\\\\\\"b\",\"y\":[\"}\",\"{\"]}"})"));
  // The innermost array has 61 levels around it, the root map included, which is within the 64
  // that parse allows. The field after it must therefore be found.
  const std::string deep61 = "{\"d\":" + std::string(61, '[') + std::string(61, ']') + ",\"a\":1}";
  // Here the innermost array has 66 levels around it, and parse rejects the text. The peek may not
  // answer 1 for a field of a document that cannot be read, so it has to give up.
  const std::string deep66 = "{\"d\":" + std::string(66, '[') + std::string(66, ']') + ",\"a\":1}";
  struct Case {
    std::string text;
    // One key per map level, as it reads after unescaping: {"b", "c"} is the field c of the map b.
    // A key holding a zero byte needs an explicit length, since a plain literal would end at that
    // byte.
    std::vector<std::string> path;
    // An "unsure" is never a wrong answer, it only leaves the work to the full parse. Listing it
    // still pins where the peek stops, so a change that makes it give up more often, or answer too
    // boldly, is noticed.
    std::string want;  // "found " and the value written back, "absent" or "unsure"
  };
  // Absence is only certain once the map's closing brace has been seen: in {"a":1 without its end,
  // even b is "unsure". Going through a text, number, null or boolean gives "absent", but through
  // an array or a time "unsure". Spacing around a key, colon or comma stops the peek, while [1, 2]
  // inside a value that is skipped does not.
  const std::vector<Case> cases = {
      {stored, {"at"}, "found {\"$t\":1700000000000}"},
      {stored, {"by"}, "found \"uid\""},
      {stored, {"j"}, "found \"{\\\"x\\\":\\\"a\\\\\\\\\\\\\\\"b\\\",\\\"y\\\":[\\\"}\\\",\\\"{\\\"]}\""},
      {stored, {"zz"}, "absent"},
      {stored, {"a"}, "absent"},
      {stored, {"at", "x"}, "unsure"},  // a time is no map: left to the reader
      {escaped, {"k"}, "found \"after\""},
      {escaped, {"z"}, "found " + quote(inner + "\\")},
      {escaped, {"zz"}, "absent"},
      {escaped, {"a"}, "found 1"},
      // Arrays and maps before the field, brackets inside their texts, the field last.
      {R"({"a":[1,{"b":"]"},[[]]],"b":{"c":{"d":"}"}},"c":true})", {"c"}, "found true"},
      {R"({"a":[1,{"b":"]"},[[]]],"b":{"c":{"d":"}"}},"c":true})", {"b", "c"}, "found {\"d\":\"}\"}"},
      {R"({"a":[1,{"b":"]"},[[]]],"b":{"c":{"d":"}"}},"c":true})", {"b", "c", "d"}, "found \"}\""},
      {R"({"a":[1,{"b":"]"},[[]]],"b":{"c":{"d":"}"}},"c":true})", {"d"}, "absent"},
      {R"({"x":1,"y":null})", {"y"}, "found null"},
      {R"({"m":["x",{"$t":1},[2]]})", {"m"}, "found [\"x\",{\"$t\":1},[2]]"},
      {R"({"ab":1,"a":2,"b":{}})", {"a"}, "found 2"},
      {R"({"a":1})", {"ab"}, "absent"},
      {"{}", {"a"}, "absent"},
      // Nested maps.
      {R"({"m":{"a":{"b":2.5}},"n":1})", {"m", "a", "b"}, "found 2.5"},
      {R"({"m":{"a":{"b":2.5}},"n":1})", {"m", "a"}, "found {\"b\":2.5}"},
      {R"({"m":{"a":{"b":2.5}},"n":1})", {"m", "x"}, "absent"},
      {R"({"m":{"a":{"b":2.5}},"n":1})", {"m", "a", "c"}, "absent"},
      {R"({"m":{},"n":1})", {"m", "a"}, "absent"},
      // Through a value that is not a map.
      {R"({"m":{"a":{"b":2.5}},"n":1})", {"m", "a", "b", "c"}, "absent"},
      {R"({"s":"str","n":1,"z":null,"f":false})", {"s", "x"}, "absent"},
      {R"({"s":"str","n":1,"z":null,"f":false})", {"n", "x"}, "absent"},
      {R"({"s":"str","n":1,"z":null,"f":false})", {"z", "x"}, "absent"},
      {R"({"s":"str","n":1,"z":null,"f":false})", {"f", "x"}, "absent"},
      {R"({"a":[{"b":1}]})", {"a", "b"}, "unsure"},
      // Keys with escapes are compared as read.
      {R"({"a\"b":1,"c":2})", {"a\"b"}, "found 1"},
      {R"({"a\"b":1,"c":2})", {"c"}, "found 2"},
      {R"({"a\"b":1,"c":2})", {"a"}, "absent"},
      {R"({"a\\":1,"a":2})", {"a"}, "found 2"},
      {R"({"a\\":1,"a":2})", {"a\\"}, "found 1"},
      {R"({"\u0061t":{"$t":5}})", {"at"}, "found {\"$t\":5}"},
      {R"({"k\u0000":1})", {std::string("k\0", 2)}, "found 1"},
      {R"({"k\u0000":1})", {"k"}, "absent"},
      {R"({"\u00e9":1})", {"\xc3\xa9"}, "found 1"},
      {R"({"a\x":1,"b":2})", {"b"}, "unsure"},
      {R"({"\u0024t":5})", {"a"}, "unsure"},
      // Times and numbers as parse reads them.
      {R"({"t":{"$t":-5}})", {"t"}, "found {\"$t\":-5}"},
      {R"({"t":{"$t":0}})", {"t"}, "found {\"$t\":0}"},
      {R"({"t":{"$t":-0}})", {"t"}, "found {\"$t\":0}"},
      {R"({"t":{"$t":9223372036854775807}})", {"t"}, "found {\"$t\":9223372036854775807}"},
      {R"({"t":{"$t":9223372036854775808}})", {"t"}, "unsure"},
      {R"({"t":{"$t":5.5}})", {"t"}, "unsure"},
      {R"({"t":{"$t":05}})", {"t"}, "unsure"},
      {R"({"t":{"$t":1,"x":2}})", {"t"}, "unsure"},
      {R"({"t":{"x":2,"$t":1}})", {"t"}, "unsure"},
      {R"({"n":1e3})", {"n"}, "found 1000.0"},
      {R"({"n":-2.5E-3})", {"n"}, "found -0.0025"},
      {R"({"n":0e-70})", {"n"}, "found 0.0"},
      {R"({"n":-0.000})", {"n"}, "found -0.0"},
      {R"({"n":-0})", {"n"}, "found 0"},
      {R"({"n":123456789012345678})", {"n"}, "found 123456789012345678"},
      {R"({"n":-1234567890123456789})", {"n"}, "found -1234567890123456789"},
      {R"({"n":9223372036854775808})", {"n"}, "found 9223372036854776000.0"},
      {R"({"n":1e400})", {"n"}, "unsure"},
      {R"({"n":01})", {"n"}, "unsure"},
      {R"({"n":1.})", {"n"}, "unsure"},
      {R"({"s":"\u00e9\ud83d\ude00"})", {"s"}, "found \"\xc3\xa9\xf0\x9f\x98\x80\""},
      {R"({"s":"\udc00"})", {"s"}, "unsure"},
      {"{\"s\":\"\xff\"}", {"s"}, "unsure"},
      // Spacing dump never writes.
      {R"({ "a":1})", {"a"}, "unsure"},
      {R"({"a" :1})", {"a"}, "unsure"},
      {R"({"a": 1})", {"a"}, "unsure"},
      {R"({"a":1 ,"b":2})", {"b"}, "unsure"},
      {R"({"a":"x" ,"b":2})", {"b"}, "unsure"},
      {R"({"b":[1, 2],"a":1})", {"a"}, "found 1"},
      // Deep nesting, other roots, broken texts.
      {deep61, {"a"}, "found 1"},
      {deep66, {"a"}, "unsure"},
      {R"({"$t":5})", {"a"}, "unsure"},
      {"[1]", {"a"}, "unsure"},
      {"", {"a"}, "unsure"},
      {R"({"a":"x)", {"a"}, "unsure"},
      {R"({"a":[1,2)", {"a"}, "unsure"},
      {R"({"a":1)", {"a"}, "unsure"},
      {R"({"a":1)", {"b"}, "unsure"},
      {R"({"a":1})", {}, "unsure"},
  };
  for (auto& c : cases) {
    // A fresh value for each case, so nothing left over from the one before can pass for a result.
    Val v;
    Peek p = peekField(c.text, c.path, v);
    // The value is looked at only for Found; with the other two answers nothing here relies on
    // what v holds.
    std::string got = p == Peek::Found ? "found " + dump(v) : p == Peek::Absent ? "absent" : "unsure";
    std::string field;
    // The inner += adds a dot unless field is still empty and yields field itself, to which the
    // outer += adds the key: {"m", "a", "b"} becomes m.a.b. It serves only the failure message.
    for (auto& seg : c.path) (field += field.empty() ? "" : ".") += seg;
    EXPECT_EQ(got, c.want) << "text: " << c.text << " field: " << field;
    // An unsure peek claims nothing, so there is nothing to compare. This also passes over the
    // broken texts listed as "unsure".
    if (p == Peek::Unsure) continue;
    Val full;
    try {
      full = parse(c.text);
    } catch (const ParseError&) {
      continue;  // a broken text fails its query whichever way it is read
    }
    // A null from pathGet means there is no such field. That has to include paths leading through
    // a text or a number, as the table calls those "absent".
    const Val* want = pathGet(full, c.path);
    if (p == Peek::Absent) {
      EXPECT_EQ(want, nullptr) << "text: " << c.text;
    } else {
      // An ASSERT, because the lines below dereference want; going on with null would crash the
      // test instead of reporting the text.
      ASSERT_NE(want, nullptr) << "text: " << c.text;
      // The kind is compared besides the text, since a map wrongly built from a time's tag could
      // be written the same way.
      EXPECT_EQ(v.kind, want->kind) << "text: " << c.text;
      EXPECT_EQ(dump(v), dump(*want)) << "text: " << c.text;
    }
  }
}
