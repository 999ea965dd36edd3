/*
 * Checks the digest and the journal encoding. DigestOf gives the lowercase hex SHA-256 of its
 * bytes, and where the processor offers faster rounds they are checked against the portable ones.
 * The journal tests encode a sample with two stages and two deletions, decode it and compare every
 * field. They then show that a changed byte, a cut or an extra line makes decoding return nothing.
 */
#include "data/Journal.h"
#include "data/Digest.h"

#include <gtest/gtest.h>

namespace {

TEST(DigestTest, IsSha256) {
    EXPECT_EQ(DigestOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(DigestOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first block.
    EXPECT_EQ(DigestOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(DigestOf(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Both rounds over every length around the block edges and some long inputs: the processor's
// instructions must give the portable digest, or a journal written on one machine would not
// be recognised by the same program on another.
TEST(DigestTest, ProcessorRoundsGiveThePortableDigest) {
    // The comparison only tests something where fast rounds exist, so elsewhere the test is
    // skipped, not passed.
    if (!DigestHasFastRounds())
        GTEST_SKIP() << "this processor has no SHA instructions";
    std::string bytes;
    std::uint32_t seed = 12345;
    // Each length is compared before its byte is added, so lengths 0 to 300 cross every 64-byte
    // block edge up to 256. The bytes are bits 16 to 23 of a fixed-seed linear congruential step,
    // so every run sees the same input.
    for (int length = 0; length <= 300; ++length) {
        ASSERT_EQ(DigestOf(bytes), DigestOf(bytes, DigestRounds::Portable)) << length;
        seed = seed * 1103515245 + 12345;
        bytes.push_back(static_cast<char>(seed >> 16));
    }
    // 3072 is a binary day file's size and 89280 a month file's; resize keeps the first 301 bytes
    // and fills the rest with 0xA5.
    for (std::size_t length : {3072u, 89280u, 1u << 20}) {
        bytes.resize(length, '\xA5');
        EXPECT_EQ(DigestOf(bytes), DigestOf(bytes, DigestRounds::Portable)) << length;
    }
}

Journal Sample() {
    Journal j;
    j.Stages.push_back({"Data/.Pedo201710.BIN.a1B2c3", DigestOf("month"), "Data/Pedo201710.BIN"});
    j.Stages.push_back({".Walkabout2.INI.Zz9Zz9", DigestOf("ini"), "Walkabout2.INI"});
    // A nanosecond time past 32 bits, a negative time and a watch name with a space check that
    // every field survives encoding.
    j.Deletions.push_back({"folder:/media/me/MY WATCH", "20171031.txt", 14,
                           1'509'400'000'123'456'789, DigestOf("08:00~08:00 5\n"),
                           "Walkabout2/20171031.txt-001"});
    j.Deletions.push_back({"volume:1234-ABCD", "20171101.PDO", 3072, -5, DigestOf("x"),
                           "Walkabout2/20171101.PDO-099"});
    return j;
}

bool Same(const Journal& a, const Journal& b) {
    if (a.Stages.size() != b.Stages.size() || a.Deletions.size() != b.Deletions.size())
        return false;
    for (std::size_t i = 0; i < a.Stages.size(); ++i)
        if (a.Stages[i].Temporary != b.Stages[i].Temporary ||
            a.Stages[i].Digest != b.Stages[i].Digest || a.Stages[i].Target != b.Stages[i].Target)
            return false;
    for (std::size_t i = 0; i < a.Deletions.size(); ++i) {
        const JournalDeletion &x = a.Deletions[i], &y = b.Deletions[i];
        if (x.Watch != y.Watch || x.Name != y.Name || x.SizeBytes != y.SizeBytes ||
            x.ModifiedNs != y.ModifiedNs || x.Digest != y.Digest || x.Backup != y.Backup)
            return false;
    }
    return true;
}

TEST(JournalTest, ReadsBackWhatWasWrittenBlanksAndAll) {
    const std::string bytes = EncodeJournal(Sample());
    // The space in the watch name is written as %20 rather than as a blank.
    EXPECT_NE(bytes.find("MY%20WATCH"), std::string::npos) << bytes;
    auto read = DecodeJournal(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(Same(*read, Sample()));
    EXPECT_TRUE(DecodeJournal(EncodeJournal({})));
}

// A journal that is not exactly what was written must never be acted on.
TEST(JournalTest, AnyChangeOrCutIsRefused) {
    const std::string bytes = EncodeJournal(Sample());
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        std::string changed = bytes;
        // Every seventh byte is flipped to whichever of x and y it is not, so the copy always
        // differs, and each prefix down to the empty string must be refused too.
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        EXPECT_FALSE(DecodeJournal(changed)) << "byte " << at;
        EXPECT_FALSE(DecodeJournal(bytes.substr(0, at))) << "cut at " << at;
    }
    EXPECT_FALSE(DecodeJournal(bytes + "delete x y 1 1 z w\n"));
}

} // namespace
