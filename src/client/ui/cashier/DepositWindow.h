#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/services/PreProcessTransactionResponse.h"
#include "client/services/RealMoneyPackage.h"
#include "client/services/ResponseData.h"
#include "client/ui/framework/UiItemBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"

class DepositMoneyPackage;

// The deposit tab of the gift menu: the fixed tiles, filled from the platform's packages at every
// opening. Buying starts a transaction on the platform and opens its payment page in the browser;
// the money arrives with a later session poll.
class DepositWindow : public UiItemBase {
public:
    struct LoadingEventArgs {
        bool Succeeeded = false;
    };

    // Scene data: the tiles, in the order the packages fill them.
    std::vector<engine::Ref<DepositMoneyPackage>> _moneyPackages;

    // Raised once the payment page was opened.
    engine::Event<> OnDepositPreProcessCompleted;
    // Raised when a loading of the offers ends, whatever the result.
    engine::Event<DepositWindow&, const LoadingEventArgs&> LoadingEvent;

    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override { UiItemBase::Show(std::move(config)); }
    void Hide() override { UiItemBase::Hide(); }

    // Clears every tile and loads the offers again; a loading under way is dropped.
    void StartLoading();
    void BuyMoneyPackage(const std::string& pakageID);
    void PreProcessTransactionCallback(const std::optional<ResponseData<PreProcessTransactionResponse>>& reply);

private:
    engine::Task Load();
    void OnPackagesLoadingCompleted();
    void EndLoading(bool succeeded);

    std::vector<engine::Subscription> _buyClicks;
    engine::TaskHandle _loading;
};
