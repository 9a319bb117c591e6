// The parts of a FidoNet address "zone:net/node.point" as the texts that
// stand in it; a missing part is empty.
#pragma once

#include <string>
#include <string_view>

namespace norvek {

// Before the first ":" ("2" of "2:240/12.3").
std::string zoneOf(std::string_view address);
std::string_view zoneView(std::string_view address);
// Between the first ":" and the first "/" ("240"); empty when the "/"
// comes first.
std::string netOf(std::string_view address);
std::string_view netView(std::string_view address);
// After the first "/" up to the next "." or the end ("12").
std::string nodeOf(std::string_view address);
std::string_view nodeView(std::string_view address);

}  // namespace norvek
