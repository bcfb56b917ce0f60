#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/ravenshot/service/ResponseException.h"

// The reply object of one score-service request: Process parses the reply, checks its "error",
// lets the subclass read its members and change the player's data, then runs the completions.
// Handlers read every member before they change anything, so a broken reply changes nothing.
class BaseResponse {
public:
    using ErrorDelegate = std::function<void(const ResponseException&)>;

    virtual ~BaseResponse() = default;

    std::function<void()> OnCompleteNoError;
    ErrorDelegate OnCompleteWithError;
    std::function<void()> OnComplete;

    void Process(std::string_view data);
    // Throws ResponseException when "error" is not 0, std::runtime_error when it is not an integer.
    static void CheckError(const nlohmann::json& json);
    virtual void HandleData(const nlohmann::json&) {}

    // Typed member readers: a missing member or one of another kind throws std::runtime_error.
    static std::int32_t ReadInt(const nlohmann::json& json, const char* key);
    static std::int64_t ReadLong(const nlohmann::json& json, const char* key);
    static std::string ReadText(const nlohmann::json& json, const char* key);
    static bool ReadBool(const nlohmann::json& json, const char* key);
    // An integer that may also come as a numeric text.
    static std::int32_t ReadIntOrText(const nlohmann::json& json, const char* key);
    static const nlohmann::json& ReadArray(const nlohmann::json& json, const char* key);
    static const nlohmann::json& ReadObject(const nlohmann::json& json, const char* key);

    // The text with the value of every "sessionId" member replaced, for the log.
    static std::string MaskSessionIds(std::string_view text);
};
