/*
 * Turns the signs of a set of rules into a byte tree and walks log lines through it, setting one
 * bit per sign found. index() comes first: it numbers the signs, then derives from the finished
 * tree the first-byte tables, nibble groups, runs and wide rows, and picks a filter. scan() tries
 * each column root at its own offset and lets the filter propose offsets for signs that may stand
 * anywhere. walk() alone decides what is found, so a filter may propose too many offsets but must
 * not miss one.
 */
#include "msd/sign_scanner.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define NORVEK_NIBBLES 1
#endif

namespace norvek {

uint16_t SignScanner::addChild(uint16_t node, uint8_t byte) {
  uint16_t c = child(node, byte);
  if (c != kNone) return c;
  Node added;
  added.byte = byte;
  // The new node goes to the front of the sibling list. push_back may move all nodes, so the
  // parent is reached by its index again afterwards, not through a reference kept across the call.
  added.nextSibling = nodes_[node].firstChild;
  nodes_.push_back(added);
  c = static_cast<uint16_t>(nodes_.size() - 1);
  nodes_[node].firstChild = c;
  return c;
}

int SignScanner::number(uint16_t root, std::string_view text) {
  // The tree stays within 16-bit node numbers: only numbered texts enter
  // it, at most kMax of at most Sign::kMaxText bytes each.
  uint16_t node = root;
  // Counts the bytes of the text that the tree already holds. No node is added until a number is
  // sure to be free, so a refused text leaves no dead branch.
  size_t known = 0;
  for (; known < text.size(); ++known) {
    uint16_t c = child(node, static_cast<uint8_t>(text[known]));
    if (c == kNone) break;
    node = c;
  }
  // A path alone is not a sign: after "abc" the nodes for "ab" exist, but carry -1 until "ab"
  // itself is numbered. This test precedes the limit below, so a known text gets its number even
  // when none are left.
  if (known == text.size() && nodes_[node].sign >= 0) return nodes_[node].sign;
  if (count_ == SignBits::kMax || text.size() > Sign::kMaxText) return -1;
  for (; known < text.size(); ++known) node = addChild(node, static_cast<uint8_t>(text[known]));
  nodes_[node].sign = static_cast<int16_t>(count_++);
  return nodes_[node].sign;
}

// Goes on after a failure, so `bits` may hold only part of the list; the caller has to heed the
// result.
bool SignScanner::numberAll(const SignList& list, SignBits& bits) {
  bool all = true;
  for (const Sign& sign : list) {
    // A sign whose text could not be read stands nowhere.
    if (sign.text.empty()) continue;
    uint16_t root = 0;
    if (sign.column > 0) {
      uint8_t from = static_cast<uint8_t>(sign.column - 1);
      // kNone is node 0, the anywhere root, so it can stand for "no root yet" here: a column root
      // never has that number.
      root = kNone;
      for (const ColumnRoot& c : columns_) {
        if (c.from == from) root = c.root;
      }
      if (root == kNone) {
        nodes_.emplace_back();
        root = static_cast<uint16_t>(nodes_.size() - 1);
        columns_.push_back(ColumnRoot{from, root});
      }
    }
    int n = number(root, sign.text);
    if (n < 0) {
      all = false;
    } else {
      bits.set(static_cast<size_t>(n));
      // Only signs below the anywhere root count, as the filters never look for column signs. 0
      // means none so far.
      if (root == 0 && (shortest_ == 0 || sign.text.size() < shortest_)) shortest_ = sign.text.size();
    }
  }
  return all;
}

void SignScanner::index(const std::vector<SignRule*>& rules) {
  nodes_.assign(1, Node{});
  columns_.clear();
  wide_.clear();
  anywhereFirst_.fill(kNone);
  firstBytes_.clear();
  count_ = 0;
  shortest_ = 0;
  shifts_.clear();
  for (SignRule* rule : rules) {
    rule->signBits.clear();
    rule->notBits.clear();
    bool signs = numberAll(rule->signs, rule->signBits);
    bool notSigns = numberAll(rule->notSigns, rule->notBits);
    // One sign without a number leaves the whole rule to text search, since its missing bit would
    // read as "not in the line".
    rule->indexed = signs && notSigns;
  }
  firstPairs_.fill(0);
  for (uint16_t c = nodes_[0].firstChild; c != kNone; c = nodes_[c].nextSibling) {
    anywhereFirst_[nodes_[c].byte] = c;
    firstBytes_.push_back(static_cast<char>(nodes_[c].byte));
    const unsigned high = static_cast<unsigned>(nodes_[c].byte) << 8;
    if (nodes_[c].sign >= 0) {
      // A one-byte sign may be followed by anything: "1" (0x31) sets the pairs 0x3100 to 0x31ff.
      // `high` is a multiple of 256, so low % 64 is also the bit of the whole pair.
      for (unsigned low = 0; low < 256; ++low) firstPairs_[(high | low) / 64] |= uint64_t{1} << (low % 64);
    }
    for (uint16_t g = nodes_[c].firstChild; g != kNone; g = nodes_[g].nextSibling) {
      const unsigned pair = high | nodes_[g].byte;
      firstPairs_[pair / 64] |= uint64_t{1} << (pair % 64);
    }
  }
  buildNibbles();
  buildRuns();
  for (Node& node : nodes_) {
    size_t children = 0;
    for (uint16_t c = node.firstChild; c != kNone; c = nodes_[c].nextSibling) ++children;
    if (children < kWideChildren) continue;
    WideRow& row = wide_.emplace_back();
    row.fill(kNone);
    for (uint16_t c = node.firstChild; c != kNone; c = nodes_[c].nextSibling) row[nodes_[c].byte] = c;
    // The size after the append is the row's index plus 1, which keeps 0 free to mean "no row".
    node.wide = static_cast<uint16_t>(wide_.size());
  }
  filter_ = Filter::kNone;
  // The first usable filter wins, so the order is the preference. kPairs works for any anywhere
  // sign, which leaves kNone only where there is none.
  for (Filter f : {Filter::kMemchr, Filter::kNibbles, Filter::kWindows, Filter::kPairs}) {
    if (canUse(f)) {
      filter_ = f;
      break;
    }
  }
  // The windows' table (64 KB) only where they are the filter.
  if (filter_ == Filter::kWindows) buildShifts();
}

void SignScanner::use(Filter filter) {
  // A filter that does not fit the signs or the processor is ignored and the current one stays.
  if (!canUse(filter)) return;
  if (filter == Filter::kWindows && shifts_.empty()) buildShifts();
  filter_ = filter;
}

bool SignScanner::canUse(Filter filter) const {
  if (firstBytes_.empty()) return filter == Filter::kNone;
  switch (filter) {
    case Filter::kNone:
      return false;
    case Filter::kMemchr:
      return firstBytes_.size() <= kMemchrBytes;
    case Filter::kNibbles:
      return nibblesSupported();
    case Filter::kWindows:
      // The table is looked up by a window's last two bytes. A one-byte window has no such pair,
      // and a two-byte one could move by 1 at most and skip nothing.
      return shortest_ >= 3;
    case Filter::kPairs:
      return true;
  }
  return false;
}

bool SignScanner::nibblesSupported() {
#ifdef NORVEK_NIBBLES
  return __builtin_cpu_supports("ssse3");
#else
  return false;
#endif
}

void SignScanner::buildNibbles() {
  nibbles_ = Nibbles{};
  if (firstBytes_.empty()) return;
  // No sign anywhere is shorter than `length`, so every one of them has a beginning at that depth
  // and none is lost below.
  const size_t length = std::min<size_t>(shortest_, 3);
  // Every sign's beginning of `length` bytes, in byte order so that the
  // groups below take alike ones together.
  std::vector<std::string> starts;
  std::vector<std::pair<uint16_t, std::string>> stack{{0, std::string()}};
  while (!stack.empty()) {
    auto [node, text] = std::move(stack.back());
    stack.pop_back();
    if (text.size() == length) {
      starts.push_back(std::move(text));
      continue;
    }
    for (uint16_t c = nodes_[node].firstChild; c != kNone; c = nodes_[c].nextSibling) {
      stack.emplace_back(c, text + static_cast<char>(nodes_[c].byte));
    }
  }
  std::sort(starts.begin(), starts.end());
  constexpr size_t kGroups = 8;
  for (size_t i = 0; i < starts.size(); ++i) {
    // Spreads the sorted beginnings evenly over the eight bits: 16 of them go in twos, while 3
    // take the bits 0, 2 and 5.
    const uint8_t bit = static_cast<uint8_t>(1u << (i * kGroups / starts.size()));
    for (size_t k = 0; k < length; ++k) {
      const auto byte = static_cast<uint8_t>(starts[i][k]);
      // For "]" (0x5d) the bit goes into entry 13 of the low table and entry 5 of the high one.
      nibbles_.low[k][byte & 15] |= bit;
      nibbles_.high[k][byte >> 4] |= bit;
    }
  }
  nibbles_.length = length;
}

void SignScanner::buildRuns() {
  runs_.clear();
  // kNone both for a leaf and for a node with several children; a run ends at either.
  auto onlyChild = [&](const Node& n) {
    return n.firstChild != kNone && nodes_[n.firstChild].nextSibling == kNone ? n.firstChild : kNone;
  };
  // A walk enters a node at the line's byte where a sign begins, at the
  // end of a run, or past a node of many children; the nodes within a run
  // are passed over, and keeping runs of their own for them would store
  // each sign's text over and over.
  std::vector<bool> entered(nodes_.size(), false);
  std::vector<bool> root(nodes_.size(), false);
  root[0] = true;
  // Roots are left before walk() starts, so even a root's only child is a node where a walk
  // enters.
  for (const ColumnRoot& c : columns_) root[c.root] = true;
  for (size_t p = 0; p < nodes_.size(); ++p) {
    const bool many = root[p] || onlyChild(nodes_[p]) == kNone;
    for (uint16_t c = nodes_[p].firstChild; c != kNone; c = nodes_[c].nextSibling) {
      // With the signs "abc" and "abcd", "a" is entered below the root and "c" because a sign ends
      // there, but "b" is not. "a" then gets the run "bc" ending at "c", and "c" the run "d".
      entered[c] = many || nodes_[c].sign >= 0;
    }
  }
  for (size_t i = 0; i < nodes_.size(); ++i) {
    Node& node = nodes_[i];
    node.runLength = 0;
    node.runEnd = kNone;
    uint16_t c = onlyChild(node);
    if (c == kNone || !entered[i]) continue;
    const size_t at = runs_.size();
    for (;;) {
      runs_.push_back(static_cast<char>(nodes_[c].byte));
      const uint16_t next = onlyChild(nodes_[c]);
      // A run must stop where a sign ends, or walk() would pass over that node without recording
      // it.
      if (nodes_[c].sign >= 0 || next == kNone) break;
      c = next;
    }
    // At most kMax signs of at most Sign::kMaxText bytes, each byte in one
    // run: the runs fit the fields.
    node.runLength = static_cast<uint8_t>(runs_.size() - at);
    node.runAt = static_cast<uint16_t>(at);
    node.runEnd = c;
  }
}

void SignScanner::buildShifts() {
  const size_t m = std::min<size_t>(shortest_, 255);
  // A pair found in no sign's first m bytes lets the window move until it starts at its old last
  // byte, which may still begin a sign.
  shifts_.assign(65536, static_cast<uint8_t>(m - 1));
  // Every pair within the first m bytes of a sign, by the index of its
  // second byte there: the window must not move past that sign's start.
  struct At {
    uint16_t node;
    size_t index;  // of its byte in the sign's text
  };
  std::vector<At> stack;
  for (uint16_t c = nodes_[0].firstChild; c != kNone; c = nodes_[c].nextSibling) stack.push_back({c, 0});
  while (!stack.empty()) {
    const At at = stack.back();
    stack.pop_back();
    if (at.index + 1 >= m) continue;
    for (uint16_t g = nodes_[at.node].firstChild; g != kNone; g = nodes_[g].nextSibling) {
      const size_t index = at.index + 1;
      const unsigned pair = static_cast<unsigned>(nodes_[at.node].byte) << 8 | nodes_[g].byte;
      // For the sign "a12" and m = 3, "a1" ends at index 1 and gives 1, "12" ends at index 2 and
      // gives 0, and other pairs keep 2. The smallest value wins where a pair occurs more than
      // once.
      shifts_[pair] = std::min(shifts_[pair], static_cast<uint8_t>(m - 1 - index));
      stack.push_back({g, index});
    }
  }
}

inline void SignScanner::walk(uint16_t node, const uint8_t* line, size_t at, size_t size,
                              SignBits& found) const {
  for (;;) {
    const Node& n = nodes_[node];
    // Recorded before going deeper, so a sign that begins a longer one is found even if the longer
    // one fails.
    if (n.sign >= 0) found.set(static_cast<size_t>(n.sign));
    if (n.runLength != 0) {
      // No sign ends inside a run, so one that does not fit in the rest of the line loses nothing.
      // `at` is below `size`, so the subtraction cannot wrap.
      if (size - at - 1 < n.runLength) return;
      const char* run = runs_.data() + n.runAt;
      for (size_t k = 0; k < n.runLength; ++k) {
        if (line[at + 1 + k] != static_cast<uint8_t>(run[k])) return;
      }
      at += n.runLength;
      node = n.runEnd;
      continue;
    }
    if (++at == size || n.firstChild == kNone) return;
    node = child(node, line[at]);
    if (node == kNone) return;
  }
}

void SignScanner::scan(std::string_view text, ScannedLine& out) const {
  // `out` keeps a view, so the line's characters must outlive it.
  out.text = text;
  out.found.clear();
  const size_t size = text.size();
  if (size == 0 || nodes_.empty()) return;
  const auto* line = reinterpret_cast<const uint8_t*>(text.data());
  for (const ColumnRoot& c : columns_) {
    if (c.from >= size) continue;
    uint16_t first = child(c.root, line[c.from]);
    if (first != kNone) walk(first, line, c.from, size, out.found);
  }
  switch (filter_) {
    case Filter::kNone:
      break;
    case Filter::kMemchr:
      for (char byte : firstBytes_) {
        const uint16_t first = anywhereFirst_[static_cast<uint8_t>(byte)];
        const void* hit = std::memchr(line, byte, size);
        while (hit) {
          size_t at = static_cast<size_t>(static_cast<const uint8_t*>(hit) - line);
          walk(first, line, at, size, out.found);
          if (++at == size) break;
          // The search resumes one byte after the hit, not after the sign, so overlapping signs
          // are found too.
          hit = std::memchr(line + at, byte, size - at);
        }
      }
      break;
    case Filter::kNibbles:
      scanNibbles(line, size, out.found);
      break;
    case Filter::kWindows: {
      // `end` is the last byte of a window as long as the shortest sign.
      const size_t m = std::min<size_t>(shortest_, 255);
      // With the sign "a12" and the line "xxa12", the window ends at 2 on "xa", moves by 2, then
      // ends at 4 on "12" and is walked from offset 2. A line shorter than m skips the loop.
      for (size_t end = m - 1; end < size;) {
        const uint8_t shift = shifts_[static_cast<unsigned>(line[end - 1]) << 8 | line[end]];
        if (shift != 0) {
          end += shift;
          continue;
        }
        const size_t at = end + 1 - m;
        const uint16_t first = anywhereFirst_[line[at]];
        if (first != kNone) walk(first, line, at, size, out.found);
        ++end;
      }
      break;
    }
    case Filter::kPairs: {
      for (size_t at = 0; at + 1 < size; ++at) {
        const unsigned pair = static_cast<unsigned>(line[at]) << 8 | line[at + 1];
        if ((firstPairs_[pair / 64] >> (pair % 64) & 1) != 0) {
          walk(anywhereFirst_[line[at]], line, at, size, out.found);
        }
      }
      // The last byte has no pair: only a one-byte sign can stand there.
      const uint16_t first = anywhereFirst_[line[size - 1]];
      if (first != kNone) walk(first, line, size - 1, size, out.found);
      break;
    }
  }
}

#ifdef NORVEK_NIBBLES
namespace {

// The positions from `from` on where some group's bit survives the
// entries of all `length` bytes; needs the 16 + length - 1 bytes there.
[[gnu::target("ssse3"), gnu::always_inline]] inline unsigned nibbleHits(const __m128i* low,
                                                                       const __m128i* high,
                                                                       size_t length,
                                                                       const uint8_t* from) {
  const __m128i nibble = _mm_set1_epi8(0x0f);
  __m128i groups = _mm_set1_epi8(-1);
  for (size_t k = 0; k < length; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    const __m128i lows = _mm_shuffle_epi8(low[k], _mm_and_si128(bytes, nibble));
    // The shift works on 16-bit lanes and pulls in bits of the neighbouring byte, which the mask
    // removes. It also keeps the top bit clear, for which the shuffle would return 0.
    const __m128i highs = _mm_shuffle_epi8(high[k], _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
    groups = _mm_and_si128(groups, _mm_and_si128(lows, highs));
  }
  return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(groups, _mm_setzero_si128()))) &
         0xffffu;
}

}  // namespace

[[gnu::target("ssse3")]] void SignScanner::scanNibbles(const uint8_t* line, size_t size,
                                                      SignBits& found) const {
  const size_t length = nibbles_.length;
  __m128i low[3];
  __m128i high[3];
  for (size_t k = 0; k < length; ++k) {
    low[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(nibbles_.low[k]));
    high[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(nibbles_.high[k]));
  }
  auto walkAll = [&](unsigned hits, size_t from) {
    while (hits != 0) {
      const size_t at = from + static_cast<size_t>(__builtin_ctz(hits));
      hits &= hits - 1;
      const uint16_t first = anywhereFirst_[line[at]];
      // The nibble test can pass a byte that begins no sign: a group with "a" (0x61) and "r"
      // (0x72) also lets "q" (0x71) through.
      if (first != kNone) walk(first, line, at, size, found);
    }
  };
  // No sign fits, and the subtraction below would wrap.
  if (size < length) return;
  // A sign can begin at most `length` bytes before the line's end.
  const size_t last = size - length;
  if (last < 15) {
    // Fewer than 16 starts remain, so the line has at most 17 bytes, while a block reads up to 18.
    // The copy keeps those reads in bounds, and the mask drops starts after `last`: 4 leaves bits
    // 0 to 4.
    uint8_t padded[32] = {};
    std::memcpy(padded, line, size);
    walkAll(nibbleHits(low, high, length, padded) & ((2u << last) - 1), 0);
    return;
  }
  size_t from = 0;
  // The last byte read is from + 15 + length - 1, which this condition keeps within the line.
  for (; from + 15 <= last; from += 16) walkAll(nibbleHits(low, high, length, line + from), from);
  if (from <= last) {
    // The line's last block, overlapping the one before.
    const size_t start = last - 15;
    // Shifting right and back clears the starts already walked: with last = 20, from is 16 and
    // start 5, so the 11 bits for 5 to 15 go.
    walkAll(nibbleHits(low, high, length, line + start) >> (from - start) << (from - start), start);
  }
}
#else
// scan() names this function on every processor; canUse() refuses kNibbles here, so it is not
// reached.
void SignScanner::scanNibbles(const uint8_t*, size_t, SignBits&) const {}
#endif

}  // namespace norvek
