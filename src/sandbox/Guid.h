#pragma once

#include <string>
#include <string_view>

namespace sandbox {

// A random (version 4) GUID in upper case, 8-4-4-4-12.
std::string NewGuid();

// True for 36 characters of upper-case hex digits grouped 8-4-4-4-12.
bool IsUpperGuid(std::string_view text);

}  // namespace sandbox
