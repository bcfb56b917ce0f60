#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class CashierWindow;
class TransactionHistoryWindow;
class WithdrawWindow;

namespace scenes {

// The money windows of the menu scene.
struct CashierWindows {
    CashierWindow* cashier = nullptr;
    WithdrawWindow* withdraw = nullptr;
    TransactionHistoryWindow* history = nullptr;
};

// The cashier (profile header, balances, the deposit, withdrawal and history buttons), the
// withdrawal form with its policy panel, and the transaction history with its row template.
CashierWindows BuildCashierWindows(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
