/*
 * Checks the texts of the account forms. The problem functions return an empty view for an
 * accepted text and otherwise the message to show; their tests run in a fixed order, and the first
 * failure decides. The regular expressions are compiled together on first use and then shared.
 */
#include "client/ui/account/Validation.h"

#include "client/core/Globals.h"
#include "client/ui/account/Pattern.h"
#include "engine/Utf8.h"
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
    // £ takes two bytes in UTF-8; the UTF mode that Pattern compiles with makes it one member of
    // the class, not two loose bytes.
    Pattern sign{"[!@#$%^&*\\?_~\\-£\\(\\)]"};
};

const Patterns& Compiled() {
    static const Patterns patterns;
    return patterns;
}

}  // namespace

bool Validation::UserName(std::string_view userName, engine::ui::Text& subText, std::string_view succesText) {
    const std::string_view problem = UserNameProblem(userName);
    subText.SetText(problem.empty() ? succesText : problem);
    return problem.empty();
}

std::string_view Validation::UserNameProblem(std::string_view userName) {
    // "abc" counts 3 and is refused, "abcd" counts 4 and goes on to the next test. The messages
    // are string literals, so the returned view stays valid for callers.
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
    // One point for each test that holds, 0 to 5 in all, which matches the _maxStrenght that the
    // sign-up form divides by. "abcdef123456" gets 4: digits, letters, and both length steps with
    // its 12 characters.
    int score = 0;
    if (Compiled().digits.IsMatch(password)) ++score;
    if (Compiled().letter.IsMatch(password)) ++score;
    if (Compiled().sign.IsMatch(password)) ++score;
    if (length >= 8) ++score;
    if (length >= 12) ++score;
    return score;
}

std::size_t Validation::Utf16Length(std::string_view text) { return engine::Utf8::Utf16Length(text); }

bool Validation::IsUtf8(std::string_view text) { return engine::Utf8::IsValid(text); }
