/*
 * Cuts an address at its first ":", "/" and "." without checking that the parts are numbers. The
 * views point into the caller's text and must not outlive it; the string versions copy them.
 */
#include "support/fido_address.h"

namespace norvek {

std::string_view zoneView(std::string_view address) {
  size_t colon = address.find(':');
  return colon == std::string_view::npos ? std::string_view() : address.substr(0, colon);
}

std::string_view netView(std::string_view address) {
  size_t colon = address.find(':');
  if (colon == std::string_view::npos) return {};
  size_t slash = address.find('/');
  // In "1/2:3" the slash comes first; without this check the length below would wrap around.
  if (slash == std::string_view::npos || slash < colon) return {};
  return address.substr(colon + 1, slash - colon - 1);
}

std::string_view nodeView(std::string_view address) {
  size_t slash = address.find('/');
  if (slash == std::string_view::npos) return {};
  std::string_view rest = address.substr(slash + 1);
  // Without a point, find gives npos and substr keeps the whole rest.
  return rest.substr(0, rest.find('.'));
}

std::string zoneOf(std::string_view address) { return std::string(zoneView(address)); }
std::string netOf(std::string_view address) { return std::string(netView(address)); }
std::string nodeOf(std::string_view address) { return std::string(nodeView(address)); }

}  // namespace norvek
