/*
 * Turns a reply's text into checked values and reports the outcome through callbacks. Process logs
 * the masked text, parses it, lets CheckError reject a non-zero "error" and only then calls the
 * subclass's HandleData. The readers signal a problem by throwing, which Process catches, so
 * handlers need no error paths of their own. Whatever the outcome of those steps, OnComplete runs
 * last.
 */
#include "client/ravenshot/service/BaseResponse.h"

#include <charconv>
#include <limits>
#include <regex>
#include <stdexcept>

#include "engine/Device.h"

namespace {

// Returns a reference into json, so the result must not outlive it; the same holds for ReadArray
// and ReadObject.
const nlohmann::json& Member(const nlohmann::json& json, const char* key) {
    if (!json.is_object())
        throw std::runtime_error(std::string("reply is not an object where \"") + key + "\" is read");
    const auto it = json.find(key);
    if (it == json.end()) throw std::runtime_error(std::string("reply lacks \"") + key + "\"");
    return *it;
}

// Being noreturn, it lets the readers end on this call without a return value.
[[noreturn]] void WrongKind(const char* key, const char* wanted) {
    throw std::runtime_error(std::string("reply member \"") + key + "\" is not " + wanted);
}

}  // namespace

std::int32_t BaseResponse::ReadInt(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    // Tests the stored kind, not the value: 5 passes but 5.0 is a floating-point number and is
    // refused.
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        // 2147483648 is refused here instead of being cut down to a negative number.
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(n);
        }
    }
    WrongKind(key, "a 32-bit integer");
}

std::int64_t BaseResponse::ReadLong(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    if (v.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned, so 9223372036854775808 can arrive
        // here and would turn negative in the conversion.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            WrongKind(key, "a 64-bit integer");
        }
        return v.get<std::int64_t>();
    }
    WrongKind(key, "an integer");
}

std::string BaseResponse::ReadText(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    if (!v.is_string()) WrongKind(key, "a text");
    return v.get<std::string>();
}

bool BaseResponse::ReadBool(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    if (!v.is_boolean()) WrongKind(key, "a bool");
    return v.get<bool>();
}

std::int32_t BaseResponse::ReadIntOrText(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        std::int32_t n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text must be the number: "12" and "-3" pass, while "", "12a", " 12" and "+12"
        // are refused, as is a value beyond 32 bits.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) WrongKind(key, "a number");
        return n;
    }
    return ReadInt(json, key);
}

const nlohmann::json& BaseResponse::ReadArray(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    if (!v.is_array()) WrongKind(key, "an array");
    return v;
}

const nlohmann::json& BaseResponse::ReadObject(const nlohmann::json& json, const char* key) {
    const auto& v = Member(json, key);
    if (!v.is_object()) WrongKind(key, "an object");
    return v;
}

void BaseResponse::CheckError(const nlohmann::json& json) {
    // A reply without "error" throws as well, so success has to be stated with a 0.
    const std::int32_t error = ReadInt(json, "error");
    if (error != 0) throw ResponseException(static_cast<ResponseException::ErrorCode>(error));
}

std::string BaseResponse::MaskSessionIds(std::string_view text) {
    // The group keeps the member name and colon. The value part steps over escaped characters, so
    // a quote written as \" inside the value does not end the match early. Only text values match.
    // The pattern is static, so it is built once.
    static const std::regex member(R"re(("sessionId"\s*:\s*)"(?:[^"\\]|\\.)*")re");
    return std::regex_replace(std::string(text), member, "$1\"***\"");
}

void BaseResponse::Process(std::string_view data) {
    engine::Log& log = engine::Device::Current().Log();
    // Masked before the first log call, and the failure messages below reuse this copy instead of
    // data.
    const std::string shown = MaskSessionIds(data);
    log.Info(shown);
    try {
        // Malformed text throws here and ends in the general handler below.
        const nlohmann::json json = nlohmann::json::parse(data);
        CheckError(json);
        HandleData(json);
    } catch (const ResponseException& e) {
        log.Error("Response error: " + ResponseException::NameOf(e.Error()) + ", raw response: " + shown);
        // The only path that runs OnCompleteWithError: the service answered with an error code.
        if (OnCompleteWithError) OnCompleteWithError(e);
        if (OnComplete) OnComplete();
        return;
    } catch (const std::exception& e) {
        log.Error(std::string(e.what()) + ", raw response: " + shown);
        // Parse failures, bad members and exceptions from HandleData get only OnComplete, so a
        // caller that waits on the other two callbacks hears nothing.
        if (OnComplete) OnComplete();
        return;
    }
    // Outside the try block, so an exception thrown by a callback is not logged as a bad reply.
    if (OnCompleteNoError) OnCompleteNoError();
    if (OnComplete) OnComplete();
}
