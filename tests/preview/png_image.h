/*
 * Turns the bytes of a PNG file into plain rows of samples that a test can look up by position.
 * readPng walks the chunks, joins the compressed data and has inflate unpack it to rows that each
 * start with a filter byte, then undoes the filters from the top row down. During inflation one
 * BitReader and one output vector serve all the blocks, because a block starts at the bit where
 * the last one stopped and may copy bytes that an earlier block wrote.
 */
#pragma once
// Reads the pictures that the browser takes of a page: PNG, 8 bits a channel, RGB or RGBA, not
// interlaced. The compressed data is inflated here, so the tests need no library for it.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace keldrim::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

struct PngImage {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, `channels` bytes a pixel

  // Gives the colour at column x of row y, leaving out any alpha byte. With width 10 and 3
  // channels, at(2, 1) starts at byte (1 * 10 + 2) * 3 = 36. Nothing checks the range, so x and y
  // must lie inside the picture.
  Rgb at(int x, int y) const {
    const std::size_t k = (static_cast<std::size_t>(y) * width + x) * channels;
    return {pixels[k], pixels[k + 1], pixels[k + 2]};
  }
};

namespace png_detail {

// Hands out the bits of each byte from the lowest up, as deflate packs them. It keeps only a view,
// so the bytes must outlive the reader.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
  int bit() {
    if (pos_ >= bytes_.size()) throw std::runtime_error("deflate data ends early");
    const int value = (static_cast<unsigned char>(bytes_[pos_]) >> bit_) & 1;
    if (++bit_ == 8) {
      bit_ = 0;
      ++pos_;
    }
    return value;
  }
  // The first bit read becomes the lowest: 0, 1, 1 gives 6. A count of 0 gives 0 and moves
  // nothing, which the zeros in the extra-bit tables rely on.
  int bits(int count) {
    int value = 0;
    for (int k = 0; k < count; ++k) value |= bit() << k;
    return value;
  }
  // Drops what is left of a partly read byte. At a byte boundary it must do nothing, or a whole
  // byte would be lost.
  void toByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++pos_;
    }
  }
  // Takes the byte at pos_ without regard to bit_, so it is right only at a byte boundary, as
  // after toByte.
  std::uint8_t byte() {
    if (pos_ >= bytes_.size()) throw std::runtime_error("deflate data ends early");
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int bit_ = 0;
};

// A canonical Huffman code given by its code lengths.
class Huffman {
 public:
  // Sorts the symbols by code length, then by value, which is the order of their canonical codes.
  // The index in `lengths` is the symbol and a length must be 0 to 15. Lengths {2, 1, 0, 2} give
  // offsets 0 for length 1 and 1 for length 2, so symbols_ begins 1, 0, 3, for the codes 0, 10 and
  // 11.
  explicit Huffman(const std::vector<int>& lengths) {
    for (int length : lengths) ++counts_[length];
    // Length 0 means that a symbol has no code; counting those would shift every offset.
    counts_[0] = 0;
    std::array<int, 16> offsets{};
    for (int k = 1; k < 16; ++k) offsets[k] = offsets[k - 1] + counts_[k - 1];
    symbols_.resize(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] != 0) symbols_[offsets[lengths[s]]++] = static_cast<int>(s);
    }
  }
  // Adds one bit at a time until the code falls among those of its length; `first` is the lowest
  // code of that length and `index` the place of its symbol. With the lengths above, bits 1, 1 go
  // past length 1, leaving index 1 and first 2; then code 3 gives symbols_[1 + (3 - 2)], symbol 3.
  int decode(BitReader& in) const {
    int code = 0;
    int first = 0;
    int index = 0;
    for (int length = 1; length < 16; ++length) {
      code |= in.bit();
      const int count = counts_[length];
      if (code - count < first) return symbols_[index + (code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    throw std::runtime_error("bad Huffman code");
  }

 private:
  std::array<int, 16> counts_{};
  std::vector<int> symbols_;
};

inline void inflateBlock(BitReader& in, std::vector<std::uint8_t>& out, const Huffman& literals,
                         const Huffman& distances) {
  static constexpr int kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr int kDistanceBase[] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  for (;;) {
    const int symbol = literals.decode(in);
    if (symbol < 256) {
      out.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == 256) return;
    // Symbols above 256 stand for lengths: 266 gives l = 9, base 13 and one extra bit, so 13 or 14
    // bytes.
    const int l = symbol - 257;
    // The fixed code also has codes for 286 and 287, which would index past the tables.
    if (l >= 29) throw std::runtime_error("bad length");
    const int length = kLengthBase[l] + in.bits(kLengthExtra[l]);
    const int d = distances.decode(in);
    // A dynamic block can declare up to 32 distance codes, but the tables hold 30.
    if (d >= 30) throw std::runtime_error("bad distance");
    const std::size_t distance =
        static_cast<std::size_t>(kDistanceBase[d] + in.bits(kDistanceExtra[d]));
    if (distance > out.size()) throw std::runtime_error("distance before the start");
    // Copies byte by byte because the source may run into what is being written: after "ab",
    // distance 2 and length 5 append "ababa".
    for (int k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
  }
}

// Reads the code lengths of both codes as one list, since a repeat may run from the literals into
// the distances, and splits it at the end.
inline void dynamicCodes(BitReader& in, std::vector<int>& literalLengths,
                         std::vector<int>& distanceLengths) {
  static constexpr int kOrder[] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
  const int literalCount = in.bits(5) + 257;
  const int distanceCount = in.bits(5) + 1;
  const int codeCount = in.bits(4) + 4;
  std::vector<int> codeLengths(19, 0);
  // The lengths arrive in the order of kOrder; those not sent stay 0, meaning unused.
  for (int k = 0; k < codeCount; ++k) codeLengths[kOrder[k]] = in.bits(3);
  const Huffman codes(codeLengths);
  std::vector<int> lengths;
  while (static_cast<int>(lengths.size()) < literalCount + distanceCount) {
    const int symbol = codes.decode(in);
    if (symbol < 16) {
      lengths.push_back(symbol);
    } else if (symbol == 16) {
      if (lengths.empty()) throw std::runtime_error("repeat with nothing before");
      const int last = lengths.back();
      for (int k = 3 + in.bits(2); k > 0; --k) lengths.push_back(last);
    } else {
      // Symbol 17 stands for 3 to 10 zeros, 18 for 11 to 138.
      const int zeros = symbol == 17 ? 3 + in.bits(3) : 11 + in.bits(7);
      lengths.insert(lengths.end(), static_cast<std::size_t>(zeros), 0);
    }
  }
  literalLengths.assign(lengths.begin(), lengths.begin() + literalCount);
  distanceLengths.assign(lengths.begin() + literalCount,
                         lengths.begin() + literalCount + distanceCount);
}

// The bytes of a zlib stream, inflated.
inline std::vector<std::uint8_t> inflate(std::string_view zlib) {
  if (zlib.size() < 2) throw std::runtime_error("no zlib header");
  BitReader in(zlib.substr(2));
  std::vector<std::uint8_t> out;
  for (bool last = false; !last;) {
    last = in.bit() == 1;
    const int type = in.bits(2);
    if (type == 0) {
      // A stored block begins on a byte boundary, so the bits left in the current byte are
      // padding.
      in.toByte();
      const int length = in.byte() | in.byte() << 8;
      in.byte();
      in.byte();
      for (int k = 0; k < length; ++k) out.push_back(in.byte());
    } else if (type == 1) {
      // The fixed code of deflate: 8 bits for symbols 0 to 143 and 280 to 287, 9 for 144 to 255, 7
      // for 256 to 279.
      std::vector<int> literalLengths(288, 8);
      for (int k = 144; k < 256; ++k) literalLengths[k] = 9;
      for (int k = 256; k < 280; ++k) literalLengths[k] = 7;
      inflateBlock(in, out, Huffman(literalLengths), Huffman(std::vector<int>(30, 5)));
    } else if (type == 2) {
      std::vector<int> literalLengths, distanceLengths;
      dynamicCodes(in, literalLengths, distanceLengths);
      inflateBlock(in, out, Huffman(literalLengths), Huffman(distanceLengths));
    } else {
      throw std::runtime_error("bad block type");
    }
  }
  return out;
}

// Reads four bytes, highest first: 00 00 01 2C gives 300. The caller must make sure that they are
// there.
inline std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k)
    value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the differences are 8, 2 and 6, and b wins.
inline int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace png_detail

// The picture in `file` (its bytes); throws std::runtime_error when it is not one it reads.
inline PngImage readPng(std::string_view file) {
  using namespace png_detail;
  if (file.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8))
    throw std::runtime_error("not a PNG");
  PngImage image;
  std::string compressed;
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::uint32_t length = bigEndian(file, at);
    const std::string_view type = file.substr(at + 4, 4);
    const std::string_view data = file.substr(at + 8, length);
    if (type == "IHDR") {
      image.width = static_cast<int>(bigEndian(data, 0));
      image.height = static_cast<int>(bigEndian(data, 4));
      if (data[8] != 8 || data[12] != 0) throw std::runtime_error("not 8 bits a channel, plain");
      image.channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
      if (image.channels == 0) throw std::runtime_error("neither RGB nor RGBA");
    } else if (type == "IDAT") {
      // One zlib stream may be split between IDAT chunks at any byte, so the pieces are joined
      // before inflating.
      compressed.append(data);
    }
    // Twelve covers the length, type and CRC, four bytes each: a 13-byte IHDR moves `at` from 8 to
    // 33.
    at += 12 + length;
  }
  const std::vector<std::uint8_t> raw = inflate(compressed);
  const std::size_t stride = static_cast<std::size_t>(image.width) * image.channels;
  // Each row carries a filter byte in front: two RGB pixels take 7 raw bytes.
  if (raw.size() < (stride + 1) * image.height) throw std::runtime_error("too few bytes");
  image.pixels.resize(stride * image.height);
  const int bpp = image.channels;
  for (int y = 0; y < image.height; ++y) {
    const int filter = raw[y * (stride + 1)];
    const std::uint8_t* line = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &image.pixels[y * stride];
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours are the same channel of the pixel to the left, above, and above left, taken
      // from rows already restored; outside the picture they count as 0.
      const int a = x >= static_cast<std::size_t>(bpp) ? row[x - bpp] : 0;
      const int b = above ? above[x] : 0;
      const int c = above && x >= static_cast<std::size_t>(bpp) ? above[x - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          throw std::runtime_error("bad filter");
      }
      // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
      row[x] = static_cast<std::uint8_t>(line[x] + predicted);
    }
  }
  return image;
}

}  // namespace keldrim::testing
