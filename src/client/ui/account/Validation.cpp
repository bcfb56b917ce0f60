#include "client/ui/account/Validation.h"

#include <cstdint>

#include "client/core/Globals.h"
#include "client/ui/account/Pattern.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {

// Compiled once; the patterns are constants, so sharing them between devices shares no state.
struct Patterns {
    Pattern userNameForbidden{Validation::USER_NAME_FORBIDDEN};
    Pattern email{Validation::EMAIL_PATTERN};
    Pattern space{"\\s"};
    Pattern digits{"\\d+"};
    Pattern letter{"[a-zA-Z]"};
    Pattern sign{"[!@#$%^&*\\?_~\\-£\\(\\)]"};
};

const Patterns& Compiled() {
    static const Patterns patterns;
    return patterns;
}

// Length in bytes of the well-formed UTF-8 sequence at i, 0 when none starts there.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : (lead & 0xF0) == 0xE0 ? 3
                         : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                        : 0;
    if (length == 0 || i + length > text.size()) return 0;
    char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool Validation::UserName(std::string_view userName, engine::ui::Text& subText, std::string_view succesText) {
    const std::string_view problem = UserNameProblem(userName);
    subText.SetText(problem.empty() ? succesText : problem);
    return problem.empty();
}

std::string_view Validation::UserNameProblem(std::string_view userName) {
    if (Utf16Length(userName) <= 3) return "User name must contain at least 4 letters";
    // Bytes that are not UTF-8 are no English letters either.
    if (!IsUtf8(userName) || Compiled().userNameForbidden.IsMatch(userName)) {
        return "User name can contain only English letters and digits";
    }
    return "";
}

void Validation::ChangeColorByStatus(engine::ui::Text& subText, engine::ui::Graphic& statusBar, bool status) {
    const engine::Color color = status ? Tarnwick::Globals::SUCCESS_COLOR : Tarnwick::Globals::ERROR_COLOR;
    subText.SetColor(color);
    statusBar.SetColor(color);
}

bool Validation::IsEmail(std::string_view text) { return IsUtf8(text) && Compiled().email.IsMatch(text); }

std::string_view Validation::PasswordProblem(std::string_view password) {
    if (password.empty()) return "Required";
    if (Utf16Length(password) <= 5) return "Password must contain at least 6 characters";
    if (Compiled().space.IsMatch(password)) return "Password cannot contain spaces";
    return "";
}

int Validation::PasswordStrength(std::string_view password) {
    const std::size_t length = Utf16Length(password);
    int score = 0;
    if (Compiled().digits.IsMatch(password)) ++score;
    if (Compiled().letter.IsMatch(password)) ++score;
    if (Compiled().sign.IsMatch(password)) ++score;
    if (length >= 8) ++score;
    if (length >= 12) ++score;
    return score;
}

std::size_t Validation::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceAt(text, i);
        units += length == 4 ? 2 : 1;
        i += length == 0 ? 1 : length;
    }
    return units;
}

bool Validation::IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}
