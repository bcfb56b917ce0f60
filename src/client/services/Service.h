#pragma once

#include <string>
#include <utility>

// One of the platform's web services: its path segment and its port, both as texts.
struct Service {
    Service(std::string name, std::string port) : Name(std::move(name)), Port(std::move(port)) {}

    std::string Name;
    std::string Port;
};
