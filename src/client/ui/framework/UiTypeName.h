#pragma once

#include <exception>
#include <string>
#include <typeinfo>

// The C++ name of a type ("LoadingPopup", "std::out_of_range"), as the window logs print it.
std::string UiTypeName(const std::type_info& type);

// "<type>. <message>" of a caught failure, the form every window log uses.
std::string UiFailureText(const std::exception& failure);

// What the window manager and the windows log when Hide<T> fails.
std::string UiHideFailureText(const std::type_info& type, const std::exception& failure);
