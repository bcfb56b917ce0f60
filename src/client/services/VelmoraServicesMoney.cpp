/*
 * Starts the cashier, deposit, withdrawal and gift code operations. Apart from the cashier
 * parameters, a method fills a typed record and passes it to ForUser, which adds the current user
 * id as the body is built, wraps the record in a RequestData envelope and runs the exchange. What
 * a method sets is thus fixed at the call, the user id only later. No builder here gives up for
 * want of a client address; the callback is skipped when the transfer fails or the reply does not
 * decode.
 */
#include "client/services/VelmoraServicesDetail.h"

#include "client/core/Globals.h"
#include "client/services/AddPendingWithdrawTransactionRequestData.h"
#include "client/services/GetDepositTransactionHistoryRequest.h"
#include "client/services/GetRealMoneyPackageRequest.h"
#include "client/services/GetWithdrawTransactionHistoryRequest.h"
#include "client/services/PreProcessTransactionRequest.h"
#include "client/services/SendGiftVerificationCodeRequest.h"
#include "client/services/VerifyGiftCodeRequest.h"

using velmoraservices::PaymentMethod;

engine::Task VelmoraServices::GetCashierParameters(ReplyCallback<ResponseData<CashierParametersData>> callback) {
    return Run<ResponseData<CashierParametersData>>(
        Operation::GetCashierParameters,
        [](std::string_view) -> Body {
            // The flags record is itself a RequestData, and Envelope wraps it in another one, so
            // the flags set here travel in the inner object. No user id is added on this path.
            RequestData<> flags;
            flags.IsWebMobile = false;
            flags.IsWeb = false;
            return Envelope(flags);
        },
        std::move(callback));
}

// The amount stays a text and is not parsed here, so its format is up to the caller. The id is
// also the caller's and separate from UserId, which ForUser fills.
engine::Task VelmoraServices::AddPendingWithdrawTransaction(
    std::string fullName, std::string id, std::string mail, std::string amount,
    ReplyCallback<ResponseData<AddPendingWithdrawTransactionResponseData>> callback) {
    AddPendingWithdrawTransactionRequestData request;
    request.Amount = std::move(amount);
    request.FullName = std::move(fullName);
    request.Id = std::move(id);
    request.Email = std::move(mail);
    // The right side is the constant named by the using declaration above, not the record's member
    // of the same name.
    request.PaymentMethod = PaymentMethod;
    return ForUser<ResponseData<AddPendingWithdrawTransactionResponseData>>(Operation::AddPendingWithdrawTransaction,
                                                                            std::move(request), std::move(callback));
}

engine::Task VelmoraServices::GetRealMoneyPackages(
    ReplyCallback<ResponseData<std::vector<RealMoneyPackage>>> callback) {
    GetRealMoneyPackageRequest request;
    request.IsDev = Tarnwick::Globals::IsDev;
    return ForUser<ResponseData<std::vector<RealMoneyPackage>>>(Operation::GetRealMoneyPackages, std::move(request),
                                                                std::move(callback));
}

engine::Task VelmoraServices::PreProcessTransaction(
    std::string packageId, ReplyCallback<ResponseData<PreProcessTransactionResponse>> callback) {
    PreProcessTransactionRequest request;
    // The record holds the status as an integer, hence the cast. It is Real on every call; the
    // caller has no say in it.
    request.MoneyStatus = static_cast<std::int32_t>(MoneyStatus::Real);
    request.PackageId = std::move(packageId);
    request.PaymentMethod = PaymentMethod;
    return ForUser<ResponseData<PreProcessTransactionResponse>>(Operation::PreProcessTransaction, std::move(request),
                                                                std::move(callback));
}

engine::Task VelmoraServices::GetDepositTransactionsHistory(
    ReplyCallback<ResponseData<std::vector<DepositTransactionHistoryResponse>>> callback) {
    // The record starts empty because the user id, written by ForUser, is the only input. The
    // reply brings the entries as one list, without the start index and page size the games
    // history takes.
    return ForUser<ResponseData<std::vector<DepositTransactionHistoryResponse>>>(
        Operation::GetDepositTransactionsHistory, GetDepositTransactionHistoryRequest{}, std::move(callback));
}

engine::Task VelmoraServices::GetWithdrawTransactionHistory(
    ReplyCallback<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>> callback) {
    return ForUser<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>>(
        Operation::GetWithdrawTransactionHistory, GetWithdrawTransactionHistoryRequest{}, std::move(callback));
}

engine::Task VelmoraServices::SendGiftVerificationCode(
    std::string phoneNumber, ReplyCallback<ResponseData<SendGiftVerificationCodeResponse>> callback) {
    SendGiftVerificationCodeRequest request;
    request.PhoneNumber = std::move(phoneNumber);
    return ForUser<ResponseData<SendGiftVerificationCodeResponse>>(Operation::SendGiftVerificationCode,
                                                                   std::move(request), std::move(callback));
}

engine::Task VelmoraServices::VerifyGiftCode(std::string code, std::optional<std::string> verificationID,
                                             ReplyCallback<ResponseData<VerifyGiftCodeResponse>> callback) {
    VerifyGiftCodeRequest request;
    request.Code = std::move(code);
    // An absent id stays absent in the record and does not stop the request.
    request.VerificationId = std::move(verificationID);
    return ForUser<ResponseData<VerifyGiftCodeResponse>>(Operation::VerifyGiftCode, std::move(request),
                                                         std::move(callback));
}
