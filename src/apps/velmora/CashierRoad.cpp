/*
 * Walks a client through the cashier by script: a deposit, a registration gift, a withdrawal and
 * the history that lists them. RunCashierRoad does this in one CashierRun, and each stage builds
 * on the balance left by the one before, so the stages cannot be reordered. The steps counter
 * grows as a stage holds, and an exception leaves it at the last one passed. The gift's code comes
 * from a reader that SetCashierRoadOutbox has to install beforehand.
 */
#include "apps/velmora/CashierRoad.h"

#include <iostream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <utility>

#include "apps/velmora/DemoRun.h"
#include "client/core/ClientConfig.h"
#include "client/core/GlobalUIManager.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/cashier/DepositMoneyPackage.h"
#include "client/ui/cashier/TransactionHistoryWindow.h"
#include "client/ui/cashier/WithdrawWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/web/RequestOperation.h"

namespace {

OutboxReader& Outbox() {
    // One reader for the whole program, empty until SetCashierRoadOutbox fills it.
    static OutboxReader reader;
    return reader;
}

// A client run on the remembered session, with what the cashier's steps need besides.
class CashierRun : public DemoRun {
public:
    CashierRun(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir)
        : DemoRun(settingsFile, prefsDir, Options()) {}

    // Waits for the control to be there before it clicks.
    void Click(const std::string& path) {
        // This Click hides the one in DemoRun, so clicks made through a CashierRun wait for their
        // control first. The qualified call below is what keeps it from calling itself.
        WaitFor(path, [&] { return Driver().Find(path) != nullptr; });
        DemoRun::Click(path);
    }
    bool Interactable(const std::string& path) { return Driver().Get<engine::ui::Button>(path, true).Interactable(); }

    // Waits for the message box, prints it and closes it.
    std::string TakeMessage() {
        WaitFor("a message",
                [] { return ErrorMessage::Instance() && ErrorMessage::Instance()->GetGameObject().ActiveSelf(); });
        // The title is read before the click closes the box, and is returned so that the caller
        // can judge success by it.
        const std::string title = Read("MessageBox/Panel/Title");
        std::cout << "  message: " << title << " / " << Read("MessageBox/Panel/Message") << "\n";
        Click("MessageBox/Panel/OkButton");
        return title;
    }

private:
    // Static because it runs while the base class is still being constructed, before the object's
    // own part exists.
    static DemoRunOptions Options() {
        DemoRunOptions options;
        options.name = "demo-cashier";
        return options;
    }
};

// What the player's browser does with the payment page: a GET over TLS, the platform's key pinned.
engine::Task LoadPage(engine::web::Request request, std::shared_ptr<int> status) {
    // The request and the status pointer are parameters by value, so the coroutine keeps both
    // alive while it is suspended. The status goes from 0 to -1 on a failed request, or to the
    // HTTP status.
    engine::web::Response response = co_await engine::web::Send(std::move(request));
    *status = response.Failed() ? -1 : response.status;
}

const std::string kCashier = "CashierWindow/";
const std::string kBonus = "GiftMenu/RegistrationBonusWindow/";
const std::string kForm = "WithdrawWindow/";

// Tiles are numbered from 1: Tile(2) gives "GiftMenu/DepositWindow/Package2".
std::string Tile(int i) { return "GiftMenu/DepositWindow/Package" + std::to_string(i); }

}  // namespace

// Has to be called before RunCashierRoad reaches the gift. The reader takes a phone number and
// returns its texts, with the newest expected last.
void SetCashierRoadOutbox(OutboxReader reader) { Outbox() = std::move(reader); }

void RunCashierRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir, int& steps) {
    std::cout << "run 3: the cashier, on the remembered session\n";
    CashierRun run(settingsFile, prefsDir);
    run.WaitForWindow<MainWindow>("MainWindow");
    // The window can be up before its balance is filled in, so an empty label means keep waiting.
    run.WaitFor("the balance", [&] { return !run.Read("MainWindow/Header/AvailableMoney").empty(); });

    std::cout << "cashier: the deposit tiles\n";
    run.Click("MainWindow/Header/CashierButton");
    run.WaitForWindow<CashierWindow>("CashierWindow");
    run.Click(kCashier + "DepositButton");
    // 0 stands for no bonus tile found, which is free to use because the tiles start at 1.
    int bonusTile = 0;
    run.WaitFor("the deposit tiles", [&] {
        // Only the first tile is polled; its becoming buyable is taken as the sign that the offers
        // have been filled in.
        auto* tile = run.Driver().Find(Tile(1), true);
        return tile && tile->GetComponent<DepositMoneyPackage>()->IsBuyable();
    });
    for (int i = 1; i <= 4; ++i) {
        auto& tile = run.Driver().Get<DepositMoneyPackage>(Tile(i), true);
        std::string offer = run.Read(Tile(i) + "/Amount");
        // The label may break over several lines; spaces keep each offer on one line of output.
        for (char& c : offer) c = c == '\n' ? ' ' : c;
        std::cout << "  tile " << i << ": " << offer
                  << (tile.IsBonus() ? " (bonus " + run.Read(Tile(i) + "/BonusAmount") + ")" : "") << "\n";
        // The first tile with a bonus is the one bought; the loop goes on so that all four are
        // printed.
        if (tile.IsBonus() && bonusTile == 0) bonusTile = i;
    }
    if (bonusTile == 0) throw std::runtime_error("no package offers a bonus");
    ++steps;

    std::cout << "cashier: buy the bonus package\n";
    // Held by reference so that the wait below sees the address the click adds; a copy would stay
    // as it was.
    const std::vector<std::string>& opened = engine::Application::Of(run.Device()).OpenedUrls();
    run.Click(Tile(bonusTile) + "/BuyButton");
    run.WaitFor("the payment page", [&] { return !opened.empty(); });
    const std::string page = opened.back();
    // The token is the payment: it is not printed.
    std::cout << "  payment page opened: " << page.substr(0, page.find('?')) << "\n";
    ++steps;

    std::cout << "cashier: the browser loads the payment page\n";
    // The full address is requested, including the query that was cut off for printing, since that
    // part carries the payment.
    engine::web::Request request = engine::web::Request::Get(page, {}, ClientConfig(run.Device()).WebTimeoutSeconds());
    request.validator = CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(run.Device())).Validator();
    // Shared with the coroutine: 0 means no answer yet, so the wait below ends on a failure as
    // well as on a response.
    auto status = std::make_shared<int>(0);
    UiManager* manager = GlobalUIManager::GetUiManager();
    if (!manager) throw std::runtime_error("no window manager");
    // The task is handed to the window manager so that it proceeds while the run keeps waiting;
    // without a manager there is nothing to start it on.
    manager->StartTask(LoadPage(std::move(request), status));
    run.WaitFor("the payment page to load", [&] { return *status != 0; });
    std::cout << "  payment page answered " << *status << "\n";
    // A failed request shows up here as -1 and is rejected like any status other than 200.
    if (*status != 200) throw std::runtime_error("the payment page did not take the payment");
    ++steps;

    std::cout << "cashier: the new balance on the next poll\n";
    // The text must match exactly, so the stage depends on what the remembered account held before
    // as well as on the package bought.
    run.WaitFor("the deposit on the balance", [&] { return run.Read(kCashier + "Available") == "Available: $27.00"; });
    std::cout << "  " << run.Read(kCashier + "Total") << ", " << run.Read(kCashier + "InPlay") << ", "
              << run.Read(kCashier + "Available") << "\n";
    ++steps;

    std::cout << "cashier: the registration gift\n";
    // The gift button belongs to the main window, so the cashier is left first.
    run.Driver().PressBack();
    run.WaitForWindow<MainWindow>("MainWindow");
    run.Click("MainWindow/Header/GiftButton");
    run.WaitFor("the bonus offer", [&] { return run.IsShown(kBonus + "MobileInput"); });
    std::cout << "  " << run.Read(kBonus + "BonusText") << "\n";
    const std::string phone = "+49 1517654321";
    run.Type(kBonus + "MobileInput", phone);
    run.Click(kBonus + "GetCodeButton");
    std::string code;
    run.WaitFor("the code on the phone", [&] {
        // Without a reader no code can ever arrive, so this throws at once rather than waiting in
        // vain.
        if (!Outbox()) throw std::runtime_error("no outbox to read the gift code from");
        const std::vector<std::string> texts = Outbox()(phone);
        std::smatch match;
        // Takes the first six digits in a row from the newest text: "Your code is 482913" gives
        // 482913. Until such a text arrives the wait goes on.
        if (texts.empty() || !std::regex_search(texts.back(), match, std::regex(R"(\d{6})"))) return false;
        code = match.str();
        return true;
    });
    std::cout << "  the code arrived in the outbox\n";
    run.Type(kBonus + "CodeInput", code);
    run.Click(kBonus + "ApplyCodeButton");
    // Taking the message also closes the box, which has to happen before the run goes on in the
    // main window.
    if (run.TakeMessage() != "Registration Bonus") throw std::runtime_error("the gift was not granted");
    // The gift adds 5 to the 27.00 from the deposit. The header shows the bare number, whereas the
    // cashier's label has words and a dollar sign.
    run.WaitFor("the gift on the balance", [&] { return run.Read("MainWindow/Header/AvailableMoney") == "32.00"; });
    std::cout << "  balance: " << run.Read("MainWindow/Header/AvailableMoney") << "\n";
    ++steps;

    std::cout << "cashier: a withdrawal of 12\n";
    run.Click("MainWindow/Header/CashierButton");
    run.WaitForWindow<CashierWindow>("CashierWindow");
    run.Click(kCashier + "WithdrawButton");
    run.WaitForWindow<WithdrawWindow>("WithdrawWindow");
    run.Type(kForm + "NameInput", "Demo Player");
    run.Type(kForm + "IdInput", "123456789");
    run.Type(kForm + "MailInput", "payout@example.com");
    run.Type(kForm + "AmountInput", "12");
    // The button is waited for until it can be pressed; Click on its own waits only for the
    // control to exist.
    run.WaitFor("the withdrawal button", [&] { return run.Interactable(kForm + "WithdrawButton"); });
    run.Click(kForm + "WithdrawButton");
    if (run.TakeMessage() != "Done") throw std::runtime_error("the withdrawal was refused");
    run.WaitForWindow<CashierWindow>("CashierWindow");
    // 32.00 less the 12 withdrawn leaves 20.00 available.
    run.WaitFor("the withdrawal on the balance",
                [&] { return run.Read(kCashier + "Available") == "Available: $20.00"; });
    std::cout << "  " << run.Read(kCashier + "Available") << "\n";
    ++steps;

    std::cout << "cashier: the transaction history\n";
    run.Click(kCashier + "TransactionsHistoryButton");
    run.WaitForWindow<TransactionHistoryWindow>("TransactionHistoryWindow");
    const std::string rows = "TransactionHistoryWindow/RootItem/Row";
    // Rows count from 0, so the presence of Row1 means that at least two entries are listed.
    run.WaitFor("both transactions", [&] { return run.Driver().Find(rows + "1", true) != nullptr; });
    bool deposit = false;
    bool withdrawal = false;
    // The first missing index ends the list, so this works for however many rows there are.
    for (int i = 0; run.Driver().Find(rows + std::to_string(i), true); ++i) {
        const std::string row = rows + std::to_string(i) + "/";
        const std::string type = run.Read(row + "Type");
        std::cout << "  " << run.Read(row + "DateRequested") << "  " << type << "  " << run.Read(row + "Amount")
                  << "  succeeded: " << run.Read(row + "State") << "  " << run.Read(row + "Comment") << "\n";
        // Once set, a flag stays set, so the order of the rows and entries of other types do not
        // matter.
        deposit = deposit || type == "Deposit";
        withdrawal = withdrawal || type == "Withdraw";
    }
    if (!deposit || !withdrawal) throw std::runtime_error("the history does not show both transactions");
    ++steps;
    // Reached only when every stage has held; after an exception the run is left to its
    // destructor.
    run.Quit();
}
