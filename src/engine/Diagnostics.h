#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type, for log lines ("RegistrationWindow", not its mangled form).
std::string TypeName(const std::type_info& type);
// The message of a caught exception; "unknown exception" for one that is no std::exception.
std::string ExceptionText(std::exception_ptr error);

}  // namespace engine
