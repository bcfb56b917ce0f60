#pragma once

#include <memory>
#include <optional>

#include "client/services/CashierParametersData.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class GiftMenuController;
class PlayerProfile;

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The real-money balances of the last session poll, the profile header, and the ways to the
// deposit offers, the withdrawal form and the transaction history.
class CashierWindow : public UiWindow {
public:
    static constexpr const char* ComingSoonTitle = "Comming Soon";
    static constexpr const char* ComingSoonText = "Currently this feature is available only for PCs browsers";

    // Scene data.
    engine::Ref<PlayerProfile> _profile;
    engine::Ref<engine::ui::Button> _editButton;
    engine::Ref<engine::ui::Button> _withdrawButton;
    engine::Ref<engine::ui::Button> _depositButton;
    engine::Ref<engine::ui::Button> _pendingRequiestsButton;
    engine::Ref<engine::ui::Button> _transactionsHistoryButton;
    engine::Ref<engine::ui::Text> _total;
    engine::Ref<engine::ui::Text> _inPlay;
    engine::Ref<engine::ui::Text> _avaliable;
    engine::Ref<engine::ui::Text> _money;
    // The main window's gift menu: the cashier opens and hides it but does not initiate it.
    engine::Ref<GiftMenuController> _giftMenu;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void OnBackPressed() override;

    void Withdraw();
    void Deposit();
    void OnEditProfile();
    void ShowPendingRequests() {}
    // Opens the transaction history: no other control leads there.
    void ShowTransactionsHistory();

    void OnUpdateData(const SessionDataResponse& data);
    void RequestParamsCallback(const std::optional<ResponseData<CashierParametersData>>& reply);

private:
    engine::Subscription _updateData;
};
