#include "datalib/blowfishcipher.h"

#include <gtest/gtest.h>
#include <nettle/blowfish.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vez {

namespace {

std::vector<std::uint8_t> fromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

// The published vectors write each block as two big-endian halves; the data file's convention stores each
// half little-endian, so the same block reads with the four bytes of each half reversed.
std::vector<std::uint8_t> littleEndianHalves(std::vector<std::uint8_t> block)
{
    std::swap(block[0], block[3]);
    std::swap(block[1], block[2]);
    std::swap(block[4], block[7]);
    std::swap(block[5], block[6]);
    return block;
}

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Eric Young's Blowfish test vectors: the first set with 8-byte keys, then the variable key length set over
// the key F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677 (its 13-byte entry has the data file key's length).
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    {"F0E1D2C3B4A5968778", "FEDCBA9876543210", "15750E7A4F4EC577"},
    {"F0E1D2C3B4A5968778695A", "FEDCBA9876543210", "3A833C9AFFC537F6"},
    {"F0E1D2C3B4A5968778695A4B3C", "FEDCBA9876543210", "884F80625060B8B4"},
    {"F0E1D2C3B4A5968778695A4B3C2D", "FEDCBA9876543210", "1F85031C19E11968"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

TEST(BlowfishCipherTest, PublishedVectorsInTheLittleEndianConvention)
{
    for (const Vector& v : kVectors) {
        const std::vector<std::uint8_t> key = fromHex(v.key);
        const BlowfishCipher cipher(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
        std::vector<std::uint8_t> block = littleEndianHalves(fromHex(v.plain));
        cipher.encipherBlocks(block.data(), block.size());
        EXPECT_EQ(block, littleEndianHalves(fromHex(v.cipher))) << v.key << " " << v.plain;
        cipher.decipherBlocks(block.data(), block.size());
        EXPECT_EQ(block, littleEndianHalves(fromHex(v.plain))) << v.key;
    }
}

TEST(BlowfishCipherTest, BlocksAreEncipheredEachOnItsOwn)
{
    const BlowfishCipher cipher("KelvatoriMunq");
    const std::string twice = cipher.encipher("SameBlckSameBlck");
    EXPECT_EQ(twice.substr(0, 8), twice.substr(8, 8));
    EXPECT_EQ(cipher.encipher("SameBlck"), twice.substr(0, 8));
}

// A large file is deciphered in two halves at once; every block, the ones at the split included, must come
// out as when each block is deciphered alone.
TEST(BlowfishCipherTest, LargeFilesDecipherAsBlockByBlock)
{
    const BlowfishCipher cipher("KelvatoriMunq");
    for (const std::size_t length : {std::size_t(256) << 10, (std::size_t(1) << 20) + 3, std::size_t(3) << 20}) {
        std::string plain(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            plain[i] = static_cast<char>((i * 131 + i / 8) & 0xff);
        const std::string file = cipher.encipher(plain);
        std::string byBlocks = file;
        for (std::size_t at = 0; at < byBlocks.size(); at += 8)
            cipher.decipherBlocks(reinterpret_cast<std::uint8_t*>(byBlocks.data() + at), 8);
        const std::string whole = cipher.decipher(file);
        EXPECT_EQ(whole, byBlocks) << length;
        EXPECT_EQ(whole.substr(0, length), plain) << length;
    }
}

TEST(BlowfishCipherTest, BigEndianHalvesGiveADifferentFile)
{
    const std::string plain = "<PersonalInfo name= \"\" >";
    const std::string key = "KelvatoriMunq";
    blowfish_ctx context;
    blowfish_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    std::string bigEndian(plain.size(), '\0');
    blowfish_encrypt(&context, plain.size(), reinterpret_cast<std::uint8_t*>(bigEndian.data()),
                     reinterpret_cast<const std::uint8_t*>(plain.data()));

    const BlowfishCipher cipher(key);
    EXPECT_NE(cipher.encipher(plain), bigEndian);
    EXPECT_NE(cipher.decipher(bigEndian), plain) << "a file of the other convention does not read";
}

TEST(BlowfishCipherTest, ZeroCompletionToWholeBlocks)
{
    const BlowfishCipher cipher("KelvatoriMunq");
    for (std::size_t length : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 24u}) {
        const std::string plain(length, 'x');
        const std::string file = cipher.encipher(plain);
        EXPECT_EQ(file.size(), (length + 7) / 8 * 8) << length;
        const std::string back = cipher.decipher(file);
        EXPECT_EQ(back.substr(0, length), plain);
        EXPECT_EQ(back.substr(length), std::string(file.size() - length, '\0'));
    }
    // A damaged file with a partial last block is completed with zeros before deciphering.
    const std::string file = cipher.encipher("0123456789abcdef");
    EXPECT_EQ(cipher.decipher(file.substr(0, 12)).size(), 16u);
    EXPECT_EQ(cipher.decipher(file.substr(0, 12)).substr(0, 8), "01234567");
}

}  // namespace

}  // namespace vez
