// Feeds arbitrary lines to the language, graphic character, link group and
// line name handlers and checks that every stored text keeps its limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/graphic_chars.h"
#include "config/line_names.h"
#include "config/link_groups.h"
#include "lang/lang_texts.h"
#include "test_util.h"

using namespace norvek;
using test::check;

// Each input starts with fresh tables, so a result depends on that input alone. Every line goes to
// all the handlers, whatever it was meant for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  test::QuietMessages messages;
  DebugLog log([] { return DateTime{}; });
  LangTexts texts;
  GraphicChars chars;
  LinkGroups groups;
  LineNames names;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    // Without a newline end is npos, and end + 1 would wrap to 0 and hand back the same input for
    // ever.
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    texts.readLangLine(line, messages);
    chars.setGraphicChar(line, messages);
    groups.AddLinkGroup(line, messages, log);
    groups.addMember(line, messages);
    names.readLineNameLine(line, messages);
  }
  for (int k = 0; k < kLangKeyCount; ++k) {
    auto key = static_cast<LangKey>(k);
    // Runs past both ends of the widest range, 1 to 12; an index out of range gives an empty text,
    // which passes.
    for (int i = -1; i <= 13; ++i)
      check(texts.text(key, i).size() <= static_cast<size_t>(LangTexts::maxLength(key)));
  }
  for (int c = 0; c < kGraphicCharCount; ++c)
    check(chars.text(static_cast<GraphicChar>(c)).size() <= 5);
  // Groups are numbered from 1, their members from 0.
  for (int g = 1; g <= groups.count(); ++g) {
    const LinkGroup& group = groups.group(g);
    check(group.description.size() <= 22 && group.id.size() <= 5);
    check(group.memberCount <= LinkGroup::kMaxMembers);
    for (int m = 0; m < group.memberCount; ++m) check(group.members[m].pattern.size() <= 20);
  }
  // The names are only looked up, without a check of the result.
  for (int n = 0; n <= 256; ++n) names.lineName(n);
  return 0;
}
