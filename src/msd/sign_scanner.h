// One pass over a log line that finds every sign of an MSD at once.
//
// A line is classified by many sign keywords, each with signs of its own;
// searching the line once for every sign made the cost of a line grow with
// the MSD. The scanner keeps all of an MSD's sign texts in one tree of
// bytes: the signs that may stand anywhere hang below one root, those of
// each fixed column below a root of their own. The line is walked into the
// tree only where some sign's first byte stands -- found with memchr when
// the signs begin with few distinct bytes, as a log's signs mostly do
// ("] addr: ", "] done (to "), else, where the processor has SSSE3, where
// 16 positions at once show the first bytes of some sign by a table of
// their nibbles, else, when every sign has three bytes or more, only where
// a window of the shortest sign's length may hold the start of one, else
// where some sign's first two bytes stand, by a table of byte pairs -- and
// a walk ends at the first byte no sign goes on with. So the line is read
// about once, whatever the number of signs and their first bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "msd/sign.h"

namespace norvek {

class SignScanner {
 public:
  // Numbers the signs of the rules (a text in the same column shares one
  // number) and marks each rule indexed with its bits. A rule with a sign
  // beyond SignBits::kMax distinct ones stays unindexed and is decided by
  // searching the line as before.
  void index(const std::vector<SignRule*>& rules);

  // Every numbered sign that stands in `line`.
  void scan(std::string_view line, ScannedLine& out) const;
  ScannedLine scan(std::string_view line) const {
    ScannedLine out;
    scan(line, out);
    return out;
  }

  size_t signCount() const { return count_; }

  // How a line is searched for the places where signs anywhere may begin
  // (kNone: every sign has its column). index() picks the quickest of those
  // the signs and the processor allow; the tests try each of them against
  // the others.
  enum class Filter : uint8_t { kNone, kMemchr, kNibbles, kWindows, kPairs };
  Filter filter() const { return filter_; }
  bool canUse(Filter filter) const;
  void use(Filter filter);
  // Whether the processor can take Filter::kNibbles (SSSE3).
  static bool nibblesSupported();

 private:
  static constexpr uint16_t kNone = 0;  // node 0 is a root, never a child
  static constexpr size_t kMemchrBytes = 3;

  struct Node {
    uint16_t firstChild = kNone;
    uint16_t nextSibling = kNone;
    uint16_t wide = kNone;  // 1 + its row of wide_, for a node of many children
    int16_t sign = -1;      // the number of the sign whose text ends here
    uint8_t byte = 0;
    // Below a node of one child, the bytes down to the next node that ends
    // a sign or parts ways: compared in one go rather than node by node
    // (most of a sign's text is such a run: "] done (" parts after "(").
    uint8_t runLength = 0;
    uint16_t runAt = 0;  // in runs_
    uint16_t runEnd = kNone;
  };
  // Where many signs part after a common start ("] "), the next byte picks
  // the child from a row of all 256 rather than from a list.
  static constexpr size_t kWideChildren = 4;
  using WideRow = std::array<uint16_t, 256>;
  struct ColumnRoot {
    uint8_t from;  // the column's offset in the line
    uint16_t root;
  };

  uint16_t child(uint16_t node, uint8_t byte) const {
    const Node& n = nodes_[node];
    if (n.wide != kNone) return wide_[n.wide - 1u][byte];
    uint16_t c = n.firstChild;
    while (c != kNone && nodes_[c].byte != byte) c = nodes_[c].nextSibling;
    return c;
  }
  uint16_t addChild(uint16_t node, uint8_t byte);
  // The sign number for `text` below `root`, or -1 when none is left.
  int number(uint16_t root, std::string_view text);
  bool numberAll(const SignList& list, SignBits& bits);
  // From `node`, which matched the line's byte at `at`, down the tree as
  // far as the line goes on with it.
  [[gnu::always_inline]] inline void walk(uint16_t node, const uint8_t* line, size_t at, size_t size,
                                          SignBits& found) const;

  std::vector<Node> nodes_;
  std::string runs_;
  void buildRuns();
  std::vector<ColumnRoot> columns_;
  std::vector<WideRow> wide_;
  // The children of the anywhere root by their byte, and the bytes that
  // have one.
  std::array<uint16_t, 256> anywhereFirst_{};
  std::string firstBytes_;
  // A bit per pair of bytes that begins a sign anywhere (every pair after
  // the byte of a one-byte sign), for lines walked without memchr.
  std::array<uint64_t, 65536 / 64> firstPairs_{};
  // The shortest sign anywhere. From 3 bytes on, lines walked without
  // memchr look at every byte pair ending a window of that length only
  // where no sign could begin before (Wu and Manber): `shifts_` holds, per
  // pair, how far the window may move on; 0 where a sign may begin at the
  // window's start, which is walked then.
  size_t shortest_ = 0;
  std::vector<uint8_t> shifts_;
  void buildShifts();
  // The beginnings of the signs anywhere (their first three bytes, or as
  // many as the shortest sign has) put in eight groups. For each byte of a
  // beginning, its group's bit stands in the entries of the byte's two
  // nibbles, so a position may begin a sign only where some group's bit
  // survives the AND of the entries of the bytes from there. Groups of
  // alike beginnings keep that test close.
  struct Nibbles {
    alignas(16) uint8_t low[3][16];
    alignas(16) uint8_t high[3][16];
    size_t length = 0;
  };
  Nibbles nibbles_{};
  void buildNibbles();
  void scanNibbles(const uint8_t* line, size_t size, SignBits& found) const;
  Filter filter_ = Filter::kNone;
  size_t count_ = 0;
};

}  // namespace norvek
