#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "sandbox/RouteTable.h"
#include "sandbox/rules/Accounts.h"
#include "sandbox/rules/Catalogue.h"
#include "sandbox/rules/RulesContext.h"
#include "sandbox/rules/Throttle.h"
#include "sandbox/rules/Wallet.h"

namespace sandbox {

// Deposits through the peer's own payment page, withdrawal requests, the registration gift
// and the transaction histories.
class Cashier {
public:
    Cashier(const RulesContext& context, const Catalogue& catalogue, const Wallet& wallet, const Accounts& accounts)
        : _context(context),
          _catalogue(catalogue),
          _wallet(wallet),
          _accounts(accounts),
          _giftCodeRequests(context, context.Options().giftCodeRequests) {}

    // Puts money on a user's account directly (tests, the demo); the amount must be positive
    // whole cents. Throws std::runtime_error otherwise or for an unknown user.
    void Credit(const std::string& userId, const engine::Decimal& amount) const;

    // Operations of "MoneyServices.svc".
    Reply GetCashierParameters(const Call& call) const;
    Reply AddPendingWithdrawTransaction(const Call& call) const;
    Reply GetRealMoneyPackages(const Call& call) const;
    Reply PreProcessTransaction(const Call& call) const;
    Reply GetDepositTransactionsHistory(const Call& call) const;
    Reply GetWithdrawTransactionHistory(const Call& call) const;
    Reply SendGiftVerificationCode(const Call& call) const;
    Reply VerifyGiftCode(const Call& call) const;

    // GET /pay?token=...: the payment page; loading it pays the deposit, once.
    Reply PaymentPage(std::string_view token) const;
    // Where the payment page is served over HTTPS ("https://host:port/pay"); set once, before the
    // services take calls. Until then the plain pages' address is given.
    void SetPaymentPageBase(std::string base) { _paymentPageBase = std::move(base); }

private:
    const RulesContext& _context;
    const Catalogue& _catalogue;
    const Wallet& _wallet;
    const Accounts& _accounts;
    Throttle _giftCodeRequests;
    std::string _paymentPageBase;
};

}  // namespace sandbox
