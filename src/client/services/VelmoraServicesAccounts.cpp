#include "client/services/VelmoraServicesDetail.h"

#include "client/services/AuthenticationRequest.h"
#include "client/services/IdentificationData.h"
#include "client/services/IsMailAvailableRequest.h"
#include "client/services/IsUserNameAvailableRequest.h"
#include "client/services/RegistrationRquestData.h"
#include "client/services/SendForgotPasswordRequest.h"
#include "client/services/UpdateUserDetailsRequest.h"

using velmoraservices::ClientVersion;

engine::Task VelmoraServices::ResetPassword(std::string email, ReplyCallback<ResponseData<std::string>> callback) {
    return Run<ResponseData<std::string>>(
        Operation::SendResetPasswordMail,
        [email = std::move(email)](std::string_view) -> Body {
            SendForgotPasswordRequest request;
            request.Email = email;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::Logout(ReplyCallback<ResponseData<bool>> callback) {
    return Run<ResponseData<bool>>(
        Operation::EndSessions,
        [](std::string_view) -> Body {
            IdentificationData request;
            request.UserId = GetUserId();
            request.SessionId = GetUserSessionId();
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateShowWelcomeMessage(ReplyCallback<ResponseData<std::string>> callback) {
    return Run<ResponseData<std::string>>(
        Operation::UpdateShowWelcomeMessage,
        [](std::string_view operation) -> Body { return ById(GetUserId(), operation); }, std::move(callback));
}

engine::Task VelmoraServices::Login(std::string userName, std::string userPassword,
                                    ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    AuthenticationRequest request;
    request.UserName = std::move(userName);
    request.Password = std::move(userPassword);
    return SendLogin(std::move(request), std::move(callback));
}

engine::Task VelmoraServices::Login(std::string sessionId,
                                    ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    AuthenticationRequest request;
    request.SessionId = std::move(sessionId);
    return SendLogin(std::move(request), std::move(callback));
}

engine::Task VelmoraServices::SendLogin(AuthenticationRequest request,
                                        ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    return Run<ResponseData<AuthenticationResponse>>(
        Operation::Authenticate,
        [request = std::move(request)](std::string_view operation) mutable -> Body {
            if (!FillClientIp(request.ClientIp, operation)) {
                return Body::NoClientAddress();
            }
            request.ClientVersion = ClientVersion;
            return Envelope(request);
        },
        std::move(callback));
}

engine::Task VelmoraServices::RegisterUser(std::string /*userName: it travels in userData*/, std::string userPassword,
                                           UserData userData,
                                           ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    return Run<ResponseData<AuthenticationResponse>>(
        Operation::RegisterUser,
        [userPassword = std::move(userPassword), userData = std::move(userData)](std::string_view operation) -> Body {
            RegistrationRquestData request;
            if (!FillClientIp(request.ClientIp, operation)) {
                return Body::NoClientAddress();
            }
            request.ClientVersion = ClientVersion;
            request.Password = userPassword;
            request.EmailAddress = userData.Email;
            request.UserData = userData;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::IsMailAvailable(std::string userMail,
                                              ReplyCallback<ResponseData<IsMailAvailableResponse>> callback) {
    return Run<ResponseData<IsMailAvailableResponse>>(
        Operation::IsMailAvailable,
        [userMail = std::move(userMail)](std::string_view) -> Body {
            IsMailAvailableRequest request;
            request.Mail = userMail;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::IsUserNameAvailable(std::string userName,
                                                  ReplyCallback<ResponseData<IsUserNameAvailableResponse>> callback) {
    return Run<ResponseData<IsUserNameAvailableResponse>>(
        Operation::IsUserNameAvailable,
        [userName = std::move(userName)](std::string_view) -> Body {
            IsUserNameAvailableRequest request;
            request.UserName = userName;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateUserEmail(std::string userEmail, std::string password,
                                              ReplyCallback<ResponseData<std::string>> callback) {
    UpdateUserDetailsRequest request;
    request.NewMail = std::move(userEmail);
    request.OldPassword = std::move(password);
    return ForUser<ResponseData<std::string>>(Operation::UpdateUserEmail, std::move(request), std::move(callback));
}

engine::Task VelmoraServices::UpdateUserImage(std::vector<std::uint8_t> newImage, std::string password,
                                              ReplyCallback<ResponseData<std::string>> callback) {
    UpdateUserDetailsRequest request;
    request.Picture = std::move(newImage);
    request.OldPassword = std::move(password);
    return ForUser<ResponseData<std::string>>(Operation::UpdateUserImage, std::move(request), std::move(callback));
}

engine::Task VelmoraServices::UpdateUserPassword(std::string newPassword, std::string oldPassword,
                                                 ReplyCallback<ResponseData<std::string>> callback) {
    UpdateUserDetailsRequest request;
    request.OldPassword = std::move(oldPassword);
    request.NewPassword = std::move(newPassword);
    return ForUser<ResponseData<std::string>>(Operation::UpdateUserPassword, std::move(request), std::move(callback));
}
