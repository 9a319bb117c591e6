#include "config/link_groups.h"

#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

bool LinkMember::matches(std::string_view value) const {
  std::string_view text = pattern;
  if (!text.empty() && text.back() == '|') return value == text.substr(0, text.size() - 1);
  return !value.empty() && value.starts_with(text);
}

bool LinkGroups::AddLinkGroup(std::string_view line, CfgMessages& messages,
                              DebugLog& log) {
  if (count_ == kMaxGroups) return false;
  LinkGroup& group = groups_[count_++];
  group = LinkGroup{};

  size_t open = line.find('"');
  size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos) {
    messages.cfgError("Wrong description of LinkGroup");
    return true;
  }
  group.description = line.substr(open + 1, close - open - 1).substr(0, kMaxDescription);

  std::string_view rest = trimLeftView(line.substr(close + 1));
  if (rest.empty()) {
    messages.cfgError("Invalid LinkID ['" + std::string(rest) + "']");
    return true;
  }
  std::string id = upperCase(wordView(rest, 1).substr(0, kMaxId));
  for (int i = 0; i < count_ - 1; ++i) {
    if (groups_[i].id == id) {
      messages.cfgError("Duplicate LinkID '" + id + "'");
      break;
    }
  }
  group.id = id;
  log.writeLog(4, lkItem, "AddLinkGroup: (" + intText(count_) + ") " + id);
  return true;
}

void LinkGroups::addMember(std::string_view line, CfgMessages& messages) {
  if (count_ == 0) return;
  LinkGroup& group = groups_[count_ - 1];
  if (group.memberCount == LinkGroup::kMaxMembers) {
    messages.cfgWarning("Too many member entries (max: 20). Skipping..");
    return;
  }
  MemberType type;
  std::string typeWord = upperCase(wordView(line, 3));
  if (typeWord.empty() || typeWord == "AKA") {
    type = MemberType::Aka;
  } else if (typeWord == "LINE") {
    type = MemberType::Line;
  } else {
    messages.cfgError("Wrong type-declaration");
    return;
  }
  LinkMember& member = group.members[group.memberCount++];
  member.pattern = upperCase(wordView(line, 2).substr(0, kMaxMember));
  member.type = type;
}

void LinkGroups::setLineBefore() {
  if (count_ > 0) groups_[count_ - 1].lineBefore = true;
}

void LinkGroups::setLineAfter() {
  if (count_ > 0) groups_[count_ - 1].lineAfter = true;
}

int LinkGroups::SearchForLinkID(std::string_view id) const {
  for (int i = 0; i < count_; ++i)
    if (groups_[i].id == id) return i + 1;
  return 0;
}

int LinkGroups::SearchForLinkID(std::string_view id, DebugLog& log) const {
  for (int i = 0; i < count_; ++i) {
    bool matched = groups_[i].id == id;
    std::string text = "SearchForLinkID (" + intText(i + 1) + "): LinkID (";
    text.append(id).append("), LinkGroup[").append(intText(i + 1)).append("].id (");
    text.append(groups_[i].id).append(")");
    if (matched) text += " [matched]";
    log.writeLog(4, lkItem, text);
    if (matched) return i + 1;
  }
  return 0;
}

}  // namespace norvek
