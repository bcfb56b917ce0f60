/*
 * Loads finished games one page at a time and turns each reply into rows under RootItem. A page
 * change raised by the paginator starts it: the running request is dropped and the buttons go off.
 * The reply then sets the page count, adds or destroys rows, refills them, resizes their parent
 * and opens the buttons again. A request number, raised at every stop, keeps the reply of an older
 * request out.
 */
#include "client/ui/history/GameStatisticWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/GlobalLoading.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/history/GameStatisticItem.h"
#include "client/ui/history/Paginator.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kScrollSeconds = 0.3f;

// ceiling(total / step) - 1 in single precision; no records give -1.
std::int32_t LastPage(std::int32_t total, std::int32_t step) {
    if (step <= 0) return -1;
    // 25 records in steps of 10 give 2.5, rounded up to 3 pages, so the last index is 2; exactly
    // 10 records give 0. The clamp comes before the cast because a double outside the int32 range
    // has no defined conversion.
    const double pages = std::ceil(static_cast<float>(total) / static_cast<float>(step));
    return static_cast<std::int32_t>(std::clamp(pages - 1.0, -1.0, double{std::numeric_limits<std::int32_t>::max()}));
}

}  // namespace

void GameStatisticWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { OnUpdateData(data); });
    }
    if (paginator) paginator->Initiate();
    if (HomeButton) HomeButton->onClick.AddListener(*this, [this] { OnHomeButton(); });
    if (DownArrow) DownArrow->onClick.AddListener(*this, [this] { OnDownArrow(); });
}

void GameStatisticWindow::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    _showing = true;
    if (!paginator) return;
    if (!_pageChanged.Active())
        _pageChanged = paginator->OnPageChanged.Add([this](std::int32_t) { InitiateStatisticBoard(); });
    // Raises the event even when the page is already 0, which is what loads the board on each
    // show.
    paginator->SetPage(0);
}

void GameStatisticWindow::Hide() {
    _showing = false;
    StopRequest();
    UiWindow::Hide();
}

void GameStatisticWindow::Exit() {
    StopRequest();
    GlobalLoading::Hide();
    if (IShowableManager* windows = ShowableManager()) windows->Show<MainWindow>();
}

void GameStatisticWindow::StopRequest() {
    // Raised even when nothing is running: a reply that still arrives then carries an older number
    // and is ignored.
    ++_requestNumber;
    if (_request.Running()) StopTask(_request);
    _request = {};
}

bool GameStatisticWindow::RequestInFlight() const { return _request.Running(); }

void GameStatisticWindow::InitiateStatisticBoard() {
    if (!paginator) return;
    paginator->SetIsInteratable(false);
    paginator->SetVisuals();
    StopRequest();
    // Read after StopRequest has raised it; read earlier, this request's own reply would be taken
    // for a stopped one.
    const std::uint64_t number = _requestNumber;
    // Multiplied in 64 bits: page 300000000 with a step of 10 starts at 3000000000, beyond int32,
    // and is cut to 2147483647.
    const std::int64_t start = std::int64_t{paginator->Page()} * _stepElements;
    const auto startIndex =
        static_cast<std::int32_t>(std::min<std::int64_t>(start, std::numeric_limits<std::int32_t>::max()));
    _request = StartTask(VelmoraServices::GetGamesSessionsHistory(
        startIndex, _stepElements, [this, number](std::optional<ResponseData<GameSessionHistoryResponse>> reply) {
            if (number != _requestNumber) return;
            OnGetGameSessionHistoryCallback(reply);
        }));
}

void GameStatisticWindow::OnGetGameSessionHistoryCallback(
    const std::optional<ResponseData<GameSessionHistoryResponse>>& reply) {
    // A page that comes after the window has gone changes nothing.
    if (!_showing) return;
    const bool usable =
        reply && reply->ServerCode == ErrorCodes::GENERAL_OK && reply->Data && reply->Data->GameSessionHistoryItems;
    static const std::vector<GameSessionHistoryItem> kNone;
    const std::vector<GameSessionHistoryItem>& records = usable ? *reply->Data->GameSessionHistoryItems : kNone;
    if (paginator) {
        paginator->SetMaxPage(usable ? LastPage(reply->Data->TotalNumOfRecords, _stepElements) : -1);
        // Without a page there is nothing to page through: the first of none.
        if (!usable) paginator->SetPageWithoutNotify(0);
    }

    // Rows are kept from page to page and only the difference is made or destroyed: after 10 rows,
    // a page of 4 destroys 6. Without a template or parent the loop ends at once instead of
    // running forever.
    while (_itemsList.size() < records.size() && GameStatisticItem && RootItem) {
        _itemsList.emplace_back(&GameStatisticItem(RootItem->GetGameObject()));
    }
    while (_itemsList.size() > records.size()) {
        if (::GameStatisticItem* row = _itemsList.back().Get()) {
            row->GetGameObject().SetActive(false);
            GetDevice().Destroy(&row->GetGameObject());
        }
        _itemsList.pop_back();
    }
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
    IShowableManager* windows = ShowableManager();
    // Both limits are needed: there are fewer rows than records when no row could be made.
    for (std::size_t j = 0; j < _itemsList.size() && j < records.size(); ++j) {
        if (!_itemsList[j] || !windows) continue;
        const GameSessionHistoryItem& record = records[j];
        _itemsList[j]->Initiate(*windows, record,
                                network ? network->GetGameLogoByID(record.GameId.value_or("")) : nullptr);
    }
    FitRows();

    _request = {};
    if (paginator) {
        paginator->SetIsInteratable(true);
        // The setters above do not redraw, so the new page count first appears here.
        paginator->SetVisuals();
    }
    if (RootItem) {
        engine::tween::MoveLocalY(RootItem.Get(), 0.0f, kScrollSeconds).SetEase(engine::tween::Ease::InOutCirc);
    }
    HideProgressBar();
}

void GameStatisticWindow::FitRows() {
    if (!RootItem) return;
    float height = 0.0f;
    for (const engine::Ref<::GameStatisticItem>& row : _itemsList) {
        if (!row) continue;
        if (auto* rect = row->GetGameObject().GetTransformAs<engine::RectTransform>()) height += rect->Size().y;
    }
    auto* layout = RootItem->GetGameObject().GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>();
    // Spacing lies between rows, one gap less than rows: 4 rows of 80 with spacing 5 need 320 + 15
    // = 335. The size test also keeps the unsigned size() - 1 from wrapping on an empty list.
    if (layout && _itemsList.size() > 1) height += layout->Spacing() * static_cast<float>(_itemsList.size() - 1);
    RootItem->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    if (layout) layout->LayOut();
}

void GameStatisticWindow::OnDownArrow() {
    if (!RootItem || _itemsList.empty() || !_itemsList.front()) return;
    auto* rect = _itemsList.front()->GetGameObject().GetTransformAs<engine::RectTransform>();
    if (!rect) return;
    // Measured from where the list is now, so a click during a running move adds a row height to
    // the point reached, not to that move's target.
    const float from = RootItem->LocalPosition().y;
    engine::tween::MoveLocalY(RootItem.Get(), from + rect->Size().y, kScrollSeconds)
        .SetEase(engine::tween::Ease::InOutCirc);
}

void GameStatisticWindow::OnUpdateData(const SessionDataResponse& data) {
    if (_moneyStatus && data.RealMoneyStatus) _moneyStatus->SetText(data.RealMoneyStatus->Available.ToString());
}

void GameStatisticWindow::HideProgressBar() {
    if (IShowableManager* windows = ShowableManager()) windows->Hide<LoadingPopup>();
}
