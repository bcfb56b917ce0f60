#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of the two update notices. Links are rich-text link tags the message box opens
// when tapped.
class UpdateNotice {
public:
    static constexpr const char* Title = "A New Version Is Available";

    // The offer of an update; the start goes on.
    static std::string OptionalText(bool isIPhone, std::string_view updateLink);
    // The update that must be installed; guideLink is the platform's installation-guide page.
    static std::string MandatoryText(bool isIPhone, std::string_view updateLink, std::string_view guideLink);

    // The server's own upgrade message when it has one, else the built text.
    static std::string Choose(const std::optional<std::string>& specialMessage, std::string builtText);

    // <u><link="address">here</link></u>
    static std::string Link(std::string_view address);
};
