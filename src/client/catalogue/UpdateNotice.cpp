#include "client/catalogue/UpdateNotice.h"

#include <utility>

std::string UpdateNotice::Link(std::string_view address) {
    return "<u><link=\"" + std::string(address) + "\">here</link></u>";
}

std::string UpdateNotice::OptionalText(bool isIPhone, std::string_view updateLink) {
    std::string text = isIPhone ? "A new update is available.\nYou can download it from App Store "
                                : "A new update is available.\nYou can download it from ";
    return text + Link(updateLink) + ".";
}

std::string UpdateNotice::MandatoryText(bool isIPhone, std::string_view updateLink, std::string_view guideLink) {
    std::string text = "The application must be updated.\n\n<align=\"left\">";
    if (isIPhone) {
        text += "Update via App Store " + Link(updateLink) + ".\nMore info and guides can be found ";
    } else {
        text += "1. Uninstall the aplication.\n2. Download a new version from " + Link(updateLink) +
                ".\n3. More info and guides can be found ";
    }
    return text + Link(guideLink) + ".";
}

std::string UpdateNotice::Choose(const std::optional<std::string>& specialMessage, std::string builtText) {
    return specialMessage && !specialMessage->empty() ? *specialMessage : std::move(builtText);
}
