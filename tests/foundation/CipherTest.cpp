/*
 * Checks the cipher against a second, byte-by-byte model of its key stream. XOR of cipher and
 * plain text gives back the key byte used, which keyStream predicts from the position and a shift
 * limit. That limit is the first plain byte modulo 5, so plainText lets each test choose it. Other
 * tests cover the round trip, a key of another length and empty or null buffers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Utils/Utils.h"

namespace {

const std::vector<unsigned char> kKey(PEBBLEMARCH_CIPHER_KEY, PEBBLEMARCH_CIPHER_KEY + PEBBLEMARCH_CIPHER_KEY_LENGTH);

// Fills the text with a varying pattern and then sets the first byte, which selects the shift
// limit.
std::vector<unsigned char> plainText(size_t length, unsigned char first) {
    std::vector<unsigned char> text(length);
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<unsigned char>(i * 37 + 11);
    if (length > 0) text[0] = first;
    return text;
}

std::vector<unsigned char> enciphered(const std::vector<unsigned char>& plain, const std::vector<unsigned char>& key) {
    std::vector<unsigned char> out(plain.size());
    Utils::encrypt(out.data(), plain.data(), static_cast<int>(plain.size()), key.data(), static_cast<int>(key.size()));
    return out;
}

// The key stream byte by byte, as the cipher defines it.
unsigned char keyStream(const std::vector<unsigned char>& key, size_t i, int limit) {
    // The shift is the number of whole key lengths before i, capped at the limit. With 24 key
    // bytes and limit 4, byte 50 uses key[2] >> 2, while byte 200 is in block 8 and stays at shift
    // 4.
    const size_t shift = std::min(i / key.size(), static_cast<size_t>(limit));
    return static_cast<unsigned char>(key[i % key.size()] >> shift);
}

TEST(CipherTest, BlocksUseTheKeyShiftedOneMoreBitEachUpToTheLimit) {
    struct Case {
        unsigned char first;
        int limit;
    };
    // The limits are first % 5: 0x50 is 80 and gives 0, 0xFE is 254 and gives 4. Values above 127
    // would go wrong if the byte were taken as signed.
    for (const Case c : {Case{0x05, 0}, Case{0x0A, 0}, Case{0x50, 0}, Case{0x01, 1}, Case{0x04, 4}, Case{0xFF, 0},
                         Case{0xFE, 4}}) {
        const std::vector<unsigned char> plain = plainText(200, c.first);
        const std::vector<unsigned char> cipher = enciphered(plain, kKey);
        for (size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(cipher[i] ^ plain[i], keyStream(kKey, i, c.limit)) << "first " << int(c.first) << " byte " << i;
        }
    }
    // Limit 4 spelled out: bytes 0-23 shift 0, 24-47 shift 1, ..., 96 on shift 4.
    const std::vector<unsigned char> plain = plainText(120, 0x04);
    const std::vector<unsigned char> cipher = enciphered(plain, kKey);
    EXPECT_EQ(cipher[23] ^ plain[23], kKey[23]);
    EXPECT_EQ(cipher[24] ^ plain[24], kKey[0] >> 1);
    EXPECT_EQ(cipher[71] ^ plain[71], kKey[23] >> 2);
    EXPECT_EQ(cipher[72] ^ plain[72], kKey[0] >> 3);
    EXPECT_EQ(cipher[96] ^ plain[96], kKey[0] >> 4);
    EXPECT_EQ(cipher[119] ^ plain[119], kKey[23] >> 4);
}

TEST(CipherTest, DecipheringRestoresEveryLength) {
    // Lengths just below, at and above multiples of 24 test the block borders. The first block has
    // shift 0 whatever the limit, so the first byte can be restored before the limit is known.
    for (size_t length : {1, 23, 24, 25, 48, 49, 96, 97, 200, 191, 192, 193, 1000, 4099}) {
        for (unsigned char first : {0x05, 0x04, 0x02, 0x83}) {
            const std::vector<unsigned char> plain = plainText(length, first);
            std::vector<unsigned char> data = enciphered(plain, kKey);
            Utils::decrypt(data.data(), static_cast<int>(data.size()), kKey.data(), static_cast<int>(kKey.size()));
            ASSERT_EQ(data, plain) << "length " << length << " first " << int(first);
        }
    }
}

TEST(CipherTest, OtherKeyLengthsFollowTheSameStream) {
    // With seven key bytes and limit 4 the shift stops growing at byte 28.
    const std::vector<unsigned char> key = {0xF0, 0x81, 0x7E, 0x33, 0xC9, 0x05, 0xAA};
    for (unsigned char first : {0x00, 0x01, 0x02, 0x03, 0x04}) {
        const std::vector<unsigned char> plain = plainText(1001, first);
        const std::vector<unsigned char> cipher = enciphered(plain, key);
        for (size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(cipher[i] ^ plain[i], keyStream(key, i, first % 5)) << "first " << int(first) << " byte " << i;
        }
    }
}

TEST(CipherTest, EmptyOrNullBuffersAreLeftAlone) {
    unsigned char byte = 0x42;
    Utils::encrypt(&byte, &byte, 0, kKey.data(), 24);
    Utils::decrypt(&byte, 0, kKey.data(), 24);
    // A null buffer must be refused even when the length is positive.
    Utils::decrypt(nullptr, 10, kKey.data(), 24);
    EXPECT_EQ(byte, 0x42);
}

}  // namespace
