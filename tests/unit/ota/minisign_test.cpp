/*
 * Checks the signature verifier against signatures from the Signer helper, stored fixture files
 * and, where installed, the minisign tool itself. verify_texts takes the Base64 form of the whole
 * key file and of the whole signature file, so file contents are passed through b64() first. The
 * lenient decoder that unpacks such texts is tested on its own at the top. The table tests compare
 * exact error texts, which also pins the order of the checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ota/minisign.hpp"
#include "ota_support.hpp"

using namespace ota_test;
using tl::ota::decode_base64_lenient;

namespace {

// Built from the source path the compiler was given, so the source tree must be reachable there
// when the tests run.
const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "golden";

TEST(LenientBase64, DecodesPaddingAndOuterWhiteSpaceAlikeAndRefusesInnerBreaks) {
    struct Case {
        std::string in;
        bool ok;
        // The decoded text when ok is true, otherwise the expected error.
        std::string out;
    };
    // Two characters carry 12 bits: "YQ" gives the 8 bits of "a" plus 0000, and "YR" the same 8
    // bits plus 0001, so both decode to "a". A single "Y" has only 6 bits, not a full byte, and
    // decodes to nothing.
    const Case cases[] = {
        {"aGVsbG8=", true, "hello"},
        {"aGVsbG8", true, "hello"},
        {"aGVsbG8=\n", true, "hello"},
        {"  aGVsbG8==\r\n", true, "hello"},
        {"aGVsbG8===", true, "hello"},
        {"", true, ""},
        {"aGVs\nbG8=", false, "bad base64"},
        {"aGVs bG8=", false, "bad base64"},
        {"aGVsbG8-", false, "bad base64"},
        {"aGV=sbG8", false, "bad base64"},
        {"aGVsbG8_", false, "bad base64"},
        {"YQ", true, "a"},
        {"YR", true, "a"},  // leftover bits are dropped, not checked
        {"Y", true, ""},
    };
    for (const auto& c : cases) {
        auto r = decode_base64_lenient(c.in);
        ASSERT_EQ(r.ok(), c.ok) << c.in;
        EXPECT_EQ(r.ok() ? *r : r.error(), c.out) << c.in;
    }
}

TEST(LenientBase64, DecodedBytesMustBeUtf8Text) {
    EXPECT_TRUE(decode_base64_lenient(b64("caf\xC3\xA9")).ok());
    // In order: bytes that never occur in UTF-8, a sequence cut off after its lead byte, an
    // encoded surrogate, and an overlong form of the slash.
    for (std::string bad : {std::string("\xFF\xFE"), std::string("ab\xC3"), std::string("\xED\xA0\x80"),
                            std::string("\xC0\xAF")}) {
        auto r = decode_base64_lenient(b64(bad));
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find("utf-8"), std::string::npos) << r.error();
    }
}

TEST(Minisign, AcceptsOnlyPrehashedSignaturesThatMatchKeyDataAndComment) {
    Signer s, other;
    const Bytes data = bytes_of("the bundle bytes");
    std::array<std::uint8_t, 8> wrong_id = s.key_id();
    // Only the id in the signature changes; it is still signed with the right key, so the id
    // comparison alone must refuse it.
    wrong_id[0] ^= 0xFF;
    struct Case {
        const char* what;
        std::string key;
        std::string sig;
        Bytes data;
        std::string want;  // empty: verifies
    };
    SignOptions legacy;
    // The helper signs the data itself for this algorithm, as legacy signatures do, so the refusal
    // rests on the algorithm and not on a bad signature.
    legacy.algorithm = "Ed";
    SignOptions wrong_key_id;
    wrong_key_id.key_id_override = &wrong_id;
    SignOptions tampered;
    tampered.tamper_comment_after_signing = true;
    SignOptions broken_global;
    broken_global.break_global_signature = true;
    SignOptions odd_algo;
    odd_algo.algorithm = "XY";
    Bytes changed = data;
    // One flipped bit is enough. The global signature covers the signature and the comment but not
    // the data, so this must fail in the first verification.
    changed.back() ^= 1;
    // "other signer" expects the key id error because each Signer draws its own random id, which
    // shows that the ids are compared before the signature. "key is a signature" gets past the
    // line count, but its second line decodes to 74 bytes where a key has 42. "signature is a key"
    // has two lines where four are needed.
    const Case cases[] = {
        {"good", s.public_key_b64(), s.signature_b64(data), data, ""},
        {"legacy", s.public_key_b64(), s.signature_b64(data, legacy), data, "legacy signatures are not accepted"},
        {"unknown algorithm", s.public_key_b64(), s.signature_b64(data, odd_algo), data,
         "invalid signature: unknown algorithm"},
        {"wrong key id", s.public_key_b64(), s.signature_b64(data, wrong_key_id), data,
         "signature key id does not match the public key"},
        {"other signer", s.public_key_b64(),
         other.signature_b64(data), data,
         "signature key id does not match the public key"},
        {"changed data", s.public_key_b64(), s.signature_b64(data), changed, "signature verification failed"},
        {"tampered comment", s.public_key_b64(), s.signature_b64(data, tampered), data,
         "trusted comment verification failed"},
        {"broken global signature", s.public_key_b64(), s.signature_b64(data, broken_global), data,
         "trusted comment verification failed"},
        {"key not base64", "not base64!", s.signature_b64(data), data, "bad base64"},
        {"signature not base64", s.public_key_b64(), "abc\ndef", data, "bad base64"},
        {"key is a signature", s.signature_b64(data), s.signature_b64(data), data,
         "invalid public key: bad key line"},
        {"signature is a key", s.public_key_b64(), s.public_key_b64(), data,
         "invalid signature: expected four lines"},
        {"key without comment", b64("RWQAAAAA\n"), s.signature_b64(data), data,
         "invalid public key: expected a comment line and a key line"},
    };
    for (const auto& c : cases) {
        auto r = tl::ota::verify_texts(c.key, c.sig, c.data);
        if (c.want.empty())
            EXPECT_TRUE(r.ok()) << c.what << ": " << (r.ok() ? "" : r.error());
        else {
            ASSERT_FALSE(r.ok()) << c.what;
            EXPECT_EQ(r.error(), c.want) << c.what;
        }
    }
}

TEST(Minisign, ToleratesCarriageReturnsAndAMissingFinalLineFeed) {
    Signer s;
    const Bytes data = bytes_of("x");
    std::string sig = s.signature_file(data);
    std::string crlf;
    for (char c : sig) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Drops the final line feed; crlf was built before this and keeps its own.
    sig.pop_back();
    EXPECT_TRUE(tl::ota::verify_texts(s.public_key_b64(), b64(crlf), data).ok());
    EXPECT_TRUE(tl::ota::verify_texts(s.public_key_b64(), b64(sig), data).ok());
}

// The comment line has 39 characters, 16 hex digits and a line feed, 56 in all; the key line has
// 56 Base64 characters and a line feed. That makes 113 bytes, or 38 groups of four characters:
// 152.
TEST(Minisign, KeyTextHasTheFixedLength) { EXPECT_EQ(Signer().public_key_b64().size(), 152u); }

TEST(Minisign, VerifiesTheGoldenFixtureMadeByTheCommandLineTool) {
    const auto key = b64(read_file(kGolden / "key.pub"));
    const auto data = bytes_of(read_file(kGolden / "data.txt"));
    ASSERT_EQ(key.size(), 152u);
    EXPECT_TRUE(tl::ota::verify_texts(key, b64(read_file(kGolden / "data.sig")), data).ok());
    auto legacy = tl::ota::verify_texts(key, b64(read_file(kGolden / "legacy.sig")), data);
    // The fixture's key and data are the same as in the accepted case, so only the kind of
    // signature differs.
    ASSERT_FALSE(legacy.ok());
    EXPECT_EQ(legacy.error(), "legacy signatures are not accepted");
    Bytes changed = data;
    changed[0] ^= 1;
    EXPECT_EQ(tl::ota::verify_texts(key, b64(read_file(kGolden / "data.sig")), changed).error(),
              "signature verification failed");
}

TEST(Minisign, VerifiesWhatTheCommandLineToolSignsNow) {
    if (std::system("command -v minisign >/dev/null 2>&1") != 0) GTEST_SKIP() << "minisign is not installed";
    TempDir d;
    const auto dir = d.path.string();
    write_file(d.path / "blob.bin", std::string(100000, 'z') + "end");
    // -W makes a key without a password, so the tool does not stop to ask for one.
    const std::string cmd = "cd '" + dir + "' && minisign -G -W -p k.pub -s k.sec >/dev/null 2>&1 && " +
                            "minisign -S -s k.sec -m blob.bin -t 'made now' -x blob.sig >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto r = tl::ota::verify_texts(b64(read_file(d.path / "k.pub")), b64(read_file(d.path / "blob.sig")),
                                   bytes_of(read_file(d.path / "blob.bin")));
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
}

}  // namespace
