/*
 * Loads the deposit offers into the tiles as all or nothing, and starts a purchase when a tile is
 * clicked. StartLoading clears the tiles and runs Load, which fills them, fetches the pictures and
 * only then shows them; LoadingEvent reports the result to the gift menu. A purchase takes its own
 * path, from the tile's click through the platform's reply to the browser.
 */
#include "client/ui/cashier/DepositWindow.h"

#include <algorithm>
#include <cctype>

#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/cashier/DepositMoneyPackage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ui/Application.h"

namespace {

// The payment page is opened only over a secured connection.
bool IsHttpsAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    return std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

void DepositWindow::Initiate(IShowableManager& manager) {
    UiItemBase::Initiate(manager);
    for (const engine::Ref<DepositMoneyPackage>& tile : _moneyPackages) {
        if (!tile) continue;
        tile->Initiate();
        _buyClicks.push_back(tile->buyClicked.Add([this](const std::string& id) { BuyMoneyPackage(id); }));
    }
}

void DepositWindow::StartLoading() {
    // An earlier load has to stop before the tiles are cleared, or it could go on filling them.
    StopTask(_loading);
    for (const engine::Ref<DepositMoneyPackage>& tile : _moneyPackages) {
        if (tile) tile->Clear();
    }
    _loading = StartTask(Load());
    // If the task is not running because the object is inactive, Load reports nothing, so the
    // failure is raised here and listeners are not left waiting.
    if (!_loading.Running() && !GetGameObject().ActiveInHierarchy()) EndLoading(false);
}

engine::Task DepositWindow::Load() {
    std::optional<ResponseData<std::vector<RealMoneyPackage>>> reply;
    co_await VelmoraServices::GetRealMoneyPackages(
        [&reply](std::optional<ResponseData<std::vector<RealMoneyPackage>>> answer) { reply = std::move(answer); });
    // The loop below indexes the packages by tile, so there must be at least one for each: six
    // tiles and five packages fail the whole load.
    if (!reply || reply->ServerCode != ErrorCodes::GENERAL_OK || !reply->Data ||
        reply->Data->size() < _moneyPackages.size()) {
        EndLoading(false);
        co_return;
    }
    // Packages beyond the tiles are left out.
    for (std::size_t i = 0; i < _moneyPackages.size(); ++i) {
        if (!_moneyPackages[i] || !_moneyPackages[i]->SetData((*reply->Data)[i])) {
            GetDevice().Log().Warning("DepositWindow :: package " + std::to_string(i) + " is not a valid offer.");
            // Tiles before the refused one already hold texts and ids, so all of them are cleared
            // again.
            for (const engine::Ref<DepositMoneyPackage>& tile : _moneyPackages) {
                if (tile) tile->Clear();
            }
            EndLoading(false);
            co_return;
        }
    }
    // One picture at a time, each with the transport's time-out.
    for (const engine::Ref<DepositMoneyPackage>& tile : _moneyPackages) {
        // A picture that fails does not end the load; its tile is still shown, without one.
        if (tile) co_await tile->SetImage();
    }
    OnPackagesLoadingCompleted();
}

void DepositWindow::OnPackagesLoadingCompleted() {
    for (const engine::Ref<DepositMoneyPackage>& tile : _moneyPackages) {
        if (tile) tile->ShowUI();
    }
    EndLoading(true);
}

void DepositWindow::EndLoading(bool succeeded) { LoadingEvent.Raise(*this, LoadingEventArgs{succeeded}); }

void DepositWindow::BuyMoneyPackage(const std::string& pakageID) {
    StartTask(VelmoraServices::PreProcessTransaction(
        pakageID, [this](std::optional<ResponseData<PreProcessTransactionResponse>> reply) {
            PreProcessTransactionCallback(reply);
        }));
}

void DepositWindow::PreProcessTransactionCallback(
    const std::optional<ResponseData<PreProcessTransactionResponse>>& reply) {
    // The popup goes first, so it is gone on every path below, including the early returns.
    if (IShowableManager* windows = ShowableManager()) windows->Hide<LoadingPopup>();
    if (!reply || !reply->Data) return;
    const std::string url = reply->Data->TransactionURL.value_or("");
    if (reply->ServerCode != ErrorCodes::GENERAL_OK || !IsHttpsAddress(url)) {
        GetDevice().Log().Warning("DepositWindow :: the deposit was not started (code " +
                                  std::to_string(static_cast<int>(reply->ServerCode)) + ").");
        return;
    }
    engine::Application::Current().OpenURL(url);
    OnDepositPreProcessCompleted.Raise();
}
