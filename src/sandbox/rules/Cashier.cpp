/*
 * Moves real money in and out of a user's wallet: deposits, withdrawal requests and a one-time
 * registration gift, plus the histories of the first two. A deposit takes two calls:
 * PreProcessTransaction stores an unpaid row and returns a link, and PaymentPage credits the
 * wallet when that link is opened. The gift works the same way, with SendGiftVerificationCode
 * storing a code that VerifyGiftCode must match before the money is paid. A withdrawal is debited
 * at once and then waits as a row. In the request handlers, balance changes and the rows that
 * explain them share one transaction, so they must be committed together.
 */
#include "sandbox/rules/Cashier.h"

#include <algorithm>
#include <stdexcept>

#include "sandbox/Guid.h"
#include "sandbox/Secrets.h"
#include "sandbox/wire/CashierMessages.h"
#include "sandbox/wire/HistoryMessages.h"

namespace sandbox {

namespace {

// Stored for deposits and withdrawals alike when the request leaves PaymentMethod empty.
constexpr const char* kPaymentMethod = "Paypal";
// Compared with the misses counted on one code: the fifth miss is still recorded, and from then on
// even the right digits are refused.
constexpr int kGiftCodeAttempts = 5;
constexpr std::size_t kGiftCodeDigits = 6;

// Digits with the usual separators, nine to fifteen digits in all.
bool ValidPhone(std::string_view phone) {
    // Digits are counted apart from separators, so "(012) 345-678" passes with nine digits in
    // thirteen characters. An empty text satisfies the character test but fails on its digit
    // count. The length cap limits padding with separators, which the digit count would not
    // notice.
    const auto digits = std::ranges::count_if(phone, [](char c) { return c >= '0' && c <= '9'; });
    const bool plain = std::ranges::all_of(phone, [](char c) {
        return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '(' || c == ')' || c == '-';
    });
    return plain && phone.size() <= 32 && digits >= 9 && digits <= 15;
}

// A null column means the event has not happened, and it must stay absent in the reply instead of
// turning into a date.
std::optional<std::string> OptionalDate(const Value& value) {
    return IsNull(value) ? std::nullopt : std::optional(DateText(AsInt(value)));
}

// Both arguments enter the markup unchanged, so a caller must pass text that is already fit for
// HTML. The callers here pass fixed wording and a formatted amount.
std::string Page(std::string_view title, std::string_view text) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head><body><h1>" + std::string(title) + "</h1><p>" + std::string(text) + "</p></body></html>";
}

}  // namespace

void Cashier::Credit(const std::string& userId, const engine::Decimal& amount) const {
    // The conversion yields nothing for an amount with fractions of a cent, so the one test below
    // turns away both those and amounts of zero or less.
    const auto cents = ToCents(amount);
    if (!cents || *cents <= 0) {
        throw std::runtime_error("not a positive amount of whole cents: " + amount.ToString());
    }
    // The second amount is the change in held money, zero here. As money is only added, a false
    // result is read as an unknown user and not as a shortage.
    if (!_wallet.Move(userId, *cents, 0)) {
        throw std::runtime_error("no user " + userId);
    }
}

// The request has to decode, but its flags do not affect the answer. The minimum sent here is the
// same option that AddPendingWithdrawTransaction enforces.
Reply Cashier::GetCashierParameters(const Call& call) const {
    return WithRequest<wire::PlatformFlags>(call, [&](const wire::PlatformFlags&) {
        return Enveloped(
            wire::CashierParametersData{_context.Options().minimumWithdrawal, _context.PageUrl("/withdrawals")});
    });
}

// Checks run from the amount to the personal details and only then touch the wallet, so a refused
// request leaves no trace. The returned id is the key of the new withdrawals row.
Reply Cashier::AddPendingWithdrawTransaction(const Call& call) const {
    using Request = wire::AddPendingWithdrawTransactionRequestData;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        // A negative amount has to stop here: the debit below negates it, which would turn a
        // withdrawal into a credit.
        const auto amount = ParseCents(request.Amount);
        if (!amount || *amount <= 0) {
            return Refused(codes::kInvalidInput, "Invalid amount");
        }
        // An option that does not convert to whole cents counts as zero, which leaves just the
        // check for a positive amount. The limit itself is allowed: with a minimum of 2000 cents,
        // 1999 is refused and 2000 passes.
        const Cents minimum = ToCents(_context.Options().minimumWithdrawal).value_or(0);
        if (*amount < minimum) {
            return Refused(codes::kInvalidInput, "The minimum amount allowed for withdrawal is " + CentsText(minimum));
        }
        if (request.FullName.empty() || request.Email.empty() || request.Id.empty()) {
            return Refused(codes::kInvalidInput, "Full name, id and mail address are required");
        }
        Database& db = _context.Db();
        // Debit and row belong to one transaction: a debit without its row would lose the user's
        // money, and a row without its debit would promise money still in the wallet.
        Database::Transaction transaction(db);
        // The amount leaves the available money now, so it cannot be staked or asked for twice.
        if (!_wallet.Move(userId, -*amount, 0)) {
            return Refused(codes::kNotEnoughToWithdraw, "Not enough money to withdraw");
        }
        const std::string id = NewGuid();
        // The handled and succeeded columns are not given here. The history shows a withdrawal as
        // pending for as long as handled is null.
        db.Execute(
            "INSERT INTO withdrawals (id, user_id, amount, full_name, id_number, email, payment_method, "
            "requested) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, userId, *amount, request.FullName, request.Id, request.Email,
             request.PaymentMethod.empty() ? std::string(kPaymentMethod) : request.PaymentMethod, _context.Now()});
        transaction.Commit();
        return Enveloped(wire::AddPendingWithdrawTransactionResponseData{id});
    });
}

Reply Cashier::GetRealMoneyPackages(const Call& call) const {
    return WithRequest<wire::UserIdRequest>(call, [&](const wire::UserIdRequest& request) {
        // A player whose deposit bonus is used up is not shown it.
        const auto userId = _accounts.ActingUser(call, request.UserId);
        const bool bonus = !userId || _wallet.DepositGiftAllowed(*userId);
        std::vector<wire::RealMoneyPackage> packages;
        for (const auto& package : _catalogue.Packages()) {
            // The first field is what the player would receive, the last what the package costs.
            // For a price of 1000 cents and a credit of 1500, the pair is 1500 and 1000 while the
            // bonus stands, and 1000 and 1000 afterwards.
            packages.push_back({CentsText(bonus ? package.credit : package.price), package.id,
                                _catalogue.PictureUrl(package.imageFile), package.payPalAmount,
                                CentsText(package.price)});
        }
        return Enveloped(packages);
    });
}

// Records the wish to deposit without moving money. Price and credit are copied into the row, so
// PaymentPage works from the terms stored at this moment and needs no catalogue.
Reply Cashier::PreProcessTransaction(const Call& call) const {
    using Request = wire::PreProcessTransactionRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        if (request.MoneyStatus != wire::kRealMoney) {
            return Refused(codes::kInvalidInput, "Deposits are real money");
        }
        const MoneyPackage* package = _catalogue.FindPackage(request.PackageId);
        if (package == nullptr) {
            return Refused(codes::kInvalidInput, "No such package");
        }
        // The token itself goes out only in the link, while the table keeps its digest.
        // PaymentPage digests what it receives to find the row, so both places must use the same
        // digest, and the token must have the 64 characters checked there.
        const std::string token = secrets::RandomToken();
        _context.Db().Execute(
            "INSERT INTO deposits (id, user_id, package_id, price, credit, payment_method, token_hash, "
            "requested) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {NewGuid(), userId, package->id, package->price, package->credit,
             request.PaymentMethod.empty() ? std::string(kPaymentMethod) : request.PaymentMethod,
             secrets::Digest(token), _context.Now()});
        // The configured base replaces the whole address up to the query, so it must already
        // contain the path of the payment page.
        const std::string page = _paymentPageBase.empty() ? _context.PageUrl("/pay") : _paymentPageBase;
        return Enveloped(wire::PreProcessTransactionResponse{page + "?token=" + token});
    });
}

// There is no user session here: knowing the token is what entitles the visitor to complete the
// deposit, and the user to credit comes from the stored row.
Reply Cashier::PaymentPage(std::string_view token) const {
    // One reply serves malformed, unknown and used tokens, so the page does not tell which case
    // applied.
    const Reply gone{404, Page("Payment link not valid", "This payment link is unknown or has been used."),
                     "text/html; charset=utf-8"};
    // Text of another length cannot match a stored token, so it is turned away before a
    // transaction is opened.
    if (token.size() != 64) {
        return gone;
    }
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    // Requiring handled to be null makes the link work once: the update below fills that column in
    // the same transaction as the credit, so loading the page again finds no row.
    const auto rows =
        db.Query("SELECT id, user_id, price, credit FROM deposits WHERE token_hash = ? AND handled IS NULL",
                 {secrets::Digest(token)});
    if (rows.empty()) {
        return gone;
    }
    const std::string userId = AsText(rows[0][1]);
    // The package's bonus is paid only while the offer stands when the money arrives: with two
    // deposits asked for at once, the one paid second gets the price alone.
    const Cents price = AsInt(rows[0][2]);
    // The allowance is asked for before the money moves, as it stands without this deposit. For a
    // price of 1000 and a stored credit of 1500, the user gets 1500 while the bonus is allowed and
    // 1000 once it is not.
    const Cents credit = _wallet.DepositGiftAllowed(userId) ? AsInt(rows[0][3]) : price;
    // Throwing skips the update and the commit, so the deposit is not marked as paid when nobody
    // could be credited.
    if (!_wallet.Move(userId, credit, 0)) {
        throw std::runtime_error("the deposit's user is gone");
    }
    // The credit column held the offer until now and is overwritten with what was really paid, so
    // the history agrees with the wallet.
    db.Execute("UPDATE deposits SET handled = ?, succeeded = 1, credit = ? WHERE id = ?",
               {_context.Now(), credit, AsText(rows[0][0])});
    transaction.Commit();
    return Reply{200, Page("Payment received", CentsText(credit) + " was added to your Velmora account."),
                 "text/html; charset=utf-8"};
}

Reply Cashier::GetDepositTransactionsHistory(const Call& call) const {
    return _accounts.ForUser<wire::UserIdRequest>(
        call, &wire::UserIdRequest::UserId, [&](const std::string& userId, const wire::UserIdRequest&) {
            // Requests with the same timestamp keep their order of insertion through rowid.
            const auto rows = _context.Db().Query(
                "SELECT id, package_id, price, credit, payment_method, requested, handled, succeeded "
                "FROM deposits WHERE user_id = ? ORDER BY requested, rowid",
                {userId});
            std::vector<wire::DepositTransactionHistoryResponse> history;
            for (const auto& row : rows) {
                wire::DepositTransactionHistoryResponse& item = history.emplace_back();
                item.Id = AsText(row[0]);
                item.Comment = "Package " + AsText(row[1]);
                item.Price = CentsText(AsInt(row[2]));
                // Before payment this is the credit on offer; after it, the amount added to the
                // wallet.
                item.ChipsCount = CentsText(AsInt(row[3]));
                item.PaymentMethod = AsText(row[4]);
                item.DateTimeRequested = DateText(AsInt(row[5]));
                item.DateTimeHandled = OptionalDate(row[6]);
                item.Succeeded = AsInt(row[7]) != 0;
                item.UserId = userId;
            }
            return Enveloped(history);
        });
}

// Lists withdrawals oldest first, in the same shape as the deposits but with a comment derived
// from the row's progress.
Reply Cashier::GetWithdrawTransactionHistory(const Call& call) const {
    return _accounts.ForUser<wire::UserIdRequest>(
        call, &wire::UserIdRequest::UserId, [&](const std::string& userId, const wire::UserIdRequest&) {
            const auto rows = _context.Db().Query(
                "SELECT id, amount, payment_method, requested, handled, succeeded "
                "FROM withdrawals WHERE user_id = ? ORDER BY requested, rowid",
                {userId});
            std::vector<wire::WithdrawTransactionHistoryResponse> history;
            for (const auto& row : rows) {
                wire::WithdrawTransactionHistoryResponse& item = history.emplace_back();
                item.Id = AsText(row[0]);
                item.Amount = CentsText(AsInt(row[1]));
                item.PaymentMethod = AsText(row[2]);
                item.DateTimeRequested = DateText(AsInt(row[3]));
                item.DateTimeHandled = OptionalDate(row[4]);
                item.Succeeded = AsInt(row[5]) != 0;
                // The handled column is tested first because succeeded says something only once a
                // decision exists; otherwise a waiting request would read as refused.
                item.Comment = IsNull(row[4]) ? "Pending" : (item.Succeeded ? "Paid out" : "Refused");
                item.UserId = userId;
            }
            return Enveloped(history);
        });
}

// Starts the gift claim: the reply's id names the stored code, and VerifyGiftCode needs that id
// together with the digits sent to the phone.
Reply Cashier::SendGiftVerificationCode(const Call& call) const {
    using Request = wire::SendGiftVerificationCodeRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        if (_wallet.RemainingGift(userId) <= 0) {
            return Refused(codes::kOneGiftIsAllowed, "Only one registration gift is allowed");
        }
        if (!ValidPhone(request.PhoneNumber)) {
            return Refused(codes::kInvalidInput, "Invalid phone number");
        }
        // Each code gives a few guesses; without a limit on codes there would be no limit on guesses.
        if (const std::int64_t wait = _giftCodeRequests.Try("gift-code:" + userId); wait > 0) {
            // Seconds are rounded up to minutes so that the player is not told to return too
            // early: 60 gives 1, 61 gives 2, and even 1 second gives 1.
            const std::int64_t minutes = (wait + 59) / 60;
            return Refused(codes::kGeneralError, "Too many codes asked for. Try again in " + std::to_string(minutes) +
                                                     (minutes == 1 ? " minute" : " minutes"));
        }
        // The digits leave in the message alone; the row receives their digest, so they cannot be
        // read back from the table.
        const std::string code = secrets::RandomDigits(kGiftCodeDigits);
        const std::string id = NewGuid();
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        db.Execute("INSERT INTO gift_codes (id, user_id, phone, code_hash, created) VALUES (?, ?, ?, ?, ?)",
                   {id, userId, request.PhoneNumber, secrets::Digest(code), _context.Now()});
        // Sending comes before the commit, so if it throws, the code's row is not committed.
        _accounts.Send("gift-code", request.PhoneNumber, userId, "Velmora verification code",
                       "Your Velmora verification code is " + code);
        transaction.Commit();
        return Enveloped(wire::SendGiftVerificationCodeResponse{id});
    });
}

// Completes the gift claim. The remaining gift is read first and that same amount is paid at the
// end, all within one transaction, so the flags and the payout are stored together.
Reply Cashier::VerifyGiftCode(const Call& call) const {
    using Request = wire::VerifyGiftCodeRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        const Cents gift = _wallet.RemainingGift(userId);
        if (gift <= 0) {
            return Refused(codes::kOneGiftIsAllowed, "Only one registration gift is allowed");
        }
        // The user id is part of the search, so an id issued to someone else is treated like an
        // unknown one. A code that has been used is not found either.
        const auto rows =
            db.Query("SELECT code_hash, attempts FROM gift_codes WHERE id = ? AND user_id = ? AND used = 0",
                     {request.VerificationId, userId});
        if (rows.empty() || AsInt(rows[0][1]) >= kGiftCodeAttempts) {
            return Refused(codes::kInvalidVerificationCode, "Invalid verification code");
        }
        if (!secrets::SameBytes(secrets::Digest(request.Code), AsBlob(rows[0][0]))) {
            // A six-digit code must not be guessable by trying: a few misses use it up.
            db.Execute("UPDATE gift_codes SET attempts = attempts + 1 WHERE id = ?", {request.VerificationId});
            // The miss must be committed even though the request is refused. Leaving without it
            // would drop the count, and the limit on attempts would never be reached.
            transaction.Commit();
            return Refused(codes::kInvalidVerificationCode, "Invalid verification code");
        }
        // Marking the code and the user does two jobs: the first retires this code, the second
        // records the claim for the user whichever code was used.
        db.Execute("UPDATE gift_codes SET used = 1 WHERE id = ?", {request.VerificationId});
        db.Execute("UPDATE users SET gift_claimed = 1 WHERE id = ?", {userId});
        _wallet.Move(userId, gift, 0);
        transaction.Commit();
        return Enveloped(wire::VerifyGiftCodeResponse{CentsAsDouble(gift)});
    });
}

}  // namespace sandbox
