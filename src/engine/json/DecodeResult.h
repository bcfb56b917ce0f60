#pragma once

#include <optional>
#include <string>

namespace engine::json {

enum class DecodeStatus {
    Decoded,      // value holds the decoded object
    Null,         // the text was the JSON literal null: no object, and not a failure
    Undecodable,  // error says why (for the log)
};

template <class T>
struct DecodeResult {
    DecodeStatus status = DecodeStatus::Undecodable;
    std::optional<T> value;
    std::string error;

    bool Decoded() const { return status == DecodeStatus::Decoded; }
    bool IsNull() const { return status == DecodeStatus::Null; }
    bool Undecodable() const { return status == DecodeStatus::Undecodable; }
};

}  // namespace engine::json
