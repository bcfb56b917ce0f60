/*
 * Turns a runtime type or a captured exception into readable text, with a fallback when no better
 * text can be had.
 */
#include "engine/Diagnostics.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ExceptionText(std::exception_ptr error) {
    try {
        // An exception_ptr can't be read directly, so it is rethrown and caught by type; error
        // must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
