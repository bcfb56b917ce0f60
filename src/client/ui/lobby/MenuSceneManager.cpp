#include "client/ui/lobby/MenuSceneManager.h"

#include <stdexcept>
#include <utility>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"

namespace {

using LoginReply = ResponseData<AuthenticationResponse>;

// Runs an operation (given its callback) and hands the reply on. The operations never call back
// when the call fails; then `then` gets none, so the menu never waits on a reply that cannot come.
template <class Reply, class Operation, class Then>
engine::Task ReplyOrNone(Operation operation, Then then) {
    bool answered = false;
    co_await operation([&answered, &then](std::optional<Reply> reply) {
        answered = true;
        then(std::move(reply));
    });
    if (!answered) then(std::nullopt);
}

}  // namespace

void MenuSceneManager::Init() {
    SceneManager::Init();
    if (!_uiManager) throw std::logic_error("MenuSceneManager has no window manager.");
    _uiManager->Initiate();
    _sceneLoadRequest =
        _uiManager->SceneLoadRequest.Add([this](SceneType scene) { TriggerSceneRequest(*this, scene); });
    GlobalUIManager::SetUiManager(_uiManager.Get());

    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session) {
        // Only a menu loaded before the end of start-up gets here; nobody could log in.
        GetDevice().Log().Error("MenuSceneManager: there is no session yet; no window is shown.");
        return;
    }
    if (session->IsLogged()) {
        _uiManager->Show<MainWindow>();
        session->StartUpdateData();
        return;
    }
    const std::string& storedSessionId = session->User().GetSessionId();
    if (storedSessionId.empty()) {
        _uiManager->Show<LoginWindow>();
        return;
    }
    _uiManager->Show<LoadingWindow>();
    StartTask(ReplyOrNone<LoginReply>(
        [sessionId = storedSessionId](ReplyCallback<LoginReply> callback) {
            return VelmoraServices::Login(sessionId, std::move(callback));
        },
        [this](std::optional<LoginReply> reply) { LoginCallback(std::move(reply)); }));
}

void MenuSceneManager::LoginCallback(std::optional<LoginReply> reply) {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    // Only the code decides, not the reply's Authenticated flag; a success without its data
    // cannot log anybody in.
    if (!session || !reply || reply->ServerCode != ErrorCodes::GENERAL_OK || !reply->Data) {
        if (!reply) GetDevice().Log().Warning("MenuSceneManager: the automatic login got no reply.");
        ShowLoginWindow();
        return;
    }
    session->InitUser(*reply->Data, SessionIDActions::Idle);
    // The user is logged in whatever becomes of the old game sessions.
    StartTask(ReplyOrNone<ResponseData<bool>>(
        [userId = session->GetUserID().value_or("")](ReplyCallback<ResponseData<bool>> callback) {
            return VelmoraServices::KillGamesSessions(userId, std::move(callback));
        },
        [this](std::optional<ResponseData<bool>> reply) { KillGamesSessionsCallback(std::move(reply)); }));
}

void MenuSceneManager::KillGamesSessionsCallback(std::optional<ResponseData<bool>> reply) {
    if (!_uiManager) return;
    _uiManager->Hide<LoadingWindow>();
    _uiManager->Show<MainWindow>();
    // Logged in either way; the player hears why the old game sessions were not ended.
    if (reply && reply->ServerCode != ErrorCodes::GENERAL_OK && reply->Message && !reply->Message->empty()) {
        if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) {
            box->ShowMessage(LoginWindow::KillRefusedTitle, *reply->Message, true);
        }
    }
}

void MenuSceneManager::ShowLoginWindow() {
    if (!_uiManager) return;
    _uiManager->Hide<LoadingWindow>();
    _uiManager->Show<LoginWindow>();
}
