/*
 * Builds the text for window logs; typeid on the caught reference names the thrown class, so a
 * std::out_of_range prints as itself, not as std::exception.
 */
#include "client/ui/framework/UiTypeName.h"

#include "engine/Diagnostics.h"

std::string UiTypeName(const std::type_info& type) { return engine::TypeName(type); }

std::string UiFailureText(const std::exception& failure) { return UiTypeName(typeid(failure)) + ". " + failure.what(); }

std::string UiHideFailureText(const std::type_info& type, const std::exception& failure) {
    return "UIManager :: Could not hide window of type " + UiTypeName(type) + ": " + UiFailureText(failure);
}
