#pragma once

#include <cstddef>
#include <string_view>

namespace engine::ui {
class Graphic;
class Text;
}  // namespace engine::ui

// The field checks that the platform's forms share. Lengths count UTF-16 units, as the server
// counts them.
class Validation {
public:
    // The address rule of every form that takes an e-mail address. Letters match in either case,
    // ASCII only: both cases are spelled out, because a case-blind Unicode match would also take
    // the Kelvin sign for a k and the long s for an s.
    static constexpr std::string_view EMAIL_PATTERN =
        "\\A(?:[a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+)*@"
        "(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?\\.)+[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?)\\Z";
    // Any character outside the allowed ones: ASCII letters, digits, "@" and ".".
    static constexpr std::string_view USER_NAME_FORBIDDEN = "[^A-Za-z0-9@.]";
    static constexpr int MAX_PASSWORD_STRENGTH = 5;

    // At least 4 units, only allowed characters. subText shows the rule's message, or succesText
    // when the name passes. Colours nothing.
    static bool UserName(std::string_view userName, engine::ui::Text& subText, std::string_view succesText);
    // The message of the first rule the name breaks, "" when it breaks none.
    static std::string_view UserNameProblem(std::string_view userName);

    // Both in the success colour when status holds, else in the error colour.
    static void ChangeColorByStatus(engine::ui::Text& subText, engine::ui::Graphic& statusBar, bool status);

    static bool IsEmail(std::string_view text);

    // The sign-up and account forms' password rules: "Required", the length rule, no spaces; ""
    // when the password is accepted.
    static std::string_view PasswordProblem(std::string_view password);
    // 0 to MAX_PASSWORD_STRENGTH: a digit, a letter, a sign of the special set, 8 units, 12 units.
    static int PasswordStrength(std::string_view password);

    // Read as engine/Utf8.h reads text: each replacement counts as one unit.
    static std::size_t Utf16Length(std::string_view text);
    static bool IsUtf8(std::string_view text);
};
