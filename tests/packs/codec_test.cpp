// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "packs/pack_codec.h"
#include "support/temp_dir.h"

namespace {

TEST(PackCodecTest, EveryByteValueRoundTripsAtEveryPositionModulo16) {
    // Byte v sits at positions 16v .. 16v+15, so each value meets each key.
    std::string plain;
    for (int p = 0; p < 256 * 16; p++) plain += (char)(p / 16);
    std::string packed = pack_encode_bytes(plain);
    ASSERT_EQ(packed.size(), plain.size() * 2);
    for (char c : packed) ASSERT_TRUE(c >= 'A' && c <= 'P') << (int)c;
    EXPECT_EQ(pack_decode_bytes(packed), plain);
    // Shifted by one position the same text must still come back.
    std::string shifted = "x" + plain;
    EXPECT_EQ(pack_decode_bytes(pack_encode_bytes(shifted)), shifted);
}

TEST(PackCodecTest, LettersAreHighNibbleThenLowNibbleOfBytePlusKey) {
    // Shipped packs depend on this exact layout: '2' + 0x3A = 0x6C -> "GM",
    // '\n' + 0x7C = 0x86 -> "IG", and 0xFF + 0xE2 wraps to 0xE1 -> "OB".
    EXPECT_EQ(pack_encode_bytes(std::string("2\n\x15\xFF", 4)), "GMIGCKOB");
    EXPECT_EQ(pack_decode_bytes("GMIGCKOB"), std::string("2\n\x15\xFF", 4));
}

TEST(PackCodecTest, LoneLastLetterIsDropped) {
    EXPECT_EQ(pack_decode_bytes("GMIGP"), "2\n");
    EXPECT_EQ(pack_decode_bytes("G"), "");
    EXPECT_EQ(pack_decode_bytes(""), "");
}

TEST(PackCodecTest, FileVersionsRoundTripAndNameTheFileThatFailed) {
    TempDir dir;
    std::string plain = "1\nmap a.map\ntitle T\r\ncode c\nfuel 7\n";
    write_text_file(dir.file("plain.txt"), plain);
    std::string failure;
    ASSERT_TRUE(pack_encode(dir.file("plain.txt").c_str(), dir.file("p.lp").c_str(), &failure)) << failure;
    EXPECT_EQ(read_text_file(dir.file("p.lp")), pack_encode_bytes(plain));
    ASSERT_TRUE(pack_decode(dir.file("p.lp").c_str(), dir.file("back.txt").c_str(), &failure)) << failure;
    EXPECT_EQ(read_text_file(dir.file("back.txt")), plain);

    // The game never sees which ship cannot win a level.
    write_text_file(dir.file("noted.txt"), "1\nmap a.map\ntitle T\ncode c\nfuel 7\n unwinnable-with 2 # low\n");
    ASSERT_TRUE(pack_encode(dir.file("noted.txt").c_str(), dir.file("n.lp").c_str(), &failure)) << failure;
    EXPECT_EQ(pack_decode_bytes(read_text_file(dir.file("n.lp"))), "1\nmap a.map\ntitle T\ncode c\nfuel 7\n");

    EXPECT_FALSE(pack_decode(dir.file("none.lp").c_str(), dir.file("out.txt").c_str(), &failure));
    EXPECT_NE(failure.find("cannot read " + dir.file("none.lp")), std::string::npos) << failure;
    EXPECT_FALSE(file_exists(dir.file("out.txt")));  // nothing made from a missing pack

    EXPECT_FALSE(pack_encode(dir.file("plain.txt").c_str(), dir.file("no/p.lp").c_str(), &failure));
    EXPECT_NE(failure.find("cannot write " + dir.file("no/p.lp")), std::string::npos) << failure;
    // Buffered writes that only fail when the file is closed still count.
    EXPECT_FALSE(pack_encode(dir.file("plain.txt").c_str(), "/dev/full", &failure));
    EXPECT_NE(failure.find("cannot write /dev/full"), std::string::npos) << failure;
}

}  // namespace
