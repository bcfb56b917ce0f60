#include "client/ui/lobby/OtherGameSubwindow.h"

#include <memory>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/MoneyStatus.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/ShowConfig.h"
#include "client/ui/framework/UiManager.h"

void OtherGameSubwindow::SwitchFirstTimeToBrixelGame(const std::string& gameId,
                                                     ReplyCallback<ResponseData<GameOptionsResponse>> callback) {
    if (UiManager* manager = GlobalUIManager::GetUiManager()) {
        manager->Show<LoadingPopup>(std::make_shared<ShowConfig>(ShowType::OnTop));
    }
    if (const auto& session = GlobalUIManager::SessionData()) session->SetSugestionGameID(gameId);
    StartTask(VelmoraServices::GetGameOptions(gameId, MoneyStatus::Real, std::move(callback)));
}
