#pragma once

// The result codes the peer answers with in "ServerCode" (the platform's own values).
namespace sandbox::codes {

inline constexpr int kOk = 1;
inline constexpr int kGeneralError = 2;
inline constexpr int kSessionNotActive = 3;
inline constexpr int kInvalidInput = 4;
inline constexpr int kNotAuthorized = 5;
inline constexpr int kInvalidUserNameOrPassword = 6;

inline constexpr int kUserAlreadyExists = 101;
inline constexpr int kInvalidMailAddress = 102;
inline constexpr int kInvalidUserName = 103;
inline constexpr int kInvalidPassword = 104;

inline constexpr int kGameNotExists = 301;

inline constexpr int kNotEnoughMoney = 424;

inline constexpr int kNotInRegisterMode = 502;
inline constexpr int kUserAlreadyRegistered = 503;
inline constexpr int kCannotUnregisterAtThisStep = 504;
inline constexpr int kInvalidSession = 505;

inline constexpr int kWrongPassword = 601;

inline constexpr int kResetInvalidMail = 751;
inline constexpr int kResetLinkNoLongerAvailable = 752;

inline constexpr int kNotEnoughToWithdraw = 790;
inline constexpr int kInvalidVerificationCode = 791;
inline constexpr int kOneGiftIsAllowed = 792;

}  // namespace sandbox::codes
