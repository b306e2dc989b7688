#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vez {

// The data file's cipher: Blowfish (nettle) in electronic code book mode, with the data file's own block
// layout: bytes 0-3 of each 8-byte block are the left half and bytes 4-7 the right half, each a little-endian
// 32-bit word (the published test vectors use big-endian halves). No header, no chaining, no padding other
// than zero completion to a multiple of 8.
class BlowfishCipher {
public:
    explicit BlowfishCipher(std::string_view key);
    ~BlowfishCipher();
    BlowfishCipher(const BlowfishCipher&) = delete;
    BlowfishCipher& operator=(const BlowfishCipher&) = delete;

    // In place over whole 8-byte blocks; `length` must be a multiple of 8.
    void encipherBlocks(std::uint8_t* data, std::size_t length) const;
    void decipherBlocks(std::uint8_t* data, std::size_t length) const;

    // The plain text completed with 0 to 7 zero bytes to a multiple of 8, enciphered.
    std::string encipher(std::string_view plain) const;
    // The bytes completed with zeros to a multiple of 8 (files written by the store never need it),
    // deciphered; the completion zeros of the plain text stay.
    std::string decipher(std::string bytes) const;

private:
    struct Context;
    Context* context_;
};

}  // namespace vez
