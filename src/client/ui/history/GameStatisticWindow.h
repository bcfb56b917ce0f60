#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/services/GameSessionHistoryResponse.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"
#include "client/ui/framework/UiWindow.h"
#include "client/ui/history/RowTemplate.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"

class GameStatisticItem;
class Paginator;

namespace engine {
class RectTransform;
}

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The logged-in user's finished games, one page at a time, one row per game; a row opens that
// game's result table. Shows the available balance of each session poll. Home and back return to
// the main window.
class GameStatisticWindow : public UiWindow {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> _moneyStatus;
    RowTemplate<::GameStatisticItem> GameStatisticItem;
    engine::Ref<engine::RectTransform> RootItem;
    std::int32_t _stepElements = 10;
    engine::Ref<::Paginator> paginator;
    engine::Ref<engine::ui::Button> HomeButton;
    engine::Ref<engine::ui::Button> DownArrow;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    // Every show starts again at the first page.
    void Show(std::shared_ptr<ShowConfig> config) override;
    // A page still on its way is dropped: the window shows nothing of it once it has gone.
    void Hide() override;
    void OnBackPressed() override { Exit(); }

    void OnHomeButton() { Exit(); }
    void Exit();
    void OnDownArrow();
    // Asks for the pager's page; its buttons stay off until the page has come.
    void InitiateStatisticBoard();
    // A reply that is not a success, or that has no records, shows the empty page.
    void OnGetGameSessionHistoryCallback(const std::optional<ResponseData<GameSessionHistoryResponse>>& reply);
    void OnUpdateData(const SessionDataResponse& data);
    void HideProgressBar();

    const std::vector<engine::Ref<::GameStatisticItem>>& Items() const { return _itemsList; }
    bool RequestInFlight() const;

private:
    void FitRows();
    void StopRequest();

    std::vector<engine::Ref<::GameStatisticItem>> _itemsList;
    engine::TaskHandle _request;
    // Tells a reply of the request in flight from one that was stopped.
    std::uint64_t _requestNumber = 0;
    bool _showing = false;
    engine::Subscription _updateData;
    engine::Subscription _pageChanged;
};
