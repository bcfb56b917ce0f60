#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine::json {

// A copy of a JSON text for the log in which the value of every member with one of the given
// names (at any depth) is replaced by "***". Text that is not JSON is copied as it is; a cut
// text is masked up to where it ends.
std::string MaskMembers(std::string_view text, std::span<const std::string_view> names);

}  // namespace engine::json
