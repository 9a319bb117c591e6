// Link groups (LINKGROUP "<description>" <id> ... ENDGROUP): named groups of
// systems or lines. Every statistic counts the sessions of each group, and
// a link statistic reports one group.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/cfg_messages.h"
#include "support/debug_log.h"

namespace norvek {

enum class MemberType : uint8_t { Aka = 0, Line = 1 };

struct LinkMember {
  std::string pattern;  // upper case, up to 20 characters
  MemberType type = MemberType::Aka;

  // A pattern ending in "|" takes only the value before it; any other
  // pattern takes every non-empty value that begins with it. The value is
  // the session's address (Aka) or its line number in decimal (Line).
  bool matches(std::string_view value) const;
};

struct LinkGroup {
  static constexpr int kMaxMembers = 20;
  std::array<LinkMember, kMaxMembers> members;
  bool lineBefore = false;  // LINEBEFORE
  bool lineAfter = false;   // LINEAFTER
  int memberCount = 0;
  std::string description;  // between the quotes, as typed, up to 22
  std::string id;           // the LinkID: upper case, up to 5
};

class LinkGroups {
 public:
  static constexpr int kMaxGroups = 20;
  static constexpr int kMaxDescription = 22;
  static constexpr int kMaxId = 5;
  static constexpr int kMaxMember = 20;

  // The configuration reader starts with no groups.
  void clear() { count_ = 0; }
  int count() const { return count_; }
  // Group 1..count().
  const LinkGroup& group(int index) const { return groups_[index - 1]; }

  // A LINKGROUP line. Returns false, without a message, when 20 groups
  // exist already: then no group block is opened. Otherwise the new group
  // is the one the following MEMBER, LINEBEFORE and LINEAFTER lines fill,
  // even after an error in this line. Named as its trace line reads.
  bool AddLinkGroup(std::string_view line, CfgMessages& messages, DebugLog& log);
  // MEMBER <text> [AKA | LINE], for the group opened last.
  void addMember(std::string_view line, CfgMessages& messages);
  void setLineBefore();
  void setLineAfter();

  // The first group (1..count) whose id equals `id`, or 0. Both sides are
  // compared as they are, so the caller passes the id in upper case.
  // Named as its trace line reads.
  int SearchForLinkID(std::string_view id) const;
  // The same, with every comparison written to the debug log (the form the
  // command line uses).
  int SearchForLinkID(std::string_view id, DebugLog& log) const;

 private:
  std::array<LinkGroup, kMaxGroups> groups_;
  int count_ = 0;
};

}  // namespace norvek
