#include "client/ui/framework/UiTypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string UiTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string UiFailureText(const std::exception& failure) {
    return UiTypeName(typeid(failure)) + ". " + failure.what();
}

std::string UiHideFailureText(const std::type_info& type, const std::exception& failure) {
    return "UIManager :: Could not hide window of type " + UiTypeName(type) + ": " + UiFailureText(failure);
}
