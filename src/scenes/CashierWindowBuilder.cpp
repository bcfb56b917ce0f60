/*
 * Creates the cashier, the withdrawal form and the transaction history under one parent and
 * returns pointers to the three. One AwakeBatch in BuildCashierWindows spans the private window
 * builders, which share its Widgets and fill their window's fields. The history window starts
 * without rows: it receives a callable that makes one row for each call and places it by the
 * number of rows already there.
 */
#include "scenes/CashierWindowBuilder.h"

#include "client/ui/account/TermsWindow.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/cashier/PlayerProfile.h"
#include "client/ui/cashier/TransacrionHistoryItem.h"
#include "client/ui/cashier/TransactionHistoryWindow.h"
#include "client/ui/cashier/WithdrawWindow.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using Type = engine::ui::InputField::ContentType;

CashierWindow& BuildCashier(Widgets& ui, GameObject& parent) {
    auto& window = ui.Window<CashierWindow>("CashierWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 420.0f}, {800.0f, 60.0f}, "Cashier");

    GameObject& header = ui.Rect("PlayerProfile", root, {0.0f, 300.0f}, {800.0f, 120.0f}).GetGameObject();
    auto& profile = header.AddComponent<PlayerProfile>();
    profile._avatar = &ui.Picture("Avatar", header, {-340.0f, 0.0f}, {96.0f, 96.0f});
    profile._flag = &ui.Picture("Flag", header, {-240.0f, -25.0f}, {48.0f, 32.0f});
    profile._name = &ui.Label("Name", header, {0.0f, 25.0f}, {400.0f, 40.0f});
    profile._mail = &ui.Label("Mail", header, {0.0f, -25.0f}, {400.0f, 40.0f});
    window._profile = &profile;
    // Placed in the profile header, yet held by the window: PlayerProfile is given just the
    // pictures and the texts.
    window._editButton = &ui.Button("EditButton", header, {320.0f, 0.0f}, "Edit", {120.0f, 64.0f});

    // The three balance labels start with a prefix and no amount, while Money starts empty. Code
    // that replaces a label's whole text has to write the prefix again.
    window._total = &ui.Label("Total", root, {0.0f, 170.0f}, {600.0f, 50.0f}, "Total: $");
    window._inPlay = &ui.Label("InPlay", root, {0.0f, 110.0f}, {600.0f, 50.0f}, "In Play: $");
    window._avaliable = &ui.Label("Available", root, {0.0f, 50.0f}, {600.0f, 50.0f}, "Available: $");
    window._money = &ui.Label("Money", root, {0.0f, -10.0f}, {600.0f, 50.0f});

    window._depositButton = &ui.Button("DepositButton", root, {-180.0f, -110.0f}, "Deposit");
    window._withdrawButton = &ui.Button("WithdrawButton", root, {180.0f, -110.0f}, "Withdraw");
    window._pendingRequiestsButton = &ui.Button("PendingRequestsButton", root, {-180.0f, -210.0f}, "Pending requests");
    window._transactionsHistoryButton = &ui.Button("TransactionsHistoryButton", root, {180.0f, -210.0f}, "History");
    return window;
}

WithdrawWindow& BuildWithdraw(Widgets& ui, GameObject& parent) {
    auto& window = ui.Window<WithdrawWindow>("WithdrawWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 440.0f}, {800.0f, 60.0f}, "Withdraw");
    window._money = &ui.Label("Money", root, {-200.0f, 380.0f}, {300.0f, 40.0f});
    window._avaliable = &ui.Label("Available", root, {200.0f, 380.0f}, {300.0f, 40.0f});
    window._minAllowedText = &ui.Label("MinAllowed", root, {0.0f, 330.0f}, {300.0f, 40.0f});
    // Each row yields an input and its status text, and both must reach the window; the eight
    // assignments below pair them. The rows stand 120 apart, from y 240 down to -120.
    const FieldRow name = ui.Row("NameInput", root, {0.0f, 240.0f}, Type::Standard);
    const FieldRow id = ui.Row("IdInput", root, {0.0f, 120.0f}, Type::Standard);
    const FieldRow amount = ui.Row("AmountInput", root, {0.0f, 0.0f}, Type::Standard);
    const FieldRow mail = ui.Row("MailInput", root, {0.0f, -120.0f}, Type::EmailAddress);
    window._name = name.input;
    window._nameStatus = name.status;
    window._id = id.input;
    window._idStatus = id.status;
    window._ammount = amount.input;
    window._amountStatus = amount.status;
    window._mail = mail.input;
    window._mailStatus = mail.status;
    window._withdrawButton = &ui.Button("WithdrawButton", root, {0.0f, -250.0f}, "Withdraw");
    // The button starts disabled, so the form cannot be sent with it until code enables it.
    window._withdrawButton->SetInteractable(false);
    window._policyButton = &ui.Button("PolicyButton", root, {0.0f, -350.0f}, "Withdrawal policy");

    GameObject& policy = ui.Rect("WithdrawPolicy", root, {420.0f, 0.0f}, {300.0f, 400.0f}).GetGameObject();
    ui.Label("Text", policy, {0.0f, 0.0f}, {300.0f, 400.0f},
             "Payouts are reviewed by the cashier and sent to the given address.");
    policy.SetActive(false);
    window._terms = &policy.AddComponent<TermsWindow>();
    return window;
}

// One row of the history: eight texts side by side and the state light.
TransacrionHistoryItem& BuildHistoryRow(engine::Device& device, GameObject& rows) {
    // A Widgets of its own, because this runs from the stored callable, after the builder's one is
    // gone.
    Widgets ui(device);
    // The child count is read before the new row joins, so it is the row's index: the first is
    // Row0 at y 300, the third Row2 at y 200. This holds while the parent has no children but rows
    // and they are cleared together; if one were removed alone, the next row would land on a place
    // already in use.
    const float y = 300.0f - 50.0f * static_cast<float>(rows.ChildCount());
    GameObject& row =
        ui.Rect("Row" + std::to_string(rows.ChildCount()), rows, {0.0f, y}, {1800.0f, 46.0f}).GetGameObject();
    auto& item = row.AddComponent<TransacrionHistoryItem>();
    // Pairs each column's object name with the address of the field it fills, so the loop can
    // create and wire the texts in one pass. The order here is the order on screen, left to right.
    const std::pair<const char*, engine::Ref<engine::ui::Text>*> columns[] = {
        {"DateRequested", &item._dataRequested},
        {"DateHandled", &item._dateHended},
        {"State", &item._transactionState},
        {"Id", &item._id},
        {"Type", &item._type},
        {"PaymentMethod", &item._paymentMethod},
        {"Amount", &item.Amount},
        {"Comment", &item._comments},
    };
    float x = -800.0f;
    for (const auto& [name, field] : columns) {
        *field = &ui.Label(name, row, {x, 0.0f}, {210.0f, 46.0f});
        // A step of 220 with labels 210 wide leaves 10 between columns. The eighth is centred at
        // 740 and ends at 845, inside the row's half width of 900.
        x += 220.0f;
    }
    item._transactionStateImage = &ui.Picture("StateImage", row, {-890.0f, 0.0f}, {20.0f, 20.0f});
    return item;
}

TransactionHistoryWindow& BuildHistory(engine::Device& device, Widgets& ui, GameObject& parent) {
    auto& window = ui.Window<TransactionHistoryWindow>("TransactionHistoryWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 440.0f}, {800.0f, 60.0f}, "Transaction history");
    window._moneyStatus = &ui.Label("MoneyStatus", root, {0.0f, 380.0f}, {400.0f, 40.0f});
    window._homeButton = &ui.Button("HomeButton", root, {-800.0f, 440.0f}, "Home", {160.0f, 64.0f});
    window.RootItem = &ui.Rect("RootItem", root, {0.0f, 0.0f}, {1800.0f, 700.0f}).GetGameObject();
    // The callable keeps the device's address and not ui, which is a local of BuildCashierWindows
    // and would dangle once that returns. The device has to outlive the window.
    engine::Device* owner = &device;
    window.GameStatisticItem = [owner](GameObject& rows) -> TransacrionHistoryItem& {
        return BuildHistoryRow(*owner, rows);
    };
    return window;
}

}  // namespace

CashierWindows BuildCashierWindows(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    CashierWindows windows;
    windows.cashier = &BuildCashier(ui, parent);
    windows.withdraw = &BuildWithdraw(ui, parent);
    windows.history = &BuildHistory(device, ui, parent);
    return windows;
}

}  // namespace scenes
